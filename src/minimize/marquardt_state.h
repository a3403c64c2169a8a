// The Marquardt minimizer's and the matrix routines' program-wide state.
#pragma once

namespace qv {

struct MarquardtState {};

}  // namespace qv
