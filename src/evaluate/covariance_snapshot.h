// What a covariance run reported, frozen at its display step: the report and the profiles'
// step sizes read it, so nothing a later run resizes or a new initialization changes can
// reach a window that still shows it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/arrays.h"
#include "shell/workspace.h"

namespace qv {

struct CovarianceSnapshot {
    std::string CovMode;  // "A" or "N"
    std::int16_t OptimisticSE = 0;
    std::int16_t NPar = 0;
    std::int32_t NFreeCov = 0;
    std::vector<std::int16_t> CovFreeIdx;        // 1..NFreeCov: parameter of each free position
    std::vector<double> CovParValue, CovStepSize;  // 0..NPar
    std::vector<std::string> LinkCode, ParDesc;    // 0..NPar
    std::vector<double> GridFactor, GridObjMean, GridObjSD;  // 0..3
    double ObjAtEstimate = 0;
    double InvLikeConst = 0;
    Array3<double> CovResults;  // (0..NPar, 0..NPar, 0..3), as the run left it

    // The free position of parameter `parNumber` in this run, 0 when it was not free.
    int freePosition(int parNumber) const;
    // The signed standard error of parameter `parNumber` on grid `grid` (1..3): -1 when the
    // grid gave no reliable value or the parameter was not free in this run.
    double standardError(int parNumber, int grid) const;
};

// The snapshot of the working set in `ws.eval` with the parameter set's link codes and
// descriptions.
std::shared_ptr<const CovarianceSnapshot> takeCovarianceSnapshot(const Workspace& ws);

}  // namespace qv
