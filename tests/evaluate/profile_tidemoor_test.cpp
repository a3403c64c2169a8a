// The Bayesian posterior and the maximum-likelihood profile on the Tidemoor model fitted to
// the 40-trip fleet (Mu 1, Sigma² 1.2), with the profiled or an integrated parameter crossing
// the variance rule: the model raises a catch variance not above its mean to 1.1 times the
// mean and writes that into the vector it is given (form "M" also writes parameters 5 and 6).
// What the runs record, sum, plot and save must be the values they set; each point is checked
// against sums the test makes itself, every grid point evaluated on a vector of its own.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "evaluate/bayes.h"
#include "evaluate/bivar_grid.h"
#include "evaluate/max_like.h"
#include "minimize/marquardt_view.h"
#include "plots/bivar_plot.h"
#include "shell/alg_editor.h"
#include "shell/fake_menu_view.h"
#include "support/file_text.h"
#include "support/quiet_marquardt_view.h"
#include "support/quiet_simplex_view.h"
#include "support/recording_surface.h"
#include "support/scratch_folder.h"
#include "support/scripted_platform.h"
#include "support/tidemoor_fleet.h"

namespace qv {
namespace {

using test::answerInput;
using test::answerMsg;

constexpr double kInvLikeConst = 2;  // the constant 0.5 that the runs are given

// The windows of both evaluations: the editor closes at once, the bivariate plot is drawn
// by the plot's own maths on a recording surface.
class TidemoorProfiles : public ::testing::Test, public BayesView, public MaxLikeView {
public:
    test::ScriptedPlatform sp;
    Workspace ws;
    test::QuietSimplexView simplex;
    test::QuietMarquardtView marquardt;
    test::RecordingSurface Graph{9015, 7335};
    test::RecordingSurface LegendBox{735, 2775};
    int bivarShows = 0;

    void showEditor() override { closingSteps(ws, sp.dialogs); }
    void setBayesianInterruptVisible(bool) override {}
    void setOtherMenusVisible(bool) override {}
    void hideMenu() override {}
    void showMenu() override {}
    void showDistPlots(const ProfileStats&) override {}
    void showBivarPlot(const BivarGrid& g) override {
        ++bivarShows;
        BivarPlotLabels labels;
        Draw_BivarPlot(Graph, LegendBox, labels,
                       BivarPlotData{g.BivarX, g.BivarY, g.BivarDensity, g.BivarPeak, g.ParX,
                                     g.ParY, g.NX, g.NY, g.BivarPeakX, g.BivarPeakY});
    }
    void showPosteriorData(const ProfileStats&) override {}
    void closePosteriorData() override {}
    SimplexView& simplexView() override { return simplex; }
    MarquardtView& marquardtView() override { return marquardt; }
    void setMLInterruptVisible(bool) override {}
    void showMaxLikeData(const ProfileStats&) override {}
    void closeMaxLikeData() override {}

    void SetUp() override {
        test::NoWindows windows;
        ASSERT_EQ(test::readFleet(ws, sp.platform, 40, windows), ContinueOutcome::Initialized);
        Add_BivarPlotLabels(Graph);
    }

    // The objective at `values`, on a vector of its own.
    double objective(std::vector<double> values) {
        return Evaluate_Objective(ws, sp.platform, values, 1);
    }

