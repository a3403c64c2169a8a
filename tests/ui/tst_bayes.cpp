// The Bayesian posterior evaluation as a user runs it from the evaluation chooser on the
// Tidemoor model fitted to a small fleet, with covariance results to take the steps from:
// the questions, the editor's pause, one integrated parameter, the distribution plots, the
// bivariate plot accepted and its grid saved, the posterior table; a run interrupted through
// Ctrl+N; and the menus and status bars as the run leaves them.
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <memory>

#include "evaluate/bivar_grid.h"
#include "evaluate/covariance_snapshot.h"
#include "evaluate/profile_table.h"
#include "evaluate/ui/frmParEvals.h"
#include "evaluate/ui/profile_table_windows.h"
#include "plots/ui/frmBivarPlot.h"
#include "plots/ui/frmDistPlot.h"
#include "shell/ui/frmAlgo.h"
#include "support/file_text.h"
#include "support/scratch_folder.h"
#include "window_checks.h"
#include "window_harness.h"

using namespace qv;
using qv::test::answerInput;
using qv::test::answerMsg;
using qv::test::answerSave;
using qv::test::press;
using qv::test::ScriptedAnswer;

namespace {

const char* const kTitle = "Bayesian parameter estimate evaluation";

struct Run : test::FleetRun {
    // The fleet of 40 boat-trips with Mu and Sigma² free at the simulation's values, and a
    // covariance run's standard errors of both on grid 1.
    Run() {
        initializeWithDefaults({1, 4});
        auto cov = std::make_shared<CovarianceSnapshot>();
        cov->NPar = ws.par.NPar;
        cov->NFreeCov = 2;
        cov->CovFreeIdx = {0, 1, 4};
        cov->CovResults.redim(ws.par.NPar, ws.par.NPar, 3);
        cov->CovResults(0, 1, 1) = 0.06;
        cov->CovResults(0, 2, 1) = 0.3;
        ws.eval.CovLast = cov;
        ws.eval.CovDone = true;
    }
    frmParEvals* chooser() const { return find<frmParEvals>("frmParEvals"); }
    frmAlgo* editor() const { return find<frmAlgo>("frmAlgo"); }
    QMenu* topMenu(const char* name) const { return main->findChild<QMenu*>(name); }
    bool topVisible(const char* name) const {
        for (QAction* a : main->menuBar()->actions())
            if (a->objectName() == QLatin1String(name)) return a->isVisible();
        return false;
    }
    void startFromTheChooser() {
        pressMenu(MenuButton::ParEstimate);
        QVERIFY(chooser() && chooser()->isLoaded());
        press(test::child<QPushButton>(chooser(), "cmdBP"));
    }
    // The questions up to the editor, which the user closes a moment after it opens.
    void scriptQuestions(const char* points, const char* grid, const char* basis) {
        ScriptedAnswer lastQuestion = answerInput(basis, "Base step sizes on SD's");
        lastQuestion.onShow = [this](const test::ShownDialog&) {
            QTimer::singleShot(20, [this] {
                QVERIFY(editor() && editor()->isOpen());
                press(test::child<QPushButton>(editor(), "cmdFinish"));
            });
        };
        dialogs.push({answerMsg(vbOK, "This routine will create a series of plots", kTitle),
                      answerMsg(vbYes, "Do you want to continue?", kTitle),
                      answerInput("0.5", "Enter the constant"),
                      answerInput("1", "Choose the parameter number to be evaluated or Quit: "),
                      answerInput(points, "Choose the number of data points for profile"),
                      answerInput(grid, "Choose the number of data points for grid parameter:"),
                      lastQuestion,
                      answerMsg(vbOK, "Algorithm data, if changed, have been updated")});
    }
};

// Closes the modal plot window `name` with its "&Done" as soon as it shows, noting what it
// showed.
struct PlotCloser {
    QTimer timer;
    bool modal = false, shown = false;
    std::function<void(QWidget*)> look;
    PlotCloser(Run& run, const char* name) {
        timer.setInterval(10);
        QObject::connect(&timer, &QTimer::timeout, [this, &run, name] {
            auto* w = run.find<QDialog>(name);
            if (!w || !w->isVisible()) return;
            shown = true;
            modal = w->isModal();
            if (look) look(w);
            press(test::child<QPushButton>(w, "cmdDone"));
        });
        timer.start();
    }
};

}  // namespace

