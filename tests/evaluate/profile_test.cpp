#include "evaluate/profile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace qv {
namespace {

// A profile of n points from x1 in steps of h with -ln[L] given by `negLnL`, its mode at the
// smallest value (the first of equals), as a filler leaves it for the statistics.
struct Filled {
    Profile prof;
    ProfileStats stats;
    Filled(int n, double x1, double h, const std::function<double(double)>& negLnL) {
        prof.NProfPoints = static_cast<std::int16_t>(n);
        Size_Profile(prof, n);
        stats.ModeIndex = 1;
        for (int i = 1; i <= n; ++i) {
            prof.ProfX[i] = x1 + (i - 1) * h;
            prof.ProfNegLnL[i] = negLnL(prof.ProfX[i]);
            if (prof.ProfNegLnL[i] < prof.ProfNegLnL[stats.ModeIndex])
                stats.ModeIndex = static_cast<std::int16_t>(i);
        }
        prof.ProfMode = prof.ProfX[stats.ModeIndex];
        stats.PointStep = h;
    }
    void run() { Profile_Stats(prof, stats); }
};

double normalCdf(double z) {
    return 0.5 * std::erfc(-z / std::sqrt(2.0));
}

TEST(ProfileStats, NormalLikelihoodGivesItsMeanSdAndConfidencePoints) {
    // -ln[L] of a normal likelihood with mean 3 and SD 0.5, plus a constant, on +-6 SD in
    // steps of SD / 50: the 95 % points 3 -+ 1.96 SD are points 102 and 200.
    const double mu = 3, sd = 0.5;
    Filled f(601, mu - 6 * sd, sd / 50,
             [&](double x) { return 7.25 + (x - mu) * (x - mu) / (2 * sd * sd); });
    f.run();
    ASSERT_EQ(f.stats.ModeIndex, 301);
    EXPECT_NEAR(f.stats.EstEV, mu, 1E-9);
    EXPECT_NEAR(f.stats.EstSE, sd, 1E-7);
    EXPECT_NEAR(f.stats.EstDiff, 0, 1E-9);
    const Profile& p = f.prof;
    EXPECT_EQ(p.ProfNegLnL[301], 0);
    EXPECT_NEAR(p.ProfNegLnL[351], 0.5, 1E-12);  // one SD up
    EXPECT_NEAR(p.ProfPDF[301], 1 / (std::sqrt(2 * M_PI) * sd), 1E-8);
    EXPECT_NEAR(p.ProfNormPDF[351], std::exp(-0.5) / (std::sqrt(2 * M_PI) * sd), 1E-8);
    const double level95 = 2 * normalCdf(1.96) - 1;  // 0.9500042...
    EXPECT_NEAR(p.ProfCIMode[301 - 98], level95, 1E-6);
    EXPECT_NEAR(p.ProfCIMode[301 + 98], level95, 1E-6);
    EXPECT_NEAR(p.ProfCIMean[301 + 98], level95, 1E-6);
    EXPECT_EQ(p.ProfCIMode[301], 0);
    EXPECT_NEAR(p.ProfCum[301], 0.5, 1E-9);
    EXPECT_NEAR(p.ProfCum[351], normalCdf(1), 1E-8);
    EXPECT_EQ(p.ProfCum[601], 1);  // capped
}

TEST(ProfileStats, FlatProfileIsUniform) {
    Filled f(11, 2, 0.25, [](double) { return 4.5; });
    f.run();
    const double area = 10 * 0.25;
    EXPECT_DOUBLE_EQ(f.stats.EstEV, 2 + 5 * 0.25);
    EXPECT_NEAR(f.stats.EstSE, area / std::sqrt(12.0), 1E-12);
    for (int i = 1; i <= 11; ++i) {
        EXPECT_EQ(f.prof.ProfNegLnL[i], 0);
        EXPECT_DOUBLE_EQ(f.prof.ProfPDF[i], 1 / area);
        EXPECT_EQ(f.prof.ProfCIMode[i], 0);  // the mode is the first point
    }
    EXPECT_DOUBLE_EQ(f.prof.ProfCum[1], 0.25 / area);
    EXPECT_DOUBLE_EQ(f.prof.ProfCum[2], 2 * 0.25 / area);
    EXPECT_DOUBLE_EQ(f.prof.ProfCum[5], 0.25 / area + 0.4);
    // The mean is point 6: below it each point lies (6 - i) / 5 of the way towards the end.
    EXPECT_NEAR(f.prof.ProfCIMean[1], (0.1 + 0.5 - 0.1) / (0.1 + 0.5), 1E-12);
    EXPECT_NEAR(f.prof.ProfCIMean[11], 1, 1E-12);
}

TEST(ProfileStats, ThreePointsByHand) {
    // x 0, 1, 2 with r = 1/2, 1, 1/2: A = 5/3, mean 1, variance 2 / (5/3) - 1 = 1/5;
    // density 0.3, 0.6, 0.3; cumulative 0.3, 0.9 and 0.3 + 1, capped.
    Filled f(3, 0, 1, [](double x) { return x == 1 ? 2.0 : 2 + std::log(2.0); });
    f.run();
    EXPECT_NEAR(f.stats.EstEV, 1, 1E-15);
    EXPECT_NEAR(f.stats.EstSE, std::sqrt(0.2), 1E-15);
    const Profile& p = f.prof;
    EXPECT_NEAR(p.ProfPDF[1], 0.3, 1E-15);
    EXPECT_NEAR(p.ProfPDF[2], 0.6, 1E-15);
    EXPECT_NEAR(p.ProfCum[1], 0.3, 1E-15);
    EXPECT_NEAR(p.ProfCum[2], 0.9, 1E-15);
    EXPECT_EQ(p.ProfCum[3], 1);
    EXPECT_NEAR(p.ProfCIMode[1], 2.0 / 3, 1E-15);
    EXPECT_EQ(p.ProfCIMode[2], 0);
    EXPECT_NEAR(p.ProfCIMode[3], 1, 1E-15);
    EXPECT_NEAR(p.ProfCIMean[1], 2.0 / 3, 1E-15);
    EXPECT_NEAR(p.ProfNormPDF[1], std::exp(-1 / 0.4) / std::sqrt(2 * M_PI * 0.2), 1E-15);
}

TEST(ProfileStats, ModeAtTheFirstPointLeavesTheModeRegionZero) {
    Filled f(5, 0, 1, [](double x) { return x; });
    f.run();
    EXPECT_EQ(f.stats.ModeIndex, 1);
    for (int i = 0; i <= 5; ++i) EXPECT_EQ(f.prof.ProfCIMode[i], 0);
}

TEST(ProfileStats, EvenCountIntegratesItsLastIntervalAsATrapezoid) {
    // x 0..3 with r = 1/100, 1, 1/2, 1/4 (mode at point 2), left by an interrupt: Simpson
    // over points 1 to 3, a trapezoid from 3 to 4.
    const double r[] = {0, 0.01, 1, 0.5, 0.25};
    Filled f(4, 0, 1, [&](double x) { return -std::log(r[static_cast<int>(x) + 1]); });
    f.run();
    const double area = (0.01 + 4 + 0.5) / 3 + (0.5 + 0.25) / 2;
    const double m1 = (0 + 4 * 1 + 2 * 0.5) / 3 + (2 * 0.5 + 3 * 0.25) / 2;
    const double m2 = (0 + 4 * 1 + 4 * 0.5) / 3 + (4 * 0.5 + 9 * 0.25) / 2;
    EXPECT_NEAR(f.stats.EstEV, m1 / area, 1E-15);
    EXPECT_NEAR(f.stats.EstSE, std::sqrt(m2 / area - (m1 / area) * (m1 / area)), 1E-15);
    const Profile& p = f.prof;
    const double p3 = 0.5 / area, p4 = 0.25 / area;
    EXPECT_NEAR(p.ProfCum[4], std::min(1.0, p.ProfCum[3] + (p3 + p4) / 2), 1E-15);
    EXPECT_GT(p.ProfCum[4], p.ProfCum[3]);
    for (int i = 1; i <= 4; ++i) {
        EXPECT_GE(p.ProfCIMode[i], 0) << i;
        EXPECT_GE(p.ProfCIMean[i], 0) << i;
    }
    EXPECT_NEAR(p.ProfCIMode[4], (p.ProfCum[4] - p.ProfCum[2]) / (1 - p.ProfCum[2]), 1E-15);
}

TEST(ProfileStats, SecondRunChangesNothing) {
    Filled f(9, -1, 0.5, [](double x) { return 3 + (x - 0.7) * (x - 0.7) * (1 + x * x); });
    f.run();
    const Profile first = f.prof;
    const ProfileStats stats = f.stats;
    f.run();
    EXPECT_EQ(f.prof.ProfNegLnL, first.ProfNegLnL);
    EXPECT_EQ(f.prof.ProfPDF, first.ProfPDF);
    EXPECT_EQ(f.prof.ProfNormPDF, first.ProfNormPDF);
    EXPECT_EQ(f.prof.ProfCum, first.ProfCum);
    EXPECT_EQ(f.prof.ProfCIMode, first.ProfCIMode);
    EXPECT_EQ(f.prof.ProfCIMean, first.ProfCIMean);
    EXPECT_EQ(f.stats.EstEV, stats.EstEV);
    EXPECT_EQ(f.stats.EstSE, stats.EstSE);
    EXPECT_EQ(f.stats.EstDiff, stats.EstDiff);
}

TEST(ProfileStats, NoMassKeepsTheStatisticsTheyCameWith) {
    Filled f(3, 1, 0, [](double) { return 0.0; });  // no spread: h = 0
    f.stats.EstEV = 12;
    f.stats.EstSE = 34;
    f.run();
    EXPECT_EQ(f.stats.EstEV, 12);
    EXPECT_EQ(f.stats.EstSE, 34);
    EXPECT_EQ(f.prof.ProfPDF[2], 1);  // the unnormalized relative likelihood
    EXPECT_EQ(f.stats.EstDiff, 1 - 12);
}

TEST(PercentDiff, UndefinedAtAMeanOfZeroOrWithinRoundingOfIt) {
    struct Case {
        double diff, ev, se;
        std::optional<double> expected;
    };
    const Case cases[] = {
        {0.1, 1, 0.5, 10.0},
        {-0.5, -2, 1, 25.0},
        {0.1, 0, 1, std::nullopt},
        {0.1, 5E-17, 0.3, std::nullopt},  // a posterior centred on 0
        {1E-20, 1E-18, 0, 1.0},           // a tiny mean of a tiny SD is a mean
        {1E300, 1E-300, 1E-300, std::nullopt},
        {NAN, 1, 1, std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<double> got = percentDiff(c.diff, c.ev, c.se);
        ASSERT_EQ(got.has_value(), c.expected.has_value()) << c.ev;
        if (got) {
            EXPECT_DOUBLE_EQ(*got, *c.expected);
        }
    }
}

}  // namespace
}  // namespace qv
