// Covariances from the main menu, as a user computes them after a Simplex fit of the 40-trip
// fleet: the editor pause (a step changed there is used), the grid factors (a refused reply),
// an interrupt that abandons a grid, the progress window closed mid-run, the chooser, the
// report displayed and saved; then, the chooser still open, a Simplex through "Main &menu"
// and the report displayed again, unchanged. And the cancels, which leave no results, and the
// view of the last results.
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QTableWidget>
#include <QTextCursor>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>
#include <string>

#include "evaluate/covariance_report.h"
#include "evaluate/ui/frmCovData.h"
#include "evaluate/ui/frmCovDisplay.h"
#include "platform/qt/qt_platform.h"
#include "shell/alg_editor.h"
#include "shell/ui/frmAlgo.h"
#include "support/scratch_folder.h"
#include "window_checks.h"
#include "window_harness.h"

using namespace qv;
using qv::test::answerInput;
using qv::test::answerMsg;
using qv::test::answerSave;
using qv::test::ScriptedAnswer;

namespace {

const char* const kInterruptCaption = "&Interrupt these calculations";
const char* const kSaveCaption =
    "To save these results [restore or minimize this form then] choose 'Save covariance results "
    "as...'";

struct Run : test::FleetRun {
    frmCovData& data() const { return covDataWindow(*main); }
    frmCovDisplay& chooser() const { return covDisplayWindow(*main); }
    frmAlgo* editor() const { return find<frmAlgo>("frmAlgo"); }

    // Mu, Sigma² and the share of ASD boats free, as the Simplex tests fit them.
    void initializeWithDefaults() { FleetRun::initializeWithDefaults({1, 4, 11}); }

    void simplex() {
        dialogs.push(answerMsg(vbOK, "Minimum found using Simplex!", "Simplex minimum"));
        pressMenu(MenuButton::Simplex);
        expectMenuBack();
    }

    // The first question answered numerically, then the explanation; while the editor is
    // open `inEditor` runs and the editor is finished.
    void scriptToTheEditor(std::function<void()> inEditor) {
        dialogs.push(answerMsg(vbNo, "analytically or numerically", "Covariance calculator"));
        ScriptedAnswer explain =
            answerMsg(vbOK, "A covariance matrix is calculated", "Covariance calculator");
        explain.onShow = [this, inEditor](const test::ShownDialog& d) {
            QCOMPARE(d.style, vbOKCancel + vbInformation);
            QTimer::singleShot(0, [this, inEditor] {
                QVERIFY(editor() && editor()->isOpen());
                if (inEditor) inEditor();
                QTest::mouseClick(editor()->findChild<QPushButton*>("cmdFinish"), Qt::LeftButton);
            });
        };
        dialogs.push(explain);
        dialogs.push(answerMsg(vbOK, "Algorithm data, if changed, have been updated"));
    }
    // A numerical run's questions up to the optimistic one, the editor closed at once.
    void scriptNumericalStart(bool optimistic) {
        scriptToTheEditor(nullptr);
        for (const char* f : {"1", "0.1", "0.01"}) dialogs.push(answerInput(f, "grid factor"));
        dialogs.push(answerMsg(vbYes, "Are these default grid factors OK?"));
        dialogs.push(answerInput("0.5", "Enter the constant"));
        dialogs.push(answerMsg(optimistic ? vbYes : vbNo, "Choose the quicker option"));
    }

    // The chooser after a run or when asked to show the last results.
    void expectChooser(const char* label) const {
        QVERIFY(chooser().isOpen());
        QVERIFY(chooser().subWindow()->isVisible());
        QCOMPARE(chooser().subWindow()->windowTitle(), QString("Covariance data"));
        QCOMPARE(chooser().label()->text(), QString(label));
        QVERIFY(chooser().screenButton()->isEnabled());
        QVERIFY(!chooser().saveButton()->isEnabled());
        QVERIFY(!menu());
        QCOMPARE(ws.computationsRunning, 0);
    }