class TestBayes : public QObject {
    Q_OBJECT
private slots:
    void init() { run = std::make_unique<Run>(); }
    void cleanup() {
        run->expectEveryDialogAnswered();
        run.reset();
    }

    void posteriorFromTheChooser();
    void interruptedThroughCtrlN();

private:
    std::unique_ptr<Run> run;
};

void TestBayes::posteriorFromTheChooser() {
    const double mu = run->ws.par.ParValue[1], sigma2 = run->ws.par.ParValue[4];
    test::ScratchFolder folder("qv_bayes");
    run->scriptQuestions("5", "3", "1");
    run->dialogs.push(
        {answerMsg(vbYes, "Do you want to view a bivariate plot of parameters 1 and 4?",
                   "Bivariate plot"),
         answerSave(folder.path("mu.grd")),
         answerMsg(vbOK, "Your algorithm file may have been automatically edited",
                   "A friendly reminder")});
    bool menuDuringRun = false, interruptShown = true, windowMenuHidden = true;
    run->events.onYield = [&](int) {
        if (!run->ws.eval.BayesProfileOn || run->ws.eval.BayesRun.CallCount < 1) return;
        menuDuringRun = menuDuringRun || (run->menu() && run->menu()->isVisible());
        interruptShown =
            interruptShown && run->topMenu("mnuBayesianInt")->menuAction()->isVisible();
        windowMenuHidden = windowMenuHidden && !run->topVisible("mnuWindow") &&
                           !run->topVisible("mnuWisdom") && !run->topVisible("mnuAbout") &&
                           !run->topVisible("mnuDefaultNames");
    };
    PlotCloser dist(*run, "frmDistPlot");
    QString series2;
    dist.look = [&](QWidget* w) {
        series2 = static_cast<frmDistPlot*>(w)->listVar()->item(1)->text();
        test::checkWindowsOnScreen("distribution plots of the posterior");
    };
    PlotCloser bivar(*run, "frmBivarPlot");
    QString corr, peak;
    bivar.look = [&](QWidget* w) {
        auto* plot = static_cast<frmBivarPlot*>(w);
        corr = plot->label("lblCorr")->text();
        peak = plot->label("lblPeak")->text();
        test::checkWindowsOnScreen("bivariate plot");
    };
    run->startFromTheChooser();

    QVERIFY(!menuDuringRun);
    QVERIFY(interruptShown);
    QVERIFY(windowMenuHidden);
    QVERIFY(dist.shown && dist.modal);
    QCOMPARE(series2, QString("Bayesian Posterior Distribution"));
    QVERIFY(bivar.shown && bivar.modal);
    // Of the 5 x 3 cells the three inner ones are drawn, in one column: no correlation.
    QCOMPARE(corr, QString());
    QVERIFY(peak.startsWith("X-Peak = "));

    // Steps from grid 1: Mu spans +-4 SEs over 5 points, Sigma² +-3.5 SEs over 3 grid points.
    const EvaluateState& e = run->ws.eval;
    QCOMPARE(int(e.NProfPoints), 5);
    QCOMPARE(int(e.NGridPoints), 3);
    const double h = 0.06 * 24 / 12;
    for (int i = 1; i <= 5; ++i) QCOMPARE(e.ProfX[i], mu - (3 - i) * h);
    QCOMPARE(run->ws.par.StepSize[1], h);
    QCOMPARE(run->ws.par.StepSize[4], 0.3 * 7 / 2);
    QCOMPARE(run->ws.par.ParValue[1], mu);
    QCOMPARE(run->ws.par.ParValue[4], sigma2);
    QCOMPARE(e.LastEval, std::string("BP"));
    QCOMPARE(e.ProfValid, 1);

    // The grid file as the grid holds it, 5 x 3 cells.
    const BivarGrid& grid = e.BayesRun.bivar;
    QCOMPARE(test::fileText(folder.path("mu.grd")), gridFileText(grid));
    QCOMPARE(grid.BivarDensity(3, 2), 1.0);

    // The table in its window.
    frmBayesian& table = bayesianWindow(*run->main);
    QVERIFY(table.subWindow()->isVisible());
    test::checkWindowsOnScreen("Bayesian statistics");
    // In front of the main menu that came back with it.
    QCOMPARE(test::coveredPoints(&table), QStringList());
    const ProfileStats& stats = e.BayesRun.stats;
    const std::string text = Profile_Table(e, stats.EstEV, e.ProfMode, stats.EstDiff, stats.EstSE,
                                           ProfileTableKind::Posterior);
    QCOMPARE(table.box()->toPlainText().replace("\n", "\r\n").toStdString(), text);

    // As the run left the main window.
    QVERIFY(!run->topMenu("mnuBayesianInt")->menuAction()->isVisible());
    for (const char* name : {"mnuWindow", "mnuWisdom", "mnuAbout", "mnuDefaultNames"})
        QVERIFY2(run->topVisible(name), name);
    for (int bar : {2, 3, 4}) QVERIFY(!run->main->barVisible(bar));
    for (int p = 1; p <= 6; ++p) QCOMPARE(run->main->panel(3, p), std::string());
    run->expectMenuBack();
}

