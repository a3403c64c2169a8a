// What the rest of the program reads and writes of the covariance calculation and the
// single-parameter profiles.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "evaluate/profile.h"

namespace qv {

// The evaluation state carries the program's one profile record.
struct EvaluateState : Profile {
    bool AlgoFromCov = false;
    bool CovDone = false;
    std::string CovDisplayMode;
    std::int16_t OptimisticSE = 0;
    std::vector<double> CovParValue, CovStepSize, HessPar;  // 0..NPar
    std::vector<std::int16_t> CovFreeIdx, CovFreePos;       // 0..NPar
    std::int32_t NFreeCov = 0;
    double ObjAtEstimate = 0;  // the objective at the estimates of the last covariance run
    std::vector<double> CovResults;
    std::vector<double> GridObjSD, GridObjMean, GridFactor;  // 0..3
    std::vector<std::string> GridCell, GridCell2;            // 0..3, report cells

    std::vector<double> GridPar;
    int BayesInterrupt = 0;
    int MLInterrupt = 0;
    double InvLikeConst = 0;  // 1 / the likelihood constant; 0 until the user gives it
};

}  // namespace qv
