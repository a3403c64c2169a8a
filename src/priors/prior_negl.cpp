#include "priors/prior_negl.h"

#include <algorithm>
#include <cfloat>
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

// The gamma prior of mean m and SD s: its shape k less 1, (m / s)^2 - 1, and its mode
// (k - 1) theta, with r = s / m and theta = |s^2 / m|, kept apart so that neither s^2 nor
// (m / s)^2 is formed where it would underflow or overflow on its own.
struct GammaShape {
    double shapeLess1, mode;
};
GammaShape gammaShape(double m, double s) {
    const double r = s / m;
    const double d = (1 - r) * (1 + r);  // 1 - r^2
    return {d / r / r, std::fabs(m) * d};
}

// The ln-normal prior of mean m and SD s: sigma^2 = ln(1 + (s / m)^2), which keeps a small
// SD that m^2 + s^2 would lose, mu = ln m - sigma^2 / 2 and the mode exp(mu - sigma^2).
struct LnNormalShape {
    double sigma, mu, mode;
};
LnNormalShape lnNormalShape(double m, double s) {
    const double sigma2 = std::log1p(square(s / m));
    const double mu = std::log(m) - sigma2 / 2;
    return {std::sqrt(sigma2), mu, std::exp(mu - sigma2)};
}

// The beta prior's mode (1 - a) / (2 - a - b), held inside the support.
double betaMode(double a, double b) {
    return std::clamp((1 - a) / (2 - a - b), PriorSupportLow, PriorSupportHigh);
}

double priorTerm(char code, double x, double m, double s, const std::string& mean2,
                 const std::string& sd2) {
    switch (code) {
        case 'N': return 0.5 * square((x - m) / s);
        case 'E': return x > 0 ? x / std::fabs(m) : Penalty * x * x;
        case 'G': {
            if (x < PriorSupportLow) return Penalty * square(x - PriorSupportLow);
            // (x / theta + (1 - k) ln x) - (M / theta + (1 - k) ln M), with M = (k - 1) theta,
            // is (k - 1)(q - 1 - ln q) with q = x / M: near the mode as u - ln(1 + u) with
            // u = q - 1, so that no two large terms cancel; away from it, where q - 1 would
            // lose a small q, from q itself.
            const GammaShape g = gammaShape(m, s);
            const double q = x / g.mode;
            if (std::isinf(q)) return HUGE_VAL;
            const double u = q - 1;
            if (std::fabs(u) < 0.5) return g.shapeLess1 * (u - std::log1p(u));
            return g.shapeLess1 * q - g.shapeLess1 * (1 + std::log(q));
        }
        case 'L': {
            if (x < PriorSupportLow) return Penalty * square(x - PriorSupportLow);
            const LnNormalShape l = lnNormalShape(m, s);
            const double lx = std::log(x), lm = std::log(l.mode);
            return (lx + 0.5 * square((lx - l.mu) / l.sigma)) -
                   (lm + 0.5 * square((lm - l.mu) / l.sigma));
        }
        case 'B': {
            if (x < PriorSupportLow) return Penalty * square(x - PriorSupportLow);
            if (x > PriorSupportHigh) return Penalty * square(x - PriorSupportHigh);
            const auto [a, b] = betaShapes(m, s);
            const double mode = betaMode(a, b);
            // Each shape's term measured from the mode on its own, ln(x / M) as ln(1 + (x - M) / M)
            // and ln((1 - x) / (1 - M)) likewise, so that near the mode, where x - M is exact,
            // large shapes keep the small difference.
            return (1 - a) * std::log1p((x - mode) / mode) +
                   (1 - b) * std::log1p((mode - x) / (1 - mode));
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

std::string priorSpreadFault(char code, double m, double s) {
    double low = PriorSupportLow, high = HUGE_VAL, peak = 0;
    switch (code) {
        case 'E':
            if (!std::isfinite(1 / std::fabs(m))) {
                return "the mean of an exponential prior is too near 0 for its rate 1 / mean to "
                       "be a number";
            }
            low = 0;
            break;
        case 'G': {
            const GammaShape g = gammaShape(m, s);
            if (!std::isfinite(g.shapeLess1)) {
                return "the SD of a gamma prior is too small beside its mean for its shape "
                       "(mean / SD)^2 to be a number";
            }
            if (!(g.mode >= DBL_MIN)) {
                return "the SD of a gamma prior is too near its mean, or its mean too near 0, "
                       "for its mode mean - SD^2 / mean to be a number";
            }
            peak = g.mode;
            break;
        }
        case 'L': {
            const LnNormalShape l = lnNormalShape(m, s);
            if (l.sigma == 0) {
                return "the SD of an ln-normal prior is too small beside its mean for its spread "
                       "ln(1 + (SD / mean)^2) to be a number";
            }
            if (!(l.mode >= DBL_MIN)) {
                return "the mean of an ln-normal prior is too small beside its SD for its mode to "
                       "be a number";
            }
            peak = l.mode;
            break;
        }
        case 'B': {
            const auto [a, b] = betaShapes(m, s);
            if (!std::isfinite(a) || !std::isfinite(b)) {
                return "the SD of a beta prior is too small for its shape values a and b to be "
                       "numbers";
            }
            peak = betaMode(a, b);
            high = PriorSupportHigh;
            break;
        }
        default: return "";
    }
    // The top of the density within the support, and one SD either side of it (the
    // exponential's SD is its mean, whatever its SD field holds).
    peak = std::clamp(peak, low, high);
    const double sd = std::fabs(code == 'E' ? m : s);
    for (const double x :
         {peak, std::clamp(peak - sd, low, high), std::clamp(peak + sd, low, high)}) {
        if (std::isfinite(x) && !std::isfinite(priorTerm(code, x, m, s, "", ""))) {
            return "its -ln[L] is not a number near its mode";
        }
    }
    return "";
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
