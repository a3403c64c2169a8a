// The windows "Maximum likelihood statistics" and "Bayesian statistics": report windows
// holding the table of the last maximum-likelihood or posterior profile, which the user may
// edit and save as a *.mlc or *.pos file.
#pragma once

#include "evaluate/profile.h"
#include "shell/ui/frmReport.h"

namespace qv {

class frmMain;

class frmMaxLike : public frmReport {
    Q_OBJECT
public:
    // Its closing shows the main menu again.
    explicit frmMaxLike(frmMain& main);
};

class frmBayesian : public frmReport {
    Q_OBJECT
public:
    // Its closing gives the main menu back when the priors windows hid it, then empties the
    // progress panel.
    explicit frmBayesian(frmMain& main);
};

// The main window's one window of each kind, made the first time it is asked for.
frmMaxLike& maxLikeWindow(frmMain& main);
frmBayesian& bayesianWindow(frmMain& main);

// The table of the workspace's profile with the statistics `stats`, shown in its window.
void Show_MaxLike_Data(frmMain& main, const ProfileStats& stats);
void Show_Posterior_Data(frmMain& main, const ProfileStats& stats);

// The window of each kind closed, when it is open, as a profile of its kind that was computed
// ends with nothing to show.
void Close_MaxLike_Data(frmMain& main);
void Close_Posterior_Data(frmMain& main);

}  // namespace qv
