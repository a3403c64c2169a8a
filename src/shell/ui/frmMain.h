// The main window: a multiple-document area holding the program's child windows, its menus
// and its six stacked status bars.
#pragma once

#include <QAction>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <functional>
#include <string>
#include <vector>

#include "platform/ports.h"
#include "platform/qt/computation_hold.h"
#include "shell/text_file.h"
#include "shell/workspace.h"

namespace qv {

class frmMenu;
class frmHelp;

class frmMain : public QMainWindow, public StatusBars {
    Q_OBJECT
public:
    // The main window is its own status-bar port; the other ports come from outside (the Qt
    // ones in the program, scripted ones in the window tests). Its platform's event loop is
    // `events` behind a ComputationHold: while a computation runs, only what the computation
    // leaves open takes input at its yields and waits.
    frmMain(Workspace& ws, Dialogs& dialogs, EventLoop& events, Clock& clock, Random& random,
            Beeper& beeper, QWidget* parent = nullptr);
    ~frmMain() override;

    Workspace& ws() { return ws_; }
    Platform& platform() { return platform_; }
    QMdiArea* mdi() const { return mdi_; }

    // Start-up: sizes the shared work arrays, switches every mode off, clears the file names
    // and shows the main menu, which shows this window (maximized).
    void startUp();

    // The main menu. showMenu() loads it when it is not loaded (its load event sets the
    // buttons from the workflow state) and otherwise makes it visible again as it was (Edit
    // only hides it); while a computation runs (Workspace::computationRunning) it does
    // nothing, whoever asks, "Main &menu" included. unloadMenu() unloads it (safe from inside
    // one of its own button handlers: the window goes once control is back in the main event
    // loop); the next showMenu() loads it afresh. hideMenu() hides it, keeping its buttons.
    void showMenu();
    void unloadMenu();
    void hideMenu();
    frmMenu* menu() const;  // the loaded main menu, or null

    // The "&Application" menu with its items and their shortcuts: long computations and the
    // windows that take the main menu's place disable it.
    void setApplicationMenuEnabled(bool enabled);
    // The two interrupt menus of the profiles, hidden at start; hidden, their shortcuts do
    // nothing. Their items only set BayesInterrupt or MLInterrupt to -1.
    void setBayesianInterruptVisible(bool visible);
    void setMLInterruptVisible(bool visible);
    // The menus "&Window", "&Defaults etc.", "&Wisdom" and "&About", which the Bayesian
    // evaluation hides while it integrates; hidden, their shortcuts do nothing.
    void setOtherMenusVisible(bool visible);

    // Closes the one-function, Simplex and Marquardt windows when they are open (child windows
    // whose objectName is frmOneFunction, frmSimplex or frmMarquardt), running their closing.
    void closeRunWindows();

    // Arranges the child windows: 0 cascade, 1 tile horizontally (one above the other),
    // 2 tile vertically (side by side), 3 line the minimized windows up along the bottom.
    // No arrangement shrinks a window of fixed size or moves it further out of the area
    // than its size asks; the cascade keeps every window's size.
    void arrange(int arrangement);

    // The quit sequence. Returns false when the user stays. When the user quits, the log is
    // closed and the end hook runs, which in the program ends the process at once, even from
    // inside a computation; the call then never returns. `savePriors` writes the priors when
    // the user wants them saved; the priors editor passes its own writer, the others use the
    // one set with setPriorsSaver (start-up sets the main menu's Save_Priors).
    bool quitProgram(const std::function<SaveResult()>& savePriors);
    bool quitProgram() { return quitProgram(priorsSaver_); }
    void setPriorsSaver(std::function<SaveResult()> save) { priorsSaver_ = std::move(save); }
    // What ends the program once the user has quit: app/main.cpp sets terminateProcess, a test
    // a recorder. Without one the run goes on.
    void setEndHook(std::function<void()> end) { endHook_ = std::move(end); }

    // The information windows, as their menu items open them: the main window is disabled
    // until their OK button closes them.
    void showDefaults();
    void showWisdom();
    void showCredits();
    // Shows the help viewer with `text` (plain text); closing it empties it.
    void showHelp(const std::string& text);

    // StatusBars: bars 0..5 (stbMain0..stbMain5), panels from 1.
    void setPanel(int bar, int panel, const std::string& text) override;
    std::string panel(int bar, int panel) const override;
    void showBar(int bar, bool visible) override;
    bool barVisible(int bar) const override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus();

    void placeInterruptMenus();
    void cascade();
    void tile(bool oneAboveTheOther);
    void arrangeIcons();
    void showInfoWindow(QWidget* window);

    Workspace& ws_;
    ComputationHold events_;  // the given event loop, holding input while computations run
    Platform platform_;
    QMdiArea* mdi_;
    QMenuBar* menuBar_ = nullptr;
    QMenu* mnuApplication_ = nullptr;
    QAction* mnuMenu_ = nullptr;
    QAction* mnuExit_ = nullptr;
    QMenu* mnuBayesianInt_ = nullptr;
    QAction* mnuInterruptBayes_ = nullptr;
    QMenu* mnuMLInt_ = nullptr;
    QAction* mnuInterruptML_ = nullptr;
    QMenu* mnuWindow_ = nullptr;
    QPointer<frmMenu> menu_;
    QPointer<QWidget> info_;  // the open information window
    QPointer<frmHelp> help_;
    std::function<SaveResult()> priorsSaver_;
    std::function<void()> endHook_;
    bool quitting_ = false;
    std::vector<QWidget*> bars_;
    std::vector<std::vector<QLabel*>> panels_;
};

}  // namespace qv
