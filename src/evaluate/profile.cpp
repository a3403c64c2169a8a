#include "evaluate/profile.h"

#include <cmath>

#include "common/arrays.h"

namespace qv {

void Size_Profile(Profile& prof, int n) {
    for (auto* curve : {&prof.ProfX, &prof.ProfNegLnL, &prof.ProfPDF, &prof.ProfNormPDF,
                        &prof.ProfCIMode, &prof.ProfCIMean}) {
        redim(*curve, n);
    }
}

namespace {

// The confidence region between the reference point `ref` and every point, into `region`:
// on each side of the reference the share of that side's probability lying between the
// reference and the point. Left as it was where a side holds no probability.
void confidenceRegion(const std::vector<double>& cum, int n, int ref, std::vector<double>& region) {
    for (int i = 1; i <= n; ++i) {
        if (i <= ref) {
            if (cum[ref] > 0) region[i] = (cum[ref] - cum[i]) / cum[ref];
        } else {
            if (1 - cum[ref] > 0) region[i] = (cum[i] - cum[ref]) / (1 - cum[ref]);
        }
    }
}

}  // namespace

void Profile_Stats(Profile& prof, ProfileStats& stats) {
    const int n = prof.NProfPoints;
    const int m = stats.ModeIndex;
    const double h = stats.PointStep;
    const double w = 2 * h / 6;
    const std::vector<double>& x = prof.ProfX;
    std::vector<double>& negLnL = prof.ProfNegLnL;
    std::vector<double>& pdf = prof.ProfPDF;
    if (n < 1 || m < 1 || m > n) return;
    for (const auto* curve : {&prof.ProfX, &prof.ProfNegLnL, &prof.ProfPDF, &prof.ProfNormPDF,
                              &prof.ProfCIMode, &prof.ProfCIMean}) {
        if (curve->size() <= static_cast<std::size_t>(n)) return;
    }

    // 1. -ln[L] relative to the mode point.
    for (int i = 1; i <= n; ++i)
        if (i != m) negLnL[i] -= negLnL[m];
    negLnL[m] = 0;

    // 2. Relative likelihood.
    for (int i = 1; i <= n; ++i) pdf[i] = std::exp(-negLnL[i]);
    const std::vector<double>& r = pdf;

    // 3. Simpson sums over pairs of panels; an even count adds its last interval as a
    // trapezoid, so that every point counts.
    double area = 0, m1 = 0, m2 = 0;
    int i = 1;
    for (; i <= n - 2; i += 2) {
        area += w * (r[i] + 4 * r[i + 1] + r[i + 2]);
        m1 += w * (x[i] * r[i] + 4 * x[i + 1] * r[i + 1] + x[i + 2] * r[i + 2]);
        m2 += w * (x[i] * x[i] * r[i] + 4 * x[i + 1] * x[i + 1] * r[i + 1] +
                   x[i + 2] * x[i + 2] * r[i + 2]);
    }
    const bool evenCount = n >= 2 && n % 2 == 0;
    if (evenCount) {
        area += h / 2 * (r[n - 1] + r[n]);
        m1 += h / 2 * (x[n - 1] * r[n - 1] + x[n] * r[n]);
        m2 += h / 2 * (x[n - 1] * x[n - 1] * r[n - 1] + x[n] * x[n] * r[n]);
    }

    // 4. Mean and standard deviation.
    if (area > 0) {
        stats.EstEV = m1 / area;
        const double v = m2 / area - stats.EstEV * stats.EstEV;
        stats.EstSE = v >= 0 ? std::sqrt(v) : 0;
    }

    // 5. The point nearest the mean, the density and the Gaussian density.
    int c = 1;
    double best = 0;
    const double sqrt2pi = std::sqrt(8 * std::atan(1.0));
    for (i = 1; i <= n; ++i) {
        const double distance = std::abs(stats.EstEV - x[i]);
        if (i == 1 || distance < best) {
            c = i;
            best = distance;
        }
        if (area > 0) pdf[i] = r[i] / area;
        if (stats.EstSE > 0) {
            const double d = x[i] - stats.EstEV;
            prof.ProfNormPDF[i] =
                std::exp(-d * d / (2 * stats.EstSE * stats.EstSE)) / (sqrt2pi * stats.EstSE);
        }
    }

    // 6. Cumulative distribution, at most 1.
    std::vector<double>& cum = prof.ProfCum;
    const std::vector<double>& p = pdf;
    redim(cum, n);
    cum[1] = p[1] * h;
    for (i = 1; i <= n - 2; i += 2) {
        cum[i + 2] = cum[i] + w * (p[i] + 4 * p[i + 1] + p[i + 2]);
        cum[i + 1] = i == 1 ? cum[1] + p[2] * h : cum[i - 1] + w * (p[i - 1] + 4 * p[i] + p[i + 1]);
        if (cum[i + 2] > 1) cum[i + 2] = 1;
        if (cum[i + 1] > 1) cum[i + 1] = 1;
    }
    if (evenCount) {
        cum[n] = cum[n - 1] + h / 2 * (p[n - 1] + p[n]);
        if (cum[n] > 1) cum[n] = 1;
    }

    // 7. and 8. Confidence regions on the mode and on the mean.
    if (m != 1) confidenceRegion(cum, n, m, prof.ProfCIMode);
    if (c != 1) confidenceRegion(cum, n, c, prof.ProfCIMean);

    // 9.
    stats.EstDiff = prof.ProfMode - stats.EstEV;
}

std::optional<double> percentDiff(double EstDiff, double EstEV, double EstSE) {
    if (EstEV == 0 || std::abs(EstEV) < 1E-12 * std::abs(EstSE)) return std::nullopt;
    const double percent = EstDiff * 100 / EstEV;
    if (!std::isfinite(percent)) return std::nullopt;
    return percent;
}

}  // namespace qv
