// The reset that follows every initialization of the model, from a trip data file or from the
// last simulated fleet: the parameter set, the priors and the work arrays of the minimizers
// and the covariance calculation are sized anew for the model's parameters.
#pragma once

#include "platform/ports.h"
#include "shell/main_menu.h"
#include "shell/workspace.h"

namespace qv {

// Which window initialized the model.
enum class InitializedBy {
    ReadData,    // the reading window, right after its model call
    Simulation,  // the simulation window, when the user is done simulating
};

// What the initialization windows do during the reset.
class ResetWindows {
public:
    virtual ~ResetWindows() = default;
    // Unloads the data window and the initialization window; their closing shows the main
    // menu.
    virtual void unloadDataWindows() = 0;
    // Shows the main menu window (the reading window does so once more before the buttons are
    // set).
    virtual void showMainMenu() = 0;
    // The main menu window, loaded again by the windows' closing.
    virtual MenuView& mainMenu() = 0;
};

// Runs once the model has set NPar (15) and its descriptions: priors and covariance results
// off, a new simplex; values, steps, free view, priors and every work array sized 0..NPar and
// cleared; every fuse code "~" and every prior uniform-unbounded ("U", unset terms); the
// windows closed; the model marked initialized; the main menu left with only loading
// algorithm data to do. After a simulation the data panel is emptied, or says that the data
// set was neither named nor saved.
void Reset_After_Initialization(Workspace& ws, StatusBars& status, InitializedBy by,
                                ResetWindows& windows);

}  // namespace qv
