// The prior profile: its domains and points for each family, the replies that choose the
// parameter and the number of points, and the profile of each family against its density
// written out here from the textbook forms.
#include "priors/prior_profile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "evaluate/profile_table.h"
#include "shell/workspace.h"
#include "support/scripted_platform.h"

namespace qv {
namespace {

using test::answerInput;
using test::answerMsg;
using test::ScriptedPlatform;

// Only entry p departs from uniform-unbounded among the four, so the other three add nothing to a
// prior sum. The reset has to come first, since it would wipe the family written to p. Entries
// count from 1, so p runs from 1 to 4.
PriorSet onePrior(int p, const std::string& code, double m, double s,
                  const std::string& mean2 = "Unused", const std::string& sd2 = "Unused") {
    PriorSet priors;
    setUniformUnbounded(priors, 4);
    priors.PriorCode[p] = code;
    priors.PriorMean1[p] = m;
    priors.PriorSD1[p] = s;
    priors.PriorMean2[p] = mean2;
    priors.PriorSD2[p] = sd2;
    return priors;
}

// The reply is the number typed and N the count it must turn into, so they differ where the reply
// is even, as with 102 and 103. The values first, second and last are points 1, 2 and N.
struct DomainCase {
    const char* what;
    PriorSet priors;
    int reply;
    int N;
    double first, second, last, step;
};

TEST(PriorProfilePoints, DomainOfEachFamilyAscendsEvenly) {
    // Worked ends: the Gaussian runs from 2 - 5 to 2 + 5 in 100 steps of 0.1. The gamma's left end
    // would be -3, so its 100 steps of 7 / 100 start at 1E-6 and finish 1E-6 beyond 7. The
    // exponential reaches ten means, 10 x 0.5 = 5. The bounded uniform spans 1 - 1.5 to 4 + 0.6,
    // which is 102 steps of 0.05.
    const DomainCase cases[] = {
        {"Gaussian: mean -5 to +5 SD", onePrior(1, "N", 2, 1), 101, 101, -3, -2.9, 7, 0.1},
        {"gamma re-spaced from 1E-6", onePrior(1, "G", 2, 1), 101, 101, 1E-6, 0.070001, 7.000001,
         0.07},
        {"ln-normal re-spaced from 1E-6", onePrior(1, "L", 2, 1), 101, 101, 1E-6, 0.070001,
         7.000001, 0.07},
        {"gamma whose left end is positive", onePrior(1, "G", 10, 1), 101, 101, 5, 5.1, 15, 0.1},
        {"exponential re-spaced from 0", onePrior(1, "E", 0.5, 0.5), 101, 101, 0, 0.05, 5, 0.05},
        {"beta's end points", onePrior(1, "B", 0.3, 0.1), 101, 101, 1E-6, 0.01, 0.999999, 0.01},
        {"left cliff with SD: foot -3 to +3 SD", onePrior(1, "S", 1, 0.5), 5, 5, -0.5, 0.25, 2.5,
         0.75},
        {"left cliff with SD 0: 0 to twice the foot", onePrior(1, "S", 3, 0), 101, 101, 0, 0.06, 6,
         0.06},
        {"right cliff, foot 0 and SD 0: step 0.1", onePrior(1, "D", 0, 0), 101, 101, -5, -4.9, 5,
         0.1},
        {"bounded uniform: feet less and plus three SDs", onePrior(1, "T", 1, 0.5, "4", "0.2"), 102,
         103, -0.5, -0.45, 4.6, 0.05},
        // Entries only a priors file gives: the points still ascend.
        {"cliff with SD 0 and a negative foot", onePrior(1, "S", -3, 0), 3, 3, -6, -3, 0, 3},
        {"negative SD of a Gaussian", onePrior(1, "N", 2, -1), 3, 3, -3, 2, 7, 5},
        {"negative exponential mean", onePrior(1, "E", -0.5, -0.5), 3, 3, 0, 2.5, 5, 2.5},
        {"negative SD of a right cliff", onePrior(1, "D", 1, -0.5), 3, 3, -1.5, 1, 3.5, 2.5},
    };
    for (const DomainCase& c : cases) {
        SCOPED_TRACE(c.what);
        const auto points = Prior_Profile_Points(c.priors, 1, c.reply);
        ASSERT_TRUE(points);
        ASSERT_EQ(points->N, c.N);
        ASSERT_EQ(points->x.size(), static_cast<std::size_t>(c.N) + 1);
        // Entry 0 is a filler that keeps the points numbered from 1, hence the size of N + 1.
        EXPECT_EQ(points->x[0], 0);
        EXPECT_NEAR(points->x[1], c.first, 1E-12);
        EXPECT_NEAR(points->x[2], c.second, 1E-12);
        EXPECT_NEAR(points->x[static_cast<std::size_t>(c.N)], c.last, 1E-12);
        // For the beta the step stays 0.01 although its two end points are pulled in by 1E-6, so
        // its first and last gaps are slightly shorter than the step.
        EXPECT_NEAR(points->PointStep, c.step, 1E-12);
        // The comparison starts at point 2 because the filler 0 in front may be larger than point
        // 1, as it is for a domain that starts at -3.
        for (int k = 2; k <= c.N; ++k)
            EXPECT_GT(points->x[static_cast<std::size_t>(k)],
                      points->x[static_cast<std::size_t>(k) - 1]);
    }
}

TEST(PriorProfilePoints, GaussianModeIsTheMiddlePoint) {
    const auto points = Prior_Profile_Points(onePrior(1, "N", 2, 1), 1, 101);
    ASSERT_TRUE(points);
    // An odd count has a middle point, (101 + 1) / 2 = 51, and it lies at -3 + 50 x 0.1 = 2, the
    // mean itself. With an even count the mode would fall between two points.
    EXPECT_NEAR(points->x[51], 2, 1E-12);
}

TEST(PriorProfilePoints, RepliesGiveAnOddCountFrom3To1001) {
    // A reply of 0 stands for the default 101, replies of 1 and 2 are raised to the smallest count
    // of 3, and any other even reply goes up by one, so 1000 gives 1001.
    const std::pair<int, int> replies[] = {{0, 101}, {1, 3},       {2, 3},      {3, 3},
                                           {4, 5},   {1000, 1001}, {1001, 1001}};
    for (auto [reply, n] : replies)
        EXPECT_EQ(Prior_Profile_Points(onePrior(2, "N", 0, 1), 2, reply)->N, n) << reply;
}

// No points come back when the family is uniform-unbounded or when a zero spread would shrink the
// domain to a single value. Cliffs with SD 0 are different: they still get a domain, as the cases
// above show.
TEST(PriorProfilePoints, NothingToPlotWithoutASpread) {
    EXPECT_FALSE(Prior_Profile_Points(onePrior(1, "U", PriorUnset, PriorUnset), 1, 101));
    EXPECT_FALSE(Prior_Profile_Points(onePrior(1, "N", 2, 0), 1, 101));
    EXPECT_FALSE(Prior_Profile_Points(onePrior(1, "G", 2, 0), 1, 101));
    EXPECT_FALSE(Prior_Profile_Points(onePrior(1, "E", 0, 0), 1, 101));
}

// The boxes before a profile, answered in turn.
struct Asking {
    // Each helper below queues one answer together with text its box must show, so a test calls
    // them in the exact order in which the boxes are expected.
    ScriptedPlatform sp;
    // Parameter 2 alone can be profiled here; choosing 1, 3 or 4 leads to the uniform-unbounded
    // refusal unless a test changes the priors.
    PriorSet priors = onePrior(2, "N", 0, 1);
    void intro(int answer = vbOK) {
        sp.dialogs.push(
            answerMsg(answer, "This routine will create a series of plots", kPriorProfileTitle));
    }
    void plots() { sp.dialogs.push(answerMsg(vbOK, "Choose plot 1 to get a likelihood profile")); }
    void parameter(std::string reply) {
        sp.dialogs.push(
            answerInput(std::move(reply), "Choose the parameter number to be profiled."));
    }
    void count(std::string reply) {
        sp.dialogs.push(answerInput(std::move(reply), "Choose the number of x-y data points"));
    }
    // The 4 is the highest parameter number accepted, and current is the number offered as the
    // default reply.
    std::optional<PriorProfileRequest> ask(int current = 1) {
        auto r = Ask_PriorProfile(priors, sp.dialogs, 4, current);
        // An answer left in the queue means that a box the test expected never appeared.
        EXPECT_EQ(sp.dialogs.pending(), 0u);
        return r;
    }
};

TEST(AskPriorProfile, CancelAtTheIntroductionEndsIt) {
    Asking a;
    a.intro(vbCancel);
    EXPECT_FALSE(a.ask());
    const auto& shown = a.sp.dialogs.shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].style, 65);
    EXPECT_EQ(shown[0].text,
              "This routine will create a series of plots to evaluate prior distributions.\r\n"
              "If the prior distribution is uniform-unbounded (U) no plots will be generated.\r\n"
              "First choose the parameter to be profiled, then the number of data points.\r\n"
              "This routine uses the moments (mean and SD) to set the domain of the parameter.");
}

