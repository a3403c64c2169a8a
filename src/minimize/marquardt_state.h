// The Marquardt minimizer's and the matrix routines' program-wide state.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/arrays.h"

namespace qv {

// The square matrix of the free parameters and the work arrays of the Cholesky test, the LU
// decomposition and the inversion; rows and columns 1..n stand for the free parameters.
struct MatrixState {
    Array2<double> FreeHess;       // (0..NPar, 0..NPar): the matrix, then its LU factors or inverse
    Array2<double> CholWork;       // copy of FreeHess for the Cholesky test; L below the diagonal
    std::vector<double> CholDiag;  // 0..NPar: diagonal of the Cholesky factor
    int NotPosDef = 0;             // 1 when the Cholesky test failed
    int PosDefFailPar = 0;         // parameter number of the row at which it failed
    std::vector<std::int32_t> LUIndex;  // 0..NPar: row swapped with row j at step j
    std::vector<double> LUScale;        // 0..NPar: 1 / largest absolute element of each row
    double MatrixDet = 1;        // parity after the decomposition; det of the inverse after it
    int Singular = 0;            // 1 once a decomposition met an entirely zero row
    Array2<double> InverseWork;  // (0..NPar, 0..NPar): identity, then the inverse
    int InvColumn = 0;           // column of InverseWork being solved
};

struct MarquardtState {
    MatrixState matrix;

    std::string DerivMode;       // "N" numerical, "A" analytical, "" when the choice was cancelled
    bool ShowDerivs = false;     // list the derivatives and pause after each iteration
    int MarquardtRunning = 0;    // -1 while the main menu's Marquardt command runs
    int MarquardtInterrupt = 0;  // -1 once the window's interrupt button was pressed
    int MarqProceed = 1;         // 0 while the window waits at a derivative pause
    std::int32_t NIterations = 0;
    std::vector<double> MarqPar;       // 0..NPar: the trial point handed to the model
    Array2<double> MarqRHS;            // (0..NPar, 0..1): column 1 the gradient, then the step
    std::vector<double> FreeGrad;      // 0..NPar: gradient over the free parameters
    std::vector<double> PrevGradient;  // 0..NPar: gradient at the start of the iteration
    Array2<double> PrevHessian;        // upper triangle of the Hessian at that start
    Array3<double> HessFValues;        // (j, k, 1) plus point, (j, k, 2) minus point
    double ObjAtEstimate = 0;          // objective of the last offset evaluation
    int DerivsProvided = 0;            // 1 when the model gave some second derivative
};

}  // namespace qv
