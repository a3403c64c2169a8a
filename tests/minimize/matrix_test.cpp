// The matrix routines of the free-parameter matrix, against inverses and determinants known
// in closed form.
#include "minimize/matrix.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "support/scripted_platform.h"

namespace qv {
namespace {

using Rows = std::vector<std::vector<double>>;

// load puts a matrix and its parameter numbers into the members, a routine works on them, and the
// test reads the results back from mx. GoogleTest builds a new fixture for each TEST_F, but the
// cases looped over inside one test share it, so a loop has to load again and reset whatever the
// previous case left.
class MatrixTest : public ::testing::Test {
protected:
    // Puts `a` into FreeHess as the covariance calculation would: n free parameters whose
    // numbers are `numbers` (1-based positions).
    void load(const Rows& a, std::vector<std::int16_t> numbers = {}) {
        const long n = static_cast<long>(a.size());
        mx.FreeHess.redim(n + 2, n + 2);
        for (long i = 1; i <= n; ++i)
            for (long j = 1; j <= n; ++j) mx.FreeHess(i, j) = a[i - 1][j - 1];
        // Invert_Matrix and Cholesky_Test are not passed the order of the matrix as LU_Decompose
        // is, so the count has to be set together with the elements.
        eval.NFreeCov = static_cast<std::int32_t>(n);
        redim(eval.CovFreeIdx, n + 2);
        redim(FreeIdx, n + 2);
        for (long i = 1; i <= n; ++i) {
            // Without numbers, position i stands for parameter i. Otherwise the list needs at
            // least n entries, since the index is not checked: {3, 7, 9} makes position 2
            // parameter 7.
            const std::int16_t number = numbers.empty() ? static_cast<std::int16_t>(i)
                                                        : numbers[static_cast<std::size_t>(i - 1)];
            // Both index vectors get the same numbers because the routines differ in what they are
            // handed: Cholesky_Test sees eval alone, LU_Decompose is given FreeIdx, and
            // Invert_Matrix receives both.
            eval.CovFreeIdx[i] = number;
            FreeIdx[i] = number;
        }
    }

    void expectFreeHess(const Rows& expected, double relTol) {
        for (std::size_t i = 0; i < expected.size(); ++i)
            for (std::size_t j = 0; j < expected.size(); ++j) {
                const double e = expected[i][j];
                // The tolerance is relative for elements larger than 1 and absolute below that.
                // With 1e-10, an expected 6480 may be off by 6.48e-7 and an expected 0 by 1e-10,
                // where a purely relative bound would allow no rounding at all.
                EXPECT_NEAR(mx.FreeHess(i + 1, j + 1), e, relTol * std::max(1.0, std::fabs(e)))
                    << "element (" << i + 1 << ", " << j + 1 << ")";
            }
    }

