// The review window: the report window that shows the review of the estimates against their
// priors, from which the (possibly edited) text is saved as a *.rvp file.
#pragma once

#include "shell/ui/frmReport.h"

namespace qv {

class frmMain;

class frmReviewPriors : public frmReport {
    Q_OBJECT
public:
    explicit frmReviewPriors(frmMain& main);
};

// Reviews the current parameter values against the priors (Review_Priors) and shows the
// text in the main window's one review window, made the first time it is asked for. Called
// after a reported result while priors are on.
void Show_ReviewPriors(frmMain& main);

}  // namespace qv
