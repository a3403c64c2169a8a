#include "shell/ui/frmReport.h"

#include <QFontDatabase>
#include <QTextCursor>
#include <QVBoxLayout>

#include "platform/qt/qt_platform.h"
#include "shell/report_file.h"
#include "shell/ui/frmMain.h"

namespace qv {

frmReport::frmReport(frmMain& main, ReportDesign design)
    : main_(main),
      design_(std::move(design)),
      sub_(new QMdiSubWindow),
      cmdSave_(new QPushButton(QString::fromStdString(design_.buttonCaption), this)),
      box_(new QPlainTextEdit(this)) {
    setObjectName(QString::fromStdString(design_.windowName));
    sub_->setObjectName(QString::fromStdString(design_.windowName + "Window"));
    sub_->setAttribute(Qt::WA_DeleteOnClose, false);
    sub_->setWindowTitle(QString::fromStdString(design_.caption));
    cmdSave_->setObjectName(QString::fromStdString(design_.buttonName));
    cmdSave_->setToolTip(QString::fromStdString(design_.buttonToolTip));
    box_->setObjectName(QString::fromStdString(design_.boxName));
    box_->setLineWrapMode(QPlainTextEdit::NoWrap);  // long table lines stay whole
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSize(9);
    box_->setFont(font);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(cmdSave_);
    column->addWidget(box_, 1);
    sub_->setWidget(this);
    main.mdi()->addSubWindow(sub_);
    sub_->hide();
    connect(cmdSave_, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
}

void frmReport::showWindow() {
    if (!open_) {
        open_ = true;
        sub_->resize(twipsToPixels(design_.widthTwips), twipsToPixels(design_.heightTwips));
        sub_->move(twipsToPixels(design_.leftTwips), twipsToPixels(design_.topTwips));
    }
    sub_->show();
    show();  // closing the window hides its inner widget too
    sub_->raise();
    main_.mdi()->setActiveSubWindow(sub_);
}

void frmReport::setText(const std::string& text, bool cursorAtEnd) {
    QString shown = QString::fromStdString(text);
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    box_->setPlainText(shown);
    QTextCursor cursor = box_->textCursor();
    cursor.movePosition(cursorAtEnd ? QTextCursor::End : QTextCursor::Start);
    box_->setTextCursor(cursor);
    box_->ensureCursorVisible();
}

std::string frmReport::text() const {
    return box_->toPlainText().toStdString();
}

void frmReport::setBuilding(bool building) {
    building_ = building;
    cmdSave_->setEnabled(!building);
}

void frmReport::closeEvent(QCloseEvent* event) {
    if (building_) {
        event->ignore();
        return;
    }
    event->accept();
    if (!open_) return;
    open_ = false;
    box_->clear();
    sub_->hide();
    if (onClosed_) onClosed_();
}

void frmReport::cmdSave_Click() {
    std::string text = this->text();
    if (Save_Report(main_.platform().dialogs, design_.save, text) == SaveResult::Saved) {
        setText(text, false);
    }
}

}  // namespace qv
