// The Bayesian posterior profile on objectives whose marginal posterior is known in closed
// form: correlated normal -ln[L]s written as twice -ln[L] (likelihood constant 0.5, so
// InvLikeConst 2), integrated over one and over two other parameters, over wide spans and over
// the covariance-based box; a normal prior against the conjugate posterior; a centre so far
// from the optimum that exp(-(f - RefNegLnL)) overflows. Then the set-up's answers, limits,
// interrupts, the re-show and every way out of a run.
#include "evaluate/bayes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "evaluate/bivar_grid.h"
#include "evaluate/covariance_snapshot.h"
#include "evaluate/profile_setup.h"
#include "platform/flushing_dialogs.h"
#include "priors/prior_negl.h"
#include "shell/alg_editor.h"
#include "shell/fuse_groups.h"
#include "support/parameter_set.h"
#include "support/scripted_platform.h"
#include "support/throttled_yield.h"

namespace qv {
namespace {

using test::answerInput;
using test::answerMsg;
using test::ScriptedAnswer;

const char* const kTitle = "Bayesian parameter estimate evaluation";

// A normal -ln[L] 0.5 (v - mu)' P (v - mu) over parameters 1..d, P the inverse of `cov`.
struct NormalNegLnL {
    std::vector<double> mu;              // 1..d
    std::vector<std::vector<double>> P;  // 1..d x 1..d

    NormalNegLnL(std::vector<double> centre, const std::vector<std::vector<double>>& cov)
        : mu(std::move(centre)) {
        // Gauss-Jordan on [cov | I].
        const int d = static_cast<int>(cov.size());
        std::vector<std::vector<double>> a(d, std::vector<double>(2 * d, 0));
        for (int i = 0; i < d; ++i) {
            for (int j = 0; j < d; ++j) a[i][j] = cov[i][j];
            a[i][d + i] = 1;
        }
        for (int c = 0; c < d; ++c) {
            const double pivot = a[c][c];
            for (double& v : a[c]) v /= pivot;
            for (int r = 0; r < d; ++r) {
                if (r == c) continue;
                const double f = a[r][c];
                for (int j = 0; j < 2 * d; ++j) a[r][j] -= f * a[c][j];
            }
        }
        P.assign(d + 1, std::vector<double>(d + 1, 0));
        for (int i = 0; i < d; ++i)
            for (int j = 0; j < d; ++j) P[i + 1][j + 1] = a[i][d + j];
        mu.insert(mu.begin(), 0.0);
    }
    double operator()(const std::vector<double>& v) const {
        const int d = static_cast<int>(mu.size()) - 1;
        double q = 0;
        for (int i = 1; i <= d; ++i)
            for (int j = 1; j <= d; ++j) q += (v[i] - mu[i]) * P[i][j] * (v[j] - mu[j]);
        return 0.5 * q;
    }
};

// (a, b) normal about (1, -2) with variances 0.04 and 0.09 and covariance 0.01: a's marginal
// is normal with SD 0.2, and given a, b is normal about -2 + 0.25 (a - 1) with SD
// sqrt(0.0875).
const std::vector<std::vector<double>> kCov2{{0.04, 0.01}, {0.01, 0.09}};

// d independent parameters of variance 1.
std::vector<std::vector<double>> unitCovariance(int d) {
    std::vector<std::vector<double>> cov(d, std::vector<double>(d, 0));
    for (int i = 0; i < d; ++i) cov[i][i] = 1;
    return cov;
}

double marginalNegLnL(double a) {
    return (a - 1) * (a - 1) / (2 * 0.04);
}

// The SD of a normal of SD `se` truncated at +-4 SEs, which a 25-point profile spans.
double truncatedSE(double se) {
    const double phi4 = std::exp(-8.0) / std::sqrt(2 * M_PI);
    const double mass = 2 * NormalCDF(4) - 1;
    return se * std::sqrt(1 - 2 * 4 * phi4 / mass);
}

class BayesTest : public ::testing::Test, public BayesView {
public:
    Workspace ws;
    test::ScriptedPlatform sp;
    std::function<double(const std::vector<double>&)> negLnL;
    ObjectiveFn objective;
    long modelCalls = 0;
    std::function<void()> editing;  // what the user does in the editor before closing it
    int editorShows = 0, plotShows = 0, bivarShows = 0, tableShows = 0, tableCloses = 0,
        menuShows = 0;
    bool menuShownWhileRunning = false, menuHidden = false;
    std::vector<bool> interruptMenu, otherMenus;
    ProfileStats plotted;
    BivarGrid bivarPlotted;

    void showEditor() override {
        ++editorShows;
        if (editing) editing();
        closingSteps(ws, sp.dialogs);  // the editor's unload
    }
    void setBayesianInterruptVisible(bool visible) override { interruptMenu.push_back(visible); }
    void setOtherMenusVisible(bool visible) override { otherMenus.push_back(visible); }
    void hideMenu() override { menuHidden = true; }
    void showMenu() override {
        ++menuShows;
        menuShownWhileRunning = ws.computationRunning();
    }
    void showDistPlots(const ProfileStats& stats) override {
        ++plotShows;
        plotted = stats;
    }
    void showBivarPlot(const BivarGrid& grid) override {
        ++bivarShows;
        bivarPlotted = grid;
    }
    void showPosteriorData(const ProfileStats&) override { ++tableShows; }
    void closePosteriorData() override { ++tableCloses; }

    void SetUp() override {
        useNormal({1.0, -2.0}, kCov2, {0.2 / 3, 0.05});
        objective = [this](std::vector<double>& vec, std::int32_t code) {
            EXPECT_EQ(code, 1);
            Apply_Fuses(vec, ws.par, ws.fuse, ws.eval);
            ++modelCalls;
            double f = 2 * negLnL(vec);
            if (ws.priors.PriorsOn) {
                Prior_NegLnL(ws.priors, vec, ws.eval.InvLikeConst);
                f += ws.priors.PriorSum;
            }
            return f;
        };
    }

    // Parameters at `centre` with `steps`, the -ln[L] normal about `mu` (the centre unless
    // given).
    void useNormal(const std::vector<double>& centre, const std::vector<std::vector<double>>& cov,
                   const std::vector<double>& steps, std::vector<double> mu = {}) {
        test::setParameters(ws.par, ws.free, centre, steps);
        Build_FuseGroups(ws.par, ws.fuse);
        Build_FreeIndex(ws.par, ws.free, ws.eval);
        NormalNegLnL normal(mu.empty() ? centre : mu, cov);
        negLnL = [normal](const std::vector<double>& v) { return normal(v); };
        setUniformUnbounded(ws.priors, ws.par.NPar);
    }

