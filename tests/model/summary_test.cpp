// The results summary: its blocks against hand-made fixtures, the figures it computes, the
// question for the number of simulations, what it prints without an evaluation on the current
// data, and the whole flow through the model entry.
#include "model/summary.h"

#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <string>
#include <vector>

#include "common/number_text.h"
#include "model/model.h"
#include "model/summary_fixture.h"
#include "shell/fuse_groups.h"
#include "shell/workspace.h"
#include "support/file_text.h"
#include "support/scripted_platform.h"
#include "support/trip_model.h"

namespace {

using qv::test::answerInput;
using qv::test::fileText;
using qv::test::summaryFixture;

// A fixture file (written with LF) with its lines ended by CR LF, as the summary ends them.
std::string fixture(const std::string& name) {
    const std::string lf = fileText(std::string(QV_FIXTURES) + "/model/summary/" + name);
    EXPECT_FALSE(lf.empty()) << name;
    std::string crlf;
    for (char c : lf) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return crlf;
}

// The part of `text` from the line that begins with `from` up to the line that begins with
// `to` (not included), or to the end.
std::string block(const std::string& text, const std::string& from, const std::string& to = {}) {
    const std::size_t start = text.find("\r\n" + from);
    EXPECT_NE(start, std::string::npos) << from;
    if (start == std::string::npos) return {};
    const std::size_t end = to.empty() ? std::string::npos : text.find("\r\n" + to, start);
    return text.substr(start + 2, end == std::string::npos ? std::string::npos : end - start);
}

// Every line break of a summary is CR LF.
bool onlyCrLf(const std::string& text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) return false;
        if (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')) return false;
    }
    return true;
}

// No figure came out as the formatter's text of a NaN or an infinity.
bool hasNoNumberFaults(const std::string& text) {
    return !std::regex_search(text, std::regex(R"(\b(NaN|nan|Inf|inf)\b)"));
}

TEST(SummaryText, StatisticsBlockMatchesTheLayout) {
    const qv::ModelState m = summaryFixture();
    const std::string text = qv::Summary_FirstPart(m, 2);
    EXPECT_EQ(block(text, "The input data file name is:", "The -binomial CpH (Mu)"),
              fixture("statistics_block.txt"));
    EXPECT_TRUE(onlyCrLf(text));
}

TEST(SummaryText, ParameterBlockOfTheMisclassificationForm) {
    qv::ModelState m = summaryFixture();
    m.settings.ModelForm = "M";
    m.settings.NDureris = 2;
    m.settings.MaxCatch = 4;
    m.vars.Mu = {0, 0.6, 0.6, 0};
    m.vars.Sigma2 = {0, 0.9, 0.9, 0};
    m.vars.MisC = {0, 0.125};
    m.vars.ModelPartyProp = {0, 0.75, 0.25};
    m.tables.CumQuitDBLASI.redim(2, 3);
    m.tables.CumQuitDBLASD.redim(2, 3);
    m.tables.CumQuitDBLASI(1, 3) = 0.4;
    m.tables.CumQuitDBLASD(2, 3) = 0.8;
    const std::string text = qv::Summary_FirstPart(m, 2);
    EXPECT_EQ(block(text, "The -binomial CpH (Mu)"), fixture("parameter_block_M2.txt"));
}

TEST(SummaryText, HeadingsByKindOfData) {
    qv::ModelState m = summaryFixture();
    std::string real = qv::Summary_FirstPart(m, 2);
    EXPECT_EQ(real.substr(0, real.find("Zeta > 0")),
              "Results summary for records that include data on the number of licensed dureris "
              "and the number of angling lines:\r\n\r\n");
    m.settings.DataKind = "S";
    const std::string reduced = qv::Summary_FirstPart(m, 2);
    EXPECT_EQ(reduced.substr(0, reduced.find("Zeta > 0")),
              "Results summary for records lacking data on the number of licensed dureris and "
              "the number of angling lines:\r\n(With sufficient data, the proportion of "
              "boat-trips having 1, 2 or 3 licensed dureris can be estimated)\r\n\r\n");
    EXPECT_EQ(reduced.find("The number of lines angled is:"), std::string::npos);
    EXPECT_NE(real.find("The number of lines angled is:"), std::string::npos);
}