TEST(AskPriorProfile, EmptyRepliesGoBackAndOutOfRangeRepliesAskAgain) {
    Asking a;
    a.intro();
    a.plots();
    a.parameter("");  // back to the introduction
    a.intro();
    a.plots();
    // Refused replies bring back the same box and not the introduction, so no intro or plots
    // answer is queued between them.
    a.parameter("0");
    a.parameter("no number");
    a.parameter("5");
    a.parameter("2.5");  // halves to the even neighbour: 2
    a.count("-1");
    a.count("1002");
    // An empty count goes all the way back to the introduction, not to the parameter box, so the
    // parameter has to be chosen again.
    a.count("");  // back again
    a.intro();
    a.plots();
    a.parameter("1.5");  // 2
    a.count("4");
    const auto r = a.ask(3);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->p, 2);
    EXPECT_EQ(r->points.N, 5);

    const auto& shown = a.sp.dialogs.shown();
    EXPECT_EQ(shown[1].style, 64);
    EXPECT_EQ(shown[2].text,
              "Choose the parameter number to be profiled.\r\n(0 < parameter # <= 4)");
    EXPECT_EQ(shown[2].defaultAnswer, "3");
    EXPECT_EQ(shown[2].xTwips, 2000);
    // Boxes 0 to 8 are the two openings and the parameter replies, and box 9 took the count -1.
    // Box 10 is therefore the count box shown again, with its text and default of 101 unchanged by
    // the refused reply.
    const test::ShownDialog& points = shown[10];
    EXPECT_EQ(points.text,
              "Choose the number of x-y data points per plot.\r\n(0 <= # points <= 1001)");
    EXPECT_EQ(points.defaultAnswer, "101");
    EXPECT_EQ(points.xTwips, 5000);
    EXPECT_EQ(points.yTwips, 2000);
    for (const auto& d : shown) EXPECT_EQ(d.title, kPriorProfileTitle);
}

