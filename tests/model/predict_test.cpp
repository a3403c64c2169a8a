// The hour-by-hour prediction of trips and the predicted trip-end table.
#include "model/predict.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "model/catch_tables.h"
#include "model/trip_end_table.h"
#include "support/trip_model.h"

namespace {

using qv::ModelState;
using qv::test::evaluate;
using qv::test::modelWithTrips;
using qv::test::parameters;
using qv::test::sameTrips;

// The small fleet of the worked examples: one dureri, bag limit 2, trips of one hour (so two
// hour classes), 100 boats; hourly mean 1 and variance 2 give the catch row 0.5, 0.25 and
// 0.25 for 2 or more; no dureri skill.
ModelState smallFleet() {
    return modelWithTrips("V", 1, 2, sameTrips(100, 1, 0));
}

TEST(PredictTrips, AsiBoatsOfTheWorkedExample) {
    ModelState m = smallFleet();
    auto P = parameters({{1, 1}, {4, 2}, {7, 0.5}, {8, 1}});
    evaluate(m, P);
    const qv::EngineTables& t = m.tables;
    ASSERT_EQ(m.vars.NASI, 100);
    EXPECT_NEAR(t.PQuitASI(1, 1, 0), 0.1967347, 0.5E-7);
    EXPECT_NEAR(t.PQuitASI(1, 1, 1), 0.0983673, 0.5E-7);
    EXPECT_NEAR(t.PStillASI(1, 1, 0), 0.3032653, 0.5E-7);
    EXPECT_NEAR(t.PStillASI(1, 1, 1), 0.1516327, 0.5E-7);
    EXPECT_NEAR(t.PQuitDBLASI(1, 1, 2), 0.25, 0.5E-7);
    EXPECT_NEAR(t.QuitASI(1, 1), 54.51020, 0.5E-5);
    EXPECT_NEAR(t.QuitDBLASI(1, 1), 0, 0.5E-5);
    // The last hour class ends every trip still running.
    EXPECT_NEAR(t.PQuitASI(1, 2, 0), 0.1516327, 0.5E-7);
    EXPECT_NEAR(t.PQuitASI(1, 2, 1), 0.1516327, 0.5E-7);
    EXPECT_NEAR(t.PQuitDBLASI(1, 2, 2), 0.1516327, 0.5E-7);
    EXPECT_NEAR(t.QuitASI(1, 2), 41.69898, 0.5E-5);
    EXPECT_NEAR(t.QuitDBLASI(1, 2), 3.79082, 0.5E-5);
    // Exactly at the limit (e) counts with the quitters, past it (o) as stopped by the limit.
    const double o = t.QuitDBLASI(1, 2) / 100;
    const double e = t.QuitASI(1, 2) / 100 - t.PQuitASI(1, 2, 0) - t.PQuitASI(1, 2, 1);
    EXPECT_NEAR(e, 0.1137245, 0.5E-7);
    EXPECT_NEAR(o, 0.0379082, 0.5E-7);
    EXPECT_NEAR(t.QuitAllASI(1, 1), 54.51020, 0.5E-5);
    EXPECT_NEAR(t.QuitAllASI(1, 2), 45.48980, 0.5E-5);
    EXPECT_NEAR(t.QuitAllASI(1, 1) + t.QuitAllASI(1, 2), 100, 1E-9);
}

TEST(PredictTrips, AsdBoatsOfTheWorkedExample) {
    ModelState m = smallFleet();
    auto P = parameters({{1, 1}, {4, 2}, {9, 0.5}, {10, 1}, {11, 1}, {14, -0.5}});
    evaluate(m, P);
    ASSERT_EQ(m.vars.NASD, 100);
    // Catch 1 raises the hour's survival ratio to 2^-0.5.
    EXPECT_NEAR(m.tables.PQuitASD(1, 1, 1), 0.0744529, 0.5E-7);
    EXPECT_NEAR(m.tables.QuitASD(1, 2), 43.49257, 0.5E-5);
    EXPECT_NEAR(m.tables.QuitDBLASD(1, 2), 4.38868, 0.5E-5);
}

TEST(PredictTrips, BoatsGoingOnWhereOneLessTheSurvivalRatioRoundsToOne) {
    // Hour 1's survival ratio e^-40 is far below the rounding of 1: the boats that go on are
    // that share of the arriving ones (the catch row 0.5, 0.25), for ASD boats with catch c
    // raised to (c + 1)^zeta.
    ModelState m = smallFleet();
    auto P = parameters({{1, 1}, {4, 2}, {7, 40}, {8, 1}, {9, 40}, {10, 1}, {11, 0.5}, {14, 0.5}});
    evaluate(m, P);
    const qv::EngineTables& t = m.tables;
    const double stay = std::exp(-40.0);
    EXPECT_NEAR(t.PStillASI(1, 1, 0) / (0.5 * stay), 1, 1E-12);
    EXPECT_NEAR(t.PStillASI(1, 1, 1) / (0.25 * stay), 1, 1E-12);
    EXPECT_NEAR(t.PStillASD(1, 1, 0) / (0.5 * stay), 1, 1E-12);
    EXPECT_NEAR(t.PStillASD(1, 1, 1) / (0.25 * std::exp(-40 * std::sqrt(2.0))), 1, 1E-12);
}

TEST(CombinePredictions, TripEndTableOfTheWorkedExample) {
    ModelState m = smallFleet();
    auto P = parameters({{1, 1}, {4, 2}, {7, 0.5}, {8, 1}});
    evaluate(m, P);
    const qv::EngineTables& t = m.tables;
    const double row1[] = {19.67347, 9.83673, 25};
    for (int c = 0; c <= 2; ++c) {
        EXPECT_EQ(t.PredTable(0, c), 0);
        EXPECT_NEAR(t.PredTable(1, c), row1[c], 0.5E-5) << c;
        EXPECT_NEAR(t.PredTable(2, c), 15.16327, 0.5E-5) << c;
        EXPECT_EQ(t.PredTableASD(1, c), 0);
        EXPECT_EQ(t.PredTableASI(2, c), t.PredTable(2, c));
    }
    EXPECT_NEAR(t.PredQuit[1], 54.51020, 0.5E-5);
    EXPECT_NEAR(t.PredQuit[2], 45.48980, 0.5E-5);
    EXPECT_EQ(t.PredStill[0], 100);
    EXPECT_NEAR(t.PredStill[1], 45.48980, 0.5E-5);
    EXPECT_NEAR(t.PredStill[2], 0, 1E-9);
}

TEST(CombinePredictions, OnePartyGivesTheSameTableInBothForms) {
    ModelState v = smallFleet();
    ModelState mForm = smallFleet();
    mForm.settings.ModelForm = "M";
    auto P = parameters({{1, 1}, {4, 2}, {7, 0.5}, {8, 1}, {9, 0.3}, {10, 1.2}, {11, 0.4}});
    auto Q = P;
    evaluate(v, P);
    evaluate(mForm, Q);
    for (int h = 0; h <= 2; ++h) {
        for (int c = 0; c <= 2; ++c)
            EXPECT_EQ(v.tables.PredTable(h, c), mForm.tables.PredTable(h, c));
    }
}

TEST(CombinePredictions, MisclassifiedSinglesMoveToTheFullPartyLimit) {
    ModelState m = modelWithTrips("M", 3, 2, sameTrips(50, 3, 1));
    // MisC(1) = 1: every bag-limit trip of a single dureri is recorded at 3 x DBL.
    auto P =
        parameters({{1, 0.8}, {2, 1}, {3, 0.5}, {4, 2}, {7, 0.4}, {8, 1}, {12, 0.3}, {13, 0.3}});
    evaluate(m, P);
    const qv::EngineTables& t = m.tables;
    const double w1 = m.vars.ModelPartyProp[1];
    const double w2 = m.vars.ModelPartyProp[2];
    const double w3 = m.vars.ModelPartyProp[3];
    for (int h = 1; h <= 4; ++h) {
        // The cell DBL holds only the quitters of parties 2 and 3 with catch 2.
        const double atDBL = (w2 * t.PQuitASI(2, h, 2) + w3 * t.PQuitASI(3, h, 2)) * 50;
        EXPECT_NEAR(t.PredTable(h, 2), atDBL, 1E-12);
        // The cell 2 x DBL keeps half of the party-2 limit trips (MisC(2) = 0.5).
        const double at2DBL = (w2 * t.PQuitDBLASI(2, h, 4) * 0.5 + w3 * t.PQuitASI(3, h, 4)) * 50;
        EXPECT_NEAR(t.PredTable(h, 4), at2DBL, 1E-12);
        const double at3DBL = (w1 * t.PQuitDBLASI(1, h, 2) + w2 * t.PQuitDBLASI(2, h, 4) * 0.5 +
                               w3 * t.PQuitDBLASI(3, h, 6)) *
                              50;
        EXPECT_NEAR(t.PredTable(h, 6), at3DBL, 1E-12);
    }
    double total = 0;
    for (int h = 1; h <= 4; ++h) {
        for (int c = 0; c <= 6; ++c) total += t.PredTable(h, c);
    }
    EXPECT_NEAR(total, 50, 1E-9);
}

// Every party and type of a rich model: a fleet of three party sizes, bag limit 3, six hour
// classes, both behaviour types and dureri skill.
ModelState richModel(const std::string& initChoice, std::vector<double>& P) {
    ModelState m = modelWithTrips("V", 3, 3, sameTrips(80, 5, 2));
    m.settings.InitChoice = initChoice;
    P = parameters({{1, 0.6},
                    {2, 0.9},
                    {3, 1.3},
                    {4, 1.5},
                    {5, 2.2},
                    {6, 3.1},
                    {7, 0.3},
                    {8, 1.1},
                    {9, 0.5},
                    {10, 0.8},
                    {11, 0.45},
                    {12, 0.3},
                    {13, 0.25},
                    {14, -0.4},
                    {15, 0.35}});
    return m;
}

TEST(PredictTrips, EveryTripEndsOnceAndSimulatedCatchesAreDistributions) {
    std::vector<double> P;
    ModelState m = richModel("S", P);
    evaluate(m, P);
    const qv::EngineTables& t = m.tables;
    for (int s = 1; s <= 3; ++s) {
        const int d = 3 * s;
        for (int h = 1; h <= 6; ++h) {
            double ended = 0;
            double asdEnded = 0;
            double dist = 0;
            for (int c = 0; c < d; ++c) {
                ended += t.PQuitASI(s, h, c);
                asdEnded += t.PQuitASD(s, h, c);
            }
            ended += t.PQuitDBLASI(s, h, d);
            asdEnded += t.PQuitDBLASD(s, h, d);
            for (int c = 0; c <= d; ++c) dist += t.CatchDistASD(s, h, c);
            EXPECT_NEAR(t.StillFracASI(s, h - 1) - t.StillFracASI(s, h), ended, 1E-14);
            EXPECT_NEAR(t.StillFracASD(s, h - 1) - t.StillFracASD(s, h), asdEnded, 1E-14);
            EXPECT_NEAR(dist, 1, 1E-14) << s << " " << h;
        }
        EXPECT_EQ(t.StillFracASI(s, 6), 0);
    }
}

TEST(PredictTrips, CatchDistributionsAreLeftEmptyWhenEvaluating) {
    std::vector<double> P;
    ModelState m = richModel("R", P);
    evaluate(m, P);
    for (int h = 0; h <= 6; ++h) {
        for (int c = 0; c <= 9; ++c) EXPECT_EQ(m.tables.CatchDistASI(3, h, c), 0);
    }
}

TEST(PredictTrips, WithoutSkillEveryRowKeepsItsBaseDistribution) {
    std::vector<double> P;
    ModelState m = richModel("R", P);
    P[15] = 0;
    evaluate(m, P);
    ModelState base = m;
    base.work = {};  // forget which distributions the rows hold: build them anew
    qv::NegBin_Table(base, m.vars.Mu, m.vars.Sigma2);
    for (int s = 1; s <= 3; ++s) {
        for (int c = 0; c <= 9; ++c) EXPECT_EQ(m.tables.NegBin(s, c), base.tables.NegBin(s, c));
        for (int h = 1; h <= 5; ++h) {
            EXPECT_EQ(m.tables.MuH(s, h), m.vars.Mu[s]);
            EXPECT_EQ(m.tables.SigH(s, h), m.vars.Sigma2[s]);
        }
    }
}

TEST(PredictTrips, AsdBoatsStartFromTheBaseRowAfterTheAsiSkillUpdates) {
    // The ASD tables are probabilities per ASD boat: they must not depend on whether the ASI
    // boats of the same party were computed first.
    std::vector<double> P;
    ModelState mixed = richModel("R", P);
    auto allAsd = P;
    allAsd[11] = 1;
    ModelState alone = mixed;
    evaluate(mixed, P);
    evaluate(alone, allAsd);
    for (int s = 1; s <= 3; ++s) {
        for (int h = 0; h <= 6; ++h) {
            for (int c = 0; c <= 9; ++c) {
                EXPECT_EQ(mixed.tables.PStillASD(s, h, c), alone.tables.PStillASD(s, h, c));
                EXPECT_EQ(mixed.tables.PQuitASD(s, h, c), alone.tables.PQuitASD(s, h, c));
            }
        }
    }
}

TEST(PredictTrips, SkippedTypesAndPartiesLeaveNothingBehind) {
    std::vector<double> P;
    ModelState m = richModel("R", P);
    evaluate(m, P);
    // Now every boat is ASD and nobody comes in a party of 3.
    P[11] = 1;
    P[13] = 0;
    evaluate(m, P);
    const qv::EngineTables& t = m.tables;
    for (int s = 1; s <= 3; ++s) {
        for (int h = 0; h <= 6; ++h) {
            EXPECT_EQ(t.QuitAllASI(s, h), 0);
            EXPECT_EQ(t.StillFracASI(s, h), 0);
            for (int c = 0; c <= 9; ++c) EXPECT_EQ(t.PQuitASI(s, h, c), 0);
            if (s == 3) {
                EXPECT_EQ(t.QuitAllASD(s, h), 0);
                for (int c = 0; c <= 9; ++c) EXPECT_EQ(t.PStillASD(s, h, c), 0);
            }
        }
    }
    double ended = 0;
    for (int h = 1; h <= 6; ++h) ended += t.PredQuit[h];
    EXPECT_NEAR(ended, 80, 1E-9);
    EXPECT_NEAR(t.PredStill[6], 0, 1E-9);
}

TEST(PredictTrips, OneHourClassEndsEveryTripInIt) {
    ModelState m = modelWithTrips("V", 1, 3, {}, 1);
    m.vars.Mu = {0, 1.2, 0, 0};
    m.vars.Sigma2 = {0, 2.5, 0, 0};
    m.vars.NASI = 10;
    qv::NegBin_Table(m, m.vars.Mu, m.vars.Sigma2);
    qv::Predict_Trips(m, m.vars.Mu, m.vars.Sigma2, 0.2, 1, 0, 0, 0, {0, 1, 0, 0}, 0, 0.7);
    double ended = m.tables.PQuitDBLASI(1, 1, 3);
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(m.tables.PStillASI(1, 1, c), 0);
        ended += m.tables.PQuitASI(1, 1, c);
    }
    EXPECT_NEAR(ended, 1, 1E-15);
    EXPECT_EQ(m.tables.MuH(1, 1), 0);  // no next hour: no skill update
}

