/*
 * Turns the running sums of a plot pass into caption text without going back to the points.
 * PointPass_Caption picks the caption; the scatter and distribution captions put the correlation
 * in front of a block laid out by moments.
 */
#include "plots/xy_stats.h"

#include <cmath>

#include "common/number_text.h"

namespace qv {

namespace {

constexpr const char* kCrLf = "\r\n";

std::string F(double v) {
    return formatPattern(v, "#0.0000");
}

std::string F5(double v) {
    return formatPattern(v, "#0.0000#");
}

std::string moments(const char* title, const std::string& mean, double sd, double var) {
    return std::string(title) + kCrLf + "      Mean = " + mean + kCrLf + "      SD = " + F(sd) +
           kCrLf + "      Var = " + F(var);
}

}  // namespace

std::string Correlation_Caption(const XYSums& s) {
    const double Sxx = s.Sx2 - s.Sx * s.Sx / s.n;
    const double Syy = s.Sy2 - s.Sy * s.Sy / s.n;
    const double r = Syy * Sxx > 0 ? (s.Sxy - s.Sx * s.Sy / s.n) / std::sqrt(Syy * Sxx) : 0;
    // Rounding can carry r * r to 1 or just above, and the test then gives 0 instead of the root
    // of a negative number.
    const double s0 = 1 - r * r > 0 ? std::sqrt(1 - r * r) / (s.n - 2) : 0;
    return "r  = " + F(r) + kCrLf + "s\u00B0 = " + F(s0);
}

std::string Scatter_Caption(const XYSums& s) {
    const double mean = s.Sy / s.n;
    // The factor n / (n - 1) makes this the sample variance: Y values 1, 2, 3 give (14 / 3 - 4) *
    // 3 / 2 = 1.
    const double under = (s.Sy2 / s.n - mean * mean) * s.n / (s.n - 1);
    const double sd = under > 0 ? std::sqrt(under) : 0;
    return Correlation_Caption(s) + kCrLf + kCrLf + moments("Scatter of Y:", F(mean), sd, sd * sd);
}

std::optional<std::string> Distribution_Caption(const XYSums& s, bool withCorrelation) {
    if (s.Sy == 0) return std::nullopt;
    const double mean = s.Sxy / s.Sy;
    const double V = s.Sx2y / s.Sy - mean * mean;
    if (!(V > 0)) return std::nullopt;
    const double sd = std::sqrt(V);
    if (!withCorrelation) return moments("Distribution of X:", F5(mean), sd, sd * sd);
    return Correlation_Caption(s) + kCrLf + kCrLf +
           moments("Distribution of X:", F(mean), sd, sd * sd);
}

std::optional<std::string> PointPass_Caption(const XYSums& sums, bool points, bool dropLines) {
    std::optional<std::string> caption;
    if (sums.n > 2 && points) caption = Scatter_Caption(sums);
    if (dropLines) {
        // A distribution caption replaces the scatter caption; when none can be formed, the
        // scatter caption stays.
        if (std::optional<std::string> d = Distribution_Caption(sums, sums.n > 2)) caption = d;
    }
    return caption;
}

}  // namespace qv
