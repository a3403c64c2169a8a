// The evaluation chooser from the main menu, as a user runs it on the Tidemoor model fitted
// to a small fleet: the chooser's buttons, "&Cancel" back to the menu, and the
// maximum-likelihood profile with its questions, the editor's pause and the Simplex's
// window, ending with the main menu and "&Application" back.
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <memory>

#include "evaluate/profile_table.h"
#include "evaluate/ui/frmParEvals.h"
#include "evaluate/ui/profile_table_windows.h"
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

const char* const kTitle = "ML parameter estimate evaluation";

struct Run : test::FleetRun {
    // The fleet of 40 boat-trips with Mu, Sigma² and Beta free at the simulation's values.
    Run() { initializeWithDefaults({1, 4, 10}); }
    frmParEvals* chooser() const { return find<frmParEvals>("frmParEvals"); }
    QPushButton* chooserButton(const char* name) const {
        return test::child<QPushButton>(chooser(), name);
    }
    frmAlgo* editor() const { return find<frmAlgo>("frmAlgo"); }
    void openChooser() {
        pressMenu(MenuButton::ParEstimate);
        QVERIFY(chooser() && chooser()->isLoaded());
    }
};

}  // namespace

class TestParEvals : public QObject {
    Q_OBJECT
private slots:
    void init() { run = std::make_unique<Run>(); }
    void cleanup() {
        run->expectEveryDialogAnswered();
        run.reset();
    }

    void chooserTakesTheMenusPlace();
    void cancelGoesBackToTheMenu();
    void profileFromTheChooser();
    void buttonsStartNothingWhileAComputationRuns();

private:
    std::unique_ptr<Run> run;
};

void TestParEvals::chooserTakesTheMenusPlace() {
    run->ws.priors.PriorProfileOn = true;
    run->openChooser();
    frmParEvals* w = run->chooser();
    QCOMPARE(w->subWindow()->windowTitle(), QString("Evaluation of estimates"));
    test::checkWindowsOnScreen("evaluation chooser");
    QCOMPARE(run->chooserButton("cmdML")->text(),
             QString("&Maximium likelihood (ML) confidence distributions"));
    QCOMPARE(run->chooserButton("cmdBP")->text(),
             QString("&Bayesian posterior (BP) distributions"));
    QCOMPARE(run->chooserButton("cmdCancel")->text(), QString("&Cancel"));
    QCOMPARE(test::child<QLabel>(w, "lblNote4")->text(),
             QString("Only the lowest ordinal linked parameter can be evaluated"));
    // The menu gone, "&Application" usable, no prior profile running.
    QVERIFY(!run->menu());
    QVERIFY(run->applicationMenuEnabled());
    QVERIFY(!run->ws.priors.PriorProfileOn);

    // The Bayesian button starts the posterior evaluation; declined at once, it gives the
    // main menu back.
    run->dialogs.push(
        {answerMsg(vbOK, "This routine will create a series of plots",
                   "Bayesian parameter estimate evaluation"),
         answerMsg(vbNo, "Do you want to continue?", "Bayesian parameter estimate evaluation")});
    press(run->chooserButton("cmdBP"));
    QVERIFY(!w->isLoaded());
    run->expectMenuBack();
}

void TestParEvals::cancelGoesBackToTheMenu() {
    run->openChooser();
    press(run->chooserButton("cmdCancel"));
    QVERIFY(!run->chooser()->isLoaded());
    run->expectMenuBack();
}

