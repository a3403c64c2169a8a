// The simulator against the model it simulates: the shares of trips ending in each hour and
// the catches of trips of each length, each behaviour type's skill-adjusted catch rates, a
// fit that recovers the true values, and a scripted fleet whose every draw is known.
#include "model/simulate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <string>
#include <vector>

#include "common/arrays.h"
#include "common/number_text.h"
#include "minimize/objective.h"
#include "minimize/simplex.h"
#include "model/catch_tables.h"
#include "model/predict.h"
#include "model/read_data.h"
#include "model/sim_file.h"
#include "model/sim_forms.h"
#include "shell/fake_menu_view.h"
#include "support/quiet_simplex_view.h"
#include "support/scratch_folder.h"
#include "support/scripted_platform.h"
#include "support/standard_errors.h"

namespace {

using qv::ModelState;
using qv::SimTrueValues;
using qv::test::answerMsg;
using qv::test::answerSave;

// A fleet of one party size (parties of 1 dureri only), in form "V", with these rates.
SimTrueValues onePartyFleet(int boats, int maxHours, int dbl, double mu, double sigma2) {
    SimTrueValues tv;
    tv.ModelForm = "V";
    qv::Load_Sim_Defaults(tv);
    tv.SimNBoats = static_cast<std::int16_t>(boats);
    tv.SimMaxHoursPlus1 = static_cast<std::int16_t>(maxHours + 1);
    tv.DBL = static_cast<std::int16_t>(dbl);
    tv.MaxCatch = static_cast<std::int16_t>(3 * dbl);
    tv.PartyProp = {0, 1, 0, 0};
    tv.SimMu = {0, mu, mu, mu};
    tv.SimSigma2 = {0, sigma2, sigma2, sigma2};
    tv.PropASD = 0;
    tv.Zeta = 0;
    tv.Rho = 0;
    return tv;
}

ModelState simulated(const SimTrueValues& tv, qv::Platform& platform) {
    ModelState m;
    m.settings.InitChoice = "S";
    m.sim.TrueValues = tv;
    qv::Simulate_Data(m, platform);
    return m;
}

double weibullSurvival(double scale, double shape, int h) {
    return std::exp(-scale * std::pow(static_cast<double>(h), shape));
}

TEST(SimulatorAgainstTheModel, TripEndsFollowTheWeibullHazardAndCatchesGrowWithTheHours) {
    // All boats ASI, no skill effect, a bag limit of 20 that mean catches of 0.5 an hour
    // practically never reach: trips end by the Weibull survival alone and each hour's catch
    // is independent of the trip's length.
    const double psi = 0.05, phi = 2.5, mu = 0.5, sigma2 = 0.8;
    SimTrueValues tv = onePartyFleet(10000, 12, 20, mu, sigma2);
    tv.WeibullPsi = psi;
    tv.WeibullPhi = phi;
    qv::test::ScriptedPlatform sp;
    const ModelState m = simulated(tv, sp.platform);
    ASSERT_EQ(m.sim.SimFailed, 0);
    ASSERT_EQ(m.sim.SimPartyCount[1], 10000);
    ASSERT_EQ(m.sim.SimNASI[1], 10000);

    const double N = 10000;
    int meansChecked = 0;
    for (int h = 1; h <= 12; ++h) {
        const double p = weibullSurvival(psi, phi, h - 1) - weibullSurvival(psi, phi, h);
        const double share = m.data.ObsHourCount[h] / N;
        EXPECT_NEAR(share, p, 4 * std::sqrt(p * (1 - p) / N) + 1E-12) << "hour " << h;
        const double count = m.data.ObsHourCount[h];
        if (count < 30) continue;
        // The catch of h hours is the sum of h independent hourly catches.
        EXPECT_NEAR(m.data.ObsMeanCatch[h], h * mu, 4 * std::sqrt(h * sigma2 / count))
            << "hour " << h;
        ++meansChecked;
    }
    EXPECT_GE(meansChecked, 5);
    EXPECT_EQ(m.data.ObsHourCount[13], 0);
}

// The rate MuH(1, 1) and SigH(1, 1) that boats of one behaviour type fish at in hour 2, from a
// prediction of a fleet of that type alone.
std::pair<double, double> hourTwoRates(const SimTrueValues& tv, double pASD) {
    ModelState q;
    q.settings.InitChoice = "S";
    q.settings.NDureris = 3;
    q.settings.DBL = tv.DBL;
    q.settings.MaxCatch = tv.MaxCatch;
    q.data.SimMaxHoursPlus1 = tv.SimMaxHoursPlus1;
    q.data.SimNBoats = tv.SimNBoats;
    qv::Dim_Model_Arrays(q);
    qv::redim(q.settings.DBLParty, 3);
    for (int s = 1; s <= 3; ++s) q.settings.DBLParty[s] = static_cast<std::int16_t>(s * tv.DBL);
    q.vars.NASD = pASD > 0 ? tv.SimNBoats : 0;
    q.vars.NASI = static_cast<std::int16_t>(tv.SimNBoats - q.vars.NASD);
    qv::NegBin_Table(q, tv.SimMu, tv.SimSigma2);
    qv::Predict_Trips(q, tv.SimMu, tv.SimSigma2, tv.WeibullPsi, tv.WeibullPhi, tv.WeibullAlpha,
                      tv.WeibullBeta, tv.Zeta, tv.PartyProp, pASD, tv.Rho);
    return {q.tables.MuH(1, 1), q.tables.SigH(1, 1)};
}

TEST(SimulatorAgainstTheModel, EachBehaviourTypeFishesAtItsOwnSkillAdjustedRate) {
    // Full skill effect: the second hour is fished at the mean hourly catch of the boats that
    // went on fishing. ASD boats with a strong zeta stop after a catch, so the ASD boats that
    // go on caught little and fish at a much lower rate than the ASI boats.
    SimTrueValues tv = onePartyFleet(10000, 12, 20, 1, 2);
    tv.PropASD = 0.5;
    tv.Rho = 1;
    tv.WeibullPsi = 1.2;
    tv.WeibullPhi = 1;
    tv.WeibullAlpha = 1;
    tv.WeibullBeta = 1;
    tv.Zeta = 2;
    qv::test::ScriptedPlatform sp;
    const ModelState m = simulated(tv, sp.platform);
    ASSERT_EQ(m.sim.SimFailed, 0);

    const auto [muASI, sigASI] = hourTwoRates(tv, 0);
    const auto [muASD, sigASD] = hourTwoRates(tv, 1);
    // Hour 2's catch of every boat that fished on after hour 1, by its type.
    auto hourTwoMean = [&m](long first, long last, double& count) {
        double sum = 0;
        count = 0;
        for (long b = first; b <= last; ++b) {
            if (m.sim.SimRecordFlag(1, b) != qv::kStillFishing) continue;
            sum += m.sim.SimCatchInHour(2, b);
            count += 1;
        }
        return sum / count;
    };
    const long nASI = m.sim.SimNASI[1];
    double countASI = 0, countASD = 0;
    const double meanASI = hourTwoMean(1, nASI, countASI);
    const double meanASD = hourTwoMean(nASI + 1, m.sim.SimCumPartyCount[1], countASD);
    const double seASI = std::sqrt(sigASI / countASI);
    const double seASD = std::sqrt(sigASD / countASD);
    ASSERT_GT(std::fabs(muASI - muASD), 10 * (seASI + seASD));  // the test tells them apart
    EXPECT_NEAR(meanASI, muASI, 4 * seASI);
    EXPECT_NEAR(meanASD, muASD, 4 * seASD);
}

TEST(SimulatorAgainstTheModel, RealisedASDShareIsTheRoundedNumberOfASDBoats) {
    struct Case {
        int boats;
        double share;
        int nASD;
        std::string shown;
    } cases[] = {
        {400, 0.5, 200, "0.5"},
        {30, 0.35, 10, "0.333333333333333"},  // 10.5 rounds to the even 10
        {25, 0.5, 12, "0.48"},
    };
    for (const Case& c : cases) {
        SimTrueValues tv = onePartyFleet(c.boats, 8, 4, 1, 1.2);
        tv.PropASD = c.share;
        tv.WeibullPsi = 2;
        tv.WeibullPhi = 1;
        tv.WeibullAlpha = 2;
        tv.WeibullBeta = 1;
        qv::test::ScriptedPlatform sp;
        const ModelState m = simulated(tv, sp.platform);
        EXPECT_EQ(m.vars.NASD, c.nASD) << c.boats;
        EXPECT_EQ(m.vars.NASI, c.boats - c.nASD) << c.boats;
        EXPECT_EQ(qv::generalNumber(m.sim.TrueValues.PropASD), c.shown) << c.boats;
        EXPECT_EQ(m.sim.Made.PropASD, m.sim.TrueValues.PropASD);
    }
}

TEST(SimulatorAgainstTheModel, TripsNotEndedInTimeFailWithTheirMessageAndLeaveNoDataSet) {
    struct Case {
        int maxHours;
        std::string message;
    } cases[] = {
        {1,
         "Simulation failed because Weibull parameters are not tuned to quit all boats in 1 "
         "hours."},
        {0,
         "Simulation failed because Weibull parameters are not tuned to quit all boats in 0 "
         "hours."},
    };
    for (const Case& c : cases) {
        SimTrueValues tv = onePartyFleet(400, c.maxHours, 4, 1, 1.2);
        qv::test::ScriptedPlatform sp;
        sp.dialogs.push(answerMsg(qv::vbOK, c.message, "Warning - you must redo simulations"));
        const ModelState m = simulated(tv, sp.platform);
        EXPECT_EQ(m.sim.SimFailed, 1);
        EXPECT_EQ(sp.dialogs.shown().at(0).style, qv::vbOKOnly);
        EXPECT_EQ(sp.status.panel(5, 1), "");
        EXPECT_EQ(m.data.SimNBoats, 0);
        EXPECT_TRUE(m.data.Hours.empty());
        EXPECT_EQ(sp.dialogs.pending(), 0u);
    }
}

TEST(SimulatorAgainstTheModel, APartyWhoseMeanIsZeroCatchesNothing) {
    qv::Array2<double> prob(6, 3), cdf(6, 3);
    qv::Hourly_Catch_CDF(0, 0.5, 2, prob, cdf);
    for (long c = 0; c <= 6; ++c) {
        EXPECT_EQ(prob(c, 2), c == 0 ? 1.0 : 0.0);
        EXPECT_EQ(cdf(c, 2), 1.0);
    }

    SimTrueValues tv = onePartyFleet(200, 8, 4, 0, 0);
    tv.WeibullPsi = 1;
    tv.WeibullPhi = 1;
    qv::test::ScriptedPlatform sp;
    const ModelState m = simulated(tv, sp.platform);
    ASSERT_EQ(m.sim.SimFailed, 0);
    EXPECT_EQ(m.data.CatchCount[0], 200);
}

TEST(SimulatorAgainstTheModel, HourlyCatchRowIsTheNegativeBinomialWithItsTailLeftOut) {
    // Mean 1 and variance 2: k = 1, p = 1/2, the geometric distribution 2^-(c + 1).
    qv::Array2<double> prob(6, 3), cdf(6, 3);
    qv::Hourly_Catch_CDF(1, 2, 1, prob, cdf);
    double sum = 0;
    for (long c = 0; c <= 6; ++c) {
        const double expected = std::pow(0.5, static_cast<double>(c + 1));
        sum += expected;
        EXPECT_NEAR(prob(c, 1), expected, 1E-9) << c;
        EXPECT_NEAR(cdf(c, 1), sum, 1E-9) << c;
    }
    EXPECT_NEAR(cdf(6, 1), 1 - std::pow(0.5, 7), 1E-9);  // no tail lumped at the top
}

// Values handed out in order; the test fails when the simulator takes one more or fewer.
class ScriptedDraws : public qv::Random {
public:
    explicit ScriptedDraws(std::deque<float> v) : values(std::move(v)) {}
    std::deque<float> values;
    int extra = 0;
    int seeds = 0;
    void seedFromClock(const qv::Clock&) override { ++seeds; }
    float next() override {
        if (values.empty()) {
            ++extra;
            return 0.5f;
        }
        const float v = values.front();
        values.pop_front();
        return v;
    }
};

TEST(ScriptedSimulation, EveryDrawInItsPlaceGivesThisFileWhichReadsBackAsTheSameDataSet) {
    // Three boats of one dureri, at most 2 hours, bag limit 2, geometric hourly catches
    // (mean 1, variance 2: c = 0 below 0.5, 1 below 0.75, 2 below 0.875), quitting 1 - e^-0.5
    // an hour, form "M" with 0.3 of the limited trips recorded at the full party's limit.
    SimTrueValues tv = onePartyFleet(3, 2, 2, 1, 2);
    tv.ModelForm = "M";
    tv.SimMisC = {0, 0.3, 0.6};
    tv.WeibullPsi = 0.5;
    tv.WeibullPhi = 1;
    tv.WeibullAlpha = 0;
    tv.WeibullBeta = 1;
    ScriptedDraws draws({
        0.5f, 0.5f,     0.5f,      // party sizes: all 1
        0.9f, 0.0f,     0.5f,      // types: a share of 0 makes every boat ASI
        0.1f, 0.6f,     0.1f,      // hour 1 catches: 0, 1, 0
        0.5f, 0.8f,     0.6f,      // hour 2: 1, 2, 1
        0.1f, 0.1f,     0.1f,      // hour 3
        0.0f, 0.99999f, 0.99999f,  // hour 1: boat 1 ends, 2 and 3 go on
        0.5f, 0.0f,                // hour 2: boat 2 at its limit, boat 3 ends
        0.1f,                      // boat 2 recorded as a party of 3
    });
    qv::test::ScriptedPlatform sp;
    qv::Platform platform{sp.dialogs, sp.events, sp.status, sp.clock, draws, sp.beeper};
    ModelState m = simulated(tv, platform);
    ASSERT_EQ(m.sim.SimFailed, 0);
    EXPECT_TRUE(draws.values.empty());
    EXPECT_EQ(draws.extra, 0);
    EXPECT_EQ(draws.seeds, 1);
    EXPECT_EQ(sp.status.panel(5, 1), "One moment please...");
    EXPECT_EQ(m.sim.SimCatchInHour(2, 2), 1);  // cut from 2 to the limit
    EXPECT_EQ(m.sim.SimRecordFlag(2, 2), qv::kBagLimitASI);
    EXPECT_EQ(m.settings.DataKind, "S");
    EXPECT_EQ(m.settings.NLines, 0);

    int progressCalls = 0;
    const std::string text = qv::Sim_File_Text(m.data, m.sim.Made, [&](long) { ++progressCalls; });
    EXPECT_EQ(progressCalls, 3);
    const std::string expected =
        " Boat_#,Hours,Catch\r\n"
        "      1, 1.00,    0\r\n"
        "      2, 2.00,    6\r\n"
        "      3, 2.00,    1\r\n"
        "\r\n"
        "Here are the simulation input data for this run:\r\n"
        "\r\n"
        "Number of boats angling at hour 0:                          3\r\n"
        "The proportion of boats that are ASD:                       0\r\n"
        "Maximum number of hours of effort:                          2\r\n"
        "Mu and Sigma\u00b2 for a party of 1 are:                         1, 2\r\n"
        "(This simulation assumes mis-classifications of party size)\r\n"
        "Proportion of party size 1 boats misclassified as 3:        0.3\r\n"
        "Proportion of party size 2 boats misclassified as 3:        0.6\r\n"
        "Maximum number of fish caught per hour (in simulation):     6\r\n"
        "Psi and Phi (ASI Weibull distribution parameters):          0.5, 1\r\n"
        "Alpha and Beta (ASD Weibull distribution parameters):       0, 1\r\n"
        "Single dureri daily bag limt (DBL):                         2\r\n"
        "The number of licensed dureris in the party (party size):   3\r\n"
        "Zeta (trip length coefficient for ASD boat-trips):          0\r\n"
        "Rho (dureri skill coefficient):                             0\r\n"
        "The proportions of party sizes 1 to 3 in the fleet:         1, 0, 0\r\n";
    EXPECT_EQ(text, expected);

    // Saved through the dialog and read back in layout "S": the same trips and statistics.
    const qv::test::ScratchFolder folder("qv_sim_readback");
    const std::string path = folder.path("fleet.sim");
    sp.dialogs.push(answerSave(path));
    ASSERT_EQ(qv::Save_Sim_File(m.settings, sp.platform, text), qv::SaveResult::Saved);
    EXPECT_EQ(m.settings.DataFileName, path);

    qv::ModelSettings settings;
    settings.DataFileName = path;
    settings.DataKind = "S";
    settings.NDureris = 3;
    settings.DBL = 2;
    settings.MaxHours = 12;
    qv::TripData read;
    qv::ModelVariables vars;
    ASSERT_EQ(qv::Read_Data(settings, read, vars).status, qv::ReadDataResult::Status::Ok);
    EXPECT_EQ(read.SimNBoats, m.data.SimNBoats);
    EXPECT_EQ(read.SimMaxHoursPlus1, m.data.SimMaxHoursPlus1);
    for (long b = 1; b <= 3; ++b) {
        EXPECT_EQ(read.Hours[b], m.data.Hours[b]) << b;
        EXPECT_EQ(read.Catch[b], m.data.Catch[b]) << b;
    }
    EXPECT_EQ(read.ObsHourCount, m.data.ObsHourCount);
    EXPECT_EQ(read.CatchCount, m.data.CatchCount);
    EXPECT_EQ(read.ObsStill, m.data.ObsStill);
    for (long h = 1; h <= m.data.SimMaxHoursPlus1; ++h) {
        EXPECT_DOUBLE_EQ(read.ObsMeanCatch[h], m.data.ObsMeanCatch[h]) << h;
        EXPECT_DOUBLE_EQ(read.ObsSECatch[h], m.data.ObsSECatch[h]) << h;
    }
}

// --- Recovering the true values with the Simplex --------------------------------------------

TEST(SimulatorRecovery, SimplexFitOfASimulatedFleetRecoversTheTrueValues) {
    // Catch rate and variance, and the two Weibull parameters of an ASI fleet, fitted from a
    // start 20 to 40 % off; the sampling error comes from the curvature of the objective
    // (twice the negative log-likelihood) at the estimate.
    qv::Workspace ws;
    qv::test::ScriptedPlatform sp;
    qv::test::NoWindows windows;
    SimTrueValues& tv = ws.model.sim.TrueValues;
    tv = onePartyFleet(2000, 12, 4, 1, 1.5);
    tv.WeibullPsi = 0.05;
    tv.WeibullPhi = 2.5;
    ws.model.sim.SimValuesSet = 1;
    ASSERT_TRUE(qv::Simulate_Click(ws, sp.platform));
    sp.dialogs.push(answerMsg(qv::vbNo, "Do you want to save these simulated data?"));
    ASSERT_EQ(qv::Done_Simulations(ws, sp.platform, windows), qv::DoneStep::Finished);
    ASSERT_TRUE(ws.shell.InitializeAlready);

    const int free[] = {1, 4, 7, 8};
    const double truth[] = {1, 1.5, 0.05, 2.5};
    const double start[] = {1.3, 2.1, 0.07, 2.0};
    ws.par.ParValue[10] = 1;  // beta of the (absent) ASD boats
    for (int i = 0; i < 4; ++i) {
        ws.par.ParValue[free[i]] = start[i];
        ws.par.StepSize[free[i]] = 0.2 * start[i];
    }
    ws.alg.Tolerance = 1E-9;
    qv::test::QuietSimplexView view;
    const qv::ObjectiveFn objective = [&](std::vector<double>& vec, std::int32_t code) {
        return qv::Evaluate_Objective(ws, sp.platform, vec, code);
    };
    sp.dialogs.push(answerMsg(qv::vbOK, "Minimum found using Simplex!"));
    ASSERT_TRUE(qv::Simplex_Prepare(ws));
    ASSERT_EQ(qv::Simplex_Minimize(ws, sp.platform, view, objective), qv::SimplexOutcome::Minimum);

    const std::vector<double> est = ws.par.ParValue;
    const std::vector<double> se = qv::test::standardErrors(
        [&](std::vector<double> v) { return objective(v, 1); }, est, {free, free + 4});
    for (int i = 0; i < 4; ++i) {
        ASSERT_GT(se[i], 0) << free[i];
        EXPECT_LT(se[i], 0.2 * truth[i]) << "parameter " << free[i] << " is poorly determined";
        EXPECT_NEAR(est[free[i]], truth[i], 4 * se[i]) << "parameter " << free[i];
    }
}

}  // namespace
