/*
 * Builds the two windows that show a finished profile as an editable table and says what happens
 * when they close. Each window is a frmReport set up by its own ReportDesign; the Show functions
 * build the table text from the workspace's profile and the given statistics and put it into the
 * window, and the Close functions close a window that is open. Windows are found by object name,
 * so the names in the designs and in the lookups must agree.
 */
#include "evaluate/ui/profile_table_windows.h"

#include "evaluate/profile_table.h"
#include "shell/ui/frmMain.h"

namespace qv {

namespace {

ReportDesign maxLikeDesign() {
    ReportDesign d;
    d.windowName = "frmMaxLike";
    d.caption = "Maximum likelihood statistics";
    d.buttonName = "cmdSaveML";
    d.buttonCaption = "&Save maximum-likelihood data as...";
    d.boxName = "rtbMaxLike";
    d.save.title = "Save maximum-likelihood values in...";
    d.save.filter = "All files (*.*)|*.*|Max-like files (*.mlc)|*.mlc";
    // The filter string holds two pairs of description and pattern; 2 selects the second, *.mlc,
    // which matches datedExtension.
    d.save.filterIndex = 2;
    d.datedExtension = ".mlc";
    d.leftTwips = 525;
    d.topTwips = 2070;
    d.widthTwips = 6690;
    d.heightTwips = 5940;
    return d;
}

// Differs from maxLikeDesign() in names, captions, file type and place; the size is the same.
// windowName must stay equal to the name that bayesianWindow() and Close_Posterior_Data() look
// for.
ReportDesign bayesianDesign() {
    ReportDesign d;
    d.windowName = "frmBayesian";
    d.caption = "Bayesian statistics";
    d.buttonName = "cmdSaveBayesian";
    d.buttonCaption = "&Save Bayesian posterior distribution data as...";
    d.boxName = "rtbBayesian";
    d.save.title = "Save Bayesian posterior values in...";
    d.save.filter = "All files (*.*)|*.*|Bayesian posterior files (*.pos)|*.pos";
    d.save.filterIndex = 2;
    d.datedExtension = ".pos";
    d.leftTwips = 1140;
    d.topTwips = 1395;
    d.widthTwips = 6690;
    d.heightTwips = 5940;
    return d;
}

void showTable(frmMain& main, frmReport& window, const ProfileStats& stats, ProfileTableKind kind) {
    // The text is built from the workspace's profile state, so this has to run before another
    // profile overwrites that state; `stats` alone is not enough.
    const std::string OutText = Profile_Table(main.ws().eval, stats.EstEV, main.ws().eval.ProfMode,
                                              stats.EstDiff, stats.EstSE, kind);
    window.showWindow();
    window.setText(OutText, false);
}

template <class Window>
void closeIfOpen(frmMain& main, const char* name) {
    // Does nothing when the window was never made or is not open. Otherwise the subwindow is
    // closed, not just hidden.
    if (auto* w = main.findChild<Window*>(name); w && w->isOpen()) w->subWindow()->close();
}

}  // namespace

frmMaxLike::frmMaxLike(frmMain& main) : frmReport(main, maxLikeDesign()) {
    // The callback holds a reference to the main window, which therefore has to outlive this one.
    setOnClosed([&main] { main.showMenu(); });
}

frmBayesian::frmBayesian(frmMain& main) : frmReport(main, bayesianDesign()) {
    setOnClosed([&main] {
        PriorSet& priors = main.ws().priors;
        // The menu comes back only if the flag is set. It is cleared first, so one hiding by the
        // priors windows is answered by one showing.
        if (priors.MenuHiddenByPriors) {
            priors.MenuHiddenByPriors = false;
            main.showMenu();
        }
        main.platform().status.setPanel(5, 1, "");
        main.platform().events.yield();
    });
}

frmMaxLike& maxLikeWindow(frmMain& main) {
    if (auto* w = main.findChild<frmMaxLike*>("frmMaxLike")) return *w;
    return *new frmMaxLike(main);
}

frmBayesian& bayesianWindow(frmMain& main) {
    if (auto* w = main.findChild<frmBayesian*>("frmBayesian")) return *w;
    return *new frmBayesian(main);
}

void Show_MaxLike_Data(frmMain& main, const ProfileStats& stats) {
    showTable(main, maxLikeWindow(main), stats, ProfileTableKind::MaxLike);
}

void Show_Posterior_Data(frmMain& main, const ProfileStats& stats) {
    showTable(main, bayesianWindow(main), stats, ProfileTableKind::Posterior);
}

void Close_MaxLike_Data(frmMain& main) {
    closeIfOpen<frmMaxLike>(main, "frmMaxLike");
}

void Close_Posterior_Data(frmMain& main) {
    closeIfOpen<frmBayesian>(main, "frmBayesian");
}

}  // namespace qv
