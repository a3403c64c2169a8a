// The Simplex minimizer's program-wide state.
#pragma once

namespace qv {

struct SimplexState {};

}  // namespace qv