void TestParEvals::profileFromTheChooser() {
    run->openChooser();
    const double mu = run->ws.par.ParValue[1];
    const double step = run->ws.par.StepSize[1];
    bool menuDuringRun = true, applicationDuringRun = true;
    // The editor, shown after the questions, is closed by the user a moment later.
    ScriptedAnswer minimizer = answerMsg(vbYes, "Choose 'Yes' to minimize with SIMPLEX", kTitle);
    minimizer.onShow = [this](const test::ShownDialog&) {
        QTimer::singleShot(20, [this] {
            QVERIFY(run->editor() && run->editor()->isOpen());
            press(test::child<QPushButton>(run->editor(), "cmdFinish"));
        });
    };
    run->dialogs.push({answerMsg(vbOK, "This routine will create a series of plots", kTitle),
                       answerMsg(vbYes, "Do you want to continue?", kTitle),
                       answerInput("0.5", "Enter the constant"),
                       answerInput("1", "Choose the parameter number to be profiled:"),
                       answerInput("5", "Choose the number of x-y data points per plot:"),
                       minimizer,
                       answerMsg(vbOK, "Algorithm data, if changed, have been updated")});
    ScriptedAnswer reminder = answerMsg(
        vbOK, "Your algorithm file may have been automatically edited", "A friendly reminder");
    run->dialogs.push(reminder);
    // The table of an earlier profile, which this one's takes the place of.
    frmMaxLike& table = maxLikeWindow(*run->main);
    table.showWindow();
    table.setText("An earlier profile", false);
    run->events.onYield = [&](int) {
        if (!run->ws.eval.MLProfileOn || run->ws.eval.ProfPoint < 1) return;
        menuDuringRun = menuDuringRun && run->menu() != nullptr;
        applicationDuringRun = applicationDuringRun && run->applicationMenuEnabled();
    };
    // The plots, shown modally once the points are done, looked at and closed with "&Done".
    QStringList series;
    bool plotsModal = false;
    QTimer plotsClosed;
    plotsClosed.setInterval(10);
    QObject::connect(&plotsClosed, &QTimer::timeout, [&] {
        auto* w = run->find<frmDistPlot>("frmDistPlot");
        if (!w || !w->isVisible()) return;
        plotsModal = w->isModal();
        test::checkWindowsOnScreen("distribution plots of the ML profile");
        for (int k = 0; k < w->listVar()->count(); ++k) series << w->listVar()->item(k)->text();
        press(test::child<QPushButton>(w, "cmdDone"));
    });
    plotsClosed.start();
    press(run->chooserButton("cmdML"));
    plotsClosed.stop();

    QVERIFY(!run->chooser()->isLoaded());
    QVERIFY(table.isOpen());
    QVERIFY(table.text() != "An earlier profile");
    QVERIFY(!menuDuringRun);
    QVERIFY(!applicationDuringRun);
    QVERIFY(plotsModal);
    QCOMPARE(series.size(), 7);
    QCOMPARE(series[1], QString("Parameter Confidence Distribution"));
    // Five points, each re-minimized in the Simplex's window, around Mu's value.
    const EvaluateState& e = run->ws.eval;
    QCOMPARE(int(e.NProfPoints), 5);
    for (int i = 1; i <= 5; ++i) QCOMPARE(e.ProfX[i], mu - (3 - i) * step);
    const ProfileStats& stats = e.MLRun.stats;
    QVERIFY(stats.ModeIndex >= 1 && stats.ModeIndex <= 5);
    QCOMPARE(e.ProfNegLnL[stats.ModeIndex], 0.0);
    QCOMPARE(e.LastEval, std::string("ML"));
    QCOMPARE(e.ProfValid, 1);
    QCOMPARE(run->ws.par.ParValue[1], mu);
    QCOMPARE(run->ws.par.StepSize[1], step);
    QCOMPARE(run->beeper.beeps, 1);
    QVERIFY(!run->main->barVisible(4));
    run->expectMenuBack();

    // The table in its window, saved as the user sees it.
    QVERIFY(table.subWindow()->isVisible());
    test::checkWindowsOnScreen("ML statistics");
    // In front of the main menu that came back with it.
    QCOMPARE(test::coveredPoints(&table), QStringList());
    const std::string text = Profile_Table(e, stats.EstEV, e.ProfMode, stats.EstDiff, stats.EstSE,
                                           ProfileTableKind::MaxLike);
    QCOMPARE(table.box()->toPlainText().replace("\n", "\r\n").toStdString(), text);
    test::ScratchFolder folder("qv_parevals");
    run->dialogs.push(answerSave(folder.path("mu.mlc")));
    press(table.saveButton());
    QCOMPARE(test::fileText(folder.path("mu.mlc")),
             "Originally saved with the file name: " + folder.path("mu.mlc") + "\r\n\r\n" + text);
}

// A minimization started through "&Application" while the chooser is open: the chooser's
// buttons start nothing meanwhile.
void TestParEvals::buttonsStartNothingWhileAComputationRuns() {
    run->openChooser();
    const std::size_t dialogsShown = run->dialogs.shown().size();
    {
        ComputationGuard running(run->ws);
        press(run->chooserButton("cmdML"));
        QVERIFY(run->chooser()->isLoaded());
    }
    QCOMPARE(run->dialogs.shown().size(), dialogsShown);
    press(run->chooserButton("cmdCancel"));
    run->expectMenuBack();
}

QTEST_MAIN(TestParEvals)
#include "tst_parevals.moc"
