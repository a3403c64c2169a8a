/*
 * Mixes the per-party trip results for two kinds of boat, weighted by 1 - pASD and pASD, into
 * fleet figures by hour and catch. Three passes over the hours share the state in m: the first
 * runs down the boats still out, the second finds the mean catch of those still out, the third
 * fills the trip-end tables and the mean catch of those quitting. The per-party tables must be
 * filled beforehand, as they are only read here.
 */
#include "model/trip_end_table.h"

#include <algorithm>

#include "model/engine_work.h"

namespace qv {

void Combine_Predictions(ModelState& m, double pASD) {
    const long H = m.data.SimMaxHoursPlus1;
    const long n = m.settings.NDureris;
    const long nd = n * m.settings.DBL;
    const double N = m.data.SimNBoats;
    const double a = pASD;
    const bool formM = m.settings.ModelForm == "M";
    const std::vector<double>& w = m.vars.ModelPartyProp;
    const std::vector<double>& misC = m.vars.MisC;
    const std::vector<std::int16_t>& dParty = m.settings.DBLParty;
    EngineTables& t = m.tables;
    sizeTo(t.PredTable, H, nd);
    sizeTo(t.PredTableASI, H, nd);
    sizeTo(t.PredTableASD, H, nd);
    // A party or behaviour type without weight adds exact zeros: it is left out.
    auto weighs = [&](long s) { return w[s] != 0; };
    // With pASD at 0 or 1 one kind has no weight, and its per-catch additions in the inner loops
    // are skipped.
    const bool asi = 1 - a != 0;
    const bool asd = a != 0;

    t.PredQuit[0] = 0;
    t.PredStill[0] = N;
    // PredStill is a running balance that starts at N, so the hours must go in ascending order.
    // QuitAllASI and QuitAllASD are weighted by party share alone; neither pASD nor N is applied
    // here, unlike in the tables below.
    for (long h = 1; h <= H; ++h) {
        double quit = 0;
        for (long s = 1; s <= n; ++s) {
            quit += w[s] * t.QuitAllASI(s, h);
            quit += w[s] * t.QuitAllASD(s, h);
        }
        t.PredQuit[h] = quit;
        t.PredStill[h] = t.PredStill[h - 1] - quit;
    }

    std::vector<double>& still = m.work.stillByCatch;
    sizeTo(still, nd);
    t.PredMeanCatchStill[0] = 0;
    for (long h = 1; h <= H; ++h) {
        std::fill(still.begin(), still.end(), 0.0);
        for (long s = 1; s <= n; ++s) {
            if (!weighs(s)) continue;
            const long d = dParty[s];
            const double wa = (1 - a) * w[s];
            const double wb = a * w[s];
            const double* pa = t.PStillASI.row(s, h);
            const double* pb = t.PStillASD.row(s, h);
            // Catches stop short of the party's own limit d, so a smaller party leaves the higher
            // cells of this hour to the larger ones.
            for (long c = 0; c < d; ++c) {
                if (asi) still[c] += pa[c] * wa;
                if (asd) still[c] += pb[c] * wb;
            }
        }
        double total = 0;
        double weight = 0;
        for (long c = 0; c <= nd; ++c) {
            total += still[c] * static_cast<double>(c);
            weight += still[c];
        }
        // Dividing by the summed weight makes this a mean over the boats still out, so N is not
        // needed; an hour with none left gives 0 instead of a division by zero.
        t.PredMeanCatchStill[h] = weight > 0 ? total / weight : 0;
    }

    t.PredMeanCatchQuit[0] = 0;
    for (long h = 1; h <= H; ++h) {
        double* A = t.PredTableASI.row(h);
        double* B = t.PredTableASD.row(h);
        std::fill_n(A, nd + 1, 0.0);
        std::fill_n(B, nd + 1, 0.0);
        for (long s = 1; s <= n; ++s) {
            // The full party's limit cell also takes the smaller parties' trips.
            if (!weighs(s) && !(formM && s == n)) continue;
            const long d = dParty[s];
            const double wa = (1 - a) * w[s];
            const double wb = a * w[s];
            const double* qa = t.PQuitASI.row(s, h);
            const double* qb = t.PQuitASD.row(s, h);
            // Trips of party s that end by quitting with catch c below the limit.
            for (long c = 0; c < d; ++c) {
                if (asi) A[c] += qa[c] * wa;
                if (asd) B[c] += qb[c] * wb;
            }
            // Its bag-limit trips; in form "M" a share MisC of those of a smaller party is
            // recorded at the full party's limit.
            const double limitA = t.PQuitDBLASI(s, h, d);
            const double limitB = t.PQuitDBLASD(s, h, d);
            if (!formM) {
                A[d] += limitA * wa;
                B[d] += limitB * wb;
            } else if (s < n) {
                // The share removed here is added back at the full party's limit when s reaches n,
                // so the total is kept. With a weighted limit share of 0.20 and misC 0.1, 0.18
                // stays in A[d] and 0.02 moves.
                A[d] += limitA * wa * (1 - misC[s]);
                B[d] += limitB * wb * (1 - misC[s]);
            } else {
                for (long j = 1; j < n; ++j) {
                    const long dj = dParty[j];
                    A[d] += t.PQuitDBLASI(j, h, dj) * (1 - a) * w[j] * misC[j];
                    B[d] += t.PQuitDBLASD(j, h, dj) * a * w[j] * misC[j];
                }
                // Adds to the cell, since the moved trips are already in it; the full party has no
                // misC share taken off.
                A[d] += limitA * wa;
                B[d] += limitB * wb;
            }
        }
        double* pred = t.PredTable.row(h);
        double total = 0;
        double weight = 0;
        for (long c = 0; c <= nd; ++c) {
            const double both = A[c] + B[c];
            // Scaled to boat-trips only after both is taken from the unscaled cells, so N enters
            // each table once and the mean below rests on plain shares.
            pred[c] = both * N;
            A[c] *= N;
            B[c] *= N;
            total += static_cast<double>(c) * both;
            weight += both;
        }
        t.PredMeanCatchQuit[h] = weight > 0 ? total / weight : 0;
    }
}

}  // namespace qv
