// The observed trip-end table and the objective's sum over it.
#pragma once

#include "model/model_state.h"

namespace qv {

// LnLSum = the sum over the observed cells of Obs x ln(Obs / Pred), ObsTable being the trips
// of the data set by the hour in which they ended and their catch; a cell with observed trips
// whose prediction is not positive is charged as if 1E-6 trips were predicted there, and
// PredTable holds 1E-6 there afterwards. The observed cells are counted once per data set:
// at the first call after an initialization.
void Calc_LnL(ModelState& m);

}  // namespace qv
