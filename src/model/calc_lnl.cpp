/*
 * Computes the model's misfit by comparing predicted trip counts with the observed ones. The
 * observed trips are tallied once into a table and a compact list of non-empty cells, and later
 * evaluations walk only that list. The prediction table must be filled before the call.
 */
#include "model/calc_lnl.h"

#include <cmath>

#include "model/engine_work.h"

namespace qv {

namespace {

// ObsTable and the list of its non-empty cells, from the trips of the data set.
void prepareObserved(ModelState& m) {
    const long H = m.data.SimMaxHoursPlus1;
    const long nd = static_cast<long>(m.settings.NDureris) * m.settings.DBL;
    Array2<std::int32_t>& obs = m.tables.ObsTable;
    obs.redim(H, nd);
    for (long i = 1; i <= m.data.SimNBoats; ++i) {
        const long h = m.data.Hours[i];
        const long c = m.data.Catch[i];
        // Trips outside the table are left out of the count rather than clamped to its edge.
        if (h >= 0 && h <= H && c >= 0 && c <= nd) obs(h, c) += 1;
    }
    EngineWork& w = m.work;
    w.observed.clear();
    for (long h = 1; h <= H; ++h) {
        for (long c = 0; c <= nd; ++c) {
            if (obs(h, c) > 0) {
                const double count = obs(h, c);
                w.observed.push_back(
                    {static_cast<int>(h), static_cast<int>(c), count, count * std::log(count)});
            }
        }
    }
    w.observedReady = true;
}

}  // namespace

void Calc_LnL(ModelState& m) {
    const long H = m.data.SimMaxHoursPlus1;
    const long nd = static_cast<long>(m.settings.NDureris) * m.settings.DBL;
    // The size test also catches a table that was dropped or whose settings changed.
    if (!m.work.observedReady || m.tables.ObsTable.upper1() != H ||
        m.tables.ObsTable.upper2() != nd) {
        prepareObserved(m);
    }
    double sum = 0;
    for (const ObservedCell& cell : m.work.observed) {
        double& pred = m.tables.PredTable(cell.h, cell.c);
        // Written as a negation so that a NaN prediction is replaced too.
        if (!(pred > 0)) pred = 1E-6;
        // With 4 trips observed and 2 predicted the cell adds 4 ln 4 - 4 ln 2, about 2.77.
        sum += cell.countLnCount - cell.count * std::log(pred);
    }
    m.vars.LnLSum = sum;
}

}  // namespace qv
