// The Bayesian prior set: one prior distribution per model parameter, the switch that puts
// the priors in force, and the prior -ln[L] of the last vector evaluated.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "common/arrays.h"

namespace qv {

// The unset marker of the first-term numbers (shown as "*" by the editor).
inline constexpr double PriorUnset = 1E-100;

// The nine distribution codes, in code order; a code's number is its position from 1.
inline constexpr std::array<std::string_view, 9> PriorCodes = {"U", "T", "N", "E", "G",
                                                               "B", "S", "D", "L"};

// The number 1..9 of a distribution code, 0 for a code outside the nine.
int priorCodeNumber(std::string_view code);

struct PriorSet {
    // Per parameter, 0..NPar (element 0 unused).
    std::vector<std::string> PriorCode;             // "U" uniform-unbounded, or T N E G B S D L
    std::vector<double> PriorMean1, PriorSD1;       // first term and its SD; PriorUnset when unset
    std::vector<std::string> PriorMean2, PriorSD2;  // bounded uniform's right foot and SD:
                                                    // a number's text, or "Unused"
    std::vector<double> PriorNegLnL;  // each parameter's -ln[L] at the last vector (unweighted)
    double PriorSum = 0;              // InvLikeConst x the sum of PriorNegLnL, objective units
    bool PriorsOn = false;            // every evaluation adds PriorSum
    std::string PriorsFileName;       // full path of the priors file last read or written
    std::string PriorsFileTitle;      // its name without folder and extension
    // Display names 1..9 in code order (element 0 empty).
    std::array<std::string, 10> PriorDistName = {"",
                                                 "Uniform - unbounded",
                                                 "Uniform - bounded",
                                                 "Gaussian or Normal",
                                                 "Exponential",
                                                 "Gamma",
                                                 "Beta",
                                                 "Left-side cliff",
                                                 "Right-side cliff",
                                                 "Ln-normal"};
    bool MenuHiddenByPriors = false;  // the priors windows were opened from the main menu
    bool RankHiddenByPriors = false;  // ... from the ranking window
    bool PriorProfileOn = false;      // a prior distribution is being profiled
};

// Sizes the per-parameter arrays to 0..nPar and makes every parameter 1..nPar
// uniform-unbounded: "U", PriorUnset, PriorUnset, "Unused", "Unused".
inline void setUniformUnbounded(PriorSet& priors, long nPar) {
    redim(priors.PriorCode, nPar);
    redim(priors.PriorMean1, nPar);
    redim(priors.PriorSD1, nPar);
    redim(priors.PriorMean2, nPar);
    redim(priors.PriorSD2, nPar);
    redim(priors.PriorNegLnL, nPar);
    for (long i = 1; i <= nPar; ++i) {
        priors.PriorCode[i] = "U";
        priors.PriorMean1[i] = PriorUnset;
        priors.PriorSD1[i] = PriorUnset;
        priors.PriorMean2[i] = "Unused";
        priors.PriorSD2[i] = "Unused";
    }
}

}  // namespace qv
