// One evaluation of the objective as every minimizer makes it, on the model initialized from
// a small fleet: the fuse groups reach the model, and the prior term is added while priors
// are on.
#include "minimize/objective.h"

#include <gtest/gtest.h>

#include "shell/fake_menu_view.h"
#include "shell/fuse_groups.h"
#include "support/scripted_platform.h"
#include "support/tidemoor_fleet.h"

namespace qv::test {
namespace {

TEST(Objective, FollowersTakeTheirLeadersValueAndPriorsAddTheirTerm) {
    Workspace ws;
    ScriptedPlatform sp;
    NoWindows windows;
    ASSERT_EQ(readFleet(ws, sp.platform, 40, windows), ContinueOutcome::Initialized);

    // At the simulation's defaults, the two Weibull shapes (parameters 8 and 10) fused: 10
    // follows 8.
    startAtSimulationDefaults(ws.par, {});
    const std::vector<double> values = ws.par.ParValue;
    ws.par.LinkCode[8] = ws.par.LinkCode[10] = "A";
    Build_FuseGroups(ws.par, ws.fuse);

    std::vector<double> fused = values;
    const double f = Evaluate_Objective(ws, sp.platform, fused, 1);
    EXPECT_EQ(fused[10], 2.5);
    std::vector<double> byHand = values;
    byHand[10] = 2.5;
    ws.fuse = FuseGroups{};  // no groups: the vector reaches the model as it stands
    EXPECT_EQ(Evaluate_Objective(ws, sp.platform, byHand, 2), f);
    std::vector<double> unfused = values;
    EXPECT_NE(Evaluate_Objective(ws, sp.platform, unfused, 3), f);

    // A normal prior (mean 2, SD 0.5) on the follower is taken at its leader's value 2.5:
    // a -ln[L] of 0.5, twice that in objective units with the constant 0.5.
    ws.priors.PriorsOn = true;
    ws.eval.InvLikeConst = 2;
    ws.priors.PriorCode[10] = "N";
    ws.priors.PriorMean1[10] = 2;
    ws.priors.PriorSD1[10] = 0.5;
    Build_FuseGroups(ws.par, ws.fuse);
    std::vector<double> again = values;
    again[10] = 7;
    EXPECT_DOUBLE_EQ(Evaluate_Objective(ws, sp.platform, again, 4), f + 1.0);
    EXPECT_DOUBLE_EQ(ws.priors.PriorNegLnL[10], 0.5);
    EXPECT_EQ(ws.priors.PriorSum, 1.0);
}

}  // namespace
}  // namespace qv::test
