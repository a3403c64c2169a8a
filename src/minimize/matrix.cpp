/*
 * Factorizes and inverts the free-parameter matrix held in MatrixState. Invert_Matrix drives the
 * work: LU_Decompose overwrites FreeHess with its factors and fills LUIndex, LU_Backsubstitute
 * then solves one identity column at a time, and the solutions are copied back. FreeHess and
 * LUIndex must therefore stay untouched between decomposition and the last substitution.
 * Cholesky_Test reads FreeHess itself, so it has to run before the matrix is replaced by factors
 * or inverse.
 */
#include "minimize/matrix.h"

#include <cmath>
#include <utility>

#include "common/number_text.h"

namespace qv {

namespace {

// The work vectors are sized by the model's initialization; a caller with a larger matrix
// than they hold gets them widened here rather than overrun.
template <class T>
void ensureSize(std::vector<T>& v, long n) {
    // The vectors run from 0 to n, hence n + 1 elements.
    if (static_cast<long>(v.size()) < n + 1) redim(v, n);
}

void ensureSize(Array2<double>& a, long n) {
    if (a.upper1() < n || a.upper2() < n) a.redim(n, n);
}

}  // namespace

// Reads the upper triangle of the copy and writes the factor below the diagonal, with the factor's
// diagonal kept apart in CholDiag. For rows (4, 2) and (2, 5), CholDiag(1) is 2, a(2, 1) is 1 and
// the second pivot is 5 - 1 = 4, so the test passes. With 1 in place of 5 that pivot is 0 and row
// 2 fails.
void Cholesky_Test(MatrixState& mx, const EvaluateState& eval) {
    const long n = eval.NFreeCov;
    ensureSize(mx.CholWork, n);
    ensureSize(mx.CholDiag, n);
    Array2<double>& a = mx.CholWork;
    for (long i = 1; i <= n; ++i)
        for (long j = 1; j <= n; ++j) a(i, j) = mx.FreeHess(i, j);
    mx.NotPosDef = 0;
    for (long i = 1; i <= n; ++i) {
        for (long j = i; j <= n; ++j) {
            double sum = a(i, j);
            for (long k = i - 1; k >= 1; --k) sum -= a(j, k) * a(i, k);
            if (j == i) {
                if (!(sum > 0)) {  // zero, negative or not a number
                    mx.NotPosDef = 1;
                    mx.PosDefFailPar = eval.CovFreeIdx[static_cast<std::size_t>(i)];
                    return;
                }
                mx.CholDiag[static_cast<std::size_t>(i)] = std::sqrt(sum);
            } else {
                a(j, i) = sum / mx.CholDiag[static_cast<std::size_t>(i)];
            }
        }
    }
}

void LU_Decompose(MatrixState& mx, long n, const std::string& DerivMode,
                  const std::vector<std::int16_t>& FreeIdx, Platform& platform) {
    ensureSize(mx.LUIndex, n);
    ensureSize(mx.LUScale, n);
    Array2<double>& a = mx.FreeHess;
    auto scale = [&](long i) -> double& { return mx.LUScale[static_cast<std::size_t>(i)]; };
    mx.MatrixDet = 1;

    for (long i = 1; i <= n; ++i) {
        platform.events.yield();
        double big = 0;
        for (long j = 1; j <= n; ++j) {
            const double t = std::fabs(a(i, j));
            if (t > big) big = t;
        }
        // Tested before the reciprocal is taken. Elimination has not begun, so a failure leaves
        // FreeHess unchanged. A row made up of NaN ends here too, since no NaN compares greater
        // than big.
        if (big == 0) {
            const std::string prompt =
                DerivMode == "A"
                    ? "Look for statistically dead parameters and/or suspect your analytical "
                      "derivatives"
                    : "Look for statistically dead model parameters";
            const std::string title = "Matrix decompositon failure at parameter #" +
                                      generalNumber(FreeIdx[static_cast<std::size_t>(i)]) + "!";
            platform.dialogs.msgBox(prompt, vbOKOnly + vbExclamation, title);
            mx.Singular = 1;
            return;
        }
        scale(i) = 1 / big;
    }

    for (long j = 1; j <= n; ++j) {
        platform.events.yield();
        // Elements above the diagonal need only the U values higher in this column and the L
        // values of earlier columns, so rows go downward.
        for (long i = 1; i < j; ++i) {
            double sum = a(i, j);
            for (long k = 1; k < i; ++k) sum -= a(i, k) * a(k, j);
            a(i, j) = sum;
        }
        double big = 0;
        long imax = j;
        for (long i = j; i <= n; ++i) {
            double sum = a(i, j);
            for (long k = 1; k < j; ++k) sum -= a(i, k) * a(k, j);
            a(i, j) = sum;
            // Candidates are compared relative to the largest element of their row. Between rows
            // (1, 1000) and (1, 1), the first column gives merits 0.001 and 1, so the second row
            // becomes the pivot.
            const double merit = scale(i) * std::fabs(sum);
            if (merit >= big) {  // ties go to the later row
                big = merit;
                imax = i;
            }
        }
        if (imax != j) {
            // Whole rows are swapped, including the multipliers already stored in L, so that both
            // factors keep the same row order.
            for (long k = 1; k <= n; ++k) std::swap(a(imax, k), a(j, k));
            mx.MatrixDet = -mx.MatrixDet;
            // Row j is finished and its scale is not read again, so only the displaced row's scale
            // has to be kept.
            scale(imax) = scale(j);
        }
        // Recorded even without a swap, because the substitution reads an entry for each row.
        mx.LUIndex[static_cast<std::size_t>(j)] = static_cast<std::int32_t>(imax);
        if (j != n) {
            if (a(j, j) == 0) a(j, j) = 1E-20;
            const double inverse = 1 / a(j, j);
            for (long i = j + 1; i <= n; ++i) a(i, j) *= inverse;
        }
    }
    // The loop skips the last pivot because nothing lies below it, but the back substitution still
    // divides by it.
    if (n >= 1 && a(n, n) == 0) a(n, n) = 1E-20;
}

void LU_Backsubstitute(MatrixState& mx, long n, int column, Array2<double>& B, EventLoop& events) {
    const Array2<double>& a = mx.FreeHess;
    auto b = [&](long i) -> double& { return B(i, column); };
    long ii = 0;  // first non-zero position of b, once found
    for (long i = 1; i <= n; ++i) {
        events.yield();
        const long ip = mx.LUIndex[static_cast<std::size_t>(i)];
        // Replays the row swaps in the order they were made, while solving with L. The displaced
        // b(i) moves to position ip and is picked up by a later step.
        double sum = b(ip);
        b(ip) = b(i);
        if (ii != 0) {
            for (long k = ii; k < i; ++k) sum -= a(i, k) * b(k);
        } else if (sum != 0) {
            ii = i;
        }
        b(i) = sum;
    }
    // U is solved from the last row up, as each unknown depends on those after it. Only this pass
    // divides, since L has an implied unit diagonal.
    for (long i = n; i >= 1; --i) {
        events.yield();
        double sum = b(i);
        for (long k = i + 1; k <= n; ++k) sum -= a(i, k) * b(k);
        b(i) = sum / a(i, i);
    }
}

void Invert_Matrix(MatrixState& mx, const EvaluateState& eval, const std::string& DerivMode,
                   const std::vector<std::int16_t>& FreeIdx, Platform& platform) {
    const long n = eval.NFreeCov;
    ensureSize(mx.InverseWork, n);
    for (long i = 1; i <= n; ++i)
        for (long j = 1; j <= n; ++j) mx.InverseWork(i, j) = i == j ? 1 : 0;
    // Cleared here because the decomposition only ever sets it, and an old failure would otherwise
    // end this inversion.
    mx.Singular = 0;
    LU_Decompose(mx, n, DerivMode, FreeIdx, platform);
    if (mx.Singular == 1) return;
    // Dividing the parity by each pivot gives the inverse's determinant: pivots 2 and 4 without a
    // swap give 1 / 2 / 4 = 0.125.
    for (long i = 1; i <= n; ++i) mx.MatrixDet /= mx.FreeHess(i, i);
    for (mx.InvColumn = 1; mx.InvColumn <= n; ++mx.InvColumn)
        LU_Backsubstitute(mx, n, mx.InvColumn, mx.InverseWork, platform.events);
    // Copied only after the last column is solved, since each substitution still reads the factors
    // in FreeHess.
    for (long i = 1; i <= n; ++i)
        for (long j = 1; j <= n; ++j) mx.FreeHess(i, j) = mx.InverseWork(i, j);
}

}  // namespace qv
