/*
 * Shows the progress of a covariance run and then its report in one text box, under a button whose
 * caption decides what a click does. startRun resets the box and button, appendProgress adds text
 * while the run goes on, and setReportText replaces it with the report. The window opens itself on
 * the first text and is hidden on closing. It works with the frmCovDisplay chooser whenever that
 * is open.
 */
#include "evaluate/ui/frmCovData.h"

#include <QCloseEvent>
#include <QFontDatabase>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "evaluate/ui/frmCovDisplay.h"
#include "platform/qt/computation_hold.h"
#include "platform/qt/qt_platform.h"
#include "shell/ui/child_window.h"
#include "shell/ui/frmMain.h"

namespace qv {

namespace {

// Also serves as the button's state: cmdStop_Click compares the caption with this text to tell an
// interrupt from a call for the chooser.
constexpr const char* kInterruptCaption = "&Interrupt these calculations";

QString shownText(const std::string& text) {
    QString shown = QString::fromStdString(text);
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return shown;
}

}  // namespace

frmCovData::frmCovData(frmMain& main)
    : main_(main),
      cmdStop_(new QPushButton(kInterruptCaption, this)),
      rtbCovData_(new QPlainTextEdit(this)) {
    // covDataWindow looks the window up by this name, so the two must stay the same or each call
    // would build another window.
    setObjectName("frmCovData");
    ComputationHold::keepOpen(this);  // the run's window: its interrupt
    QFont font("MS Sans Serif");
    font.setPointSizeF(9.75);
    setFont(font);
    cmdStop_->setObjectName("cmdStop");
    cmdStop_->setFixedHeight(twipsToPixels(375));
    rtbCovData_->setObjectName("rtbCovData");
    rtbCovData_->setLineWrapMode(QPlainTextEdit::NoWrap);  // the report's columns stay whole
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fixed.setPointSize(9);
    rtbCovData_->setFont(fixed);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(cmdStop_);
    column->addWidget(rtbCovData_, 1);
    connect(cmdStop_, &QPushButton::clicked, this, [this] { cmdStop_Click(); });
    sub_ = addChildWindow(main.mdi(), this, "Covariance calculations");
}

void frmCovData::ensureOpen() {
    if (open_) return;
    open_ = true;
    placeChildWindow(sub_, 100, 500, 15000, 4140);
    showChildWindow(main_.mdi(), sub_);
}

void frmCovData::unload() {
    if (open_) sub_->close();
}

// Brings back the interrupt caption that setStopCaption may have replaced. The window is not
// opened here; the first text does that.
void frmCovData::startRun() {
    cmdStop_->setText(kInterruptCaption);
    cmdStop_->setEnabled(true);
    rtbCovData_->clear();
}

void frmCovData::appendProgress(const std::string& text) {
    ensureOpen();
    // This is a copy of the box's cursor, so text goes to the end wherever the user has clicked;
    // setting it back makes the view follow.
    QTextCursor cursor = rtbCovData_->textCursor();
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(shownText(text));
    rtbCovData_->setTextCursor(cursor);
    rtbCovData_->ensureCursorVisible();
}

void frmCovData::enableStop() {
    cmdStop_->setEnabled(true);
}

// Any caption other than kInterruptCaption turns the button into the one that brings the chooser
// forward.
void frmCovData::setStopCaption(const std::string& caption) {
    cmdStop_->setText(QString::fromStdString(caption));
    cmdStop_->setEnabled(true);
}

void frmCovData::setReportText(const std::string& text) {
    ensureOpen();
    setText(text);
}

void frmCovData::reportCollated() {
    if (frmCovDisplay* chooser = openCovDisplay(main_)) chooser->reportCollated();
    // The report the user asked to see comes in front of the chooser, which would cover its
    // right part, and the window grows down to hold its lines, as far as the area reaches.
    const QTextDocument* doc = rtbCovData_->document();
    // The box scrolls unless its viewport holds the lines, the margins and a pixel more.
    const int text = static_cast<int>(
        std::ceil(doc->blockCount() * lineHeight(rtbCovData_) + 2 * doc->documentMargin()) + 1);
    const int area = main_.mdi()->viewport()->height() - sub_->y();
    // The window's height less the viewport's is what frame and button take. A window of 300 with
    // a viewport of 240 and lines needing 400 asks for 460.
    const int height = sub_->height() + text - rtbCovData_->viewport()->height();
    // The room left in the area caps the growth, so with 420 available those 460 become 420. The
    // outer maximum keeps the window from shrinking.
    sub_->resize(sub_->width(), std::max(sub_->height(), std::min(height, area)));
    showChildWindow(main_.mdi(), sub_);
}

// Lines come back ended by LF alone, since shownText removed the CR; a caller that needs CR LF
// must put it back.
std::string frmCovData::text() const {
    return rtbCovData_->toPlainText().toStdString();
}

void frmCovData::setText(const std::string& text) {
    rtbCovData_->setPlainText(shownText(text));
    QTextCursor cursor = rtbCovData_->textCursor();
    // A report is read from its top, whereas progress text keeps its end in view.
    cursor.movePosition(QTextCursor::Start);
    rtbCovData_->setTextCursor(cursor);
}

void frmCovData::cmdStop_Click() {
    if (cmdStop_->text() == kInterruptCaption) {
        // The click only leaves this flag for the calculations to notice. The button is then
        // disabled until startRun, enableStop or setStopCaption enables it again.
        main_.ws().eval.CovInterrupt = -1;
        cmdStop_->setEnabled(false);
        return;
    }
    if (frmCovDisplay* chooser = openCovDisplay(main_)) chooser->bringToFront();
}

void frmCovData::closeEvent(QCloseEvent* event) {
    // A refused close must leave here before the box is cleared, or the report would be lost while
    // the window stays.
    if (!acceptClose(event, building_, open_)) return;
    rtbCovData_->clear();
    sub_->hide();
    // The report is gone with its box: the chooser, if open, can no longer save it.
    if (frmCovDisplay* chooser = openCovDisplay(main_)) chooser->setSaveEnabled(false);
}

frmCovData& covDataWindow(frmMain& main) {
    if (auto* w = main.findChild<frmCovData*>("frmCovData")) return *w;
    return *new frmCovData(main);
}

}  // namespace qv