// Together with 2.5 giving 2 above, 3.5 giving 4 rules out both truncation and rounding every half
// upwards.
TEST(AskPriorProfile, ParameterReplyRoundsHalfToEven) {
    Asking a;
    a.priors = onePrior(4, "N", 0, 1);
    a.intro();
    a.plots();
    a.parameter("3.5");
    a.count("0");
    const auto r = a.ask();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->p, 4);
    EXPECT_EQ(r->points.N, 101);
    EXPECT_EQ(a.sp.dialogs.shown()[2].defaultAnswer, "1");
}

TEST(AskPriorProfile, UniformUnboundedAndSpreadlessPriorsAreRefused) {
    Asking a;
    a.priors.PriorCode[3] = "E";
    // An exponential is judged by its mean, so a mean of 0 is enough to leave it without a spread.
    a.priors.PriorMean1[3] = 0;
    a.intro();
    a.plots();
    // The uniform-unbounded refusal comes straight after the parameter reply, before any count is
    // asked for.
    a.parameter("1");
    a.sp.dialogs.push(answerMsg(
        vbOK, "There is nothing to plot when the prior distribution is uniform-unbounded"));
    a.intro();
    a.plots();
    a.parameter("3");
    // A missing spread is reported only after the count has been given, so this path needs one
    // more answer than the one for parameter 1.
    a.count("101");
    a.sp.dialogs.push(
        answerMsg(vbOK, "There is nothing to plot when the prior distribution has no spread"));
    // Both refusals return to the introduction, so cancelling there is what ends the loop.
    a.intro(vbCancel);
    EXPECT_FALSE(a.ask());
    EXPECT_EQ(a.sp.dialogs.shown()[3].style, 48);
}

