/*
 * Evaluates the objective once from the main menu and shows the report in a child window that is
 * kept and reused. The command clears the way with giveWayToRun, then hands the window to
 * OneFunction_Run as its view. Closing the window empties and hides it and brings the main menu
 * back.
 */
#include "shell/ui/frmOneFunction.h"

#include <QFontDatabase>
#include <QVBoxLayout>

#include "minimize/objective.h"
#include "priors/ui/frmReviewPriors.h"
#include "shell/ui/child_window.h"
#include "shell/ui/frmMain.h"
#include "shell/ui/frmMenu.h"
#include "shell/ui/run_command.h"

namespace qv {

frmOneFunction::frmOneFunction(frmMain& main)
    : main_(main), rtbOneFunction_(new QPlainTextEdit(this)) {
    setObjectName("frmOneFunction");
    rtbOneFunction_->setObjectName("rtbOneFunction");
    rtbOneFunction_->setLineWrapMode(QPlainTextEdit::NoWrap);
    rtbOneFunction_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(rtbOneFunction_);
    sub_ = addChildWindow(main.mdi(), this, "One function call",
                          Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
}

void frmOneFunction::showWindow() {
    if (!open_) {
        open_ = true;
        placeChildWindow(sub_, 500, 500, 14000, 6000);
    }
    showChildWindow(main_.mdi(), sub_);
}

void frmOneFunction::setReport(const std::string& text) {
    rtbOneFunction_->setPlainText(QString::fromStdString(text));
}

void frmOneFunction::closeEvent(QCloseEvent* event) {
    event->accept();
    // Once the window is closed, a further close event stops here, so the main menu is not shown a
    // second time.
    if (!open_) return;
    open_ = false;
    rtbOneFunction_->clear();
    sub_->hide();
    main_.showMenu();
}

// Finds the window by the objectName that the constructor sets; if the two strings differed, the
// lookup would miss it and build another window.
frmOneFunction& oneFunctionWindow(frmMain& main) {
    if (auto* w = main.findChild<frmOneFunction*>("frmOneFunction")) return *w;
    return *new frmOneFunction(main);
}

void cmdOneFunction_Click(frmMenu& menu) {
    frmMain& main = menu.mainWindow();
    Workspace& ws = main.ws();
    Platform& platform = main.platform();
    giveWayToRun(menu);
    OneFunction_Run(ws, platform, oneFunctionWindow(main), programObjective(ws, platform));
    if (ws.priors.PriorsOn) Show_ReviewPriors(main);
    // Undoes the disabling done by giveWayToRun. The main menu itself comes back through
    // closeEvent.
    main.setApplicationMenuEnabled(true);
}

}  // namespace qv
