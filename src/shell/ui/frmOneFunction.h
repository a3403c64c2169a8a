// The one-function window: a child window of the main window holding the report of the last
// one function call in a text box the user can read, scroll and edit.
#pragma once

#include <QCloseEvent>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QWidget>

#include "shell/one_function_call.h"

namespace qv {

class frmMain;
class frmMenu;

class frmOneFunction : public QWidget, public OneFunctionView {
    Q_OBJECT
public:
    explicit frmOneFunction(frmMain& main);

    bool isOpen() const { return open_; }
    QMdiSubWindow* subWindow() const { return sub_; }
    QPlainTextEdit* report() const { return rtbOneFunction_; }

    void showWindow() override;
    void setReport(const std::string& text) override;

protected:
    // Empties the text and shows the main menu.
    void closeEvent(QCloseEvent* event) override;

private:
    frmMain& main_;
    QMdiSubWindow* sub_ = nullptr;
    QPlainTextEdit* rtbOneFunction_;
    bool open_ = false;
};

// The main window's one one-function window, made the first time it is asked for.
frmOneFunction& oneFunctionWindow(frmMain& main);

// The main menu's "&1 Function call": the run windows closed, the menu unloaded and the
// "&Application" menu disabled while the objective is evaluated once at the current values
// and reported.
void cmdOneFunction_Click(frmMenu& menu);

}  // namespace qv
