/*
 * Runs the covariance command and the chooser that follows it. cmdCovariance_Click either reopens
 * the chooser on the last results or runs the calculator, which reaches the windows through
 * CovarianceWindows and opens the chooser when it is done. showChooser() takes hold of the
 * workspace's last snapshot, cmdScreen_Click() builds the report from it into the progress window,
 * and cmdFile_Click() saves what that window's box then holds. The steps go in that order, as the
 * save button is enabled only after a report was built. Closing the chooser closes the progress
 * window too and gives the menus back if no computation is running.
 */
#include "evaluate/ui/frmCovDisplay.h"

#include <QCloseEvent>

#include "evaluate/covariance.h"
#include "evaluate/covariance_report.h"
#include "evaluate/ui/frmCovData.h"
#include "minimize/marquardt_view.h"
#include "platform/qt/qt_platform.h"
#include "shell/main_menu.h"
#include "shell/ui/child_window.h"
#include "shell/ui/fit_to_font.h"
#include "shell/ui/frmAlgo.h"
#include "shell/ui/frmMain.h"
#include "shell/ui/frmMenu.h"
#include "shell/ui/run_command.h"

namespace qv {

namespace {

constexpr const char* kExplanation =
    "If the results for numerically calculated SEs etc. are similar for all three grids,"
    " then the model's behaviour can be considered to be 'close-to-linear' and the"
    " uncertainty around the parameter estimates can be considered to be"
    " represented by a normal distribution.  Else the SEs etc. are probably"
    " inaccurate and parameter uncertainty is more difficult to interpret.  This"
    " problem tends to diminish as sample size increases and the central limit"
    " theorem starts to apply.  Alternatively, you can choose the option 'Evaluate"
    " estimates' from the Main Menu, then use maximum-likelihood or Bayesian"
    " utilities to evaluate parameter uncertainty.";

// The three buttons differ only in name, caption and top. Tops of 720, 1440 and 2160 twips with a
// height of 615 leave a gap of 105 twips between neighbours.
QPushButton* chooserButton(QWidget* parent, const char* name, const char* caption, int yTwips) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setGeometry(twipsToPixels(240), twipsToPixels(yTwips), twipsToPixels(2955),
                   twipsToPixels(615));
    return b;
}

// The windows as the covariance calculator drives them: the progress window, the algorithm
// data editor and the chooser.
class CovarianceWindows : public CovarianceView {
public:
    // Only the main window is kept. The progress window and the chooser are looked up again at
    // each call, so they are made at the first call that needs them.
    explicit CovarianceWindows(frmMain& main) : main_(main) {}
    void startRun() override { covDataWindow(main_).startRun(); }
    void appendProgress(const std::string& text) override {
        covDataWindow(main_).appendProgress(text);
    }
    void enableStop() override { covDataWindow(main_).enableStop(); }
    void showEditor() override { Show_AlgEditor(main_); }
    void showDisplay() override { covDisplayWindow(main_).showChooser(); }

private:
    frmMain& main_;
};

}  // namespace

