// The program's one profile of a single parameter: equally spaced values of the parameter,
// each with its -ln[L], and the curves the profile statistics derive from them (density,
// Gaussian density, cumulative distribution, confidence regions). The maximum-likelihood,
// Bayesian and prior profiles fill it; the distribution plots draw it and the profile tables
// list it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qv {

struct Profile {
    std::int16_t NProfPoints = 0;       // N; 0 = no profile
    std::int16_t NGridPoints = 0;       // grid points per integrated parameter (Bayesian)
    std::int16_t ProfPar = 0;           // the profiled parameter
    std::int16_t ProfPoint = 0;         // the point being computed
    std::int16_t InterruptedPoint = 0;  // where the user accepted an interrupt
    double ProfMode = 0;                // the parameter's value at the smallest -ln[L]
    // Points 1..N; element 0 holds 0.
    std::vector<double> ProfX, ProfNegLnL, ProfPDF, ProfNormPDF, ProfCum, ProfCIMode, ProfCIMean;
    std::string LastEval;  // "ML" or "BP": which evaluation filled the arrays last
    int ProfValid = 0;     // 1: the arrays hold a profile that may be shown again
    bool MLProfileOn = false;
    bool BayesProfileOn = false;
};

// What the statistics give back to their filler; the ML and Bayesian evaluations keep theirs
// from one run to the next.
struct ProfileStats {
    double EstEV = 0;            // mean of the parameter under the density
    double EstSE = 0;            // standard deviation of the density
    double EstDiff = 0;          // ProfMode - EstEV
    std::int16_t ModeIndex = 0;  // the point of the smallest -ln[L]
    double PointStep = 0;        // the spacing h of the points
};

// What the ML and Bayesian evaluations both keep of their last run.
struct ProfileRunState {
    ProfileStats stats;            // the last profile's statistics, mode point and spacing h
    std::string PointsAnswer;      // the text last typed for the number of points
    double CentreValue = 0;        // the profiled parameter's value when the run saved it
    double SavedStep = 0;          // its step size as this run found it
    double BestNegLnL = 0;         // the smallest -ln of the point loop so far
    std::int16_t EditorShown = 0;  // 1 once this run has shown the algorithm data editor
    double StartTime = 0;          // monotonic clock reading, seconds, as the loop began
    std::string MinutesText, SecondsText;  // the time estimate's two texts
};

// A filler's sizing before it fills a profile of n points: ProfX, ProfNegLnL, ProfPDF,
// ProfNormPDF, ProfCIMode and ProfCIMean sized 0..n, all zero.
void Size_Profile(Profile& prof, int n);

// The statistics of the profile: -ln[L] made relative to the mode point, the density by
// Simpson integration (an even N, left by an interrupt, adds its last interval by the
// trapezoid rule), mean, SD, the Gaussian density, the cumulative distribution and the
// confidence regions on the mode and on the mean. Reads ModeIndex and PointStep of `stats`,
// writes EstEV and EstSE (when the density has mass) and EstDiff. Running it again on its own
// result changes nothing.
void Profile_Stats(Profile& prof, ProfileStats& stats);

// The percent difference EstDiff * 100 / EstEV, or nothing where it is undefined: a mean of
// 0 or within rounding of 0 (below 1E-12 of the SD), or a result that is not finite. The
// plots' label and the profile tables then show "undefined".
std::optional<double> percentDiff(double EstDiff, double EstEV, double EstSE);

}  // namespace qv
