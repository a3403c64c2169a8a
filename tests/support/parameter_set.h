// Parameter sets made by hand, for computations and windows tried without a model behind them.
// Both are sized as the model's initialization sizes them (arrays 0..n, the free view with
// them).
#pragma once

#include <string>
#include <vector>

#include "shell/param_set.h"

namespace qv::test {

// Parameters 1..n with these values and steps, unfused ("~~") unless `links` are given,
// described as "Parameter A", "Parameter B", ...
void setParameters(ParamSet& par, FreeParams& free, const std::vector<double>& values,
                   const std::vector<double>& steps, const std::vector<std::string>& links = {});

// `n` parameters where parameter i has the value i, the step 0.1, no fuse and the
// description "Parameter i [0; >0]".
void numberedParameters(ParamSet& par, FreeParams& free, int n);

}  // namespace qv::test
