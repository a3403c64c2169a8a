// The maximum-likelihood confidence profile on an objective whose profile is known in closed
// form: a correlated two-parameter normal -ln[L], written as twice -ln[L] (likelihood
// constant 0.5), profiled with both minimizers; its re-show, a descending step, interrupts,
// every way out of a run, the step sizes taken from a covariance run, and a normal prior.
#include "evaluate/max_like.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "evaluate/covariance_snapshot.h"
#include "evaluate/profile_table.h"
#include "platform/flushing_dialogs.h"
#include "priors/prior_negl.h"
#include "shell/alg_editor.h"
#include "shell/fuse_groups.h"
#include "support/parameter_set.h"
#include "support/quiet_marquardt_view.h"
#include "support/quiet_simplex_view.h"
#include "support/scripted_platform.h"
#include "support/throttled_yield.h"

namespace qv {
namespace {

using test::answerInput;
using test::answerMsg;
using test::ScriptedAnswer;

const char* const kTitle = "ML parameter estimate evaluation";

// -ln[L] of (a, b): normal, centred on (1, -2), with variances 0.04 and 0.09 and covariance
// 0.01. Profiled over a, the minimum over b lies at b = -2 + 0.25 (a - 1) and the profile's
// -ln[L] is (a - 1)^2 / (2 x 0.04): a normal profile with SE 0.2.
double negLnL(double a, double b) {
    const double x = a - 1, y = b + 2;
    const double det = 0.04 * 0.09 - 0.01 * 0.01;
    return 0.5 * (0.09 * x * x - 2 * 0.01 * x * y + 0.04 * y * y) / det;
}
double profileNegLnL(double a) {
    return (a - 1) * (a - 1) / (2 * 0.04);
}

// The windows as the profile uses them, recording what it asked of them.
class MaxLikeTest : public ::testing::Test, public MaxLikeView {
public:
    Workspace ws;
    test::ScriptedPlatform sp;
    test::QuietSimplexView simplex;
    test::QuietMarquardtView marquardt;
    MarquardtObjective objective;
    int modelCalls = 0;
    // What the user does in the algorithm data editor before closing it.
    std::function<void()> editing;
    int editorShows = 0, plotShows = 0, tableShows = 0, tableCloses = 0, menuShows = 0;
    bool menuShownWhileRunning = false;
    bool interruptMenuShown = false;
    std::vector<bool> interruptMenuStates;
    ProfileStats plotted;  // the statistics the plots were shown with
    Profile plottedProfile;

    SimplexView& simplexView() override { return simplex; }
    MarquardtView& marquardtView() override { return marquardt; }
    void showEditor() override {
        ++editorShows;
        if (editing) editing();
        closingSteps(ws, sp.dialogs);  // the editor's unload
    }
    void setMLInterruptVisible(bool visible) override {
        interruptMenuShown = visible;
        interruptMenuStates.push_back(visible);
    }
    void showDistPlots(const ProfileStats& stats) override {
        ++plotShows;
        plotted = stats;
        plottedProfile = ws.eval;
    }
    void showMaxLikeData(const ProfileStats&) override { ++tableShows; }
    void closeMaxLikeData() override { ++tableCloses; }
    void showMenu() override {
        ++menuShows;
        menuShownWhileRunning = ws.computationRunning();
    }

    void SetUp() override {
        // a at its optimum, b off it; both free.
        test::setParameters(ws.par, ws.free, {1.0, -1.5}, {0.2 / 3, 0.1});
        ws.alg.Tolerance = 1E-13;
        ws.alg.TermFreq = 0;
        Build_FuseGroups(ws.par, ws.fuse);
        Build_FreeIndex(ws.par, ws.free, ws.eval);
        sizePriors();
        // The program's objective with this -ln[L] in place of the model: fuses applied,
        // twice -ln[L], the prior term added in objective units while priors are on.
        objective.evaluate = [this](std::vector<double>& vec, std::int32_t) {
            Apply_Fuses(vec, ws.par, ws.fuse, ws.eval);
            ++modelCalls;
            double f = 2 * negLnL(vec[1], vec[2]);
            if (ws.priors.PriorsOn) {
                Prior_NegLnL(ws.priors, vec, ws.eval.InvLikeConst);
                f += ws.priors.PriorSum;
            }
            return f;
        };
        objective.derivatives = [](std::vector<double>&) {};
    }

    void sizePriors() { setUniformUnbounded(ws.priors, ws.par.NPar); }

    void run() {
        MaxLikeRun r{ws, sp.platform, *this, objective};
        Evaluate_MaxLike(r);
    }

