#include "priors/prior_negl.h"

#include <algorithm>
#include <cmath>

#include "common/number_text.h"

namespace qv {

namespace {

constexpr double Penalty = 1E+20;

double square(double v) {
    return v * v;
}

// Beyond this many SDs on a cliff's allowed side the normal probability is exactly 1 in
// double precision, so the cliff's -ln is exactly 0: it is returned without working out a
// probability whose tail would underflow (slowly) on the way.
constexpr double FlatSide = 8.5;

// A parameter bounded below at the foot f, with SD s of the soft edge (0: a hard wall).
double leftCliff(double x, double f, double s) {
    if (s > 0) {
        const double z = (x - f) / s;
        if (z >= FlatSide) return 0.0;
        const double p = NormalCDF(z);
        return p > 0 ? -std::log(p) : Penalty * z * z;
    }
    return x < f ? Penalty * square(x - f) : 0.0;
}

// A parameter bounded above at the foot f.
double rightCliff(double x, double f, double s) {
    if (s > 0) {
        const double z = (x - f) / s;
        if (z <= -FlatSide) return 0.0;
        const double q = 1 - NormalCDF(z);
        return q > 0 ? -std::log(q) : Penalty * z * z;
    }
    return x > f ? Penalty * square(x - f) : 0.0;
}

double priorTerm(char code, double x, double m, double s, const std::string& mean2,
                 const std::string& sd2) {
    switch (code) {
        case 'N': return 0.5 * square((x - m) / s);
        case 'E': return x > 0 ? x / std::fabs(m) : Penalty * x * x;
        case 'G': {
            if (x < PriorSupportLow) return Penalty * square(x - PriorSupportLow);
            const double k = square(m / s);
            const double theta = std::fabs(s * s / m);
            const double mode = (k - 1) * theta;
            return (x / theta + (1 - k) * std::log(x)) - (mode / theta + (1 - k) * std::log(mode));
        }
        case 'L': {
            if (x < PriorSupportLow) return Penalty * square(x - PriorSupportLow);
            const double sigma = std::sqrt(std::log(s * s + m * m) - 2 * std::log(m));
            const double mu = std::log(m) - sigma * sigma / 2;
            const double mode = std::exp(mu - sigma * sigma);
            const double lx = std::log(x), lm = std::log(mode);
            return (lx + 0.5 * square((lx - mu) / sigma)) - (lm + 0.5 * square((lm - mu) / sigma));
        }
        case 'B': {
            if (x < PriorSupportLow) return Penalty * square(x - PriorSupportLow);
            if (x > PriorSupportHigh) return Penalty * square(x - PriorSupportHigh);
            const auto [a, b] = betaShapes(m, s);
            const double mode =
                std::clamp((1 - a) / (2 - a - b), PriorSupportLow, PriorSupportHigh);
            return ((1 - a) * std::log(x) + (1 - b) * std::log(1 - x)) -
                   ((1 - a) * std::log(mode) + (1 - b) * std::log(1 - mode));
        }
        case 'S': return leftCliff(x, m, s);
        case 'D': return rightCliff(x, m, s);
        case 'T':
            return leftCliff(x, m, s) + rightCliff(x, priorTermNumber(mean2), priorTermNumber(sd2));
        default:  // "U" and codes outside the nine
            return 0.0;
    }
}

}  // namespace

BetaShapes betaShapes(double m, double s) {
    const double c = (m - m * m - s * s) / (s * s);
    return {c * m, c * (1 - m)};
}

double priorTermNumber(const std::string& text) {
    return findLeadingNumber(text, Blanks::Anywhere).value_or(0.0);
}

void Prior_NegLnL(PriorSet& priors, const std::vector<double>& x, double invLikeConst) {
    priors.PriorSum = 0;
    const std::size_t n = std::min({x.size(), priors.PriorCode.size(), priors.PriorMean1.size(),
                                    priors.PriorSD1.size(), priors.PriorMean2.size(),
                                    priors.PriorSD2.size(), priors.PriorNegLnL.size()});
    for (std::size_t i = 1; i < n; ++i) {
        const std::string& code = priors.PriorCode[i];
        const double v = code.size() == 1
                             ? priorTerm(code[0], x[i], priors.PriorMean1[i], priors.PriorSD1[i],
                                         priors.PriorMean2[i], priors.PriorSD2[i])
                             : 0.0;
        priors.PriorNegLnL[i] = v;
        priors.PriorSum += v;
    }
    priors.PriorSum *= invLikeConst;
}

double NormalCDF(double x) {
    static constexpr double c[11] = {0,          -1.26551223, 1.00002368, 0.37409196,
                                     0.09678418, -0.18628806, 0.27886807, -1.13520398,
                                     1.48851587, -0.82215223, 0.17087277};
    const double z = std::fabs(x) / std::sqrt(2.0);
    const double t = 1 / (1 + z / 2);
    double g = 0;
    for (int k = 10; k >= 2; --k) g = (g + c[k]) * t;
    const double erfc = t * std::exp(g + c[1] - z * z);
    return x < 0 ? erfc / 2 : (1 - erfc) / 2 + 0.5;
}

}  // namespace qv
