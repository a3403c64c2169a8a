#include "shell/fuse_groups.h"

#include <cstddef>
#include <string>

#include "common/arrays.h"

namespace qv {

namespace {

// "~~" marks an unfused parameter. A lone "~" is what the model's initialization leaves in
// every code until algorithm data are loaded; it is no group either.
bool isUnfused(const std::string& code) {
    return code == "~~" || code == "~";
}

std::size_t at(long i) {
    return static_cast<std::size_t>(i);
}

}  // namespace

void Build_FuseGroups(ParamSet& par, FuseGroups& fuse) {
    redim(fuse.FuseCount, 0);
    redim(fuse.FuseValue, 0);
    fuse.NFuse = 0;

    for (long i = 1; i <= par.NPar; ++i) {
        const std::string& code = par.LinkCode[at(i)];
        if (isUnfused(code)) continue;
        long found = 0;
        for (long g = 1; g <= fuse.NFuse; ++g) {
            if (fuse.FuseCode[at(g)] == code) {
                found = g;
                break;
            }
        }
        if (found == 0) {
            ++fuse.NFuse;
            redimPreserve(fuse.FuseCode, fuse.NFuse);
            redimPreserve(fuse.FuseCount, fuse.NFuse);
            redimPreserve(fuse.FuseValue, fuse.NFuse);
            fuse.FuseCode[at(fuse.NFuse)] = code;
            fuse.FuseCount[at(fuse.NFuse)] = 1;
            fuse.FuseValue[at(fuse.NFuse)] = par.ParValue[at(i)];
        } else {
            ++fuse.FuseCount[at(found)];
            par.StepSize[at(i)] = 0;
            par.ParValue[at(i)] = fuse.FuseValue[at(found)];
        }
    }

    // A code only one parameter carries ties nothing: that parameter becomes unfused. The
    // group stays in the tables, but no parameter names it any more.
    for (long g = 1; g <= fuse.NFuse; ++g) {
        if (fuse.FuseCount[at(g)] != 1) continue;
        for (long i = 1; i <= par.NPar; ++i) {
            if (par.LinkCode[at(i)] == fuse.FuseCode[at(g)]) {
                par.LinkCode[at(i)] = "~~";
                break;
            }
        }
    }
}

void Apply_Fuses(std::vector<double>& vec, ParamSet& par, const FuseGroups& fuse,
                 const EvaluateState& eval) {
    std::vector<bool> taken(at(fuse.NFuse) + 1, false);
    std::vector<double> groupValue(at(fuse.NFuse) + 1, 0.0);
    const bool profileRunning = eval.BayesProfileOn || eval.MLProfileOn;

    for (long i = 1; i <= par.NPar; ++i) {
        const std::string& code = par.LinkCode[at(i)];
        if (isUnfused(code)) continue;
        for (long g = 1; g <= fuse.NFuse; ++g) {
            if (fuse.FuseCode[at(g)] != code) continue;
            // The profiled parameter, held fixed at its profile value, sets the value that
            // the members after it take.
            const bool profiledHeld =
                profileRunning && i == eval.ProfPar && par.StepSize[at(i)] == 0;
            if (taken[at(g)] && !profiledHeld) {
                vec[at(i)] = groupValue[at(g)];
                par.StepSize[at(i)] = 0;
                break;
            }
            groupValue[at(g)] = vec[at(i)];
            taken[at(g)] = true;
        }
    }
}

void Build_FreeIndex(const ParamSet& par, FreeParams& free, EvaluateState& eval) {
    // The arrays are sized with the parameter set; a view that is short of it grows rather
    // than being written past its end.
    if (free.FreeIdx.size() < at(par.NPar) + 1) redimPreserve(free.FreeIdx, par.NPar);
    if (free.FreeValue.size() < at(par.NPar) + 1) redimPreserve(free.FreeValue, par.NPar);
    if (free.FreeStep.size() < at(par.NPar) + 1) redimPreserve(free.FreeStep, par.NPar);

    long k = 0;
    for (long i = 1; i <= par.NPar; ++i) {
        if (par.StepSize[at(i)] == 0) continue;
        ++k;
        free.FreeValue[at(k)] = par.ParValue[at(i)];
        free.FreeStep[at(k)] = par.StepSize[at(i)];
        free.FreeIdx[at(k)] = static_cast<std::int16_t>(i);
    }
    free.NFree = static_cast<std::int32_t>(k);
    eval.ProfValid = 0;
}

}  // namespace qv
