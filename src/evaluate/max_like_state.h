// What the maximum-likelihood profile keeps from one run to the next (all zero before the
// first run).
#pragma once

#include <cstdint>

#include "evaluate/profile.h"

namespace qv {

struct MLRunState : ProfileRunState {
    double MiddlePoint = 0;        // (N - 1) / 2 + 1, the point at CentreValue
    std::int32_t SecondsLeft = 0;  // the time estimate, whole seconds
};

}  // namespace qv
