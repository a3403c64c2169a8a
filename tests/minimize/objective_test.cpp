// One evaluation of the objective as every minimizer makes it, on the model initialized from
// a small fleet: the fuse groups reach the model, and the prior term is added while priors
// are on.
#include "minimize/objective.h"

#include <gtest/gtest.h>

#include "model/model_reset.h"
#include "model/read_data_form.h"
#include "shell/fake_menu_view.h"
#include "shell/fuse_groups.h"
#include "support/scripted_platform.h"

namespace qv::test {
namespace {

struct Windows : ResetWindows {
    FakeMenuView menu;
    void unloadDataWindows() override {}
    void showMainMenu() override {}
    MenuView& mainMenu() override { return menu; }
};

TEST(Objective, FollowersTakeTheirLeadersValueAndPriorsAddTheirTerm) {
    Workspace ws;
    ScriptedPlatform sp;
    ReadDataChoice choice;
    choice.simulatedLayout = true;
    choice.maxHours = "8";
    choice.dbl = "4";
    choice.dureris = "3";
    ws.model.settings.InitChoice = "R";
    ws.model.settings.DataFileName = std::string(QV_FIXTURES) + "/minimize/fleet_40.sim";
    Windows windows;
    ASSERT_EQ(Continue_ReadData(ws, sp.platform, choice, windows), ContinueOutcome::Initialized);

    // The two Weibull shapes (parameters 8 and 10) fused: 10 follows 8.
    const std::vector<double> values = {0,   1,     0.3, 0.6, 1.2, 0,   0,    0.025,
                                        2.5, 0.035, 3.5, 0.5, 0.3, 0.3, -0.5, 0};
    ws.par.ParValue = values;
    for (int i = 1; i <= 15; ++i) ws.par.LinkCode[i] = "~~";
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

    ws.priors.PriorsOn = true;
    ws.priors.PriorSum = 2.5;
    std::vector<double> again = byHand;
    EXPECT_EQ(Evaluate_Objective(ws, sp.platform, again, 4), f + 2.5);
}

}  // namespace
}  // namespace qv::test