    // The report's window as high as its lines need or the area reaches, and no higher where
    // it grew beyond its design's height: no line cut off, no line's room to spare.
    void expectReportHeight() const {
        const QPlainTextEdit* box = data().box();
        const QMdiSubWindow* sub = data().subWindow();
        const bool reachesBottom =
            sub->geometry().bottom() + 1 == main->mdi()->viewport()->height();
        QVERIFY(box->verticalScrollBar()->maximum() == 0 || reachesBottom);
        if (sub->height() == twipsToPixels(4140) || reachesBottom) return;
        QTextCursor second(box->document()->findBlockByNumber(1));
        const int pitch =
            box->cursorRect(second).top() - box->cursorRect(QTextCursor(box->document())).top();
        const double lines =
            (box->viewport()->height() - 2 * box->document()->documentMargin()) / pitch;
        QVERIFY2(lines < box->document()->blockCount() + 1, qPrintable(QString::number(lines)));
    }

    // The box's text of the report of the last run, as the window shows it.
    QString lastReport() const {
        QString text = QString::fromStdString(covarianceReport(*ws.eval.CovLast, events2));
        return text.replace("\r\n", "\n");
    }

    mutable test::EveryYield events2;  // a loop for building the expected text apart
};

}  // namespace

class TestCovariance : public QObject {
    Q_OBJECT
private slots:
    void init() { run = std::make_unique<Run>(); }
    void cleanup() {
        run->expectEveryDialogAnswered();
        run.reset();
    }

    void afterASimplexFromTheMenuAsAUserRunsIt();
    void aShortReportGrowsItsWindowToItsLinesOnly();
    void cancelsLeaveNoResultsAndTheLastResultsCanBeViewed();

private:
    std::unique_ptr<Run> run;
};

