// What the rest of the program reads and writes of the Bayesian prior set.
#pragma once

#include <string>
#include <vector>

namespace qv {

struct PriorState {
    bool PriorsOn = false;
    double PriorSum = 0;
    std::vector<double> PriorNegLnL;                // 0..NPar
    std::vector<std::string> PriorCode;             // 0..NPar, "U" uniform-unbounded
    std::vector<double> PriorMean1, PriorSD1;       // 1E-100 = unset
    std::vector<std::string> PriorMean2, PriorSD2;  // "Unused" or a number's text
    std::string PriorsFileName;
    bool MenuHiddenByPriors = false;
    bool PriorProfileOn = false;
};

}  // namespace qv