    // The questions of a run up to the editor: the constant 0.5, parameter `par`, `points`
    // points, the minimizer, the editor closed.
    void pushQuestions(const std::string& par, const std::string& points, bool simplexChosen) {
        sp.dialogs.push(
            {answerMsg(vbOK, "This routine will create a series of plots", kTitle),
             answerMsg(vbYes, "Do you want to continue?", kTitle),
             answerInput("0.5", "Enter the constant"),
             answerInput(par, "Choose the parameter number to be profiled:"),
             answerInput(points, "Choose the number of x-y data points per plot:"),
             answerMsg(simplexChosen ? vbYes : vbNo, "Choose 'Yes' to minimize with SIMPLEX")});
    }
    void pushEditorClosed() {
        sp.dialogs.push(answerMsg(vbOK, "Algorithm data, if changed, have been updated"));
    }
    void pushNumericalDerivatives() {
        sp.dialogs.push({answerMsg(vbNo, "Choose 'Yes' if you have provided ANALYTICAL"),
                         answerMsg(vbOK, "NUMERICAL derivatives"), answerMsg(vbNo)});
    }
    void pushReminder() {
        sp.dialogs.push(answerMsg(vbOK, "Your algorithm file may have been automatically edited",
                                  "A friendly reminder"));
    }
    // A whole run of parameter 1 over 25 points with the chosen minimizer.
    void pushRun(bool simplexChosen) {
        pushQuestions("1", "25", simplexChosen);
        pushEditorClosed();
        if (!simplexChosen) pushNumericalDerivatives();
        pushReminder();
    }

    void pushModeDropped() {
        sp.dialogs.push(answerMsg(vbOK,
                                  "The interrupt came before the profile's best point was kept, "
                                  "so there is nothing to show",
                                  "Maximum-likelihood calculations"));
    }