// The object name set here is the key by which covDisplayWindow() and openCovDisplay() find the
// chooser again, so the three places must change together.
frmCovDisplay::frmCovDisplay(frmMain& main)
    : main_(main),
      lblCovDisplay_(new QLabel(this)),
      cmdScreen_(chooserButton(this, "cmdScreen", "Display results on &screen", 720)),
      cmdFile_(chooserButton(this, "cmdFile", "Save &covariance results as...", 1440)),
      cmdFinish_(chooserButton(this, "cmdFinish", "&Finish display", 2160)),
      txtExplain_(new QPlainTextEdit(this)) {
    setObjectName("frmCovDisplay");
    lblCovDisplay_->setObjectName("lblCovDisplay");
    lblCovDisplay_->setTextFormat(Qt::PlainText);
    lblCovDisplay_->setGeometry(twipsToPixels(240), twipsToPixels(120), twipsToPixels(2955),
                                twipsToPixels(480));
    cmdFile_->setToolTip("Saves the (possibly edited) covariance output");
    txtExplain_->setObjectName("txtExplain");
    txtExplain_->setGeometry(twipsToPixels(240), twipsToPixels(3060), twipsToPixels(2955),
                             twipsToPixels(3435));
    connect(cmdScreen_, &QPushButton::clicked, this, [this] { cmdScreen_Click(); });
    connect(cmdFile_, &QPushButton::clicked, this, [this] { cmdFile_Click(); });
    connect(cmdFinish_, &QPushButton::clicked, this, [this] { sub_->close(); });
    // A fixed single border: no maximize button, no resizing.
    sub_ = addChildWindow(main.mdi(), this, "Covariance data",
                          Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
}

void frmCovDisplay::showChooser() {
    Workspace& ws = main_.ws();
    // Sharing ownership of the snapshot keeps it alive while the chooser holds it, even when a
    // later run puts another one in CovLast.
    shown_ = ws.eval.CovLast;
    main_.unloadMenu();
    lblCovDisplay_->setText(ws.eval.CovDisplayMode == "1" ? "Calculation completed. Do you wish to:"
                                                          : "Do you wish to:");
    // Placed at the first opening only; later openings leave the window where the user moved it.
    if (!placed_) {
        placed_ = true;
        placeChildWindow(sub_, 11000, 1200, 3450, 6840);
    }
    // Fitted to each caption: the one of a finished run is longer than the one of the last
    // results.
    sub_->setFixedSize(sub_->size() + fitToFont(this, sub_->contentsRect().size()));
    open_ = true;
    showChildWindow(main_.mdi(), sub_);
    cmdScreen_->setEnabled(true);
    // A report left in the box by an earlier opening cannot be saved from here: the user first has
    // to build the one that belongs to shown_.
    cmdFile_->setEnabled(false);
    txtExplain_->setPlainText(kExplanation);
    cmdScreen_->setFocus();
    main_.setPanel(5, 1, "");
    main_.platform().events.yield();
}

// Hiding sends no close event, so closeEvent() does not run: the progress window stays and the
// main menu does not come back in the middle of starting a new run. Does nothing when the chooser
// is not open.
void frmCovDisplay::unloadQuietly() {
    if (!open_) return;
    open_ = false;
    sub_->hide();
}

void frmCovDisplay::reportCollated() {
    cmdScreen_->setEnabled(true);
}

void frmCovDisplay::bringToFront() {
    if (open_) showChildWindow(main_.mdi(), sub_);
}

// Does nothing without a snapshot. The button is disabled first so that a second click cannot
// start another build while this one is going on; reportCollated() or the next showChooser()
// enables it again.
void frmCovDisplay::cmdScreen_Click() {
    if (!shown_) return;
    cmdScreen_->setEnabled(false);
    frmCovData& data = covDataWindow(main_);
    {
        // While the report is built, neither window can close and nothing brings the main
        // menu back.
        const ComputationGuard building(main_.ws());
        // building_ makes this window refuse to close, setBuilding() does the same for the
        // progress window. Both must be cleared again after the build, or neither window could be
        // closed any more.
        building_ = true;
        data.setBuilding(true);
        Collate_Covariance_Output(*shown_, data, main_.platform());
        data.setBuilding(false);
        building_ = false;
    }
    // Reached after the guard's block has ended, so saving becomes possible once the workspace is
    // free again.
    cmdFile_->setEnabled(true);
}

// The text comes from the box and not from the snapshot, so the user's edits are saved with it.
// The box is written again only after SaveResult::Saved; on another result it stays as it was.
void frmCovDisplay::cmdFile_Click() {
    frmCovData& data = covDataWindow(main_);
    std::string text = data.text();
    Platform& platform = main_.platform();
    if (Save_CovReport(platform.dialogs, platform.clock, main_.ws().alg.AlgFileTitle, text) ==
        SaveResult::Saved)
        data.setText(text);
}

// A refused close ends here with nothing changed. Otherwise the progress window goes with the
// chooser, but the menus return only when no computation is running, since a run that holds the
// workspace must not find them usable.
void frmCovDisplay::closeEvent(QCloseEvent* event) {
    if (!acceptClose(event, building_, open_)) return;
    sub_->hide();
    covDataWindow(main_).unload();
    if (!main_.ws().computationRunning()) {
        main_.showMenu();
        main_.setApplicationMenuEnabled(true);
    }
    main_.setPanel(5, 1, "");
    main_.platform().events.yield();
}

frmCovDisplay& covDisplayWindow(frmMain& main) {
    if (auto* w = main.findChild<frmCovDisplay*>("frmCovDisplay")) return *w;
    return *new frmCovDisplay(main);
}

// Unlike covDisplayWindow() this makes no window, so asking whether a chooser is open has no side
// effect.
frmCovDisplay* openCovDisplay(frmMain& main) {
    auto* w = main.findChild<frmCovDisplay*>("frmCovDisplay");
    return w && w->isOpen() ? w : nullptr;
}

void cmdCovariance_Click(frmMenu& menu) {
    frmMain& main = menu.mainWindow();
    Workspace& ws = main.ws();
    Platform& platform = main.platform();
    giveWayToRun(menu);
    if (ws.eval.CovDone && ws.eval.CovLast &&
        platform.dialogs.msgBox("View the last set of calculated covariance results?",
                                vbYesNo + vbQuestion, "Covariance") == vbYes) {
        // Mode "0" makes showChooser() leave out the words "Calculation completed." from its
        // label.
        ws.eval.CovDisplayMode.assign(1, '0');
        covDisplayWindow(main).showChooser();  // it brings "&Application" back as it closes
        return;
    }
    // A new calculation takes the place of an earlier run's chooser.
    if (frmCovDisplay* earlier = openCovDisplay(main)) earlier->unloadQuietly();
    CovarianceOutcome outcome = CovarianceOutcome::Cancelled;
    {
        // The guard lives only for this block: it is gone before the menus are brought back below.
        // That is why outcome is declared outside.
        const ComputationGuard running(ws);
        Size_Covariance_Arrays(ws);
        CovarianceWindows windows(main);
        const MarquardtObjective objective = modelObjective(ws, platform);
        CovarianceRun run{ws, platform, windows, objective};
        outcome = Covariance_Calculator(run);
    }
    // Only a run that reached the chooser counts. After another outcome the next click skips the
    // question about the last results and calculates again.
    ws.eval.CovDone = outcome == CovarianceOutcome::Displayed;
    // After a cancel no chooser is open whose closing would bring the main menu back, so it is
    // done here. The menu pointer is tested because it can be null.
    if (outcome == CovarianceOutcome::Cancelled) {
        main.showMenu();
        if (frmMenu* shown = main.menu()) setTwelveEnabled(*shown, true);
    }
    main.setApplicationMenuEnabled(true);
}

}  // namespace qv
