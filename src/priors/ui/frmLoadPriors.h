// The priors entry dialog "Load Bayesian priors": the door to the Bayesian priors, with four
// ways on (read a priors file, set every prior uniform-unbounded, set priors in the editor,
// cancel). The window that opened it (the main menu or the ranking window) stays hidden
// until the priors work ends.
#pragma once

#include <QMdiSubWindow>
#include <QPushButton>
#include <QWidget>
#include <functional>

#include "priors/priors_route.h"

namespace qv {

class frmMain;
class frmMenu;

class frmLoadPriors : public QWidget {
    Q_OBJECT
public:
    explicit frmLoadPriors(frmMain& main);

    // Opening: places the dialog, makes the next Simplex build a new simplex, and shows it.
    // `showRank` shows the ranking window again (with the focus on "Calculate model AICc")
    // when the ranking window opened the priors.
    void Form_Load(std::function<void()> showRank);

    bool isOpen() const { return open_; }
    QMdiSubWindow* subWindow() const { return sub_; }

protected:
    // "&Cancel" and the close box: priors switched by the codes, the caller shown again.
    void closeEvent(QCloseEvent* event) override;

private:
    void cmdOpen_Click();
    void cmdUniform_Click();
    void cmdSet_Click();
    // Makes the dialog disappear without its closing steps.
    void disappear();

    frmMain& main_;
    QMdiSubWindow* sub_ = nullptr;
    std::function<void()> showRank_;
    bool open_ = false;
};

// Opens the priors entry dialog for a caller that has set its flag (MenuHiddenByPriors or
// RankHiddenByPriors) and given way.
void Show_LoadPriors(frmMain& main, std::function<void()> showRank = {});

// Shows the window that opened the priors again, as the flag named it: the main menu with
// "&Application" enabled, or the ranking window through `showRank`.
void Show_PriorsCaller(frmMain& main, PriorsCaller caller, const std::function<void()>& showRank);

// The main menu's "Set &Bayesian priors": the run windows and the main menu give way,
// "&Application" is disabled, and the priors entry dialog opens.
void cmdBayesian_Click(frmMenu& menu);

}  // namespace qv
