// What the entry dialogs and the priors file reader accept: the same priors, judged by the
// numbers a priors file holds, each with a -ln[L] that is a finite number about its mode, so
// that whatever is accepted saves, reads back as it was and is accepted again.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <deque>
#include <random>
#include <string>
#include <vector>

#include "common/number_text.h"
#include "priors/prior_entry.h"
#include "priors/prior_negl.h"
#include "priors/priors_file.h"
#include "support/file_text.h"
#include "support/scripted_platform.h"

namespace qv {
namespace {

using test::answerInput;
using test::answerMsg;
using test::ScriptedDialogs;

constexpr int kParameter = 3;

PriorSet uniformPriors(int nPar) {
    PriorSet s;
    setUniformUnbounded(s, nPar);
    return s;
}

// The priors file line of parameter 3 holding these entries, as the program writes it.
std::vector<std::string> fileWith(const std::string& code, double mean1, double sd1) {
    PriorSet set = uniformPriors(kParameter);
    set.PriorCode[kParameter] = code;
    set.PriorMean1[kParameter] = mean1;
    set.PriorSD1[kParameter] = sd1;
    std::vector<std::string> lines;
    std::string text = priorsFileText(set, kParameter);
    for (std::size_t end; (end = text.find("\r\n")) != std::string::npos;) {
        lines.push_back(text.substr(0, end));
        text.erase(0, end + 2);
    }
    return lines;
}

// The priors the dialogs took and the program refused to read back, and those whose -ln[L]
// was no number at its mode: each refused by both, with a message naming the parameter.
TEST(PriorAcceptance, DialogsAndReaderRefuseTheSamePriorsNamingTheParameter) {
    struct Case {
        const char* what;
        char code;
        std::vector<std::string> replies;
        double mean1, sd1;  // what the dialog would store
    };
    const Case cases[] = {
        // Both numbers are written 2.000E+000: the SD is no longer below the mean.
        {"gamma SD a hair below its mean", 'G', {"2", "1.99999"}, 2, 1.99999},
        // Written 1.000E+000, outside (0, 1).
        {"beta mean a hair below 1", 'B', {"0.99996", "0.001"}, 0.99996, 0.001},
        // Written 5.000E-001 twice: a = 0.
        {"beta SD a hair below its largest", 'B', {"0.5", "0.49999"}, 0.5, 0.49999},
        {"gamma shape beyond the largest number", 'G', {"1E308", "1E-308"}, 1E308, 1E-308},
        {"gamma of a tiny SD", 'G', {"1", "5E-200"}, 1, 5E-200},
        {"ln-normal mode below the smallest number", 'L', {"1E-300", "1"}, 1E-300, 1},
        {"ln-normal mode that underflows", 'L', {"1E-90", "1"}, 1E-90, 1},
        {"exponential rate beyond the largest number", 'E', {"1E-320"}, 1E-320, 1E-320},
        {"beta of a tiny SD", 'B', {"0.5", "1E-160"}, 0.5, 1E-160},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PriorSet priors = uniformPriors(4);
        ScriptedDialogs dialogs;
        for (const std::string& r : c.replies) dialogs.push(answerInput(r));
        dialogs.push(answerMsg(vbOK, "The prior of parameter #3 is refused: "));
        EXPECT_FALSE(Enter_Prior(priors, dialogs, c.code, kParameter));
        EXPECT_EQ(priors.PriorCode[kParameter], "U");
        EXPECT_EQ(dialogs.shown().back().style, vbInformation);
        EXPECT_EQ(dialogs.pending(), 0u);

        PriorSet read;
        const PriorsFileRead r =
            readPriorsFile(fileWith(std::string(1, c.code), c.mean1, c.sd1), kParameter, read);
        EXPECT_EQ(r.status, PriorsFileRead::Status::Invalid);
        EXPECT_EQ(r.badParameter, kParameter);
        EXPECT_EQ(r.reason.rfind("parameter # 3: ", 0), 0u) << r.reason;
    }
}

// An SD far smaller than the mean is a narrow ln-normal, not one without spread: sigma^2 =
// ln(1 + (s / m)^2) keeps what ln(s^2 + m^2) - 2 ln m loses. One SD above the mean
// (ln x - mu) / sigma is about 1, so the -ln[L] there is about 1/2.
TEST(PriorAcceptance, NarrowLnNormalKeepsItsSpread) {
    PriorSet priors = uniformPriors(4);
    ScriptedDialogs dialogs;
    dialogs.push({answerInput("1.5"), answerInput("1E-8")});
    ASSERT_TRUE(Enter_Prior(priors, dialogs, 'L', kParameter));
    Prior_NegLnL(priors, {0, 0, 0, 1.5 + 1E-8, 0}, 1);
    EXPECT_NEAR(priors.PriorNegLnL[kParameter], 0.5, 1E-6);

    PriorSet read;
    ASSERT_EQ(readPriorsFile(fileWith("L", 1.5, 1E-8), kParameter, read).status,
              PriorsFileRead::Status::Read);
    Prior_NegLnL(read, {0, 0, 0, 1.5 - 1E-8}, 1);
    EXPECT_NEAR(read.PriorNegLnL[kParameter], 0.5, 1E-6);
}

// A second-term text with a two-byte character: written back in the 11 bytes the reader
// cuts, so the later fields stay where they were and saving again changes nothing.
TEST(PriorAcceptance, SecondTermTextsKeepTheirBytes) {
    const std::string path = std::string(QV_FIXTURES) + "/priors/two_byte_unused.pri";
    std::vector<std::string> lines;
    std::string error;
    ASSERT_TRUE(readTextLines(path, lines, &error)) << error;
    PriorSet read;
    ASSERT_EQ(readPriorsFile(lines, 2, read).status, PriorsFileRead::Status::Read);
    EXPECT_EQ(read.PriorMean2[1], "Ungen\xC3\xBCtzt");
    EXPECT_EQ(read.PriorSD2[1], "Unused");
    EXPECT_EQ(priorsFileText(read, 2), test::fileText(path));
    // A longer text keeps whole characters only: 5 two-byte ones fill 10 of the 11 bytes.
    read.PriorMean2[2] = "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9";
    const std::string text = priorsFileText(read, 2);
    EXPECT_NE(text.find("  2   U 1.000E-100 1.000E-100 \xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
                        "     Unused   Uniform - unbounded\r\n"),
              std::string::npos);
}

// ---- Random priors, as typed and as read ----

// Input boxes answered from a list; every message box answered OK.
class ListDialogs : public Dialogs {
public:
    std::deque<std::string> replies;
    int msgBox(const std::string&, int, const std::string&) override { return vbOK; }
    std::string inputBox(const std::string&, const std::string&, const std::string&, int,
                         int) override {
        if (replies.empty()) return "";
        std::string r = replies.front();
        replies.pop_front();
        return r;
    }
    std::optional<std::string> openFile(const FileDialogRequest&) override { return {}; }
    std::optional<std::string> saveFile(const FileDialogRequest&) override { return {}; }
};

class RandomPriors {
public:
    // A number of 1 to 7 significant digits, of either sign, over the whole range of doubles
    // (subnormal ones included) or near 1.
    double number() {
        for (;;) {
            const int digits = pick(1, 7);
            double mantissa = pick(1, 9);
            for (int d = 1; d < digits; ++d) mantissa = mantissa * 10 + pick(0, 9);
            const int exponent = chance(0.4) ? pick(-330, 310) : pick(-4, 3);
            const std::string text =
                generalNumber(mantissa) + "E" + std::to_string(exponent - digits + 1);
            const double v = std::strtod(text.c_str(), nullptr);
            if (std::isfinite(v)) return chance(0.15) ? -v : v;
        }
    }
    // A value just below or above v by a relative step of 1E-1 to 1E-9.
    double near(double v) {
        const double step = std::pow(10.0, -pick(1, 9)) * pick(1, 9);
        return v * (chance(0.5) ? 1 - step : 1 + step);
    }
    // The mean and SD of a prior of `code`, often at the edges of its family.
    std::pair<double, double> terms(char code) {
        double m = number(), s = number();
        if (code == 'G' && chance(0.5)) s = near(m);
        if (code == 'B' && chance(0.6)) {
            m = chance(0.5) ? std::fabs(near(1.0)) : std::fabs(number());
            if (m >= 1) m = 1 / m;
            s = chance(0.5) ? near(std::sqrt(m * (1 - m))) : near(std::sqrt(m * (1 - m) / 3));
        }
        if (code == 'L' && chance(0.5)) s = m * std::pow(10.0, pick(-170, 170));
        return {m, s};
    }
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(gen_); }
    bool chance(double p) { return std::bernoulli_distribution(p)(gen_); }

private:
    std::mt19937_64 gen_{20260307};
};

double priorAt(const PriorSet& set, double x) {
    PriorSet p = set;
    Prior_NegLnL(p, {0, x}, 1);
    return p.PriorNegLnL[1];
}

// The mode of the prior of parameter 1, worked out in long double from its textbook form,
// and where its support lies.
struct Top {
    long double mode, low, high;
};
Top topOf(const PriorSet& p) {
    const char code = p.PriorCode[1][0];
    const long double m = p.PriorMean1[1], s = p.PriorSD1[1];
    const long double inf = HUGE_VALL;
    switch (code) {
        case 'E': return {0, 0, inf};
        case 'G': return {m - s * s / m, 1E-6L, inf};
        case 'L': {
            const long double sigma2 = std::log1p((s / m) * (s / m));
            return {m * std::exp(-1.5L * sigma2), 1E-6L, inf};
        }
        case 'B': {
            const long double c = (m - m * m - s * s) / (s * s);
            return {(1 - c * m) / (2 - c), 1E-6L, 0.999999L};
        }
        default: return {m, -inf, inf};  // the normal's mean, a cliff's foot
    }
}

// Finite at the top of the density within its support and at steps of up to one SD either
// side (the exponential's SD is its mean); a bounded uniform about both feet.
void expectFiniteAboutTheMode(const PriorSet& p, const std::string& what) {
    std::vector<Top> tops = {topOf(p)};
    if (p.PriorCode[1] == "T") {
        // Each foot's SD reaches outside the prior's allowed side, never past the other foot.
        const long double left = p.PriorMean1[1], right = priorTermNumber(p.PriorMean2[1]);
        tops = {{left, -HUGE_VALL, right}, {right, left, HUGE_VALL}};
    }
    const long double sds[] = {p.PriorCode[1] == "E" ? std::fabs(p.PriorMean1[1]) : p.PriorSD1[1],
                               p.PriorCode[1] == "T" ? priorTermNumber(p.PriorSD2[1]) : 0};
    for (std::size_t k = 0; k < tops.size(); ++k) {
        const Top& t = tops[k];
        for (const long double step : {0.0L, 0.001L, -0.001L, 0.1L, -0.1L, 1.0L, -1.0L}) {
            const double x = static_cast<double>(
                std::clamp(std::clamp(t.mode, t.low, t.high) + step * sds[k], t.low, t.high));
            if (!std::isfinite(x)) continue;
            const double v = priorAt(p, x);
            ASSERT_TRUE(std::isfinite(v)) << what << " at x = " << x << ": " << v;
        }
    }
}

// Saved, read back with the same code and four-digit numbers, saved again unchanged, and
// finite about the mode as kept and as read back.
void expectKeptAndFinite(const PriorSet& kept, const std::string& what) {
    expectFiniteAboutTheMode(kept, what + " as kept");
    const std::string text = priorsFileText(kept, 1);
    const std::size_t cut = text.find("\r\n");
    const std::vector<std::string> lines = {text.substr(0, cut),
                                            text.substr(cut + 2, text.size() - cut - 4)};
    PriorSet read;
    const PriorsFileRead r = readPriorsFile(lines, 1, read);
    ASSERT_EQ(r.status, PriorsFileRead::Status::Read) << what << ": " << r.reason;
    EXPECT_EQ(read.PriorCode[1], kept.PriorCode[1]) << what;
    auto digits = [](double v) { return formatPattern(v, "0.000E+000"); };
    EXPECT_EQ(digits(read.PriorMean1[1]), digits(kept.PriorMean1[1])) << what;
    EXPECT_EQ(digits(read.PriorSD1[1]), digits(kept.PriorSD1[1])) << what;
    if (kept.PriorCode[1] == "T") {
        EXPECT_EQ(digits(priorTermNumber(read.PriorMean2[1])),
                  digits(priorTermNumber(kept.PriorMean2[1])))
            << what;
        EXPECT_EQ(digits(priorTermNumber(read.PriorSD2[1])),
                  digits(priorTermNumber(kept.PriorSD2[1])))
            << what;
    }
    EXPECT_EQ(priorsFileText(read, 1), text) << what;
    expectFiniteAboutTheMode(read, what + " as read back");
}

TEST(PriorAcceptance, EveryPriorTheDialogsTakeSavesReadsBackAndIsFiniteAboutItsMode) {
    RandomPriors random;
    const std::string codes = "NGELBSDT";
    int taken = 0;
    for (int n = 0; n < 20000; ++n) {
        const char code = codes[static_cast<std::size_t>(random.pick(0, 7))];
        const auto [m, s] = random.terms(code);
        ListDialogs dialogs;
        dialogs.replies = {generalNumber(m), generalNumber(s)};
        if (code == 'E') dialogs.replies.pop_back();
        if (code == 'T') {
            const auto [right, sd] = random.terms('N');
            dialogs.replies.push_back(generalNumber(random.chance(0.3) ? random.near(m) : right));
            dialogs.replies.push_back(generalNumber(sd));
        }
        PriorSet kept = uniformPriors(1);
        if (!Enter_Prior(kept, dialogs, code, 1)) continue;
        ++taken;
        std::string what = std::string(1, code);
        for (const std::string& r : {generalNumber(m), generalNumber(s)}) what += " " + r;
        expectKeptAndFinite(kept, what);
        if (::testing::Test::HasFailure()) return;
    }
    EXPECT_GT(taken, 5000);  // the draws reach the families' inner sides too
}

TEST(PriorAcceptance, EveryPriorTheReaderTakesSavesReadsBackAndIsFiniteAboutItsMode) {
    RandomPriors random;
    int taken = 0;
    // A field of 11 columns: the file's own form, or a shorter text of up to 7 digits.
    auto field = [&](double v) {
        const std::string general = generalNumber(v);
        if (random.chance(0.5) || general.size() > 11) {
            return (v < 0 ? "" : " ") + formatPattern(v, "0.000E+000");
        }
        return RJust(general, 11);
    };
    for (int n = 0; n < 20000; ++n) {
        const char code = "UTNEGBSDL"[random.pick(0, 8)];
        const auto [m, s] = random.terms(code);
        const auto [right, sd] = random.terms('N');
        const std::string line =
            "  1   " + std::string(1, code) + field(m) + field(s) +
            (code == 'T' ? field(right) + field(sd) : "     Unused     Unused") + "   name";
        PriorSet read = uniformPriors(1);
        if (readPriorsFile({"1", line}, 1, read).status != PriorsFileRead::Status::Read) continue;
        ++taken;
        expectKeptAndFinite(read, line);
        if (::testing::Test::HasFailure()) return;
    }
    EXPECT_GT(taken, 5000);
}

}  // namespace
}  // namespace qv
