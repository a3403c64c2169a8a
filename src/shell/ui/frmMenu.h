// The main menu: a child window of the main window whose thirteen buttons start every step of
// the work, enabled as the work advances. Each button's objectName is its name (cmdSimplex,
// cmdEditAlg, ...); the handlers of buttons that hand over to other windows are connected by
// those windows' code to button(MenuButton::...)->clicked.
#pragma once

#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>

#include "shell/main_menu.h"

namespace qv {

class frmMain;

class frmMenu : public QMdiSubWindow, public MenuView {
    Q_OBJECT
public:
    // Built by frmMain::showMenu(), which then runs the load event.
    explicit frmMenu(frmMain& main);

    // The load event: places the window, brings it to the front, sets the buttons from the
    // workflow state and shows the model's name.
    void Form_Load();

    QPushButton* button(MenuButton b) const { return buttons_[static_cast<int>(b)]; }
    frmMain& mainWindow() const { return main_; }

    void setButtonEnabled(MenuButton b, bool enabled) override;
    void setButtonText(MenuButton b, const std::string& caption,
                       const std::string& toolTip) override;
    void focusButton(MenuButton b) override;
    void setMenuVisible(bool visible) override;

protected:
    // Closing the window unloads it; "Main &menu" loads it again.
    void closeEvent(QCloseEvent* event) override;

private:
    void cmdInitialize_Click();
    void cmdLoadAlg_Click();
    void cmdSaveAlg_Click();
    void cmdQuit_Click();

    frmMain& main_;
    QPushButton* buttons_[kMenuButtonCount] = {};
    QLabel* lblModelName_ = nullptr;
};

}  // namespace qv
