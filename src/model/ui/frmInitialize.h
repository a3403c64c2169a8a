// The model's initialization window: what the model is, what its data look like, and the
// choice between reading a trip data file and simulating a fleet. A top-level window over
// the main window; it leads to the reading window.
#pragma once

#include <QCloseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>
#include <optional>

#include "shell/workspace.h"

namespace qv {

class frmMain;
class frmMenu;
class frmReadData;

class frmInitialize : public QWidget {
    Q_OBJECT
public:
    explicit frmInitialize(frmMain& main);

    frmMain& mainWindow() const { return main_; }
    bool isLoaded() const { return loaded_; }

    // Takes the main menu's place: loads the window unless it is loaded (a window only hidden
    // keeps its choice) and shows it. Until the initialization windows hand back to the main
    // menu, nothing brings the menu back.
    void open();
    // Shows the window again ("Go &back" of the reading window).
    void showAgain();
    // Closes the window and hands back to the main menu.
    void unload();
    // The initialization windows hand back to the main menu and show it.
    void returnToMenu();

    frmReadData& readData();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Form_Load();
    void cmdContinue_Click();

    frmMain& main_;
    bool loaded_ = false;
    std::optional<ComputationGuard> menuHeld_;
    QPlainTextEdit* txtModelDesc_;
    QPlainTextEdit* txtDataInput_;
    QPlainTextEdit* txtConstraints_;
    QRadioButton* optReadData_;
    QRadioButton* optSimData_;
    QPushButton* cmdContinue_;
    QPushButton* cmdCancel_;
    QPointer<frmReadData> readData_;
};

// The main window's one initialization window, made the first time it is asked for.
frmInitialize& initializeWindow(frmMain& main);

// The main menu's "&Initialize model" once the user may go on: the initialization window
// takes the menu's place, and the menu is unloaded.
void showInitialization(frmMenu& menu);

}  // namespace qv
