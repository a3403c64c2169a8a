// What the simulation windows decide: the defaults and the review of the true values, the
// editor's conversions, range checks and messages, each simulation, and the end of the step
// (accepted with the reset that follows every initialization, or cancelled).
#pragma once

#include <array>
#include <string>

#include "model/model_reset.h"
#include "model/sim_state.h"
#include "platform/ports.h"
#include "shell/workspace.h"

namespace qv {

// The defaults of the true values for tv.ModelForm (400 boats, 8 hours, bag limit 4, ...).
void Load_Sim_Defaults(SimTrueValues& tv);

// The review of the true values that the next simulation will use, lines ended by CR LF,
// with the hourly catch probabilities of each party size. Loads the defaults first while the
// values have not been edited; in form "M" party sizes 2 and 3 take party 1's catch rate.
std::string RefreshSims(SimulationState& sim);

// Entering the simulation step from the initialization window.
void Enter_Simulations(ModelState& m);
// The simulation window opens: nothing simulated yet, in the form its options show.
void Load_Simulations(SimulationState& sim, const std::string& modelForm);

// The editor's boxes, as texts.
struct SimEditorTexts {
    std::string nBoats, nHours, dbl;
    std::string propASD, propParty2, propParty3, zeta, rho;
    std::array<std::string, 4> mu, sigma2;  // party sizes 1..3
    std::array<std::string, 3> misC;        // party sizes 1..2
    std::string psi, phi, alpha, beta;
};

// The boxes as the editor opens: every value in its general number text, the hours as the
// longest trip (H - 1).
SimEditorTexts Sim_Editor_Texts(const SimTrueValues& tv);

// "&Finished editing": reads, converts and stores every box in order, then shows one message
// per range error, titled "Error in Simulation Input". A box that is no number (or out of
// range for its integer) stops the reading there with the typo message. True when every value
// was accepted (SimValuesSet is then 1); otherwise the editor stays open with the values read
// so far stored.
bool Finish_Editing(SimulationState& sim, const SimEditorTexts& texts, Dialogs& dialogs);

// "&Simulate data": the model is initialized with a fleet simulated from the true values. The
// data set is replaced, so the model counts as not initialized until the step ends. True when
// the simulation succeeded (SimPending is then 1).
bool Simulate_Click(Workspace& ws, Platform& platform);

enum class DoneStep {
    Finished,   // the step ended: the last simulated data set is the model's data
    SaveFirst,  // the user wants to save the unsaved data set first
};

// "&Done simulations": ends the step unless an unsaved data set is pending and the user
// answers Yes to saving it first.
DoneStep Done_Simulations(Workspace& ws, Platform& platform, ResetWindows& windows);

// The reset after the initialization, with the simulation window as the data window: the
// model form selected in the window is the one estimated, and the parameter descriptions are
// made for it. The data panel names the saved file, or says that the data set is unsaved.
void Finish_Simulations(Workspace& ws, Platform& platform, ResetWindows& windows);

// "&Cancel" or closing the simulation window: back to the main menu without the reset. When a
// simulation of this step replaced the data set, the model is left uninitialized.
void Cancel_Simulations(Workspace& ws);

}  // namespace qv
