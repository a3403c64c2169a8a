// The Simplex window: an interrupt button above two panes, the initial simplex in the upper
// one and the progress, at the end the final report, in the lower one. The Simplex writes
// into it through SimplexView; a write after the user closed it opens it again.
#pragma once

#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QWidget>

#include "minimize/simplex.h"

namespace qv {

class frmMain;
class frmMenu;

class frmSimplex : public QWidget, public SimplexView {
    Q_OBJECT
public:
    explicit frmSimplex(frmMain& main);

    bool isOpen() const { return open_; }
    // Closes the window when it is open; its closing actions run.
    void unload();

    void showEmpty() override;
    void setInitialText(const std::string& text) override;
    void setProgressText(const std::string& text) override;
    void enableStop() override;
    void setStopCaption(const std::string& caption) override;

    QMdiSubWindow* subWindow() const { return sub_; }
    QPushButton* stopButton() const { return cmdStop_; }
    QPlainTextEdit* initialPane() const { return rtbSimplexInitial_; }
    QPlainTextEdit* progressPane() const { return rtbSimplex_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // Opens the window as it was designed, unless it is open.
    void ensureOpen();
    void cmdStop_Click();

    frmMain& main_;
    Workspace& ws_;
    QMdiSubWindow* sub_ = nullptr;
    QPushButton* cmdStop_;
    QSplitter* splitter_;
    QPlainTextEdit* rtbSimplexInitial_;
    QPlainTextEdit* rtbSimplex_;
    bool open_ = false;
};

// The main window's one Simplex window, made the first time it is asked for.
frmSimplex& simplexWindow(frmMain& main);

// The main menu's "Simple&x": the menu and the "&Application" menu give way to the Simplex
// window while the objective is minimized from the current parameter values, and come back
// when the run ends; with every step size 0 there is nothing to do.
void cmdSimplex_Click(frmMenu& menu);

}  // namespace qv
