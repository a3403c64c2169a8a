/*
 * Runs the Marquardt command from the menu click to the menu's return and keeps the window it
 * reports in. The command passes the window to Marquardt_Command as its view, and button clicks
 * travel the other way, into the shared MarquardtState. Closing only hides the window, and open_
 * records whether it counts as open, so the same object serves later runs and ensureOpen has to
 * reset what the last one left behind.
 */
#include "minimize/ui/frmMarquardt.h"

#include <QCloseEvent>
#include <QFontDatabase>
#include <QResizeEvent>

#include "minimize/marquardt.h"
#include "minimize/marquardt_report.h"
#include "platform/qt/computation_hold.h"
#include "platform/qt/qt_platform.h"
#include "priors/ui/frmReviewPriors.h"
#include "shell/main_menu.h"
#include "shell/ui/child_window.h"
#include "shell/ui/frmMain.h"
#include "shell/ui/frmMenu.h"
#include "shell/ui/run_command.h"

namespace qv {

// The window is built but open_ stays false; the first view call that needs it goes through
// ensureOpen.
frmMarquardt::frmMarquardt(frmMain& main)
    : main_(main),
      ws_(main.ws()),
      cmdStop_(new QPushButton("&Interrupt", this)),
      rtbMarquardt_(new QPlainTextEdit(this)),
      cmdIteration_(new QPushButton("&Next iteration", this)),
      cmdContinue_(new QPushButton("&Continue", this)) {
    setObjectName("frmMarquardt");
    ComputationHold::keepOpen(this);  // the run's window: its interrupt and pause buttons

    cmdStop_->setObjectName("cmdStop");
    cmdStop_->setToolTip("Click here to interrupt the current minimization");
    rtbMarquardt_->setObjectName("rtbMarquardt");
    rtbMarquardt_->setLineWrapMode(QPlainTextEdit::NoWrap);
    cmdIteration_->setObjectName("cmdIteration");
    cmdIteration_->setToolTip("Click to pause minimization after each iteration");
    cmdContinue_->setObjectName("cmdContinue");
    cmdContinue_->setToolTip("Click to continue minimizing without pausing after each iteration");
    cmdContinue_->setDefault(true);
    for (QPushButton* b : {cmdIteration_, cmdContinue_}) {
        b->resize(twipsToPixels(2400), twipsToPixels(500));
        b->hide();
        b->setEnabled(false);
    }
    connect(cmdStop_, &QPushButton::clicked, this, [this] { cmdStop_Click(); });
    connect(cmdIteration_, &QPushButton::clicked, this, [this] { cmdIteration_Click(); });
    connect(cmdContinue_, &QPushButton::clicked, this, [this] { cmdContinue_Click(); });

    sub_ = addChildWindow(main.mdi(), this,
                          "Marquardt minimization (uses derivatives; works best when model "
                          "behaviour is close-to-linear; progress is insensitive to (non-zero) "
                          "step sizes)");
}

void frmMarquardt::layOut() {
    const int w = width();
    const int stopHeight = cmdStop_->sizeHint().height();
    cmdStop_->setGeometry(0, 0, w, stopHeight);
    const int boxHeight = height() - stopHeight - twipsToPixels(400);
    rtbMarquardt_->setGeometry(0, stopHeight, std::max(1, w - twipsToPixels(120)),
                               boxHeight > 0 ? boxHeight : rtbMarquardt_->height());
    cmdIteration_->move(twipsToPixels(11000), twipsToPixels(800));
    cmdContinue_->move(twipsToPixels(11000), twipsToPixels(1400));
    // The pause buttons lie over the text box's area, so they must be on top of it to be seen and
    // clicked.
    cmdIteration_->raise();
    cmdContinue_->raise();
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // The font depends on NFree, which can change between runs without any resize; that is why
    // ensureOpen calls layOut itself. With 25 free parameters the size is 10 points, with 26 it is
    // 8.
    fixed.setPointSize(ws_.free.NFree < 26 ? 10 : 8);
    rtbMarquardt_->setFont(fixed);
}

void frmMarquardt::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layOut();
}