// One profile run on a workspace of four parameters.
struct Running {
    Workspace ws;
    ScriptedPlatform sp;
    explicit Running(PriorSet priors) {
        ws.par.NPar = 4;
        ws.priors = std::move(priors);
        // A weight other than 1 lets a test tell the weighted sum from the plain -ln[L]. The next
        // two values are set so that a test can see the run clear ProfValid and leave LastEval
        // alone.
        ws.eval.InvLikeConst = 2;
        ws.eval.ProfValid = 1;
        ws.eval.LastEval = "ML";
    }
    ProfileStats run(int p, int reply) {
        const auto points = Prior_Profile_Points(ws.priors, p, reply);
        EXPECT_TRUE(points);
        return Run_PriorProfile(ws, sp.platform, {p, *points});
    }
};

TEST(RunPriorProfile, ShowsEachPointYieldsOnceBeepsAndLeavesNoProfileToShowAgain) {
    Running r(onePrior(3, "N", 2, 1));
    std::vector<std::string> panels;
    // The panel is copied at each yield, so the count of copies is the count of yields, and each
    // text proves that the panel was written before its point yielded.
    r.sp.events.onYield = [&] { panels.push_back(r.sp.status.panel(5, 1)); };
    r.run(3, 101);
    ASSERT_EQ(panels.size(), 101u);
    EXPECT_EQ(panels[0],
              "Calculating profile point 1 of 101, Value of parameter # 3 which is being profiled "
              "is: -3.0000E+00");
    EXPECT_EQ(panels[100],
              "Calculating profile point 101 of 101, Value of parameter # 3 which is being "
              "profiled is: 7.0000E+00");
    EXPECT_EQ(r.sp.beeper.beeps, 1);
    EXPECT_EQ(r.ws.eval.ProfValid, 0);
    EXPECT_EQ(r.ws.eval.LastEval, "ML");
    EXPECT_EQ(r.ws.eval.NProfPoints, 101);
    EXPECT_EQ(r.ws.eval.ProfPar, 3);
    // The point counter ends one past the last point, 101 + 1.
    EXPECT_EQ(r.ws.eval.ProfPoint, 102);
    EXPECT_NEAR(r.ws.eval.ProfMode, 2, 1E-12);
    // The prior's own -ln[L] at the last point, unweighted; the sum weighted.
    EXPECT_NEAR(r.ws.priors.PriorNegLnL[3], 12.5, 1E-9);
    // At the last point, x = 7, z is 5 and -ln[L] is 25 / 2 = 12.5. The weight 2 doubles it, and
    // the other three parameters add 0.
    EXPECT_NEAR(r.ws.priors.PriorSum, 25, 1E-9);
}

// Taking the complementary error function of -z keeps small left-tail probabilities accurate,
// where 1 minus a value near 1 would lose their digits.
double phi(double z) {
    return 0.5 * std::erfc(-z / std::sqrt(2.0));
}

struct FamilyCase {
    const char* what;
    PriorSet priors;
    // The constant may be left out because the test divides by the Simpson area before it
    // compares.
    std::function<double(double)> density;  // up to a constant
    double mean, sd;                        // NaN where the domain cuts a closed form off
};

// Simpson's rule over odd-numbered points, written out here.
double simpson(const std::vector<double>& f, double h) {
    double s = 0;
    // The values start at index 1 and each pass covers two intervals: five points give the panels
    // 1-2-3 and 3-4-5. An even number of points would leave the last interval out, hence the odd
    // counts.
    for (std::size_t i = 1; i + 2 < f.size(); i += 2) s += h / 3 * (f[i] + 4 * f[i + 1] + f[i + 2]);
    return s;
}

// The lower incomplete gamma function of a whole a: (a - 1)! (1 - e^-y sum y^i / i!).
double lowerGamma(int a, double y) {
    double term = 1, sum = 0, factorial = 1;
    for (int i = 0; i < a; ++i) {
        sum += term;
        term *= y / (i + 1);
        // Index 0 is skipped because it would turn the product into 0; the rest multiply up to (a
        // - 1)!. For a = 3 the sum is 1 + y + y^2 / 2 and the factorial 2.
        if (i > 0) factorial *= i;
    }
    return factorial * (1 - std::exp(-y) * sum);
}

