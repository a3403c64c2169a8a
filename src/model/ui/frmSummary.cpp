/*
 * Shows the model's results summary in a report window. The results button clears the run windows
 * and the menu away, then hands the window to Results_Summary, which fills it through the
 * SummaryView interface. Closing the window brings the main menu back.
 */
#include "model/ui/frmSummary.h"

#include "model/summary.h"
#include "shell/ui/frmMain.h"
#include "shell/ui/frmMenu.h"

namespace qv {

namespace {

ReportDesign summaryDesign() {
    ReportDesign d;
    d.windowName = "frmSummary";
    d.caption = "Tidemoor results summary";
    d.buttonName = "cmdSaveSummary";
    d.buttonCaption = "&Save summary as...";
    d.boxName = "rtbOut";
    d.save.title = "Save summary in...";
    d.save.filter = "All Files (*.*)|*.*|Output files (*.qvo)|*.qvo";
    // Filters count from 1, so 2 preselects the *.qvo pair, not all files.
    d.save.filterIndex = 2;
    d.save.fileName = "Sport_tidemoor_results.qvo";
    d.leftTwips = 500;
    d.topTwips = 1000;
    d.widthTwips = 14000;
    d.heightTwips = 10010;
    return d;
}

}  // namespace

frmSummary::frmSummary(frmMain& main) : frmReport(main, summaryDesign()) {
    setOnClosed([&main] { main.showMenu(); });
}

frmSummary& summaryWindow(frmMain& main) {
    if (auto* w = main.findChild<frmSummary*>("frmSummary")) return *w;
    return *new frmSummary(main);
}

void cmdUserSummary_Click(frmMenu& menu) {
    frmMain& main = menu.mainWindow();
    main.closeRunWindows();
    main.unloadMenu();
    main.setApplicationMenuEnabled(false);
    frmSummary& window = summaryWindow(main);
    // Held until Results_Summary returns, so a half-built summary cannot be saved.
    window.setBuilding(true);
    Results_Summary(main.ws(), main.platform(), window);
    window.setBuilding(false);
    main.setApplicationMenuEnabled(true);
}

}  // namespace qv
