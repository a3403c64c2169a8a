// "Covariance data": the small chooser that opens when a covariance calculation ends, or when
// the user asks to view the last results again: build and show the report, save it as a
// *.cov file, or finish. It shows the results of the run that was last when it opened, so a
// later computation cannot change what it builds.
#pragma once

#include <QLabel>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWidget>
#include <memory>

#include "evaluate/covariance_snapshot.h"

namespace qv {

class frmMain;
class frmMenu;

class frmCovDisplay : public QWidget {
    Q_OBJECT
public:
    explicit frmCovDisplay(frmMain& main);

    bool isOpen() const { return open_; }
    // The load event: the main menu goes, the label follows CovDisplayMode ("1" after a
    // calculation, "0" to view earlier results), the save button is disabled until the
    // report is built; the results shown are the workspace's last snapshot.
    void showChooser();
    // Hides the window without its closing actions (a new calculation takes its place).
    void unloadQuietly();

    // The report has been built: "Display results on &screen" is usable again and the
    // chooser comes to the front.
    void reportCollated();
    void bringToFront();
    void setSaveEnabled(bool enabled) { cmdFile_->setEnabled(enabled); }

    QMdiSubWindow* subWindow() const { return sub_; }
    QLabel* label() const { return lblCovDisplay_; }
    QPushButton* screenButton() const { return cmdScreen_; }
    QPushButton* saveButton() const { return cmdFile_; }
    QPushButton* finishButton() const { return cmdFinish_; }

protected:
    // "&Finish display" and the close box: this window and the progress window go, the main
    // menu and the "&Application" menu come back (unless a computation runs meanwhile).
    void closeEvent(QCloseEvent* event) override;

private:
    void cmdScreen_Click();
    void cmdFile_Click();

    frmMain& main_;
    QMdiSubWindow* sub_ = nullptr;
    QLabel* lblCovDisplay_;
    QPushButton* cmdScreen_;
    QPushButton* cmdFile_;
    QPushButton* cmdFinish_;
    QPlainTextEdit* txtExplain_;
    std::shared_ptr<const CovarianceSnapshot> shown_;
    bool open_ = false;
    bool placed_ = false;
    bool building_ = false;
};

// The main window's one chooser, made the first time it is asked for.
frmCovDisplay& covDisplayWindow(frmMain& main);
// The chooser when it is open, else null (nothing is made).
frmCovDisplay* openCovDisplay(frmMain& main);

// The main menu's "&Single model covariances": the menu and the "&Application" menu give way;
// while results are present the user may view them again; otherwise the arrays are sized and
// the covariance calculator runs, holding the workspace until it reaches the chooser or a
// cancel, after which the main menu comes back. Results count as present only when the run
// reached the chooser.
void cmdCovariance_Click(frmMenu& menu);

}  // namespace qv
