// The axial search that verifies a Marquardt minimum: each free parameter in turn moved a
// fraction of its step size up and down while the others stay put.
#pragma once

#include "minimize/marquardt_view.h"

namespace qv {

// Judges the 2 x NFree axial neighbours of MarqPar against F0 (call code 1, NF not advanced).
// When one improves on F0 by more than the tolerance, `improved` becomes -1, the single best
// move is taken in MarqPar and ParValue and F0 becomes its value; otherwise nothing moves.
// The fuse groups are applied to MarqPar at the end.
void Marquardt_AxialSearch(MarquardtContext& cx, double& F0, int& improved);

}  // namespace qv
