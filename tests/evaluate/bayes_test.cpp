// The Bayesian posterior profile on objectives whose marginal posterior is known in closed
// form: correlated normal -ln[L]s written as twice -ln[L] (likelihood constant 0.5, so
// InvLikeConst 2), integrated over one and over two other parameters, over wide spans and over
// the covariance-based box; a normal prior against the conjugate posterior; a centre so far
// from the optimum that exp(-(f - RefNegLnL)) overflows. Then the set-up's answers, limits,
// interrupts, the re-show and every way out of a run.
#include "evaluate/bayes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "evaluate/bivar_grid.h"
#include "evaluate/covariance_snapshot.h"
#include "priors/prior_negl.h"
#include "shell/alg_editor.h"
#include "shell/fuse_groups.h"
#include "support/parameter_set.h"
#include "support/scripted_platform.h"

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
    int editorShows = 0, plotShows = 0, bivarShows = 0, tableShows = 0, menuShows = 0;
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
        const auto n = static_cast<std::size_t>(ws.par.NPar) + 1;
        PriorSet& p = ws.priors;
        p.PriorCode.assign(n, "U");
        p.PriorMean1.assign(n, PriorUnset);
        p.PriorSD1.assign(n, PriorUnset);
        p.PriorMean2.assign(n, "Unused");
        p.PriorSD2.assign(n, "Unused");
        p.PriorNegLnL.assign(n, 0);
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
    void expectAllAnswered() { EXPECT_EQ(sp.dialogs.pending(), 0u); }
};

// Integrated over b on a wide grid, the posterior of a is its marginal, normal with SD 0.2:
// each point's -ln[posterior] relative to the mode is (a - 1)^2 / 0.08. The grid is the joint
// density, the centre cell weighing exactly 1; the plot and the grid file follow.
TEST_F(BayesTest, OneIntegratedParameterGivesTheMarginalPosterior) {
    pushOpening();
    pushChoice("1", "25");
    pushGrid("101");
    pushEditorClosed();
    pushBivarOffer(vbYes);
    sp.dialogs.push(test::cancelFile(test::DialogKind::SaveFile));
    pushReminder();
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
    pushOpening();
    pushChoice("1", "25");
    pushGrid("1001");
    pushEditorClosed();
    pushBivarOffer(vbYes);
    sp.dialogs.push({answerMsg(vbOK, "relative to the peak", "Bivariate plot"),
                     test::cancelFile(test::DialogKind::SaveFile)});
    pushReminder();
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
