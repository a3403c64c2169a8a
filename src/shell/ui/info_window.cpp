/*
 * Lays out a fixed-size window of read-only text over an OK button and gives the main window back
 * when it closes. OK merely calls close(), so the button and the window system both end in
 * closeEvent, the one place that enables the main window again.
 */
#include "shell/ui/info_window.h"

#include <QCloseEvent>
#include <QVBoxLayout>

#include "platform/qt/qt_platform.h"

namespace qv {

InfoWindow::InfoWindow(QWidget* mainWindow, const char* name, const char* caption,
                       const char* textName, int widthTwips, int heightTwips)
    : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      main_(mainWindow),
      text_(new QPlainTextEdit(this)),
      cmdOK_(new QPushButton(QStringLiteral("OK"), this)) {
    setObjectName(name);
    setWindowTitle(QString::fromUtf8(caption));
    setAutoFillBackground(true);
    QPalette grey = palette();
    grey.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    setPalette(grey);
    text_->setObjectName(textName);
    text_->setReadOnly(true);
    text_->setFrameShape(QFrame::NoFrame);
    // Without a background of its own, the text area lets the window's grey show through.
    text_->viewport()->setAutoFillBackground(false);
    cmdOK_->setObjectName("cmdOK");
    cmdOK_->setDefault(true);
    cmdOK_->setFocus();  // Enter closes the window
    auto* column = new QVBoxLayout(this);
    column->addWidget(text_, 1);
    column->addWidget(cmdOK_, 0, Qt::AlignHCenter);
    setFixedSize(twipsToPixels(widthTwips), twipsToPixels(heightTwips));
    connect(cmdOK_, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
}

void InfoWindow::setText(const std::string& text) {
    text_->setPlainText(QString::fromStdString(text));
}

void InfoWindow::cmdOK_Click() {
    close();
}

void InfoWindow::closeEvent(QCloseEvent* event) {
    event->accept();
    // The QPointer turns null if the main window has been destroyed. Enabling comes first because
    // a disabled widget cannot take the focus.
    if (main_) {
        main_->setEnabled(true);
        main_->activateWindow();
        main_->setFocus();
    }
}

}  // namespace qv
