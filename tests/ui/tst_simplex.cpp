// The Simplex from the main menu, as a user runs it: the model initialized from a small fleet,
// default algorithm data with a few steps set, "Simple&x", the window filling, the best point
// in the parameter values and the main menu back; an interrupt, and the window closed while
// the run goes on.
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <memory>

#include "minimize/ui/frmSimplex.h"
#include "window_harness.h"

using namespace qv;
using qv::test::answerMsg;
using qv::test::ScriptedAnswer;

namespace {

struct Run : test::FleetRun {
    // "Simple&x", the yields counted from the run's first.
    void clickSimplex() {
        events.yields = 0;
        click(MenuButton::Simplex);
    }
    frmSimplex& window() const { return simplexWindow(*main); }

    // 40 boat-trips of parties of up to three dureris, bag limit 4, at most 8 hours, read in
    // the simulated layout (model form "M"); then the defaults, with the simulation's values
    // and steps on Mu, Sigma² and the share of ASD boats.
    void initializeWithDefaults() { FleetRun::initializeWithDefaults({1, 4, 11}); }

    void expectBestVertexInParValue() const {
        const SimplexState& s = ws.minimize.simplex;
        for (int i = 1; i <= ws.free.NFree; ++i)
            QCOMPARE(ws.par.ParValue[ws.free.FreeIdx[i]], s.Simplex(i, s.LowVertex));
    }
};

}  // namespace

class TestSimplex : public QObject {
    Q_OBJECT
private slots:
    void init() { run = std::make_unique<Run>(); }
    void cleanup() {
        run->expectEveryDialogAnswered();
        run.reset();
    }

    void minimizesFromTheMenuAndWritesTheLog();
    void nothingToDoWithEveryStepZero();
    void interruptStopsTheRun();
    void closingTheWindowDuringTheRunKeepsTheMenuAway();

private:
    std::unique_ptr<Run> run;
};

void TestSimplex::minimizesFromTheMenuAndWritesTheLog() {
    run->initializeWithDefaults();
    const double start = run->objectiveAt(run->ws.par.ParValue);
    run->openLog("tst_simplex.qvl", 10);

    ScriptedAnswer found = answerMsg(vbOK, "Minimum found using Simplex!", "Simplex minimum");
    found.onShow = [this](const test::ShownDialog&) {
        // The run owns the screen until it ends: no menu, no "&Application" menu.
        QVERIFY(!run->menu());
        QVERIFY(!run->applicationMenuEnabled());
    };
    run->dialogs.push(found);
    run->clickSimplex();

    frmSimplex& w = run->window();
    QVERIFY(w.isOpen());
    QVERIFY(w.subWindow()->isVisible());
    QVERIFY(w.subWindow()->windowTitle().startsWith("Simplex minimization (uses geometry;"));
    QCOMPARE(w.stopButton()->text(), QString("&Interrupt this minimization"));
    QVERIFY(
        w.initialPane()->toPlainText().startsWith("\nInitial Simplex: Starting function value> "));
    QVERIFY(w.initialPane()->toPlainText().contains(
        "    001)  1.0000000E+00  ~~  Mu (hourly catch rate) [0]"));
    const QString report = w.progressPane()->toPlainText();
    QVERIFY(report.startsWith("\nMinimum of "));
    QVERIFY(report.contains(" found at these 3 adjusted parameter values:"));
    QVERIFY(report.contains("This result required "));

    run->expectBestVertexInParValue();
    const double best = run->ws.minimize.simplex.VertexF[run->ws.minimize.simplex.LowVertex];
    QCOMPARE(run->objectiveAt(run->ws.par.ParValue), best);
    QVERIFY(best < start);
    QVERIFY(!run->ws.eval.CovDone);
    run->expectMenuBack();

    const std::string text = run->closeLog();
    QVERIFY(text.rfind("\r\n\r\nInitial parameter values:\r\n\r\n    001)  1.0000000E+00", 0) == 0);
    QVERIFY(text.find("\r\nNote: 1 iterations, ") != std::string::npos);
    QVERIFY(text.find("\r\nNote: 11 iterations, ") != std::string::npos);
    QVERIFY(text.find("\r\n\r\nMinimum of ") != std::string::npos);
}

void TestSimplex::nothingToDoWithEveryStepZero() {
    run->initializeWithDefaults();
    for (int i = 1; i <= 15; ++i) run->ws.par.StepSize[i] = 0;
    ScriptedAnswer nothing = answerMsg(vbOK, "All step sizes are zero", "There is nothing to do!");
    nothing.onShow = [this](const test::ShownDialog& d) {
        QCOMPARE(d.style, 48);
        QVERIFY(run->menu() && run->menu()->isVisible());
    };
    run->dialogs.push(nothing);
    run->clickSimplex();
    QVERIFY(!run->window().isOpen());
    QCOMPARE(run->ws.shell.SimplexBuilt, 0);
    run->expectMenuBack();
}

void TestSimplex::interruptStopsTheRun() {
    run->initializeWithDefaults();
    // The interrupt button pressed at the first yield, while the simplex is being built.
    run->events.onYield = [this](int n) {
        if (n != 1) return;
        QPushButton* stop = run->window().stopButton();
        QVERIFY(stop->isEnabled());
        QTest::mouseClick(stop, Qt::LeftButton);
        QVERIFY(!stop->isEnabled());
        QCOMPARE(run->main->panel(5, 1), std::string("Interrupt pending..."));
    };
    ScriptedAnswer question = answerMsg(
        vbYes, "Interrupt received. Do you want to quit minimizing?", "Simplex interrupt");
    question.onShow = [this](const test::ShownDialog&) {
        QVERIFY(run->window().stopButton()->isEnabled());
        QCOMPARE(run->ws.minimize.simplex.NIterations, 1);
    };
    run->dialogs.push(question);
    run->clickSimplex();

    // The window keeps the progress of iteration 1; the best vertex is the parameter set.
    QVERIFY(run->window().progressPane()->toPlainText().startsWith("\nNote: 1 iterations, "));
    run->expectBestVertexInParValue();
    QCOMPARE(run->ws.shell.SimplexBuilt, 1);
    run->expectMenuBack();
}

void TestSimplex::closingTheWindowDuringTheRunKeepsTheMenuAway() {
    run->initializeWithDefaults();
    // Closed after iteration 3: the next output, the display of iteration 11, opens it again.
    run->events.onYield = [this](int n) {
        if (n == 2 + 3) run->window().subWindow()->close();
        if (n == 2 + 4) {
            QVERIFY(!run->window().isOpen());
            QVERIFY(!run->menu());
            QCOMPARE(run->main->panel(5, 1), std::string());
        }
    };
    ScriptedAnswer found = answerMsg(vbOK, "Minimum found using Simplex!");
    found.onShow = [this](const test::ShownDialog&) {
        QVERIFY(!run->menu());
        QVERIFY(run->window().isOpen());
        QCOMPARE(run->window().initialPane()->toPlainText(), QString());
        QVERIFY(run->window().progressPane()->toPlainText().startsWith("\nMinimum of "));
    };
    run->dialogs.push(found);
    run->clickSimplex();
    run->expectMenuBack();

    // Closed after the run, the window brings the menu forward again.
    run->window().subWindow()->close();
    QVERIFY(!run->window().isOpen());
    QVERIFY(run->menu() && run->menu()->isVisible());
}

QTEST_MAIN(TestSimplex)
#include "tst_simplex.moc"
