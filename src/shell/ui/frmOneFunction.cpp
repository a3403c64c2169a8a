#include "shell/ui/frmOneFunction.h"

#include <QFontDatabase>
#include <QVBoxLayout>

#include "minimize/objective.h"
#include "platform/qt/qt_platform.h"
#include "shell/ui/frmMain.h"
#include "shell/ui/frmMenu.h"

namespace qv {

frmOneFunction::frmOneFunction(frmMain& main)
    : main_(main), sub_(new QMdiSubWindow), rtbOneFunction_(new QPlainTextEdit(this)) {
    setObjectName("frmOneFunction");
    sub_->setObjectName("frmOneFunctionWindow");
    sub_->setAttribute(Qt::WA_DeleteOnClose, false);
    sub_->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    sub_->setWindowTitle("One function call");
    rtbOneFunction_->setObjectName("rtbOneFunction");
    rtbOneFunction_->setLineWrapMode(QPlainTextEdit::NoWrap);
    rtbOneFunction_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(rtbOneFunction_);
    sub_->setWidget(this);
    main.mdi()->addSubWindow(sub_);
    sub_->hide();
}

void frmOneFunction::showWindow() {
    if (!open_) {
        open_ = true;
        sub_->resize(twipsToPixels(14000), twipsToPixels(6000));
        sub_->move(twipsToPixels(500), twipsToPixels(500));
    }
    sub_->show();
    show();  // closing the window hides its inner widget too
    sub_->raise();
    main_.mdi()->setActiveSubWindow(sub_);
}

void frmOneFunction::setReport(const std::string& text) {
    rtbOneFunction_->setPlainText(QString::fromStdString(text));
}

void frmOneFunction::closeEvent(QCloseEvent* event) {
    event->accept();
    if (!open_) return;
    open_ = false;
    rtbOneFunction_->clear();
    sub_->hide();
    main_.showMenu();
}

frmOneFunction& oneFunctionWindow(frmMain& main) {
    if (auto* w = main.findChild<frmOneFunction*>("frmOneFunction")) return *w;
    return *new frmOneFunction(main);
}

void cmdOneFunction_Click(frmMenu& menu) {
    frmMain& main = menu.mainWindow();
    Workspace& ws = main.ws();
    Platform& platform = main.platform();
    main.closeRunWindows();
    setTwelveEnabled(menu, false);
    main.unloadMenu();
    main.setApplicationMenuEnabled(false);
    OneFunction_Run(ws, platform, oneFunctionWindow(main),
                    [&](std::vector<double>& vec, std::int32_t callCode) {
                        return Evaluate_Objective(ws, platform, vec, callCode);
                    });
    main.setApplicationMenuEnabled(true);
}

}  // namespace qv
