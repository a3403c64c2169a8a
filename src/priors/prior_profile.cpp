/*
 * Lays points over the domain of one parameter's prior, asks the analyst for the parameter and the
 * number of points, and fills the profile record with the prior -ln[L] at each point.
 * Ask_PriorProfile calls Prior_Profile_Points before it returns, so a request it hands out holds a
 * usable domain and its step. Run_PriorProfile evaluates that request into ws.eval, notes the mode
 * on the way, and hands step and mode to Profile_Stats last.
 */
#include "priors/prior_profile.h"

#include <cmath>
#include <string>

#include "common/number_text.h"
#include "priors/prior_negl.h"
#include "shell/workspace.h"

namespace qv {

namespace {

constexpr const char* kCrLf = "\r\n";

// The number of points of a points reply: odd and 3..1001.
int pointCount(int reply) {
    // 0 stands for the default of 101. An odd count puts one point exactly on the centre, and
    // rounding up stays in range: the largest even reply, 1000, becomes 1001.
    if (reply == 0) return 101;
    if (reply < 3) return 3;
    return reply % 2 == 0 ? reply + 1 : reply;
}

}  // namespace

std::optional<PriorProfilePoints> Prior_Profile_Points(const PriorSet& priors, int p,
                                                       int pointsReply) {
    const std::string& code = priors.PriorCode[p];
    const double m = priors.PriorMean1[p];
    const double sd = std::abs(priors.PriorSD1[p]);
    const int N = pointCount(pointsReply);
    const int mid = (N - 1) / 2 + 1;
    double c = 0, h = 0;
    if (code == "N" || code == "G" || code == "L") {
        c = m;
        // Ten SDs over N - 1 steps: mean 10, SD 2 and 101 points give h = 0.2 and a domain from 0
        // to 20.
        h = 10 * sd / (N - 1);
    } else if (code == "E") {
        // c stays 0, so the domain is first symmetric about 0; fromZero drops its negative half
        // further down.
        h = 20 * std::abs(m) / (N - 1);
    } else if (code == "B") {
        c = 0.5;
        h = 1.0 / (N - 1);
    } else if (code == "S" || code == "D") {
        c = m;
        if (priors.PriorSD1[p] > 0)
            h = 6 * sd / (N - 1);
        else if (priors.PriorSD1[p] == 0)
            h = 2 * std::abs(m) / (N - 1);
        else
            h = 10 * sd / (N - 1);
        // Foot and SD both 0 still leave a cliff to show; 101 points then run from -5 to 5.
        if (h == 0) h = 0.1;
    } else if (code == "T") {
        const double lo = m - 3 * sd;
        const double hi = priorTermNumber(priors.PriorMean2[p]) +
                          3 * std::abs(priorTermNumber(priors.PriorSD2[p]));
        c = (lo + hi) / 2;
        // Feet 2 and 8 with SDs of 1 give lo = -1, hi = 11, c = 5 and, for 101 points, h = 0.12.
        // The magnitude keeps the step positive when lo lies above hi.
        h = std::abs(lo - hi) / (N - 1);
        if (h == 0) h = 0.1;
    }
    // Codes without a branch above, "U" among them, arrive with h = 0. The negated comparison is
    // also true for a NaN step.
    if (!(h > 0) || !std::isfinite(h) || !std::isfinite(c)) return std::nullopt;

    const double left = c + (1 - mid) * h;
    const double right = c + (N - mid) * h;
    const bool fromLow = (code == "G" || code == "L") && left < PriorSupportLow;
    const bool fromZero = code == "E" && left < 0;
    PriorProfilePoints points;
    points.N = N;
    points.x.assign(static_cast<std::size_t>(N) + 1, 0.0);
    // The width shrinks from right - left to right while N stays, so the step shrinks in the same
    // ratio. Gamma with mean 3, SD 1 and 101 points: h = 0.1, left = -2, right = 8, step 0.1 x 8 /
    // 10 = 0.08, points from 1E-6 to 8.000001.
    points.PointStep = fromLow || fromZero ? h * right / (right - left) : h;
    for (int k = 1; k <= N; ++k) {
        double x = c + (k - mid) * h;
        if (fromLow) x = PriorSupportLow + (k - 1) * h * right / (right - left);
        if (fromZero) x = (k - 1) * h * right / (right - left);
        // 0 and 1 lie outside the beta's support, where the penalty applies, so the end points
        // move to its edges; PointStep stays h.
        if (code == "B" && k == 1) x = PriorSupportLow;
        if (code == "B" && k == N) x = PriorSupportHigh;
        points.x[static_cast<std::size_t>(k)] = x;
    }
    return points;
}

std::optional<PriorProfileRequest> Ask_PriorProfile(const PriorSet& priors, Dialogs& dialogs,
                                                    int NPar, int currentParameter) {
    const std::string title = kPriorProfileTitle;
    for (;;) {
        // 2. Introduction.
        const std::string intro =
            std::string(
                "This routine will create a series of plots to evaluate prior "
                "distributions.") +
            kCrLf +
            "If the prior distribution is uniform-unbounded (U) no plots will be generated." +
            kCrLf + "First choose the parameter to be profiled, then the number of data points." +
            kCrLf +
            "This routine uses the moments (mean and SD) to set the domain of the parameter.";
        if (dialogs.msgBox(intro, vbOKCancel + vbInformation, title) == vbCancel)
            return std::nullopt;

        // 3. The plots to come.
        const std::string plots =
            std::string("Choose plot 1 to get a likelihood profile plot. ") + kCrLf +
            "Choose plot 2 to get a Bayesian prior distribution. " + kCrLf +
            "Choose plot 3 to get a mode-centered confidence region plot. " + kCrLf +
            "Choose plot 4 to get a mean-centered confidence region plot. " + kCrLf +
            "Choose plot 5 to get a left to right ascending cumulative plot. " + kCrLf +
            "Choose plot 6 to get a left to right descending cumulative plot. " + kCrLf +
            "Choose plot 7 to get a mode-centered Gaussian distribution plot. ";
        dialogs.msgBox(plots, vbInformation, title);

        // 4. The parameter.
        const std::string parPrompt = std::string("Choose the parameter number to be profiled.") +
                                      kCrLf + "(0 < parameter # <= " + std::to_string(NPar) + ")";
        const std::string parDefault = std::to_string(currentParameter > 1 ? currentParameter : 1);
        int p = 0;
        // A break leaves only the inner loop; this flag carries an empty reply to the outer one,
        // which starts again at the introduction.
        bool back = false;
        for (;;) {
            const std::string reply = dialogs.inputBox(parPrompt, title, parDefault, 2000, -1);
            if (reply.empty()) {
                back = true;
                break;
            }
            const std::optional<std::int16_t> n = toInt16(leadingNumber(reply, Blanks::Anywhere));
            // p indexes the prior arrays from here on, so nothing outside 1..NPar may pass.
            if (n && *n >= 1 && *n <= NPar) {
                p = *n;
                break;
            }
        }
        if (back) continue;
        if (priors.PriorCode[p] == "U") {
            dialogs.msgBox(
                "There is nothing to plot when the prior distribution is uniform-unbounded",
                vbExclamation, title);
            continue;
        }

        // 5. The number of points.
        const std::string ptsPrompt =
            std::string("Choose the number of x-y data points per plot.") + kCrLf +
            "(0 <= # points <= 1001)";
        int points = 0;
        for (;;) {
            const std::string reply = dialogs.inputBox(ptsPrompt, title, "101", 5000, 2000);
            if (reply.empty()) {
                back = true;
                break;
            }
            const std::optional<std::int16_t> n = toInt16(leadingNumber(reply, Blanks::Anywhere));
            if (n && *n >= 0 && *n <= 1001) {
                points = *n;
                break;
            }
        }
        if (back) continue;

        // 6. The domain; a prior without a spread has none.
        std::optional<PriorProfilePoints> domain = Prior_Profile_Points(priors, p, points);
        if (!domain) {
            dialogs.msgBox("There is nothing to plot when the prior distribution has no spread",
                           vbExclamation, title);
            continue;
        }
        return PriorProfileRequest{p, std::move(*domain)};
    }
}

ProfileStats Run_PriorProfile(Workspace& ws, Platform& platform,
                              const PriorProfileRequest& request) {
    Profile& prof = ws.eval;
    const int p = request.p;
    const int N = request.points.N;
    prof.ProfPar = static_cast<std::int16_t>(p);
    prof.NProfPoints = static_cast<std::int16_t>(N);
    prof.ProfValid = 0;
    Size_Profile(prof, N);
    // Parameters other than p stay at 0 but are evaluated too, so after the run PriorNegLnL and
    // PriorSum belong to this vector at the last point, not to the model's parameters.
    std::vector<double> vec(static_cast<std::size_t>(ws.par.NPar) + 1, 0.0);
    ProfileStats stats;
    double smallest = 1E+100;

    // 7. The points.
    for (int k = 1; k <= N; ++k) {
        prof.ProfPoint = static_cast<std::int16_t>(k);
        const double x = request.points.x[static_cast<std::size_t>(k)];
        prof.ProfX[k] = x;
        vec[static_cast<std::size_t>(p)] = x;
        platform.status.setPanel(
            5, 1,
            "Calculating profile point " + formatPattern(k, "###0") + " of " +
                formatPattern(N, "###0") + "," + " Value of parameter # " + std::to_string(p) +
                " which is being profiled is: " + formatPattern(x, "0.0000E+00"));
        // Pending events may be handled here, when ProfX[k] is set but ProfNegLnL[k] is not yet.
        platform.events.yield();
        Prior_NegLnL(ws.priors, vec, ws.eval.InvLikeConst);
        // The unweighted value: InvLikeConst enters only PriorSum, which the profile does not
        // read.
        prof.ProfNegLnL[k] = ws.priors.PriorNegLnL[static_cast<std::size_t>(p)];
        // The strict comparison keeps the leftmost of equal minima; ProfMode and ModeIndex must
        // change together.
        if (prof.ProfNegLnL[k] < smallest) {
            prof.ProfMode = x;
            smallest = prof.ProfNegLnL[k];
            stats.ModeIndex = static_cast<std::int16_t>(k);
        }
    }
    prof.ProfPoint = static_cast<std::int16_t>(N + 1);

    // 8. The beep and the statistics.
    platform.beeper.beep();
    stats.PointStep = request.points.PointStep;
    Profile_Stats(prof, stats);
    return stats;
}

}  // namespace qv
