// The matrix routines of the free-parameter matrix FreeHess: a Cholesky factorisation used as
// a positive-definiteness test, Crout's LU decomposition with implicit partial pivoting, the
// substitution of one right-hand side, and the inversion built from the two.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/arrays.h"
#include "evaluate/evaluate_state.h"
#include "minimize/marquardt_state.h"
#include "platform/ports.h"

namespace qv {

// Tests FreeHess(1..NFreeCov, 1..NFreeCov) for positive definiteness on a copy in CholWork;
// FreeHess is left as it was. Sets NotPosDef, and on failure PosDefFailPar to CovFreeIdx of
// the first row whose pivot is not positive (zero, negative or not a number). No message.
void Cholesky_Test(MatrixState& mx, const EvaluateState& eval);

// Decomposes FreeHess(1..n, 1..n) in place into L (below the diagonal, unit diagonal implied)
// and U (on and above it), rows in pivoted order; sets LUIndex, LUScale and MatrixDet (the
// parity of the row interchanges). An entirely zero row i is reported in a message box that
// names parameter FreeIdx(i), worded by DerivMode, and sets Singular to 1; the decomposition
// never clears Singular. A zero pivot becomes 1E-20. Yields once per row and per column.
void LU_Decompose(MatrixState& mx, long n, const std::string& DerivMode,
                  const std::vector<std::int16_t>& FreeIdx, Platform& platform);

// Solves A x = b for b in column `column` of B (rows 1..n) with the factors left in FreeHess
// and LUIndex; the solution replaces that column. Leading zeros of b are skipped.
void LU_Backsubstitute(MatrixState& mx, long n, int column, Array2<double>& B, EventLoop& events);

// Replaces FreeHess(1..NFreeCov, 1..NFreeCov) by its inverse and sets MatrixDet to the
// determinant of the inverse; returns with Singular = 1 and no inverse when the decomposition
// fails.
void Invert_Matrix(MatrixState& mx, const EvaluateState& eval, const std::string& DerivMode,
                   const std::vector<std::int16_t>& FreeIdx, Platform& platform);

}  // namespace qv
