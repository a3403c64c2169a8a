// One evaluation of the objective, as every minimizer, search and derivative makes it: the
// fuse groups applied to the full vector, the model called, and the prior term added while
// priors are on.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/ports.h"
#include "shell/workspace.h"

namespace qv {

// `vec` is a full parameter vector 0..NPar (free parameters already in their places); it is
// changed in place by the fuse groups and by what the model writes back.
double Evaluate_Objective(Workspace& ws, Platform& platform, std::vector<double>& vec,
                          std::int32_t callCode);

// The objective `f` the model gave for `vec`, with the prior term of the same vector added
// while priors are on (PriorSum, in objective units).
double addPriorTerm(Workspace& ws, const std::vector<double>& vec, double f);

// The objective as a minimizer sees it: a full vector (changed in place like above) and the
// call code. The program passes Evaluate_Objective; tests pass analytic functions.
using ObjectiveFn = std::function<double(std::vector<double>& vec, std::int32_t callCode)>;

// The program's objective: Evaluate_Objective on `ws` and `platform`, which must outlive it.
ObjectiveFn programObjective(Workspace& ws, Platform& platform);

}  // namespace qv
