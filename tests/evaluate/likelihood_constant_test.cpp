// The likelihood constant's question as the user meets it: refused replies, the replies that
// only repeat it, the two suggestions, the conversions it feeds, and the one routine that
// puts priors in force and asks for the constant first.
#include "evaluate/likelihood_constant.h"

#include <gtest/gtest.h>

#include "priors/priors_on.h"
#include "support/scripted_platform.h"

namespace qv {
namespace {

using test::answerInput;
using test::answerMsg;
using test::DialogKind;
using test::ScriptedPlatform;

const std::string kPrompt =
    "Enter the constant WHICH WILL MAKE the objective function the -ln[likelihood]\r\n";
const std::string kRefusal =
    "Cannot accept a negative or zero constant; perhaps the degrees of freedom are zero or fewer";

TEST(LikelihoodConstant, AsksUntilAFinitePositiveConstantIsGiven) {
    Workspace ws;
    ScriptedPlatform sp;
    sp.status.setPanel(5, 1, "Calculating...");
    // Refused with the message: 0, a negative number, no number, an overflowing number and
    // one whose reciprocal overflows; empty replies (OK with nothing typed, Cancel) repeat
    // the question silently.
    for (const char* refused : {"0", "-3", "abc", "- 2", "1E400", "1E-320"}) {
        sp.dialogs.push(answerInput(refused, kPrompt));
        sp.dialogs.push(answerMsg(vbOK, kRefusal, "Insufficient degrees of freedom"));
    }
    sp.dialogs.push(answerInput(""));
    sp.dialogs.push(answerInput(" 2 "));
    Get_Likelihood_Constant(ws, sp.platform);

    EXPECT_EQ(ws.eval.InvLikeConst, 0.5);
    EXPECT_EQ(sp.dialogs.pending(), 0u);
    int questions = 0;
    for (const test::ShownDialog& d : sp.dialogs.shown()) {
        if (d.kind == DialogKind::MsgBox) {
            EXPECT_EQ(d.style, vbExclamation);
            continue;
        }
        ++questions;
        EXPECT_EQ(d.title, "Enter constant");
        EXPECT_EQ(d.text, kPrompt);  // no suggestion: the model suggests none, NObs is 0
        EXPECT_EQ(d.defaultAnswer, "");
        EXPECT_EQ(d.xTwips, 5000);
        EXPECT_EQ(d.yTwips, 2000);
    }
    EXPECT_EQ(questions, 8);
    EXPECT_EQ(sp.status.panel(5, 1), "");
    EXPECT_GE(sp.events.yields, 8);
    // Dureri: the objective is twice the -ln[L].
    EXPECT_EQ(objectiveToNegLnL(10, ws.eval.InvLikeConst), 20);
    EXPECT_EQ(negLnLToObjective(20, ws.eval.InvLikeConst), 10);
    EXPECT_EQ(likelihoodConstantShown(ws.eval.InvLikeConst), 2);
    EXPECT_EQ(determinantFromInverseHessian(3, 0.5, 3), 0.375);
}

TEST(LikelihoodConstant, SuggestsTheModelsConstantOrTheSumOfSquaresOne) {
    struct Case {
        float modelLikeConst;
        std::int32_t nObs;
        std::string prompt, suggestion;
        double inverse;  // InvLikeConst once the suggestion is taken
    };
    const Case cases[] = {
        // A model that reports 12 observations, 3 free parameters and an objective of 4.5 at
        // the estimates: (12 - 3) / (2 x 4.5).
        {0, 12, "If your objective function is the sum of squares, then use this constant: ",
         "1.0000000E+00", 1},
        // The model's own constant wins whatever it reports as NObs.
        {0.5f, 12, "Your model suggests you use this constant: ", "0.500", 2},
    };
    for (const Case& c : cases) {
        Workspace ws;
        ScriptedPlatform sp;
        ws.model.ModelLikeConst = c.modelLikeConst;
        ws.model.call.NObs = c.nObs;
        ws.eval.NFreeCov = 3;
        ws.eval.ObjAtEstimate = 4.5;
        sp.dialogs.push(answerInput(c.suggestion));
        Get_Likelihood_Constant(ws, sp.platform);
        const test::ShownDialog& d = sp.dialogs.shown().back();
        EXPECT_EQ(d.text, kPrompt + "\r\n" + c.prompt);
        EXPECT_EQ(d.defaultAnswer, c.suggestion);
        EXPECT_EQ(ws.eval.InvLikeConst, c.inverse);
    }
}

TEST(LikelihoodConstant, PuttingPriorsInForceAsksForAMissingConstantOnce) {
    Workspace ws;
    ScriptedPlatform sp;
    ASSERT_EQ(ws.eval.InvLikeConst, 0);  // none given at start-up
    sp.dialogs.push(answerInput("0.5", kPrompt));
    Leave_Priors_On(ws, sp.platform);
    EXPECT_TRUE(ws.priors.PriorsOn);
    EXPECT_EQ(ws.eval.InvLikeConst, 2);

    // Given once, it is not asked again.
    ws.priors.PriorsOn = false;
    Leave_Priors_On(ws, sp.platform);
    EXPECT_TRUE(ws.priors.PriorsOn);
    EXPECT_EQ(sp.dialogs.shown().size(), 1u);
}

}  // namespace
}  // namespace qv
