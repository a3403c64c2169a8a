// The main menu's workflow: its thirteen buttons, which of them a state enables, and the
// Initialize question. The menu window implements MenuView; the computations here say
// which buttons to enable and the window does it.
#pragma once

#include <string>

#include "platform/ports.h"
#include "shell/text_file.h"
#include "shell/workspace.h"

namespace qv {

// The buttons in their order on the menu: three rows of four, Simplex and Marquardt sharing
// one place.
enum class MenuButton {
    Initialize,
    LoadAlg,
    EditAlg,
    SaveAlg,
    OneFunction,
    Bayesian,
    Simplex,
    Marquardt,
    Rank,
    UserSummary,
    Covariance,
    ParEstimate,
    Quit,
};
inline constexpr int kMenuButtonCount = 13;

// What the computations do to the main menu window.
class MenuView {
public:
    virtual ~MenuView() = default;
    virtual void setButtonEnabled(MenuButton button, bool enabled) = 0;
    virtual void setButtonText(MenuButton button, const std::string& caption,
                               const std::string& toolTip) = 0;
    virtual void focusButton(MenuButton button) = 0;
    // Hides the window without unloading it, or makes it visible again.
    virtual void setMenuVisible(bool visible) = 0;
};

// The buttons the state of the model and the algorithm data enable when the menu loads:
// start (model not initialized) Initialize and Quit; initialized without algorithm data
// also Load; ready (algorithm data present) all thirteen.
void applyWorkflowState(const ShellFlags& shell, const AlgSettings& alg, MenuView& view);

// Enables or disables the twelve buttons other than Quit (the run and save buttons do so
// while they work).
void setTwelveEnabled(MenuView& view, bool enabled);

// The ready state after a load or the defaults: the twelve enabled, the focus on Edit, and
// the results button recaptioned.
void showReadyState(MenuView& view);

// The Initialize button up to the initialization window: clears the status panels and,
// when algorithm data are present, asks whether to save them first. Returns whether the
// initialization goes on (the algorithm file name is then empty); Cancel, or a save that
// was cancelled or failed, stops it with the file name kept.
bool Initialize_Question(Workspace& ws, Platform& platform, MenuView& view);

}  // namespace qv
