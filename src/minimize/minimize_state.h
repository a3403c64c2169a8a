// The minimizers' program-wide state.
#pragma once

#include <cstdint>

#include "minimize/marquardt_state.h"
#include "minimize/simplex_state.h"

namespace qv {

struct MinimizeState {
    std::int32_t NF = 0;  // function-call count of the running minimization
    SimplexState simplex;
    MarquardtState marquardt;
};

}  // namespace qv
