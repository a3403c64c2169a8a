// The simulated data file window: the last simulated fleet as the text of a *.sim file, which
// the user may edit and save. A report window of the main window with a save of its own.
#pragma once

#include <functional>

#include "shell/ui/frmReport.h"

namespace qv {

class frmMain;

class frmSaveSim : public frmReport {
    Q_OBJECT
public:
    explicit frmSaveSim(frmMain& main);

    // Shows the window and builds the file text of the model's data set into it, yielding to
    // the event loop as it goes; meanwhile it can be neither saved nor closed, and a close
    // asked for waits until the text is there.
    void showSimulation();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void cmdSaveSim_Click();

    frmMain& main_;
    bool building_ = false;
    bool closeWaiting_ = false;
};

// The main window's one simulated data file window, made the first time it is asked for.
frmSaveSim& saveSimWindow(frmMain& main);

}  // namespace qv
