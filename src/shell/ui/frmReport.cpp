/*
 * Builds a report window from a ReportDesign and saves its text through Save_Report. A caller
 * shows the window, fills it with setText and may lock it with setBuilding while the report grows.
 * The save button takes the text as the user has edited it, and closing empties the box, hides the
 * window and runs the callback.
 */
#include "shell/ui/frmReport.h"

#include <QFontDatabase>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>

#include "shell/alg_file.h"
#include "shell/report_file.h"
#include "shell/ui/child_window.h"
#include "shell/ui/frmMain.h"

namespace qv {

// The parameter is moved into design_, so everything after that reads design_, not design. Members
// are built in order of declaration, so design_ must stay declared before cmdSave_, which takes
// its caption from it.
frmReport::frmReport(frmMain& main, ReportDesign design)
    : main_(main),
      design_(std::move(design)),
      cmdSave_(new QPushButton(QString::fromStdString(design_.buttonCaption), this)),
      box_(new QPlainTextEdit(this)) {
    setObjectName(QString::fromStdString(design_.windowName));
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
    sub_ = addChildWindow(main.mdi(), this, QString::fromStdString(design_.caption));
    connect(cmdSave_, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
}

void frmReport::showWindow() {
    // Only the step from closed to open places the window; showing one that is already open leaves
    // it where the user has moved it.
    if (!open_) {
        open_ = true;
        placeChildWindow(sub_, design_.leftTwips, design_.topTwips, design_.widthTwips,
                         design_.heightTwips);
    }
    showChildWindow(main_.mdi(), sub_);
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
    // The raw text keeps every character as shown (the plain text would turn no-break spaces
    // into blanks); only the ends of its paragraphs and lines become line feeds.
    QString raw = box_->document()->toRawText();
    // A document holding "a", a paragraph separator and "b" comes out as "a\nb".
    for (QChar& ch : raw) {
        if (ch == QChar::ParagraphSeparator || ch == QChar::LineSeparator) ch = u'\n';
    }
    return raw.toStdString();
}

void frmReport::setBuilding(bool building) {
    building_ = building;
    cmdSave_->setEnabled(!building);
}

void frmReport::closeEvent(QCloseEvent* event) {
    // When the close is refused, the text stays and onClosed_ does not run.
    if (!acceptClose(event, building_, open_)) return;
    box_->clear();
    sub_->hide();
    if (onClosed_) onClosed_();
}

void frmReport::cmdSave_Click() {
    std::string text = this->text();
    // A copy, so that the dated name is made afresh at each save and design_.save keeps its own.
    FileDialogRequest request = design_.save;
    if (!design_.datedExtension.empty())
        request.fileName = defaultFileName(main_.platform().clock, design_.datedExtension);
    if (Save_Report(main_.platform().dialogs, request, text) == SaveResult::Saved) {
        // Refilling the box moves the cursor to the top and drops the undo history. With any other
        // result the box is left untouched.
        setText(text, false);
    }
}

}  // namespace qv
