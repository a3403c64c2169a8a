#include "priors/prior_entry.h"

#include <array>
#include <cmath>
#include <optional>
#include <string>

#include "common/number_text.h"
#include "priors/prior_negl.h"
#include "priors/priors_file.h"

namespace qv {

namespace {

// One reply of a box: the text typed and the number it begins with.
struct Reply {
    std::string text;
    double value = 0;
};
using Replies = std::array<Reply, 4>;

// A box's prompt: the text before the parameter number and the text after it.
struct Box {
    const char* before;
    const char* after = "";
};

// What a member stores: the code and the four terms.
struct Terms {
    char code;
    double mean1, sd1;
    std::string mean2 = "Unused", sd2 = "Unused";
};

// One member of the family: its code, the title of its boxes, the boxes in order, its
// acceptance test (which may say why it refuses), what it stores, and what it tells once
// the prior is taken.
struct Member {
    char code;
    const char* title;
    std::array<Box, 4> boxes;
    int boxCount;
    bool (*accepted)(const Replies& r, Dialogs& dialogs);
    Terms (*terms)(const Replies& r);
    void (*announce)(const Replies& r, Dialogs& dialogs);
    bool askAgainWhenRefused;  // the bounded uniform: all boxes again
};

const Terms kUniform{'U', PriorUnset, PriorUnset};

void storeTerms(PriorSet& priors, int p, const Terms& t) {
    const auto i = static_cast<std::size_t>(p);
    priors.PriorCode[i] = std::string(1, t.code);
    priors.PriorMean1[i] = t.mean1;
    priors.PriorSD1[i] = t.sd1;
    priors.PriorMean2[i] = t.mean2;
    priors.PriorSD2[i] = t.sd2;
}

bool always(const Replies&, Dialogs&) {
    return true;
}

constexpr const char* kBeta = "\xC3\x9F";  // the sharp s that stands for the Beta function

std::string shownShape(double v) {
    return formatPattern(v, "####0.####");
}

// The Beta's shape values from its mean m (0 < m < 1) and the magnitude of its SD s: the
// one that is not positive is named, as is a sum of 2, which leaves the prior no mode to
// measure its -ln[L] from.
bool betaShapesUsable(const Replies& r, Dialogs& dialogs) {
    const double m = r[0].value;
    if (!(m > 0 && m < 1) || r[1].value == 0) return false;
    const auto [a, b] = betaShapes(m, std::fabs(r[1].value));
    const std::string beta = kBeta;
    if (a > 0 && b > 0 && a + b != 2) return true;
    if (a <= 0) {
        dialogs.msgBox(
            "An unacceptable (< 0) value for 'a' of " + beta + " (a,b) is: " + shownShape(a),
            vbInformation, "Beta");
    } else if (b <= 0) {
        dialogs.msgBox(
            "An unacceptable (< 0) value for 'b' of " + beta + " (a,b) is: " + shownShape(b),
            vbInformation, "Beta");
    } else {
        dialogs.msgBox("An unacceptable (= 2) value for 'a + b' of " + beta +
                           " (a,b) is: " + shownShape(a + b),
                       vbInformation, "Beta");
    }
    return false;
}

void showBetaShapes(const Replies& r, Dialogs& dialogs) {
    const auto [a, b] = betaShapes(r[0].value, std::fabs(r[1].value));
    dialogs.msgBox(std::string("The corresponding values for 'a' & 'b' of ") + kBeta +
                       " (a,b) are: " + shownShape(a) + " & " + shownShape(b),
                   vbInformation, "Beta");
}

// The table of members, in the menu's order.
const Member kMembers[] = {
    {'N',
     "Gaussian (i.e., Normal)",
     {Box{"Choose mean of parameter #"}, Box{"Choose SD of parameter #"}},
     2,
     [](const Replies& r, Dialogs&) { return r[1].value != 0; },
     [](const Replies& r) {
         return Terms{'N', r[0].value, std::fabs(r[1].value)};
     },
     nullptr,
     false},
    {'G',
     "Gamma",
     {Box{"Choose mean (> 0) of parameter #"}, Box{"Choose SD (0 < SD < Mean) of parameter #"}},
     2,
     // The magnitudes are stored, so the magnitudes are tested.
     [](const Replies& r, Dialogs&) {
         const double sd = std::fabs(r[1].value);
         return sd > 0 && sd < std::fabs(r[0].value);
     },
     [](const Replies& r) {
         return Terms{'G', std::fabs(r[0].value), std::fabs(r[1].value)};
     },
     nullptr,
     false},
    {'E',
     "Exponential",
     {Box{"For the exponential distribution the instantaneous decay rate is equal to the "
          "reciprocal of both the mean and the SD\r\n\r\nChoose the mean (and thus SD) of "
          "parameter #"}},
     1,
     [](const Replies& r, Dialogs&) { return r[0].value != 0; },
     [](const Replies& r) {
         return Terms{'E', std::fabs(r[0].value), std::fabs(r[0].value)};
     },
     nullptr,
     false},
    {'L',
     "Ln-normal",
     {Box{"Choose mean (> 0) of parameter #"}, Box{"Choose SD (> 0) of parameter #"}},
     2,
     [](const Replies& r, Dialogs&) { return r[0].value != 0 && r[1].value != 0; },
     [](const Replies& r) {
         return Terms{'L', std::fabs(r[0].value), std::fabs(r[1].value)};
     },
     nullptr,
     false},
    {'B',
     "Beta",
     {Box{"Choose mean (0 < mean < 1) of parameter #"}, Box{"Choose SD (> 0) of parameter #"}},
     2,
     betaShapesUsable,
     [](const Replies& r) {
         return Terms{'B', r[0].value, std::fabs(r[1].value)};
     },
     showBetaShapes,
     false},
    {'S',
     "Left-side cliff",
     {Box{"Choose left foot of parameter #"}, Box{"Choose SD @ the left foot of parameter #"}},
     2,
     always,
     [](const Replies& r) {
         return Terms{'S', r[0].value, std::fabs(r[1].value)};
     },
     nullptr,
     false},
    {'D',
     "Right-side cliff",
     {Box{"Choose right foot of parameter #"}, Box{"Choose SD @ the right foot of parameter #"}},
     2,
     always,
     [](const Replies& r) {
         return Terms{'D', r[0].value, std::fabs(r[1].value)};
     },
     nullptr,
     false},
    {'T',
     "Uniform-bounded",
     {Box{"Choose left foot of parameter #"}, Box{"Choose SD @ the left foot of parameter #"},
      Box{"Choose right foot of parameter #", ", it must exceed left foot."},
      Box{"Choose SD @ the right foot of parameter #"}},
     4,
     // The feet in order as a priors file holds them.
     [](const Replies& r, Dialogs&) {
         return priorFileNumber(r[0].value) < priorFileNumber(r[2].value);
     },
     // The right foot is kept as typed, its SD as the number's text.
     [](const Replies& r) {
         return Terms{'T', r[0].value, std::fabs(r[1].value), r[2].text,
                      generalNumber(std::fabs(r[3].value))};
     },
     nullptr,
     true},
    {'U', "", {}, 0, always, [](const Replies&) { return kUniform; }, nullptr, false},
};

const Member* memberOf(char code) {
    for (const Member& m : kMembers)
        if (m.code == code) return &m;
    return nullptr;
}

// The text of a box's reply as it is kept: the reply less its outer blanks when it is a
// whole number, otherwise the text of the number it begins with.
std::string keptText(const std::string& reply, double value) {
    double whole = 0;
    if (!parseNumber(reply, whole)) return generalNumber(value);
    const std::size_t first = reply.find_first_not_of(' ');
    const std::size_t last = reply.find_last_not_of(' ');
    return reply.substr(first, last - first + 1);
}

// Asks the member's boxes in order; nothing when one is left empty or holds no number.
std::optional<Replies> askBoxes(const Member& m, Dialogs& dialogs, int p) {
    Replies r;
    for (int k = 0; k < m.boxCount; ++k) {
        const Box& box = m.boxes[static_cast<std::size_t>(k)];
        const std::string prompt = box.before + std::to_string(p) + box.after;
        const std::string reply = dialogs.inputBox(prompt, m.title, "", 5000, 2000);
        if (reply.empty()) return std::nullopt;
        const std::optional<double> value = findLeadingNumber(reply, Blanks::Anywhere);
        if (!value) return std::nullopt;
        r[static_cast<std::size_t>(k)] = Reply{keptText(reply, *value), *value};
    }
    return r;
}

}  // namespace

void Set_Uniform_Prior(PriorSet& priors, int p) {
    storeTerms(priors, p, kUniform);
}

bool Enter_Prior(PriorSet& priors, Dialogs& dialogs, char code, int p) {
    const Member* m = memberOf(code);
    if (!m || p < 1 || static_cast<std::size_t>(p) >= priors.PriorCode.size()) return false;
    for (;;) {
        const std::optional<Replies> r = askBoxes(*m, dialogs, p);
        if (!r) return false;
        if (!m->accepted(*r, dialogs)) {
            if (m->askAgainWhenRefused) continue;
            return false;
        }
        // What the priors file reader would refuse, as typed or as the file holds it.
        const Terms t = m->terms(*r);
        const bool bounded = t.code == 'T';
        const std::string fault = priorEntryFault(std::string(1, t.code), t.mean1, t.sd1,
                                                  bounded ? priorTermNumber(t.mean2) : 0,
                                                  bounded ? priorTermNumber(t.sd2) : 0);
        if (!fault.empty()) {
            dialogs.msgBox(
                "The prior of parameter #" + std::to_string(p) + " is refused: " + fault + ".",
                vbInformation, m->title);
            return false;
        }
        if (m->announce) m->announce(*r, dialogs);
        storeTerms(priors, p, t);
        return true;
    }
}

}  // namespace qv