TEST(SummaryText, VariableFormPrintsEveryPartyAndNoMisclassification) {
    qv::ModelState m = summaryFixture();
    m.settings.NDureris = 3;
    m.settings.MaxCatch = 6;
    m.vars.Mu = {0, 0.5, 0.6, 0.7};
    m.vars.Sigma2 = {0, 0.8, 0.9, 1.0};
    m.vars.ModelPartyProp = {0, 0.5, 0.25, 0.25};
    m.tables.CumQuitDBLASI.redim(3, 3);
    m.tables.CumQuitDBLASD.redim(3, 3);
    const std::string text = qv::Summary_FirstPart(m, 2);
    EXPECT_EQ(block(text, "The -binomial CpH (Mu) for a party of 1", "The Poisson"),
              "The -binomial CpH (Mu) for a party of 1 is:                        0.5000\r\n"
              "The -binomial CpH (Mu) for a party of 2 is:                        0.6000\r\n"
              "The -binomial CpH (Mu) for a party of 3 is:                        0.7000\r\n"
              "\r\n"
              "The -binomial variance in CpH (Sigma²) for a party of 1 is:        0.8000\r\n"
              "The -binomial variance in CpH (Sigma²) for a party of 2 is:        0.9000\r\n"
              "The -binomial variance in CpH (Sigma²) for a party of 3 is:        1.0000\r\n"
              "\r\n");
    // Two blank lines after the gamma lines, and no misclassification line.
    EXPECT_NE(text.find("The gamma variance contribution for a party of 3 is:               "
                        "0.3000\r\n\r\n\r\nThe Weibull"),
              std::string::npos);
    EXPECT_EQ(text.find("misclassified"), std::string::npos);
}

TEST(SummaryText, TripTablesMatchTheLayout) {
    const std::string text = qv::Summary_TripTables(summaryFixture());
    EXPECT_EQ(text, fixture("trip_tables.txt"));
}

TEST(SummaryText, FitOverTimeMatchesTheLayout) {
    const std::string text = qv::Summary_FitTables(summaryFixture());
    EXPECT_EQ(text.substr(0, text.find("Summary of model fit over catch:")),
              fixture("fit_over_time.txt"));
}

TEST(SummaryText, FitOverCatchHourlyStatisticsAndFleetCatch) {
    const std::string text = qv::Summary_FitTables(summaryFixture());
    // Catch 2: two observed; predicted 0.7 + 0.5 + 0.2; cumulated 4 and 4.0.
    EXPECT_NE(text.find("\r\n     2,            2,         1.40,             4,          4.00,"
                        "         0.00,         1.40,         0.00\r\n"),
              std::string::npos);
    // Hour 1: observed mean 1 and SD 1, predicted 0.9 still fishing and 0.95 quitting; the
    // last hour class has only its predicted quitting mean.
    EXPECT_NE(text.find("\r\n     1,            2,           1.000,           1.000,"
                        "           0.900,           0.950\r\n"),
              std::string::npos);
    EXPECT_NE(text.find("\r\n   3&>,            0,       undefined,       undefined,"
                        "       undefined,           1.000\r\n"),
              std::string::npos);
    // Observed catch 0 + 1 + 2 x 2 = 5; predicted 1 x 1.2 + 2 x 1.4 = 4.
    EXPECT_NE(text.find("The observed total catch by this fleet is:                      "
                        "           5.00\r\n"
                        "The predicted total catch by this fleet for these parameters and "
                        "DBLs is:  4.00\r\n\r\n"
                        "Re-run this model with the same parameter estimates, but with "
                        "different DBLs, \r\n"
                        "to evaluate the effectiveness of those DBLs in constraining total "
                        "catch by the fleet.\r\n"),
              std::string::npos)
        << text;
}

TEST(SummaryText, HeadingCellsArePaddedToTenAndTheLastEndsTheLine) {
    EXPECT_EQ(qv::Format_Row({"ab", "abcdefghijkl", "z"}), "ab        abcdefghijklz\r\n");
    EXPECT_EQ(qv::PadRight(6, "Chi²"), "Chi²  ");  // counted in characters
    EXPECT_EQ(qv::PadRight(2, "long"), "long");
}

