// Simplex runs on analytic objectives: convergence, fused and fixed parameters, the call
// limit, interrupts, the profile mode, and the values that have no finite ranking.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "common/number_text.h"
#include "minimize/objective.h"
#include "minimize/simplex_fixture.h"

namespace qv::test {
namespace {

const std::string kMinimumFound = "Minimum found using Simplex!";
const std::string kCallLimit = "Maximum number of function calls reached, do you want to continue?";

// The codes of every run segment count 1, 2, 3, ... (a segment starts again at 1 when the
// user goes on at the call limit); returns the segments' lengths.
std::vector<int> callSegments(const std::vector<std::int32_t>& codes) {
    std::vector<int> lengths;
    for (std::size_t j = 0; j < codes.size(); ++j) {
        if (codes[j] == 1) {
            lengths.push_back(1);
        } else {
            EXPECT_FALSE(lengths.empty());
            EXPECT_EQ(codes[j], codes[j - 1] + 1) << "call " << j;
            if (!lengths.empty()) ++lengths.back();
        }
    }
    return lengths;
}

void expectBestVertexInParValue(const Workspace& ws) {
    const SimplexState& s = ws.minimize.simplex;
    for (int i = 1; i <= ws.free.NFree; ++i)
        EXPECT_EQ(ws.par.ParValue[ws.free.FreeIdx[i]], s.Simplex(i, s.LowVertex)) << i;
}

void expectStatusEmpty(const FakeStatusBars& status) {
    for (int p = 1; p <= 4; ++p) EXPECT_EQ(status.panel(5, p), "") << "panel " << p;
}

TEST(SimplexRun, RosenbrockReachesItsMinimumAndTheAxialSearchAgrees) {
    SimplexFixture fx;
    fx.setParameters({-1.2, 1}, {0.1, 0.1});
    fx.ws.alg.Tolerance = 1E-6;
    fx.sp.dialogs.push(answerMsg(vbOK, kMinimumFound, "Simplex minimum"));

    EXPECT_EQ(fx.run(fx.objective(rosenbrock)), SimplexOutcome::Minimum);

    const auto& x = fx.ws.par.ParValue;
    const double f = rosenbrock(x);
    EXPECT_LT(f, 1E-6);
    EXPECT_EQ(f, fx.best());
    EXPECT_NEAR(x[1], 1, 2E-3);
    EXPECT_NEAR(x[2], 1, 4E-3);
    // No axial point a tenth of a step away is better by more than the tolerance.
    for (int i = 1; i <= 2; ++i) {
        for (double sign : {1.0, -1.0}) {
            std::vector<double> y = x;
            y[i] += sign * 0.1 * 0.1;
            EXPECT_GE(rosenbrock(y), f - 1E-6);
        }
    }
    EXPECT_EQ(fx.sp.dialogs.shown().at(0).style, 80);
    EXPECT_EQ(callSegments(fx.codes).size(), 1u);
    EXPECT_EQ(fx.codes.back(), fx.ws.minimize.NF);
    EXPECT_EQ(fx.ws.shell.SimplexBuilt, 1);
    EXPECT_EQ(fx.view.stopCaption, "&Interrupt this minimization");
    EXPECT_EQ(fx.view.progressTexts.back().rfind("\nMinimum of 0. found at these 2 adjusted", 0),
              0u);
    expectStatusEmpty(fx.sp.status);
    EXPECT_EQ(fx.ws.computationsRunning, 0);
}

TEST(SimplexRun, FusedFollowerTracksItsLeaderAndTheFixedParameterStays) {
    // f = (x1 - x2)^2 + (x3 - 2)^2 + (x4 - 4)^2 + 3 (x5 + 0.5)^2 + 2 with x2 fixed at 1 and
    // x4 fused to x3: the minimum is 4 at x1 = 1, x3 = x4 = 3, x5 = -0.5.
    SimplexFixture fx;
    fx.setParameters({0, 1, 0, 7, 0}, {0.5, 0, 0.5, 0.5, 0.5}, {"~~", "~~", "A", "A", "~~"});
    fx.ws.alg.Tolerance = 1E-12;
    fx.ws.alg.TermFreq = 0;
    fx.sp.dialogs.push(answerMsg(vbOK, kMinimumFound));
    auto f = [](const std::vector<double>& x) {
        return (x[1] - x[2]) * (x[1] - x[2]) + (x[3] - 2) * (x[3] - 2) + (x[4] - 4) * (x[4] - 4) +
               3 * (x[5] + 0.5) * (x[5] + 0.5) + 2;
    };

    EXPECT_EQ(fx.run(fx.objective(f)), SimplexOutcome::Minimum);

    EXPECT_EQ(fx.ws.free.NFree, 3);
    EXPECT_EQ(fx.ws.free.FreeIdx[2], 3);
    EXPECT_EQ(fx.ws.free.FreeIdx[3], 5);
    for (const auto& v : fx.vectors) {
        ASSERT_EQ(v[4], v[3]);
        ASSERT_EQ(v[2], 1);
    }
    EXPECT_NEAR(fx.best(), 4, 1E-10);
    EXPECT_NEAR(fx.ws.par.ParValue[1], 1, 1E-4);
    EXPECT_NEAR(fx.ws.par.ParValue[3], 3, 1E-4);
    EXPECT_NEAR(fx.ws.par.ParValue[5], -0.5, 1E-4);
    EXPECT_EQ(fx.ws.par.ParValue[2], 1);
    EXPECT_EQ(fx.ws.par.StepSize[4], 0);
}

TEST(SimplexRun, PriorsMoveTheMinimumToThePosteriorMode) {
    // f = (x1 - 1)^2 + 2 (x2 + 2)^2 + (x3 - 2)^2 + 3 with x4 fused to x3, in objective units
    // of twice the -ln[L] (InvLikeConst 2). A normal prior of mean 3 and SD 0.5 on x1 adds
    // 4 (x1 - 3)^2: the mode is x1 = 2.6. One of mean 0 and SD 1 on the follower x4 is taken
    // at its leader's value and adds x3^2: x3 = 1. The minimum is 1.6^2 + 4 0.4^2 + 1 + 1 + 3.
    SimplexFixture fx;
    fx.setParameters({0, 0, 0, 0}, {0.5, 0.5, 0.5, 0.5}, {"~~", "~~", "A", "A"});
    setUniformUnbounded(fx.ws.priors, 4);
    PriorSet& pri = fx.ws.priors;
    pri.PriorCode[1] = pri.PriorCode[4] = "N";
    pri.PriorMean1[1] = 3;
    pri.PriorSD1[1] = 0.5;
    pri.PriorMean1[4] = 0;
    pri.PriorSD1[4] = 1;
    pri.PriorsOn = true;
    fx.ws.eval.InvLikeConst = 2;
    fx.ws.alg.Tolerance = 1E-12;
    fx.ws.alg.TermFreq = 0;
    fx.sp.dialogs.push(answerMsg(vbOK, kMinimumFound));
    const ObjectiveFn model = fx.objective([](const std::vector<double>& x) {
        return (x[1] - 1) * (x[1] - 1) + 2 * (x[2] + 2) * (x[2] + 2) + (x[3] - 2) * (x[3] - 2) + 3;
    });

    EXPECT_EQ(fx.run([&](std::vector<double>& vec, std::int32_t code) {
        return addPriorTerm(fx.ws, vec, model(vec, code));
    }),
              SimplexOutcome::Minimum);

    EXPECT_NEAR(fx.best(), 2.56 + 0.64 + 1 + 1 + 3, 1E-10);
    EXPECT_NEAR(fx.ws.par.ParValue[1], 2.6, 1E-4);
    EXPECT_NEAR(fx.ws.par.ParValue[2], -2, 1E-4);
    EXPECT_NEAR(fx.ws.par.ParValue[3], 1, 1E-4);
}

TEST(SimplexRun, CallLimitAsksAndGoesOnOrStops) {
    SimplexFixture fx;
    fx.setParameters({-1.2, 1}, {0.1, 0.1});
    fx.ws.alg.MaxCalls = 30;
    fx.ws.alg.TermFreq = 0;
    fx.sp.dialogs.push(answerMsg(vbYes, kCallLimit, "Simplex minimization"));
    fx.sp.dialogs.push(answerMsg(vbNo, kCallLimit, "Simplex minimization"));

    EXPECT_EQ(fx.run(fx.objective(rosenbrock)), SimplexOutcome::Stopped);

    EXPECT_EQ(fx.sp.dialogs.pending(), 0u);
    EXPECT_EQ(fx.sp.dialogs.shown().at(0).style, 36);
    // Each question comes after more than 30 calls, at most one move (NFree + 2) later; going
    // on starts the count, and so the call code, at 1 again.
    const std::vector<int> segments = callSegments(fx.codes);
    ASSERT_EQ(segments.size(), 2u);
    for (int n : segments) {
        EXPECT_GT(n, 30);
        EXPECT_LE(n, 34);
    }
    EXPECT_EQ(fx.ws.minimize.NF, segments[1]);
    expectBestVertexInParValue(fx.ws);
    expectStatusEmpty(fx.sp.status);
}

TEST(SimplexRun, InterruptAnsweredEachWay) {
    struct Case {
        int answer;
        SimplexOutcome outcome;
    };
    for (const Case c :
         {Case{vbNo, SimplexOutcome::Minimum}, Case{vbYes, SimplexOutcome::Stopped}}) {
        SCOPED_TRACE(c.answer);
        SimplexFixture fx;
        fx.setParameters({-1.2, 1}, {0.1, 0.1});
        SimplexState& s = fx.ws.minimize.simplex;
        // The window's button, pressed during the fifth iteration (two yields come before the
        // first iteration: building the simplex and showing it).
        fx.sp.events.onYield = [&] {
            if (fx.sp.events.yields == 2 + 5) s.MinInterrupt = -1;
        };
        ScriptedAnswer question = answerMsg(
            c.answer, "Interrupt received. Do you want to quit minimizing?", "Simplex interrupt");
        question.onShow = [&](const ShownDialog& d) {
            EXPECT_EQ(d.style, 36);
            EXPECT_EQ(s.NIterations, 5);
            EXPECT_EQ(s.MinInterrupt, 0);
        };
        fx.sp.dialogs.push(question);
        if (c.outcome == SimplexOutcome::Minimum)
            fx.sp.dialogs.push(answerMsg(vbOK, kMinimumFound));

        EXPECT_EQ(fx.run(fx.objective(rosenbrock)), c.outcome);

        EXPECT_EQ(fx.sp.dialogs.pending(), 0u);
        EXPECT_EQ(fx.view.stopEnables, 2);  // at the build and again at the question
        if (c.outcome == SimplexOutcome::Stopped) {
            // Iteration 5 was not a display iteration (1, 11, ...): it is shown at the stop.
            EXPECT_EQ(fx.view.progressIterations, (std::vector<std::int32_t>{1, 5}));
            expectBestVertexInParValue(fx.ws);
        }
        expectStatusEmpty(fx.sp.status);
    }
}

TEST(SimplexRun, ConstantObjectiveConvergesAtOnceAfterOneReduction) {
    SimplexFixture fx;
    fx.setParameters({3, 4}, {1, 1});
    fx.sp.dialogs.push(answerMsg(vbOK, kMinimumFound));

    EXPECT_EQ(fx.run(fx.objective([](const std::vector<double>&) { return 7.0; })),
              SimplexOutcome::Minimum);

    // Build 3, reflection 1, contraction 1, reduction 2, axial search 4.
    EXPECT_EQ(fx.ws.minimize.NF, 11);
    EXPECT_EQ(fx.ws.minimize.simplex.NIterations, 1);
    EXPECT_EQ(fx.ws.minimize.simplex.ActionLabel, "Reduction             ");
    // The best vertex is the start point, put back exactly after the axial search's moves.
    EXPECT_EQ(fx.ws.par.ParValue[1], 3);
    EXPECT_EQ(fx.ws.par.ParValue[2], 4);
    EXPECT_NE(fx.view.progressTexts.back().find(
                  "This result required 1 iterations, 11 function calls, and 0 restarts\n"),
              std::string::npos);
}

TEST(SimplexRun, NonFiniteValuesRankWorstAndDoNotStallTheSimplex) {
    const double inf = std::numeric_limits<double>::infinity();
    for (double bad : {std::numeric_limits<double>::quiet_NaN(), inf, -inf}) {
        SCOPED_TRACE(bad);
        SimplexFixture fx;
        // The second vertex lies in the region x1 < 0 where the objective has no value.
        fx.setParameters({0.05, 0.5}, {-0.1, 0.1});
        fx.sp.dialogs.push(answerMsg(vbOK, kMinimumFound));
        auto f = [bad](const std::vector<double>& x) {
            if (x[1] < 0) return bad;
            return (x[1] - 1) * (x[1] - 1) + (x[2] - 1) * (x[2] - 1);
        };

        EXPECT_EQ(fx.run(fx.objective(f)), SimplexOutcome::Minimum);

        EXPECT_LT(fx.best(), 1E-6);
        EXPECT_NEAR(fx.ws.par.ParValue[1], 1, 1E-3);
        EXPECT_NEAR(fx.ws.par.ParValue[2], 1, 1E-3);
    }
}

TEST(SimplexRun, RelativeToleranceWithZeroBestValueEndsWithTheSimplexError) {
    SimplexFixture fx;
    // Vertex 2 is the origin, where the objective is exactly 0.
    fx.setParameters({1, 0}, {-1, 1});
    fx.ws.alg.Tolerance = -1E-6;
    fx.ws.alg.TermFreq = 1;
    fx.sp.dialogs.push(answerMsg(vbOK, "", "Simplex error"));

    auto f = [](const std::vector<double>& x) { return x[1] * x[1] + x[2] * x[2]; };
    EXPECT_EQ(fx.run(fx.objective(f)), SimplexOutcome::ZeroValueError);

    EXPECT_EQ(fx.sp.dialogs.shown().at(0).text,
              "A function value of zero has caused a division by zero error.\r\n"
              "Reset the tolerance to ABSolute or otherwise correct model");
    EXPECT_EQ(fx.sp.dialogs.shown().at(0).style, 80);
    EXPECT_EQ(fx.ws.par.ParValue[1], 1);  // the best vertex (0, 0) is not stored
    EXPECT_EQ(fx.ws.par.ParValue[2], 0);
    EXPECT_EQ(fx.ws.shell.SimplexBuilt, 1);
    ASSERT_EQ(fx.view.progressTexts.size(), 1u);
    EXPECT_NE(fx.view.progressTexts[0].find(" Rel TC> undefined\n"), std::string::npos);
    expectStatusEmpty(fx.sp.status);
}

TEST(SimplexRun, DisplaysFallOnIterationOneAndEveryTermFreqAfter) {
    for (int freq : {0, 1, 3}) {
        SCOPED_TRACE(freq);
        SimplexFixture fx;
        fx.setParameters({-1.2, 1}, {0.1, 0.1});
        fx.ws.alg.TermFreq = static_cast<std::int16_t>(freq);
        fx.sp.dialogs.push(answerMsg(vbOK, kMinimumFound));
        fx.run(fx.objective(rosenbrock));

        auto& its = fx.view.progressIterations;
        ASSERT_FALSE(its.empty());
        its.pop_back();  // the final report
        EXPECT_EQ(fx.view.initialText.empty(), freq == 0);
        if (freq == 0) {
            EXPECT_TRUE(its.empty());
            continue;
        }
        ASSERT_GT(its.size(), 3u);
        for (std::size_t j = 0; j < its.size(); ++j)
            EXPECT_EQ(its[j], 1 + static_cast<int>(j) * freq);
        const bool moves =
            fx.view.progressTexts[0].find("; Action accepted: ") != std::string::npos;
        EXPECT_EQ(moves, freq == 1);
    }
}

TEST(SimplexRun, NextRunResumesTheKeptSimplexAndAsksAboutAPressAfterTheLastRun) {
    SimplexFixture fx;
    fx.setParameters({-1.2, 1}, {0.1, 0.1});
    SimplexState& s = fx.ws.minimize.simplex;
    fx.sp.events.onYield = [&] {
        if (fx.sp.events.yields == 2 + 3) s.MinInterrupt = -1;
    };
    fx.sp.dialogs.push(answerMsg(vbYes, "Do you want to quit minimizing?"));
    EXPECT_EQ(fx.run(fx.objective(rosenbrock)), SimplexOutcome::Stopped);
    const double f1 = s.VertexF[1];

    // The button pressed after the run: nothing clears the request before the next run.
    fx.sp.events.onYield = nullptr;
    s.MinInterrupt = -1;
    fx.codes.clear();
    fx.vectors.clear();
    fx.view.stopCaption.clear();
    ScriptedAnswer question = answerMsg(vbYes, "Do you want to quit minimizing?");
    question.onShow = [&](const ShownDialog&) { EXPECT_EQ(s.NIterations, 1); };
    fx.sp.dialogs.push(question);
    EXPECT_EQ(fx.run(fx.objective(rosenbrock)), SimplexOutcome::Stopped);

    // No new build: the first evaluation is the move's reflected point, with call code 1.
    ASSERT_FALSE(fx.codes.empty());
    EXPECT_EQ(fx.codes[0], 1);
    EXPECT_LE(fx.codes.size(), 4u);
    EXPECT_NE(fx.vectors[0][1], -1.2);
    EXPECT_EQ(fx.view.stopCaption, "");  // a resumed run leaves the caption alone
    EXPECT_NE(fx.view.initialText.find("Starting function value> " +
                                       formatPattern(f1, "####0.#####") + " "),
              std::string::npos);
}

// The maximum-likelihood profile re-minimizes one point with parameter 2 held at 1.5:
// f = (x1 - x2)^2 + (x3 + 1)^2 + 1 has its minimum 1 at x1 = 1.5, x3 = -1.
struct ProfileCase {
    const char* name;
    std::vector<int> answers;  // to the interrupt questions, empty: no interrupt
    SimplexOutcome outcome;
    bool stored;  // the point's result stored in the profile arrays
    std::int16_t profPoint, interruptedPoint;
};

class SimplexProfile : public ::testing::TestWithParam<ProfileCase> {};

TEST_P(SimplexProfile, InterruptQuestionsAndTheStoredPoint) {
    const ProfileCase& c = GetParam();
    SimplexFixture fx;
    fx.setParameters({0, 1.5, 0}, {0.5, 0, 0.5});
    EvaluateState& eval = fx.ws.eval;
    eval.MLProfileOn = true;
    eval.ProfPar = 2;
    eval.NProfPoints = 5;
    eval.ProfPoint = 3;
    redim(eval.ProfNegLnL, 5);
    redim(eval.ProfX, 5);
    SimplexState& s = fx.ws.minimize.simplex;
    std::vector<std::string> panelAtYield;
    fx.sp.events.onYield = [&] {
        panelAtYield.push_back(fx.sp.status.panel(5, 1));
        if (!c.answers.empty() && fx.sp.events.yields == 2 + 5 + 2) s.MinInterrupt = -1;
    };
    const char* questions[] = {"Interrupt received. Do you want to quit the ML procedure?",
                               "Do you want to continue starting with the NEXT point?"};
    for (std::size_t q = 0; q < c.answers.size(); ++q) {
        ScriptedAnswer a = answerMsg(c.answers[q], questions[q], "Simplex interrupt");
        const int style = q == 0 ? 36 : 292;
        a.onShow = [style](const ShownDialog& d) { EXPECT_EQ(d.style, style); };
        fx.sp.dialogs.push(a);
    }
    auto f = [](const std::vector<double>& x) {
        return (x[1] - x[2]) * (x[1] - x[2]) + (x[3] + 1) * (x[3] + 1) + 1;
    };

    EXPECT_EQ(fx.run(fx.objective(f)), c.outcome);

    EXPECT_EQ(fx.sp.dialogs.pending(), 0u);
    EXPECT_EQ(fx.sp.dialogs.messages().size(), c.answers.size());  // no report message
    EXPECT_EQ(eval.ProfPoint, c.profPoint);
    EXPECT_EQ(eval.InterruptedPoint, c.interruptedPoint);
    if (c.stored) {
        EXPECT_NEAR(eval.ProfNegLnL[3], 1, 1E-6);
        EXPECT_EQ(eval.ProfNegLnL[3], fx.best());
        EXPECT_EQ(eval.ProfX[3], 1.5);
    } else {
        EXPECT_EQ(eval.ProfNegLnL[3], 0);
        EXPECT_EQ(eval.ProfX[3], 0);
    }
    expectBestVertexInParValue(fx.ws);
    EXPECT_EQ(fx.ws.par.ParValue[2], 1.5);
    // Iteration 1's display yields with the profile point's status in panel 1.
    ASSERT_GE(panelAtYield.size(), 3u);
    EXPECT_EQ(panelAtYield[2],
              "Calculating profile point 3 of 5, Value of parameter # 2 which is being "
              "profiled is: 1.50000E+00");
    expectStatusEmpty(fx.sp.status);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SimplexProfile,
    ::testing::Values(ProfileCase{"NoInterrupt", {}, SimplexOutcome::Minimum, true, 3, 0},
                      ProfileCase{"QuitTheProfile", {vbYes}, SimplexOutcome::Stopped, false, 7, 3},
                      ProfileCase{"NextPoint", {vbNo, vbYes}, SimplexOutcome::Stopped, false, 3, 0},
                      ProfileCase{"GoOn", {vbNo, vbNo}, SimplexOutcome::Minimum, true, 3, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SimplexRun, AResumeWithoutASimplexOfTheRightSizeBuildsANewOne) {
    SimplexFixture fx;
    fx.setParameters({-1.2, 1}, {0.1, 0.1});
    Build_FuseGroups(fx.ws.par, fx.ws.fuse);
    Build_FreeIndex(fx.ws.par, fx.ws.free, fx.ws.eval);
    fx.ws.shell.SimplexBuilt = 1;  // but no simplex matrix was ever sized
    fx.sp.dialogs.push(answerMsg(vbOK, kMinimumFound));

    EXPECT_EQ(Simplex_Minimize(fx.ws, fx.sp.platform, fx.view, fx.objective(rosenbrock)),
              SimplexOutcome::Minimum);
    EXPECT_EQ(fx.vectors.at(0), (std::vector<double>{0, -1.2, 1}));
    EXPECT_LT(fx.best(), 1E-6);
}

TEST(SimplexRun, NothingToDoWhenEveryStepIsZero) {
    SimplexFixture fx;
    fx.setParameters({1, 2}, {0, 0});
    fx.ws.eval.CovDone = true;
    EXPECT_FALSE(Simplex_Prepare(fx.ws));
    EXPECT_EQ(fx.ws.free.NFree, 0);
    EXPECT_TRUE(fx.ws.eval.CovDone);
}

}  // namespace
}  // namespace qv::test
