// The simulator: a fleet of daily boat-trips drawn from the model with chosen true values.
// It first runs the model's own prediction with those values and then draws each boat's
// party, behaviour type, hourly catches and quitting hour from the prediction's tables, so
// that the fleet follows the model exactly. It leaves the data set as the reader leaves it.
#pragma once

#include "common/arrays.h"
#include "model/model_state.h"
#include "platform/ports.h"

namespace qv {

// Simulates a fleet from m.sim.TrueValues (model initialization with InitChoice "S"): the
// true values become the model's settings and dimensions (DataKind "S", no lines), the
// prediction runs with them, and every random draw is taken in this order:
//   1. boats 1..N: the party size;
//   2. each party s: each of its boats' behaviour type (ASD exactly when the draw is below
//      the ASD share);
//   3. hours 1..H, parties 1..n, boats ascending: the catch of the hour, from the boat's own
//      type's skill-adjusted rates;
//   4. each party s: for hours 1..H the ASI boats still fishing, then the same for the ASD
//      boats: whether the trip ends in that hour;
//   5. form "M" only, hours 1..H, parties 1..n - 1: each trip that ended at its party's bag
//      limit: whether it is recorded with the full party's limit.
// The true values keep the realised ASD share, the party 1 share as the rest and MaxCatch
// raised to 3 x DBL; m.sim.Made holds them. When some trip has not ended within H - 1 hours,
// SimFailed is 1, the user is told, and the model is left without a data set.
void Simulate_Data(ModelState& m, Platform& platform);

// Column s of `prob` and `cdf` (0..M, 0..n): the probabilities of catching c = 0..M fish in
// one hour by the negative binomial of this mean and variance (the tail above M is not lumped
// in), and their running sum. A mean of 0 catches nothing.
void Hourly_Catch_CDF(double mean, double variance, long s, Array2<double>& prob,
                      Array2<double>& cdf);

// The steps of Simulate_Data, which sets up what each one needs.
void Simulate_Hourly_Catches(ModelState& m, Random& random);
void Simulate_Trips(ModelState& m, Platform& platform);
void Simulate_ASI_Quitting(ModelState& m, Random& random, long s);
void Simulate_ASD_Quitting(ModelState& m, Random& random, long s);

}  // namespace qv
