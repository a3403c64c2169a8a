// The grids' Hessian of the Tidemoor objective on the 40-trip fleet against a Hessian of the
// same objective by another finite-difference rule: four-point cross differences with steps
// of a two-thousandth of each value. The grids' central differences carry a truncation error of
// the order of their step squared, so the two agree the closer the smaller the grid factor.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "evaluate/covariance.h"
#include "minimize/marquardt_view.h"
#include "shell/fake_menu_view.h"
#include "shell/fuse_groups.h"
#include "support/scripted_platform.h"
#include "support/tidemoor_fleet.h"

namespace qv {
namespace {

// The editor closes as soon as it is shown.
class NoCovarianceWindows : public CovarianceView {
public:
    explicit NoCovarianceWindows(Workspace& ws) : ws_(ws) {}
    std::string progress;
    void startRun() override {}
    void appendProgress(const std::string& text) override { progress += text; }
    void enableStop() override {}
    void showEditor() override { ws_.shell.WindowClosed = -1; }
    void showDisplay() override {}

private:
    Workspace& ws_;
};

class TidemoorHessian : public ::testing::Test {
protected:
    void SetUp() override {
        test::NoWindows windows;
        ASSERT_EQ(test::readFleet(ws, sp.platform, 40, windows), ContinueOutcome::Initialized);
        // Mu, Sigma² and the share of ASD boats free at the simulation's values.
        test::startAtSimulationDefaults(ws.par, {1, 4, 11});
        Build_FuseGroups(ws.par, ws.fuse);
        redim(ws.eval.GridFactor, 3);
        redim(ws.eval.GridObjMean, 3);
        redim(ws.eval.GridObjSD, 3);
        Size_Covariance_Arrays(ws);
        EvaluateState& e = ws.eval;
        e.CovParValue = ws.par.ParValue;
        e.CovStepSize = ws.par.StepSize;
        redim(e.CovFreeIdx, ws.par.NPar);
        redim(e.CovFreePos, ws.par.NPar);
        for (int i = 1; i <= ws.par.NPar; ++i) {
            if (e.CovStepSize[i] == 0) continue;
            ++e.NFreeCov;
            e.CovFreeIdx[e.NFreeCov] = static_cast<std::int16_t>(i);
            e.CovFreePos[i] = static_cast<std::int16_t>(e.NFreeCov);
        }
        e.InvLikeConst = 2;
        e.ObjAtEstimate = objective(e.CovParValue);
    }

    double objective(std::vector<double> x) { return model.evaluate(x, 1); }

    // The Hessian over the free parameters by the other rule: h_i = x_i / 2000,
    // H_ii = (F(x + h_i) - 2 F0 + F(x - h_i)) / h_i²,
    // H_ij = (F(+h_i, +h_j) - F(+h_i, -h_j) - F(-h_i, +h_j) + F(-h_i, -h_j)) / (4 h_i h_j).
    std::vector<std::vector<double>> independentHessian() {
        const EvaluateState& e = ws.eval;
        const int n = e.NFreeCov;
        const double f0 = objective(e.CovParValue);
        auto at = [&](int i, double di, int j, double dj) {
            std::vector<double> x = e.CovParValue;
            x[e.CovFreeIdx[i]] += di;
            x[e.CovFreeIdx[j]] += dj;
            return objective(x);
        };
        std::vector<double> h(n + 1);
        for (int i = 1; i <= n; ++i) h[i] = std::fabs(e.CovParValue[e.CovFreeIdx[i]]) / 2000;
        std::vector<std::vector<double>> hess(n + 1, std::vector<double>(n + 1));
        for (int i = 1; i <= n; ++i) {
            hess[i][i] = (at(i, h[i], i, 0) - 2 * f0 + at(i, -h[i], i, 0)) / (h[i] * h[i]);
            for (int j = i + 1; j <= n; ++j) {
                hess[i][j] = hess[j][i] = (at(i, h[i], j, h[j]) - at(i, h[i], j, -h[j]) -
                                           at(i, -h[i], j, h[j]) + at(i, -h[i], j, -h[j])) /
                                          (4 * h[i] * h[j]);
            }
        }
        return hess;
    }

