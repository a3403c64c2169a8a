// The one function call: its report text, its timing, and the objective it reports on a data
// set whose objective is known in closed form.
#include "shell/one_function_call.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/number_text.h"
#include "minimize/objective.h"
#include "model/read_data_form.h"
#include "shell/fake_menu_view.h"
#include "support/scripted_platform.h"

namespace {

struct FakeView : qv::OneFunctionView {
    int shows = 0;
    std::string report;
    void showWindow() override { ++shows; }
    void setReport(const std::string& text) override { report = text; }
};

qv::ParamSet threeParameters() {
    qv::ParamSet p;
    p.NPar = 3;
    p.ParValue = {0, 1.5, -0.000123456789, 0};
    p.StepSize = {0, 0.1, 0, 0};
    p.LinkCode = {"", "~~", "AB", "~~"};
    p.ParDesc = {"", "First [0]", "Second", ""};
    return p;
}

TEST(OneFunctionReport, LinesAreTheValueTheParametersAndTheTime) {
    EXPECT_EQ(qv::oneFunctionReport(1234.5678912, threeParameters(), 0.07),
              "\r\n"
              "Current minimum of 1234.56789 found at the following parameter values: \r\n"
              "\r\n"
              "    001)  1.5000000E+00  ~~  First [0]\r\n"
              "    002) -1.2345679E-04  AB  Second\r\n"
              "    003)  0.0000000E+00  ~~  \r\n"
              "\r\n"
              "Note: One function call requires about 0.07 seconds\r\n");
}

TEST(OneFunctionReport, WholeObjectiveKeepsItsPoint) {
    struct Case {
        double f;
        std::string shown;
    } cases[] = {{44, "44."}, {0, "0."}, {123456.5, "123456.5"}, {0.000004, "0."}};
    qv::ParamSet none;
    for (const Case& c : cases) {
        const std::string t = qv::oneFunctionReport(c.f, none, 0);
        EXPECT_EQ(t.substr(0, t.find(" found")), "\r\nCurrent minimum of " + c.shown);
    }
}

TEST(OneFunctionReport, ElapsedTimeIsRoundedToHundredths) {
    struct Case {
        double t0, t1, seconds;
    } cases[] = {{10, 10.004, 0}, {10, 10.005, 0.01}, {10, 10.125, 0.13}, {5, 7.5, 2.5}};
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(qv::elapsedHundredths(c.t0, c.t1), c.seconds);
}

TEST(OneFunctionCall, TimesOnTheMonotonicClockAndLeavesTheCallCountAlone) {
    qv::Workspace ws;
    qv::test::ScriptedPlatform sp;
    ws.par = threeParameters();
    ws.minimize.NF = 17;
    // Seconds since midnight would run backwards across midnight; the timing does not use
    // them.
    sp.clock.seconds = 86399.9;
    sp.clock.monotonicStep = 0.25;
    std::vector<std::int32_t> codes;
    bool menuLockedDuringCall = false;
    FakeView view;
    qv::OneFunctionCall(ws, sp.platform, view, [&](std::vector<double>& v, std::int32_t code) {
        EXPECT_EQ(&v, &ws.par.ParValue);
        EXPECT_EQ(sp.status.panel(5, 1), "One moment please...");
        menuLockedDuringCall = ws.computationRunning();
        codes.push_back(code);
        return 2.0;
    });
    EXPECT_EQ(codes, std::vector<std::int32_t>{1});
    EXPECT_TRUE(menuLockedDuringCall);
    EXPECT_FALSE(ws.computationRunning());
    EXPECT_EQ(ws.minimize.NF, 17);
    EXPECT_EQ(view.shows, 1);
    EXPECT_NE(view.report.find("Note: One function call requires about 0.25 seconds\r\n"),
              std::string::npos);
    EXPECT_EQ(sp.status.panel(5, 1), "");
}

// One licensed dureri, bag limit 2, six one-hour trips with catches 0, 0, 0, 1, 2, 2. With an
// hourly mean of 1 and variance 2 the hourly catch is 0, 1 or 2-or-more with probabilities
// 1/2, 1/4, 1/4; trips of ASI boats end in hour 1 with probability p1 = 1 - exp(-psi) (psi = 0.5,
// phi = 1), except those reaching the limit, which all end. The last hour class, 2, has no
// observed trips, so twice the multinomial -ln L is
//   2 [3 ln(3 / (6 p1 / 2)) + ln(1 / (6 p1 / 4)) + 2 ln(2 / (6 / 4))].
TEST(OneFunctionCall, ReportsTheObjectiveOfTheTripData) {
    qv::Workspace ws;
    qv::test::ScriptedPlatform sp;
    qv::test::NoWindows windows;
    ws.model.settings.InitChoice = "R";
    ws.model.settings.DataFileName = std::string(QV_FIXTURES) + "/model/one_hour_trips.dat";
    ASSERT_EQ(qv::Continue_ReadData(ws, sp.platform, {false, false, "10", "2", "1", "1"}, windows),
              qv::ContinueOutcome::Initialized);

    // As the defaults and the editor leave them: Mu, Sigma2, Psi and Phi set, and Alpha and
    // Beta fused to Psi (they play no part while every boat is ASI).
    qv::ParamSet& par = ws.par;
    for (int i = 1; i <= 15; ++i) par.LinkCode[i] = "~~";
    par.ParValue[1] = 1;
    par.ParValue[4] = 2;
    par.ParValue[7] = 0.5;
    par.ParValue[8] = 1;
    par.ParValue[9] = 3;
    par.ParValue[10] = 4;
    par.StepSize[9] = 0.1;
    par.LinkCode[7] = par.LinkCode[9] = par.LinkCode[10] = "A";

    FakeView view;
    qv::OneFunction_Run(ws, sp.platform, view, [&](std::vector<double>& v, std::int32_t code) {
        return qv::Evaluate_Objective(ws, sp.platform, v, code);
    });

    const double p1 = 1 - std::exp(-0.5);
    const double known =
        2 * (3 * std::log(3 / (6 * p1 / 2)) + std::log(1 / (6 * p1 / 4)) + 2 * std::log(2 / 1.5));
    EXPECT_NEAR(ws.model.vars.BestF, known, 1E-8);
    EXPECT_EQ(par.ParValue[9], 0.5);
    EXPECT_EQ(par.ParValue[10], 0.5);
    EXPECT_EQ(par.StepSize[9], 0);

    std::string expected = "\r\nCurrent minimum of " + qv::formatPattern(known, "####0.#####") +
                           " found at the following parameter values: \r\n\r\n";
    const double shown[16] = {0, 1, 0, 0, 2, 0, 0, 0.5, 1, 0.5, 0.5, 0, 0, 0, 0, 0};
    for (int i = 1; i <= 15; ++i)
        expected += qv::parameterLine(i, shown[i], par.LinkCode[i], par.ParDesc[i]) + "\r\n";
    expected += "\r\nNote: One function call requires about 0 seconds\r\n";
    EXPECT_EQ(view.report, expected);
    EXPECT_EQ(qv::formatPattern(known, "####0.#####"), "7.80182");
    EXPECT_NE(view.report.find("    009)  5.0000000E-01   A  Alpha [0 when parameter 11 is 0]"),
              std::string::npos);

    // With priors on, the call includes the prior term: a normal prior of mean 0 and SD 0.5
    // on Mu (1) is a -ln[L] of 2 there, 4 in the model's units of twice the -ln[L].
    ws.priors.PriorCode[1] = "N";
    ws.priors.PriorMean1[1] = 0;
    ws.priors.PriorSD1[1] = 0.5;
    ws.priors.PriorsOn = true;
    ws.eval.InvLikeConst = 2;
    qv::OneFunction_Run(ws, sp.platform, view, qv::programObjective(ws, sp.platform));
    EXPECT_EQ(view.report.substr(0, view.report.find(" found")),
              "\r\nCurrent minimum of " + qv::formatPattern(known + 4, "####0.#####"));
    EXPECT_NEAR(ws.model.vars.BestF, known, 1E-8);  // the model's own value
}

}  // namespace
