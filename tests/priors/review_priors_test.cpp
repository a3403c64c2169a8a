// The review of the estimates against their priors, against a text laid out by hand.
#include "priors/review_priors.h"

#include <gtest/gtest.h>

#include "support/parameter_set.h"

namespace qv {
namespace {

const char* const kNote =
    "Note: Here is a chance to review the likelihood of your current parameter estimates "
    "relative to \r\nyour Bayesian prior distributions.\r\n\r\nA -ln[likelihood] value of zero "
    "applies when your maximum-likelihood estimate for a parameter \r\noccurs at the most "
    "likely value of your chosen prior distribution for that parameter.  If the \r\nvalues "
    "shown here are quite large (i.e., parameter estimates are much less likely than the most "
    "\r\nlikely prior value), then you might wish to reconsider your prior assumptions.  You "
    "should also \r\ncheck, and be suspicious of, estimates lying against a left or right "
    "boundary of a \r\nsteep cliff distribution or the uniform-bounded distribution.\r\n\r\nYou "
    "should also formally evaluate the overlap of the prior probability distribution \r\nof "
    "each parameter with the posterior distribution for that parameter, e.g., the (perhaps) "
    "\r\nGaussian confidence region from a covariance analysis.  This overlap is a measure of "
    "the \r\nprobability that the parameter estimate can reasonably be associated with both "
    "distributions. \r\nDepending on sample size, and if the distributions are nearly "
    "Gaussian, then you can try a \r\nt-test or a z-test using the moments of the "
    "distributions.  If the distributions do not \r\nsignificantly overlap, then you might "
    "want to reconsider your prior distribution.  Cumulative \r\nand attenuated probability "
    "plots for prior distributions can be saved in *.pdp files.\r\n\r\n";

class ReviewPriors : public ::testing::Test {
protected:
    void SetUp() override {
        test::setParameters(par, free, {2.5, 7, 0, -1.5}, {0.1, 0.1, 0.1, 0.1});
        priors.PriorCode = {"", "N", "U", "U", "U"};
        priors.PriorMean1 = {0, 2, PriorUnset, 5, 0};
        priors.PriorSD1 = {0, 0.5, PriorUnset, 1, 1};
        priors.PriorMean2.assign(5, "Unused");
        priors.PriorSD2.assign(5, "Unused");
        priors.PriorNegLnL.assign(5, 99);  // left by some other vector
        priors.PriorSum = 99;
    }
    ParamSet par;
    FreeParams free;
    PriorSet priors;
};

TEST_F(ReviewPriors, OneGaussianPriorGivesItsLineAndTheSameTotal) {
    EXPECT_EQ(Review_Priors(priors, par, 2),
              std::string(kNote) +
                  "Parameter   1 at  2.500E+00 has a prior -ln[L] of     1.00 and a prior "
                  "likelihood of 0.367879\r\n"
                  "\r\n           The entire model has a prior -ln[L] of     1.00 and a prior "
                  "likelihood of 0.367879\r\n");
    // The priors were evaluated at the values shown.
    EXPECT_DOUBLE_EQ(priors.PriorNegLnL[1], 0.5);
    EXPECT_EQ(priors.PriorNegLnL[2], 0);
    EXPECT_DOUBLE_EQ(priors.PriorSum, 1);
}

// A gamma prior at 0 is outside its support: its penalty, 2 x 1E+20 x (1E-06)^2, is far
// wider than its field of 8 and is written in full, as is the total; a left-side cliff
// 1.5 SD left of its foot gives -2 ln(Phi(-1.5)) and the likelihood Phi(-1.5)^2.
TEST_F(ReviewPriors, APenaltyTooWideForItsFieldIsWrittenInFull) {
    priors.PriorCode[3] = "G";
    priors.PriorCode[4] = "S";
    const std::string text = Review_Priors(priors, par, 2);
    EXPECT_EQ(text.substr(std::string(kNote).size()),
              "Parameter   1 at  2.500E+00 has a prior -ln[L] of     1.00 and a prior "
              "likelihood of 0.367879\r\n"
              "Parameter   3 at  0.000E+00 has a prior -ln[L] of 200000000.00 and a prior "
              "likelihood of 0.000000\r\n"
              "Parameter   4 at -1.500E+00 has a prior -ln[L] of     5.41 and a prior "
              "likelihood of 0.004463\r\n"
              "\r\n           The entire model has a prior -ln[L] of 200000006.41 and a prior "
              "likelihood of 0.000000\r\n");
    EXPECT_NEAR(priors.PriorSum, 200000006.4118888, 1E-6);
}

}  // namespace
}  // namespace qv
