// The Qt implementation of the dialog and event-loop ports.
#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QWidget>

#include "platform/ports.h"

namespace qv {

class QtDialogs : public Dialogs {
public:
    // Dialogs are shown over the window the user works in (the active window), or over
    // `parent` (normally the main window) when none is active; closed, they give the focus
    // back to it.
    void setParent(QWidget* parent) { parent_ = parent; }
    int msgBox(const std::string& text, int style, const std::string& title) override;
    std::string inputBox(const std::string& prompt, const std::string& title,
                         const std::string& defaultAnswer, int xTwips, int yTwips) override;
    std::optional<std::string> openFile(const FileDialogRequest& request) override;
    std::optional<std::string> saveFile(const FileDialogRequest& request) override;

private:
    QWidget* over() const;
    QPointer<QWidget> parent_;
};

class QtEventLoop : public EventLoop {
public:
    QtEventLoop();
    void yield() override;
    bool due() const override;
    void waitUntil(const std::function<bool()>& done) override;

private:
    QElapsedTimer sinceLast_;
};

class QtBeeper : public Beeper {
public:
    void beep() override;
};

// Turns a filter list "All files (*.*)|*.*|Algorithm files (*.alg)|*.alg|" into Qt's form
// ("All files (*)" ;; "Algorithm files (*.alg)"), "*.*" becoming "*" so that names without
// a dot are listed too. Returns the filters and which of them is selected.
QStringList qtFilters(const std::string& filter, int filterIndex, QString* selected);

// Pixels for a length in twips at the screen's logical resolution (15 twips a pixel at the
// usual 96 dots per inch).
double pixelsPerTwip();
int twipsToPixels(int twips);

}  // namespace qv