// Ctrl+N at the fourth of 25 points: the question, Yes, and with the point and the one before
// it dropped too few are left to show; the run ends as every run does, and the table of an
// earlier posterior no longer stands beside it as if it were this run's.
void TestBayes::interruptedThroughCtrlN() {
    const double mu = run->ws.par.ParValue[1], step = run->ws.par.StepSize[1];
    frmBayesian& earlier = bayesianWindow(*run->main);
    earlier.showWindow();
    earlier.setText("Bayesian posterior distribution data", false);
    run->scriptQuestions("25", "3", "N");
    bool pressed = false, shownMeanwhile = false;
    run->events.onYield = [&](int) {
        if (pressed || run->ws.eval.ProfPoint != 4 || !run->ws.eval.BayesProfileOn) return;
        pressed = true;
        QTest::keyClick(run->main.get(), Qt::Key_N, Qt::ControlModifier);
    };
    run->dialogs.push(
        {answerMsg(vbYes, "Interrupt received.  Quit calculations?", "Bayesian calculations"),
         answerMsg(vbOK, "Your algorithm file may have been automatically edited",
                   "A friendly reminder")});
    QTimer watch;
    watch.setInterval(10);
    QObject::connect(&watch, &QTimer::timeout,
                     [&] { shownMeanwhile = shownMeanwhile || run->find<QDialog>("frmDistPlot"); });
    watch.start();
    run->startFromTheChooser();
    QVERIFY(pressed);
    QVERIFY(!shownMeanwhile);
    QVERIFY(!earlier.isOpen());
    QVERIFY(!earlier.subWindow()->isVisible());
    QCOMPARE(int(run->ws.eval.NProfPoints), 0);
    QCOMPARE(int(run->ws.eval.InterruptedPoint), 4);
    QCOMPARE(run->ws.eval.BayesInterrupt, 0);
    QCOMPARE(run->ws.par.ParValue[1], mu);
    QCOMPARE(run->ws.par.StepSize[1], step);
    QVERIFY(!run->topMenu("mnuBayesianInt")->menuAction()->isVisible());
    for (const char* name : {"mnuWindow", "mnuWisdom", "mnuAbout", "mnuDefaultNames"})
        QVERIFY2(run->topVisible(name), name);
    for (int bar : {2, 3, 4}) QVERIFY(!run->main->barVisible(bar));
    run->expectMenuBack();
}

QTEST_MAIN(TestBayes)
#include "tst_bayes.moc"
