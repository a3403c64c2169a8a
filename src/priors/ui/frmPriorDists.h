// The window "Prior distribution statistics": a report window holding the table of the last
// prior profile, which the user may edit and save as a *.pdp file.
#pragma once

#include "shell/ui/frmReport.h"

namespace qv {

class frmMain;

class frmPriorDists : public frmReport {
    Q_OBJECT
public:
    // Its closing empties the progress panel, which still shows the profile's last point.
    explicit frmPriorDists(frmMain& main);
};

// The main window's one statistics window, made the first time it is asked for.
frmPriorDists& priorDistsWindow(frmMain& main);

// The table of the workspace's prior profile with its mean, mode value, mode minus mean and
// SD, shown in the statistics window.
void Save_PriorDists(frmMain& main, double EstEV, double ProfMode, double EstDiff, double EstSE);

}  // namespace qv
