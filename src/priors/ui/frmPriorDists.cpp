/*
 * Gives a report window its captions, file filter and place for prior statistics, and fills it
 * with the table of a prior profile. Save_PriorDists fetches the single window through
 * priorDistsWindow, shows it, and only then builds the table from the workspace and hands it over.
 */
#include "priors/ui/frmPriorDists.h"

#include "evaluate/profile_table.h"
#include "shell/alg_file.h"
#include "shell/ui/frmMain.h"

namespace qv {

namespace {

ReportDesign priorDistsDesign(const Clock& clock) {
    ReportDesign d;
    d.windowName = "frmPriorDists";
    d.caption = "Prior distribution statistics";
    d.buttonName = "cmdSavePriorDists";
    d.buttonCaption = "&Save Bayesian prior distribution data as...";
    d.buttonToolTip = "Saves the (possibly edited) output appearing in the textbox below";
    d.boxName = "rtbPriorDists";
    d.save.title = "Save Bayesian prior values in...";
    d.save.filter = "All files (*.*)|*.*|Bayesian prior distribution files (*.pdp)|*.pdp";
    d.save.filterIndex = 2;
    // The name is made when it is asked for, not when the window is built. The clock is held by
    // reference, so it has to outlive the design.
    d.proposedName = [&clock] { return defaultFileName(clock, ".pdp"); };
    d.leftTwips = 1140;
    d.topTwips = 1395;
    d.widthTwips = 6690;
    d.heightTwips = 5940;
    return d;
}

}  // namespace

frmPriorDists::frmPriorDists(frmMain& main)
    : frmReport(main, priorDistsDesign(main.platform().clock)) {
    setOnClosed([&main] {
        main.platform().status.setPanel(5, 1, "");
        main.platform().events.yield();
    });
}

frmPriorDists& priorDistsWindow(frmMain& main) {
    // The name has to match the window's object name, or each request would make another window.
    if (auto* w = main.findChild<frmPriorDists*>("frmPriorDists")) return *w;
    return *new frmPriorDists(main);
}

// Writes no file itself; it only puts the table on the screen.
void Save_PriorDists(frmMain& main, double EstEV, double ProfMode, double EstDiff, double EstSE) {
    frmPriorDists& window = priorDistsWindow(main);
    window.showWindow();
    const std::string OutText =
        Profile_Table(main.ws().eval, EstEV, ProfMode, EstDiff, EstSE, ProfileTableKind::Prior);
    window.setText(OutText, false);
}

}  // namespace qv