    void pushOpening(const char* title) {
        sp.dialogs.push({answerMsg(vbOK, "This routine will create a series of plots", title),
                         answerMsg(vbYes, "Do you want to continue?", title),
                         answerInput("0.5", "Enter the constant")});
    }
    void pushEditorClosed() {
        sp.dialogs.push(answerMsg(vbOK, "Algorithm data, if changed, have been updated"));
    }
    void pushReminder() {
        sp.dialogs.push(answerMsg(vbOK, "Your algorithm file may have been automatically edited",
                                  "A friendly reminder"));
    }
};

// The values a run sets along one axis: n points `step` apart around `centre`.
std::vector<double> axis(double centre, double step, int n) {
    std::vector<double> v(n + 1, 0.0);
    for (int i = 1; i <= n; ++i) v[i] = centre - ((n - 1) / 2 + 1 - i) * step;
    return v;
}

// The numbers of a *.grd file's data lines: x, y and density of each.
std::vector<std::vector<double>> gridFileNumbers(const std::string& text) {
    std::vector<std::vector<double>> rows;
    std::istringstream lines(text);
    std::string line;
    for (int k = 1; std::getline(lines, line); ++k) {
        if (k <= 2) continue;
        std::istringstream fields(line);
        double x = 0, y = 0, d = 0;
        fields >> x >> y >> d;
        rows.push_back({x, y, d});
    }
    return rows;
}

// The two numbers of a label "X-Min = 8.500E-01\r\nY-Min = 9.000E-01".
std::vector<double> labelNumbers(const std::string& caption) {
    std::vector<double> numbers;
    for (std::size_t at = 0; (at = caption.find("= ", at)) != std::string::npos; at += 2)
        numbers.push_back(std::stod(caption.substr(at + 2)));
    return numbers;
}

// A posterior on the fleet: the profiled parameter and one or two integrated ones, each with
// its step, and the counts.
struct PosteriorCase {
    const char* name;
    int profiled;
    double profiledStep;
    int points;
    std::vector<std::pair<int, double>> integrated;  // parameter and step, in number order
    int grid;
};

class FleetPosteriors : public TidemoorProfiles,
                        public ::testing::WithParamInterface<PosteriorCase> {};

TEST_P(FleetPosteriors, RecordSumPlotAndSaveTheValuesTheySet) {
    const PosteriorCase c = GetParam();
    test::startAtSimulationDefaults(ws.par, {});
    ws.par.StepSize[c.profiled] = c.profiledStep;
    for (const auto& [q, step] : c.integrated) ws.par.StepSize[q] = step;
    const std::vector<double> before = ws.par.ParValue;
    const bool oneIntegrated = c.integrated.size() == 1;

    test::ScratchFolder folder("qv_profile_tidemoor");
    pushOpening("Bayesian parameter estimate evaluation");
    sp.dialogs.push(
        {answerInput(std::to_string(c.profiled),
                     "Choose the parameter number to be evaluated or Quit: "),
         answerInput(std::to_string(c.points), "Choose the number of data points for profile"),
         answerInput(std::to_string(c.grid), "Choose the number of data points for grid")});
    pushEditorClosed();
    if (oneIntegrated)
        sp.dialogs.push({answerMsg(vbYes, "Do you want to view a bivariate plot", "Bivariate plot"),
                         test::answerSave(folder.path("fleet.grd"))});
    pushReminder();
    const ObjectiveFn model = programObjective(ws, sp.platform);
    BayesRun run{ws, sp.platform, *this, model};
    Evaluate_Bayesian(run);
    EXPECT_EQ(sp.dialogs.pending(), 0u);

    // Every parameter as it was, the held ones and those integrated over included.
    EXPECT_EQ(ws.par.ParValue, before);
    const EvaluateState& e = ws.eval;
    ASSERT_EQ(e.NProfPoints, c.points);
    ASSERT_EQ(e.ProfValid, 1);

    // Each point's -ln[posterior], relative to the mode, by sums of weights relative to the
    // centre, every grid point on a fresh vector at the values set.
    const std::vector<double> x = axis(before[c.profiled], c.profiledStep, c.points);
    std::vector<std::vector<double>> ys;
    for (const auto& [q, step] : c.integrated) ys.push_back(axis(before[q], step, c.grid));
    const double ref = objective(before) / kInvLikeConst;
    std::vector<double> expected(c.points + 1, 0.0);
    double best = 1E+100;
    for (int i = 1; i <= c.points; ++i) {
        double sum = 0;
        const int cells = oneIntegrated ? c.grid : c.grid * c.grid;
        // In the run's order (the first parameter integrated outermost), since the model
        // charges a penalized vector from the calls before it.
        for (int cell = 0; cell < cells; ++cell) {
            std::vector<double> v = before;
            v[c.profiled] = x[i];
            v[c.integrated[0].first] = ys[0][1 + (oneIntegrated ? cell : cell / c.grid)];
            if (!oneIntegrated) v[c.integrated[1].first] = ys[1][1 + cell % c.grid];
            sum += std::exp(ref - objective(v) / kInvLikeConst);
        }
        expected[i] = -std::log(sum);
        best = std::min(best, expected[i]);
    }
    for (int i = 1; i <= c.points; ++i) {
        EXPECT_DOUBLE_EQ(e.ProfX[i], x[i]) << i;
        EXPECT_NEAR(e.ProfNegLnL[i], expected[i] - best, 1E-9) << i;
    }
    if (!oneIntegrated) return;

    // The bivariate grid: both axes the values set, ascending and evenly spaced.
    const BivarGrid& g = e.BayesRun.bivar;
    const std::vector<double>& y = ys[0];
    ASSERT_EQ(g.NX, c.points);
    ASSERT_EQ(g.NY, c.grid);
    for (int i = 1; i <= c.points; ++i) EXPECT_DOUBLE_EQ(g.BivarX[i], x[i]) << i;
    for (int j = 1; j <= c.grid; ++j) EXPECT_DOUBLE_EQ(g.BivarY[j], y[j]) << j;

    // The file lists every cell beside its own x and y, and the plot's ranges are the grid's.
    const std::vector<std::vector<double>> rows =
        gridFileNumbers(test::fileText(folder.path("fleet.grd")));
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(c.points * c.grid));
    for (int i = 1; i <= c.points; ++i) {
        for (int j = 1; j <= c.grid; ++j) {
            const std::vector<double>& row = rows[(i - 1) * c.grid + j - 1];
            EXPECT_NEAR(row[0], x[i], 1E-4 * std::abs(x[i])) << i << "," << j;
            EXPECT_NEAR(row[1], y[j], 1E-4 * std::abs(y[j])) << i << "," << j;
        }
    }
    ASSERT_EQ(bivarShows, 1);
    const std::vector<double> lo = labelNumbers(Graph.caption("lblXYMin"));
    const std::vector<double> hi = labelNumbers(Graph.caption("lblXYMax"));
    ASSERT_EQ(lo.size(), 2u);
    ASSERT_EQ(hi.size(), 2u);
    EXPECT_NEAR(lo[0], x[1], 1E-3 * x[1]);
    EXPECT_NEAR(lo[1], y[1], 1E-3 * y[1]);
    EXPECT_NEAR(hi[0], x[c.points], 1E-3 * x[c.points]);
    EXPECT_NEAR(hi[1], y[c.grid], 1E-3 * y[c.grid]);
}

INSTANTIATE_TEST_SUITE_P(
    VarianceRule, FleetPosteriors,
    ::testing::Values(
        // Mu from 0.9 to 1.1 over Sigma² from 0.9 to 1.5: the lower rows of the grid are
        // at or below Mu.
        PosteriorCase{"MuOverSigma2", 1, 0.05, 5, {{4, 0.1}}, 7},
        // Sigma² from 0.9 to 1.5 over Mu from 0.9 to 1.1.
        PosteriorCase{"Sigma2OverMu", 4, 0.1, 7, {{1, 0.05}}, 5},
        // Mu over Sigma² (0.95 to 1.45) as the outer grid dimension and Psi as the inner.
        PosteriorCase{"MuOverSigma2AndPsi", 1, 0.05, 5, {{4, 0.25}, {7, 0.0025}}, 3}),
    [](const auto& info) { return std::string(info.param.name); });

// Mu profiled with Sigma² held at 1.0, alone or with Psi re-minimized by the Simplex. Alone,
// the points lie 1E-9 apart around Sigma², so that the variance rule applies from the middle
// point on and the points above it are penalized by a few hundred: each point's -ln[L] is the
// model's value at the values set, checked by evaluations in the same order (the model adds a
// penalty to the best objective since the last call with call code 1). With the Simplex the
// rule applies at the last point only, at Mu = Sigma², where it gives no penalty and the
// objective stays smooth in Psi. Either way the parameter set is left as it was.
struct FleetProfile {
    const char* name;
    bool psiFree;
    double centre, step;
};

class FleetProfiles : public TidemoorProfiles,
                      public ::testing::WithParamInterface<FleetProfile> {};

TEST_P(FleetProfiles, LeaveTheHeldParametersAsTheyWere) {
    const FleetProfile c = GetParam();
    test::startAtSimulationDefaults(ws.par, {});
    ws.par.ParValue[1] = c.centre;
    ws.par.StepSize[1] = c.step;
    ws.par.ParValue[4] = 1.0;
    if (c.psiFree) ws.par.StepSize[7] = 0.0025;
    const std::vector<double> before = ws.par.ParValue;

    pushOpening("ML parameter estimate evaluation");
    sp.dialogs.push({answerInput("1", "Choose the parameter number to be profiled:"),
                     answerInput("5", "Choose the number of x-y data points per plot:"),
                     answerMsg(vbYes, "Choose 'Yes' to minimize with SIMPLEX")});
    pushEditorClosed();
    pushReminder();
    const MarquardtObjective model = modelObjective(ws, sp.platform);
    MaxLikeRun run{ws, sp.platform, *this, model};
    Evaluate_MaxLike(run);
    EXPECT_EQ(sp.dialogs.pending(), 0u);

    const EvaluateState& e = ws.eval;
    ASSERT_EQ(e.NProfPoints, 5);
    const std::vector<double> x = axis(c.centre, c.step, 5);
    for (int i = 1; i <= 5; ++i) EXPECT_DOUBLE_EQ(e.ProfX[i], x[i]) << i;
    // Every parameter but the re-minimized Psi as it was.
    std::vector<double> after = ws.par.ParValue;
    after[7] = before[7];
    EXPECT_EQ(after, before);
    if (c.psiFree) return;

    std::vector<double> expected(6, 0.0);
    double best = 1E+100;
    for (int i = 1; i <= 5; ++i) {
        std::vector<double> v = before;
        v[1] = x[i];
        expected[i] = objective(v) / kInvLikeConst;
        best = std::min(best, expected[i]);
    }
    for (int i = 1; i <= 5; ++i) EXPECT_NEAR(e.ProfNegLnL[i], expected[i] - best, 1E-9) << i;
    // Above Sigma² at least the penalty 3 x (Mu - Sigma²)² x 1E20, a party of each size.
    for (int i = 4; i <= 5; ++i)
        EXPECT_GT(e.ProfNegLnL[i] - e.ProfNegLnL[3],
                  0.99 * 3 * (x[i] - 1) * (x[i] - 1) * 1E20 / kInvLikeConst);
}

INSTANTIATE_TEST_SUITE_P(VarianceRule, FleetProfiles,
                         ::testing::Values(FleetProfile{"Alone", false, 1.0, 1E-9},
                                           FleetProfile{"PsiByTheSimplex", true, 0.9, 0.05}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qv
