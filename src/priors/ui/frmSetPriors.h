// The priors editor "Set prior distributions": the prior set as a grid, one row per
// parameter, and the menus through which the user sets a parameter's prior, saves the
// priors, reads the help and finishes. Its menus stand in the main window's place while it
// is the active child window.
#pragma once

#include <QAction>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QTableWidget>
#include <QWidget>
#include <functional>

#include "priors/prior_grid.h"
#include "shell/text_file.h"

namespace qv {

class frmMain;

class frmSetPriors : public QWidget {
    Q_OBJECT
public:
    explicit frmSetPriors(frmMain& main);

    // Opening: the note in the progress panel, the window placed, the grid built from the
    // prior set with parameter 1 current. `showRank` as for the entry dialog.
    void Form_Load(std::function<void()> showRank);

    bool isOpen() const { return open_; }
    QMdiSubWindow* subWindow() const { return sub_; }
    QTableWidget* grid() const { return grdSetPriors_; }
    QMenuBar* editorMenuBar() const { return menuBar_; }
    // "&Profile prior distributions", which profiles the current row's prior.
    QAction* profileAction() const { return mnuProfile_; }
    // The parameter of the grid's current row.
    int currentParameter() const { return grid_.currentRow - 1; }
    // True while a prior profile runs: the menus are disabled and the close box is inert.
    bool profiling() const { return profiling_; }

protected:
    // "&Finished" and the close box: the editor's closing, then the caller shown again.
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus();
    void showHeading();
    void fitColumns();
    // Shows grid row `row` (2..NPar+1) from the grid's cells.
    void showRow(int row);
    void grdSetPriors_Click(int row);
    // The entry dialog of prior `code` for the current row's parameter (the mnuX_Click family).
    void enterPrior(char code);
    SaveResult savePriors();
    // "&Profile prior distributions": the profile of one parameter's prior, its plots and
    // its statistics window.
    void mnuProfile_Click();

    frmMain& main_;
    QMdiSubWindow* sub_ = nullptr;
    QTableWidget* grdSetPriors_;
    QMenuBar* menuBar_;
    QAction* mnuProfile_ = nullptr;
    PriorGrid grid_;
    std::function<void()> showRank_;
    bool open_ = false;
    bool profiling_ = false;
};

// Opens the priors editor (the entry dialog hands over to it).
void Show_PriorsEditor(frmMain& main, std::function<void()> showRank);

}  // namespace qv
