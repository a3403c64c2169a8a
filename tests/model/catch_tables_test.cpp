// The hourly catch rows, the ln-gamma table and the dureri skill update.
#include "model/catch_tables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "model/gamma.h"
#include "support/trip_model.h"

namespace {

using qv::ModelState;
using qv::test::modelWithTrips;

// The negative binomial probability of c fish in closed form, in long double.
double negBinomial(double mean, double variance, int c) {
    const long double k = static_cast<long double>(mean) * mean / (variance - mean);
    const long double p = static_cast<long double>(mean) / variance;
    return static_cast<double>(std::exp(std::lgamma(c + k) - std::lgamma(c + 1.0L) -
                                        std::lgamma(k) + k * std::log(p) + c * std::log1p(-p)));
}

double poisson(double mean, int c) {
    return std::exp(-mean + c * std::log(mean) - std::lgamma(c + 1.0));
}

// Row 1 of NegBin for one party of this mean and variance with hourly catches up to M.
std::vector<double> catchRow(double mean, double variance, int M) {
    ModelState m = modelWithTrips("V", 1, M, {}, 2);
    const std::vector<double> means{0, mean, 0, 0};
    const std::vector<double> variances{0, variance, 0, 0};
    qv::NegBin_Table(m, means, variances);
    return std::vector<double>(m.tables.NegBin.row(1), m.tables.NegBin.row(1) + M + 1);
}

TEST(NegBinTable, MeanOneVarianceTwoHalvesEachCatch) {
    const std::vector<double> row = catchRow(1, 2, 4);  // k = 1, p = 0.5
    const double expected[] = {0.5, 0.25, 0.125, 0.0625, 0.0625};
    for (int c = 0; c <= 4; ++c) EXPECT_NEAR(row[c], expected[c], 1E-10) << c;
}

TEST(NegBinTable, RowsFollowTheClosedFormAndEndInTheirTail) {
    struct Case {
        double mean, variance;
        int M;
    };
    // From strongly over-dispersed to the Poisson limit, where the ln-gamma product of the
    // row overflows: mean 4, variance 4.000004, 60 fish (3 dureris, bag limit 20).
    for (const Case& cs : {Case{0.3, 5, 12}, Case{2.5, 3, 12}, Case{1.2, 30, 60},
                           Case{4, 4.000004, 60}, Case{6, 6 * 1.000001, 36}}) {
        const std::vector<double> row = catchRow(cs.mean, cs.variance, cs.M);
        double sum = 0;
        for (int c = 0; c < cs.M; ++c) {
            EXPECT_NEAR(row[c], negBinomial(cs.mean, cs.variance, c), 1E-12 + 1E-10 * row[c])
                << cs.mean << " " << cs.variance << " c = " << c;
            sum += row[c];
        }
        EXPECT_GE(row[cs.M], 0);
        EXPECT_NEAR(row[cs.M], 1 - sum, 1E-15);
        EXPECT_TRUE(std::isfinite(row[cs.M]));
    }
}

TEST(NegBinTable, VarianceNotAboveTheMeanGivesThePoissonRow) {
    const std::vector<double> row = catchRow(1.5, 1.5, 8);
    for (int c = 0; c < 8; ++c) EXPECT_NEAR(row[c], poisson(1.5, c), 1E-15) << c;
}

TEST(NegBinTable, MeanZeroPutsEveryCatchAtZero) {
    for (double variance : {0.0, 0.5}) {
        const std::vector<double> row = catchRow(0, variance, 6);
        EXPECT_EQ(row[0], 1);
        for (int c = 1; c <= 6; ++c) EXPECT_EQ(row[c], 0);
    }
}

TEST(NegBinTable, ZeroBagLimitLeavesOneColumnOfCertainty) {
    EXPECT_EQ(catchRow(1.3, 2.9, 0), std::vector<double>{1});
}

TEST(LnGammaTable, HoldsTheTermsOfEveryParty) {
    ModelState m = modelWithTrips("V", 2, 3, {}, 2);
    const std::vector<double> means{0, 1, 2, 0};
    const std::vector<double> variances{0, 2, 6, 0};  // k = 1 and k = 1
    qv::LnGamma_Table(m, means, variances);
    ASSERT_EQ(m.tables.LnGamCK.upper2(), 12);  // n x DBL + M
    for (int s = 1; s <= 2; ++s) {
        EXPECT_EQ(m.tables.LnGamK[s], qv::LnGamma(1));
        for (int c = 0; c <= 3 * s + 6; ++c) {
            EXPECT_NEAR(m.tables.LnGamCK(s, c), std::lgamma(c + 1.0), 3E-10);
        }
    }
    EXPECT_EQ(m.tables.LnGamCK(1, 10), 0);  // party 1 needs c up to DBL + M = 9 only
    for (int c = 0; c <= 12; ++c) EXPECT_NEAR(m.tables.LnFact[c], std::lgamma(c + 1.0), 3E-10);
}

// A party of 1 with base mean 1.5 and variance 3, six hour classes.
struct SkillCase {
    ModelState m = modelWithTrips("V", 1, 4, {}, 6);
    SkillCase() {
        qv::NegBin_Table(m, {0, 1.5, 0, 0}, {0, 3, 0, 0});
        m.vars.Penalty = 0;
    }
    void update(int h, double m0, double m1, double m2, double rho) {
        qv::Update_Skill(m, 1, h, m0, m1, m2, rho, 1.5, 3);
    }
};

TEST(UpdateSkill, MovesTheNextHourTowardsTheCatchOfTheBoatsStillFishing) {
    SkillCase k;
    // Hour 2, still-fishing mass 0.5 with mean catch 3 and second moment 12: 1.5 fish an
    // hour and a per-hour variance of (24 - 1.5²) / 2.
    k.update(2, 0.5, 1.5, 6, 0.4);
    const double cbar = 1.5;
    const double v = (12 - cbar * cbar) / 2;
    EXPECT_DOUBLE_EQ(k.m.tables.MuH(1, 2), 0.6 * 1.5 + 0.4 * cbar);
    EXPECT_DOUBLE_EQ(k.m.tables.SigH(1, 2), 0.16 * v + 0.36 * 3);
    EXPECT_EQ(k.m.vars.Penalty, 0);
    const std::vector<double> next = catchRow(k.m.tables.MuH(1, 2), k.m.tables.SigH(1, 2), 4);
    for (int c = 0; c <= 4; ++c) EXPECT_EQ(k.m.tables.NegBin(1, c), next[c]);
}

TEST(UpdateSkill, NoBoatsFishingLeavesTheShrunkenBaseMean) {
    SkillCase k;
    k.update(1, 0, 0, 0, 0.25);
    EXPECT_DOUBLE_EQ(k.m.tables.MuH(1, 1), 0.75 * 1.5);
    EXPECT_DOUBLE_EQ(k.m.tables.SigH(1, 1), 0.75 * 0.75 * 3);
}

TEST(UpdateSkill, VarianceNotAboveTheMeanIsPenalizedAndNudged) {
    SkillCase k;
    k.update(1, 1, 1, 1.5, 1);  // cbar = 1, v = 0.5
    EXPECT_DOUBLE_EQ(k.m.vars.Penalty, 2.5E19);
    EXPECT_EQ(k.m.tables.MuH(1, 1), 1);
    EXPECT_EQ(k.m.tables.SigH(1, 1), 1.000001);
    // The near-Poisson row that follows is a distribution.
    double sum = 0;
    for (int c = 0; c <= 4; ++c) {
        EXPECT_GE(k.m.tables.NegBin(1, c), 0);
        sum += k.m.tables.NegBin(1, c);
    }
    EXPECT_NEAR(sum, 1, 1E-15);
}

TEST(UpdateSkill, NoCatchAtFullSkillPutsTheNextHourAtZero) {
    SkillCase k;
    k.update(3, 0.2, 0, 0, 1);
    EXPECT_EQ(k.m.tables.MuH(1, 3), 0);
    EXPECT_EQ(k.m.tables.NegBin(1, 0), 1);
    EXPECT_EQ(k.m.tables.NegBin(1, 4), 0);
}

TEST(UpdateSkill, TheLastHourClassChangesNothing) {
    SkillCase k;
    const std::vector<double> before(k.m.tables.NegBin.row(1), k.m.tables.NegBin.row(1) + 5);
    k.update(6, 0.3, 0.5, 1.2, 1);
    EXPECT_EQ(k.m.vars.Penalty, 0);
    EXPECT_EQ(k.m.tables.MuH(1, 6), 0);
    EXPECT_EQ(std::vector<double>(k.m.tables.NegBin.row(1), k.m.tables.NegBin.row(1) + 5), before);
}

}  // namespace
