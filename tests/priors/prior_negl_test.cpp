// The prior -ln[L] of each of the nine families against its log-density written out here
// from the distributions' textbook forms, their supports' edges and penalties, the weight
// of the sum, and the normal cumulative probability's approximation.
#include "priors/prior_negl.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

namespace qv {
namespace {

const double kHalfLn2Pi = 0.5 * std::log(2 * std::numbers::pi);

// The standard normal cumulative probability from the library's complementary error function.
double phi(double z) {
    return 0.5 * std::erfc(-z / std::sqrt(2.0));
}

// The prior -ln[L] of one parameter at x.
double priorAt(const std::string& code, double m, double s, double x,
               const std::string& mean2 = "Unused", const std::string& sd2 = "Unused") {
    PriorSet p;
    setUniformUnbounded(p, 1);
    p.PriorCode[1] = code;
    p.PriorMean1[1] = m;
    p.PriorSD1[1] = s;
    p.PriorMean2[1] = mean2;
    p.PriorSD2[1] = sd2;
    Prior_NegLnL(p, {0, x}, 1);
    return p.PriorNegLnL[1];
}

struct Family {
    const char* what;
    std::string code;
    double m, s;
    std::string mean2, sd2;
    // -ln of the full density (normalising constant included) and its mode.
    std::function<double(double)> negLogDensity;
    double mode;
    std::vector<double> inside;
    double tolerance;
};

std::vector<Family> families() {
    std::vector<Family> f;
    f.push_back(
        {"normal",
         "N",
         2,
         0.5,
         "Unused",
         "Unused",
         [](double x) { return std::log(0.5) + kHalfLn2Pi + 0.5 * std::pow((x - 2) / 0.5, 2); },
         2,
         {-1, 1.7, 2.5, 4},
         1E-12});
    // Rate 1 / 4: density exp(-x / 4) / 4, mode 0.
    f.push_back({"exponential",
                 "E",
                 4,
                 4,
                 "Unused",
                 "Unused",
                 [](double x) { return std::log(4.0) + x / 4; },
                 0,
                 {0.01, 2, 9},
                 1E-12});
    // Mean 2, SD 0.5: shape 16, scale 1/8.
    f.push_back({"gamma",
                 "G",
                 2,
                 0.5,
                 "Unused",
                 "Unused",
                 [](double x) {
                     const double k = 16, theta = 0.125;
                     return std::lgamma(k) + k * std::log(theta) - (k - 1) * std::log(x) +
                            x / theta;
                 },
                 15 * 0.125,
                 {0.5, 1.875, 2, 3.2},
                 1E-9});
    // Mean 1.5, SD 0.4: sigma^2 = ln(1 + (0.4 / 1.5)^2), mu = ln 1.5 - sigma^2 / 2.
    {
        const double s2 = std::log1p(std::pow(0.4 / 1.5, 2));
        const double mu = std::log(1.5) - s2 / 2;
        f.push_back({"ln-normal",
                     "L",
                     1.5,
                     0.4,
                     "Unused",
                     "Unused",
                     [=](double x) {
                         return std::log(x) + 0.5 * std::log(s2) + kHalfLn2Pi +
                                std::pow(std::log(x) - mu, 2) / (2 * s2);
                     },
                     std::exp(mu - s2),
                     {0.3, 1.2, 1.5, 4},
                     1E-9});
    }
    // Mean 0.3, SD 0.1: alpha + beta = 0.3 0.7 / 0.01 - 1 = 20, alpha 6, beta 14.
    f.push_back({"beta",
                 "B",
                 0.3,
                 0.1,
                 "Unused",
                 "Unused",
                 [](double x) {
                     const double a = 6, b = 14;
                     return std::lgamma(a) + std::lgamma(b) - std::lgamma(a + b) -
                            (a - 1) * std::log(x) - (b - 1) * std::log1p(-x);
                 },
                 5.0 / 18,
                 {0.05, 0.2, 0.5, 0.9},
                 1E-9});
    // Cliffs measured from their flat side, where the density is the normal probability.
    f.push_back({"left-side cliff",
                 "S",
                 1,
                 0.2,
                 "Unused",
                 "Unused",
                 [](double x) { return -std::log(phi((x - 1) / 0.2)); },
                 1E9,
                 {0.5, 1, 1.3, 3},
                 1E-6});
    f.push_back({"right-side cliff",
                 "D",
                 1,
                 0.2,
                 "Unused",
                 "Unused",
                 [](double x) { return -std::log(phi(-(x - 1) / 0.2)); },
                 -1E9,
                 {-1, 0.7, 1, 1.5},
                 1E-6});
    f.push_back({"bounded uniform",
                 "T",
                 0,
                 0.1,
                 "10",
                 " 1.000E-001",
                 [](double x) { return -std::log(phi(x / 0.1)) - std::log(phi((10 - x) / 0.1)); },
                 5,
                 {-0.2, 0, 0.1, 5, 9.95, 10.3},
                 1E-6});
    f.push_back({"unbounded uniform",
                 "U",
                 PriorUnset,
                 PriorUnset,
                 "Unused",
                 "Unused",
                 [](double) { return 0.0; },
                 0,
                 {-1E6, 0, 3},
                 0});
    return f;
}

TEST(PriorNegLnL, EachFamilyIsItsLogDensityMeasuredFromItsMode) {
    for (const Family& f : families()) {
        SCOPED_TRACE(f.what);
        // The cliffs' flat side lies far off; the density there is 1.
        const double atMode = std::abs(f.mode) > 1E8 ? 0 : f.negLogDensity(f.mode);
        for (double x : f.inside) {
            const double expected = f.negLogDensity(x) - atMode;
            EXPECT_NEAR(priorAt(f.code, f.m, f.s, x, f.mean2, f.sd2), expected,
                        f.tolerance * std::max(1.0, std::abs(expected)))
                << "x = " << x;
        }
        if (std::abs(f.mode) < 1E8) {
            EXPECT_NEAR(priorAt(f.code, f.m, f.s, f.mode, f.mean2, f.sd2), 0, 1E-12)
                << "at the mode";
        }
    }
}

// Shapes far from 1: far below the mode of a wide gamma, where the distance from the mode
// rounds to the whole mode, the -ln[L] is the textbook difference of the two log-densities
// (no term cancels there); a narrow beta is the normal of its SD about its mode, z^2 / 2 at
// z SDs. And an exponential is judged by its mean, whatever its SD field holds.
TEST(PriorNegLnL, ShapesFarFromOneKeepTheirValues) {
    const auto gammaFarBelow = [](double m, double s, double x) {
        const double k = (m / s) * (m / s), theta = s * s / m, mode = (k - 1) * theta;
        return (x - mode) / theta - (k - 1) * (std::log(x) - std::log(mode));
    };
    struct Case {
        const char* what;
        std::string code;
        double m, s, x, expected, tolerance;
    };
    const Case cases[] = {
        {"wide gamma far below its mode", "G", 3E10, 1E10, 1E-6, gammaFarBelow(3E10, 1E10, 1E-6),
         1E-12},
        {"gamma of mean 1E6 far below its mode", "G", 1E6, 1E5, 1E-6, gammaFarBelow(1E6, 1E5, 1E-6),
         1E-12},
        {"narrow beta, half an SD", "B", 0.3, 1E-8, 0.3 + 0.5E-8, 0.125, 1E-6},
        {"narrow beta, one SD", "B", 0.3, 1E-8, 0.3 - 1E-8, 0.5, 1E-6},
        {"narrow beta, two SDs", "B", 0.3, 1E-8, 0.3 + 2E-8, 2, 1E-6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(priorAt(c.code, c.m, c.s, c.x), c.expected, c.tolerance * c.expected);
    }
    EXPECT_EQ(priorSpreadFault('G', 1E11, 9E10), "");
    EXPECT_EQ(priorSpreadFault('E', 1E-300, 1E10), "");
}

TEST(PriorNegLnL, SupportEdgesAndTheirPenalties) {
    struct Case {
        const char* what;
        std::string code;
        double m, s, x, expected;
    };
    const Case cases[] = {
        {"exponential at 0", "E", 4, 4, 0, 0},
        {"exponential below 0", "E", 4, 4, -0.001, 1E+14},
        {"gamma at 0", "G", 2, 0.5, 0, 1E+8},
        {"gamma below 0", "G", 2, 0.5, -1, 1E+20 * std::pow(1 + 1E-6, 2)},
        {"ln-normal at 0", "L", 1.5, 0.4, 0, 1E+8},
        {"beta at 0", "B", 0.3, 0.1, 0, 1E+8},
        {"beta above 1", "B", 0.3, 0.1, 1.5, 1E+20 * std::pow(1.5 - 0.999999, 2)},
        {"hard left wall, on its foot", "S", 1, 0, 1, 0},
        {"hard left wall, right of it", "S", 1, 0, 50, 0},
        {"hard left wall, left of it", "S", 1, 0, 0.5, 1E+20 * 0.25},
        {"hard right wall, left of it", "D", 1, 0, -50, 0},
        {"hard right wall, right of it", "D", 1, 0, 1.5, 1E+20 * 0.25},
        // Where the normal probability is exactly 0 or 1, the penalty is on z.
        {"soft left cliff far left", "S", 0, 1, -40, 1E+20 * 1600},
        {"soft right cliff far right", "D", 0, 1, 9, 1E+20 * 81},
        {"code outside the nine", "X", 1, 1, 7, 0},
        {"empty code", "", 1, 1, 7, 0},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(priorAt(c.code, c.m, c.s, c.x), c.expected, 1E-9 * std::abs(c.expected))
            << c.what;
    }
    EXPECT_NEAR(priorAt("S", 1, 0.2, 1), 0.6931472, 1E-7);
    EXPECT_LT(priorAt("S", 1, 0.2, 3), 1E-15);
    // A beta whose mode formula lies beyond 1 is measured from the clamped mode 0.999999.
    EXPECT_EQ(priorAt("B", 0.1, 0.2, 0.999999), 0.0);
    // Bounded uniform from 0 to 10, SDs 0.1: about 0 inside, about ln 2 at either foot.
    EXPECT_NEAR(priorAt("T", 0, 0.1, 5, "10", "0.1"), 0, 1E-12);
    EXPECT_NEAR(priorAt("T", 0, 0.1, 0, "10", "0.1"), std::log(2.0), 1E-6);
    EXPECT_NEAR(priorAt("T", 0, 0.1, 10, "1.000E+001", "1.000E-001"), std::log(2.0), 1E-6);
}

TEST(PriorNegLnL, SumIsWeightedAndHoldsEveryTermPenaltiesIncluded) {
    PriorSet p;
    setUniformUnbounded(p, 4);
    p.PriorCode = {"", "N", "U", "E", "X"};
    p.PriorMean1 = {0, 2, PriorUnset, 4, 1};
    p.PriorSD1 = {0, 0.5, PriorUnset, 4, 1};
    Prior_NegLnL(p, {0, 2.5, 123, -0.001, 5}, 2);
    EXPECT_EQ(p.PriorNegLnL[1], 0.5);
    EXPECT_EQ(p.PriorNegLnL[2], 0);
    EXPECT_DOUBLE_EQ(p.PriorNegLnL[3], 1E+14);
    EXPECT_EQ(p.PriorNegLnL[4], 0);
    EXPECT_DOUBLE_EQ(p.PriorSum, 2 * (0.5 + 1E+14));

    // Each call starts again from 0; all uniform-unbounded gives 0.
    Prior_NegLnL(p, {0, 2, 0, 2, 0}, 2);
    EXPECT_DOUBLE_EQ(p.PriorSum, 2 * 0.5);
    setUniformUnbounded(p, 4);
    Prior_NegLnL(p, {0, 2, 0, 2, 0}, 2);
    EXPECT_EQ(p.PriorSum, 0);
}

TEST(NormalCDF, ApproximationValuesSymmetryAndTails) {
    EXPECT_NEAR(NormalCDF(0), 0.49999998, 5E-9);
    EXPECT_NEAR(NormalCDF(1), 0.84134474, 5E-9);
    for (double x = -8; x <= 8; x += 0.25) {
        if (x != 0) {  // at 0 the approximation gives 0.49999998 on both sides
            EXPECT_NEAR(NormalCDF(-x), 1 - NormalCDF(x), 1E-15) << x;
        }
        EXPECT_NEAR(NormalCDF(x), phi(x), 1.2E-7) << x;
    }
    EXPECT_EQ(NormalCDF(-39), 0.0);
    EXPECT_EQ(NormalCDF(8.3), 1.0);
    // From 8.5 SDs on a cliff's allowed side its -ln is exactly 0, which the cliffs return
    // without the probability.
    for (double z = 8.5; z < 1E6; z *= 1.1) {
        EXPECT_EQ(NormalCDF(z), 1.0) << z;
        EXPECT_EQ(1 - NormalCDF(-z), 1.0) << z;
    }
}

}  // namespace
}  // namespace qv