    void run() {
        BayesRun r{ws, sp.platform, *this, objective};
        Evaluate_Bayesian(r);
    }

    void pushOpening() {
        sp.dialogs.push({answerMsg(vbOK, "This routine will create a series of plots", kTitle),
                         answerMsg(vbYes, "Do you want to continue?", kTitle)});
    }
    // The constant 0.5, the parameter and the number of points.
    void pushChoice(const std::string& par, const std::string& points) {
        sp.dialogs.push(
            {answerInput("0.5", "Enter the constant"),
             answerInput(par, "Choose the parameter number to be evaluated or Quit: "),
             answerInput(points, "Choose the number of data points for profile parameter:")});
    }
    void pushGrid(const std::string& g) {
        sp.dialogs.push(answerInput(g, "Choose the number of data points for grid parameter:"));
    }
    void pushEditorClosed() {
        sp.dialogs.push(answerMsg(vbOK, "Algorithm data, if changed, have been updated"));
    }
    void pushBivarOffer(int answer) {
        sp.dialogs.push(answerMsg(answer, "Do you want to view a bivariate plot of parameters",
                                  "Bivariate plot"));
    }
    void pushReminder() {
        sp.dialogs.push(answerMsg(vbOK, "Your algorithm file may have been automatically edited",
                                  "A friendly reminder"));
    }
    // A whole run of parameter 1 with `points` points and, with others free, `grid` grid
    // points; the bivariate plot declined.
    void pushRun(const std::string& points, const std::string& grid, bool bivariate) {
        pushOpening();
        pushChoice("1", points);
        if (!grid.empty()) pushGrid(grid);
        pushEditorClosed();
        if (bivariate) pushBivarOffer(vbNo);
        pushReminder();
    }
    // The same with the bivariate plot viewed (after `notice`, when given) and its save
    // cancelled.
    void pushRunViewingThePlot(const std::string& points, const std::string& grid,
                               std::vector<ScriptedAnswer> notice = {}) {
        pushOpening();
        pushChoice("1", points);
        pushGrid(grid);
        pushEditorClosed();
        pushBivarOffer(vbYes);
        sp.dialogs.push(std::move(notice));
        sp.dialogs.push(test::cancelFile(test::DialogKind::SaveFile));
        pushReminder();
    }
    void expectAllAnswered() { EXPECT_EQ(sp.dialogs.pending(), 0u); }
};

// Integrated over b on a wide grid, the posterior of a is its marginal, normal with SD 0.2:
// each point's -ln[posterior] relative to the mode is (a - 1)^2 / 0.08. The grid is the joint
// density, the centre cell weighing exactly 1; the plot and the grid file follow.
TEST_F(BayesTest, OneIntegratedParameterGivesTheMarginalPosterior) {
    pushRunViewingThePlot("25", "101");
    run();
    expectAllAnswered();

    const EvaluateState& e = ws.eval;
    const BayesRunState& r = e.BayesRun;
    ASSERT_EQ(e.NProfPoints, 25);
    EXPECT_EQ(e.NGridPoints, 101);
    EXPECT_EQ(modelCalls, 1 + 25 * 101);
    const double h = 0.2 / 3;
    for (int i = 1; i <= 25; ++i) {
        EXPECT_DOUBLE_EQ(e.ProfX[i], 1 - (13 - i) * h) << i;
        EXPECT_NEAR(e.ProfNegLnL[i], marginalNegLnL(e.ProfX[i]), 1E-9) << i;
    }
    EXPECT_EQ(r.stats.ModeIndex, 13);
    EXPECT_NEAR(r.stats.EstEV, 1.0, 1E-12);
    EXPECT_NEAR(r.stats.EstSE, truncatedSE(0.2), 2E-4);
    EXPECT_EQ(plotShows, 1);
    EXPECT_EQ(tableShows, 1);
    EXPECT_EQ(plotted.ModeIndex, 13);

    ASSERT_EQ(bivarShows, 1);
    const BivarGrid& g = bivarPlotted;
    EXPECT_EQ(g.ParX, 1);
    EXPECT_EQ(g.ParY, 2);
    EXPECT_EQ(g.NX, 25);
    EXPECT_EQ(g.NY, 101);
    EXPECT_FALSE(g.RelativeToPeak);
    EXPECT_EQ(g.BivarDensity(13, 51), 1.0);  // the reference vector itself
    EXPECT_DOUBLE_EQ(g.BivarY[1], -2 - 50 * 0.05);
    EXPECT_DOUBLE_EQ(g.BivarY[101], -2 + 50 * 0.05);
    // A cell's weight is the joint density relative to the centre's.
    const double a = g.BivarX[5], b = g.BivarY[40];
    EXPECT_NEAR(g.BivarDensity(5, 40), std::exp(-negLnL({0, a, b})), 1E-13);
    EXPECT_EQ(g.BivarPeak, 1.0);
    EXPECT_EQ(g.BivarPeakX, 1.0);
    EXPECT_EQ(g.BivarPeakY, -2.0);

    // The parameter set as it was; the profiled parameter free again.
    EXPECT_EQ(ws.par.ParValue[1], 1.0);
    EXPECT_EQ(ws.par.ParValue[2], -2.0);
    EXPECT_EQ(ws.par.StepSize[1], h);
    EXPECT_EQ(ws.free.NFree, 2);
    EXPECT_EQ(e.LastEval, "BP");
    EXPECT_EQ(e.ProfValid, 1);
    EXPECT_FALSE(e.BayesProfileOn);
    EXPECT_EQ(menuShows, 1);
    EXPECT_FALSE(menuShownWhileRunning);
    EXPECT_TRUE(menuHidden);
    EXPECT_EQ(interruptMenu, (std::vector<bool>{true, false}));
    EXPECT_EQ(otherMenus, (std::vector<bool>{false, true}));
    EXPECT_EQ(sp.status.panel(2, 1), "2525 function calls required");
    EXPECT_EQ(sp.status.panel(2, 3), "Integrating probabilities for profile parameter #1");
    EXPECT_FALSE(sp.status.barVisible(2));
    EXPECT_FALSE(sp.status.barVisible(3));
    EXPECT_FALSE(sp.status.barVisible(4));
    EXPECT_EQ(sp.status.panel(5, 1), "");
    EXPECT_EQ(sp.status.panel(3, 1), "");
}

// Over two integrated parameters the posterior of a is still its marginal, normal with SD 0.2.
TEST_F(BayesTest, TwoIntegratedParametersGiveTheMarginalPosterior) {
    const std::vector<std::vector<double>> cov{
        {0.04, 0.01, 0.006}, {0.01, 0.09, 0.02}, {0.006, 0.02, 0.16}};
    useNormal({1.0, -2.0, 3.0}, cov, {0.2 / 3, 0.1, 0.15});
    pushRun("25", "41", false);
    run();
    expectAllAnswered();

    const EvaluateState& e = ws.eval;
    ASSERT_EQ(e.NProfPoints, 25);
    EXPECT_EQ(modelCalls, 1 + 25 * 41 * 41);
    for (int i = 1; i <= 25; ++i)
        EXPECT_NEAR(e.ProfNegLnL[i], marginalNegLnL(e.ProfX[i]), 1E-7) << i;
    EXPECT_NEAR(e.BayesRun.stats.EstSE, truncatedSE(0.2), 2E-4);
    EXPECT_EQ(sp.status.panel(2, 1), "42025 function calls required");
    // No bivariate grid with two integrated parameters.
    EXPECT_EQ(e.BayesRun.bivar.NX, 0);
    EXPECT_EQ(bivarShows, 0);
}

// Steps from grid 1 of a covariance run: b's grid spans +-3.5 of its SEs, a's profile +-4.
// The sum over the grid is the midpoint rule for the integral over the box widened by half a
// step on each side, which the conditional normal of b gives in closed form. Grid 2, without a
// reliable SE for b, is refused and the question asked again.
TEST_F(BayesTest, CovarianceBasedStepsIntegrateOverTheTruncatedBox) {
    auto cov = std::make_shared<CovarianceSnapshot>();
    cov->NPar = 2;
    cov->NFreeCov = 2;
    cov->CovFreeIdx = {0, 1, 2};
    cov->CovResults.redim(2, 2, 3);
    cov->CovResults(0, 1, 1) = 0.2;
    cov->CovResults(0, 2, 1) = 0.3;
    cov->CovResults(0, 1, 2) = 0.2;
    cov->CovResults(0, 2, 2) = -1;
    ws.eval.CovLast = cov;
    ws.eval.CovDone = true;

    pushOpening();
    pushChoice("1", "25");
    pushGrid("25");
    sp.dialogs.push({answerInput("2",
                                 "Base step sizes on SD's from covariance grid 1, 2, 3, "
                                 "No or Quit?"),
                     answerMsg(vbOK, "Covariance grid 2", kTitle), answerInput("1")});
    pushEditorClosed();
    pushBivarOffer(vbNo);
    pushReminder();
    std::vector<double> stepsInEditor;
    editing = [&] { stepsInEditor = ws.par.StepSize; };
    run();
    expectAllAnswered();

    ASSERT_EQ(stepsInEditor.size(), 3u);
    const double sb = 0.3 * 7 / 24, h = 0.2 * 24 / 72;
    EXPECT_DOUBLE_EQ(stepsInEditor[2], sb);
    EXPECT_DOUBLE_EQ(stepsInEditor[1], h);
    EXPECT_EQ(ws.eval.InputReply, "1");

    // The box [-2 - 3.5 x 0.3 - sb/2, -2 + 3.5 x 0.3 + sb/2] under b given a.
    const double lo = -2 - 1.05 - sb / 2, hi = -2 + 1.05 + sb / 2, sdb = std::sqrt(0.0875);
    auto boxNegLnL = [&](double a) {
        const double m = -2 + 0.25 * (a - 1);
        const double mass = NormalCDF((hi - m) / sdb) - NormalCDF((lo - m) / sdb);
        return marginalNegLnL(a) - std::log(mass);
    };
    const EvaluateState& e = ws.eval;
    ASSERT_EQ(e.NProfPoints, 25);
    for (int i = 1; i <= 25; ++i) {
        const double a = e.ProfX[i];
        // The midpoint sum's own error, from the slopes at the box's edges, is below 5E-5.
        EXPECT_NEAR(e.ProfNegLnL[i], boxNegLnL(a) - boxNegLnL(1.0), 5E-5) << i;
    }
    // The box is felt: at the ends of the profile b's conditional mass is cut by 1E-3.
    EXPECT_GT(e.ProfNegLnL[1] - marginalNegLnL(e.ProfX[1]), 5E-4);
    EXPECT_EQ(ws.par.StepSize[2], sb);  // the covariance-based step stays
    EXPECT_EQ(ws.par.StepSize[1], h);
}

// A normal prior N(0, 0.2) on a and a likelihood whose marginal in a is N(1, 0.2), with the
// constant 0.5 (InvLikeConst 2): the posterior is the conjugate N(0.5, sqrt(0.02)). The
// prior enters once: doubling it (adding PriorSum after the division) would centre it on 1/3.
TEST_F(BayesTest, NormalPriorGivesTheConjugatePosterior) {
    const double sd = std::sqrt(0.02);
    useNormal({0.5, -2.125}, kCov2, {sd / 3, 0.05}, {1.0, -2.0});
    ws.priors.PriorsOn = true;
    ws.priors.PriorCode[1] = "N";
    ws.priors.PriorMean1[1] = 0;
    ws.priors.PriorSD1[1] = 0.2;
    pushRun("25", "101", true);
    run();
    expectAllAnswered();

    const EvaluateState& e = ws.eval;
    EXPECT_EQ(e.InvLikeConst, 2.0);
    ASSERT_EQ(e.NProfPoints, 25);
    for (int i = 1; i <= 25; ++i) {
        const double a = e.ProfX[i];
        EXPECT_NEAR(e.ProfNegLnL[i], (a - 0.5) * (a - 0.5) / (2 * 0.02), 1E-8) << i;
    }
    EXPECT_EQ(e.BayesRun.stats.ModeIndex, 13);
    EXPECT_NEAR(e.BayesRun.stats.EstEV, 0.5, 1E-12);
    EXPECT_NEAR(e.BayesRun.stats.EstSE, truncatedSE(sd), 2E-4);
}

// b's value is 40 from its optimum: the reference -ln[posterior] lies some 9000 above the
// grid's best points, whose weights exp(-(f - RefNegLnL)) are beyond a double. The profile is
// still the marginal, and the grid holds densities relative to its peak, of which the user
// is told.
TEST_F(BayesTest, CentreFarFromTheOptimumStillGivesTheMarginal) {
    useNormal({1.0, 38.0}, kCov2, {0.2 / 3, 0.1}, {1.0, -2.0});
    pushRunViewingThePlot("25", "1001",
                          {answerMsg(vbOK, "relative to the peak", "Bivariate plot")});
    run();
    expectAllAnswered();

    const EvaluateState& e = ws.eval;
    ASSERT_EQ(e.NProfPoints, 25);
    for (int i = 1; i <= 25; ++i)
        EXPECT_NEAR(e.ProfNegLnL[i], marginalNegLnL(e.ProfX[i]), 1E-8) << i;
    EXPECT_NEAR(e.BayesRun.stats.EstSE, truncatedSE(0.2), 2E-4);

    ASSERT_EQ(bivarShows, 1);
    const BivarGrid& g = bivarPlotted;
    EXPECT_TRUE(g.RelativeToPeak);
    EXPECT_EQ(g.BivarPeak, 1.0);
    EXPECT_EQ(g.BivarPeakX, 1.0);
    EXPECT_NEAR(g.BivarPeakY, -2.0, 1E-9);
    // The cell at the peak holds 1; one 0.3 further in b its density relative to the peak.
    const int jPeak = 501 - 400;
    EXPECT_NEAR(g.BivarY[jPeak], -2.0, 1E-9);
    EXPECT_EQ(g.BivarDensity(13, jPeak), 1.0);
    EXPECT_NEAR(g.BivarDensity(13, jPeak + 3),
                std::exp(-(negLnL({0, 1.0, g.BivarY[jPeak + 3]}) - negLnL({0, 1.0, -2.0}))), 1E-12);
}

}  // namespace
}  // namespace qv

