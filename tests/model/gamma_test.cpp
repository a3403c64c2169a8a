#include "model/gamma.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using qv::LnGamma;

TEST(LnGamma, ReproducesTheSeriesValues) {
    EXPECT_NEAR(LnGamma(0.5), 0.5723649, 0.5E-7);  // reflection branch
    EXPECT_NEAR(LnGamma(10), 12.8018275, 0.5E-7);
    EXPECT_NEAR(LnGamma(500), 2605.1158504, 0.5E-7);
    // The series is not exact at the integers where ln Γ is 0.
    EXPECT_NEAR(LnGamma(1), -3.4E-11, 0.05E-11);
    EXPECT_LT(LnGamma(2), -5E-11);
    EXPECT_GT(LnGamma(2), -1E-10);
}

TEST(LnGamma, IsFiniteAtZero) {
    // sin π is about 1.2E-16 in floating point, so ln(π / sin π) is about 37.78.
    EXPECT_NEAR(LnGamma(0), 37.78, 0.01);
}

TEST(LnGamma, AgreesWithTheLibraryOverTheRangeTheModelUses) {
    for (double x = 0.01; x < 1000; x *= 1.07) {
        EXPECT_NEAR(LnGamma(x), std::lgamma(x), 3E-10 + 1E-14 * std::fabs(std::lgamma(x)))
            << "x = " << x;
    }
}

}  // namespace
