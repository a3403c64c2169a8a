// What the initialization's data windows share. The reading, simulation and editor windows
// are fixed-size windows of their own over the main window, shown centred over it; the
// reading and the simulation windows offer the same choice of the model form, and either may
// end in the reset that follows the model's initialization.
#pragma once

#include <QGroupBox>
#include <QRadioButton>
#include <QWidget>
#include <functional>

#include "model/model_reset.h"
#include "shell/ui/owned_window.h"

namespace qv {

class frmInitialize;

// A fixed-size window of its own over the main window, owned by it, with a title and a close
// button only.
inline constexpr Qt::WindowFlags kFixedWindowFlags =
    kOwnedWindowFlags | Qt::MSWindowsFixedSizeDialogHint;

// Centres `window` over `over` and brings it to the front.
void showCentred(QWidget* window, const QWidget& over);

QRadioButton* optionButton(QWidget* parent, const char* name, const char* caption,
                           const char* toolTip);

// The frame "Fm_model_assumes" with the two model forms: party sizes the data collectors may
// mis-classify (optMisclassify) or catch rates that differ by party size (OptVariableMu).
struct ModelFormChoice {
    QGroupBox* frame;
    QRadioButton* optMisclassify;
    QRadioButton* OptVariableMu;
};
ModelFormChoice modelFormChoice(QWidget* parent);

// The reset's windows when a data window has initialized the model: `unloadWindow` closes
// the data window, then the initialization window is unloaded; the main menu is the main
// window's.
class DataWindowReset : public ResetWindows {
public:
    DataWindowReset(frmInitialize& init, std::function<void()> unloadWindow);

    void unloadDataWindows() override;
    void showMainMenu() override;
    MenuView& mainMenu() override;

private:
    frmInitialize& init_;
    std::function<void()> unloadWindow_;
};

}  // namespace qv