TEST(SummaryFigures, DataStatisticsAgainstHandWork) {
    const qv::DataStatistics s = qv::Data_Statistics(summaryFixture().data);
    // Catch per hour of the four trips: 0, 2, 0.5 and 1.
    EXPECT_DOUBLE_EQ(*s.BoatMeanCpH, 0.875);
    EXPECT_DOUBLE_EQ(*s.BoatVarCpH, 2.1875 / 3);
    EXPECT_DOUBLE_EQ(*s.BoatMeanCpHSE, std::sqrt(2.1875 / 3 / 4));
    // Hour 1: two trips, mean 1; hour 2: two trips, mean 1.5.
    EXPECT_DOUBLE_EQ(*s.HourMeanCpH, 1.0 * 2 / 4 + 1.5 * 2 / (4 * 2.0));
    EXPECT_DOUBLE_EQ(*s.HourVarCpH, (4 - 2.0) * 0.5 / 1 + (5 - 4.5) * 0.5 / 2);
    EXPECT_DOUBLE_EQ(*s.MeanHoursPerBoat, 1.0);
    EXPECT_DOUBLE_EQ(*s.SDHoursPerBoat, std::sqrt(1.0 / 3));
}

TEST(SummaryFigures, TripLengthsOfWeibullBoats) {
    struct Case {
        double rate, shape, mean, sd;
    };
    const double gamma15 = std::tgamma(1.5);
    const std::vector<Case> cases = {
        {0.5, 1, 2, 2},                                     // exponential, rate 0.5
        {1, 2, gamma15, std::sqrt(1 - gamma15 * gamma15)},  // Rayleigh
        {4, 2, gamma15 / 2, std::sqrt((1 - gamma15 * gamma15) / 4)},
        {0, 1, 0, 0},           // no such boats
        {1, 0.1, -1, -1},       // shape too small
        {-0.5, 1, -1, -1},      // a rate the model penalises
        {1E-300, 0.2, -1, -1},  // beyond a double's range
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rate);
        qv::ModelVariables v;
        v.Psi = c.rate;
        v.Phi = c.shape;
        v.Alpha = c.rate;
        v.Beta = c.shape;
        const qv::TripLengths t = qv::Trip_Lengths(v);
        EXPECT_NEAR(t.MeanTripASI, c.mean, 1E-8);
        EXPECT_NEAR(t.SDTripASI, c.sd, 1E-8);
        EXPECT_NEAR(t.MeanTripASD, c.mean, 1E-8);
        EXPECT_NEAR(t.SDTripASD, c.sd, 1E-8);
    }
}

TEST(SummaryFigures, FreeParametersAreTheNonZeroSteps) {
    EXPECT_EQ(qv::Free_Parameter_Count({0, 0.1, 0, -0.2, 0}, 4), 2);
}

