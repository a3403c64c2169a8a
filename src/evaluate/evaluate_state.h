// What the rest of the program reads and writes of the covariance calculation and the
// single-parameter profiles.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qv {

struct EvaluateState {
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

    bool MLProfileOn = false;
    bool BayesProfileOn = false;
    std::int16_t ProfPar = 0;
    std::int16_t NProfPoints = 0;
    std::int16_t ProfPoint = 0;
    std::int16_t InterruptedPoint = 0;
    std::vector<double> ProfNegLnL, ProfX, ProfCIMean, ProfPDF, ProfNormPDF, ProfCIMode, ProfCum,
        GridPar;
    int ProfValid = 0;
    int BayesInterrupt = 0;
    int MLInterrupt = 0;
    double InvLikeConst = 0;  // 1 / the likelihood constant; 0 until the user gives it
};

}  // namespace qv