void frmMarquardt::ensureOpen() {
    if (open_) return;
    open_ = true;
    // An earlier run may have changed the caption through setStopCaption or left the button
    // disabled after a click.
    cmdStop_->setText("&Interrupt");
    cmdStop_->setEnabled(true);
    rtbMarquardt_->clear();
    setPauseButtons(false);
    placeChildWindow(sub_, 500, 500, 14000, 9000);
    showChildWindow(main_.mdi(), sub_);
    layOut();
}

void frmMarquardt::showWindow() {
    ensureOpen();
    rtbMarquardt_->clear();
    // This has to follow ensureOpen, which enables the button on a newly opened window. It then
    // stays disabled until setStopEnabled(true).
    cmdStop_->setEnabled(false);
}

void frmMarquardt::setText(const std::string& text) {
    ensureOpen();
    rtbMarquardt_->setPlainText(QString::fromStdString(text));
}

void frmMarquardt::setStopEnabled(bool enabled) {
    ensureOpen();
    cmdStop_->setEnabled(enabled);
}

void frmMarquardt::setStopCaption(const std::string& caption) {
    ensureOpen();
    cmdStop_->setText(QString::fromStdString(caption));
}

void frmMarquardt::setPauseButtons(bool shown) {
    // Only showing the buttons may open the window. closeEvent hides them after clearing open_,
    // and an unconditional ensureOpen would open the window again in the middle of its closing.
    if (shown) ensureOpen();
    for (QPushButton* b : {cmdIteration_, cmdContinue_}) {
        b->setVisible(shown);
        b->setEnabled(shown);
    }
    if (shown) cmdContinue_->setFocus();
}

void frmMarquardt::closeWindow() {
    if (open_) sub_->close();
}

void frmMarquardt::cmdStop_Click() {
    Marquardt_cmdStop(ws_.minimize.marquardt, main_);
    // One click is enough: the button stays disabled until the run enables it or the window is
    // next opened.
    cmdStop_->setEnabled(false);
    setPauseButtons(false);
}

void frmMarquardt::cmdIteration_Click() {
    Marquardt_cmdIteration(ws_.minimize.marquardt);
    // The buttons go away with the answer, so a pause is answered once; the next pause has to show
    // them again.
    setPauseButtons(false);
}

void frmMarquardt::cmdContinue_Click() {
    Marquardt_cmdContinue(ws_.minimize.marquardt);
    setPauseButtons(false);
}

void frmMarquardt::closeEvent(QCloseEvent* event) {
    event->accept();
    // A close event for a window already closed ends here, so Marquardt_FormUnload runs once per
    // opening.
    if (!open_) return;
    open_ = false;
    rtbMarquardt_->clear();
    setPauseButtons(false);
    const bool showMenu = Marquardt_FormUnload(ws_, main_);
    // The surrounding subwindow is hidden rather than deleted, because marquardtWindow hands out
    // the same object again.
    sub_->hide();
    // A running command or computation brings the menu back itself when it ends.
    if (showMenu) main_.showMenu();
}

frmMarquardt& marquardtWindow(frmMain& main) {
    // The lookup relies on the object name set in the constructor; if the two names differed, each
    // call would make another window.
    if (auto* w = main.findChild<frmMarquardt*>("frmMarquardt")) return *w;
    return *new frmMarquardt(main);
}

void cmdMarquardt_Click(frmMenu& menu) {
    frmMain& main = menu.mainWindow();
    Workspace& ws = main.ws();
    Platform& platform = main.platform();
    MarquardtState& m = ws.minimize.marquardt;
    {
        // From here on closing the Marquardt window does not bring the main menu back.
        ComputationGuard running(ws);
        m.MarquardtRunning = -1;
        giveWayToRun(menu);
        const MarquardtObjective objective = modelObjective(ws, platform);
        // `objective` is a named local declared before the context, so it outlives it. Asking for
        // the window here also creates it on the first run.
        MarquardtContext cx{ws, platform, objective, marquardtWindow(main)};
        // The priors review opens only if the command returns true and priors are on, and still
        // within the guard's scope, before the menu returns.
        if (Marquardt_Command(cx) && ws.priors.PriorsOn) Show_ReviewPriors(main);
    }
    main.setApplicationMenuEnabled(true);
    main.showMenu();
    // The menu is fetched again and tested for null, as the main window may have none at this
    // point.
    if (frmMenu* shown = main.menu()) setTwelveEnabled(*shown, true);
    m.MarquardtRunning = 0;
}

}  // namespace qv
