// Model averaging: every parameter's estimate averaged over the ranked models by their
// Akaike weights, with an unconditional standard error per covariance grid.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "rank/cov_reader.h"

namespace qv {

struct ModelAverage {
    std::vector<double> average;            // 0..NPar
    std::array<std::vector<double>, 4> se;  // grids 1..3, 0..NPar; -1 for a flagged grid
};

// `reports` and `weights` hold the ranked models in order (index 0 = rank 1). Each model's
// variances are multiplied by cHat.
ModelAverage averageModels(const std::vector<CovReadBack>& reports,
                           const std::vector<double>& weights, double cHat, int NPar);

// The text of the averaging box, lines ended by CR LF.
std::string averagingText(const ModelAverage& avg, int NPar);

}  // namespace qv
