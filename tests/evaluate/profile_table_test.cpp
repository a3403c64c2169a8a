/*
 * Pins the text that Profile_Table builds from a Profile, whole for the maximum-likelihood kind
 * and by selected lines for the other two. The tests share three hand-set points, and figures such
 * as the expected value are passed in as arguments, so no statistics are run first. Expected
 * strings spell out blanks and CR LF line ends, so a change in either fails.
 */
#include "evaluate/profile_table.h"

#include <gtest/gtest.h>

#include <string>

namespace qv {
namespace {

// A profile of three points whose curves are set by hand, to show the table's layout: a
// negative value filling its field, three-digit exponents, zeros, trailing blanks.
Profile threePoints() {
    Profile p;
    p.NProfPoints = 3;
    Size_Profile(p, 3);
    // Points are numbered from 1, so three points need four elements; element 0 is a filler.
    p.ProfCum.assign(4, 0);
    const double x[] = {0, -1.5, 0.5, 2.5};
    const double negLnL[] = {0, 0.5, 0, 1234.5};
    const double pdf[] = {0, 0.0123, 0.4, 6.7E-301};
    const double ciMode[] = {0, 0.95, 0, 0.99};
    const double ciMean[] = {0, 1, 0.25, 0.999};
    const double normPdf[] = {0, 1.25E-100, 0.3, 0};
    const double cum[] = {0, 0.125, 0.5, 1};
    for (int i = 1; i <= 3; ++i) {
        p.ProfX[i] = x[i];
        p.ProfNegLnL[i] = negLnL[i];
        p.ProfPDF[i] = pdf[i];
        p.ProfCIMode[i] = ciMode[i];
        p.ProfCIMean[i] = ciMean[i];
        p.ProfNormPDF[i] = normPdf[i];
        p.ProfCum[i] = cum[i];
    }
    p.ProfMode = 0.5;
    return p;
}

TEST(ProfileTable, MaxLikeTableAsLaidOut) {
    const std::string expected =
        "Maximum-likelihood confidence distribution data\r\n"
        "\r\n"
        "  Point       Value         -ln[L]           PDF        CI on mode     CI on mean     "
        "Normal PDF\r\n"
        //  point |    value    |    -ln[L]     |      PDF      |  CI on mode   |
        "    1    -1.5000E+000    5.0000E-001    1.2300E-002    9.5000E-001    "
        //  CI on mean  |  Normal PDF
        "1.0000E+000    1.2500E-100   \r\n"
        "    2     5.0000E-001    0.0000E+000    4.0000E-001    0.0000E+000    "
        "2.5000E-001    3.0000E-001   \r\n"
        "    3     2.5000E+000    1.2345E+003    6.7000E-301    9.9000E-001    "
        "9.9900E-001    0.0000E+000   \r\n"
        "\r\n"
        "Max Likelihood:  5.0000E-001   \r\n"
        "Expected Value:  4.0000E-001   \r\n"
        "Estimated Diff:  1.0000E-001   \r\n"
        "Percent Diff:    2.5000E+001   \r\n"
        "Estimated SE:   -2.0000E-002   \r\n";
    // The percent difference is derived, not passed in: 100 * 0.1 / 0.4 = 25. The negative SE
    // shows its sign taking the place of one blank, which keeps the digits aligned.
    EXPECT_EQ(Profile_Table(threePoints(), 0.4, 0.5, 0.1, -0.02, ProfileTableKind::MaxLike),
              expected);
}

TEST(ProfileTable, PosteriorAndPriorTablesDifferInTitleAndColumnsFourAndFive) {
    const Profile p = threePoints();
    const std::string posterior =
        Profile_Table(p, 0.4, 0.5, 0.1, 0.02, ProfileTableKind::Posterior);
    // The title is all text before the first line end; without one, find gives npos and the whole
    // text is compared.
    EXPECT_EQ(posterior.substr(0, posterior.find("\r\n")), "Bayesian posterior distribution data");
    const std::string prior = Profile_Table(p, 0.4, 0.5, 0.1, 0.02, ProfileTableKind::Prior);
    EXPECT_EQ(prior.substr(0, prior.find("\r\n")), "Bayesian prior distribution data");
    EXPECT_NE(prior.find("  Point       Value         -ln[L]           PDF        Cumulative     "
                         "Attenuated     Normal PDF\r\n"),
              std::string::npos);
    // Point 1: the cumulative 0.125 and its complement 0.875 in columns 4 and 5.
    EXPECT_NE(prior.find("    1    -1.5000E+000    5.0000E-001    1.2300E-002    1.2500E-001    "
                         "8.7500E-001    1.2500E-100   \r\n"),
              std::string::npos);
}

TEST(ProfileTable, PercentDiffUndefinedAtAMeanOfZeroOrWithinRoundingOfIt) {
    const Profile p = threePoints();
    // The last two means are nonzero but negligible beside the SE of 0.3; dividing 0.5 by 5E-17
    // would otherwise print a percentage near 1E+18.
    for (double ev : {0.0, 5E-17, -4E-17}) {
        const std::string text = Profile_Table(p, ev, 0.5, 0.5, 0.3, ProfileTableKind::MaxLike);
        // Matching from the preceding line end through the next label also fixes the padding and
        // the order of the two lines.
        EXPECT_NE(text.find("\r\nPercent Diff:      undefined   \r\nEstimated SE:   "),
                  std::string::npos)
            << ev;
    }
}

}  // namespace
}  // namespace qv
