// The road through the priors windows: the entry dialog's ways, the editor's closing with
// its weight, and the window each hands back to.
#include "priors/priors_route.h"

#include <gtest/gtest.h>

#include "support/parameter_set.h"
#include "support/scripted_platform.h"

namespace qv {
namespace {

using test::answerInput;
using test::answerMsg;

class PriorsRoute : public ::testing::Test {
protected:
    // The weight divides by NObs - NFree - 1, so the NFree set here enters the numbers of the last
    // test. MenuHiddenByPriors marks the menu as the window to hand back to; a closing clears it,
    // so tests that close again set it again.
    void SetUp() override {
        test::setParameters(ws.par, ws.free, {2, 3, 4}, {0.1, 0, 0.1});
        ws.free.NFree = 2;
        setUniformUnbounded(ws.priors, 3);
        ws.priors.MenuHiddenByPriors = true;
    }
    // The index p counts from 1 to 3 here. Priors are not switched on by this; the closings do
    // that when they find a code other than U.
    void setGaussian(int p) {
        ws.priors.PriorCode[p] = "N";
        ws.priors.PriorMean1[p] = 2;
        ws.priors.PriorSD1[p] = 0.5;
    }
    // The saver writes no file and opens no dialog. It reports success and counts its calls, so a
    // test can tell whether a closing acted on the answer to the save question.
    std::function<SaveResult()> saver() {
        return [this] {
            ++saves;
            return SaveResult::Saved;
        };
    }
    // The model's objective f at any vector, counting its calls.
    ModelAt modelWith(double f) {
        return [this, f](std::vector<double>&) {
            ++modelCalls;
            return f;
        };
    }
    Workspace ws;
    test::ScriptedPlatform sp;
    int saves = 0, modelCalls = 0;
};

TEST_F(PriorsRoute, TheFirstUseAsksWhetherToSetPriorsAndASetPriorDoesNot) {
    for (int answer : {vbYes, vbNo}) {
        sp.dialogs.push(answerMsg(answer,
                                  "Note that although you can add prior probability "
                                  "distributions to your model with this routine",
                                  "Setting Bayesian Priors"));
        EXPECT_EQ(LoadPriors_AskSet(ws, sp.dialogs), answer == vbYes);
        EXPECT_EQ(sp.dialogs.shown().back().style, 36);
        const std::string& text = sp.dialogs.shown().back().text;
        EXPECT_NE(text.find("in this routine. \r\n\r\nIf you wish to assume uniform-unbounded "
                            "prior distributions for all parameters then choose 'No', otherwise "
                            "choose 'Yes' to set prior distributions for selected parameters."
                            "\r\n\r\nNote that a priors file applies to all algorithm files "
                            "associated with the analysis.\r\n"),
                  std::string::npos);
    }
    // One prior that is not uniform is enough to skip the question. No answer is scripted for this
    // call, and the count of shown dialogs stays at the 2 from the loop.
    setGaussian(2);
    EXPECT_TRUE(LoadPriors_AskSet(ws, sp.dialogs));
    EXPECT_EQ(sp.dialogs.pending(), 0u);
    EXPECT_EQ(sp.dialogs.shown().size(), 2u);
}

TEST_F(PriorsRoute, UniformDefaultsSwitchPriorsOffAndNameNoFile) {
    setGaussian(1);
    ws.priors.PriorsOn = true;
    ws.priors.PriorsFileName = "/data/run.pri";
    sp.status.setPanel(1, 2, "Bayesian priors file: run");
    sp.dialogs.push(answerMsg(vbOK,
                              "Prior probabilities have been set to default (uniform-unbounded) "
                              "values",
                              "Default prior probabilities"));
    EXPECT_EQ(LoadPriors_Uniform(ws, sp.platform), PriorsCaller::Menu);
    EXPECT_EQ(sp.dialogs.shown().back().style, 64);
    EXPECT_EQ(ws.priors.PriorCode[1], "U");
    EXPECT_EQ(ws.priors.PriorMean1[1], PriorUnset);
    EXPECT_EQ(ws.priors.PriorSD1[1], PriorUnset);
    EXPECT_FALSE(ws.priors.PriorsOn);
    EXPECT_EQ(sp.status.panel(1, 2), "Bayesian priors file: ");
    // The file's name outlives the reset in the set, while the status panel loses it and keeps
    // only its label.
    EXPECT_EQ(ws.priors.PriorsFileName, "/data/run.pri");
    EXPECT_FALSE(ws.priors.MenuHiddenByPriors);
}

// Cancel and the close box switch priors by the codes; priors left on ask for the constant
// when none was given, and only then.
TEST_F(PriorsRoute, TheEntryDialogsClosingSwitchesPriorsByTheCodes) {
    // Priors are on but every code is U, so the closing switches them off. It then asks nothing,
    // although no constant has been given yet.
    ws.priors.PriorsOn = true;
    EXPECT_EQ(LoadPriors_Closing(ws, sp.platform), PriorsCaller::Menu);
    EXPECT_FALSE(ws.priors.PriorsOn);

    setGaussian(3);
    ws.priors.RankHiddenByPriors = true;
    sp.dialogs.push(answerInput("0.5", "Enter the constant WHICH WILL MAKE"));
    EXPECT_EQ(LoadPriors_Closing(ws, sp.platform), PriorsCaller::Rank);
    EXPECT_TRUE(ws.priors.PriorsOn);
    // The constant typed in is stored as its reciprocal, 1 / 0.5 = 2.
    EXPECT_EQ(ws.eval.InvLikeConst, 2);
    EXPECT_FALSE(ws.priors.RankHiddenByPriors);

    ws.priors.MenuHiddenByPriors = true;
    EXPECT_EQ(LoadPriors_Closing(ws, sp.platform), PriorsCaller::Menu);  // no question now
    // Each hand-back clears the flag it followed, so with the menu's and the ranking's both
    // cleared a further call finds no window.
    EXPECT_EQ(Priors_Caller(ws.priors), PriorsCaller::None);
    EXPECT_EQ(sp.dialogs.pending(), 0u);
}

TEST_F(PriorsRoute, TheEditorsClosingWithEveryPriorUniformOnlyTellsAndSwitchesOff) {
    ws.priors.PriorsOn = true;
    sp.dialogs.push(
        answerMsg(vbOK, "Bayesian priors data, if changed, have been updated", "Just so you know"));
    EXPECT_EQ(SetPriors_Closing(ws, sp.platform, saver(), modelWith(0)), PriorsCaller::Menu);
    EXPECT_EQ(sp.dialogs.shown().back().style, 64);
    EXPECT_FALSE(ws.priors.PriorsOn);
    EXPECT_EQ(saves, 0);
    EXPECT_EQ(sp.status.panel(5, 1), "");
    EXPECT_EQ(sp.dialogs.pending(), 0u);
}

TEST_F(PriorsRoute, TheEditorsClosingOffersTheSaveAndAsksTheConstantOnce) {
    setGaussian(2);
    // The answers stand in the order in which the dialogs must come: the notice, the save
    // question, then the constant.
    sp.dialogs.push({answerMsg(vbOK, "Bayesian priors data, if changed, have been updated"),
                     answerMsg(vbYes, "Save Bayesian priors now?", "Save Bayesian priors"),
                     answerInput("0.5", "Enter the constant WHICH WILL MAKE")});
    EXPECT_EQ(SetPriors_Closing(ws, sp.platform, saver(), modelWith(0)), PriorsCaller::Menu);
    EXPECT_EQ(saves, 1);
    EXPECT_TRUE(ws.priors.PriorsOn);
    EXPECT_EQ(ws.eval.InvLikeConst, 2);
    EXPECT_EQ(modelCalls, 0);  // a model without observations gives no weight itself

    // Closed again, the constant given stands.
    ws.priors.MenuHiddenByPriors = true;
    sp.dialogs.push({answerMsg(vbOK), answerMsg(vbNo, "Save Bayesian priors now?")});
    SetPriors_Closing(ws, sp.platform, saver(), modelWith(0));
    // The answer No leaves the count at the 1 of the first closing.
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(ws.eval.InvLikeConst, 2);
    EXPECT_EQ(sp.dialogs.pending(), 0u);
}

// A model whose objective is a sum of squares over NObs observations gives the weight
// 2 F / (NObs - NFree - 1) at the current values; without degrees of freedom, or with an
// objective of 0, the weight is refused and the constant asked when none was given.
TEST_F(PriorsRoute, AModelWithObservationsGivesTheWeight) {
    setGaussian(1);
    ws.model.call.NObs = 13;  // 13 - 2 free - 1 = 10 degrees of freedom
    sp.dialogs.push({answerMsg(vbOK), answerMsg(vbNo)});
    SetPriors_Closing(ws, sp.platform, saver(), modelWith(25));
    EXPECT_EQ(modelCalls, 1);
    // The weight is 2 x 25 / 10 = 5. It is stored as it is, not as a reciprocal, and no constant
    // is asked for.
    EXPECT_DOUBLE_EQ(ws.eval.InvLikeConst, 5);
    EXPECT_TRUE(ws.priors.PriorsOn);

    // With 3 observations there are 3 - 2 - 1 = 0 degrees of freedom, which leaves nothing to
    // divide by. With 13 and an objective of 0 the weight is 2 x 0 / 10 = 0. Both lead to the same
    // refusal and then to the question.
    for (auto [nObs, f] : {std::pair{3, 25.0}, std::pair{13, 0.0}}) {
        ws.model.call.NObs = nObs;
        // The 5 from the first closing would count as a constant already given and keep the
        // question from coming, so it is cleared before each pass.
        ws.eval.InvLikeConst = 0;
        ws.priors.MenuHiddenByPriors = true;
        sp.dialogs.push({answerMsg(vbOK), answerMsg(vbNo),
                         answerMsg(vbOK, "Cannot accept a negative or zero constant",
                                   "Insufficient degrees of freedom"),
                         answerInput("4")});
        SetPriors_Closing(ws, sp.platform, saver(), modelWith(f));
        // The 4 typed in is stored as 1 / 4.
        EXPECT_DOUBLE_EQ(ws.eval.InvLikeConst, 0.25);
        EXPECT_TRUE(ws.priors.PriorsOn);
    }
    EXPECT_EQ(sp.dialogs.pending(), 0u);
}

}  // namespace
}  // namespace qv
