// What the three fixed-text information windows share: a window of its own over the main
// window (not a child of it, so that disabling the main window leaves it usable), a
// read-only text without border, and an OK button as the only way out.
#pragma once

#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

namespace qv {

class InfoWindow : public QWidget {
    Q_OBJECT
public:
    // `mainWindow` is disabled by whoever opens the window and enabled again by OK.
    InfoWindow(QWidget* mainWindow, const char* name, const char* caption, const char* textName,
               int widthTwips, int heightTwips);

    QPlainTextEdit* text() const { return text_; }
    QPushButton* cmdOK() const { return cmdOK_; }

protected:
    // Sets the text; CR LF line ends are kept as line breaks.
    void setText(const std::string& text);
    // Left through the window system after all (a window manager may offer closing anyway):
    // the main window must not stay disabled.
    void closeEvent(QCloseEvent* event) override;

private:
    void cmdOK_Click();

    QPointer<QWidget> main_;
    QPlainTextEdit* text_;
    QPushButton* cmdOK_;
};

}  // namespace qv
