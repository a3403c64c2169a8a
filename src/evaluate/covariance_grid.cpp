/*
 * Estimates the second derivatives of the objective from points placed around the parameter
 * estimates and turns them into a covariance matrix, one grid at a time. Grid_Likelihoods
 * evaluates the objective at paired plus and minus points and stores the values by free position.
 * Build_Numerical_Hessian reads those values back, with the same factor and centre, to form
 * FreeHess. Invert_Hessian tests that matrix, inverts it and fills the grid's layer of CovResults.
 * The steps hand data over through the shared workspace, so each relies on what the one before
 * left there, and -1 marks a result without a value.
 */
#include <charconv>
#include <cmath>

#include "common/number_text.h"
#include "evaluate/covariance.h"
#include "evaluate/likelihood_constant.h"
#include "minimize/matrix.h"

namespace qv {

namespace {

constexpr const char* kCrLf = "\r\n";

std::size_t at(long i) {
    return static_cast<std::size_t>(i);
}

// Keeps the sign of a negative variance instead of giving NaN: 0.25 becomes 0.5 and -4 becomes -2.
// NaN fails both comparisons and comes out as 0.
double signedSquareRoot(double v) {
    if (v > 0) return std::sqrt(v);
    if (v < 0) return -std::sqrt(-v);
    return 0;
}

// Writes `value` in decimal digits after `prefix` into `out`, reusing its storage.
void appendCount(std::string& out, long value) {
    // A 64-bit long needs at most 20 characters, sign included, so to_chars cannot run out of room
    // and its error code is not looked at.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
}

// The progress panels of one grid: written only when their text changes, from buffers that
// keep their storage from point to point.
class GridProgress {
public:
    // `total` counts the points of this grid and of the grids still to come, while the clock
    // starts here, so the estimate rests on the pace of the current grid alone.
    GridProgress(Platform& platform, long pointsPerGrid, long total)
        : platform_(platform),
          pointsPerGrid_(pointsPerGrid),
          total_(total),
          start_(platform.clock.monotonicSeconds()) {
        call_.reserve(64);
        estimate_.reserve(96);
        shownEstimate_.reserve(96);
    }

    void callStarts(long calls) {
        if (calls > pointsPerGrid_) return;
        call_.assign("Hessian function call ");
        appendCount(call_, calls);
        call_.append(" of ");
        appendCount(call_, pointsPerGrid_);
        platform_.status.setPanel(5, 1, call_);
        platform_.events.yield();
    }