// Mean and SD of a gamma of whole shape k and scale theta cut off at T.
std::pair<double, double> cutGamma(int k, double theta, double T) {
    const double m0 = lowerGamma(k, T / theta);
    // Each extra power of x raises the shape by one and brings out one factor theta. Dividing by
    // m0 rescales to the part below T, and the gamma's own constant cancels.
    const double m1 = theta * lowerGamma(k + 1, T / theta) / m0;
    const double m2 = theta * theta * lowerGamma(k + 2, T / theta) / m0;
    return {m1, std::sqrt(m2 - m1 * m1)};
}

// Mean and SD of a ln-normal (mu, sigma) cut off at T.
std::pair<double, double> cutLnNormal(double mu, double sigma, double T) {
    const double z = (std::log(T) - mu) / sigma;
    // The probability below T, by which both moments are divided. A power n of x moves the normal
    // by n sigma, which is why the moments use z - sigma and z - 2 sigma.
    const double p0 = phi(z);
    const double m1 = std::exp(mu + sigma * sigma / 2) * phi(z - sigma) / p0;
    const double m2 = std::exp(2 * mu + 2 * sigma * sigma) * phi(z - 2 * sigma) / p0;
    return {m1, std::sqrt(m2 - m1 * m1)};
}

TEST(RunPriorProfile, EachFamilyGivesItsDensityModeMeanAndSD) {
    const double nan = std::nan("");
    // Gamma mean 2, SD 1: shape 4, scale 0.5, cut off at 7. Ln-normal mean 2, SD 0.5, cut
    // off at 4.5. Exponential mean 4 cut off at 40. Beta mean 0.3, SD 0.1: a 6, b 14.
    const double lnSigma = std::sqrt(std::log(1 + 0.25 / 4));
    const double lnMu = std::log(2.0) - lnSigma * lnSigma / 2;
    const auto [gammaMean, gammaSD] = cutGamma(4, 0.5, 7);
    const auto [expMean, expSD] = cutGamma(1, 4, 40);
    const auto [lnMean, lnSD] = cutLnNormal(lnMu, lnSigma, 4.5);
    // The bounded uniform's mean is 5 by symmetry, its domain of -0.3 to 10.3 being centred there.
    // The cliffs stay high on their flat side, so their moments depend on where the domain stops.
    const FamilyCase cases[] = {
        {"Gaussian", onePrior(1, "N", 2, 0.5),
         [](double x) { return std::exp(-0.5 * (x - 2) * (x - 2) / 0.25); }, 2, 0.5},
        {"exponential", onePrior(1, "E", 4, 4), [](double x) { return std::exp(-x / 4); }, expMean,
         expSD},
        {"gamma", onePrior(1, "G", 2, 1), [](double x) { return x * x * x * std::exp(-2 * x); },
         gammaMean, gammaSD},
        {"ln-normal", onePrior(1, "L", 2, 0.5),
         [&](double x) {
             // The domain starts at 1E-6 and not at 0, so the logarithm and the division by x stay
             // finite.
             const double z = (std::log(x) - lnMu) / lnSigma;
             return std::exp(-z * z / 2) / x;
         },
         lnMean, lnSD},
        {"beta", onePrior(1, "B", 0.3, 0.1),
         [](double x) { return std::pow(x, 5) * std::pow(1 - x, 13); }, 0.3, 0.1},
        {"left cliff", onePrior(1, "S", 1, 0.5), [](double x) { return phi((x - 1) / 0.5); }, nan,
         nan},
        {"right cliff", onePrior(1, "D", 1, 0.5), [](double x) { return 1 - phi((x - 1) / 0.5); },
         nan, nan},
        {"bounded uniform", onePrior(1, "T", 0, 0.1, "10", "0.1"),
         [](double x) { return phi(x / 0.1) * (1 - phi((x - 10) / 0.1)); }, 5, nan},
    };
    for (const FamilyCase& c : cases) {
        SCOPED_TRACE(c.what);
        Running r(c.priors);
        const ProfileStats stats = r.run(1, 1001);
        const Profile& prof = r.ws.eval;
        const int n = prof.NProfPoints;
        std::vector<double> f(static_cast<std::size_t>(n) + 1, 0.0);
        int mode = 1;
        for (int k = 1; k <= n; ++k) {
            f[static_cast<std::size_t>(k)] = c.density(prof.ProfX[k]);
            // The strict comparison keeps the first of equal maxima, so on a flat top the profile
            // must also report the lowest index.
            if (f[static_cast<std::size_t>(k)] > f[static_cast<std::size_t>(mode)]) mode = k;
        }
        const double area = simpson(f, stats.PointStep);
        // The tolerance is a share of the highest density, because a relative one at each point
        // would be far too strict in the tails, where the density is almost 0.
        double largest = 0;
        for (int k = 1; k <= n; ++k)
            largest = std::max(largest, f[static_cast<std::size_t>(k)] / area);
        for (int k = 1; k <= n; ++k)
            EXPECT_NEAR(prof.ProfPDF[k], f[static_cast<std::size_t>(k)] / area, 2E-6 * largest)
                << k;
        EXPECT_EQ(stats.ModeIndex, mode);
        EXPECT_EQ(prof.ProfMode, prof.ProfX[mode]);
        if (!std::isnan(c.mean)) {
            EXPECT_NEAR(stats.EstEV, c.mean, 1E-4 * c.mean);
        }
        if (!std::isnan(c.sd)) {
            EXPECT_NEAR(stats.EstSE, c.sd, 1E-4 * c.sd);
        }
        // The difference is mode minus mean, so it is negative for a family with a long right
        // tail, such as the gamma.
        EXPECT_NEAR(stats.EstDiff, prof.ProfMode - stats.EstEV, 1E-12);
    }
}