namespace qv {
namespace {

// The evaluation's limits in 64 bits: N x G^n, N alone without integration, and no
// overflow however large the exponent.
TEST(BayesLimits, FunctionCallsAreCountedWithoutOverflow) {
    struct Case {
        int n, g, integrated;
        bool allowed;
    } cases[] = {
        {25, 25, 5, true},      // 25^6 = 244140625
        {25, 25, 6, false},     // 25^7
        {1001, 1001, 2, true},  // 1001^3
        {1001, 1001, 3, false},
        {1001, 1001, 6, false},  // 1001^7 would overflow 64 bits if formed in full
        {1001, 0, 0, true},
        {25, 0, 0, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(functionCallsRequired(c.n, c.g, c.integrated) <= kMaxFunctionCalls, c.allowed)
            << c.n << " " << c.g << " " << c.integrated;
    }
    EXPECT_EQ(functionCallsRequired(25, 25, 5), 244140625);
    EXPECT_EQ(functionCallsRequired(7, 99, 0), 7);
}

TEST(BayesLimits, TimeLeftReadsMinutesAndSeconds) {
    const std::pair<double, const char*> cases[] = {
        {125, "2:05"}, {59, "0:59"}, {600, "10:00"}, {0.5, "0:00"}, {1.5, "0:02"}};
    for (const auto& [seconds, text] : cases) {
        const TimeLeft t = timeLeft(seconds);
        EXPECT_EQ(t.MinutesText + ":" + t.SecondsText, text) << seconds;
    }
}

// The answers of the set-up, each row a script of replies up to the editor and what the run
// ends with: the points and grid boxes' rules, the parameter question's, the refusals.
struct SetupCase {
    const char* name;
    std::vector<ScriptedAnswer> answers;  // after the opening messages
    int points, grid;                     // what the run used (0 when it stopped before)
};

class BayesSetup : public BayesTest, public ::testing::WithParamInterface<int> {};

ScriptedAnswer constant() {
    return answerInput("0.5", "Enter the constant");
}
ScriptedAnswer parameter(const std::string& reply) {
    return answerInput(reply, "Choose the parameter number to be evaluated or Quit: ");
}
ScriptedAnswer points(const std::string& reply) {
    return answerInput(reply, "Choose the number of data points for profile parameter:");
}
ScriptedAnswer grid(const std::string& reply) {
    return answerInput(reply, "Choose the number of data points for grid parameter:");
}

std::vector<SetupCase> setupCases() {
    return {
        {"OddCountsFromThreeUp", {constant(), parameter("1"), points("1"), grid("2")}, 3, 3},
        {"EvenCountsRaised", {constant(), parameter("1"), points("24"), grid("4")}, 25, 5},
        {"PointsBoxRepeatsOnEmptyOrText",
         {constant(), parameter("1"), points(""), points("abc"), points("1001"), grid("3")},
         1001,
         3},
        {"PointsOutOfRangeAskTheConstantAgain",
         {constant(), parameter("1"), points("0"), constant(), parameter("1"), points("1002"),
          constant(), parameter("1"), points("5"), grid("3")},
         5,
         3},
        {"ParameterOutOfRangeAsksAgain",
         {constant(), parameter("0"), constant(), parameter("3"), constant(), parameter("abc"),
          constant(), parameter("40000"), constant(), parameter("1.5"), points("3"), grid("3")},
         3,
         3},
        {"EmptyGridAnswerReturnsToTheParameter",
         {constant(), parameter("1"), points("3"), grid(""), constant(), parameter("1"),
          points("3"), grid("1002"), constant(), parameter("1"), points("3"), grid("7")},
         3,
         7},
    };
}

TEST_P(BayesSetup, AnswersFollowTheBoxesRules) {
    const SetupCase c = setupCases()[static_cast<std::size_t>(GetParam())];
    pushOpening();
    sp.dialogs.push(c.answers);
    pushEditorClosed();
    pushBivarOffer(vbNo);
    pushReminder();
    run();
    expectAllAnswered();
    EXPECT_EQ(ws.eval.NProfPoints, c.points);
    EXPECT_EQ(ws.eval.NGridPoints, c.grid);
    EXPECT_EQ(modelCalls, 1 + c.points * c.grid);
    EXPECT_EQ(ws.eval.ProfPar, GetParam() == 4 ? 2 : 1);  // 1.5 rounds to the even 2
}

INSTANTIATE_TEST_SUITE_P(Rows, BayesSetup, ::testing::Range(0, 6),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(
                                 setupCases()[static_cast<std::size_t>(info.param)].name);
                         });

// 2.5 selects parameter 2, 3.5 parameter 4 (halves to the even neighbour).
TEST_F(BayesTest, ParameterNumbersRoundHalfToEven) {
    for (const auto& [reply, par] : {std::pair{"2.5", 2}, std::pair{"3.5", 4}}) {
        useNormal({1, 2, 3, 4}, unitCovariance(4), {0, 0, 0, 0});
        pushOpening();
        sp.dialogs.push({constant(), parameter(reply), points("3")});
        pushEditorClosed();
        sp.dialogs.push({answerMsg(vbOK, "The parameter chosen has a step size of zero",
                                   "Problem with setup")});
        pushReminder();
        run();
        expectAllAnswered();
        EXPECT_EQ(ws.eval.ProfPar, par) << reply;
    }
}

// The evaluation count over the limit before the editor: refused, N 0, nothing changed.
TEST_F(BayesTest, TooManyFunctionCallsAreRefusedBeforeTheEditor) {
    std::vector<double> values(8, 1.0), steps(8, 0.1);
    const std::vector<std::vector<double>> cov = unitCovariance(8);
    useNormal(values, cov, steps);  // 8 free: 7 to integrate, 25^8 calls
    pushOpening();
    sp.dialogs.push({constant(), parameter("1"), points("25"), grid("25"),
                     answerMsg(vbOK,
                               "Required number of function calls exceeds the maximum allowed "
                               "of 2147483647.\r\nCorrect this by reducing the number of free "
                               "parameters or the grid resolution",
                               "Too many function calls")});
    run();
    expectAllAnswered();
    EXPECT_EQ(ws.eval.NProfPoints, 0);
    EXPECT_EQ(modelCalls, 0);
    EXPECT_EQ(editorShows, 0);
    EXPECT_EQ(ws.free.NFree, 8);
    EXPECT_EQ(ws.par.StepSize[1], 0.1);
}

// The editor frees more parameters than step 8 counted: the count is tested again with the
// parameters actually integrated, and the profiled parameter's step given back.
TEST_F(BayesTest, FunctionCallsAreCountedAgainAfterTheEditor) {
    const std::vector<std::vector<double>> cov = unitCovariance(5);
    useNormal({1, 1, 1, 1, 1}, cov, {0.1, 0.1, 0, 0, 0});
    editing = [this] { ws.par.StepSize[3] = ws.par.StepSize[4] = 0.1; };
    pushOpening();
    sp.dialogs.push({constant(), parameter("1"), points("1001"), grid("1001")});
    pushEditorClosed();
    sp.dialogs.push(
        answerMsg(vbOK, "exceeds the maximum allowed of 2147483647", "Too many function calls"));
    pushReminder();
    run();
    expectAllAnswered();
    EXPECT_EQ(modelCalls, 0);
    EXPECT_EQ(ws.eval.NProfPoints, 0);
    EXPECT_EQ(ws.par.StepSize[1], 0.1);
    EXPECT_EQ(ws.free.NFree, 4);
    EXPECT_EQ(ws.eval.ProfValid, 0);
}

// Only the profiled parameter was free, so no grid count was asked; the editor frees b, and
// the count is asked then, with the same box and rules.
TEST_F(BayesTest, GridCountIsAskedWhenTheEditorFreesParameters) {
    useNormal({1.0, -2.0}, kCov2, {0.2 / 3, 0});
    editing = [this] { ws.par.StepSize[2] = 0.05; };
    pushOpening();
    sp.dialogs.push({constant(), parameter("1"), points("25")});
    pushEditorClosed();
    sp.dialogs.push(grid("100"));
    pushBivarOffer(vbNo);
    pushReminder();
    run();
    expectAllAnswered();
    EXPECT_EQ(ws.eval.NGridPoints, 101);
    EXPECT_EQ(modelCalls, 1 + 25 * 101);
    for (int i = 1; i <= 25; ++i)
        EXPECT_NEAR(ws.eval.ProfNegLnL[i], marginalNegLnL(ws.eval.ProfX[i]), 1E-9) << i;
}

// More than six parameters to integrate after the editor: refused, the step given back.
TEST_F(BayesTest, SevenParametersToIntegrateAreRefused) {
    const std::vector<std::vector<double>> cov = unitCovariance(8);
    useNormal(std::vector<double>(8, 1.0), cov, {0.1, 0.1, 0, 0, 0, 0, 0, 0});
    editing = [this] {
        for (int p = 3; p <= 8; ++p) ws.par.StepSize[p] = 0.1;
    };
    pushOpening();
    sp.dialogs.push({constant(), parameter("1"), points("3"), grid("3")});
    pushEditorClosed();
    sp.dialogs.push(
        answerMsg(vbOK, "Too many free parameters - maximum is 6", "Problem with setup"));
    pushReminder();
    run();
    expectAllAnswered();
    EXPECT_EQ(modelCalls, 0);
    EXPECT_EQ(ws.par.StepSize[1], 0.1);
    EXPECT_EQ(ws.free.NFree, 8);
}

// The step-basis answers: "q" and "Q" quit, others keep the steps.
TEST_F(BayesTest, StepBasisAnswers) {
    auto cov = std::make_shared<CovarianceSnapshot>();
    cov->NPar = 2;
    cov->NFreeCov = 1;
    cov->CovFreeIdx = {0, 1};  // b was not free in that run
    cov->CovResults.redim(2, 2, 3);
    cov->CovResults(0, 1, 3) = 0.3;
    ws.eval.CovLast = cov;
    for (const char* quit : {"q", "Q"}) {
        ws.eval.CovDone = true;
        pushOpening();
        sp.dialogs.push({constant(), parameter("1"), points("3"), grid("3"), answerInput(quit)});
        run();
        expectAllAnswered();
        EXPECT_EQ(ws.eval.NProfPoints, 0) << quit;
        EXPECT_EQ(editorShows, 0) << quit;
        EXPECT_EQ(ws.free.NFree, 2);
    }
    for (const char* keep : {"n", "N", "No", "", " 1", "3"}) {
        ws.eval.CovDone = true;
        ws.eval.ProfValid = 0;  // no offer of the last run's posterior
        std::vector<double> seen;
        editing = [&] { seen = ws.par.StepSize; };
        pushOpening();
        sp.dialogs.push({constant(), parameter("1"), points("3"), grid("3"), answerInput(keep)});
        pushEditorClosed();
        // The editor's edit clears CovDone; the profile runs on.
        pushBivarOffer(vbNo);
        pushReminder();
        run();
        expectAllAnswered();
        ASSERT_EQ(seen.size(), 3u);
        // Grid 3 gives a its SE over the profile, and b, which that run did not estimate,
        // keeps its step.
        EXPECT_EQ(seen[1], std::string(keep) == "3" ? 0.3 * 24 / 6 : 0.2 / 3) << keep;
        EXPECT_EQ(seen[2], 0.05) << keep;
        ws.par.StepSize[1] = 0.2 / 3;
    }
}

// A zero step after the editor: no step is given back and the free count stays; the steps
// set from the covariances stay as set. The reminder follows.
TEST_F(BayesTest, ZeroStepAfterTheEditorEndsTheRun) {
    editing = [this] { ws.par.StepSize[1] = 0; };
    pushOpening();
    sp.dialogs.push({constant(), parameter("1"), points("3"), grid("3")});
    pushEditorClosed();
    sp.dialogs.push(answerMsg(vbOK,
                              "The parameter chosen has a step size of zero; please try again",
                              "Problem with setup"));
    pushReminder();
    run();
    expectAllAnswered();
    EXPECT_EQ(ws.eval.NProfPoints, 0);
    EXPECT_EQ(ws.par.StepSize[1], 0);
    EXPECT_EQ(ws.free.NFree, 1);  // as the editor's closing counted it
    EXPECT_EQ(modelCalls, 0);
}

// Declining at the start, or an empty parameter answer, computes nothing, changes no step and
// leaves the record's validity and its last evaluation as they were.
TEST_F(BayesTest, EarlyExitsLeaveTheLastResultAlone) {
    ws.eval.LastEval = "ML";
    ws.eval.ProfValid = 1;
    sp.dialogs.push(
        {answerMsg(vbOK, "This routine will create"), answerMsg(vbNo, "Do you want to continue?")});
    run();
    expectAllAnswered();
    EXPECT_EQ(ws.eval.LastEval, "ML");
    EXPECT_EQ(ws.eval.ProfValid, 1);
    EXPECT_EQ(ws.free.NFree, 2);
    EXPECT_EQ(menuShows, 1);

    pushOpening();
    sp.dialogs.push({constant(), parameter("")});
    run();
    expectAllAnswered();
    EXPECT_EQ(ws.eval.LastEval, "ML");
    EXPECT_EQ(ws.par.StepSize[1], 0.2 / 3);
    EXPECT_EQ(ws.free.NFree, 2);
    EXPECT_FALSE(ws.eval.BayesProfileOn);
}

// The status panels with one integrated parameter and N = G = 3, the time estimate on the
// monotonic clock (2 seconds a call here).
TEST_F(BayesTest, ProgressTextsAndTimeLeft) {
    sp.clock.monotonicStep = 1;  // each reading 1 s after the last
    std::vector<std::string> remaining, timeLeftTexts, gridTexts, pointTexts;
    sp.events.onYield = [&] {
        remaining.push_back(sp.status.panel(4, 1));
        timeLeftTexts.push_back(sp.status.panel(4, 2));
        gridTexts.push_back(sp.status.panel(3, 1));
        pointTexts.push_back(sp.status.panel(5, 1));
    };
    pushRun("3", "3", true);
    run();
    expectAllAnswered();
    EXPECT_EQ(sp.status.panel(2, 1), "9 function calls required");
    EXPECT_EQ(sp.status.panel(2, 2), "Started at 14:05:09");
    auto has = [](const std::vector<std::string>& v, const std::string& s) {
        return std::find(v.begin(), v.end(), s) != v.end();
    };
    EXPECT_TRUE(has(remaining, "Function calls remaining:  8"));
    EXPECT_TRUE(has(remaining, "Function calls remaining:  0"));
    EXPECT_TRUE(has(gridTexts, "Parameter #2 (point 3 of 3)"));
    EXPECT_TRUE(has(pointTexts, "Value of parameter being profiled: 9.3333E-01 (point 1 of 3)"));
    EXPECT_TRUE(has(pointTexts, "Integrations completed at 14:05:09"));
    // After the first call 2 s have passed (readings 1000, then 1002): 8 calls x 2 s.
    EXPECT_TRUE(has(timeLeftTexts, "Estimated time remaining (m:s): 0:16"));
}

// Without integration: one evaluation a point, the point's line in stbMain5, N calls in all,
// no stbMain3 and no "Integrations completed at ".
TEST_F(BayesTest, NoParameterToIntegrateEvaluatesEachPointOnce) {
    useNormal({1.0, -2.0}, kCov2, {0.2 / 3, 0});
    std::vector<std::string> pointTexts;
    bool gridBar = false;
    sp.events.onYield = [&] {
        pointTexts.push_back(sp.status.panel(5, 1));
        gridBar = gridBar || sp.status.barVisible(3);
    };
    pushOpening();
    sp.dialogs.push({constant(), parameter("1"), points("5")});
    pushEditorClosed();
    pushReminder();
    run();
    expectAllAnswered();
    EXPECT_EQ(modelCalls, 5);
    EXPECT_FALSE(gridBar);
    EXPECT_NE(std::find(pointTexts.begin(), pointTexts.end(),
                        "Calculating profile point 1 of 5, Value of parameter # 1 which is being "
                        "profiled is: 8.6667E-01"),
              pointTexts.end());
    // With b held at -2, the profile is the conditional -ln[L] of a, of variance
    // 0.04 - 0.01^2 / 0.09.
    const double v = 0.04 - 0.0001 / 0.09;
    for (int i = 1; i <= 5; ++i) {
        const double a = ws.eval.ProfX[i];
        EXPECT_NEAR(ws.eval.ProfNegLnL[i], (a - 1) * (a - 1) / (2 * v), 1E-12) << i;
    }
    EXPECT_EQ(tableShows, 1);
}

}  // namespace
}  // namespace qv

