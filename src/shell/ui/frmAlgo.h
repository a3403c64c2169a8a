// The algorithm data editor: the grid of values, steps and fuse codes beside the model's
// descriptions, the frame of minimization options with the log file's Open and Close, and
// its own menus, which stand in the main window's place while it is the active child.
#pragma once

#include <QColor>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>

#include "shell/alg_editor.h"
#include "shell/log_options.h"

namespace qv {

class frmMain;
class frmMenu;
class frmEditVS;

class frmAlgo : public QWidget, public EditorGrid {
    Q_OBJECT
public:
    explicit frmAlgo(frmMain& main);

    // Opens the editor when it is not open (building its display from the workspace),
    // shows it and puts the focus on "&Finish editing".
    void showEditor();
    bool isOpen() const { return open_; }
    QMdiSubWindow* subWindow() const { return sub_; }
    QMenuBar* editorMenuBar() const { return menuBar_; }
    // Takes what is being typed in the in-cell box, if anything.
    void takePendingEdit();

    // The grid as the actions see it.
    void scrollToFirstRow() override;
    void scrollDownOne() override;
    void markAsking(int row, int column) override;
    void showCell(int row, int column, CellLook look) override;

    // The bulk edit dialog disables the editor while it is open.
    void setEditorEnabled(bool enabled);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus();
    void buildOptionsFrame(QWidget* parent);
    void load();
    void buildGrid();
    void fillOptions();
    void showLogState(bool always);
    QTableWidgetItem* cell(int row, int column) const;
    QColor naturalColour(int row, int column) const;
    void remember(int row, int column);

    void gridDoubleClicked();
    void headingDoubleClicked(int column);
    void openCellEditor();
    void editAllValues(bool scroll);
    void editAllSteps();
    void changeProportion();
    void unfuse();
    void finishEditing();
    void updateEdits();
    void quitProgram();
    void takeOptionBox(QLineEdit* box);
    void takePendingOptions();
    void toleranceClicked();
    void openLogClicked();
    void closeLogClicked();

    frmMain& main_;
    Workspace& ws_;
    Dialogs& dialogs_;
    QMdiSubWindow* sub_ = nullptr;
    QMenuBar* menuBar_;
    QPointer<frmEditVS> editVS_;
    QSize openedSize_;  // the size it opens at, once known
    bool open_ = false;
    bool closing_ = false;

    // The in-cell edit: the cell being edited (row 0 when none), and the cell last asked
    // about with the text colour it had.
    int editRow_ = 0, editColumn_ = 0;
    int askedRow_ = 0, askedColumn_ = 0;
    QColor askedColour_;

    QLabel* lblAction_;
    QTableWidget* grdVS_;
    QLineEdit* txtValue_;
    QLabel* lblStep0_;
    QLabel* lblLinks_;

    QGroupBox* fraEditBox_;
    QLabel* lblAbsRel_;
    QLineEdit* txtAbsRel_;
    QLabel* lblMaxFunctions_;
    QLabel* lblMaxIterations_;
    QLineEdit* txtMaxFunctions_;
    QLabel* lblTerminalFreq_;
    QLineEdit* txtTerminalFreq_;
    QLabel* lblReduction_;
    QLineEdit* txtReduction_;
    QFrame* fraLog_;
    QLabel* lblFilename_;
    QPlainTextEdit* txtFileName_;
    QPushButton* cmdOpenLog_;
    QPushButton* cmdCloseLog_;
    QLabel* lblFileFreq_;
    QLineEdit* txtFileFreq_;
    QPushButton* cmdUpdate_;
    QPushButton* cmdFinish_;
};

// Shows the algorithm data editor of the main window, opening it when it is not open. The
// main menu's Edit, the covariance calculation, the profiles and the ranking window use it;
// a caller that waits for the editor wraps it in showAndWait (shell/window_wait.h).
void Show_AlgEditor(frmMain& main);

// The main menu's "&Edit  algorithm data": every section editable, the editor shown, the
// menu hidden (not unloaded) until the editor closes.
void cmdEditAlg_Click(frmMenu& menu);

}  // namespace qv
