/*
 * Sets up a report window for the priors review and refills it on each request. Show_ReviewPriors
 * computes the text first, which also brings the stored prior values up to the current estimates,
 * and then finds or makes the window, shows it and hands it the text.
 */
#include "priors/ui/frmReviewPriors.h"

#include "priors/review_priors.h"
#include "shell/ui/frmMain.h"

namespace qv {

namespace {

ReportDesign reviewDesign() {
    ReportDesign d;
    d.windowName = "frmReviewPriors";
    d.caption = "Review priors ";
    d.buttonName = "cmdSaveReview";
    d.buttonCaption = "Save review of prior distribution likelihoods as...";
    d.boxName = "rtbReviewPriors";
    d.save.title = "Save review in...";
    d.save.filter = "All files (*.*)|*.*|Review priors files (*.rvp)|*.rvp";
    d.save.filterIndex = 2;
    d.datedExtension = ".rvp";
    d.leftTwips = 555;
    d.topTwips = 1350;
    d.widthTwips = 12495;
    d.heightTwips = 5625;
    return d;
}

}  // namespace

// The flags are set in the body because the subwindow they belong to comes from frmReport, whose
// constructor has to finish first.
frmReviewPriors::frmReviewPriors(frmMain& main) : frmReport(main, reviewDesign()) {
    // No maximize and minimize buttons.
    subWindow()->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
}

void Show_ReviewPriors(frmMain& main) {
    Workspace& ws = main.ws();
    const std::string text = Review_Priors(ws.priors, ws.par, ws.eval.InvLikeConst);
    // Found by type and object name, so a second review reuses the window.
    auto* window = main.findChild<frmReviewPriors*>("frmReviewPriors");
    if (!window) window = new frmReviewPriors(main);
    window->showWindow();
    window->setText(text, false);
}

}  // namespace qv
