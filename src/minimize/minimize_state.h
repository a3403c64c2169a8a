// The minimizers' program-wide state.
#pragma once

#include <cstdint>

namespace qv {

struct MinimizeState {
    std::int32_t NF = 0;  // function-call count of the running minimization
};

}  // namespace qv