void TestCovariance::afterASimplexFromTheMenuAsAUserRunsIt() {
    Workspace& ws = run->ws;
    run->initializeWithDefaults();
    run->simplex();

    // The first questions, then the editor: its options locked, no way back to the menu; the
    // step of the share of ASD boats is changed there.
    run->scriptToTheEditor([this] {
        Workspace& w = run->ws;
        QVERIFY(w.eval.AlgoFromCov);
        QCOMPARE(w.shell.EditLock[4], 1);
        QCOMPARE(w.shell.EditLock[9], 1);
        QVERIFY(!run->applicationMenuEnabled());
        run->action("mnuMenu")->trigger();
        QVERIFY(!run->menu());
        auto* grid = run->editor()->findChild<QTableWidget*>("grdVS");
        QTableWidgetItem* step = grid->item(11 - 1, colStep);
        grid->scrollToItem(step);
        const QPoint at = grid->visualItemRect(step).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
        auto* box = run->editor()->findChild<QLineEdit*>("txtValue");
        QVERIFY(box && box->isVisible());
        box->selectAll();
        QTest::keyClicks(box, "0.02");
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(w.par.StepSize[11], 0.02);
    });
    // 1E400 is no finite number: the first factor stays 1.
    run->dialogs.push({answerInput("1E400", "Default grid factor for Grid 1 :"),
                       answerInput("0.5", "Default grid factor for Grid 2 :"),
                       answerInput("0.01", "Default grid factor for Grid 3 :"),
                       answerMsg(vbYes, " 1) 1.000E+00     2) 5.000E-01     3) 1.000E-02"),
                       answerInput("0.5", "Enter the constant"),
                       answerMsg(vbNo, "Choose the quicker option")});

    // Grid 2 is interrupted at its first point and abandoned; at the first point of grid 3
    // the user closes the progress window, which the next progress line opens again.
    bool interrupted = false, closed = false;
    run->events.onYield = [&](int) {
        if (ws.eval.GridNo == 2 && !interrupted) {
            interrupted = true;
            QCOMPARE(run->data().stopButton()->text(), QString(kInterruptCaption));
            test::press(run->data().stopButton());
            QVERIFY(!run->data().stopButton()->isEnabled());
        }
        if (ws.eval.GridNo == 3 && !closed) {
            closed = true;
            run->data().subWindow()->close();
            QVERIFY(!run->data().isOpen());
            QVERIFY(!run->menu());
            QVERIFY(!openCovDisplay(*run->main));
        }
    };
    ScriptedAnswer quit =
        answerMsg(vbYes, "Interrupt received. Do you want to quit calculating this grid?",
                  "Covariance calculations");
    quit.onShow = [this](const test::ShownDialog& d) {
        QCOMPARE(d.style, vbYesNo + vbQuestion);
        QVERIFY(run->data().stopButton()->isEnabled());
    };
    run->dialogs.push(quit);
    run->pressMenu(MenuButton::Covariance);
    run->events.onYield = nullptr;

    QVERIFY(interrupted && closed);
    run->expectChooser("Calculation completed. Do you wish to:");
    test::checkWindowsOnScreen("covariance chooser");
    QVERIFY(run->applicationMenuEnabled());
    QVERIFY(ws.eval.CovDone);
    QVERIFY(!ws.eval.AlgoFromCov);
    QCOMPARE(ws.eval.CovStepSize[11], 0.02);
    QCOMPARE(ws.eval.GridFactor[1], 1.0);
    QCOMPARE(ws.eval.GridFactor[2], 0.5);
    QCOMPARE(ws.eval.GridObjMean[2], -1.0);
    for (int k = 1; k <= 3; ++k) {
        QVERIFY(ws.eval.CovResults(0, k, 1) > 0);
        QCOMPARE(ws.eval.CovResults(0, k, 2), -1.0);
        QVERIFY(ws.eval.CovResults(0, k, 3) > 0);
    }
    QVERIFY(run->data().isOpen());
    QVERIFY(run->data().box()->toPlainText().startsWith("Average: "));

    // The report on screen; the former interrupt button now brings the chooser forward.
    test::press(run->chooser().screenButton());
    const QString report = run->data().box()->toPlainText();
    QCOMPARE(report, run->lastReport());
    const QStringList lines = report.split('\n');
    QCOMPARE(lines[12].mid(20, 16), QString("   2.0000000E-02"));
    QCOMPARE(lines[15 + 17].mid(38, 18), QString("    -1.0000000E+00"));
    QCOMPARE(run->data().stopButton()->text(), QString(kSaveCaption));
    test::checkWindowsOnScreen("covariance report");
    // The report in front of the chooser, its window as high as its lines or the area allow.
    QCOMPARE(test::coveredPoints(run->data().box()), QStringList());
    run->expectReportHeight();
    QVERIFY(run->chooser().saveButton()->isEnabled());
    test::press(run->data().stopButton());
    QCOMPARE(run->main->mdi()->activeSubWindow(), run->chooser().subWindow());

    // Saved: the box and the file carry the header.
    // The offscreen and the X11 runs of this test run side by side: a folder of each its own.
    test::ScratchFolder folder("qv_tst_covariance_" +
                               std::to_string(QCoreApplication::applicationPid()));
    const std::string path = folder.path("tidemoor.cov");
    run->dialogs.push(answerSave(path));
    test::press(run->chooser().saveButton());
    const QString header =
        QString("Originally saved with the file name: %1\n\n").arg(QString::fromStdString(path));
    QCOMPARE(run->data().box()->toPlainText(), header + report);
    QCOMPARE(QString::fromStdString(test::fileText(path)),
             QString(header + report).replace("\n", "\r\n"));

    // The chooser stays open while a Simplex runs through "Main &menu"; the report it builds
    // again is the one of its own run, whatever the Simplex did to the arrays.
    run->action("mnuMenu")->trigger();
    QVERIFY(run->menu() && run->menu()->isVisible());
    run->simplex();
    QVERIFY(!ws.eval.CovDone);
    QCOMPARE(ws.eval.CovResults.upper1(), 1L);
    QVERIFY(run->chooser().isOpen());
    test::press(run->chooser().screenButton());
    QCOMPARE(run->data().box()->toPlainText(), report);

    // Finished: both windows go and the menu comes back.
    test::press(run->chooser().finishButton());
    QVERIFY(!run->chooser().isOpen());
    QVERIFY(!run->data().isOpen());
    run->expectMenuBack();
}

