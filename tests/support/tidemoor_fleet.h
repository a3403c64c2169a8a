// The fleets the minimizers are tried on, tests/fixtures/minimize/fleet_40.sim and
// fleet_400.sim: boat-trips of parties of up to three dureris, bag limit 4, trips of at most
// 8 hours, drawn at the simulation's default values and read in the simulated layout (model
// form "M"); the README's example fleet is read with the same settings. Header-only: the
// fixtures' folder is the including program's QV_FIXTURES.
#pragma once

#include <initializer_list>
#include <string>

#include "model/model_reset.h"
#include "model/read_data_form.h"
#include "platform/ports.h"
#include "shell/workspace.h"

namespace qv::test {

// Initializes the model from the simulated fleet in the file `path` as the reading window's
// "C&ontinue" does with these settings; `windows` are the initialization windows the reset
// closes.
inline ContinueOutcome readFleet(Workspace& ws, Platform& platform, const std::string& path,
                                 ResetWindows& windows) {
    ReadDataChoice choice;
    choice.simulatedLayout = true;
    choice.maxHours = "8";
    choice.dbl = "4";
    choice.dureris = "3";
    ws.model.settings.InitChoice = "R";
    ws.model.settings.DataFileName = path;
    return Continue_ReadData(ws, platform, choice, windows);
}

// The same from the fleet of `trips` boat-trips (40 or 400).
inline ContinueOutcome readFleet(Workspace& ws, Platform& platform, int trips,
                                 ResetWindows& windows) {
    return readFleet(ws, platform,
                     std::string(QV_FIXTURES) + "/minimize/fleet_" + std::to_string(trips) + ".sim",
                     windows);
}

// A run's start at the simulation's default values of form "M": every parameter unfused, a
// step of a tenth of its value on each parameter in `free`, no step elsewhere.
inline void startAtSimulationDefaults(ParamSet& par, std::initializer_list<int> free) {
    // Mu, the two misclassification shares, Sigma², two unused, the Weibull psi, phi, alpha
    // and beta, the share of ASD boats, the shares of parties of 2 and 3, zeta and rho.
    const double values[16] = {0,   1,     0.3, 0.6, 1.2, 0,   0,    0.025,
                               2.5, 0.035, 3.5, 0.5, 0.3, 0.3, -0.5, 0};
    for (int i = 1; i <= 15; ++i) {
        par.ParValue[i] = values[i];
        par.LinkCode[i] = "~~";
        par.StepSize[i] = 0;
    }
    for (int i : free) par.StepSize[i] = 0.1 * values[i];
}

}  // namespace qv::test
