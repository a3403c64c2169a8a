// The README's first fit of the example fleet (examples/fleet.sim with examples/fleet.alg)
// where the Weibull survival of a trip from one hour to the next becomes so small that
// "arrived less quit" would cancel to nothing: the objective stays continuous there, and a
// Simplex started far off reaches the fit's minimum rather than stopping on that edge.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "minimize/objective.h"
#include "minimize/simplex.h"
#include "shell/alg_file.h"
#include "shell/fake_menu_view.h"
#include "support/quiet_simplex_view.h"
#include "support/scripted_platform.h"
#include "support/tidemoor_fleet.h"

namespace qv::test {
namespace {

const std::string kExamples = std::string(QV_FIXTURES) + "/../../examples";

// The free parameters of fleet.alg: Mu, the share of single dureris misclassified, Sigma²,
// and the ASI boats' Weibull Psi and Phi.
const int kFree[] = {1, 2, 4, 7, 8};

class ExampleFleet : public ::testing::Test {
protected:
    void SetUp() override {
        NoWindows windows;
        ASSERT_EQ(readFleet(ws, sp.platform, kExamples + "/fleet.sim", windows),
                  ContinueOutcome::Initialized);
        ASSERT_EQ(ws.model.data.SimNBoats, 800);
        FakeMenuView menu;
        sp.dialogs.push({answerMsg(vbYes, "Load an existing algorithm data file?"),
                         answerOpen(kExamples + "/fleet.alg")});
        ASSERT_TRUE(loadAlgorithmData(ws, sp.platform, menu));
    }

    double objective(std::vector<double> vec) {
        return Evaluate_Objective(ws, sp.platform, vec, 1);
    }

    // A Simplex from the parameter set as it stands; the lowest objective it reports.
    double simplex() {
        const ObjectiveFn f = [this](std::vector<double>& vec, std::int32_t code) {
            return Evaluate_Objective(ws, sp.platform, vec, code);
        };
        QuietSimplexView view;
        sp.dialogs.push(answerMsg(vbOK, "Minimum found using Simplex!"));
        ws.shell.SimplexBuilt = 0;
        EXPECT_TRUE(Simplex_Prepare(ws));
        EXPECT_EQ(Simplex_Minimize(ws, sp.platform, view, f), SimplexOutcome::Minimum);
        return ws.minimize.simplex.VertexF[ws.minimize.simplex.LowVertex];
    }

    Workspace ws;
    ScriptedPlatform sp;
};

TEST_F(ExampleFleet, ObjectiveIsContinuousWhereOneLessAnHoursSurvivalRoundsToOne) {
    // On the way from twice the estimates: Psi where hour 4's survival ratio
    // S(4)/S(3) = exp(-Psi (4^Phi - 3^Phi)) is 2^-54, so that 1 minus it rounds to 1 for a
    // slightly larger Psi and not for a slightly smaller one. The fleet has trips of later
    // hours, whose predictions all pass through the share still fishing after hour 4.
    std::vector<double> P = ws.par.ParValue;
    P[1] = 1.0396;
    P[2] = 0.4335;
    P[4] = 1.1838;
    P[8] = 4.8849;
    P[7] = 54 * std::log(2.0) / (std::pow(4.0, P[8]) - std::pow(3.0, P[8]));
    ASSERT_NEAR(P[7], 0.056809, 5E-6);
    const double F = objective(P);
    ASSERT_EQ(ws.model.vars.Penalty, 0);
    for (double factor : {1 - 1E-6, 1 + 1E-6}) {
        std::vector<double> moved = P;
        moved[7] *= factor;
        EXPECT_NEAR(objective(moved), F, 1) << "Psi x " << factor;
    }
}

TEST_F(ExampleFleet, SimplexFromTwiceTheEstimatesReachesTheFitsMinimum) {
    // The README's fit from fleet.alg, as the README gives it (the objective 71.06) and in the
    // 250 function calls it took when the share still fishing was the difference of arrived
    // and quit, which away from the edge it equals: then a run from twice its estimates with
    // the same steps, a start of steep survival curves, from which the Simplex meets hours
    // whose survival ratio is below the rounding of 1.
    const double minimum = simplex();
    EXPECT_NEAR(minimum, 71.06, 0.005);
    EXPECT_EQ(ws.minimize.NF, 250);
    const std::vector<double> estimates = ws.par.ParValue;
    for (int i : kFree) ws.par.ParValue[i] = 2 * estimates[i];
    EXPECT_NEAR(simplex(), minimum, 1E-4);
    for (int i : kFree) EXPECT_NEAR(ws.par.ParValue[i], estimates[i], 1E-3 * estimates[i]) << i;
}

}  // namespace
}  // namespace qv::test
