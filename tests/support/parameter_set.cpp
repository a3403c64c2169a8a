/*
 * Fills a ParamSet and its FreeParams by hand. Both public functions first size and reset the
 * arrays through one helper, then write the parameters from index 1 on, so index 0 keeps its reset
 * value.
 */
#include "support/parameter_set.h"

#include <cstddef>
#include <cstdint>

namespace qv::test {
namespace {

// `n` parameters with values and steps 0, unfused, without descriptions.
void sizeParameters(ParamSet& par, FreeParams& free, int n) {
    // One slot more than there are parameters, because they are numbered from 1: n = 3 gives the
    // indices 0..3.
    const auto size = static_cast<std::size_t>(n) + 1;
    par.NPar = static_cast<std::int16_t>(n);
    par.ParValue.assign(size, 0);
    par.StepSize.assign(size, 0);
    par.LinkCode.assign(size, "~~");
    par.ParDesc.assign(size, "");
    free.FreeIdx.assign(size, 0);
    free.FreeValue.assign(size, 0);
    free.FreeStep.assign(size, 0);
}

}  // namespace

void setParameters(ParamSet& par, FreeParams& free, const std::vector<double>& values,
                   const std::vector<double>& steps, const std::vector<std::string>& links) {
    sizeParameters(par, free, static_cast<int>(values.size()));
    // The lists are indexed without a check, so steps, and links unless empty, must be at least as
    // long as values.
    for (std::size_t k = 0; k < values.size(); ++k) {
        const std::size_t i = k + 1;
        par.ParValue[i] = values[k];
        par.StepSize[i] = steps[k];
        if (!links.empty()) par.LinkCode[i] = links[k];
        par.ParDesc[i] = "Parameter " + std::string(1, static_cast<char>('A' + k));
    }
}

void numberedParameters(ParamSet& par, FreeParams& free, int n) {
    sizeParameters(par, free, n);
    for (int i = 1; i <= n; ++i) {
        par.ParValue[i] = i;
        par.StepSize[i] = 0.1;
        par.ParDesc[i] = "Parameter " + std::to_string(i) + " [0; >0]";
    }
}

}  // namespace qv::test
