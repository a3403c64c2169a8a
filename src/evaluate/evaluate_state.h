// What the rest of the program reads and writes of the covariance calculation and the
// single-parameter profiles.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/arrays.h"
#include "evaluate/bayes_state.h"
#include "evaluate/max_like_state.h"
#include "evaluate/profile.h"

namespace qv {

struct CovarianceSnapshot;

// The evaluation state carries the program's one profile record.
struct EvaluateState : Profile {
    // The covariance working set: the settings, working copies and results of the last
    // covariance run, kept until the next one.
    bool AlgoFromCov = false;       // while the covariance run may open the editor
    bool CovDone = false;           // covariance results of the current parameter set exist
    std::string CovDisplayMode;     // "1" after a calculation, "0" to view earlier results
    std::string CovMode;            // "A" analytical, "N" numerical, "" after the first cancel
    std::int16_t OptimisticSE = 0;  // -1 when only the optimistic standard errors are wanted
    std::vector<double> CovParValue, CovStepSize, HessPar;  // 0..NPar
    std::vector<std::int16_t> CovFreeIdx, CovFreePos;       // 0..NPar
    std::int32_t NFreeCov = 0;
    double ObjAtEstimate = 0;  // objective at CovParValue, prior term included: every F0
    std::vector<double> GridObjSD, GridObjMean, GridFactor;  // 0..3
    std::int16_t GridNo = 0;
    bool GridAbandoned = false;
    std::string InputReply;  // the last reply to a grid factor's input box
    int CovInterrupt = 0;    // -1 once the progress window's interrupt button was pressed
    // (0..NPar, 0..NPar, 0..3): per grid the determinant (0, 0), the product of the
    // variances (1, 0), the standard errors (0, k) and the covariances (k, m).
    Array3<double> CovResults;
    // What the last run that reached its display step reported; the report and the step
    // sizes of the profiles are read from it, never from the working set above.
    std::shared_ptr<const CovarianceSnapshot> CovLast;

    std::vector<double> GridPar;
    int BayesInterrupt = 0;
    int MLInterrupt = 0;
    double InvLikeConst = 0;  // 1 / the likelihood constant; 0 until the user gives it

    MLRunState MLRun;        // what the maximum-likelihood profile keeps between runs
    std::string MinMethod;   // its minimizer: "S" Simplex, "M" Marquardt
    BayesRunState BayesRun;  // what the Bayesian posterior profile keeps between runs
};

}  // namespace qv
