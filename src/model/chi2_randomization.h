// The chi-square randomization diagnostic: the Pearson chi-square of the observed trip-end
// table against the predicted one, set against the chi-squares of fleets scattered at random
// over the cells with the predicted probabilities.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/model_state.h"
#include "platform/ports.h"

namespace qv {

struct Chi2Result {
    double Chi2Obs = 0;        // chi-square of the observed table
    double Chi2P = 0;          // share of simulated chi-squares above Chi2Obs (the count below 2)
    double Chi2PSE = 0;        // its standard error
    double mean = 0;           // mean of the simulated chi-squares (their sum below 2)
    std::optional<double> sd;  // their standard deviation; none after a single simulation
    std::string text;          // the three lines of the report, each ended by CR LF
};

// Runs NChiSims simulations on the tables the last evaluation left (ObsTable, PredTable),
// seeding the generator from the clock, showing the progress in panel 1 of status bar 5 and
// yielding once per simulation.
Chi2Result Chi2_Randomization(const ModelState& m, std::int16_t NChiSims, Platform& platform);

// Where a simulated boat lands: the first cell k = 1..n with cum[k - 1] < x <= cum[k] (cum[0]
// is 0), or 0 when no cell qualifies. For x > 0 that is the first cell whose running maximum
// of cum reaches x, found from a guide table into the running maximum rather than by a scan
// from the first cell.
class Chi2CellFinder {
public:
    explicit Chi2CellFinder(const std::vector<double>& cum);
    long cell(double x) const;

private:
    std::vector<double> cum_, runningMax_;
    std::vector<long> guide_;  // per bucket of x: the first cell reaching the bucket's start
    double top_ = 0;           // the running maximum of the last cell
    double scale_ = 0;         // buckets per unit of x
};

}  // namespace qv
