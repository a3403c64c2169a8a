/*
 * Sets up a model in memory, evaluates it and samples new trips from its predictions. A state from
 * modelWithTrips goes to evaluate with a vector such as parameters makes. drawTrips then reads the
 * predicted table held in that same state, so an evaluation has to come first.
 */
#include "support/trip_model.h"

#include <algorithm>

#include "common/arrays.h"
#include "model/model.h"
#include "model/read_data.h"
#include "support/scripted_platform.h"

namespace qv::test {

ModelState modelWithTrips(const std::string& form, int dureris, int dbl,
                          const std::vector<Trip>& trips, int hourClasses) {
    ModelState m;
    ModelSettings& s = m.settings;
    s.ModelForm = form;
    s.NDureris = static_cast<std::int16_t>(dureris);
    s.DBL = static_cast<std::int16_t>(dbl);
    s.MaxCatch = static_cast<std::int16_t>(dureris * dbl);
    redim(s.DBLParty, dureris);
    // With dbl 4 and three dureris the limits are 4, 8 and 12, the last equal to MaxCatch.
    for (int p = 1; p <= dureris; ++p) s.DBLParty[p] = static_cast<std::int16_t>(p * dbl);
    TripData& d = m.data;
    const int N = static_cast<int>(trips.size());
    d.SimNBoats = static_cast<std::int16_t>(N);
    d.NRecords = d.SimNBoats;
    redim(d.Hours, N);
    redim(d.Catch, N);
    int longest = 0;
    for (int i = 1; i <= N; ++i) {
        d.Hours[i] = static_cast<std::int16_t>(trips[i - 1].hours);
        d.Catch[i] = static_cast<std::int16_t>(trips[i - 1].caught);
        longest = std::max(longest, trips[i - 1].hours);
    }
    // Trips of 3 and 8 hours give 9; an empty list gives 1.
    d.SimMaxHoursPlus1 = static_cast<std::int16_t>(hourClasses > 0 ? hourClasses : longest + 1);
    // Receives only the state, so the settings and counts above must be set before it.
    Dim_Model_Arrays(m);
    redim(m.vars.BestPar, 15);
    return m;
}

std::vector<Trip> sameTrips(int count, int hours, int caught) {
    return std::vector<Trip>(static_cast<std::size_t>(count), Trip{hours, caught});
}

std::vector<double> parameters(std::initializer_list<std::pair<int, double>> values) {
    // Sixteen slots let parameters 1 to 15 be indexed by their own numbers; a number given twice
    // keeps its last value.
    std::vector<double> P(16, 0.0);
    for (const auto& [i, value] : values) P[static_cast<std::size_t>(i)] = value;
    return P;
}

double evaluate(ModelState& m, std::vector<double>& P, std::int32_t callCode) {
    // No answers are queued, so a dialog raised during the evaluation is reported as a failure.
    ScriptedPlatform platform;
    double F = 0;
    std::vector<double> steps(P.size(), 0.0);
    std::vector<std::string> descriptions(P.size());
    std::vector<std::string> codes(P.size(), "~~");
    std::int16_t nPar = 15;
    std::int32_t nObs = 0;
    std::int32_t nSample = 0;
    std::vector<double> gradient;
    Array2<double> hessian;
    MODEL(m, platform.platform,
          ModelCall{F, P, steps, descriptions, codes, nPar, callCode, nObs, gradient, hessian,
                    nSample});
    return F;
}

std::vector<Trip> drawTrips(const ModelState& m, int count, std::mt19937& random) {
    const long H = m.data.SimMaxHoursPlus1;
    const long nd = m.tables.PredTable.upper2();
    std::vector<double> weights;
    std::vector<Trip> cells;
    for (long h = 1; h <= H - 1; ++h) {
        for (long c = 0; c <= nd; ++c) {
            // The distribution needs weights that are not negative, hence the floor at 0, but they
            // need not sum to 1. Weights and cells grow in step, so a drawn index picks its own
            // cell.
            weights.push_back(std::max(0.0, m.tables.PredTable(h, c)));
            cells.push_back({static_cast<int>(h), static_cast<int>(c)});
        }
    }
    std::discrete_distribution<std::size_t> pick(weights.begin(), weights.end());
    std::vector<Trip> trips;
    for (int i = 0; i < count; ++i) trips.push_back(cells[pick(random)]);
    return trips;
}

}  // namespace qv::test