    test::ScriptedPlatform sp;
    MatrixState mx;
    EvaluateState eval;
    std::vector<std::int16_t> FreeIdx;
};

struct InverseCase {
    const char* name;
    Rows a;
    Rows inverse;
    // The determinant of the inverse, not of a: the 1 x 1 matrix 4 expects 0.25, and the tie case,
    // whose own determinant is -2, expects -0.5.
    double inverseDet;
    // A pivot search that replaced its candidate only on a strictly greater merit would give 1 in
    // all four cases, so these rows pin down how ties are decided.
    int firstPivotRow;  // LUIndex(1)
};

TEST_F(MatrixTest, InverseAndItsDeterminantMatchClosedForms) {
    const std::vector<InverseCase> cases = {
        {"1 x 1", {{4}}, {{0.25}}, 0.25, 1},
        // Column 1 has equal scaled merits in rows 1 and 2: the later row is the pivot and the
        // interchange flips the sign of the determinant.
        {"tie of two rows",
         {{1, 1, 0}, {1, 0, 1}, {0, 1, 1}},
         {{0.5, 0.5, -0.5}, {0.5, -0.5, 0.5}, {-0.5, 0.5, 0.5}},
         -0.5,
         2},
        // An all-equal column pivots on its last row.
        {"all-equal column",
         {{1, 0, 0}, {1, 1, 0}, {1, 0, 1}},
         {{1, 0, 0}, {-1, 1, 0}, {-1, 0, 1}},
         1,
         3},
        // The 4 x 4 Hilbert matrix: integer inverse, det = 1 / 6048000.
        {"Hilbert 4",
         {{1, 1. / 2, 1. / 3, 1. / 4},
          {1. / 2, 1. / 3, 1. / 4, 1. / 5},
          {1. / 3, 1. / 4, 1. / 5, 1. / 6},
          {1. / 4, 1. / 5, 1. / 6, 1. / 7}},
         {{16, -120, 240, -140},
          {-120, 1200, -2700, 1680},
          {240, -2700, 6480, -4200},
          {-140, 1680, -4200, 2800}},
         6048000,
         4},  // every row's scaled merit is 1: the last row pivots
    };
    for (const InverseCase& c : cases) {
        SCOPED_TRACE(c.name);
        load(c.a);
        // The inverse replaces the matrix in mx.FreeHess, so the comparison below reads it from
        // the place load filled.
        Invert_Matrix(mx, eval, "N", FreeIdx, sp.platform);
        EXPECT_EQ(mx.Singular, 0);
        EXPECT_EQ(mx.LUIndex[1], c.firstPivotRow);
        EXPECT_NEAR(mx.MatrixDet, c.inverseDet, 1e-10 * std::fabs(c.inverseDet));
        expectFreeHess(c.inverse, 1e-10);
    }
    EXPECT_TRUE(sp.dialogs.shown().empty());
}

TEST_F(MatrixTest, SingularButNonZeroMatrixDecomposesQuietlyWithATinyLastPivot) {
    load({{1, 2}, {2, 4}});
    // Set by hand because LU_Decompose is called directly here; the check after it then does not
    // rest on the flag's starting value.
    mx.Singular = 0;
    LU_Decompose(mx, 2, "N", FreeIdx, sp.platform);
    EXPECT_EQ(mx.Singular, 0);
    // Both rows have scaled merit 0.5, so row 2 becomes the pivot with factor 0.5, and the last
    // pivot is 2 - 0.5 * 4 = 0. The tiny number stands in its place so that back substitution can
    // divide by it.
    EXPECT_EQ(mx.FreeHess(2, 2), 1E-20);
    Array2<double> b(2, 1);
    b(1, 1) = 1;
    b(2, 1) = 1;
    LU_Backsubstitute(mx, 2, 1, b, sp.events);
    // Eliminating gives 1 - 0.5 * 1 = 0.5, then b(2, 1) = 0.5 / 1E-20 = 5E19 and b(1, 1) = (1 - 4
    // * 5E19) / 2, about -1E20. The huge solution is the sign of singularity left to a caller, as
    // the flag stays 0.
    EXPECT_GT(std::fabs(b(1, 1)), 1E15);
    EXPECT_TRUE(sp.dialogs.shown().empty());
}

TEST_F(MatrixTest, ZeroRowNamesItsParameterInTheWordsOfTheDerivativeMode) {
    struct Case {
        const char* mode;
        const char* prompt;
    };
    for (const Case& c : {Case{"N", "Look for statistically dead model parameters"},
                          Case{"A",
                               "Look for statistically dead parameters and/or suspect your "
                               "analytical derivatives"}}) {
        SCOPED_TRACE(c.mode);
        load({{2, 1, 0}, {0, 0, 0}, {1, 0, 3}}, {3, 7, 9});
        const double untouched = mx.FreeHess(3, 1);
        // The answer is queued before the call that raises the message. The zero row is at
        // position 2, but the text must carry #7, its number in {3, 7, 9}.
        sp.dialogs.push(
            test::answerMsg(vbOK, c.prompt, "Matrix decompositon failure at parameter #7!"));
        Invert_Matrix(mx, eval, c.mode, FreeIdx, sp.platform);
        EXPECT_EQ(mx.Singular, 1);
        ASSERT_EQ(sp.dialogs.shown().size(), 1u);
        EXPECT_EQ(sp.dialogs.shown()[0].text, c.prompt);
        EXPECT_EQ(sp.dialogs.shown()[0].style, vbOKOnly + vbExclamation);
        EXPECT_EQ(mx.FreeHess(3, 1), untouched);  // no inverse was written
        // Emptied so that the count of one message holds for the second mode too.
        sp.dialogs.clearShown();
    }
}

TEST_F(MatrixTest, BacksubstitutionSkipsLeadingZerosWithoutChangingTheSolution) {
    const Rows a = {{4, -2, 1, 3}, {-2, 5, 2, -1}, {1, 2, 6, 2}, {3, -1, 2, 7}};
    load(a);
    mx.Singular = 0;
    LU_Decompose(mx, 4, "N", FreeIdx, sp.platform);
    ASSERT_EQ(mx.Singular, 0);
    // Each diagonal element wins its pivot search, so no rows are interchanged and the two zeros
    // still lead when forward substitution starts; the first nonzero term is the third.
    const std::vector<double> rhs = {0, 0, 2, -3};
    Array2<double> b(4, 1);
    for (long i = 1; i <= 4; ++i) b(i, 1) = rhs[static_cast<std::size_t>(i - 1)];
    LU_Backsubstitute(mx, 4, 1, b, sp.events);
    for (std::size_t i = 0; i < 4; ++i) {
        double ax = 0;
        // The product uses the local copy a, because the decomposition has overwritten FreeHess
        // with its factors. The copy counts from 0 and b from 1.
        for (std::size_t j = 0; j < 4; ++j) ax += a[i][j] * b(static_cast<long>(j) + 1, 1);
        EXPECT_NEAR(ax, rhs[i], 1e-12) << "row " << i + 1;
    }
}

TEST_F(MatrixTest, CholeskyTestNamesTheFailingRowsParameter) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        Rows a;
        int notPosDef;
        int failPar;  // through CovFreeIdx = {4, 11, 12}
    };
    // The semi-definite case fails in row 2, where 1 - 1 * 1 leaves exactly 0: a zero pivot counts
    // as failure, not just a negative one. The last case fails in row 3, although a NaN compares
    // false with any bound.
    const std::vector<Case> cases = {
        {"positive definite", {{4, 2, 0}, {2, 5, 1}, {0, 1, 3}}, 0, -1},
        {"semi-definite", {{4, 2, 0}, {2, 1, 0}, {0, 0, 1}}, 1, 11},
        {"negative first diagonal", {{-1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, 1, 4},
        {"not a number", {{1, 0, 0}, {0, 1, 0}, {0, 0, nan}}, 1, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        load(c.a, {4, 11, 12});
        // The positive definite case expects -1 back, which shows that success leaves the field
        // alone; in the others it keeps an earlier case's number from passing for a new one.
        mx.PosDefFailPar = -1;
        Cholesky_Test(mx, eval);
        EXPECT_EQ(mx.NotPosDef, c.notPosDef);
        EXPECT_EQ(mx.PosDefFailPar, c.failPar);
        for (std::size_t i = 0; i < 3; ++i)
            for (std::size_t j = 0; j < 3; ++j)
                if (!std::isnan(c.a[i][j])) {
                    // The test must leave its input as it was, since the factor goes to CholWork
                    // and CholDiag. NaN elements are skipped because NaN never equals itself.
                    EXPECT_EQ(mx.FreeHess(i + 1, j + 1), c.a[i][j]);
                }
    }
    // The factor of the positive definite case: L = [[2, 0, 0], [1, 2, 0], [0, 0.5, sqrt 2.75]].
    load({{4, 2, 0}, {2, 5, 1}, {0, 1, 3}});
    // By hand: the diagonal is sqrt(4) = 2, sqrt(5 - 1 * 1) = 2 and sqrt(3 - 0.5 * 0.5); element
    // (3, 2) is (1 - 0 * 1) / 2 = 0.5.
    Cholesky_Test(mx, eval);
    EXPECT_DOUBLE_EQ(mx.CholDiag[1], 2);
    EXPECT_DOUBLE_EQ(mx.CholDiag[2], 2);
    EXPECT_DOUBLE_EQ(mx.CholDiag[3], std::sqrt(2.75));
    EXPECT_DOUBLE_EQ(mx.CholWork(3, 2), 0.5);
}

}  // namespace
}  // namespace qv