    // Grid `factor`'s Hessian as the calculator builds it.
    Array2<double> gridHessian(double factor) {
        CovarianceRun run{ws, sp.platform, view, model};
        double mean = 0, sd = 0;
        Grid_Likelihoods(run, factor, mean, sd, 1, 3);
        Build_Numerical_Hessian(run, factor);
        return ws.minimize.marquardt.matrix.FreeHess;
    }

    test::ScriptedPlatform sp;
    Workspace ws;
    NoCovarianceWindows view{ws};
    MarquardtObjective model = modelObjective(ws, sp.platform);
};

TEST_F(TidemoorHessian, GridHessianAgreesWithAnotherRuleWithinTruncationError) {
    const std::vector<std::vector<double>> reference = independentHessian();
    const int n = ws.eval.NFreeCov;
    ASSERT_EQ(n, 3);
    // The largest difference, relative to the scale sqrt(H_ii H_jj) of each element.
    auto largestDifference = [&](const Array2<double>& hess) {
        double worst = 0;
        for (int i = 1; i <= n; ++i)
            for (int j = 1; j <= n; ++j) {
                const double scale = std::sqrt(reference[i][i] * reference[j][j]);
                worst = std::fmax(worst, std::fabs(hess(i, j) - reference[i][j]) / scale);
            }
        return worst;
    };
    for (int i = 1; i <= n; ++i) EXPECT_GT(reference[i][i], 0);
    // Steps of a tenth and of a hundredth of each value's tenth: h = x / 100 and x / 1000.
    const double coarse = largestDifference(gridHessian(0.1));
    const double fine = largestDifference(gridHessian(0.01));
    EXPECT_LT(coarse, 1e-3);
    EXPECT_LT(fine, 2e-5);
    // A tenth of the step, about a hundredth of the error: the error is truncation's.
    EXPECT_GT(coarse / fine, 30);
}

// The model raises a catch variance not above its mean to 1.1 times the mean in the vector it
// is given. Grids of factors 2 and 2.5 cross that rule (Mu + 0.2 reaches Sigma² 1.2, and
// Sigma² - 0.24 falls below Mu 1); every point must still be the estimates moved as the grid
// says, its value the model's at a fresh vector of those values, and the parameter set and the
// working values as they were.
TEST_F(TidemoorHessian, EveryPointIsEvaluatedOnAFreshVectorWhereTheVarianceRuleWritesBack) {
    const std::vector<double> estimates = ws.par.ParValue;
    struct Call {
        std::vector<double> given;
        double value;
        bool writtenBack;
    };
    std::vector<Call> calls;
    MarquardtObjective recorded = model;
    recorded.evaluate = [&](std::vector<double>& x, std::int32_t code) {
        const std::vector<double> given = x;
        const double f = model.evaluate(x, code);
        calls.push_back({given, f, x != given});
        return f;
    };
    const double factors[4] = {0, 2, 2.5, 0.01};
    sp.dialogs.push({test::answerMsg(vbNo, "analytically or numerically"),
                     test::answerMsg(vbOK, "A covariance matrix is calculated"),
                     test::answerInput("2"), test::answerInput("2.5"), test::answerInput("0.01"),
                     test::answerMsg(vbYes, "Are these default grid factors OK?"),
                     test::answerInput("0.5", "Enter the constant"),
                     test::answerMsg(vbNo, "Choose the quicker option")});
    CovarianceRun run{ws, sp.platform, view, recorded};
    ASSERT_EQ(Covariance_Calculator(run), CovarianceOutcome::Displayed);

    // The points as the grids define them, each evaluated here on a vector of its own.
    const int free[3] = {1, 4, 11};
    std::vector<std::vector<double>> points = {estimates};
    for (int g = 1; g <= 3; ++g)
        for (int a = 0; a < 3; ++a)
            for (int b = a; b < 3; ++b)
                for (const double sign : {1.0, -1.0}) {
                    std::vector<double> x = estimates;
                    x[free[a]] += sign * factors[g] * estimates[free[a]] / 10;
                    if (b != a) x[free[b]] += sign * factors[g] * estimates[free[b]] / 10;
                    points.push_back(x);
                }
    ASSERT_EQ(calls.size(), points.size());
    int writtenBack = 0;
    for (std::size_t c = 0; c < points.size(); ++c) {
        SCOPED_TRACE(c);
        for (int i = 1; i <= 15; ++i) EXPECT_DOUBLE_EQ(calls[c].given[i], points[c][i]) << i;
        std::vector<double> fresh = points[c];
        EXPECT_DOUBLE_EQ(calls[c].value, model.evaluate(fresh, 1));
        writtenBack += calls[c].writtenBack ? 1 : 0;
    }
    EXPECT_GE(writtenBack, 4);  // the rule did write back on the crossing grids

    // Each grid's mean and standard deviation from those values, the centre counted once.
    const double f0 = calls[0].value;
    for (int g = 1; g <= 3; ++g) {
        SCOPED_TRACE(g);
        double s1 = 0, s2 = 0;
        for (std::size_t c = 1 + 12 * (g - 1); c <= 12u * g; ++c) {
            s1 += calls[c].value - f0;
            s2 += (calls[c].value - f0) * (calls[c].value - f0);
        }
        EXPECT_NEAR(ws.eval.GridObjMean[g], f0 + s1 / 13, 1e-9 * f0);
        EXPECT_NEAR(ws.eval.GridObjSD[g], std::sqrt(s2 / 13 - (s1 / 13) * (s1 / 13)), 1e-9 * f0);
    }
    // The last grid's stored values are those of its points.
    const Array3<double>& stored = ws.minimize.marquardt.HessFValues;
    std::size_t c = 25;
    for (int a = 1; a <= 3; ++a)
        for (int b = a; b <= 3; ++b)
            for (int k = 1; k <= 2; ++k) EXPECT_EQ(stored(a, b, k), calls[c++].value);
    EXPECT_EQ(ws.par.ParValue, estimates);
    for (int i = 1; i <= 15; ++i) EXPECT_EQ(ws.eval.CovParValue[i], estimates[i]) << i;
}

// The model provides no second derivatives: at call code -2 it leaves the Hessian as it
// found it, all zero, which fails the test for positive-definiteness at the first free
// parameter on every grid. One evaluation at the estimates and one call with code -2 a grid.
TEST_F(TidemoorHessian, TheAnalyticalRouteFailsWithThisModel) {
    std::vector<std::int32_t> codes;
    MarquardtObjective counted = model;
    counted.evaluate = [&](std::vector<double>& x, std::int32_t code) {
        codes.push_back(code);
        return model.evaluate(x, code);
    };
    counted.derivatives = [&](std::vector<double>& x) {
        codes.push_back(-2);
        model.derivatives(x);
    };
    sp.dialogs.push({test::answerMsg(vbYes, "analytically or numerically"),
                     test::answerInput("0.5", "Enter the constant"),
                     test::answerMsg(vbNo, "Choose the quicker option")});
    CovarianceRun run{ws, sp.platform, view, counted};
    ASSERT_EQ(Covariance_Calculator(run), CovarianceOutcome::Displayed);
    EXPECT_EQ(codes, (std::vector<std::int32_t>{1, -2, -2, -2}));
    const std::string failure = "the test for positive-definitiveness failed at parameter # 1\r\n";
    std::size_t failures = 0;
    for (std::size_t at = view.progress.find(failure); at != std::string::npos;
         at = view.progress.find(failure, at + 1))
        ++failures;
    EXPECT_EQ(failures, 3u);
    for (int g = 1; g <= 3; ++g) {
        EXPECT_EQ(ws.eval.GridFactor[g], 0);
        for (int k = 0; k <= 3; ++k) EXPECT_EQ(ws.eval.CovResults(0, k, g), -1);
    }
    EXPECT_EQ(sp.dialogs.pending(), 0u);
}

}  // namespace
}  // namespace qv
