// The covariance calculator on analytic objectives: the three grids against closed forms,
// the order and count of the evaluation points, the optimistic route, a Hessian that is not
// positive-definite, an abandoned grid, the analytical route, the cancels and the questions.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "evaluate/covariance_fixture.h"
#include "evaluate/covariance_report.h"

namespace qv {
namespace {

using test::answerInput;
using test::answerMsg;

// F = 10 + d'Ad over the free parameters 1 and 3 (d = x - (0.5, ., 2)), A = (1, .5; .5, 2);
// parameter 2 is fixed. With the constant K = 2 (-ln[L] = 2F) the covariance is the inverse
// of K times the Hessian 2A: inv(4A) = (2/7, -1/14; -1/14, 1/7).
double quadratic(const std::vector<double>& x) {
    const double d1 = x[1] - 0.5, d3 = x[3] - 2;
    return 10 + d1 * d1 + d1 * d3 + 2 * d3 * d3;
}

class QuadraticCovariance : public test::CovarianceTest {
protected:
    void SetUp() override {
        setUp({0.5, 7, 2}, {0.2, 0, 0.1});
        use(quadratic);
    }
};

TEST_F(QuadraticCovariance, EveryGridGivesTheClosedFormCovariance) {
    scriptNumerical({"1", "0.1", "0.01"}, "2", false);
    ASSERT_EQ(run(), CovarianceOutcome::Displayed);
    const EvaluateState& e = ws.eval;
    EXPECT_EQ(e.NFreeCov, 2);
    EXPECT_EQ(e.CovFreeIdx[1], 1);
    EXPECT_EQ(e.CovFreeIdx[2], 3);
    EXPECT_DOUBLE_EQ(e.ObjAtEstimate, 10);
    EXPECT_DOUBLE_EQ(e.InvLikeConst, 0.5);
    const double factors[4] = {0, 1, 0.1, 0.01};
    for (int g = 1; g <= 3; ++g) {
        SCOPED_TRACE(g);
        const double f2 = factors[g] * factors[g];
        EXPECT_NEAR(e.GridObjMean[g], 10 + 0.04 * f2, 1e-12);
        EXPECT_NEAR(e.GridObjSD[g], std::sqrt(0.0008) * f2, 1e-9 * f2);
        const auto& r = e.CovResults;
        EXPECT_NEAR(r(0, 1, g), std::sqrt(2.0 / 7), 1e-7);
        EXPECT_NEAR(r(0, 2, g), std::sqrt(1.0 / 7), 1e-7);
        EXPECT_NEAR(r(1, 1, g), 2.0 / 7, 1e-7);
        EXPECT_NEAR(r(2, 2, g), 1.0 / 7, 1e-7);
        EXPECT_NEAR(r(1, 2, g), -1.0 / 14, 1e-7);
        EXPECT_EQ(r(1, 2, g), r(2, 1, g));
        EXPECT_NEAR(r(0, 0, g), 1.0 / 28, 1e-8);  // determinant of the covariance
        EXPECT_NEAR(r(1, 0, g), 2.0 / 49, 1e-8);  // product of the variances
    }
    // 1 centre and 3 grids of 2 x 3 points, each evaluated with call code 1; the parameter
    // values are untouched.
    EXPECT_EQ(calls.size(), 1u + 3 * 6);
    for (const auto& c : calls) EXPECT_EQ(c.code, 1);
    EXPECT_EQ(ws.par.ParValue[1], 0.5);
    EXPECT_EQ(view.displays, 1);
    EXPECT_EQ(e.CovDisplayMode, "1");
    EXPECT_FALSE(e.AlgoFromCov);

    // The snapshot keeps the results, whatever happens to the working set afterwards.
    ASSERT_TRUE(e.CovLast);
    const double se3 = e.CovLast->standardError(3, 2);
    ws.eval.CovResults.redim(1, 1, 1);
    EXPECT_NEAR(se3, std::sqrt(1.0 / 7), 1e-7);
    EXPECT_EQ(e.CovLast->standardError(3, 2), se3);
    EXPECT_EQ(e.CovLast->standardError(2, 2), -1);  // fixed in this run
}

TEST_F(QuadraticCovariance, OptimisticErrorsComeFromTheDiagonalAlone) {
    scriptNumerical({"1", "0.1", "0.01"}, "2", true);
    ASSERT_EQ(run(), CovarianceOutcome::Displayed);
    // 1 centre + 3 grids of the 2 x 2 diagonal points: the off-diagonal points cost no call.
    EXPECT_EQ(calls.size(), 1u + 3 * 2 * 2);
    for (int g = 1; g <= 3; ++g) {
        SCOPED_TRACE(g);
        const double f2 = std::pow(std::vector<double>{0, 1, 0.1, 0.01}[g], 2);
        // The two off-diagonal offsets are 0 and count in the mean and the deviation.
        const double m1 = 0.12 * f2 / 7, m2 = 0.004 * f2 * f2 / 7;
        EXPECT_NEAR(ws.eval.GridObjMean[g], 10 + m1, 1e-12);
        EXPECT_NEAR(ws.eval.GridObjSD[g], std::sqrt(m2 - m1 * m1), 1e-9 * f2);
        // Hessian diag(2, 4); covariance diag(1 / (2 x 2), 1 / (2 x 4)).
        EXPECT_NEAR(ws.eval.CovResults(0, 1, g), 0.5, 1e-7);
        EXPECT_NEAR(ws.eval.CovResults(0, 2, g), std::sqrt(0.125), 1e-7);
        EXPECT_EQ(ws.eval.CovResults(1, 2, g), 0);
    }
    EXPECT_EQ(ws.eval.OptimisticSE, -1);
}

TEST_F(QuadraticCovariance, StepsChangedInTheEditorAreUsedAndTheOptionsLocked) {
    std::vector<int> locks;
    view.onEditor = [&locks](Workspace& w) {
        locks = w.shell.EditLock;
        w.par.StepSize[3] = 0;  // parameter 3 no longer free
        w.par.ParValue[1] = 0.7;
    };
    scriptNumerical({"1", "0.1", "0.01"}, "2", false);
    ASSERT_EQ(run(), CovarianceOutcome::Displayed);
    EXPECT_EQ(locks, (std::vector<int>{0, 0, 0, 0, 1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(ws.shell.EditLock, std::vector<int>(10, 0));
    EXPECT_EQ(ws.eval.NFreeCov, 1);
    EXPECT_EQ(ws.eval.CovParValue[1], 0.7);
    EXPECT_EQ(calls.front().vec[1], 0.7);
    // Conditional on x3 = 2, F = 10 + d1^2 + ..., so the one Hessian element is still 2.
    EXPECT_NEAR(ws.eval.CovResults(0, 1, 1), 0.5, 1e-7);
}

TEST_F(QuadraticCovariance, GridFactorRepliesThatAreNotPositiveNumbersKeepTheFactor) {
    sp.dialogs.push(answerMsg(vbNo, "analytically or numerically"));
    sp.dialogs.push(answerMsg(vbOK, "A covariance matrix is calculated"));
    for (const char* reply : {"0", "-1", "x"}) sp.dialogs.push(answerInput(reply));
    sp.dialogs.push(answerMsg(vbNo, "Are these default grid factors OK?"));
    // Asked again, from the values kept: 1E400 is no finite number; 0.5 replaces factor 2,
    // its blank ignored as the constant's reply ignores it.
    for (const char* reply : {"1E400", "0 .5", "0.01"}) sp.dialogs.push(answerInput(reply));
    sp.dialogs.push(answerMsg(vbYes, "Are these default grid factors OK?"));
    sp.dialogs.push(answerInput("2", "Enter the constant"));
    sp.dialogs.push(answerMsg(vbNo, "Choose the quicker option"));
    ASSERT_EQ(run(), CovarianceOutcome::Displayed);
    EXPECT_EQ(ws.eval.GridFactor, (std::vector<double>{0, 1, 0.5, 0.01}));
    EXPECT_EQ(ws.eval.InputReply, "0.01");

    const auto& shown = sp.dialogs.shown();
    EXPECT_EQ(shown[2].title, "Covariance calculator");
    EXPECT_EQ(shown[2].text,
              "Default grid factor for Grid 1 :\r\n\r\n Currently:   1) 1.000E+00     2) "
              "1.000E-01     3) 1.000E-02\r\n\r\nValue must be positive for all factors");
    EXPECT_EQ(shown[2].defaultAnswer, "1");
    EXPECT_EQ(shown[3].defaultAnswer, "0.1");
    EXPECT_EQ(shown[5].text,
              "Are these default grid factors OK?\r\n\r\n 1) 1.000E+00     2) 1.000E-01     3) "
              "1.000E-02");
    EXPECT_EQ(shown[5].style, vbYesNo + vbQuestion);
}

TEST_F(QuadraticCovariance, EachCancelEndsTheRunWithoutResults) {
    struct Case {
        const char* name;
        std::vector<test::ScriptedAnswer> answers;
        int editors;
    };
    const Case cases[] = {
        {"first question", {answerMsg(vbCancel, "analytically or numerically")}, 0},
        {"explanation",
         {answerMsg(vbNo, "analytically or numerically"),
          answerMsg(vbCancel, "A covariance matrix is calculated")},
         0},
        {"second factor",
         {answerMsg(vbNo, "analytically or numerically"),
          answerMsg(vbOK, "A covariance matrix is calculated"), answerInput("1"),
          answerInput("")},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calls.clear();
        view.editorsShown = 0;
        sp.dialogs.push(c.answers);
        EXPECT_EQ(run(), CovarianceOutcome::Cancelled);
        EXPECT_TRUE(calls.empty());
        EXPECT_EQ(view.editorsShown, c.editors);
        EXPECT_EQ(view.displays, 0);
        EXPECT_FALSE(ws.eval.CovLast);
        EXPECT_FALSE(ws.eval.AlgoFromCov);
    }
}

// Three free parameters: the points of each pair, plus point first, pairs in the order (1,1),
// (1,2), (1,3), (2,2), (2,3), (3,3); the panel counts every point of the grid.
TEST(CovarianceGrid, PointsComeInPairOrderAndAreCountedPerGrid) {
    struct Case {
        bool optimistic;
        std::size_t calls;
    };
    for (const Case c : {Case{false, 1 + 3 * 12}, Case{true, 1 + 3 * 6}}) {
        SCOPED_TRACE(c.optimistic);
        struct Runner : test::CovarianceTest {
            void TestBody() override {}
        } r;
        r.setUp({1, 2, 3, 4}, {0.5, 0, 0.25, 1});
        std::vector<std::string> panels;
        r.use([](const std::vector<double>& x) { return x[1] * x[1] + x[3] * x[3] + x[4] * x[4]; });
        r.onCall = [&r, &panels](std::size_t) { panels.push_back(r.sp.status.panel(5, 1)); };
        r.scriptNumerical({"1", "0.1", "0.01"}, "1", c.optimistic);
        ASSERT_EQ(r.run(), CovarianceOutcome::Displayed);
        ASSERT_EQ(r.calls.size(), c.calls);
        // Grid 1's points as offsets from the centre (1, 2, 3, 4): h = 0.5, 0.25, 1.
        const std::vector<std::vector<double>> offsets = {
            {0.5, 0, 0}, {-0.5, 0, 0}, {0.5, 0.25, 0}, {-0.5, -0.25, 0}, {0.5, 0, 1},
            {-0.5, 0, -1}, {0, 0.25, 0}, {0, -0.25, 0}, {0, 0.25, 1}, {0, -0.25, -1},
            {0, 0, 1}, {0, 0, -1}};
        std::size_t call = 1;
        for (std::size_t p = 0; p < offsets.size(); ++p) {
            const bool diagonal = p == 0 || p == 1 || p == 6 || p == 7 || p == 10 || p == 11;
            if (c.optimistic && !diagonal) continue;
            const auto& v = r.calls[call].vec;
            EXPECT_EQ(v[1] - 1, offsets[p][0]) << p;
            EXPECT_EQ(v[2], 2) << p;
            EXPECT_EQ(v[3] - 3, offsets[p][1]) << p;
            EXPECT_EQ(v[4] - 4, offsets[p][2]) << p;
            EXPECT_EQ(panels[call], "Hessian function call " + std::to_string(p + 1) + " of 12");
            ++call;
        }
        EXPECT_EQ(r.sp.status.panel(5, 1), "Hessian function call 12 of 12");
        EXPECT_NEAR(r.ws.eval.CovResults(0, 1, 2), std::sqrt(0.5), 1e-7);
    }
}

TEST_F(QuadraticCovariance, TheTimeEstimateCountsThisAndTheRemainingGridsOnTheMonotonicClock) {
    sp.clock.monotonicStep = 2.5;  // every reading of the clock is 2.5 s after the last
    sp.clock.seconds = 86399;      // the time of day plays no part
    std::vector<std::string> estimates;
    scriptNumerical({"1", "0.1", "0.01"}, "2", false);
    sp.events.onYield = [this, &estimates] {
        const std::string text = sp.status.panel(5, 2);
        if (!text.empty() && (estimates.empty() || estimates.back() != text))
            estimates.push_back(text);
    };
    ASSERT_EQ(run(), CovarianceOutcome::Displayed);
    // Grid 1 starts at t; its first point ends at t + 2.5: 2.5 s a point for 17 more points,
    // 42.5 s, rounded to the even 42; the second at t + 5: 2.5 s a point for 16 more.
    ASSERT_GE(estimates.size(), 2u);
    EXPECT_EQ(estimates[0], "Estimated time remaining for all three grids (m:s): 0:42");
    EXPECT_EQ(estimates[1], "Estimated time remaining for all three grids (m:s): 0:40");
    EXPECT_EQ(sp.status.panel(5, 2), "");  // cleared at the end of the run
}

TEST_F(QuadraticCovariance, AnInterruptAnsweredYesAbandonsOnlyThatGrid) {
    // The third point of grid 2 (call 1 + 6 + 3) asks for an interruption.
    onCall = [this](std::size_t n) {
        if (n == 10) ws.eval.CovInterrupt = -1;
    };
    sp.dialogs.push(answerMsg(vbNo, "analytically or numerically"));
    sp.dialogs.push(answerMsg(vbOK, "A covariance matrix is calculated"));
    for (const char* reply : {"1", "0.2", "0.01"}) sp.dialogs.push(answerInput(reply));
    sp.dialogs.push(answerMsg(vbYes, "Are these default grid factors OK?"));
    sp.dialogs.push(answerInput("2", "Enter the constant"));
    sp.dialogs.push(answerMsg(vbNo, "Choose the quicker option"));
    sp.dialogs.push(answerMsg(vbYes, "Interrupt received. Do you want to quit calculating this grid?",
                              "Covariance calculations"));
    ASSERT_EQ(run(), CovarianceOutcome::Displayed);
    const EvaluateState& e = ws.eval;
    EXPECT_EQ(e.GridObjMean[2], -1);
    EXPECT_EQ(e.GridObjSD[2], -1);
    EXPECT_EQ(e.GridFactor[2], 0.2);
    for (long l = 0; l <= 3; ++l)
        for (long m = 0; m <= 3; ++m) EXPECT_EQ(e.CovResults(l, m, 2), -1);
    for (int g : {1, 3}) EXPECT_NEAR(e.CovResults(0, 1, g), std::sqrt(2.0 / 7), 1e-7);
    EXPECT_EQ(calls.size(), 1u + 6 + 3 + 6);
    EXPECT_EQ(view.stopsEnabled, 1);
    EXPECT_EQ(e.CovInterrupt, 0);
    // Grid 2 ends without its summary line.
    EXPECT_EQ(view.progress.find("Now calculating Hessian matrix #2"), std::string::npos);
    EXPECT_NE(view.progress.find("Now calculating Hessian matrix #3"), std::string::npos);
}

TEST_F(QuadraticCovariance, AnInterruptAnsweredNoGoesOnAndAStaleRequestIsForgotten) {
    ws.eval.CovInterrupt = -1;  // left over from an earlier run: cleared at the start
    onCall = [this](std::size_t n) {
        if (n == 4) ws.eval.CovInterrupt = -1;
    };
    scriptNumerical({"1", "0.1", "0.01"}, "2", false);
    sp.dialogs.push(answerMsg(vbNo, "Interrupt received."));
    ASSERT_EQ(run(), CovarianceOutcome::Displayed);
    EXPECT_EQ(view.starts, 1);
    EXPECT_EQ(calls.size(), 1u + 18);
    EXPECT_NEAR(ws.eval.CovResults(0, 1, 1), std::sqrt(2.0 / 7), 1e-7);
}

TEST_F(QuadraticCovariance, AHessianThatIsNotPositiveDefiniteIsReportedAtItsParameter) {
    // Hessian (2, 4; 4, 2) over parameters 1 and 3 fails at the second free position.
    use([](const std::vector<double>& x) {
        const double d1 = x[1] - 0.5, d3 = x[3] - 2;
        return 10 + d1 * d1 + 4 * d1 * d3 + d3 * d3;
    });
    scriptNumerical({"1", "0.1", "0.01"}, "2", false);
    ASSERT_EQ(run(), CovarianceOutcome::Displayed);
    for (int g = 1; g <= 3; ++g)
        for (long l = 0; l <= 2; ++l)
            for (long m = 0; m <= 2; ++m) EXPECT_EQ(ws.eval.CovResults(l, m, g), -1);
    EXPECT_NE(view.progress.find("Sorry, this Hessian matrix is not positive-definite; a valid "
                                 "covariance matrix cannot be created.\r\n\r\nPossible reasons: "),
              std::string::npos);
    EXPECT_NE(view.progress.find("It might help you to know that the test for "
                                 "positive-definitiveness failed at parameter # 3\r\n\r\n"),
              std::string::npos);
    EXPECT_EQ(view.progress.find("Now inverting"), std::string::npos);
}

TEST_F(QuadraticCovariance, TheAnalyticalRouteOfAModelWithoutDerivativesFailsOnEveryGrid) {
    sp.dialogs.push(answerMsg(vbYes, "analytically or numerically"));
    sp.dialogs.push(answerInput("2", "Enter the constant"));
    sp.dialogs.push(answerMsg(vbNo, "Choose the quicker option"));
    ASSERT_EQ(run(), CovarianceOutcome::Displayed);
    // One evaluation at the estimates, then the model asked three times for derivatives.
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].code, 1);
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(calls[k].code, -2);
    EXPECT_EQ(view.editorsShown, 0);
    EXPECT_EQ(ws.eval.CovMode, "A");
    EXPECT_EQ(ws.eval.GridFactor, (std::vector<double>{0, 0, 0, 0}));
    std::size_t failures = 0;
    for (std::size_t at = view.progress.find("failed at parameter # 1\r\n"); at != std::string::npos;
         at = view.progress.find("failed at parameter # 1\r\n", at + 1))
        ++failures;
    EXPECT_EQ(failures, 3u);
    EXPECT_EQ(ws.eval.CovResults(0, 1, 2), -1);
    EXPECT_EQ(sp.status.panel(5, 1), "");
}

TEST_F(QuadraticCovariance, WithNoFreeParameterEachGridHasOnlyItsCentre) {
    view.onEditor = [](Workspace& w) {
        for (int i = 1; i <= 3; ++i) w.par.StepSize[i] = 0;
    };
    scriptNumerical({"1", "0.1", "0.01"}, "2", false);
    ASSERT_EQ(run(), CovarianceOutcome::Displayed);
    EXPECT_EQ(calls.size(), 1u);
    for (int g = 1; g <= 3; ++g) {
        EXPECT_EQ(ws.eval.GridObjMean[g], 10);
        EXPECT_EQ(ws.eval.GridObjSD[g], 0);
        EXPECT_EQ(ws.eval.CovResults(0, 0, g), 1);
        EXPECT_EQ(ws.eval.CovResults(1, 0, g), 1);
    }
}

// An objective that is not a finite number gives its grid no mean, standard deviation,
// coefficient of variation or covariances, at once and with a line naming the point; the
// other grids are computed as usual. At the estimates it is a value of every grid.
TEST_F(QuadraticCovariance, AValueThatIsNotFiniteGivesItsGridNoValue) {
    struct Case {
        const char* name;
        double centre, grid1;  // the objective at the centre and at grid 1's second point
        std::size_t calls;
        std::vector<int> noValue;  // the grids given up
        const char* line;
    };
    const double inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {"at a point",
         10,
         std::nan(""),
         1 + 2 + 6 + 6,
         {1},
         "The objective is not a finite number at Hessian function call 2 of 6 (the minus point "
         "of parameters 1 and 1); grid #1 gives no mean, standard deviation, coefficient of "
         "variation or covariances\r\n"},
        {"at the estimates",
         inf,
         10,
         1,
         {1, 2, 3},
         "The objective is not a finite number at the estimates; grid #3 gives no mean, "
         "standard deviation, coefficient of variation or covariances\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calls.clear();
        view.progress.clear();
        use([&c](const std::vector<double>& x) {
            if (x[1] == 0.5 && x[3] == 2) return c.centre;
            if (x[1] == 0.5 - 0.2) return c.grid1;
            return quadratic(x);
        });
        scriptNumerical({"1", "0.1", "0.01"}, "2", false);
        ASSERT_EQ(run(), CovarianceOutcome::Displayed);
        EXPECT_EQ(calls.size(), c.calls);
        EXPECT_NE(view.progress.find(c.line), std::string::npos) << view.progress;
        const std::string report = covarianceReport(*ws.eval.CovLast, sp.events);
        for (int g = 1; g <= 3; ++g) {
            SCOPED_TRACE(g);
            const bool noValue =
                std::find(c.noValue.begin(), c.noValue.end(), g) != c.noValue.end();
            const EvaluateState& e = ws.eval;
            if (noValue) {
                EXPECT_EQ(e.GridObjMean[g], -1);
                EXPECT_EQ(e.GridObjSD[g], -1);
                for (long l = 0; l <= 3; ++l)
                    for (long m = 0; m <= 3; ++m) EXPECT_EQ(e.CovResults(l, m, g), -1);
            } else {
                EXPECT_NEAR(e.CovResults(0, 1, g), std::sqrt(2.0 / 7), 1e-7);
            }
            // The report's mean, standard deviation and coefficient of variation of the grid.
            const std::size_t column = 20 + 18 * static_cast<std::size_t>(g - 1);
            for (const char* label : {"   Mean:", "   Std Dev:", "   Coef of Var:"}) {
                const std::size_t at = report.find(label);
                ASSERT_NE(at, std::string::npos);
                const std::string cell = report.substr(at + column, 18);
                EXPECT_EQ(cell.find("NaN"), std::string::npos) << label;
                if (noValue) {
                    EXPECT_EQ(std::stod(cell), -1) << label << cell;
                }
            }
        }
    }
}

TEST(OptimisticQuestion, YesAndNoSetTheFlag) {
    test::ScriptedPlatform sp;
    EvaluateState e;
    sp.dialogs.push(answerMsg(vbYes, "", "Calculate optimistic SEs only?"));
    Ask_Optimistic_SEs(e, sp.dialogs);
    EXPECT_EQ(e.OptimisticSE, -1);
    EXPECT_EQ(sp.dialogs.shown()[0].style, vbYesNo + vbQuestion + vbDefaultButton2);
    sp.dialogs.push(answerMsg(vbNo));
    Ask_Optimistic_SEs(e, sp.dialogs);
    EXPECT_EQ(e.OptimisticSE, 0);
}

}  // namespace
}  // namespace qv
