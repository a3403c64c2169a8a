#include "model/predict.h"

#include <algorithm>
#include <cmath>

#include "model/catch_tables.h"
#include "model/engine_work.h"

namespace qv {

namespace {

// exp(-scale x h^shape): 1 at hour 0 and at every hour when the scale is 0.
double weibullSurvival(double scale, double shape, long h) {
    if (h == 0 || scale == 0) return 1;
    return std::exp(-scale * std::pow(static_cast<double>(h), shape));
}

// The tables of one behaviour type.
struct BehaviourTables {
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
    double boats;  // NASI or NASD
};

BehaviourTables asiTables(ModelState& m) {
    EngineTables& t = m.tables;
    return {t.PStillASI,     t.PQuitASI,  t.PQuitDBLASI, t.CatchDistASI,
            t.StillFracASI,  t.QuitASI,   t.QuitDBLASI,  t.CumQuitASI,
            t.CumQuitDBLASI, t.CumAllASI, t.QuitAllASI,  static_cast<double>(m.vars.NASI)};
}

BehaviourTables asdTables(ModelState& m) {
    EngineTables& t = m.tables;
    return {t.PStillASD,     t.PQuitASD,  t.PQuitDBLASD, t.CatchDistASD,
            t.StillFracASD,  t.QuitASD,   t.QuitDBLASD,  t.CumQuitASD,
            t.CumQuitDBLASD, t.CumAllASD, t.QuitAllASD,  static_cast<double>(m.vars.NASD)};
}

void clearRow(Array3<double>& a, long s) {
    std::fill_n(a.row(s, 0), (a.upper2() + 1) * (a.upper3() + 1), 0.0);
}

void clearRow(Array2<double>& a, long s) {
    std::fill_n(a.row(s), a.upper2() + 1, 0.0);
}

// Party s of this type is not computed: nothing of an earlier evaluation may stay behind.
void clearBehaviour(const BehaviourTables& b, long s) {
    for (Array3<double>* a : {&b.PStill, &b.PQuit, &b.PQuitDBL, &b.CatchDist}) clearRow(*a, s);
    for (Array2<double>* a :
         {&b.StillFrac, &b.Quit, &b.QuitDBL, &b.CumQuit, &b.CumQuitDBL, &b.CumAll, &b.QuitAll}) {
        clearRow(*a, s);
    }
}

// Row s of NegBin back to the base distribution the prediction started from.
void startFromBaseRow(ModelState& m, long s) {
    EngineWork& w = m.work;
    if (w.rowMean[s] == w.baseMean[s] && w.rowVariance[s] == w.baseVariance[s]) return;
    std::copy_n(w.baseNegBin.row(s), w.baseNegBin.upper2() + 1, m.tables.NegBin.row(s));
    w.rowMean[s] = w.baseMean[s];
    w.rowVariance[s] = w.baseVariance[s];
}

// The hour-by-hour recursion of one party and behaviour type. stayShare(h, c) is the share
// of the boats fishing through hour h - 1 and holding catch c < d at the end of hour h that
// go on fishing after hour h; the others end their trip in hour h.
template <class StayShare>
void predictBehaviour(ModelState& m, long s, const BehaviourTables& b, StayShare stayShare,
                      double baseMean, double baseVariance, double rho) {
    const long H = m.data.SimMaxHoursPlus1;
    const long M = m.settings.MaxCatch;
    const long d = m.settings.DBLParty[s];
    const bool simulating = m.settings.InitChoice == "S";
    EngineWork& w = m.work;
    startFromBaseRow(m, s);
    const double* q = m.tables.NegBin.row(s);
    double* r = w.arriving.data();
    double* tail = w.rowTail.data();

    // The suffix sums of the row, rebuilt whenever the skill update changes the row.
    tail[M + 1] = 0;
    bool rowChanged = true;

    double* still0 = b.PStill.row(s, 0);
    double* quit0 = b.PQuit.row(s, 0);
    double* quitDBL0 = b.PQuitDBL.row(s, 0);
    for (long c = 0; c <= d; ++c) {
        still0[c] = 0;
        quit0[c] = 0;
        quitDBL0[c] = 0;
    }
    still0[0] = 1;
    b.StillFrac(s, 0) = 1;

    for (long h = 1; h <= H; ++h) {
        const double* P = b.PStill.row(s, h - 1);
        double* still = b.PStill.row(s, h);
        double* quit = b.PQuit.row(s, h);
        double* quitDBL = b.PQuitDBL.row(s, h);
        double* dist = b.CatchDist.row(s, h);

        // Catch c at the end of the hour, before any trip ends: r(c) below the limit; e
        // exactly at it; o past it, from the suffix sums of the row.
        // r(c) = the sum over i of q(c - i) P(i), i ascending, for c = 0..d; r(d) is e.
        if (rowChanged) {
            for (long j = M; j >= 0; --j) tail[j] = tail[j + 1] + q[j];
            rowChanged = false;
        }
        // Four catches at a time, each summed over i in ascending order.
        long c = 0;
        for (; c + 3 <= d; c += 4) {
            double sum0 = 0, sum1 = 0, sum2 = 0, sum3 = 0;
            for (long i = 0; i <= c; ++i) {
                const double p = P[i];
                sum0 += q[c - i] * p;
                sum1 += q[c + 1 - i] * p;
                sum2 += q[c + 2 - i] * p;
                sum3 += q[c + 3 - i] * p;
            }
            sum1 += q[0] * P[c + 1];
            sum2 += q[1] * P[c + 1];
            sum3 += q[2] * P[c + 1];
            sum2 += q[0] * P[c + 2];
            sum3 += q[1] * P[c + 2];
            sum3 += q[0] * P[c + 3];
            r[c] = sum0;
            r[c + 1] = sum1;
            r[c + 2] = sum2;
            r[c + 3] = sum3;
        }
        for (; c <= d; ++c) {
            double sum = 0;
            for (long i = 0; i <= c; ++i) sum += q[c - i] * P[i];
            r[c] = sum;
        }
        const double e = r[d];
        double o = 0;
        for (long i = 0; i < d; ++i) o += P[i] * tail[d + 1 - i];

        double arrived = 0;
        if (simulating) {
            for (long c = 0; c < d; ++c) arrived += r[c];
            arrived += e + o;
        }

        double quitters = 0;
        double limited = 0;
        double stillFrac = 0;
        double m0 = 0, m1 = 0, m2 = 0;
        for (c = 0; c < d; ++c) {
            dist[c] = arrived > 0 ? r[c] / arrived : 0;
            // What goes on fishing is the staying share of what arrived, never the difference
            // arrived less quit: that difference cancels to exactly 0 when the share is below
            // the rounding of 1, and the later hours' trips would be charged as unpredicted.
            const double stay = stayShare(h, c);
            const double pq = (1 - stay) * r[c];
            quit[c] = pq;
            quitDBL[c] = 0;
            quitters += b.boats * pq;
            const double ps = stay * r[c];
            still[c] = ps;
            stillFrac += ps;
            const double cc = static_cast<double>(c);
            m0 += ps;
            m1 += cc * ps;
            m2 += cc * cc * ps;
        }
        const double atLimit = e + o;
        dist[d] = arrived > 0 ? atLimit / arrived : 0;
        quitDBL[d] = atLimit;
        if (atLimit > 0) {
            // Trips landing exactly on the limit count with the quitters, those that would
            // have passed it as stopped by the limit.
            const double f = e / atLimit;
            quitters += b.boats * atLimit * f;
            limited += (1 - f) * b.boats * atLimit;
        }
        still[d] = 0;
        b.StillFrac(s, h) = stillFrac;
        b.Quit(s, h) = quitters;
        b.QuitDBL(s, h) = limited;
        b.CumQuit(s, h) = quitters + b.CumQuit(s, h - 1);
        b.CumQuitDBL(s, h) = limited + b.CumQuitDBL(s, h - 1);
        b.CumAll(s, h) = b.CumQuitDBL(s, h) + b.CumQuit(s, h);
        b.QuitAll(s, h) = b.CumAll(s, h) - b.CumAll(s, h - 1);

        if (h < H) {
            const double rowMean = w.rowMean[s];
            const double rowVariance = w.rowVariance[s];
            Update_Skill(m, static_cast<int>(s), static_cast<int>(h), m0, m1, m2, rho, baseMean,
                         baseVariance);
            rowChanged = !(w.rowMean[s] == rowMean && w.rowVariance[s] == rowVariance);
        }
    }
}

}  // namespace

void Predict_Trips(ModelState& m, const std::vector<double>& means,
                   const std::vector<double>& variances, double psi, double phi, double alpha,
                   double beta, double zeta, const std::vector<double>& partyProps, double pASD,
                   double rho) {
    const long H = m.data.SimMaxHoursPlus1;
    const long n = m.settings.NDureris;
    const long nd = n * m.settings.DBL;
    const long M = m.settings.MaxCatch;
    EngineTables& t = m.tables;
    EngineWork& w = m.work;

    for (long h = 0; h <= H; ++h) {
        t.SurvASI[h] = weibullSurvival(psi, phi, h);
        t.SurvASD[h] = weibullSurvival(alpha, beta, h);
    }
    t.SurvASI[H] = 0;
    t.SurvASD[H] = 0;

    sizeTo(w.arriving, nd);
    sizeTo(w.rowTail, M + 1);
    sizeTo(w.stayShareASI, H);
    sizeTo(w.catchExponent, nd);
    sizeTo(w.stayShareASD, H, nd);
    sizeTo(w.baseNegBin, n, M);
    sizeTo(w.baseMean, n);
    sizeTo(w.baseVariance, n);

    // The share of the boats fishing through hour h - 1 that go on after hour h:
    // S(h) / S(h - 1), for ASD boats raised to (c + 1)^zeta; 0 once S(h - 1) is 0.
    for (long h = 1; h <= H; ++h) {
        w.stayShareASI[h] = t.SurvASI[h - 1] > 0 ? t.SurvASI[h] / t.SurvASI[h - 1] : 0;
    }
    if (pASD > 0) {
        for (long c = 0; c <= nd; ++c) {
            w.catchExponent[c] = std::pow(static_cast<double>(c + 1), zeta);
        }
        for (long h = 1; h <= H; ++h) {
            double* share = w.stayShareASD.row(h);
            const double ratio = t.SurvASD[h - 1] > 0 ? t.SurvASD[h] / t.SurvASD[h - 1] : 0;
            const double lnRatio = ratio > 0 ? std::log(ratio) : 0;
            for (long c = 0; c <= nd; ++c) {
                const double e = w.catchExponent[c];
                share[c] = ratio > 0 && e != 1 ? std::exp(e * lnRatio) : ratio;
            }
        }
    }

    // Every behaviour type of a party begins from the base row of its party.
    for (long s = 1; s <= n; ++s) {
        std::copy_n(t.NegBin.row(s), M + 1, w.baseNegBin.row(s));
        w.baseMean[s] = w.rowMean[s];
        w.baseVariance[s] = w.rowVariance[s];
    }

    const BehaviourTables asi = asiTables(m);
    const BehaviourTables asd = asdTables(m);
    for (long s = 1; s <= n; ++s) {
        const int party = static_cast<int>(s);
        const bool computed = partyProps[s] > 0;
        if (computed && pASD < 1) {
            Predict_ASI(m, party, means[s], variances[s], rho);
        } else {
            clearBehaviour(asi, s);
        }
        if (computed && pASD > 0) {
            Predict_ASD(m, party, means[s], variances[s], rho);
        } else {
            clearBehaviour(asd, s);
        }
        if (!computed) {
            clearRow(t.MuH, s);
            clearRow(t.SigH, s);
        }
    }
}

void Predict_ASI(ModelState& m, int s, double baseMean, double baseVariance, double rho) {
    const std::vector<double>& share = m.work.stayShareASI;
    predictBehaviour(
        m, s, asiTables(m), [&share](long h, long) { return share[h]; }, baseMean, baseVariance,
        rho);
}

void Predict_ASD(ModelState& m, int s, double baseMean, double baseVariance, double rho) {
    const Array2<double>& share = m.work.stayShareASD;
    predictBehaviour(
        m, s, asdTables(m), [&share](long h, long c) { return share(h, c); }, baseMean,
        baseVariance, rho);
}

}  // namespace qv
