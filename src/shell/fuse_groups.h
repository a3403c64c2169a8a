// Fuse groups (parameters tied to one value) and the free-parameter view.
#pragma once

#include <vector>

#include "evaluate/evaluate_state.h"
#include "shell/param_set.h"

namespace qv {

// Builds the fuse groups from LinkCode and normalises the parameter set: followers take
// their leader's value and step 0; a code only one parameter carries becomes "~~".
void Build_FuseGroups(ParamSet& par, FuseGroups& fuse);

// Copies each group's value into its followers in `vec` (0..NPar) and sets the followers'
// steps in par.StepSize to 0. While a profile runs, the profiled parameter with step 0 sets
// its group's value instead of taking it.
void Apply_Fuses(std::vector<double>& vec, ParamSet& par, const FuseGroups& fuse,
                 const EvaluateState& eval);

// Rebuilds the free-parameter view from StepSize; the profile arrays stop being valid.
void Build_FreeIndex(const ParamSet& par, FreeParams& free, EvaluateState& eval);

}  // namespace qv
