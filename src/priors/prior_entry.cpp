#include "priors/prior_entry.h"

#include <array>
#include <cmath>
#include <optional>
#include <string>

#include "common/number_text.h"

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

// One member of the family: its code, the title of its boxes, the boxes in order, its
// acceptance test and what it stores.
struct Member {
    char code;
    const char* title;
    std::array<Box, 4> boxes;
    int boxCount;
    bool (*accepted)(const Replies& r, Dialogs& dialogs);
    void (*store)(PriorSet& priors, int p, const Replies& r);
    bool askAgainWhenRefused;  // the bounded uniform: all boxes again
};

constexpr const char* kUnused = "Unused";

void storeTerms(PriorSet& priors, int p, char code, double mean1, double sd1,
                const std::string& mean2 = kUnused, const std::string& sd2 = kUnused) {
    const auto i = static_cast<std::size_t>(p);
    priors.PriorCode[i] = std::string(1, code);
    priors.PriorMean1[i] = mean1;
    priors.PriorSD1[i] = sd1;
    priors.PriorMean2[i] = mean2;
    priors.PriorSD2[i] = sd2;
}

bool always(const Replies&, Dialogs&) {
    return true;
}

// The Beta's shape values from its mean m (0 < m < 1) and the magnitude of its SD s: shown
// when both are positive, otherwise the one that is not is named.
bool betaShapesPositive(const Replies& r, Dialogs& dialogs) {
    const double m = r[0].value;
    if (!(m > 0 && m < 1) || r[1].value == 0) return false;
    const double s = std::fabs(r[1].value);
    const double a = (m - m * m - s * s) * m / (s * s);
    const double b = (m - m * m - s * s) * (1 - m) / (s * s);
    const std::string beta = "\xC3\x9F";  // the sharp s that stands for the Beta function
    auto shown = [](double v) { return formatPattern(v, "####0.####"); };
    if (a > 0 && b > 0) {
        if (a + b == 2) return false;  // a prior without a mode, which no -ln[L] can measure from

        dialogs.msgBox("The corresponding values for 'a' & 'b' of " + beta +
                           " (a,b) are: " + shown(a) + " & " + shown(b),
                       vbInformation, "Beta");
        return true;
    }
    if (a <= 0) {
        dialogs.msgBox("An unacceptable (< 0) value for 'a' of " + beta + " (a,b) is: " + shown(a),
                       vbInformation, "Beta");
    } else {
        dialogs.msgBox("An unacceptable (< 0) value for 'b' of " + beta + " (a,b) is: " + shown(b),
                       vbInformation, "Beta");
    }
    return false;
}

// The table of members, in the menu's order.
const Member kMembers[] = {
    {'N',
     "Gaussian (i.e., Normal)",
     {Box{"Choose mean of parameter #"}, Box{"Choose SD of parameter #"}},
     2,
     [](const Replies& r, Dialogs&) { return r[1].value != 0; },
     [](PriorSet& s, int p, const Replies& r) {
         storeTerms(s, p, 'N', r[0].value, std::fabs(r[1].value));
     },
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
     [](PriorSet& s, int p, const Replies& r) {
         storeTerms(s, p, 'G', std::fabs(r[0].value), std::fabs(r[1].value));
     },
     false},
    {'E',
     "Exponential",
     {Box{"For the exponential distribution the instantaneous decay rate is equal to the "
          "reciprocal of both the mean and the SD\r\n\r\nChoose the mean (and thus SD) of "
          "parameter #"}},
     1,
     [](const Replies& r, Dialogs&) { return r[0].value != 0; },
     [](PriorSet& s, int p, const Replies& r) {
         storeTerms(s, p, 'E', std::fabs(r[0].value), std::fabs(r[0].value));
     },
     false},
    {'L',
     "Ln-normal",
     {Box{"Choose mean (> 0) of parameter #"}, Box{"Choose SD (> 0) of parameter #"}},
     2,
     [](const Replies& r, Dialogs&) { return r[0].value != 0 && r[1].value != 0; },
     [](PriorSet& s, int p, const Replies& r) {
         storeTerms(s, p, 'L', std::fabs(r[0].value), std::fabs(r[1].value));
     },
     false},
    {'B',
     "Beta",
     {Box{"Choose mean (0 < mean < 1) of parameter #"}, Box{"Choose SD (> 0) of parameter #"}},
     2,
     betaShapesPositive,
     [](PriorSet& s, int p, const Replies& r) {
         storeTerms(s, p, 'B', r[0].value, std::fabs(r[1].value));
     },
     false},
    {'S',
     "Left-side cliff",
     {Box{"Choose left foot of parameter #"}, Box{"Choose SD @ the left foot of parameter #"}},
     2,
     always,
     [](PriorSet& s, int p, const Replies& r) {
         storeTerms(s, p, 'S', r[0].value, std::fabs(r[1].value));
     },
     false},
    {'D',
     "Right-side cliff",
     {Box{"Choose right foot of parameter #"}, Box{"Choose SD @ the right foot of parameter #"}},
     2,
     always,
     [](PriorSet& s, int p, const Replies& r) {
         storeTerms(s, p, 'D', r[0].value, std::fabs(r[1].value));
     },
     false},
    {'T',
     "Uniform-bounded",
     {Box{"Choose left foot of parameter #"}, Box{"Choose SD @ the left foot of parameter #"},
      Box{"Choose right foot of parameter #", ", it must exceed left foot."},
      Box{"Choose SD @ the right foot of parameter #"}},
     4,
     [](const Replies& r, Dialogs&) { return r[0].value < r[2].value; },
     // The right foot is kept as typed, its SD as the number's text.
     [](PriorSet& s, int p, const Replies& r) {
         storeTerms(s, p, 'T', r[0].value, std::fabs(r[1].value), r[2].text,
                    generalNumber(std::fabs(r[3].value)));
     },
     true},
    {'U',
     "",
     {},
     0,
     always,
     [](PriorSet& s, int p, const Replies&) { Set_Uniform_Prior(s, p); },
     false},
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
    storeTerms(priors, p, 'U', PriorUnset, PriorUnset);
}

bool Enter_Prior(PriorSet& priors, Dialogs& dialogs, char code, int p) {
    const Member* m = memberOf(code);
    if (!m || p < 1 || static_cast<std::size_t>(p) >= priors.PriorCode.size()) return false;
    for (;;) {
        const std::optional<Replies> r = askBoxes(*m, dialogs, p);
        if (!r) return false;
        if (m->accepted(*r, dialogs)) {
            m->store(priors, p, *r);
            return true;
        }
        if (!m->askAgainWhenRefused) return false;
    }
}

}  // namespace qv