    // Scales the mean time per finished call by the calls left. With 24 points in total and 6 done
    // in 30 seconds, 30 / 6 * 18 gives 90, shown as 1:30. `calls` must be at least 1 because it is
    // the divisor.
    void callEnded(long calls) {
        const double elapsed = platform_.clock.monotonicSeconds() - start_;
        const long r = roundHalfEven(elapsed / static_cast<double>(calls) *
                                     static_cast<double>(total_ - calls));
        const long minutes = r / 60;
        const long seconds = r - 60 * minutes;
        estimate_.assign("Estimated time remaining for all three grids (m:s): ");
        appendCount(estimate_, minutes);
        estimate_.push_back(':');
        // Pads the seconds to two digits, so 65 seconds read 1:05 and not 1:5.
        if (seconds < 10) estimate_.push_back('0');
        appendCount(estimate_, seconds);
        if (estimate_ != shownEstimate_) {
            platform_.status.setPanel(5, 2, estimate_);
            shownEstimate_.assign(estimate_);
        }
        platform_.events.yield();
    }

private:
    Platform& platform_;
    long pointsPerGrid_, total_;
    double start_;
    std::string call_, estimate_, shownEstimate_;
};

// Marks rows and columns 0..n of grid `grid`'s layer of CovResults as giving no value (-1).
void clearGridResults(EvaluateState& e, long n, int grid) {
    for (long l = 0; l <= n; ++l)
        for (long m = 0; m <= n; ++m) e.CovResults(l, m, grid) = -1;
}

// Gives grid `grid` up: its mean and standard deviation and all of its results give no value.
void abandonGrid(EvaluateState& e, long nPar, int grid, double& mean, double& sd) {
    // The flag is raised here and not lowered again in these functions, so resetting it between
    // grids is up to the caller.
    e.GridAbandoned = true;
    mean = -1;
    sd = -1;
    clearGridResults(e, nPar, grid);
}

// The progress line of a grid given up at an objective that is not a finite number.
std::string notFiniteLine(const std::string& where, int grid) {
    return "The objective is not a finite number " + where + "; grid #" + generalNumber(grid) +
           " gives no mean, standard deviation, coefficient of variation or covariances" + kCrLf;
}

}  // namespace

// Walks each pair i <= j of parameters with a nonzero step, shifts both by `factor` steps in the
// same direction, and records the objective for the plus and the minus point. `mean` and `sd` stay
// on the objective's scale; the conversion to -ln[likelihood] is made for the progress text alone.
// On an early return both are -1 and HessFValues may be only partly filled.
void Grid_Likelihoods(CovarianceRun& run, double factor, double& mean, double& sd, int grid,
                      int grids) {
    Workspace& ws = run.ws;
    EvaluateState& e = ws.eval;
    Platform& p = run.platform;
    Array3<double>& values = ws.minimize.marquardt.HessFValues;
    const long nPar = ws.par.NPar;
    // Pairs including the diagonal number n(n+1)/2, with two points each: 3 free parameters give
    // 12 points. This agrees with the loops as long as NFreeCov equals the number of nonzero
    // steps.
    const long pointsPerGrid = static_cast<long>(e.NFreeCov) * (e.NFreeCov + 1);
    mean = 0;
    sd = 0;
    GridProgress progress(p, pointsPerGrid, (grids - grid + 1) * pointsPerGrid);
    run.view.appendProgress(std::string(kCrLf) + "Now calculating -ln[likelihood] on grid #" +
                            generalNumber(grid) + kCrLf);

    const double f0 = e.ObjAtEstimate;
    if (!std::isfinite(f0)) {  // the centre is a value of every grid
        abandonGrid(e, nPar, grid, mean, sd);
        run.view.appendProgress(notFiniteLine("at the estimates", grid));
        return;
    }
    long calls = 0;
    long n = 1;  // the centre counts as one value with offset 0
    // Sums of the differences from f0, not of the objectives themselves, which loses fewer digits
    // when the objective is large and varies little.
    double s1 = 0, s2 = 0;
    if (static_cast<long>(e.HessPar.size()) < nPar + 1) redim(e.HessPar, nPar);
    for (long i = 1; i <= nPar; ++i) {
        const double si = e.CovStepSize[at(i)];
        // A zero step marks a parameter that is not varied; it gets no point here and no row in
        // the Hessian.
        if (si == 0) continue;
        for (long j = i; j <= nPar; ++j) {
            const double sj = e.CovStepSize[at(j)];
            if (sj == 0) continue;
            for (int k = 1; k <= 2; ++k) {  // the plus point, then the minus point
                const double sign = k == 1 ? 1 : -1;
                ++calls;
                progress.callStarts(calls);
                // Starts again from the estimates for every point, so that offsets of earlier
                // points do not add up.
                std::copy(e.CovParValue.begin(), e.CovParValue.begin() + nPar + 1,
                          e.HessPar.begin());
                e.HessPar[at(i)] += sign * factor * si;
                // On the diagonal the parameter has already been moved once; a second shift would
                // double its step and make the divisor in Build_Numerical_Hessian wrong.
                if (j != i) e.HessPar[at(j)] += sign * factor * sj;
                // With optimistic errors the off-diagonal points are not evaluated but take f0.
                // They still count as calls and as values in the mean and standard deviation.
                const double f =
                    e.OptimisticSE == 0 || i == j ? run.objective.evaluate(e.HessPar, 1) : f0;
                // The request is looked at after the evaluation, so a running call is finished
                // first. Resetting the flag and enabling the button again lets the user interrupt
                // once more after answering No.
                if (e.CovInterrupt == -1) {
                    e.CovInterrupt = 0;
                    run.view.enableStop();
                    const int answer = p.dialogs.msgBox(
                        "Interrupt received. Do you want to quit calculating this grid?",
                        vbYesNo + vbQuestion, "Covariance calculations");
                    if (answer == vbYes) {
                        abandonGrid(e, nPar, grid, mean, sd);
                        return;
                    }
                }
                // One infinite or NaN value would spoil both sums and every Hessian entry built
                // from it, so the whole grid is dropped, not just the point.
                if (!std::isfinite(f)) {
                    abandonGrid(e, nPar, grid, mean, sd);
                    const std::string point = "at Hessian function call " + generalNumber(calls) +
                                              " of " + generalNumber(pointsPerGrid) + " (the " +
                                              (k == 1 ? "plus" : "minus") +
                                              " point of parameters " + generalNumber(i) + " and " +
                                              generalNumber(j) + ")";
                    run.view.appendProgress(notFiniteLine(point, grid));
                    return;
                }
                const double d = f - f0;
                s1 += d;
                s2 += d * d;
                ++n;
                // Stored under free positions, with i's position first; Build_Numerical_Hessian
                // visits the pairs in the same order and so finds the same cells.
                values(e.CovFreePos[at(i)], e.CovFreePos[at(j)], k) = f;
                progress.callEnded(calls);
            }
        }
    }
    // Shifts the mean of the differences back by f0. For f0 = 100 and values 101 and 103, s1 = 4,
    // s2 = 10 and n = 3 give a mean of 101.33, a variance of 10/3 - 16/9 = 1.56 and a deviation of
    // 1.25.
    mean = f0 + s1 / static_cast<double>(n);
    const double v = s2 / static_cast<double>(n) - (s1 / n) * (s1 / n);
    sd = signedSquareRoot(v);
    run.view.appendProgress(
        "Average: " + formatPattern(objectiveToNegLnL(mean, e.InvLikeConst), "0.0000000E+00") +
        "; Standard deviation: " +
        formatPattern(objectiveToNegLnL(sd, e.InvLikeConst), "0.0000000E+00") + kCrLf +
        "Now calculating Hessian matrix #" + generalNumber(grid) + kCrLf);
}

// Central differences over the stored values. `factor` must be the one Grid_Likelihoods used,
// since the actual offsets are not stored and are recomputed here from factor and step.
void Build_Numerical_Hessian(CovarianceRun& run, double factor) {
    Workspace& ws = run.ws;
    const EvaluateState& e = ws.eval;
    const Array3<double>& values = ws.minimize.marquardt.HessFValues;
    Array2<double>& hess = ws.minimize.marquardt.matrix.FreeHess;
    const long nPar = ws.par.NPar;
    const double f0 = e.ObjAtEstimate;
    auto d = [&](long a, long b, int k) { return values(a, b, k) - f0; };
    hess.redim(e.NFreeCov, e.NFreeCov);
    for (long i = 1; i <= nPar; ++i) {
        const double si = e.CovStepSize[at(i)];
        if (si == 0) continue;
        for (long j = i; j <= nPar; ++j) {
            const double sj = e.CovStepSize[at(j)];
            if (sj == 0) continue;
            const long a = e.CovFreePos[at(i)];
            const long b = e.CovFreePos[at(j)];
            if (i == j) {
                // The sum of both differences equals f(+) + f(-) - 2 f0, divided by the squared
                // offset.
                hess(a, a) = (d(a, a, 1) + d(a, a, 2)) / ((factor * si) * (factor * si));
            } else if (e.OptimisticSE == 0) {
                // Taking away the pure curvature of both parameters leaves twice the mixed term.
                // For x*x + 3xy + y*y around 0 with offsets of 0.1, the sum is 0.10 - 0.02 - 0.02
                // = 0.06, and 0.06 / 0.02 = 3. With optimistic errors this is skipped and the cell
                // keeps what redim put there.
                hess(a, b) =
                    (d(a, b, 1) + d(a, b, 2) - d(a, a, 1) - d(a, a, 2) - d(b, b, 1) - d(b, b, 2)) /
                    (2 * factor * factor * si * sj);
            }
            hess(b, a) = hess(a, b);
        }
    }
}

// Works on grid GridNo. The layer is cleared first, so a matrix that fails the Cholesky test
// leaves -1 in all its results instead of values from an earlier run.
void Invert_Hessian(CovarianceRun& run) {
    Workspace& ws = run.ws;
    EvaluateState& e = ws.eval;
    MatrixState& mx = ws.minimize.marquardt.matrix;
    const int g = e.GridNo;
    const long n = e.NFreeCov;
    clearGridResults(e, n, g);

    Cholesky_Test(mx, e);
    if (mx.NotPosDef == 1) {
        run.view.appendProgress(
            std::string("Sorry, this Hessian matrix is not positive-definite; a valid covariance "
                        "matrix cannot be created.") +
            kCrLf + kCrLf +
            "Possible reasons: (1) you're not at a tight enough global minimum, or you're at a "
            "local minimum" +
            kCrLf +
            "                  (2) your model contains statistically dead parameters, i.e., the "
            "-ln[L] versus a parameter is flat" +
            kCrLf +
            "                  (3) there is at least one parameter pair that is very highly "
            "correlated (e.g., ABS(rho) > 0.99)" +
            kCrLf +
            "                  (4) the likelihood profile is dramatically asymmetrical, perhaps "
            "due to a penalty function" +
            kCrLf +
            "It might help you to know that the test for positive-definitiveness failed at "
            "parameter # " +
            generalNumber(mx.PosDefFailPar) + kCrLf + kCrLf);
        return;
    }

    run.view.appendProgress("Now inverting Hessian matrix #" + generalNumber(g) + kCrLf);
    Invert_Matrix(mx, e, e.CovMode, e.CovFreeIdx, run.platform);
    // Rescales in place: from here on FreeHess holds covariances, no longer the Hessian or its
    // plain inverse.
    for (long k = 1; k <= n; ++k)
        for (long m = 1; m <= n; ++m)
            mx.FreeHess(k, m) = covarianceFromInverseHessian(mx.FreeHess(k, m), e.InvLikeConst);
    const double det =
        determinantFromInverseHessian(mx.MatrixDet, e.InvLikeConst, static_cast<int>(n));
    run.view.appendProgress(
        "Determinant of covariance matrix: " + formatPattern(det, "0.0000000E+00") + kCrLf + kCrLf);
    double product = 1;
    for (long k = 1; k <= n; ++k) {
        const double v = mx.FreeHess(k, k);
        // A variance of exactly 0 leaves the standard error at -1, so no later division by it
        // meets a zero.
        if (v != 0) e.CovResults(0, k, g) = signedSquareRoot(v);
        product *= v;
    }
    e.CovResults(0, 0, g) = det;
    // The product of the variances goes into column 0, which the covariances never use, and later
    // serves as divisor for the determinant of the correlation matrix.
    e.CovResults(1, 0, g) = product;
    // Both halves are filled from the lower triangle, so the stored covariances are exactly
    // symmetric even if rounding made the inverse differ slightly across the diagonal.
    for (long k = 1; k <= n; ++k)
        for (long m = 1; m <= n; ++m)
            e.CovResults(k, m, g) = k >= m ? mx.FreeHess(k, m) : mx.FreeHess(m, k);
}

}  // namespace qv
