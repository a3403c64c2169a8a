// The profile of one parameter's prior distribution: the analyst's choice of parameter and
// number of points, the points laid over a domain chosen from the prior's own numbers, and
// the prior -ln[L] at each point turned into a distribution by the profile statistics.
#pragma once

#include <optional>
#include <vector>

#include "evaluate/profile.h"
#include "platform/ports.h"
#include "priors/prior_set.h"

namespace qv {

struct Workspace;

// The title of every box of a prior profile.
inline constexpr const char* kPriorProfileTitle = "Evaluation of prior distributions";

// The points of a prior profile: their number N (odd, 3..1001), their values 1..N (element 0
// holds 0), always ascending, and their spacing as the statistics are given it.
struct PriorProfilePoints {
    int N = 0;
    std::vector<double> x;
    double PointStep = 0;
};

// The points of the prior of parameter p for an accepted points reply (0..1001; 0 gives 101,
// 1 and 2 give 3, an even count is raised by 1). The domain follows the prior's code: mean
// -5 to +5 SD (N, G, L), -10 to +10 means (E), 0 to 1 (B), the foot -3 to +3 SD (S, D; with
// SD 0 from the smaller to the larger of 0 and twice the foot), the feet less and plus three
// SDs (T); SDs and an exponential mean count by their magnitudes. Gamma and ln-normal points
// that would start below 1E-6 run evenly from 1E-6, exponential points below 0 from 0; the
// beta's end points are 1E-6 and 0.999999. Nothing for a uniform-unbounded prior, and for a
// prior without a spread (N, G or L with SD 0, E with mean 0), which has nothing to plot.
std::optional<PriorProfilePoints> Prior_Profile_Points(const PriorSet& priors, int p,
                                                       int pointsReply);

// What the analyst chose: the parameter and its points.
struct PriorProfileRequest {
    int p = 0;
    PriorProfilePoints points;
};

// The boxes before a prior profile: the introduction (Cancel ends), the list of plots, the
// parameter (default the grid's current row `currentParameter` when above 1) and the number
// of points. An empty reply goes back to the introduction, an out-of-range one asks again,
// and a prior with nothing to plot is refused with an exclamation box. Nothing when the
// analyst cancelled.
std::optional<PriorProfileRequest> Ask_PriorProfile(const PriorSet& priors, Dialogs& dialogs,
                                                    int NPar, int currentParameter);

// The profile itself: the profile record sized and filled point by point (the progress in
// panel 1 of the status bar stbMain5, one yield per point), the beep, and the statistics.
// The record then holds a prior profile, which the maximum-likelihood and Bayesian
// evaluations may not show as theirs (ProfValid 0).
ProfileStats Run_PriorProfile(Workspace& ws, Platform& platform,
                              const PriorProfileRequest& request);

}  // namespace qv
