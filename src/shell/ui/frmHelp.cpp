/*
 * Shows text handed over by its caller in a plain text box and empties it on closing.
 */
#include "shell/ui/frmHelp.h"

#include <QCloseEvent>
#include <QVBoxLayout>

#include "platform/qt/qt_platform.h"
#include "shell/ui/owned_window.h"

namespace qv {

frmHelp::frmHelp() : QWidget(nullptr, kOwnedWindowFlags), rtbHelp_(new QTextEdit(this)) {
    setObjectName("frmHelp");
    setWindowTitle("Help");
    rtbHelp_->setObjectName("rtbHelp");
    rtbHelp_->setAcceptRichText(false);
    rtbHelp_->setLineWrapMode(QTextEdit::FixedPixelWidth);
    // The wrap width is 2.8 times the window's starting width (28000 against 10000 twips).
    rtbHelp_->setLineWrapColumnOrWidth(twipsToPixels(28000));
    auto* column = new QVBoxLayout(this);
    const int margin = twipsToPixels(60);
    column->setContentsMargins(margin, margin, margin, margin);
    column->addWidget(rtbHelp_);
    setGeometry(twipsToPixels(1000), twipsToPixels(1000), twipsToPixels(10000),
                twipsToPixels(7500));
}

// Markup in `text` is shown literally: "<b>" appears as three characters.
void frmHelp::setHelpText(const std::string& text) {
    rtbHelp_->setPlainText(QString::fromStdString(text));
}

// frmMain can show this same object again, and does so before it sets the new text; without the
// clearing, the previous text would come up first.
void frmHelp::closeEvent(QCloseEvent* event) {
    rtbHelp_->clear();
    event->accept();
}

}  // namespace qv