// The table of a 101-point profile of a Gaussian prior centred on 0, at a few anchors.
TEST(RunPriorProfile, TableOfAPriorCentredOnZero) {
    Running r(onePrior(2, "N", 0, 1));
    const ProfileStats stats = r.run(2, 101);
    const std::string table = Profile_Table(r.ws.eval, stats.EstEV, r.ws.eval.ProfMode,
                                            stats.EstDiff, stats.EstSE, ProfileTableKind::Prior);
    std::vector<std::string> lines;
    for (std::size_t start = 0, end; (end = table.find("\r\n", start)) != std::string::npos;
         start = end + 2)
        lines.push_back(table.substr(start, end - start));
    // Three heading lines, 101 points, a blank line and five summary lines make 110, so point k
    // stands on line k + 2.
    ASSERT_EQ(lines.size(), 110u);
    EXPECT_EQ(lines[0], "Bayesian prior distribution data");
    EXPECT_EQ(
        lines[2],
        "  Point       Value         -ln[L]           PDF        Cumulative     Attenuated     "
        "Normal PDF");
    // Point 1 at -5, -ln[L] 12.5 above the mode; point 101 at +5.
    EXPECT_EQ(lines[3].substr(0, 39), "    1    -5.0000E+000    1.2500E+001   ");
    EXPECT_EQ(lines[103].substr(0, 39), "  101     5.0000E+000    1.2500E+001   ");
    // The mode point: -ln[L] 0, the cumulative a half, up to its first point's share.
    EXPECT_EQ(lines[53].substr(0, 39), "   51     0.0000E+000    0.0000E+000   ");
    // The first three columns take 39 characters and the remaining four 15 each, 99 in all.
    EXPECT_EQ(lines[53].size(), 99u);
    EXPECT_EQ(lines[104], "");
    EXPECT_EQ(lines[105], "Max Likelihood:  0.0000E+000   ");
    EXPECT_EQ(lines[107].substr(0, 16), "Estimated Diff: ");
    // A mean of 0 to rounding leaves the percent difference undefined.
    EXPECT_NEAR(stats.EstEV, 0, 1E-15);
    EXPECT_EQ(lines[108], "Percent Diff:      undefined   ");
    // The SD of a standard normal cut off at 5 SDs: sqrt(1 - 10 phi(5) / (1 - 2 Phi(-5))).
    EXPECT_EQ(lines[109], "Estimated SE:    9.9999E-001   ");
}

}  // namespace
}  // namespace qv
