// A run cannot be entered from another window: while a posterior integrates, an ML profile
// minimizes its points or the covariances are calculated, every button of the earlier results
// windows ("Maximum likelihood statistics", "Bayesian statistics") is pressed with the mouse
// and from the keyboard; nothing opens and nothing is asked, while the run's own interrupt (a
// menu item's shortcut, a run window's button) still answers.
#include <QAbstractButton>
#include <QMenu>
#include <QMenuBar>
#include <QMdiSubWindow>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>

#include "evaluate/covariance_snapshot.h"
#include "evaluate/ui/frmCovData.h"
#include "evaluate/ui/frmParEvals.h"
#include "evaluate/ui/profile_table_windows.h"
#include "minimize/ui/frmSimplex.h"
#include "shell/ui/frmAlgo.h"
#include "window_harness.h"

using namespace qv;
using qv::test::answerInput;
using qv::test::answerMsg;
using qv::test::press;
using qv::test::ScriptedAnswer;

namespace {

struct Run : test::FleetRun {
    // The fleet with Mu, Sigma² and the share of ASD boats free; the two results windows of
    // earlier profiles open.
    Run() {
        initializeWithDefaults({1, 4, 11});
        for (frmReport* w : earlier()) {
            w->showWindow();
            w->setText("An earlier profile", false);
        }
    }
    std::vector<frmReport*> earlier() const {
        return {&maxLikeWindow(*main), &bayesianWindow(*main)};
    }
    frmParEvals* chooser() const { return find<frmParEvals>("frmParEvals"); }
    void fromTheChooser(const char* button) {
        pressMenu(MenuButton::ParEstimate);
        press(test::child<QPushButton>(chooser(), button));
    }
    // How the user finishes editing: the editor's button, its shortcut or its menu.
    enum class Finish { Button, Shortcut, Menu };
    // The editor, shown when `question` is answered, closed a moment later.
    ScriptedAnswer closingTheEditor(ScriptedAnswer question, Finish how) {
        question.onShow = [this, how](const test::ShownDialog&) {
            QTimer::singleShot(20, [this, how] { finishEditing(how); });
        };
        return question;
    }
    void finishEditing(Finish how) const {
        auto* editor = find<frmAlgo>("frmAlgo");
        auto* button = test::child<QPushButton>(editor, "cmdFinish");
        QMenuBar* bar = editor->editorMenuBar();
        auto* edit = bar->findChild<QMenu*>("mnuEdit");
        auto* finish = bar->findChild<QAction*>("mnuFinish");
        switch (how) {
            case Finish::Button: press(button); break;
            case Finish::Shortcut:
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::ControlModifier);
                break;
            case Finish::Menu:
                QTest::mouseClick(bar, Qt::LeftButton, {},
                                  bar->actionGeometry(edit->menuAction()).center());
                QTest::mouseClick(edit, Qt::LeftButton, {}, edit->actionGeometry(finish).center());
                break;
        }
        const bool finished = !editor->isOpen();
        if (!finished) press(button);  // the run waits for the editor
        QVERIFY(finished);
    }
    void scriptReminder() {
        dialogs.push(answerMsg(vbOK, "Your algorithm file may have been automatically edited",
                               "A friendly reminder"));
    }

    QStringList windowsShown() const {
        QStringList names;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible()) names << w->objectName();
        for (QMdiSubWindow* s : main->mdi()->subWindowList())
            if (s->isVisible()) names << s->widget()->objectName();
        names.sort();
        return names;
    }
    // Presses every button of the earlier windows, clicked and with the space bar; false when
    // anything came of it (a dialog, a window, a changed text) or there was nothing to press.
    bool earlierButtonsInert() {
        const QStringList windows = windowsShown();
        const std::size_t asked = dialogs.shown().size();
        int pressed = 0;
        for (frmReport* w : earlier()) {
            for (QAbstractButton* b : w->findChildren<QAbstractButton*>()) {
                if (!b->isVisible() || !b->isEnabled()) continue;
                ++pressed;
                QTest::mouseClick(b, Qt::LeftButton);
                QTest::keyClick(b, Qt::Key_Space);
            }
        }
        bool unchanged = true;
        for (frmReport* w : earlier())
            unchanged = unchanged && w->isOpen() && w->text() == "An earlier profile";
        return pressed >= 2 && unchanged && dialogs.shown().size() == asked &&
               windowsShown() == windows;
    }
    // Starts a run with `start`; at its first yield where `at` holds, presses the earlier
    // windows' buttons, then `interrupt`. True when it got there and the buttons were inert.
    bool inertDuring(const std::function<void()>& start, const std::function<bool()>& at,
                     const std::function<void()>& interrupt) {
        bool pressed = false, inert = false;
        events.onYield = [&](int) {
            if (pressed || !at()) return;
            pressed = true;
            inert = earlierButtonsInert();
            interrupt();
        };
        start();
        events.onYield = nullptr;
        return pressed && inert;
    }
};

}  // namespace

class TestComputationHold : public QObject {
    Q_OBJECT
private slots:
    void init() { run = std::make_unique<Run>(); }
    void cleanup() {
        run->expectEveryDialogAnswered();
        run.reset();
    }