TEST(PredictTrips, ZeroBagLimitEndsEveryTripInHourOneWithNoCatch) {
    ModelState m = modelWithTrips("V", 2, 0, sameTrips(40, 1, 0), 4);
    auto P = parameters({{1, 0.5}, {4, 1}, {7, 0.3}, {8, 1}, {12, 0.5}});
    const double F = evaluate(m, P);
    for (int s = 1; s <= 2; ++s) {
        EXPECT_EQ(m.tables.PQuitDBLASI(s, 1, 0), 1);
        EXPECT_EQ(m.tables.QuitASI(s, 1), 40);
        EXPECT_EQ(m.tables.StillFracASI(s, 1), 0);
    }
    EXPECT_NEAR(m.tables.PredTable(1, 0), 40, 1E-12);
    EXPECT_NEAR(F, 0, 1E-12);  // every trip observed where it is predicted
}

TEST(PredictTrips, SurvivalIsOneAtHourZeroAndForAZeroScale) {
    ModelState m = modelWithTrips("V", 1, 2, {}, 4);
    m.vars.Mu = {0, 1, 0, 0};
    m.vars.Sigma2 = {0, 2, 0, 0};
    qv::NegBin_Table(m, m.vars.Mu, m.vars.Sigma2);
    // phi = 0 would make 0^0 = 1 at hour 0; psi = 0 with a negative beta would be 0 x inf.
    qv::Predict_Trips(m, m.vars.Mu, m.vars.Sigma2, 0.5, 0, 0, -1, 0, {0, 1, 0, 0}, 0.5, 0);
    EXPECT_EQ(m.tables.SurvASI[0], 1);
    EXPECT_DOUBLE_EQ(m.tables.SurvASI[1], std::exp(-0.5));
    EXPECT_DOUBLE_EQ(m.tables.SurvASI[3], std::exp(-0.5));
    EXPECT_EQ(m.tables.SurvASI[4], 0);
    for (int h = 0; h <= 3; ++h) EXPECT_EQ(m.tables.SurvASD[h], 1);
    // In hour 1 a share 1 - exp(-0.5) of the boats below the limit quits; ASD boats never do.
    EXPECT_NEAR(m.tables.PQuitASI(1, 1, 0), 0.5 * (1 - std::exp(-0.5)), 1E-15);
    EXPECT_EQ(m.tables.PQuitASD(1, 2, 1), 0);
}

}  // namespace
