// The parameter set, its minimization options, the free-parameter view and the fuse groups:
// the state every computation of the program works on.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qv {

// Arrays 0..NPar; element 0 is never used.
struct ParamSet {
    std::int16_t NPar = 0;
    std::vector<double> ParValue;
    std::vector<double> StepSize;
    std::vector<std::string> LinkCode;
    std::vector<std::string> ParDesc;
};

struct AlgSettings {
    double Tolerance = 1E-06;  // 0 or positive: absolute; negative: relative
    std::int32_t MaxCalls = 9999;
    std::int16_t TermFreq = 10;
    std::int16_t FileFreq = 0;
    double ReductionFraction = 0.1;
    std::string LogFileName = "minimize.qvl";
    std::string AlgFileName;
    std::string AlgFileTitle;
};

struct FreeParams {
    std::int32_t NFree = 0;
    std::vector<std::int16_t> FreeIdx;  // 0..NPar
    std::vector<double> FreeValue;      // 0..NPar
    std::vector<double> FreeStep;       // 0..NPar
};

struct FuseGroups {
    std::int16_t NFuse = 0;
    std::vector<std::string> FuseCode;  // 0..NFuse (entries past NFuse are stale)
    std::vector<std::int16_t> FuseCount;
    std::vector<double> FuseValue;
};

// The other program-wide variables the shell owns.
struct ShellFlags {
    int LoadFailed = 0;
    std::vector<int> EditLock = std::vector<int>(10, 0);  // 0..9
    int SimplexBuilt = 0;
    bool AlgEditFromMenu = false;
    double StepProportion = 0;
    int LogOpen = 0;       // -1 while the minimization log is open
    int WindowClosed = 0;  // -1 once a waited-for window has closed
    bool InitializeAlready = false;
};

}  // namespace qv
