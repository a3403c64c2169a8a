// The model entry: initialization, the parameters and their penalties, the objective and the
// bookkeeping of the best value.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/number_text.h"
#include "model/calc_lnl.h"
#include "model/model.h"
#include "support/scripted_platform.h"
#include "support/trip_model.h"

namespace {

using qv::ModelState;
using qv::test::evaluate;
using qv::test::modelWithTrips;
using qv::test::parameters;
using qv::test::sameTrips;
using qv::test::Trip;

// A mixed fleet of three party sizes, bag limit 4, trips of 1 to 6 hours.
ModelState fleet(const std::string& form) {
    std::vector<Trip> trips;
    // Hours run through 1 to 6 and catches through 0 to 12, the limit of a party of 3 with DBL 4.
    // The periods 6 and 13 share no factor, so the first 78 trips fill all 78 cells once and the
    // other 42 start a second round. For i = 8 the trip has 3 hours and a catch of 56 % 13 = 4.
    for (int i = 0; i < 120; ++i) trips.push_back({1 + i % 6, (i * 7) % 13});
    return modelWithTrips(form, 3, 4, trips);
}

// A vector without range penalties for `fleet`.
std::vector<double> fitted() {
    // Each variance (4 to 6) lies above the mean of its party (1 to 3): 1.6 over 0.7, 2.0 over 0.9
    // and 2.7 over 1.1. The shares 0.3 and 0.2 of parties 2 and 3 leave 0.5 for party 1. Tests
    // change single elements, so keep these relations when editing a value.
    return parameters({{1, 0.7},
                       {2, 0.9},
                       {3, 1.1},
                       {4, 1.6},
                       {5, 2.0},
                       {6, 2.7},
                       {7, 0.2},
                       {8, 1.2},
                       {9, 0.4},
                       {10, 0.9},
                       {11, 0.3},
                       {12, 0.3},
                       {13, 0.2},
                       {14, 0.2},
                       {15, 0.1}});
}

// A layout-"S" trip data file of these trips in a fresh temporary folder.
std::string writeTrips(const std::string& name, const std::vector<Trip>& trips) {
    // The folder has a fixed name and is not removed afterwards. Opening the stream truncates a
    // file of the same name, so tests that must not overwrite each other need different names.
    const auto dir = std::filesystem::temp_directory_path() / "qv_model_entry_test";
    std::filesystem::create_directories(dir);
    const std::string path = (dir / name).string();
    std::ofstream out(path, std::ios::binary);
    out << " Boat_#,Hours,Catch\r\n";
    int boat = 0;
    for (const Trip& t : trips) {
        out << qv::RJust(++boat, 7) << "," << qv::RJust(t.hours, 5) << "," << qv::RJust(t.caught, 5)
            << "\r\n";
    }
    // The stream is closed when the function returns, so the file is complete before a caller
    // reads it.
    return path;
}

// The starting values are markers that initialization or evaluation would not produce by chance,
// and the arrays have lengths other than 16. An argument MODEL leaves alone can thus be told from
// one it has set.
struct Call {
    qv::test::ScriptedPlatform platform;
    double F = -1;
    std::vector<double> Par{9, 9, 9};
    std::vector<double> Step{9, 9, 9};
    std::vector<std::string> Desc{"x"};
    std::vector<std::string> Codes{"A", "B"};
    std::int16_t NPar = 3;
    std::int32_t NObs = 7;
    std::vector<double> Grad{5};
    qv::Array2<double> Hess{1, 1};
    std::int32_t NSample = 11;
    // Hands the members themselves to MODEL, so its results are read from this struct afterwards.
    // Code 0 initializes, code 1 evaluates and restarts the best value, and -2 and -3 ask for
    // derivatives.
    void run(ModelState& m, std::int32_t code) {
        qv::MODEL(m, platform.platform,
                  qv::ModelCall{F, Par, Step, Desc, Codes, NPar, code, NObs, Grad, Hess, NSample});
    }
};

TEST(ModelEntry, InitializationReadsTheDataAndDefinesFifteenParameters) {
    ModelState m;
    m.settings.DataFileName = writeTrips("init.sim", {{2, 1}, {3, 4}, {3, 0}});
    m.settings.DataKind = "S";
    m.settings.ModelForm = "V";
    m.settings.NDureris = 2;
    m.settings.DBL = 2;
    // Set before the initialization to show that code 0 resets BestPar but not BestF.
    m.vars.BestF = 123.5;
    Call call;
    call.run(m, 0);
    EXPECT_EQ(m.lastRead.status, qv::ReadDataResult::Status::Ok);
    EXPECT_EQ(m.data.SimNBoats, 3);
    // The longest trip has 3 hours and there is one more hour class than that, so the upper bound
    // is 4.
    EXPECT_EQ(m.tables.PStillASI.upper2(), 4);  // arrays sized for the data
    EXPECT_EQ(call.NPar, 15);
    EXPECT_EQ(call.NObs, 0);
    EXPECT_EQ(call.Par, std::vector<double>(16, 0.0));
    EXPECT_EQ(call.Step, std::vector<double>(16, 0.0));
    EXPECT_EQ(m.vars.BestPar, std::vector<double>(16, 0.0));
    ASSERT_EQ(call.Desc.size(), 16u);
    EXPECT_EQ(call.Desc[0], "");
    EXPECT_EQ(call.Desc[1], "Mu (hourly catch rate) for a party of 1 [0]");
    EXPECT_EQ(call.Codes, (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(call.F, -1);
    EXPECT_EQ(call.NSample, 3);      // the boat-trips: the n of the information criteria
    EXPECT_EQ(m.vars.BestF, 123.5);  // survives every initialization
}

TEST(ModelEntry, ReinitializationCountsTheNewTrips) {
    ModelState m;
    m.settings.DataKind = "S";
    m.settings.NDureris = 1;
    m.settings.DBL = 3;
    Call call;
    m.settings.DataFileName = writeTrips("first.sim", {{1, 0}, {1, 1}, {2, 3}});
    call.run(m, 0);
    // Code 0 has just resized the parameters and set them to zero, so they must be filled again
    // before an evaluation.
    call.Par = fitted();
    call.run(m, 1);
    EXPECT_EQ(m.tables.ObsTable(2, 3), 1);
    m.settings.DataFileName = writeTrips("second.sim", {{1, 2}, {1, 2}, {2, 0}, {1, 3}});
    call.run(m, 0);
    EXPECT_EQ(call.NSample, 4);
    call.Par = fitted();
    call.run(m, 1);
    EXPECT_EQ(m.tables.ObsTable(1, 2), 2);
    // This cell held 1 after the first file. The observed counts have to be rebuilt from the new
    // trips, not added to the old ones.
    EXPECT_EQ(m.tables.ObsTable(2, 3), 0);
    ModelState fresh = modelWithTrips("V", 1, 3, {{1, 2}, {1, 2}, {2, 0}, {1, 3}});
    // A named copy is needed because evaluate works on the caller's vector and can change its
    // elements, as the variance tests below show.
    auto P = fitted();
    EXPECT_DOUBLE_EQ(call.F, evaluate(fresh, P));
}

TEST(ModelEntry, FailedReadStillDefinesTheParameters) {
    ModelState m;
    m.settings.DataFileName = "/nonexistent/qv/trips.dat";
    Call call;
    call.run(m, 0);
    // A failed read is reported in lastRead while the parameters are defined as usual, so a caller
    // has to look at the status and not at NPar.
    EXPECT_NE(m.lastRead.status, qv::ReadDataResult::Status::Ok);
    EXPECT_EQ(call.NPar, 15);
    EXPECT_EQ(call.Desc.size(), 16u);
}

TEST(ModelEntry, DerivativeRequestsLeaveEveryArgumentAlone) {
    ModelState m = fleet("V");
    // Both derivative codes must return without writing. Each gets a new Call, so a write made
    // under -2 could not hide one made under -3.
    for (std::int32_t code : {-2, -3}) {
        Call call;
        call.run(m, code);
        EXPECT_EQ(call.F, -1);
        EXPECT_EQ(call.Par, (std::vector<double>{9, 9, 9}));
        EXPECT_EQ(call.Desc, std::vector<std::string>{"x"});
        EXPECT_EQ(call.NPar, 3);
        EXPECT_EQ(call.NObs, 7);
        EXPECT_EQ(call.Grad, std::vector<double>{5});
        EXPECT_EQ(call.NSample, 11);
    }
}

TEST(ModelEntry, ModelName) {
    qv::ModelVariables vars;
    qv::Model_Name(vars);
    EXPECT_EQ(vars.ModelName, "Tidemoor and Behaviour Model");
}

TEST(DescribeParameters, TextsByFormAndPartySize) {
    auto describe = [](const std::string& form, int n) {
        qv::ModelSettings s;
        s.ModelForm = form;
        s.NDureris = static_cast<std::int16_t>(n);
        std::vector<std::string> d(16);
        qv::Describe_Parameters(s, d);
        return d;
    };
    const auto v = describe("V", 2);
    // Form V describes all three party sizes, even with NDureris at 2.
    EXPECT_EQ(v[3], "Mu (hourly catch rate) for a party of 3 [0]");
    EXPECT_EQ(v[4], "Sigma\xC2\xB2 (hourly catch rate variance) for a party of 1 [0]");
    EXPECT_EQ(v[6], "Sigma\xC2\xB2 (hourly catch rate variance) for a party of 3 [0]");
    EXPECT_EQ(v[7], "Psi [0 when parameter 11 is 1]");
    EXPECT_EQ(v[8], "Phi [1 when parameter 11 is 1]");
    EXPECT_EQ(v[9], "Alpha [0 when parameter 11 is 0]");
    EXPECT_EQ(v[10], "Beta [1 when parameter 11 is 0]");
    EXPECT_EQ(v[11], "Proportion of Dureri Success Dependent (ASD) boats [0 or 1]");
    EXPECT_EQ(v[12], "Proportion of boats with a party of 2 [0]");
    EXPECT_EQ(v[13], "Proportion of boats with a party of 3 [0]");
    EXPECT_EQ(v[14], "Zeta (trip length coefficent) [0]");
    EXPECT_EQ(v[15], "Rho (dureri skill coefficient)[0]");

    const std::string unused = "Not needed for the current model assumptions [0]";
    // In form M one mean and one variance serve all parties, so parameters 2 and 3 turn into
    // misclassification shares. How many of them are used depends on NDureris: none for 1, the
    // first for 2, both for 3.
    const auto m1 = describe("M", 1);
    EXPECT_EQ(m1[1], "Mu (hourly catch rate) [0]");
    EXPECT_EQ(m1[2], "");
    EXPECT_EQ(m1[3], "");
    EXPECT_EQ(m1[4], "Sigma\xC2\xB2 (hourly catch rate variance) [0]");
    EXPECT_EQ(m1[5], unused);
    EXPECT_EQ(m1[6], unused);
    const auto m2 = describe("M", 2);
    EXPECT_EQ(m2[2], "Proportion of party size 1 misclassified as 2 [0]");
    EXPECT_EQ(m2[3], unused);
    const auto m3 = describe("M", 3);
    EXPECT_EQ(m3[2], "Proportion of party size 1 misclassified as 3 [0]");
    EXPECT_EQ(m3[3], "Proportion of party size 2 misclassified as 3 [0]");
    EXPECT_EQ(m3[15], v[15]);
}

TEST(ModelEntry, RangePenalties) {
    struct Case {
        const char* form;
        int i;
        double value;
        double penalty;
    };
    // A penalty is 1E20 times the squared distance from the range: 1.5 against an upper bound of 1
    // gives 0.5 * 0.5 = 0.25E20, and -2 against a lower bound of 0 gives 4E20. Penalties add up:
    // in the last case the share 1.2 is 0.2 too high and the sum 1.2 + 0.2 is 0.4 too high.
    const Case cases[] = {
        {"V", 1, -0.5, 0.25E20},
        {"V", 8, -2, 4E20},
        {"V", 13, -0.1, 0.01E20},
        {"M", 2, 1.5, 0.25E20},
        {"M", 3, 3, 4E20},
        {"V", 11, 1.5, 0.25E20},
        {"V", 15, 1.5, 0.25E20},
        {"V", 15, -0.5, 0.25E20},
        {"V", 12, 1.2, 0.04E20 + 0.16E20},  // and the party shares sum to 1.4
    };
    for (const Case& c : cases) {
        ModelState m = fleet(c.form);
        auto P = fitted();
        if (std::string(c.form) == "M") {
            // Form M reads these two as shares. The 1.1 that `fitted` gives as the mean of party 3
            // would be above 1 and add a penalty of its own.
            P[2] = 0.1;  // misclassification shares in range
            P[3] = 0.2;
        }
        P[c.i] = c.value;
        // A penalized vector costs the best value plus the penalty, so a known BestF makes the
        // penalty measurable. The call code must not be 1, which would replace BestF.
        m.vars.BestF = 1000;
        const double F = evaluate(m, P, 5);
        // The tolerance is relative because doubles near 2.5E19 lie 4096 apart, so the 1000 is
        // lost in rounding there.
        EXPECT_NEAR(F - 1000, c.penalty, c.penalty * 1E-12) << c.form << " P(" << c.i << ")";
        EXPECT_EQ(m.vars.BestF, 1000);
    }
    // Accepted: the bounds themselves, a party-1 share of 0, and Zeta of either sign.
    ModelState m = fleet("V");
    auto P = fitted();
    P[11] = 1;
    P[15] = 1;
    P[12] = 0.6;
    P[13] = 0.4;
    P[14] = -3;
    qv::setModelVariables(m, P, 15);
    EXPECT_EQ(m.vars.Penalty, 0);
    EXPECT_EQ(m.vars.ModelPartyProp[1], 0);
}

TEST(ModelEntry, PenalizedVectorCostsTheBestValueAndPredictsNothing) {
    ModelState m = fleet("V");
    auto P = fitted();
    const double F = evaluate(m, P);
    // A full copy of the state, to show that a penalized call leaves the tables of the previous
    // evaluation in place.
    const ModelState before = m;
    auto bad = fitted();
    bad[1] = -0.5;
    // The mean is 0.5 below its bound, so the penalty is 0.25 * 1E20 = 2.5E19 on top of the best
    // value.
    EXPECT_EQ(evaluate(m, bad, 3), F + 2.5E19);
    EXPECT_EQ(m.vars.LnLSum, before.vars.LnLSum);
    // Covers the whole table: trips of up to 6 hours give hour classes up to 7, and 3 dureris with
    // DBL 4 give catches up to 12.
    for (int h = 0; h <= 7; ++h) {
        for (int c = 0; c <= 12; ++c) {
            EXPECT_EQ(m.tables.PredTable(h, c), before.tables.PredTable(h, c));
            EXPECT_EQ(m.tables.ObsTable(h, c), before.tables.ObsTable(h, c));
        }
    }
    EXPECT_EQ(m.vars.BestF, F);
    // Call code 1 restarts the bookkeeping: the penalized value becomes the best.
    evaluate(m, bad, 1);
    EXPECT_EQ(m.vars.BestF, F + 2.5E19);
    EXPECT_EQ(m.vars.BestPar[1], -0.5);
}

TEST(ModelEntry, BestValueFollowsTheLowestObjective) {
    ModelState m = fleet("V");
    auto P = fitted();
    const double F = evaluate(m, P, 1);
    auto worse = fitted();
    worse[7] = 2;
    EXPECT_GT(evaluate(m, worse, 2), F);
    EXPECT_EQ(m.vars.BestF, F);
    EXPECT_EQ(m.vars.BestPar[7], 0.2);
    // Code 1 accepts the worse vector as the new best. The code 3 call after it then has something
    // to improve on and brings back the first value and its parameters.
    evaluate(m, worse, 1);
    EXPECT_EQ(m.vars.BestPar[7], 2);
    P = fitted();
    evaluate(m, P, 3);
    EXPECT_EQ(m.vars.BestF, F);
    EXPECT_EQ(m.vars.BestPar[7], 0.2);
}

TEST(ModelEntry, ZeroMeansAndVariancesBorrowPartyOnes) {
    ModelState m = fleet("V");
    auto P = fitted();
    P[2] = 0;
    P[3] = 0;
    P[6] = 0;
    evaluate(m, P);
    // A zero means "same as party 1", and each zero is replaced by itself: variance 5 was left at
    // 2.0 and keeps that value, while variance 6 takes the 1.6 of party 1.
    EXPECT_EQ(m.vars.Mu[2], 0.7);
    EXPECT_EQ(m.vars.Mu[3], 0.7);
    EXPECT_EQ(m.vars.Sigma2[2], 2.0);
    EXPECT_EQ(m.vars.Sigma2[3], 1.6);
    EXPECT_EQ(P[2], 0);  // the vector keeps its zeros
}

TEST(ModelEntry, FormMClearsTheUnusedVariances) {
    ModelState m = fleet("M");
    auto P = fitted();
    P[2] = 0.1;
    P[3] = 0.2;
    evaluate(m, P);
    // Unlike the borrowed values of form V, this clearing is written to the caller's vector.
    EXPECT_EQ(P[5], 0);
    EXPECT_EQ(P[6], 0);
    EXPECT_EQ(m.vars.MisC[1], 0.1);
    EXPECT_EQ(m.vars.MisC[2], 0.2);
    for (int s = 1; s <= 3; ++s) EXPECT_EQ(m.vars.Sigma2[s], 1.6);
}

TEST(ModelEntry, VarianceEqualToTheMeanIsRaisedWithoutPenalty) {
    ModelState m = modelWithTrips("M", 2, 3, sameTrips(30, 2, 1));
    // Parameters 1 and 4 are both 0.8. The negative binomial needs a variance above its mean, so
    // the variance is raised to 1.1 * 0.8 = 0.88, also in the caller's vector. Equality costs no
    // penalty.
    auto P = parameters({{1, 0.8}, {2, 0.3}, {4, 0.8}, {7, 0.5}, {8, 1}, {12, 0.4}});
    const double F = evaluate(m, P);
    EXPECT_EQ(m.vars.Penalty, 0);
    EXPECT_TRUE(std::isfinite(F));
    EXPECT_DOUBLE_EQ(m.vars.Sigma2[1], 0.88);
    EXPECT_DOUBLE_EQ(m.vars.Sigma2[2], 0.88);
    EXPECT_DOUBLE_EQ(P[4], 0.88);
    EXPECT_DOUBLE_EQ(P[5], 1.1 * 0.3);
    EXPECT_EQ(P[6], 0);
}

TEST(ModelEntry, VarianceOfZeroFollowsTheVarianceRule) {
    ModelState m = fleet("V");
    auto P = fitted();
    P[4] = 0;
    P[5] = 0;
    m.vars.BestF = 50;
    // Party 1 (0.7) and party 2 (0.9, with party 1's variance 0); party 3 has 2.7.
    EXPECT_DOUBLE_EQ(evaluate(m, P, 2), 50 + 0.49E20 + 0.81E20);
    EXPECT_DOUBLE_EQ(P[4], 0.77);
    EXPECT_DOUBLE_EQ(P[5], 0.99);
}

TEST(ModelEntry, AllZeroVectorHasAFiniteObjective) {
    for (const char* form : {"V", "M"}) {
        ModelState m = fleet(form);
        auto P = parameters({});
        const double F = evaluate(m, P);
        EXPECT_TRUE(std::isfinite(F)) << form;
        EXPECT_EQ(m.vars.Penalty, 0);
        // With mean 0 the whole probability lies on a catch of 0.
        EXPECT_EQ(m.tables.NegBin(1, 0), 1);
        // No catch and no quitting: every trip ends in the last hour class with catch 0.
        EXPECT_NEAR(m.tables.PredTable(7, 0), 120, 1E-9);
    }
}

TEST(ModelEntry, NearThePoissonLimitTheObjectiveStaysFinite) {
    std::vector<Trip> trips;
    for (int i = 0; i < 60; ++i) trips.push_back({1 + i % 3, (i * 11) % 40});
    ModelState m = modelWithTrips("M", 3, 20, trips);
    // The variance exceeds the mean by 4E-6, so the size parameter of the negative binomial, mean
    // squared over that excess, is about 16 / 4E-6 = 4E6. Terms built from such large values are
    // where an overflow or a loss of digits would show.
    auto P = parameters({{1, 4}, {4, 4.000004}, {7, 0.4}, {8, 1}, {12, 0.3}, {13, 0.3}});
    const double F = evaluate(m, P);
    EXPECT_TRUE(std::isfinite(F));
    for (int c = 0; c <= 60; ++c) {
        EXPECT_GE(m.tables.NegBin(1, c), 0);
        EXPECT_TRUE(std::isfinite(m.tables.NegBin(1, c)));
    }
    // The Poisson probability of 4 at mean 4 is 4^4 * e^-4 / 4!, about 0.195.
    EXPECT_NEAR(m.tables.NegBin(1, 4), 16 * 16 * std::exp(-4) / 24, 1E-5);  // ~Poisson(4)
}

TEST(ModelEntry, BoatCountsAddUpToTheFleet) {
    struct Case {
        int boats;
        double share;
        int asd;
    };
    // Halves round to the even number: 25 * 0.5 = 12.5 gives 12 and 27 * 0.5 = 13.5 gives 14. The
    // ASI boats are the remainder, so the two counts always add up to the fleet.
    for (const Case& c :
         {Case{25, 0.5, 12}, Case{27, 0.5, 14}, Case{30, 0.35, 10}, Case{7, 1, 7}, Case{7, 0, 0}}) {
        ModelState m = modelWithTrips("V", 1, 2, sameTrips(c.boats, 1, 0));
        auto P = parameters({{1, 1}, {4, 2}, {7, 0.5}, {8, 1}, {9, 0.5}, {10, 1}, {11, c.share}});
        evaluate(m, P);
        EXPECT_EQ(m.vars.NASD, c.asd) << c.boats << " x " << c.share;
        EXPECT_EQ(m.vars.NASI + m.vars.NASD, c.boats);
    }
}

TEST(ModelEntry, OnePartyIgnoresThePartyShares) {
    ModelState m = modelWithTrips("V", 1, 2, sameTrips(10, 1, 0));
    // The shares 0.7 and 0.9 sum to 1.6 and would be penalized for a larger party setting. With
    // NDureris at 1 they are not used and party 1 gets the whole fleet.
    auto P = parameters({{1, 1}, {4, 2}, {7, 0.5}, {8, 1}, {12, 0.7}, {13, 0.9}});
    evaluate(m, P);
    EXPECT_EQ(m.vars.Penalty, 0);
    EXPECT_EQ(m.vars.ModelPartyProp[1], 1);
}

// The objective's sum over a hand-made predicted table.
double lnLSumOf(std::vector<Trip> trips, const std::vector<std::pair<Trip, double>>& predicted) {
    // The last argument sets the number of hour classes, so the table has a size even when the
    // trip list is empty.
    ModelState m = modelWithTrips("V", 1, 2, trips, 3);
    // Cells not listed in `predicted` stay at 0, which Calc_LnL treats as not predicted.
    m.tables.PredTable.redim(3, 2);
    for (const auto& [cell, value] : predicted) m.tables.PredTable(cell.hours, cell.caught) = value;
    qv::Calc_LnL(m);
    return m.vars.LnLSum;
}

TEST(CalcLnL, SumsObservedTimesLogRatioOverObservedCells) {
    // The sum is O * ln(O / P): 1 * ln(1 / 1) + 2 * ln(2 / 2) = 0. The 3 trips predicted at (1, 1)
    // add nothing because none was observed there.
    EXPECT_EQ(lnLSumOf({{1, 0}, {2, 2}, {2, 2}}, {{{1, 0}, 1}, {{2, 2}, 2}, {{1, 1}, 3}}), 0);
    EXPECT_DOUBLE_EQ(lnLSumOf({{1, 1}}, {{{1, 1}, 0.5}}), std::log(2.0));
    // A negative prediction counts as 1E-6, the same as a missing one: 2 * ln(2 / 1E-6) = 2 *
    // ln(2E6).
    EXPECT_DOUBLE_EQ(lnLSumOf({{2, 1}, {2, 1}}, {{{2, 1}, -3}}), 2 * std::log(2E6));
    EXPECT_DOUBLE_EQ(lnLSumOf({{2, 1}, {2, 1}}, {}), 2 * std::log(2E6));
    EXPECT_EQ(lnLSumOf({}, {{{1, 1}, 3}}), 0);
}

TEST(CalcLnL, ChargesUnpredictedObservedCellsAtOneMillionth) {
    ModelState m = modelWithTrips("V", 1, 2, {{2, 1}, {2, 1}}, 3);
    m.tables.PredTable.redim(3, 2);
    m.tables.PredTable(1, 1) = -1;  // no trip observed there: left alone
    qv::Calc_LnL(m);
    // The replacement is written into PredTable itself, so later readers of the table see 1E-6 in
    // this cell and not 0.
    EXPECT_EQ(m.tables.PredTable(2, 1), 1E-6);
    EXPECT_EQ(m.tables.PredTable(1, 1), -1);
    EXPECT_EQ(m.tables.ObsTable(2, 1), 2);
}

}  // namespace