namespace qv {
namespace {

// An interrupt request arriving at the first yield of point `at`, answered `answer`.
void interruptAt(BayesTest& t, int at, int answer) {
    t.sp.events.onYield = [&t, at, fired = false]() mutable {
        if (fired || t.ws.eval.ProfPoint != at) return;
        fired = true;
        t.ws.eval.BayesInterrupt = -1;
    };
    t.sp.dialogs.push(
        answerMsg(answer, "Interrupt received.  Quit calculations?", "Bayesian calculations"));
}

// Without integration the request is answered after the point's evaluation: Yes at point 5
// drops it and the one before, leaving 3 points, shown when the mode is among them; otherwise
// the user is told why nothing is shown, and the earlier run's table is gone.
TEST_F(BayesTest, InterruptAcceptedKeepsThePointsBeforeTheLastTwo) {
    const double h = 0.2 / 3;
    for (const double mode : {1 - 10 * h, 1.0}) {
        useNormal({1.0, -2.0}, kCov2, {h, 0}, {mode, -2.0});
        ws.eval.ProfValid = 0;
        const int shown = plotShows;
        pushOpening();
        sp.dialogs.push({constant(), parameter("1"), points("25")});
        pushEditorClosed();
        interruptAt(*this, 5, vbYes);
        if (mode == 1)
            sp.dialogs.push(answerMsg(vbOK,
                                      "The interrupt came before the profile's best point was "
                                      "kept, so there is nothing to show",
                                      "Bayesian calculations"));
        pushReminder();
        run();
        expectAllAnswered();
        EXPECT_EQ(ws.eval.NProfPoints, 3);
        EXPECT_EQ(ws.eval.InterruptedPoint, 5);
        EXPECT_EQ(ws.par.ParValue[1], 1.0);
        EXPECT_EQ(ws.eval.BayesInterrupt, 0);
        if (mode < 1) {
            EXPECT_EQ(ws.eval.BayesRun.stats.ModeIndex, 3);
            EXPECT_EQ(plotShows, shown + 1);
            EXPECT_EQ(ws.eval.ProfValid, 1);
        } else {
            // The best point so far, point 4, was cut off: nothing is shown, and nothing is
            // offered to be shown again.
            EXPECT_EQ(ws.eval.BayesRun.stats.ModeIndex, 4);
            EXPECT_EQ(plotShows, shown);
            EXPECT_EQ(ws.eval.ProfValid, 0);
            EXPECT_EQ(sp.dialogs.shown()[sp.dialogs.shown().size() - 2].style, vbInformation);
        }
    }
    EXPECT_EQ(tableShows, 1);
    EXPECT_EQ(tableCloses, 1);  // by the run that had nothing to show
}

// Yes at point 4 leaves 2 points: N becomes 0 and nothing is shown.
TEST_F(BayesTest, InterruptLeavingTooFewPointsShowsNothing) {
    pushOpening();
    sp.dialogs.push({constant(), parameter("1"), points("25"), grid("3")});
    pushEditorClosed();
    // With integration the request is answered before the next grid step.
    interruptAt(*this, 4, vbYes);
    pushReminder();
    run();
    expectAllAnswered();
    EXPECT_EQ(ws.eval.NProfPoints, 0);
    EXPECT_EQ(plotShows, 0);
    EXPECT_EQ(tableShows, 0);
    EXPECT_EQ(ws.par.ParValue[1], 1.0);
    EXPECT_EQ(ws.par.StepSize[1], 0.2 / 3);
    EXPECT_EQ(ws.free.NFree, 2);
}

// No: the loop goes on where it was, nothing skipped.
TEST_F(BayesTest, InterruptDeclinedSkipsNothing) {
    pushOpening();
    sp.dialogs.push({constant(), parameter("1"), points("5"), grid("3")});
    pushEditorClosed();
    interruptAt(*this, 2, vbNo);
    pushBivarOffer(vbNo);
    pushReminder();
    run();
    expectAllAnswered();
    EXPECT_EQ(ws.eval.NProfPoints, 5);
    EXPECT_EQ(modelCalls, 1 + 5 * 3);
    EXPECT_EQ(plotShows, 1);
}

// Throttled, the loop forms its texts only at the window system's turns, yet what the status
// bars show at each turn, at each message box (an interrupt declined or accepted at point 5,
// the bivariate offer, the reminder) and at the end is what a run that writes every text
// shows there: the last point's "Function calls remaining:  0" included. The clock runs with
// the model calls, 2 s each.
TEST_F(BayesTest, ThrottledTextsShowWhatWritingEveryTextShows) {
    for (const int answer : {vbNo, vbYes}) {
        std::map<long, std::string> atTurns[2];  // by the number of the yield
        std::vector<std::string> atBoxes[2];
        for (int throttled = 0; throttled < 2; ++throttled) {
            sp.status = test::FakeStatusBars{};
            ws.eval.ProfValid = 0;
            modelCalls = 0;
            sp.clock.monotonic = 1000;
            test::CountedThrottle events(throttled ? 7 : 1);
            events.onTurn = [&] { atTurns[throttled][events.yields] = sp.status.shown(); };
            FlushingDialogs dialogs(sp.dialogs,
                                    [&] { atBoxes[throttled].push_back(sp.status.shown()); });
            Platform platform{dialogs, events, sp.status, sp.clock, sp.random, sp.beeper};
            const ObjectiveFn timed = [&](std::vector<double>& vec, std::int32_t code) {
                const double f = objective(vec, code);
                sp.clock.monotonic = 1000 + 2.0 * modelCalls;
                if (modelCalls == 1 + 4 * 3 + 1) ws.eval.BayesInterrupt = -1;
                return f;
            };
            pushOpening();
            sp.dialogs.push({constant(), parameter("1"), points("5"), grid("3")});
            pushEditorClosed();
            sp.dialogs.push(answerMsg(answer, "Interrupt received.  Quit calculations?"));
            pushBivarOffer(vbNo);
            pushReminder();
            BayesRun r{ws, platform, *this, timed};
            Evaluate_Bayesian(r);
            expectAllAnswered();
            atBoxes[throttled].push_back(sp.status.shown());
        }
        EXPECT_EQ(atBoxes[1], atBoxes[0]);
        ASSERT_GT(atTurns[1].size(), 2u);
        for (const auto& [yield, shown] : atTurns[1]) EXPECT_EQ(shown, atTurns[0][yield]) << yield;
        const std::string& atOffer = atBoxes[0][atBoxes[0].size() - 3];  // the bivariate offer
        EXPECT_NE(atOffer.find("Integrations completed at"), std::string::npos);
        if (answer == vbNo) {
            EXPECT_NE(atOffer.find("4.1: Function calls remaining:  0\n"), std::string::npos);
        }
    }
}

// Negative steps from a negative standard error: the profile is computed from its upper end
// and turned round, its mode mirrored and its step made positive; the bivariate grid comes out
// ascending on both axes, each density beside its own values.
TEST_F(BayesTest, NegativeStepsAreTurnedRound) {
    const double h = 0.2 / 3;
    useNormal({1.0, -2.0}, kCov2, {-h, -0.05}, {1.2, -2.0});
    pushRunViewingThePlot("25", "101");
    run();
    expectAllAnswered();

    const EvaluateState& e = ws.eval;
    const BayesRunState& r = e.BayesRun;
    ASSERT_EQ(e.NProfPoints, 25);
    for (int i = 1; i <= 25; ++i) EXPECT_NEAR(e.ProfX[i], 1 - (13 - i) * h, 1E-15) << i;
    EXPECT_EQ(r.stats.PointStep, h);
    EXPECT_EQ(ws.par.StepSize[1], -h);  // the saved step given back
    EXPECT_EQ(r.stats.ModeIndex, 16);   // a = 1.2
    EXPECT_NEAR(e.ProfMode, 1.2, 1E-12);
    EXPECT_EQ(e.ProfNegLnL[16], 0);
    for (int i = 1; i <= 25; ++i)
        EXPECT_NEAR(e.ProfNegLnL[i], (e.ProfX[i] - 1.2) * (e.ProfX[i] - 1.2) / 0.08 - 0, 1E-9) << i;

    const BivarGrid& g = bivarPlotted;
    ASSERT_EQ(g.NX, 25);
    for (int i = 1; i < 25; ++i) EXPECT_LT(g.BivarX[i], g.BivarX[i + 1]);
    for (int j = 1; j < 101; ++j) EXPECT_LT(g.BivarY[j], g.BivarY[j + 1]);
    EXPECT_EQ(g.BivarX[1], e.ProfX[1]);
    const double ref = negLnL({0, 1.0, -2.0});
    for (const auto& [i, j] : {std::pair{1, 1}, std::pair{7, 80}, std::pair{25, 101}})
        EXPECT_NEAR(g.BivarDensity(i, j), std::exp(ref - negLnL({0, g.BivarX[i], g.BivarY[j]})),
                    1E-12)
            << i << " " << j;
}

// Points of equal -ln[posterior]: the first computed is the mode, also when the profile is
// turned round afterwards.
TEST_F(BayesTest, TiedPointsLeaveTheFirstComputedAsTheMode) {
    for (const double step : {0.1, -0.1}) {
        useNormal({1.0, -2.0}, kCov2, {step, 0});
        negLnL = [](const std::vector<double>& v) { return (v[2] + 2) * (v[2] + 2); };
        pushOpening();
        sp.dialogs.push({constant(), parameter("1"), points("5")});
        pushEditorClosed();
        pushReminder();
        run();
        expectAllAnswered();
        EXPECT_EQ(ws.eval.BayesRun.stats.ModeIndex, step > 0 ? 1 : 5) << step;
        EXPECT_EQ(ws.eval.ProfMode, ws.eval.ProfX[step > 0 ? 1 : 5]) << step;
    }
}

// The previous posterior is offered again only after a completed run and while nothing has
// rebuilt the free parameters; declining the integrations shows it without a model call,
// with the bivariate offer of its stored grid.
TEST_F(BayesTest, LastPosteriorIsShownAgainAfterACompletedRun) {
    pushRun("5", "3", true);
    run();
    expectAllAnswered();
    const std::vector<double> x = ws.eval.ProfX;
    const long calls = modelCalls;

    pushOpening();
    sp.dialogs.push(answerMsg(vbNo, "Do you want to perform integrations now?", kTitle));
    pushBivarOffer(vbYes);
    sp.dialogs.push(test::cancelFile(test::DialogKind::SaveFile));
    run();
    expectAllAnswered();
    EXPECT_EQ(modelCalls, calls);
    EXPECT_EQ(plotShows, 2);
    EXPECT_EQ(tableShows, 2);
    EXPECT_EQ(bivarShows, 1);
    EXPECT_EQ(ws.eval.ProfX, x);
    EXPECT_EQ(ws.par.StepSize[1], 0.2 / 3);
    EXPECT_EQ(ws.free.NFree, 2);

    // A run that stops at the parameter question has rebuilt the free parameters: no offer
    // after it.
    pushOpening();
    sp.dialogs.push(
        {answerMsg(vbYes, "Do you want to perform integrations now?"), constant(), parameter("")});
    run();
    pushOpening();
    sp.dialogs.push({constant(), parameter("")});
    run();
    expectAllAnswered();
}

// A stored grid of another shape (left by a run that integrated two parameters) is not
// offered, even when the free count then says one parameter is integrated.
TEST_F(BayesTest, NoBivariateOfferForAGridOfAnotherShape) {
    const std::vector<std::vector<double>> cov{
        {0.04, 0.01, 0.006}, {0.01, 0.09, 0.02}, {0.006, 0.02, 0.16}};
    useNormal({1.0, -2.0, 3.0}, cov, {0.2 / 3, 0.1, 0.15});
    pushRun("5", "3", false);
    run();
    expectAllAnswered();
    // The third parameter fixed without the free index being rebuilt.
    ws.par.StepSize[3] = 0;
    ws.free.NFree = 2;
    pushOpening();
    sp.dialogs.push(answerMsg(vbNo, "Do you want to perform integrations now?", kTitle));
    run();
    expectAllAnswered();
    EXPECT_EQ(plotShows, 2);
    EXPECT_EQ(tableShows, 2);
    EXPECT_EQ(bivarShows, 0);
}

// A -ln[posterior] that is not a finite number stops the run at the first such point with a
// message naming it, instead of statistics that would keep the last run's values: one point,
// every point, every grid point but the reference (whose weights would all be 0), or only the
// reference that every weight is taken relative to. Nothing is shown, the parameter set is as
// it was and nothing is offered again.
struct NonFinitePosterior {
    const char* name;
    std::function<bool(const std::vector<double>&)> at;
    double value;     // the objective there
    bool integrated;  // b integrated over a grid, or fixed
    int point;        // the point named
};

const double kNaN = std::nan("");

class NonFinitePosteriors : public BayesTest,
                            public ::testing::WithParamInterface<NonFinitePosterior> {};

TEST_P(NonFinitePosteriors, StopTheRunAtTheFirstPointWithAMessage) {
    const NonFinitePosterior c = GetParam();
    pushRun("5", "3", true);
    run();
    ASSERT_EQ(plotShows, 1);
    const ProfileStats before = ws.eval.BayesRun.stats;
    if (!c.integrated) ws.par.StepSize[2] = 0;
    const auto finite = negLnL;
    negLnL = [&](const std::vector<double>& v) {
        return c.at(v) ? c.value : finite(v);
    };
    pushOpening();
    sp.dialogs.push({answerMsg(vbYes, "Do you want to perform integrations now?"), constant(),
                     parameter("1"), points("5")});
    if (c.integrated) sp.dialogs.push(grid("3"));
    pushEditorClosed();
    sp.dialogs.push(answerMsg(vbOK,
                              "The -ln[posterior] at profile point " + std::to_string(c.point) +
                                  " is not a finite number, so no posterior distribution can be "
                                  "formed; nothing is shown",
                              kTitle));
    pushReminder();
    run();
    expectAllAnswered();
    EXPECT_EQ(sp.dialogs.shown()[sp.dialogs.shown().size() - 2].style, vbExclamation);
    EXPECT_EQ(plotShows, 1);
    EXPECT_EQ(tableShows, 1);
    EXPECT_EQ(bivarShows, 0);
    EXPECT_EQ(ws.eval.BayesRun.stats.EstSE, before.EstSE);
    EXPECT_EQ(ws.eval.ProfValid, 0);
    EXPECT_EQ(ws.par.ParValue[1], 1.0);
    EXPECT_EQ(ws.par.ParValue[2], -2.0);
    EXPECT_EQ(ws.par.StepSize[1], 0.2 / 3);
    EXPECT_EQ(ws.free.NFree, c.integrated ? 2 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NonFinitePosteriors,
    ::testing::Values(
        NonFinitePosterior{"OnePoint", [](const auto& v) { return v[1] > 1.05; }, kNaN, true, 4},
        NonFinitePosterior{"EveryPoint", [](const auto&) { return true; }, kNaN, true, 1},
        NonFinitePosterior{"EveryGridPointButTheReference",
                           [](const auto& v) { return !(v[1] == 1.0 && v[2] == -2.0); },
                           HUGE_VAL, true, 1},
        NonFinitePosterior{"TheReference",
                           [](const auto& v) { return v[1] == 1.0 && v[2] == -2.0; }, -HUGE_VAL,
                           true, 1},
        NonFinitePosterior{"EveryPointUnintegrated", [](const auto&) { return true; }, kNaN,
                           false, 1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qv
