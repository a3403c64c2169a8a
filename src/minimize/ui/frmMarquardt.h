// The Marquardt window: an interrupt button above the progress text, at the end the result,
// and the two buttons of the derivative pause. The Marquardt writes into it through
// MarquardtView; a write after the user closed it opens it again.
#pragma once

#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWidget>

#include "minimize/marquardt_view.h"

namespace qv {

class frmMain;
class frmMenu;

class frmMarquardt : public QWidget, public MarquardtView {
    Q_OBJECT
public:
    explicit frmMarquardt(frmMain& main);

    bool isOpen() const { return open_; }

    void showWindow() override;
    void setText(const std::string& text) override;
    void setStopEnabled(bool enabled) override;
    void setStopCaption(const std::string& caption) override;
    void setPauseButtons(bool shown) override;
    void closeWindow() override;

    QMdiSubWindow* subWindow() const { return sub_; }
    QPushButton* stopButton() const { return cmdStop_; }
    QPushButton* iterationButton() const { return cmdIteration_; }
    QPushButton* continueButton() const { return cmdContinue_; }
    QPlainTextEdit* textBox() const { return rtbMarquardt_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Opens the window as it was designed, unless it is open.
    void ensureOpen();
    void layOut();
    void cmdStop_Click();
    void cmdIteration_Click();
    void cmdContinue_Click();

    frmMain& main_;
    Workspace& ws_;
    QMdiSubWindow* sub_ = nullptr;
    QPushButton* cmdStop_;
    QPlainTextEdit* rtbMarquardt_;
    QPushButton* cmdIteration_;
    QPushButton* cmdContinue_;
    bool open_ = false;
};

// The main window's one Marquardt window, made the first time it is asked for.
frmMarquardt& marquardtWindow(frmMain& main);

// The main menu's "&Marquardt": the menu and the "&Application" menu give way to the
// Marquardt window while the derivatives are chosen and the objective is minimized from the
// current parameter values, and come back when the command ends.
void cmdMarquardt_Click(frmMenu& menu);

}  // namespace qv
