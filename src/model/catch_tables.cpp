#include "model/catch_tables.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "model/engine_work.h"
#include "model/gamma.h"

namespace qv {

namespace {

// The hourly catch distribution with this mean and variance: q(c) for c = 0..M - 1 and, at
// M, the rest; inverse[c] = 1 / c. The negative binomial row runs by the ratio recurrence
// from p^k, which stays finite up to the Poisson limit, where the product of its ln-gamma
// form overflows.
void negBinRow(double mean, double variance, long M, const double* inverse, double* q) {
    double sum = 0;
    if (mean > 0 && variance > mean) {
        const double excess = variance - mean;
        const double k = mean * mean / excess;
        const double oneMinusP = excess / variance;
        // ln p, p = mean / variance; near the Poisson limit from the small excess itself.
        const double lnP =
            excess < 0.25 * mean ? -std::log1p(excess / mean) : std::log(mean / variance);
        double term = std::exp(k * lnP);
        for (long c = 0; c < M; ++c) {
            q[c] = term;
            sum += term;
            term *= (k + static_cast<double>(c)) * oneMinusP * inverse[c + 1];
        }
    } else {
        const double mu = mean > 0 ? mean : 0;
        double term = std::exp(-mu);
        for (long c = 0; c < M; ++c) {
            q[c] = term;
            sum += term;
            term *= mu * inverse[c + 1];
        }
    }
    q[M] = std::max(0.0, 1 - sum);
}

// Makes row s the distribution of (mean, variance) unless it already is.
void buildRow(ModelState& m, long s, double mean, double variance) {
    EngineWork& w = m.work;
    if (w.rowMean[s] == mean && w.rowVariance[s] == variance) return;
    negBinRow(mean, variance, m.settings.MaxCatch, w.reciprocal.data(), m.tables.NegBin.row(s));
    w.rowMean[s] = mean;
    w.rowVariance[s] = variance;
}

}  // namespace

void LnGamma_Table(ModelState& m, const std::vector<double>& means,
                   const std::vector<double>& variances) {
    const long n = m.settings.NDureris;
    const long dbl = m.settings.DBL;
    const long M = m.settings.MaxCatch;
    EngineTables& t = m.tables;
    t.LnGamCK.redim(n, n * dbl + M);
    redim(t.LnFact, n * dbl + M);
    redim(t.LnGamK, n);
    for (long s = 1; s <= n; ++s) {
        const double k = means[s] * means[s] / (variances[s] - means[s]);
        t.LnGamK[s] = LnGamma(k);
        const long top = s * dbl + M;
        for (long c = 0; c <= top; ++c) {
            t.LnGamCK(s, c) = LnGamma(static_cast<double>(c) + k);
            t.LnFact[c] = LnGamma(static_cast<double>(c) + 1);
        }
    }
}

void NegBin_Table(ModelState& m, const std::vector<double>& means,
                  const std::vector<double>& variances) {
    const long n = m.settings.NDureris;
    const long M = m.settings.MaxCatch;
    EngineWork& w = m.work;
    if (m.tables.NegBin.upper1() != n || m.tables.NegBin.upper2() != M ||
        static_cast<long>(w.rowMean.size()) != n + 1 ||
        static_cast<long>(w.reciprocal.size()) != M + 1) {
        m.tables.NegBin.redim(n, M);
        // A new row holds no distribution yet.
        w.rowMean.assign(n + 1, std::numeric_limits<double>::quiet_NaN());
        w.rowVariance.assign(n + 1, std::numeric_limits<double>::quiet_NaN());
        w.reciprocal.assign(M + 1, 0.0);
        for (long c = 1; c <= M; ++c) w.reciprocal[c] = 1.0 / static_cast<double>(c);
    }
    for (long s = 1; s <= n; ++s) buildRow(m, s, means[s], variances[s]);
}

void Update_Skill(ModelState& m, int s, int h, double m0, double m1, double m2, double rho,
                  double baseMean, double baseVariance) {
    if (h >= m.data.SimMaxHoursPlus1) return;
    double cbar = 0;
    double v = 0;
    if (m0 > 0) {
        // Per hour: the variance subtracts the square of the hourly mean.
        cbar = (m1 / m0) / h;
        v = ((m2 / m0) - cbar * cbar) / h;
    }
    double& muH = m.tables.MuH(s, h);
    double& sigH = m.tables.SigH(s, h);
    muH = (1 - rho) * baseMean + rho * cbar;
    sigH = rho * rho * v + (1 - rho) * (1 - rho) * baseVariance;
    if (!(sigH > muH)) {
        m.vars.Penalty += (sigH - muH) * (sigH - muH) * 1E20;
        sigH = muH * 1.000001;
    }
    NegBin_Table_Hour(m, s, h);
}

void NegBin_Table_Hour(ModelState& m, int s, int h) {
    buildRow(m, s, m.tables.MuH(s, h), m.tables.SigH(s, h));
}

}  // namespace qv
