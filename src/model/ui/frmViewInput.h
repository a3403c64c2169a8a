// The data preview: the trip data file just chosen in the reading window, which the user may
// edit and re-save as a *.dat file. A report window of the main window with a save of its own.
#pragma once

#include <functional>

#include "shell/ui/frmReport.h"

namespace qv {

class frmMain;

class frmViewInput : public frmReport {
    Q_OBJECT
public:
    explicit frmViewInput(frmMain& main);

    // Shows the file DataFileName; `back` runs when the window closes. A file that cannot be
    // read is reported, and `back` runs at once.
    void preview(std::function<void()> back);

private:
    void cmdViewInput_Click();

    frmMain& main_;
    std::function<void()> back_;
};

// The main window's one preview window, made the first time it is asked for.
frmViewInput& viewInputWindow(frmMain& main);

}  // namespace qv
