/*
 * Evaluate takes a parameter vector through the whole chain: model variables, ln-gamma and catch
 * rows, the hourly prediction for each party and behaviour type, the mix over parties, then the
 * likelihood sum. The steps hand their results on through the tables of one ModelState, so each
 * must run after the one whose tables it reads. Row s of NegBin is working storage: Update_Skill
 * rewrites it after an hour for use in the next, and predictType rebuilds it before each behaviour
 * type. Parties and boats are numbered from 1, hours and catches from 0.
 */
#include "support/reference_engine.h"

#include <algorithm>
#include <cmath>

#include "common/arrays.h"
#include "model/gamma.h"
#include "model/model.h"

namespace qv::reference {

namespace {

// LnGamK(s), row s of LnGamCK and LnFact for one mean and variance.
void lnGammaRow(ModelState& m, long s, double mean, double variance, LnGammaFn lnGamma) {
    EngineTables& t = m.tables;
    // The size parameter of a negative binomial with this mean and variance: mean 2 and variance 4
    // give k = 4 / 2 = 2. The variance must exceed the mean. For a mean of 0 the terms may be
    // unusable, but negBinRow then reads none of them.
    const double k = mean * mean / (variance - mean);
    t.LnGamK[s] = lnGamma(k);
    const long top = s * m.settings.DBL + m.settings.MaxCatch;
    for (long c = 0; c <= top; ++c) {
        t.LnGamCK(s, c) = lnGamma(c + k);
        // This is ln(c!), which does not depend on s, so the rows share one array and rewrite the
        // same values.
        t.LnFact[c] = lnGamma(c + 1);
    }
}

// Row s of NegBin from the ln-gamma terms of party s.
void negBinRow(ModelState& m, long s, double mean, double variance) {
    EngineTables& t = m.tables;
    const long M = m.settings.MaxCatch;
    double sum = 0;
    if (mean <= 0) {
        for (long c = 0; c <= M - 1; ++c) {
            t.NegBin(s, c) = c == 0 ? 1 : 0;
            sum = sum + t.NegBin(s, c);
        }
    } else {
        const double p = mean / variance;
        const double k = mean * mean / (variance - mean);
        for (long c = 0; c <= M - 1; ++c) {
            // The gamma ratio is taken through logs because the gammas themselves soon overflow.
            // With mean 2 and variance 4, p = 0.5 and k = 2, so P(0) = 0.25 and P(1) = 0.5 * 0.25
            // * 2 = 0.25.
            t.NegBin(s, c) =
                std::pow(1 - p, c) *
                (std::pow(p, k) * std::exp(t.LnGamCK(s, c) - t.LnFact[c] - t.LnGamK[s]));
            sum = sum + t.NegBin(s, c);
        }
    }
    // The last column takes all the remaining probability: with M = 2 the row 0.25, 0.25 ends in
    // 0.5. Small errors can carry the sum past 1, which without the clamp would give a negative
    // probability.
    t.NegBin(s, M) = std::max(0.0, 1 - sum);
}

// The chance of still being out after h hours, exp(-scale * h^shape): scale 0.1, shape 2 and h = 3
// give exp(-0.9), about 0.41. Hour 0 is answered before pow, which would give 1 for a shape of 0
// and infinity for a negative one.
double survival(double scale, double shape, long h) {
    if (h == 0 || scale == 0) return 1;
    return std::exp(-scale * std::pow(h, shape));
}

// One behaviour type's tables under common names, so that the prediction is written once for both
// types. The members are references into the model's tables: writing through them changes the
// model, and the struct must not outlive it. NBoats is a copy.
struct TypeTables {
    Array3<double>& PStill;
    Array3<double>& PQuit;
    Array3<double>& PQuitDBL;
    Array3<double>& CatchDist;
    Array2<double>& StillFrac;
    Array2<double>& Quit;
    Array2<double>& QuitDBL;
    Array2<double>& CumQuit;
    Array2<double>& CumQuitDBL;
    Array2<double>& CumAll;
    Array2<double>& QuitAll;
    std::vector<double>& Surv;
    double NBoats;
};

TypeTables typeTables(ModelState& m, bool asd) {
    EngineTables& t = m.tables;
    if (asd) {
        // Values are matched to members by position, and many share a type, so a swapped pair
        // would still compile.
        return {t.PStillASD,
                t.PQuitASD,
                t.PQuitDBLASD,
                t.CatchDistASD,
                t.StillFracASD,
                t.QuitASD,
                t.QuitDBLASD,
                t.CumQuitASD,
                t.CumQuitDBLASD,
                t.CumAllASD,
                t.QuitAllASD,
                t.SurvASD,
                static_cast<double>(m.vars.NASD)};
    }
    return {t.PStillASI,
            t.PQuitASI,
            t.PQuitDBLASI,
            t.CatchDistASI,
            t.StillFracASI,
            t.QuitASI,
            t.QuitDBLASI,
            t.CumQuitASI,
            t.CumQuitDBLASI,
            t.CumAllASI,
            t.QuitAllASI,
            t.SurvASI,
            static_cast<double>(m.vars.NASI)};
}

// Clears party s for one type. Combine_Predictions reads both types of every party, so a skipped
// one must not keep figures from an earlier evaluation. The catches run over the full width nd,
// not just to this party's limit.
void zeroTables(ModelState& m, long s, bool asd) {
    TypeTables T = typeTables(m, asd);
    const long H = m.data.SimMaxHoursPlus1;
    const long nd = static_cast<long>(m.settings.NDureris) * m.settings.DBL;
    for (long h = 0; h <= H; ++h) {
        for (long c = 0; c <= nd; ++c) {
            T.PStill(s, h, c) = 0;
            T.PQuit(s, h, c) = 0;
            T.PQuitDBL(s, h, c) = 0;
            T.CatchDist(s, h, c) = 0;
        }
        T.StillFrac(s, h) = 0;
        T.Quit(s, h) = 0;
        T.QuitDBL(s, h) = 0;
        T.CumQuit(s, h) = 0;
        T.CumQuitDBL(s, h) = 0;
        T.CumAll(s, h) = 0;
        T.QuitAll(s, h) = 0;
    }
}

// Follows party s hour by hour. PStill(s, h, c) is the probability of still being out after hour h
// with catch c. Each hour it is convolved with the catch row, whatever reaches the limit d leaves,
// and the survival ratio splits the rest into quitters and stayers. Hour h reads hour h - 1 and
// the row Update_Skill left, so the hours must run in order.
void predictType(ModelState& m, long s, bool asd, const std::vector<double>& means,
                 const std::vector<double>& variances, double zeta, double rho, LnGammaFn lnGamma) {
    TypeTables T = typeTables(m, asd);
    EngineTables& t = m.tables;
    const long M = m.settings.MaxCatch;
    const long d = m.settings.DBLParty[s];
    const long H = m.data.SimMaxHoursPlus1;
    const bool simulating = m.settings.InitChoice == "S";

    // Both behaviour types begin from the base row of the party.
    lnGammaRow(m, s, means[s], variances[s], lnGamma);
    // Without this rebuild the second type would start from the row left by the first type's last
    // skill update.
    negBinRow(m, s, means[s], variances[s]);

    for (long c = 0; c <= d; ++c) {
        T.PStill(s, 0, c) = 0;
        T.PQuit(s, 0, c) = 0;
        T.PQuitDBL(s, 0, c) = 0;
    }
    T.PStill(s, 0, 0) = 1;
    T.StillFrac(s, 0) = 1;

    for (long h = 1; h <= H; ++h) {
        T.Quit(s, h) = 0;
        T.QuitDBL(s, h) = 0;
        T.StillFrac(s, h) = 0;
        double total = 0;
        // q points into the live row, which stays valid for the hour because Update_Skill rewrites
        // it only after the last use.
        const double* q = t.NegBin.row(s);         // q(j)
        const double* P = T.PStill.row(s, h - 1);  // P(i)
        // Probability of holding c after this hour before anyone quits: i fish held before and c -
        // i caught now. The row ends at M, hence the lower bound: M = 10 and c = 12 start at i =
        // 2. In hour 1 nobody holds fish yet, so the row itself is the answer.
        auto arriving = [&](long c) {
            if (h == 1) return q[c];
            double r = 0;
            for (long i = std::max(0L, c - M); i <= c; ++i) r = r + q[c - i] * P[i];
            return r;
        };
        // Probability of landing exactly on d. The term i = d adds nothing, because PStill at the
        // limit is 0. Hour 1 reads q[d] directly, so d must not exceed M.
        auto exactly = [&]() {
            if (h == 1) return q[d];
            double e = 0;
            for (long i = std::max(0L, d - M); i <= d; ++i) e = e + q[d - i] * P[i];
            return e;
        };
        // Probability that the catch goes over d. i stops at d - 1, since nobody still out holds
        // d: with d = 5, M = 10 and k = 12, i runs from 2 to 4.
        auto past = [&]() {
            double o = 0;
            if (h == 1) {
                for (long j = d + 1; j <= M; ++j) o = o + q[j];
                return o;
            }
            for (long k = d + 1; k <= d + M; ++k) {
                for (long i = std::max(0L, k - M); i <= d - 1; ++i) o = o + q[k - i] * P[i];
            }
            return o;
        };
        // total only normalizes CatchDist. Outside a simulation it stays 0, and CatchDist is
        // filled with 0.
        if (simulating) {
            for (long c = 0; c <= d - 1; ++c) total = total + arriving(c);
            total = total + exactly() + past();
        }
        for (long c = 0; c <= d; ++c) {
            if (c < d) {
                const double r = arriving(c);
                T.CatchDist(s, h, c) = total > 0 ? r / total : 0;
                // The ratio is the chance of staying through hour h for those out after h - 1:
                // survival falling from 0.8 to 0.6 gives 0.75, so a quarter quits. Once survival
                // has reached 0 there is no ratio, and everyone left quits.
                if (T.Surv[h - 1] > 0) {
                    const double ratio = T.Surv[h] / T.Surv[h - 1];
                    // For ASD the catch bends the ratio: 0.75 with zeta 1 and c = 1 becomes 0.75^2
                    // = 0.5625. A zeta of 0 gives the plain ratio, and c + 1 keeps the base above
                    // 0 at catch 0.
                    const double stay = asd ? std::pow(ratio, std::pow(c + 1, zeta)) : ratio;
                    T.PQuit(s, h, c) = (1 - stay) * r;
                } else {
                    T.PQuit(s, h, c) = r;
                }
                T.PQuitDBL(s, h, c) = 0;
                T.Quit(s, h) = T.Quit(s, h) + T.NBoats * T.PQuit(s, h, c);
                T.PStill(s, h, c) = r - T.PQuit(s, h, c);
            } else {
                const double e = exactly();
                const double o = past();
                T.CatchDist(s, h, c) = total > 0 ? (e + o) / total : 0;
                T.PQuitDBL(s, h, d) = e + o;
                if (e + o > 0) {
                    // f is the share that landed exactly on d and counts in Quit; the share that
                    // went past counts in QuitDBL. With e = 0.03, o = 0.01 and 100 boats, f = 0.75
                    // sends 3 boats to Quit and 1 to QuitDBL.
                    const double f = e / (e + o);
                    T.Quit(s, h) = T.Quit(s, h) + T.NBoats * (e + o) * f;
                    T.QuitDBL(s, h) = T.QuitDBL(s, h) + (1 - f) * T.NBoats * (e + o);
                }
                // Nobody stays out at the limit; exactly() and past() count on this 0 in the next
                // hour.
                T.PStill(s, h, d) = 0;
            }
            T.StillFrac(s, h) = T.StillFrac(s, h) + T.PStill(s, h, c);
        }
        T.CumQuit(s, h) = T.Quit(s, h) + T.CumQuit(s, h - 1);
        T.CumQuitDBL(s, h) = T.QuitDBL(s, h) + T.CumQuitDBL(s, h - 1);
        T.CumAll(s, h) = T.CumQuitDBL(s, h) + T.CumQuit(s, h);
        T.QuitAll(s, h) = T.CumAll(s, h) - T.CumAll(s, h - 1);

        // Sums of the catch of those still out, weighted by probability but not normalized;
        // Update_Skill divides by m0.
        double m0 = 0, m1 = 0, m2 = 0;
        for (long c = 0; c <= d - 1; ++c) {
            m0 = m0 + T.PStill(s, h, c);
            m1 = m1 + c * T.PStill(s, h, c);
            m2 = m2 + c * c * T.PStill(s, h, c);
        }
        Update_Skill(m, static_cast<int>(s), static_cast<int>(h), m0, m1, m2, rho, means, variances,
                     lnGamma);
    }
}

}  // namespace

void LnGamma_Table(ModelState& m, const std::vector<double>& means,
                   const std::vector<double>& variances, LnGammaFn lnGamma) {
    const long n = m.settings.NDureris;
    // The last party needs the widest row and sets the width for all: n = 3, DBL = 5 and MaxCatch
    // = 10 give 25.
    const long top = n * m.settings.DBL + m.settings.MaxCatch;
    m.tables.LnGamCK.redim(n, top);
    redim(m.tables.LnFact, top);
    redim(m.tables.LnGamK, n);
    for (long s = 1; s <= n; ++s) lnGammaRow(m, s, means[s], variances[s], lnGamma);
}

// LnGamma_Table must have run with the same means and variances, as the rows are built from its
// terms.
void NegBin_Table(ModelState& m, const std::vector<double>& means,
                  const std::vector<double>& variances) {
    m.tables.NegBin.redim(m.settings.NDureris, m.settings.MaxCatch);
    for (long s = 1; s <= m.settings.NDureris; ++s) {
        negBinRow(m, s, means[s], variances[s]);
    }
}

// Blends the party's base figures with those of the catch so far, rho being the weight of the
// latter, and rebuilds row s for hour h + 1. With rho = 0 the base mean and variance come back
// unchanged.
void Update_Skill(ModelState& m, int s, int h, double m0, double m1, double m2, double rho,
                  const std::vector<double>& means, const std::vector<double>& variances,
                  LnGammaFn lnGamma) {
    // No hour follows the last one, so no row is needed for it.
    if (h >= m.data.SimMaxHoursPlus1) return;
    double cbar = 0;
    double v = 0;
    // With nobody left out, cbar and v stay 0 and the division by m0 is avoided. Otherwise cbar is
    // a catch per hour: m0 = 0.5, m1 = 2 and h = 2 give 2.
    if (m0 > 0) {
        cbar = (m1 / m0) / h;
        v = ((m2 / m0) - cbar * cbar) / h;
    }
    EngineTables& t = m.tables;
    t.MuH(s, h) = (1 - rho) * means[s] + rho * cbar;
    t.SigH(s, h) = rho * rho * v + (1 - rho) * (1 - rho) * variances[s];
    // The catch row needs a variance above the mean. The penalty grows with the square of the
    // shortfall, so 0.001 adds 1E14, and the variance is then lifted just over the mean so that
    // the prediction can go on.
    if (!(t.SigH(s, h) > t.MuH(s, h))) {
        m.vars.Penalty =
            m.vars.Penalty + (t.SigH(s, h) - t.MuH(s, h)) * (t.SigH(s, h) - t.MuH(s, h)) * 1E20;
        t.SigH(s, h) = t.MuH(s, h) * 1.000001;
    }
    LnGamma_Table_Hour(m, s, h, lnGamma);
    NegBin_Table_Hour(m, s, h);
}

void LnGamma_Table_Hour(ModelState& m, int s, int h, LnGammaFn lnGamma) {
    lnGammaRow(m, s, m.tables.MuH(s, h), m.tables.SigH(s, h), lnGamma);
}

void NegBin_Table_Hour(ModelState& m, int s, int h) {
    negBinRow(m, s, m.tables.MuH(s, h), m.tables.SigH(s, h));
}

void Predict_Trips(ModelState& m, const std::vector<double>& means,
                   const std::vector<double>& variances, double psi, double phi, double alpha,
                   double beta, double zeta, const std::vector<double>& partyProps, double pASD,
                   double rho, LnGammaFn lnGamma) {
    EngineTables& t = m.tables;
    const long H = m.data.SimMaxHoursPlus1;
    for (long h = 0; h <= H; ++h) {
        t.SurvASI[h] = survival(psi, phi, h);
        t.SurvASD[h] = survival(alpha, beta, h);
    }
    // Survival of 0 in the last hour makes the ratio 0 there, so everyone still out quits and no
    // boat is carried beyond the tables.
    t.SurvASI[H] = 0;
    t.SurvASD[H] = 0;
    for (long s = 1; s <= m.settings.NDureris; ++s) {
        if (partyProps[s] > 0) {
            // A type without a share is not predicted. Where both run, they write the same MuH and
            // SigH, which end up with the ASD figures.
            if (pASD < 1) {
                predictType(m, s, false, means, variances, zeta, rho, lnGamma);
            } else {
                zeroTables(m, s, false);
            }
            if (pASD > 0) {
                predictType(m, s, true, means, variances, zeta, rho, lnGamma);
            } else {
                zeroTables(m, s, true);
            }
        } else {
            zeroTables(m, s, false);
            zeroTables(m, s, true);
            for (long h = 0; h <= H; ++h) {
                t.MuH(s, h) = 0;
                t.SigH(s, h) = 0;
            }
        }
    }
}

// Mixes the parties by w and the types by a and 1 - a into figures for the whole fleet. It needs
// the tables of every party, predicted or zeroed.
void Combine_Predictions(ModelState& m, double pASD) {
    EngineTables& t = m.tables;
    const long n = m.settings.NDureris;
    const long nd = n * m.settings.DBL;
    const long H = m.data.SimMaxHoursPlus1;
    const double N = m.data.SimNBoats;
    const double a = pASD;
    const std::vector<double>& w = m.vars.ModelPartyProp;
    const std::vector<double>& MisC = m.vars.MisC;
    auto dOf = [&](long s) { return static_cast<long>(m.settings.DBLParty[s]); };
    t.PredTable.redim(H, nd);
    t.PredTableASI.redim(H, nd);
    t.PredTableASD.redim(H, nd);

    t.PredQuit[0] = 0;
    t.PredStill[0] = N;
    for (long h = 1; h <= H; ++h) {
        t.PredQuit[h] = 0;
        for (long s = 1; s <= n; ++s) {
            // QuitAll already counts the boats of its own type, so it takes no factor for the type
            // share, unlike the probabilities below.
            t.PredQuit[h] = t.PredQuit[h] + w[s] * t.QuitAllASI(s, h);
            t.PredQuit[h] = t.PredQuit[h] + w[s] * t.QuitAllASD(s, h);
        }
        t.PredStill[h] = t.PredStill[h - 1] - t.PredQuit[h];
    }

    t.PredMeanCatchStill[0] = 0;
    for (long h = 1; h <= H; ++h) {
        double total = 0;
        double weight = 0;
        for (long c = 0; c <= nd; ++c) {
            double D = 0;
            for (long s = 1; s <= n; ++s) {
                // predictType writes no column above a party's limit, so such cells must not be
                // read.
                if (c < dOf(s)) D = D + (1 - a) * t.PStillASI(s, h, c) * w[s];
            }
            for (long s = 1; s <= n; ++s) {
                if (c < dOf(s)) D = D + t.PStillASD(s, h, c) * a * w[s];
            }
            total = total + D * c;
            weight = weight + D;
        }
        t.PredMeanCatchStill[h] = weight > 0 ? total / weight : 0;
    }

    t.PredMeanCatchQuit[0] = 0;
    for (long h = 1; h <= H; ++h) {
        double total = 0;
        double weight = 0;
        for (long c = 0; c <= nd; ++c) {
            double A = 0;
            double B = 0;
            for (long s = 1; s <= n; ++s) {
                if (c < dOf(s)) {
                    A = A + (1 - a) * t.PQuitASI(s, h, c) * w[s];
                    B = B + t.PQuitASD(s, h, c) * a * w[s];
                }
                if (c == dOf(s)) {
                    if (m.settings.ModelForm == "V") {
                        A = A + (1 - a) * t.PQuitDBLASI(s, h, c) * w[s];
                        B = B + t.PQuitDBLASD(s, h, c) * a * w[s];
                    } else if (s < n) {
                        // A share MisC[s] of the limit quits leaves this column for that of party
                        // n: of 0.04 with MisC 0.25, 0.03 stays here.
                        A = A + (1 - a) * t.PQuitDBLASI(s, h, dOf(s)) * w[s] * (1 - MisC[s]);
                        B = B + t.PQuitDBLASD(s, h, dOf(s)) * a * w[s] * (1 - MisC[s]);
                    } else {
                        // Party n collects the shares the other parties gave up and keeps all of
                        // its own, so the total probability is unchanged.
                        for (long j = 1; j <= n - 1; ++j) {
                            A = A + (1 - a) * t.PQuitDBLASI(j, h, dOf(j)) * w[j] * MisC[j];
                        }
                        A = A + (1 - a) * t.PQuitDBLASI(n, h, dOf(n)) * w[n];
                        for (long j = 1; j <= n - 1; ++j) {
                            B = B + t.PQuitDBLASD(j, h, dOf(j)) * a * w[j] * MisC[j];
                        }
                        B = B + t.PQuitDBLASD(n, h, dOf(n)) * a * w[n];
                    }
                }
            }
            t.PredTable(h, c) = (A + B) * N;
            t.PredTableASI(h, c) = A * N;
            t.PredTableASD(h, c) = B * N;
            total = total + c * (A + B);
            weight = weight + (A + B);
        }
        t.PredMeanCatchQuit[h] = weight > 0 ? total / weight : 0;
    }
}

// Sums O * ln(O / P) over the cells with observed trips: 4 observed against 2 predicted add 4 * ln
// 2, about 2.77. Combine_Predictions must have filled PredTable first.
void Calc_LnL(ModelState& m) {
    EngineTables& t = m.tables;
    const long H = m.data.SimMaxHoursPlus1;
    const long nd = static_cast<long>(m.settings.NDureris) * m.settings.DBL;
    t.ObsTable.redim(H, nd);
    for (long i = 1; i <= m.data.SimNBoats; ++i) {
        // Hours and Catch serve as indices without a check, so they must lie within H and nd.
        t.ObsTable(m.data.Hours[i], m.data.Catch[i]) += 1;
    }
    m.vars.LnLSum = 0;
    for (long h = 1; h <= H; ++h) {
        for (long c = 0; c <= nd; ++c) {
            if (t.ObsTable(h, c) > 0) {
                // A prediction of 0 would make the logarithm infinite. The floor is written back,
                // so later readers of PredTable see it too.
                if (!(t.PredTable(h, c) > 0)) t.PredTable(h, c) = 1E-6;
                m.vars.LnLSum = m.vars.LnLSum +
                                t.ObsTable(h, c) * std::log(t.ObsTable(h, c) / t.PredTable(h, c));
            }
        }
    }
}

double Evaluate(ModelState& m, std::vector<double>& P, LnGammaFn lnGamma) {
    ModelVariables& v = m.vars;
    setModelVariables(m, P, 15);
    double F = 0;
    // A vector already penalized is not predicted: it scores worse than the best value by its
    // penalty, and the tables keep what they held.
    if (v.Penalty > 0) {
        F = v.BestF + v.Penalty;
    } else {
        LnGamma_Table(m, v.Mu, v.Sigma2, lnGamma);
        NegBin_Table(m, v.Mu, v.Sigma2);
        Predict_Trips(m, v.Mu, v.Sigma2, v.Psi, v.Phi, v.Alpha, v.Beta, v.ModelZeta,
                      v.ModelPartyProp, v.ASDProp, v.ModelRho, lnGamma);
        Combine_Predictions(m, v.ASDProp);
        Calc_LnL(m);
        // The penalty counts here as well, because Update_Skill may have raised it during the
        // prediction.
        F = 2 * v.LnLSum + v.Penalty;
    }
    m.work = EngineWork{};
    return F;
}

}  // namespace qv::reference