void TestCovariance::aShortReportGrowsItsWindowToItsLinesOnly() {
    std::string report;
    for (int i = 1; i <= 15; ++i) report += "Line " + std::to_string(i) + "\r\n";
    run->data().setReportText(report);
    run->data().reportCollated();
    QVERIFY(run->data().subWindow()->height() > twipsToPixels(4140));
    run->expectReportHeight();
}

void TestCovariance::cancelsLeaveNoResultsAndTheLastResultsCanBeViewed() {
    Workspace& ws = run->ws;
    run->initializeWithDefaults();
    ws.eval.CovDone = true;  // results of an earlier run, which the cancel below ends
    ws.eval.CovLast = std::make_shared<CovarianceSnapshot>();

    auto cancelAtFirstQuestion = [this] {
        ScriptedAnswer cancel = answerMsg(vbCancel, "analytically or numerically");
        cancel.onShow = [this](const test::ShownDialog& d) {
            QCOMPARE(d.style, vbYesNoCancel + vbQuestion);
            QVERIFY(!run->menu());
            QVERIFY(!run->applicationMenuEnabled());
        };
        run->dialogs.push(cancel);
    };
    // The earlier results viewed first: the chooser's short caption, before a run gives it
    // the long one.
    run->dialogs.push(answerMsg(vbYes, "View the last set of calculated covariance results?"));
    run->pressMenu(MenuButton::Covariance);
    run->expectChooser("Do you wish to:");
    test::press(run->chooser().finishButton());
    run->expectMenuBack();

    run->dialogs.push(
        answerMsg(vbNo, "View the last set of calculated covariance results?", "Covariance"));
    cancelAtFirstQuestion();
    run->pressMenu(MenuButton::Covariance);
    QVERIFY(!ws.eval.CovDone);
    QVERIFY(!openCovDisplay(*run->main));
    run->expectMenuBack();

    // No results: straight to the first question; cancel at the explanation.
    run->dialogs.push(answerMsg(vbNo, "analytically or numerically"));
    run->dialogs.push(answerMsg(vbCancel, "A covariance matrix is calculated"));
    run->pressMenu(MenuButton::Covariance);
    QVERIFY(!ws.eval.CovDone);
    run->expectMenuBack();

    // An optimistic run to the chooser, finished at once; then its results viewed again: the
    // progress window opens only when the report is built.
    // A request left pending by a press after the last point of an earlier run, with the
    // button it disabled: the new run starts with neither.
    ws.eval.CovInterrupt = -1;
    run->data().stopButton()->setEnabled(false);
    run->scriptNumericalStart(true);
    run->pressMenu(MenuButton::Covariance);
    run->expectChooser("Calculation completed. Do you wish to:");
    test::checkWindowsOnScreen("covariance chooser after the last results");
    QCOMPARE(ws.eval.CovInterrupt, 0);
    QVERIFY(run->data().stopButton()->isEnabled());
    QCOMPARE(run->data().stopButton()->text(), QString(kInterruptCaption));
    test::press(run->chooser().finishButton());
    QVERIFY(!run->data().isOpen());
    run->expectMenuBack();

    run->dialogs.push(answerMsg(vbYes, "View the last set of calculated covariance results?"));
    run->pressMenu(MenuButton::Covariance);
    run->expectChooser("Do you wish to:");
    test::checkWindowsOnScreen("covariance chooser of the last results");
    QVERIFY(!run->data().isOpen());
    QVERIFY(run->applicationMenuEnabled() == false);
    test::press(run->chooser().screenButton());
    QVERIFY(run->data().isOpen());
    QVERIFY(run->data().box()->toPlainText().contains(
        "Note: The above SE estimates are optimistic (under-estimated) conditional estimates"));
    // Closing the progress window takes the save button with it.
    run->data().subWindow()->close();
    QVERIFY(!run->chooser().saveButton()->isEnabled());
    QVERIFY(run->chooser().isOpen());
    run->chooser().subWindow()->close();
    run->expectMenuBack();
}

QTEST_MAIN(TestCovariance)
#include "tst_covariance.moc"
