/*
 * Decides which menu buttons can be used and guards the step into a new initialization. An empty
 * AlgFileName stands for "no algorithm data", so clearing it in Initialize_Question and disabling
 * the ten dependent buttons belong together. Button changes go through MenuView, and Quit is never
 * disabled here.
 */
#include "shell/main_menu.h"

#include "shell/alg_file.h"

namespace qv {

namespace {

// The ten buttons that need algorithm data: all but Initialize, Load and Quit.
constexpr MenuButton kNeedAlgorithmData[] = {
    MenuButton::EditAlg,     MenuButton::SaveAlg,     MenuButton::OneFunction,
    MenuButton::Bayesian,    MenuButton::Simplex,     MenuButton::Marquardt,
    MenuButton::Rank,        MenuButton::UserSummary, MenuButton::Covariance,
    MenuButton::ParEstimate,
};

void setTenEnabled(MenuView& view, bool enabled) {
    for (MenuButton b : kNeedAlgorithmData) view.setButtonEnabled(b, enabled);
}

}  // namespace

// Sets every button from the flags, so it can be called in any state. A file name left over
// without InitializeAlready still keeps the ten disabled.
void applyWorkflowState(const ShellFlags& shell, const AlgSettings& alg, MenuView& view) {
    const bool initialized = shell.InitializeAlready;
    view.setButtonEnabled(MenuButton::Initialize, true);
    view.setButtonEnabled(MenuButton::LoadAlg, initialized);
    setTenEnabled(view, initialized && !alg.AlgFileName.empty());
    view.setButtonEnabled(MenuButton::Quit, true);
}

void setTwelveEnabled(MenuView& view, bool enabled) {
    view.setButtonEnabled(MenuButton::Initialize, enabled);
    view.setButtonEnabled(MenuButton::LoadAlg, enabled);
    setTenEnabled(view, enabled);
}

void showReadyState(MenuView& view) {
    setTwelveEnabled(view, true);
    view.focusButton(MenuButton::EditAlg);
    view.setButtonText(MenuButton::UserSummary, "Res&ults Summary",
                       "Produces a saveable summary (and perhaps plots) of model results for the "
                       "current parameter estimates");
}

bool Initialize_Question(Workspace& ws, Platform& platform, MenuView& view) {
    // Panels to clear on status bars 0 to 5; panels count from 1, so bar 3 loses panels 1 to 5.
    // This happens before the question, and a Cancel does not bring the texts back.
    static const int panelsCleared[6] = {2, 2, 3, 5, 2, 4};
    for (int bar = 0; bar < 6; ++bar) {
        for (int p = 1; p <= panelsCleared[bar]; ++p) platform.status.setPanel(bar, p, "");
    }
    if (ws.alg.AlgFileName.empty()) return true;

    int answer = platform.dialogs.msgBox(
        "Algorithm data will be lost during this initialization.\r\n\r\n"
        "  Do you need to save current algorithm data?",
        vbYesNoCancel + vbExclamation, "Initialize");
    if (answer == vbYes) {
        // Only a completed save lets the initialization go on; otherwise the name and the data
        // stay.
        if (saveAlgorithmData(ws, platform, view) != SaveResult::Saved) return false;
    } else if (answer != vbNo) {
        // Any answer but Yes or No counts as Cancel.
        return false;
    }
    ws.alg.AlgFileName.clear();
    view.setButtonEnabled(MenuButton::LoadAlg, true);
    setTenEnabled(view, false);
    return true;
}

}  // namespace qv
