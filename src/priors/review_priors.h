// The review of the current estimates against their Bayesian priors: how likely each value
// is under its prior, and the whole model's prior -ln[L], as a text for a report window.
#pragma once

#include <string>

#include "priors/prior_set.h"
#include "shell/param_set.h"

namespace qv {

// Evaluates the priors at ParValue itself (PriorNegLnL and PriorSum are then those of the
// values shown) and returns the review: the note, one line per parameter whose prior is not
// uniform-unbounded with its value, its weighted prior -ln[L] and its prior likelihood, and
// the total line. Lines end CR LF. A number too wide for its field is written in full.
std::string Review_Priors(PriorSet& priors, const ParamSet& par, double invLikeConst);

}  // namespace qv
