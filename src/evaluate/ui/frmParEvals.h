// The evaluation chooser: the window from which the maximum-likelihood confidence profile or
// the Bayesian posterior profile of one free parameter is started. A child window of the main
// window that takes the main menu's place.
#pragma once

#include <QCloseEvent>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QWidget>

namespace qv {

class frmMain;
class frmMenu;

class frmParEvals : public QWidget {
    Q_OBJECT
public:
    explicit frmParEvals(frmMain& main);

    bool isLoaded() const { return loaded_; }
    QMdiSubWindow* subWindow() const { return sub_; }
    QPushButton* mlButton() const { return cmdML_; }
    QPushButton* bpButton() const { return cmdBP_; }
    QPushButton* cancelButton() const { return cmdCancel_; }

    // The load event: the window laid out afresh at its place, the "&Application" menu
    // enabled.
    void Form_Load();
    // Closes the window; its unload enables the "&Application" menu.
    void unload();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void cmdML_Click();
    void cmdBP_Click();
    void cmdCancel_Click();

    frmMain& main_;
    QMdiSubWindow* sub_ = nullptr;
    QPushButton* cmdML_;
    QPushButton* cmdBP_;
    QPushButton* cmdCancel_;
    bool loaded_ = false;
};

// The main window's chooser, made the first time it is asked for.
frmParEvals& parEvalsWindow(frmMain& main);

// The main menu's "E&valuate single model parameter estimates": the run windows closed, the
// menu unloaded, the "&Application" menu disabled, no prior profile, the chooser shown.
void cmdParEstimate_Click(frmMenu& menu);

}  // namespace qv
