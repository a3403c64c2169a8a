/*
 * Finds a code's 1-based place in PriorCodes by exact, case-sensitive comparison.
 */
#include "priors/prior_set.h"

namespace qv {

int priorCodeNumber(std::string_view code) {
    for (std::size_t k = 0; k < PriorCodes.size(); ++k) {
        if (PriorCodes[k] == code) return static_cast<int>(k) + 1;
    }
    return 0;
}

}  // namespace qv