TEST(SimulationQuestion, RepliesAreRoundedAndOutOfRangeOnesAskedAgain) {
    struct Case {
        std::vector<std::string> replies;
        int sims;
    };
    const std::vector<Case> cases = {
        {{""}, 0},     // empty or Cancel
        {{"abc"}, 0},  // no leading number
        {{"2.5"}, 2},  // halves to even
        {{"3.5"}, 4},
        {{"  250 runs"}, 250},               // the leading number
        {{"-3", "7"}, 7},                    // negative: asked again
        {{"40000", "1e9", "32767"}, 32767},  // beyond the 16-bit range: asked again
        {{"-0.4"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.replies.front());
        qv::test::ScriptedDialogs dialogs;
        for (const std::string& r : c.replies) {
            dialogs.push(answerInput(
                r, "Please enter the number of simulations to be used for the chi² calculation:"));
        }
        EXPECT_EQ(qv::Ask_NChiSims(dialogs), c.sims);
        EXPECT_EQ(dialogs.pending(), 0u);
        EXPECT_EQ(dialogs.shown().front().title, "More simulations improve chi-square estimate");
        EXPECT_EQ(dialogs.shown().front().defaultAnswer, "");
    }
}

// The choices the figures leave open print a marker, never "NaN".
TEST(SummaryMarkers, FiguresWithoutAValuePrintUndefined) {
    {
        SCOPED_TRACE("no boat-trips");
        qv::ModelState m = summaryFixture();
        m.data.SimNBoats = 0;
        m.data.CatchCount = {0, 0, 0};
        m.data.ObsHourCount = {0, 0, 0, 0};
        m.data.ObsStill = {0, 0, 0, 0};
        const std::string text =
            qv::Summary_FirstPart(m, 2) + qv::Summary_TripTables(m) + qv::Summary_FitTables(m);
        EXPECT_NE(text.find("The stratified by boat sample mean CpH is:                      "
                            "   undefined, SE:undefined\r\n"),
                  std::string::npos)
            << text;
        EXPECT_NE(text.find("variance in CpH is:                  undefined\r\n"),
                  std::string::npos);
        EXPECT_NE(text.find("hours per boat is:                              undefined, "
                            "SD:undefined\r\n"),
                  std::string::npos);
        EXPECT_TRUE(hasNoNumberFaults(text));
    }
    {
        SCOPED_TRACE("one boat-trip: no spread");
        qv::ModelState m = summaryFixture();
        m.data.SimNBoats = 1;
        const std::string text = qv::Summary_FirstPart(m, 0);
        EXPECT_NE(text.find("boat sample mean CpH is:                         0.0000, "
                            "SE:undefined\r\n"),
                  std::string::npos)
            << text;
        EXPECT_NE(text.find("hours per boat is:                              0.5000, "
                            "SD:undefined\r\n"),
                  std::string::npos);
    }
    // Four boat-trips: the AICc has a value only with fewer than three free parameters, here
    // 12.3456789 + 2 x 2 x 4 / (4 - 2 - 1).
    for (const auto& [K, aicc] : {std::pair<int, const char*>{2, "28.3457"}, {3, "undefined"},
                                  {4, "undefined"}, {5, "undefined"}}) {
        SCOPED_TRACE(K);
        const std::string text = qv::Summary_FirstPart(summaryFixture(), K);
        EXPECT_NE(text.find("(AICc) is:                        " + std::string(aicc) + "\r\n"),
                  std::string::npos)
            << text;
    }
    {
        SCOPED_TRACE("negative Psi");
        qv::ModelState m = summaryFixture();
        m.vars.Psi = -0.5;
        const std::string text = qv::Summary_FirstPart(m, 2);
        EXPECT_NE(text.find("(ASI):            -1.0000, SD: -1.0000\r\n"), std::string::npos);
    }
}

// Without an evaluation on the current data the summary prints the data and says plainly what
// needs one; it asks for no simulations, since there is no prediction to simulate from.
TEST(SummaryMarkers, WithoutAnEvaluationOnlyTheDataArePrinted) {
    qv::ModelState m = summaryFixture();
    m.EvaluatedSinceInit = false;
    m.tables = qv::EngineTables{};  // no table of a model is read
    qv::test::ScriptedPlatform p;   // no question scripted: none may be asked
    qv::Write_Summary(m, p.platform, {0, 0.1, 0.1}, 2);
    const std::string& text = m.OutText;

    EXPECT_NE(text.find("Twice the multinomial -ln[likelihood] is:                          "
                        "needs an evaluation\r\n"),
              std::string::npos);
    EXPECT_NE(text.find("(AICc) is:                        needs an evaluation\r\n"),
              std::string::npos);
    EXPECT_NE(text.find("No evaluation of the model has been made on the current data"),
              std::string::npos);
    EXPECT_EQ(text.find("The -binomial CpH (Mu)"), std::string::npos);
    EXPECT_EQ(text.find("12.3457"), std::string::npos);  // the stale objective
    // The data sections stand as they would after an evaluation.
    EXPECT_NE(text.find(block(fixture("trip_tables.txt"), "Observed", "Predicted")),
              std::string::npos);
    EXPECT_NE(text.find("stratified by boat sample mean CpH is:                         "
                        "0.8750, SE:0.4270"),
              std::string::npos);
    EXPECT_NE(text.find("Predicted number of boat-trips ending during the previous hour by "
                        "catch:\r\n\r\nThe predicted tables need an evaluation"),
              std::string::npos);
    EXPECT_NE(text.find("Chi-square randomization diagnostic of model fit:\r\n\r\nThe "
                        "chi-square diagnostic needs an evaluation of the model on the current "
                        "data.\r\n"),
              std::string::npos);
    EXPECT_NE(text.find("\r\n     1,            2,    undefined,             2,     undefined,"
                        "    undefined,    undefined,    undefined\r\n"),
              std::string::npos);
    EXPECT_NE(text.find("for these parameters and DBLs is:  needs an evaluation\r\n"),
              std::string::npos);
    EXPECT_TRUE(hasNoNumberFaults(text));
    EXPECT_TRUE(onlyCrLf(text));
}

// A summary window that records what the summary shows it.
struct RecordingView : qv::SummaryView {
    std::vector<std::string> calls;
    std::vector<std::string> texts;
    void showSummary() override { calls.push_back("show"); }
    void setSummaryText(const std::string& text, bool cursorAtEnd) override {
        calls.push_back(cursorAtEnd ? "interim" : "final");
        texts.push_back(text);
    }
};

TEST(WriteSummary, AsksShowsTheTablesFirstAndEndsWithTheWholeText) {
    qv::ModelState m = summaryFixture();
    RecordingView view;
    m.summary.view = &view;
    qv::test::ScriptedPlatform p;
    std::string statusWhileBuilding;
    p.events.onYield = [&] {
        if (statusWhileBuilding.empty()) statusWhileBuilding = p.status.panel(5, 1);
    };
    p.dialogs.push(answerInput("2"));
    for (int i = 0; i < 4; ++i) p.random.scripted.push_back(0.1f);
    for (float draw : {0.1f, 0.45f, 0.7f, 0.8f}) p.random.scripted.push_back(draw);

    qv::Write_Summary(m, p.platform, {0, 0, 0.1, 0, 0.2}, 4);

    const std::string expected =
        qv::Summary_FirstPart(m, 2) + qv::Summary_TripTables(m) +
        "\r\nChi-square randomization diagnostic of model fit:\r\n\r\n"
        "Mean simulated Chi²: 9.17, SD of simulated Chi²: 9.66, n: 2\r\n"
        "You can reject this model if the cumulative p[Chi²] is outside your acceptance range "
        "(e.g., 0.025 < p < 0.975)\r\n"
        "Chi²: 2.35, Cumulative p[Chi²]:  0.500, SE of p[Chi²]:  0.500\r\n" +
        qv::Summary_FitTables(m);
    EXPECT_EQ(m.OutText, expected);
    EXPECT_EQ(view.calls, (std::vector<std::string>{"show", "interim", "final"}));
    EXPECT_EQ(view.texts[0], qv::Summary_FirstPart(m, 2) + qv::Summary_TripTables(m));
    EXPECT_EQ(view.texts[1], m.OutText);
    EXPECT_EQ(statusWhileBuilding, "One moment please...");
    EXPECT_EQ(p.status.panel(5, 1), "");
    EXPECT_TRUE(onlyCrLf(m.OutText));
    EXPECT_TRUE(hasNoNumberFaults(m.OutText));
}

// Through the model entry: every initialization forgets the tables of the previous data set,
// an evaluation computes them, and call code -1 writes the summary from them.
TEST(WriteSummary, InitializationForgetsAndEvaluationEnablesTheModelSections) {
    qv::ModelState m;
    m.settings.InitChoice = "R";
    m.settings.DataKind = "S";
    m.settings.ModelForm = "V";
    m.settings.NDureris = 1;
    m.settings.MaxHours = 12;
    m.settings.DBL = 4;
    m.settings.DataFileName = std::string(QV_FIXTURES) + "/model/hourly_statistics.sim";
    qv::test::ScriptedPlatform p;
    double F = 0;
    std::vector<double> P, steps;
    std::vector<std::string> descriptions, codes(16, "~~");
    std::int16_t nPar = 0;
    std::int32_t nObs = 0, nSample = 0;
    std::vector<double> gradient;
    qv::Array2<double> hessian;
    auto call = [&](std::int32_t code) {
        qv::MODEL(m, p.platform,
                  qv::ModelCall{F, P, steps, descriptions, codes, nPar, code, nObs, gradient,
                                hessian, nSample});
    };
    call(0);
    ASSERT_EQ(m.data.SimNBoats, 6);
    EXPECT_FALSE(m.EvaluatedSinceInit);

    P = qv::test::parameters({{1, 0.5}, {4, 1.0}, {7, 0.4}, {8, 1.0}, {10, 1.0}});
    steps[1] = 0.1;
    call(1);
    ASSERT_TRUE(m.EvaluatedSinceInit);
    p.dialogs.push(answerInput("0"));
    call(-1);
    EXPECT_NE(m.OutText.find("The number of free parameters is:                                  "
                             "1\r\n"),
              std::string::npos);
    EXPECT_NE(m.OutText.find("Mean simulated Chi²: 0.00, SD of simulated Chi²: 0.00, n: 0\r\n"),
              std::string::npos);
    EXPECT_EQ(m.OutText.find("needs an evaluation"), std::string::npos);
    EXPECT_TRUE(hasNoNumberFaults(m.OutText));

    // The same data set read again: nothing of the evaluation is left to report.
    call(0);
    EXPECT_FALSE(m.EvaluatedSinceInit);
    EXPECT_TRUE(m.tables.ObsTable.empty());
    EXPECT_TRUE(m.tables.PredTable.empty());
    EXPECT_TRUE(m.tables.PredTableASI.empty());
    EXPECT_TRUE(m.tables.PredTableASD.empty());
    call(-1);
    EXPECT_NE(m.OutText.find("The chi-square diagnostic needs an evaluation"), std::string::npos);
}

// The results button's computation on a workspace initialized from a data file.
struct SummaryRun {
    qv::Workspace ws;
    qv::test::ScriptedPlatform p;
    RecordingView view;

    SummaryRun() {
        qv::ModelSettings& s = ws.model.settings;
        s.InitChoice = "R";
        s.DataKind = "S";
        s.ModelForm = "V";
        s.NDureris = 1;
        s.MaxHours = 12;
        s.DBL = 4;
        s.DataFileName = std::string(QV_FIXTURES) + "/model/hourly_statistics.sim";
        qv::ModelCallVars& c = ws.model.call;
        qv::MODEL(ws.model, p.platform,
                  qv::ModelCall{c.ModelF, ws.par.ParValue, ws.par.StepSize, ws.par.ParDesc,
                                ws.par.LinkCode, ws.par.NPar, 0, c.NObs, c.ModelGrad, c.ModelHess,
                                c.NSample});
        ws.par.LinkCode.assign(16, "~~");
        ws.alg.AlgFileName = "/data/fit.alg";
    }
};

TEST(ResultsSummary, EvaluatesTheFusedValuesWithoutPriorsThenWritesTheSummary) {
    SummaryRun r;
    qv::ParamSet& par = r.ws.par;
    for (auto [i, v] : {std::pair{1, 0.5}, {4, 1.0}, {7, 0.4}, {8, 1.0}, {10, 1.0}})
        par.ParValue[i] = v;
    par.StepSize[1] = 0.05;
    par.StepSize[7] = 0.1;
    par.LinkCode[7] = "A";
    par.LinkCode[9] = "A";
    qv::Build_FuseGroups(par, r.ws.fuse);
    par.ParValue[9] = 0.9;  // edited since: the follower takes its leader's value again
    par.StepSize[9] = 0.1;
    // Priors on, with a prior that counts at these values: the summary's evaluation leaves it
    // out and never computes it.
    qv::setUniformUnbounded(r.ws.priors, par.NPar);
    r.ws.priors.PriorCode[1] = "N";
    r.ws.priors.PriorMean1[1] = 3;
    r.ws.priors.PriorSD1[1] = 1;
    r.ws.eval.InvLikeConst = 2;
    r.ws.priors.PriorsOn = true;
    r.ws.priors.PriorSum = 1000;
    r.ws.minimize.NF = 77;

    // The objective of the same values, evaluated on a copy of the model.
    qv::ModelState copy = r.ws.model;
    std::vector<double> P = par.ParValue;
    P[9] = 0.4;
    const double F = qv::test::evaluate(copy, P, 1);

    int runningWhenAsked = 0;
    qv::test::ScriptedAnswer a = answerInput("0");
    a.onShow = [&](const qv::test::ShownDialog&) { runningWhenAsked = r.ws.computationsRunning; };
    r.p.dialogs.push(a);
    qv::Results_Summary(r.ws, r.p.platform, r.view);

    EXPECT_EQ(par.ParValue[9], 0.4);
    EXPECT_EQ(par.StepSize[9], 0);
    EXPECT_EQ(r.ws.model.vars.BestF, F);
    const std::string& text = r.ws.model.OutText;
    EXPECT_NE(text.find(qv::PadRight(67, "Twice the multinomial -ln[likelihood] is:") +
                        qv::formatPattern(F, "###0.0000") + "\r\n"),
              std::string::npos);
    EXPECT_NE(text.find("The algorithm file name is:        /data/fit.alg\r\n"), std::string::npos);
    EXPECT_NE(text.find("The number of free parameters is:                                  2\r\n"),
              std::string::npos);
    EXPECT_NE(
        text.find("The Weibull distribution value for Alpha (ASD) is:                 0.4000"),
        std::string::npos);
    EXPECT_EQ(r.ws.minimize.NF, 77);
    EXPECT_EQ(r.ws.priors.PriorSum, 1000);
    EXPECT_EQ(runningWhenAsked, 1);  // the main menu cannot come back meanwhile
    EXPECT_EQ(r.ws.computationsRunning, 0);
    EXPECT_EQ(r.ws.model.summary.view, nullptr);
    EXPECT_EQ(r.view.calls, (std::vector<std::string>{"show", "interim", "final"}));
    EXPECT_EQ(r.p.status.panel(5, 1), "");
}

// Fuse codes as a load of algorithm data leaves them, with no fuse groups built from them
// yet: the summary fuses them itself, as the one function call and the minimizers do.
TEST(ResultsSummary, FusesCodesSetSinceTheGroupsWereLastBuilt) {
    SummaryRun r;
    qv::ParamSet& par = r.ws.par;
    for (auto [i, v] : {std::pair{1, 0.5}, {4, 1.0}, {7, 0.4}, {8, 1.0}, {10, 1.0}})
        par.ParValue[i] = v;
    par.StepSize[1] = 0.05;
    par.StepSize[7] = 0.1;
    qv::Build_FuseGroups(par, r.ws.fuse);  // an earlier run, nothing fused
    par.LinkCode[1] = "A";
    par.LinkCode[7] = "A";

    qv::ModelState copy = r.ws.model;
    std::vector<double> P = par.ParValue;
    P[7] = 0.5;
    const double F = qv::test::evaluate(copy, P, 1);

    r.p.dialogs.push(answerInput("0"));
    qv::Results_Summary(r.ws, r.p.platform, r.view);

    EXPECT_EQ(par.ParValue[7], 0.5);
    EXPECT_EQ(par.StepSize[7], 0);
    EXPECT_EQ(r.ws.model.vars.BestF, F);
    EXPECT_NE(r.ws.model.OutText.find(
                  "The number of free parameters is:                                  1\r\n"),
              std::string::npos);
}

TEST(ResultsSummary, AllValuesZeroEvaluateNothing) {
    SummaryRun r;  // right after the initialization: every value 0
    r.ws.model.vars.BestF = 55;
    qv::Results_Summary(r.ws, r.p.platform, r.view);  // no question: nothing to simulate from
    EXPECT_EQ(r.ws.model.vars.BestF, 55);
    EXPECT_FALSE(r.ws.model.EvaluatedSinceInit);
    EXPECT_NE(r.ws.model.OutText.find("needs an evaluation"), std::string::npos);
    EXPECT_TRUE(hasNoNumberFaults(r.ws.model.OutText));
}

}  // namespace