    void expectAllAnswered() { EXPECT_EQ(sp.dialogs.pending(), 0u); }
};

// The truncated normal's SD over +-4 SEs, which a 25-point profile spans.
double truncatedSE(double se) {
    const double phi4 = std::exp(-8.0) / std::sqrt(2 * M_PI);
    const double mass = 2 * NormalCDF(4) - 1;
    return se * std::sqrt(1 - 2 * 4 * phi4 / mass);
}

class BothMinimizers : public MaxLikeTest, public ::testing::WithParamInterface<bool> {};

TEST_P(BothMinimizers, ProfileOfANormalLikelihoodIsNormalWithItsSE) {
    const bool simplexChosen = GetParam();
    pushRun(simplexChosen);
    // A stop pressed too late in the last point for its minimization to answer leaves its note
    // in the minimizers' panel.
    sp.events.onYield = [&] {
        if (ws.eval.MLProfileOn && ws.eval.ProfPoint == 25)
            sp.status.setPanel(5, 2, "Interrupt pending...");
    };
    run();
    expectAllAnswered();

    const EvaluateState& e = ws.eval;
    ASSERT_EQ(e.NProfPoints, 25);
    const double h = 0.2 / 3;
    for (int i = 1; i <= 25; ++i) {
        EXPECT_DOUBLE_EQ(e.ProfX[i], 1 - (13 - i) * h) << i;
        // Relative to the mode point, which is the centre.
        EXPECT_NEAR(e.ProfNegLnL[i], profileNegLnL(e.ProfX[i]), 1E-7) << i;
    }
    EXPECT_EQ(e.MLRun.stats.ModeIndex, 13);
    EXPECT_EQ(e.ProfMode, 1.0);
    EXPECT_NEAR(e.MLRun.stats.EstEV, 1.0, 1E-9);
    EXPECT_NEAR(e.MLRun.stats.EstSE, truncatedSE(0.2), 2E-4);
    EXPECT_DOUBLE_EQ(e.MLRun.stats.PointStep, h);

    EXPECT_EQ(plotShows, 1);
    EXPECT_EQ(tableShows, 1);
    EXPECT_EQ(plotted.ModeIndex, 13);
    // The table: title, empty line, heading, 25 points, empty line, five statistics.
    const std::string table =
        Profile_Table(e, e.MLRun.stats.EstEV, e.ProfMode, e.MLRun.stats.EstDiff,
                      e.MLRun.stats.EstSE, ProfileTableKind::MaxLike);
    std::vector<std::string> lines;
    for (std::size_t at = 0, next; (next = table.find("\r\n", at)) != std::string::npos;
         at = next + 2)
        lines.push_back(table.substr(at, next - at));
    ASSERT_EQ(lines.size(), 3u + 25 + 6);
    EXPECT_EQ(lines[0], "Maximum-likelihood confidence distribution data");
    EXPECT_EQ(lines[3 + 12].substr(0, 39), "   13     1.0000E+000    0.0000E+000   ");
    EXPECT_EQ(lines[3 + 25 + 1], "Max Likelihood:  1.0000E+000   ");
    EXPECT_EQ(sp.beeper.beeps, 1);

    // The profiled parameter back as it was; the other at its minimum for the last point.
    EXPECT_EQ(ws.par.ParValue[1], 1.0);
    EXPECT_EQ(ws.par.StepSize[1], h);
    EXPECT_EQ(ws.free.NFree, 2);
    EXPECT_NEAR(ws.par.ParValue[2], -2 + 0.25 * 0.8, 1E-5);
    EXPECT_EQ(e.LastEval, "ML");
    EXPECT_EQ(e.ProfValid, 1);
    EXPECT_FALSE(e.MLProfileOn);
    EXPECT_EQ(ws.shell.SimplexBuilt, 0);
    EXPECT_FALSE(e.CovDone);
    EXPECT_EQ(e.MinMethod, simplexChosen ? "S" : "M");

    // The main menu back once nothing runs, the status bars cleared.
    EXPECT_EQ(menuShows, 1);
    EXPECT_FALSE(menuShownWhileRunning);
    EXPECT_FALSE(sp.status.barVisible(4));
    EXPECT_EQ(sp.status.panel(5, 1), "");
    EXPECT_EQ(sp.status.panel(5, 2), "");
    EXPECT_EQ(sp.status.panel(4, 1), "");
    // With another free parameter the interrupt menu is never shown.
    EXPECT_EQ(interruptMenuStates, std::vector<bool>{false});
}

INSTANTIATE_TEST_SUITE_P(SimplexAndMarquardt, BothMinimizers, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Simplex" : "Marquardt"; });

TEST_F(MaxLikeTest, QuestionsAreAskedInTheProgramsOwnWords) {
    pushRun(true);
    run();
    const auto& shown = sp.dialogs.shown();
    ASSERT_GE(shown.size(), 6u);
    EXPECT_EQ(shown[0].text,
              "This routine will create a series of plots, and if desired, save the x-y data. "
              "\r\n\r\n"
              "Choose plot 1 to get a likelihood profile plot. \r\n"
              "Choose plot 2 to get a confidence distribution at ML estimates. \r\n"
              "Choose plot 3 to get a mode-centered confidence region plot. \r\n"
              "Choose plot 4 to get a mean-centered confidence region plot. \r\n"
              "Choose plot 5 to get a left to right ascending cumulative plot. \r\n"
              "Choose plot 6 to get a left to right descending cumulative plot. \r\n"
              "Choose plot 7 to get a mode-centered Gaussian distribution plot.");
    EXPECT_EQ(shown[0].style, vbInformation);
    EXPECT_EQ(shown[1].text,
              std::string("First choose the parameter to be profiled, then the number of data "
                          "points. ") +
                  "You may then wisely edit the mid-range of the parameter value and the step "
                  "size. " +
                  "For example, if you choose 101 profile points then profile point 1 will be "
                  "the parameter " +
                  "value - 50 * the step size, profile point 51 will be the parameter value, "
                  "and profile " +
                  "point 101 will be the parameter value + 50 * the step size. " +
                  "This routine is works best when the value of the parameter corresponds to "
                  "the minimum. " +
                  "We suggest you first build a covariance matrix for parameters with non-zero "
                  "step sizes " +
                  "and thus let the statistical machinery determine approximate values for the "
                  "step sizes. " +
                  "Be warned, however, that this choice will automatically change the values "
                  "for step sizes " +
                  "in your algorithm data file." + "\r\n\r\nDo you want to continue?");
    EXPECT_EQ(shown[1].style, vbYesNo + vbQuestion);
    EXPECT_EQ(shown[3].text, "Choose the parameter number to be profiled:\r\n0 < parameter # <= 2");
    EXPECT_EQ(shown[3].defaultAnswer, "");
    EXPECT_EQ(shown[4].text,
              "Choose the number of x-y data points per plot:\r\n0 <= # points <= 1001");
    EXPECT_EQ(shown[4].defaultAnswer, "25");
    EXPECT_EQ(shown[5].text,
              "Choose 'Yes' to minimize with SIMPLEX\r\nChoose 'No' to minimize "
              "with MARQUARDT");
    for (int k : {0, 1, 3, 4, 5}) EXPECT_EQ(shown[k].title, kTitle);
}

// The answers to the points box and the counts they give; a reply asked again is followed
// by the next one. Parameter 2 is fixed, so each point is one evaluation.
TEST_F(MaxLikeTest, NumberOfPointsIsOddFrom3To1001) {
    struct Case {
        std::vector<std::string> replies;
        int points;
    };
    const std::vector<Case> cases = {
        {{"0"}, 25},      {{"1"}, 3},         {{"2"}, 3},       {{"24"}, 25},
        {{"1001"}, 1001}, {{"1002", "7"}, 7}, {{"-1", "7"}, 7}, {{"", "x", "5"}, 5},
        {{"4.5"}, 5},     {{"5.5"}, 7},       {{" 9 "}, 9},
    };
    ws.par.StepSize[2] = 0;
    for (const Case& c : cases) {
        sp.dialogs.push({answerMsg(vbOK), answerMsg(vbYes), answerInput("0.5"), answerInput("1")});
        for (const std::string& reply : c.replies) sp.dialogs.push(answerInput(reply));
        sp.dialogs.push(answerMsg(vbYes));
        pushEditorClosed();
        pushReminder();
        ws.eval.ProfValid = 0;  // no re-show offered
        run();
        EXPECT_EQ(ws.eval.NProfPoints, c.points) << c.replies.front();
        EXPECT_EQ(ws.eval.MLRun.PointsAnswer, c.replies.back());
        EXPECT_EQ(sp.dialogs.pending(), 0u) << c.replies.front();
    }
}

TEST_F(MaxLikeTest, ReshowDrawsTheLastProfileWithoutModelCalls) {
    pushRun(true);
    run();
    const int calls = modelCalls;
    const ProfileStats first = plotted;
    const std::vector<double> firstPDF = ws.eval.ProfPDF;

    sp.dialogs.push({answerMsg(vbOK), answerMsg(vbYes),
                     answerMsg(vbNo,
                               "Do you want to perform minimizations now?\r\n\r\n"
                               "Choosing 'NO' will give you the previous ML plots",
                               kTitle)});
    run();
    expectAllAnswered();
    EXPECT_EQ(modelCalls, calls);
    EXPECT_EQ(plotShows, 2);
    EXPECT_EQ(tableShows, 2);
    EXPECT_EQ(plotted.ModeIndex, first.ModeIndex);
    EXPECT_EQ(plotted.EstEV, first.EstEV);
    EXPECT_EQ(plotted.EstSE, first.EstSE);
    EXPECT_EQ(ws.eval.ProfPDF, firstPDF);
    EXPECT_EQ(ws.free.NFree, 2);
    EXPECT_EQ(ws.par.StepSize[1], 0.2 / 3);
    EXPECT_EQ(ws.eval.ProfValid, 1);
}

TEST_F(MaxLikeTest, NegativeStepGivesAnAscendingProfileWithTheSameMode) {
    const double h = 0.2 / 3;
    ws.par.ParValue[1] = 1 + 3 * h;  // the optimum three steps below the centre
    ws.par.StepSize[1] = -h;
    pushRun(true);
    run();
    expectAllAnswered();
    const EvaluateState& e = ws.eval;
    ASSERT_EQ(e.NProfPoints, 25);
    for (int i = 1; i <= 25; ++i) {
        EXPECT_DOUBLE_EQ(e.ProfX[i], 1 + 3 * h + (i - 13) * h) << i;
        EXPECT_NEAR(e.ProfNegLnL[i], profileNegLnL(e.ProfX[i]), 1E-7) << i;
    }
    EXPECT_EQ(e.ProfX[0], 0);
    EXPECT_EQ(e.ProfNegLnL[0], 0);
    EXPECT_EQ(e.MLRun.stats.ModeIndex, 10);
    EXPECT_DOUBLE_EQ(e.ProfMode, 1.0);
    EXPECT_EQ(e.ProfMode, e.ProfX[10]);
    EXPECT_EQ(e.MLRun.stats.PointStep, h);
    EXPECT_EQ(ws.par.StepSize[1], -h);
    EXPECT_EQ(ws.par.ParValue[1], 1 + 3 * h);
}

// A descending profile of single evaluations (b fixed at -1.5: the smallest -ln[L] at
// a = 1 + h, point 15 as computed) interrupted at point 16, which drops points 15 and 16 and
// the mode with them. Turned round, the mode stays beyond the profile, its value as the loop
// found it, and nothing is read from outside the profile; the user is told why nothing is
// shown, and nothing is offered again.
TEST_F(MaxLikeTest, DescendingProfileWithoutItsModeShowsNothing) {
    const double h = 0.2 / 3;
    ws.par.ParValue[1] = 1 + 3 * h;
    ws.par.StepSize[1] = -h;
    ws.par.StepSize[2] = 0;
    pushQuestions("1", "25", true);
    pushEditorClosed();
    sp.dialogs.push(answerMsg(vbYes, "Interrupt received.  Quit calculations?",
                              "Maximum-likelihood calculations"));
    pushModeDropped();
    pushReminder();
    sp.events.onYield = [&] {
        if (ws.eval.MLProfileOn && ws.eval.ProfPoint == 16 && ws.eval.MLInterrupt == 0 &&
            sp.dialogs.pending() == 3)
            ws.eval.MLInterrupt = -1;
    };
    run();
    expectAllAnswered();
    EXPECT_EQ(plotShows, 0);
    EXPECT_EQ(ws.eval.ProfValid, 0);
    EXPECT_EQ(ws.par.ParValue[1], 1 + 3 * h);
    EXPECT_EQ(ws.par.StepSize[1], -h);
    EXPECT_EQ(ws.eval.NProfPoints, 14);
    EXPECT_EQ(ws.eval.MLRun.stats.ModeIndex, 0);
    EXPECT_NEAR(ws.eval.ProfMode, 1 + h, 1E-12);
    EXPECT_EQ(tableCloses, 1);
}

// With parameter 2 fixed each point is one evaluation and the interrupt menu asks; b at -1.5
// puts the smallest -ln[L] at point 14.
struct MenuInterrupt {
    int atPoint;
    int answer;
    int points;  // N afterwards
    bool shown;  // the statistics and plots shown
};

class InterruptMenu : public MaxLikeTest, public ::testing::WithParamInterface<MenuInterrupt> {};

TEST_P(InterruptMenu, KeepsShortensOrDropsTheProfile) {
    const MenuInterrupt c = GetParam();
    ws.par.StepSize[2] = 0;
    pushQuestions("1", "25", true);
    pushEditorClosed();
    sp.dialogs.push(answerMsg(c.answer, "Interrupt received.  Quit calculations?",
                              "Maximum-likelihood calculations"));
    // Points enough but the best of them dropped: the user is told why nothing is shown.
    const bool told = c.points >= 3 && !c.shown;
    if (told) pushModeDropped();
    pushReminder();
    sp.events.onYield = [&] {
        if (ws.eval.MLProfileOn && ws.eval.ProfPoint == c.atPoint && ws.eval.MLInterrupt == 0 &&
            sp.dialogs.pending() == (told ? 3u : 2u))
            ws.eval.MLInterrupt = -1;
    };
    run();
    expectAllAnswered();
    EXPECT_EQ(sp.dialogs.shown()[sp.dialogs.shown().size() - (told ? 3 : 2)].style,
              vbYesNo + vbQuestion);
    EXPECT_EQ(ws.eval.NProfPoints, c.points);
    EXPECT_EQ(plotShows, c.shown ? 1 : 0);
    EXPECT_EQ(tableShows, c.shown ? 1 : 0);
    if (c.points > 0) {
        EXPECT_EQ(ws.eval.MLRun.stats.ModeIndex, 14);
        EXPECT_EQ(ws.eval.ProfValid, c.shown ? 1 : 0);  // valid only with its mode
    }
    EXPECT_EQ(ws.par.ParValue[1], 1.0);
    EXPECT_EQ(ws.par.StepSize[1], 0.2 / 3);
    EXPECT_EQ(ws.eval.LastEval, "ML");
    EXPECT_EQ(interruptMenuStates, (std::vector<bool>{true, false}));

    // The previous plots are offered again only when there were some to show.
    sp.events.onYield = nullptr;
    sp.dialogs.push({answerMsg(vbOK), answerMsg(vbYes, "Do you want to continue?")});
    if (c.shown)
        sp.dialogs.push(answerMsg(vbNo, "Choosing 'NO' will give you the previous ML plots"));
    else
        sp.dialogs.push({answerInput("0.5", "Enter the constant"),
                         answerInput("", "Choose the parameter number to be profiled:")});
    run();
    expectAllAnswered();
    EXPECT_EQ(plotShows, c.shown ? 2 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    AtPoints, InterruptMenu,
    ::testing::Values(MenuInterrupt{10, vbNo, 25, true},    // go on
                      MenuInterrupt{20, vbYes, 18, true},   // an even count, mode kept
                      MenuInterrupt{16, vbYes, 14, true},   // the mode the last point kept
                      MenuInterrupt{15, vbYes, 13, false},  // the mode among the dropped
                      MenuInterrupt{4, vbYes, 0, false}));  // fewer than 3 left

// The minimizers' own interrupt: quitting the ML procedure at point 20 keeps 18 points.
TEST_P(BothMinimizers, MinimizersInterruptQuitsTheProfile) {
    const bool simplexChosen = GetParam();
    pushQuestions("1", "25", simplexChosen);
    pushEditorClosed();
    if (!simplexChosen) pushNumericalDerivatives();
    const std::string title = simplexChosen ? "Simplex interrupt" : "Marquardt interrupt";
    sp.dialogs.push(answerMsg(vbYes, "Do you want to quit the ML procedure?", title));
    pushReminder();
    // Pressed at the second yield of point 20: the Marquardt clears a request made before
    // its first function call.
    int yieldsAt20 = 0;
    sp.events.onYield = [&] {
        if (ws.eval.ProfPoint != 20 || ++yieldsAt20 != 2) return;
        if (simplexChosen)
            ws.minimize.simplex.MinInterrupt = -1;
        else
            ws.minimize.marquardt.MarquardtInterrupt = -1;
    };
    run();
    expectAllAnswered();
    EXPECT_EQ(ws.eval.InterruptedPoint, 20);
    EXPECT_EQ(ws.eval.NProfPoints, 18);
    EXPECT_EQ(plotShows, 1);
    EXPECT_EQ(ws.eval.MLRun.stats.ModeIndex, 13);
    EXPECT_EQ(ws.par.ParValue[1], 1.0);
}

// Throttled, the Marquardt forms its texts only when the window system can show them, yet
// what the status bars show at each message box (the interrupt's questions at point 6,
// answered to go on or to quit the profile, the reminder) and at the end is what a run that
// writes every text shows there. The clock runs with the model calls, 1 s each.
TEST_F(MaxLikeTest, ThrottledTextsShowWhatWritingEveryTextShows) {
    for (const int answer : {vbNo, vbYes}) {
        std::vector<std::string> atBoxes[2];
        for (int throttled = 0; throttled < 2; ++throttled) {
            sp.status = test::FakeStatusBars{};
            ws.eval.ProfValid = 0;
            ws.par.ParValue[2] = -1.5;
            modelCalls = 0;
            sp.clock.monotonic = 1000;
            test::CountedThrottle events(throttled ? 5 : 1);
            FlushingDialogs dialogs(sp.dialogs,
                                    [&] { atBoxes[throttled].push_back(sp.status.shown()); });
            Platform platform{dialogs, events, sp.status, sp.clock, sp.random, sp.beeper};
            int callsAt6 = 0;
            MarquardtObjective timed = objective;
            timed.evaluate = [&](std::vector<double>& vec, std::int32_t code) {
                const double f = objective.evaluate(vec, code);
                sp.clock.monotonic = 1000 + modelCalls;
                if (ws.eval.ProfPoint == 6 && ++callsAt6 == 4)
                    ws.minimize.marquardt.MarquardtInterrupt = -1;
                return f;
            };
            pushQuestions("1", "7", false);
            pushEditorClosed();
            pushNumericalDerivatives();
            sp.dialogs.push(answerMsg(answer, "Do you want to quit the ML procedure?"));
            if (answer == vbNo) sp.dialogs.push(answerMsg(vbNo, "starting with the NEXT point"));
            pushReminder();
            MaxLikeRun r{ws, platform, *this, timed};
            Evaluate_MaxLike(r);
            expectAllAnswered();
            atBoxes[throttled].push_back(sp.status.shown());
        }
        EXPECT_EQ(atBoxes[1], atBoxes[0]);
        EXPECT_EQ(ws.eval.NProfPoints, answer == vbNo ? 7 : 4);
    }
}

// Interrupt requests left over from before the run ask nothing.
TEST_F(MaxLikeTest, StaleInterruptRequestsAreClearedAtTheStart) {
    ws.eval.MLInterrupt = -1;
    ws.minimize.simplex.MinInterrupt = -1;
    ws.minimize.marquardt.MarquardtInterrupt = -1;
    pushRun(true);
    run();
    expectAllAnswered();
    EXPECT_EQ(ws.eval.NProfPoints, 25);

    ws.eval.MLInterrupt = -1;
    ws.eval.ProfValid = 0;
    ws.par.StepSize[2] = 0;
    pushRun(true);
    run();
    expectAllAnswered();
    EXPECT_EQ(ws.eval.NProfPoints, 25);
}

// The point line and the time left, measured on the monotonic clock: 5 s a point, whatever
// the time of day does (here it passes midnight).
TEST_F(MaxLikeTest, ProgressAndTimeLeftOnTheMonotonicClock) {
    ws.par.StepSize[2] = 0;
    sp.clock.seconds = 86399;
    sp.clock.monotonicStep = 5;
    std::vector<std::string> pointLines, remaining, timeLeft;
    sp.events.onYield = [&] {
        if (!ws.eval.MLProfileOn) return;
        pointLines.push_back(sp.status.panel(5, 1));
        remaining.push_back(sp.status.panel(4, 1));
        timeLeft.push_back(sp.status.panel(4, 2));
        sp.clock.seconds = 3;
    };
    pushRun(true);
    run();
    expectAllAnswered();
    // Yields: at the constant's question and after set-up, then per point one after its line
    // and one after its estimate.
    ASSERT_EQ(pointLines.size(), 2u + 2 * 25);
    EXPECT_EQ(pointLines[2],
              "Calculating profile point 1 of 25, Value of parameter # 1 which is being "
              "profiled is: 2.0000E-01");
    EXPECT_EQ(remaining[3], "Minimizations remaining:  24");
    EXPECT_EQ(timeLeft[3], "Estimated time remaining (m:s): 2:00");
    EXPECT_EQ(timeLeft[5], "Estimated time remaining (m:s): 1:55");
    EXPECT_EQ(remaining.back(), "Minimizations remaining:  0");
    EXPECT_EQ(timeLeft.back(), "Estimated time remaining (m:s): 0:00");
}

// A normal prior on a (mean 1.2, SD 0.2) enters once: the profile is the sum of the two
// -ln[L]s, with its mode at their joint optimum 1.1, where the minimizers put it.
TEST_P(BothMinimizers, NormalPriorCountsOnceAndPutsTheModeAtTheOptimum) {
    const bool simplexChosen = GetParam();
    ws.priors.PriorsOn = true;
    ws.priors.PriorCode[1] = "N";
    ws.priors.PriorMean1[1] = 1.2;
    ws.priors.PriorSD1[1] = 0.2;
    ws.par.ParValue[1] = 1.1;
    ws.par.StepSize[1] = 0.05;
    ws.par.ParValue[2] = -1.43;
    ws.par.StepSize[2] = 0.0937;
    pushRun(simplexChosen);
    run();
    expectAllAnswered();
    const EvaluateState& e = ws.eval;
    const auto total = [](double a) {
        return profileNegLnL(a) + 0.5 * (a - 1.2) * (a - 1.2) / 0.04;
    };
    EXPECT_EQ(e.MLRun.stats.ModeIndex, 13);
    EXPECT_EQ(e.ProfMode, 1.1);
    for (int i = 1; i <= 25; ++i)
        EXPECT_NEAR(e.ProfNegLnL[i], total(e.ProfX[i]) - total(1.1), 1E-7) << i;
    EXPECT_NEAR(e.MLRun.stats.EstEV, 1.1, 1E-9);
}

// An objective that gives no number from point `from` on (b fixed, so single evaluations, or
// re-minimized): the profile ends there with a message and keeps the points before it, as an
// interrupt does; no minimizer is started at that point, and the statistics shown are those of
// the points kept, here checked by Simpson's rule on their -ln[L].
struct NonFiniteProfile {
    const char* name;
    const char* method;  // "S", "M", or "" for single evaluations
    int from;            // the first point without a number
    double value;        // what the objective gives there
};

class NonFiniteProfiles : public MaxLikeTest,
                          public ::testing::WithParamInterface<NonFiniteProfile> {};

TEST_P(NonFiniteProfiles, EndTheProfileWithAMessageAndKeepThePointsBefore) {
    const NonFiniteProfile c = GetParam();
    const double h = 0.2 / 3;
    const bool single = std::string(c.method).empty();
    if (single) ws.par.StepSize[2] = 0;
    // Points ascend from 1 - 12 h; point `from` and those above it give no number.
    const double edge = 1 - (13 - c.from) * h - h / 2;
    int callsAtEdgePoint = 0;
    const ObjectiveFn finite = objective.evaluate;
    objective.evaluate = [&, finite](std::vector<double>& vec, std::int32_t code) {
        if (vec[1] < edge) return finite(vec, code);
        if (vec[1] < edge + h) ++callsAtEdgePoint;
        return c.value;
    };
    pushQuestions("1", "25", std::string(c.method) != "M");
    pushEditorClosed();
    if (std::string(c.method) == "M") pushNumericalDerivatives();
    const int kept = c.from - 1;
    sp.dialogs.push(answerMsg(
        vbOK,
        "The -ln[L] at profile point " + std::to_string(c.from) + " is not a finite number, so " +
            (kept >= 3 ? "the profile ends with the " + std::to_string(kept) + " points before it"
                       : std::string("no confidence distribution can be formed; nothing is "
                                     "shown")),
        kTitle));
    pushReminder();
    run();
    expectAllAnswered();
    EXPECT_EQ(callsAtEdgePoint, 1);
    EXPECT_EQ(ws.par.ParValue[1], 1.0);
    EXPECT_EQ(ws.par.StepSize[1], h);
    if (kept < 3) {
        EXPECT_EQ(ws.eval.NProfPoints, 0);
        EXPECT_EQ(plotShows, 0);
        return;
    }
    ASSERT_EQ(ws.eval.NProfPoints, kept);
    EXPECT_EQ(plotShows, 1);
    EXPECT_EQ(tableShows, 1);
    EXPECT_EQ(ws.eval.ProfValid, 1);
    // Simpson's weights 1, 4, 2, ..., 4, 1 over the odd number of points kept.
    double area = 0, m1 = 0, m2 = 0;
    for (int i = 1; i <= kept; ++i) {
        const double a = 1 - (13 - i) * h;
        const double w = i == 1 || i == kept ? 1 : i % 2 == 0 ? 4 : 2;
        const double nl = single ? negLnL(a, -1.5) : profileNegLnL(a);
        const double r = std::exp(-nl);
        area += w * r;
        m1 += w * a * r;
        m2 += w * a * a * r;
    }
    const double mean = m1 / area;
    EXPECT_NEAR(plotted.EstEV, mean, 1E-6);
    EXPECT_NEAR(plotted.EstSE, std::sqrt(m2 / area - mean * mean), 1E-6);
    EXPECT_EQ(plotted.ModeIndex, kept);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NonFiniteProfiles,
    ::testing::Values(NonFiniteProfile{"SingleEvaluations", "", 8, std::nan("")},
                      NonFiniteProfile{"SimplexWithTooFewBefore", "S", 3, std::nan("")},
                      NonFiniteProfile{"MarquardtAtAnInfinity", "M", 6, HUGE_VAL}),
    [](const auto& info) { return std::string(info.param.name); });

// Step sizes from a covariance run: each SE goes to the parameter it belongs to; a grid
// without a reliable SE is refused and the question asked again.
TEST_F(MaxLikeTest, StepsFromACovarianceGridFollowTheirParameters) {
    test::setParameters(ws.par, ws.free, {1.0, -1.5, 7.0}, {0.2 / 3, 0.1, 0.05});
    sizePriors();
    auto cov = std::make_shared<CovarianceSnapshot>();
    cov->NPar = 3;
    cov->NFreeCov = 2;
    cov->CovFreeIdx = {0, 1, 3};  // parameter 2 was fixed in that run
    cov->CovResults.redim(3, 3, 3);
    cov->CovResults(0, 1, 2) = 0.3;
    cov->CovResults(0, 2, 2) = -1;  // no reliable SE on grid 2
    cov->CovResults(0, 1, 3) = 0.6;
    cov->CovResults(0, 2, 3) = 1.5;
    ws.eval.CovLast = cov;
    ws.eval.CovDone = true;

    pushQuestions("1", "25", true);
    sp.dialogs.push({answerInput("2",
                                 "Base step sizes on SD's from covariance grid 1, 2, 3, "
                                 "No or Quit?\r\nPlease enter 1, 2, 3, N, or Q"),
                     answerMsg(vbOK, "Covariance grid 2", kTitle), answerInput(" 3"),
                     answerInput("x"), answerInput("3")});
    std::vector<double> steps;
    editing = [&] {
        steps = ws.par.StepSize;
        ws.par.StepSize[1] = 0;  // and leave
    };
    pushEditorClosed();
    sp.dialogs.push(answerMsg(vbOK,
                              "The parameter chosen has a step size of zero; please try "
                              "again",
                              kTitle));
    pushReminder();
    run();
    expectAllAnswered();
    ASSERT_EQ(steps.size(), 4u);
    // 8 SEs over the 24 intervals.
    EXPECT_DOUBLE_EQ(steps[1], 0.6 / 3);
    EXPECT_EQ(steps[2], 0.1);
    EXPECT_DOUBLE_EQ(steps[3], 1.5 / 3);
    const auto& shown = sp.dialogs.shown();
    const auto refusal = std::find_if(shown.begin(), shown.end(), [](const auto& d) {
        return d.text.find("Covariance grid 2") != std::string::npos;
    });
    ASSERT_NE(refusal, shown.end());
    EXPECT_EQ(refusal->style, vbExclamation);
    EXPECT_EQ(ws.eval.NProfPoints, 0);
}

// Every way out of a run: what it leaves of the record, the steps, NFree and the value.
struct Exit {
    const char* name;
    std::function<void(MaxLikeTest&)> script;
    std::string lastEval;  // "BP": as it was before the run
    int profValid;
    int points;
    bool reminder;
    double step1 = 0.2 / 3;  // the profiled parameter's step afterwards
};

class Exits : public MaxLikeTest, public ::testing::WithParamInterface<Exit> {};

TEST_P(Exits, LeaveTheRecordAndTheParametersAsTheySay) {
    const Exit& c = GetParam();
    // A Bayesian profile of 5 points in the record, which an ML run that computes nothing
    // must leave to be offered again.
    ws.eval.LastEval = "BP";
    ws.eval.ProfValid = 1;
    ws.eval.NProfPoints = 5;
    Size_Profile(ws.eval, 5);
    c.script(*this);
    if (c.reminder) pushReminder();
    run();
    expectAllAnswered();
    EXPECT_EQ(ws.eval.LastEval, c.lastEval);
    EXPECT_EQ(ws.eval.ProfValid, c.profValid);
    EXPECT_EQ(ws.eval.NProfPoints, c.points);
    EXPECT_EQ(ws.par.ParValue[1], 1.0);
    EXPECT_EQ(ws.par.StepSize[1], c.step1);
    EXPECT_EQ(ws.par.StepSize[2], 0.1);
    EXPECT_EQ(ws.free.NFree, c.step1 == 0 ? 1 : 2);
    EXPECT_EQ(ws.shell.SimplexBuilt, 0);
    EXPECT_FALSE(ws.eval.MLProfileOn);
    EXPECT_EQ(menuShows, 1);
    EXPECT_FALSE(menuShownWhileRunning);
    EXPECT_EQ(plotShows, c.lastEval == "ML" && c.profValid == 1 ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    EveryWayOut, Exits,
    ::testing::Values(
        Exit{"Declined",
             [](MaxLikeTest& t) {
                 t.sp.dialogs.push({answerMsg(vbOK), answerMsg(vbNo)});
             },
             "BP", 1, 5, false},
        Exit{"NoParameter",
             [](MaxLikeTest& t) {
                 t.sp.dialogs.push({answerMsg(vbOK), answerMsg(vbYes), answerInput("0.5"),
                                    answerInput("3"), answerInput("0"), answerInput("")});
             },
             "BP", 1, 5, false},
        Exit{"QuitAtTheStepQuestion",
             [](MaxLikeTest& t) {
                 t.ws.eval.CovDone = true;
                 t.pushQuestions("1", "25", true);
                 t.sp.dialogs.push(answerInput("q"));
             },
             "BP", 1, 0, false},
        Exit{"ZeroStep",
             [](MaxLikeTest& t) {
                 t.pushQuestions("1", "25", true);
                 t.editing = [&t] { t.ws.par.StepSize[1] = 0; };
                 t.pushEditorClosed();
                 t.sp.dialogs.push(answerMsg(vbOK,
                                             "The parameter chosen has a step size of "
                                             "zero; please try again"));
             },
             "BP", 0, 0, true, 0},
        Exit{"DerivativeChoiceCancelled",
             [](MaxLikeTest& t) {
                 t.pushQuestions("1", "25", false);
                 t.pushEditorClosed();
                 t.sp.dialogs.push(answerMsg(vbCancel, "Choose 'Yes' if you have provided"));
             },
             "ML", 0, 25, true},
        Exit{"ConstantNotPositive",
             [](MaxLikeTest& t) {
                 // A model that reports its observations, with no degrees of freedom left.
                 t.ws.model.call.NObs = 2;
                 t.ws.eval.NFreeCov = 2;
                 t.ws.eval.ObjAtEstimate = 1;
                 t.sp.dialogs.push({answerMsg(vbOK), answerMsg(vbYes), answerInput("1"),
                                    answerInput("25"), answerMsg(vbYes)});
                 t.pushEditorClosed();
                 t.sp.dialogs.push(answerMsg(vbOK, "Cannot accept a negative or zero constant"));
             },
             "ML", 0, 25, true},
        Exit{"Completed", [](MaxLikeTest& t) { t.pushRun(true); }, "ML", 1, 25, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qv
