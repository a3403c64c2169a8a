// The sampling error of a maximum-likelihood fit, from the curvature of its objective.
#pragma once

#include <functional>
#include <vector>

namespace qv::test {

// The standard errors of the parameters `free` at the estimate `at`, where `objective` is
// twice the negative log-likelihood: the covariance is the inverse of half the objective's
// curvature, taken by central differences with steps of a thousandth of each value.
std::vector<double> standardErrors(const std::function<double(std::vector<double>)>& objective,
                                   const std::vector<double>& at, const std::vector<int>& free);

}  // namespace qv::test