    void posterior();
    void maxLikeProfile();
    void covariances();

private:
    std::unique_ptr<Run> run;
};

// At the fourth of 25 points the earlier buttons, then Ctrl+N, the posterior's interrupt.
void TestComputationHold::posterior() {
    auto cov = std::make_shared<CovarianceSnapshot>();
    cov->NPar = run->ws.par.NPar;
    cov->NFreeCov = 3;
    cov->CovFreeIdx = {0, 1, 4, 11};
    cov->CovResults.redim(run->ws.par.NPar, run->ws.par.NPar, 3);
    for (int k = 1; k <= 3; ++k) cov->CovResults(0, k, 1) = 0.05;
    run->ws.eval.CovLast = cov;
    run->ws.eval.CovDone = true;
    const char* title = "Bayesian parameter estimate evaluation";
    run->dialogs.push(
        {answerMsg(vbOK, "This routine will create a series of plots", title),
         answerMsg(vbYes, "Do you want to continue?", title),
         answerInput("0.5", "Enter the constant"),
         answerInput("1", "Choose the parameter number to be evaluated or Quit: "),
         answerInput("25", "Choose the number of data points for profile"),
         answerInput("3", "Choose the number of data points for grid parameter:"),
         run->closingTheEditor(answerInput("N", "Base step sizes on SD's"), Run::Finish::Shortcut),
         answerMsg(vbOK, "Algorithm data, if changed, have been updated"),
         answerMsg(vbYes, "Interrupt received.  Quit calculations?", "Bayesian calculations")});
    run->scriptReminder();
    const EvaluateState& e = run->ws.eval;
    QVERIFY(run->inertDuring([this] { run->fromTheChooser("cmdBP"); },
                             [&e] { return e.ProfPoint == 4 && e.BayesProfileOn; },
                             [this] {
                                 QTest::keyClick(run->main.get(), Qt::Key_N, Qt::ControlModifier);
                             }));
    QCOMPARE(int(run->ws.eval.InterruptedPoint), 4);
    run->expectMenuBack();
}

// At the second point the earlier buttons, then the Simplex's interrupt button.
void TestComputationHold::maxLikeProfile() {
    const char* title = "ML parameter estimate evaluation";
    run->dialogs.push(
        {answerMsg(vbOK, "This routine will create a series of plots", title),
         answerMsg(vbYes, "Do you want to continue?", title),
         answerInput("0.5", "Enter the constant"),
         answerInput("1", "Choose the parameter number to be profiled:"),
         answerInput("5", "Choose the number of x-y data points per plot:"),
         run->closingTheEditor(answerMsg(vbYes, "Choose 'Yes' to minimize with SIMPLEX"),
                                   Run::Finish::Menu),
         answerMsg(vbOK, "Algorithm data, if changed, have been updated"),
         answerMsg(vbYes, "Do you want to quit the ML procedure?", "Simplex interrupt")});
    run->scriptReminder();
    const EvaluateState& e = run->ws.eval;
    auto stop = [this] {
        auto* simplex = run->find<frmSimplex>("frmSimplex");
        return simplex && simplex->stopButton()->isEnabled() ? simplex->stopButton() : nullptr;
    };
    QVERIFY(run->inertDuring([this] { run->fromTheChooser("cmdML"); },
                             [&] { return e.ProfPoint == 2 && e.MLProfileOn && stop(); },
                             [&] { press(stop()); }));
    QCOMPARE(int(run->ws.eval.InterruptedPoint), 2);
    run->expectMenuBack();
}

// On the second grid the earlier buttons, then the progress window's interrupt, which
// abandons that grid.
void TestComputationHold::covariances() {
    run->dialogs.push(answerMsg(vbOK, "Minimum found using Simplex!", "Simplex minimum"));
    run->pressMenu(MenuButton::Simplex);
    run->dialogs.push(answerMsg(vbNo, "analytically or numerically", "Covariance calculator"));
    run->dialogs.push(run->closingTheEditor(
        answerMsg(vbOK, "A covariance matrix is calculated", "Covariance calculator"),
        Run::Finish::Button));
    run->dialogs.push(answerMsg(vbOK, "Algorithm data, if changed, have been updated"));
    for (const char* f : {"1", "0.1", "0.01"}) run->dialogs.push(answerInput(f, "grid factor"));
    run->dialogs.push({answerMsg(vbYes, "Are these default grid factors OK?"),
                       answerInput("0.5", "Enter the constant"),
                       answerMsg(vbNo, "Choose the quicker option"),
                       answerMsg(vbYes, "Do you want to quit calculating this grid?",
                                 "Covariance calculations")});
    QVERIFY(run->inertDuring([this] { run->pressMenu(MenuButton::Covariance); },
                             [this] { return run->ws.eval.GridNo == 2; },
                             [this] { press(covDataWindow(*run->main).stopButton()); }));
    QCOMPARE(run->ws.eval.GridObjMean[2], -1.0);
    QVERIFY(run->ws.eval.CovDone);
}

QTEST_MAIN(TestComputationHold)
#include "tst_computation_hold.moc"
