// The main window: a multiple-document area holding the program's child windows, its menus
// and its six stacked status bars.
#pragma once

#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <vector>

#include "platform/ports.h"
#include "shell/workspace.h"

namespace qv {

class frmMain : public QMainWindow, public StatusBars {
    Q_OBJECT
public:
    // The main window is its own status-bar port; the other ports come from outside (the Qt
    // ones in the program, scripted ones in the window tests).
    frmMain(Workspace& ws, Dialogs& dialogs, EventLoop& events, Clock& clock, Random& random,
            Beeper& beeper, QWidget* parent = nullptr);

    Workspace& ws() { return ws_; }
    Platform& platform() { return platform_; }
    QMdiArea* mdi() const { return mdi_; }

    // StatusBars: bars 0..5 (stbMain0..stbMain5), panels from 1.
    void setPanel(int bar, int panel, const std::string& text) override;
    std::string panel(int bar, int panel) const override;
    void showBar(int bar, bool visible) override;
    bool barVisible(int bar) const override;

private:
    Workspace& ws_;
    Platform platform_;
    QMdiArea* mdi_;
    std::vector<QWidget*> bars_;
    std::vector<std::vector<QLabel*>> panels_;
};

}  // namespace qv
