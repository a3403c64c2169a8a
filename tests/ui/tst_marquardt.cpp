// The Marquardt from the main menu, as a user runs it: the model initialized from a small
// fleet, default algorithm data with a few steps set, "&Marquardt" with numerical
// derivatives, the window filling, the minimum in the parameter values and the main menu
// back, and the Simplex finding nothing better from there; the analytical choice this model
// cannot serve; the derivative pause and its buttons; an interrupt; the window closed while
// the run goes on.
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <cmath>
#include <memory>

#include "common/number_text.h"
#include "minimize/ui/frmMarquardt.h"
#include "minimize/ui/frmSimplex.h"
#include "window_harness.h"

using namespace qv;
using qv::test::answerMsg;

namespace {

const char* const kAsk = "Choose 'Yes' if you have provided ANALYTICAL derivatives";
const char* const kShowDerivs = "Do you want to see the partial derivatives";

struct Run : test::FleetRun {
    frmMarquardt& window() const { return marquardtWindow(*main); }

    // 40 boat-trips of parties of up to three dureris, bag limit 4, at most 8 hours, read in
    // the simulated layout; then the defaults, with the simulation's values and steps on Mu,
    // Sigma² and Beta.
    void initializeWithDefaults() { FleetRun::initializeWithDefaults({1, 4, 10}); }

    // The derivative dialogs answered: numerical (No) or analytical (Yes), with or without
    // the derivative listing.
    void chooseDerivatives(bool analytical, bool listing) {
        dialogs.push({answerMsg(analytical ? vbYes : vbNo, kAsk, "Marquardt minimization"),
                      answerMsg(vbOK, analytical ? "ANALYTICAL" : "NUMERICAL"),
                      answerMsg(listing ? vbYes : vbNo, kShowDerivs)});
    }

    void expectMenuBack() const {
        FleetRun::expectMenuBack();
        QCOMPARE(ws.minimize.marquardt.MarquardtRunning, 0);
    }
};

}  // namespace

class TestMarquardt : public QObject {
    Q_OBJECT
private slots:
    void init() { run = std::make_unique<Run>(); }
    void cleanup() {
        run->expectEveryDialogAnswered();
        run.reset();
    }

    void minimizesFromTheMenuAndTheSimplexAgrees();
    void analyticalDerivativesAreMissingFromThisModel();
    void pauseButtonsListThenSkipTheDerivatives();
    void interruptStopsAtTheNextAcceptedIteration();
    void closingTheWindowDuringTheRunKeepsTheMenuAway();
    void nothingToDoWithEveryStepZero();

private:
    std::unique_ptr<Run> run;
};

void TestMarquardt::minimizesFromTheMenuAndTheSimplexAgrees() {
    run->initializeWithDefaults();
    const double start = run->objectiveAt(run->ws.par.ParValue);
    run->openLog("tst_marquardt.qvl", 1);
    run->ws.shell.SimplexBuilt = 1;

    run->chooseDerivatives(false, false);
    test::ScriptedAnswer found =
        answerMsg(vbOK, "Minimum found using Marquardt!", "Marquardt minimum");
    found.onShow = [this](const test::ShownDialog& d) {
        QCOMPARE(d.style, 64);
        // The run owns the screen until it ends: no menu, no "&Application" menu.
        QVERIFY(!run->menu());
        QVERIFY(!run->applicationMenuEnabled());
        QCOMPARE(run->ws.minimize.marquardt.MarquardtRunning, -1);
    };
    run->dialogs.push(found);
    run->click(MenuButton::Marquardt);

    frmMarquardt& w = run->window();
    QVERIFY(w.isOpen());
    QVERIFY(w.subWindow()->isVisible());
    QVERIFY(w.subWindow()->windowTitle().startsWith("Marquardt minimization (uses derivatives;"));
    QCOMPARE(w.stopButton()->text(), QString("&Interrupt this minimization"));
    QVERIFY(!w.stopButton()->isEnabled());
    QVERIFY(!w.iterationButton()->isVisible());
    const QString report = w.textBox()->toPlainText();
    QVERIFY(report.startsWith("\nMinimum of "));
    QVERIFY(report.contains(" found at these 3 adjusted parameter values:"));
    QVERIFY(report.contains("    001) "));
    QVERIFY(report.contains("This result required "));
    QCOMPARE(run->ws.minimize.marquardt.DerivMode, std::string("N"));
    QVERIFY(!run->ws.eval.CovDone);
    QCOMPARE(run->ws.shell.SimplexBuilt, 0);
    run->expectMenuBack();

    // The minimum is in the parameter values: the reported value is the objective there, and
    // none of the six axial neighbours at a tenth of a step is better by the tolerance.
    std::vector<double> at = run->ws.par.ParValue;
    const double best = run->objectiveAt(at);
    QVERIFY(best < start);
    QVERIFY(report.contains(
        QString::fromStdString("Minimum of " + formatPattern(best, "####0.#####") + " ")));
    for (int i : {1, 4, 10}) {
        for (double sign : {1.0, -1.0}) {
            std::vector<double> near = at;
            near[i] += sign * 0.1 * run->ws.par.StepSize[i];
            QVERIFY(run->objectiveAt(near) > best - run->ws.alg.Tolerance);
        }
    }

    const std::string text = run->closeLog();
    QVERIFY(text.rfind("\r\nNote: 1 iterations and ", 0) == 0);
    QVERIFY(text.find("\r\n\r\nMinimum of ") != std::string::npos);
    QVERIFY(text.find("\r\nafter " + std::to_string(run->ws.minimize.marquardt.NIterations) +
                      " iterations and ") != std::string::npos);

    // The Simplex, started at the Marquardt's minimum, finds nothing better.
    run->ws.alg.FileFreq = 0;
    run->dialogs.push(answerMsg(vbOK, "Minimum found using Simplex!"));
    run->click(MenuButton::Simplex);
    const double simplexBest = run->objectiveAt(run->ws.par.ParValue);
    QVERIFY2(simplexBest >= best - run->ws.alg.Tolerance,
             qPrintable(QString("Simplex %1, Marquardt %2")
                            .arg(simplexBest, 0, 'g', 15)
                            .arg(best, 0, 'g', 15)));
    for (int i : {1, 4, 10})
        QVERIFY(std::fabs(run->ws.par.ParValue[i] - at[i]) < 0.05 * std::fabs(at[i]));
    run->expectMenuBack();
}

void TestMarquardt::analyticalDerivativesAreMissingFromThisModel() {
    run->initializeWithDefaults();
    const std::vector<double> before = run->ws.par.ParValue;
    run->chooseDerivatives(true, false);
    run->dialogs.push(answerMsg(vbOK,
                                "Sorry, analytical derivatives seem not to have been provided",
                                "Analytical derivatives missing"));
    run->click(MenuButton::Marquardt);
    QCOMPARE(run->ws.minimize.marquardt.DerivMode, std::string("A"));
    QVERIFY(run->window().isOpen());
    QCOMPARE(run->ws.minimize.marquardt.NIterations, 0);
    QCOMPARE(run->ws.par.ParValue, before);
    run->expectMenuBack();
}

void TestMarquardt::pauseButtonsListThenSkipTheDerivatives() {
    run->initializeWithDefaults();
    run->chooseDerivatives(false, true);
    run->dialogs.push(answerMsg(vbOK, "Minimum found using Marquardt!"));
    // The pause buttons are pressed as soon as they show: "Next iteration" the first time,
    // "Continue" the second.
    int pauses = 0;
    QString firstListing;
    QTimer presser;
    QObject::connect(&presser, &QTimer::timeout, [&] {
        frmMarquardt& w = run->window();
        if (!w.continueButton()->isVisible()) return;
        QVERIFY(w.iterationButton()->isEnabled());
        ++pauses;
        if (pauses == 1) firstListing = w.textBox()->toPlainText();
        QTest::mouseClick(pauses == 1 ? w.iterationButton() : w.continueButton(), Qt::LeftButton);
        QVERIFY(!w.continueButton()->isVisible());
    });
    presser.start(1);
    run->click(MenuButton::Marquardt);
    presser.stop();

    QCOMPARE(pauses, 2);
    QVERIFY(firstListing.contains(
        "1st & 2nd partial derivatives of the objective function wrt to the previous parameter "
        "estimates:\n\nNumerical 1st derivative wrt Parameter      001)"));
    QVERIFY(firstListing.contains("Numerical 2nd derivative wrt Parameters 004,010)"));
    QVERIFY(!run->window().textBox()->toPlainText().contains("partial derivatives"));
    QVERIFY(!run->ws.minimize.marquardt.ShowDerivs);
    run->expectMenuBack();
}

void TestMarquardt::interruptStopsAtTheNextAcceptedIteration() {
    run->initializeWithDefaults();
    run->ws.alg.Tolerance = 0;  // only the interrupt ends the run
    run->chooseDerivatives(false, false);
    bool pressed = false;
    run->events.onYield = [this, &pressed](int) {
        QPushButton* stop = run->window().stopButton();
        if (pressed || run->ws.minimize.marquardt.NIterations != 1 || !stop->isEnabled()) return;
        QTest::mouseClick(stop, Qt::LeftButton);
        QVERIFY(!stop->isEnabled());
        QCOMPARE(run->main->panel(5, 2), std::string("Interrupt pending..."));
        pressed = true;
    };
    test::ScriptedAnswer question = answerMsg(
        vbYes, "Interrupt received. Do you want to quit minimizing?", "Marquardt interrupt");
    question.onShow = [this](const test::ShownDialog& d) {
        QCOMPARE(d.style, 36);
        QVERIFY(run->window().stopButton()->isEnabled());
    };
    run->dialogs.push(question);
    run->dialogs.push(answerMsg(vbOK, "Maximum number of iterations reached or an interrupt",
                                "Marquart minimization stopped"));
    run->click(MenuButton::Marquardt);

    QVERIFY(pressed);
    QCOMPARE(run->ws.minimize.marquardt.NIterations, 2);
    QVERIFY(run->window().textBox()->toPlainText().startsWith("\nNote: 2 iterations and "));
    QVERIFY(run->window().stopButton()->isEnabled());
    for (int k = 1; k <= run->ws.free.NFree; ++k)
        QCOMPARE(run->ws.par.ParValue[run->ws.free.FreeIdx[k]], run->ws.free.FreeValue[k]);
    run->expectMenuBack();
}

void TestMarquardt::closingTheWindowDuringTheRunKeepsTheMenuAway() {
    run->initializeWithDefaults();
    run->chooseDerivatives(false, false);
    // Closed once the first iteration is shown; the next output opens it again.
    bool closed = false;
    run->events.onYield = [this, &closed](int) {
        frmMarquardt& w = run->window();
        if (closed || run->ws.minimize.marquardt.NIterations != 1 || !w.isOpen()) return;
        w.subWindow()->close();
        QVERIFY(!w.isOpen());
        QVERIFY(!run->menu());
        QCOMPARE(run->main->panel(5, 1), std::string());
        closed = true;
    };
    test::ScriptedAnswer found = answerMsg(vbOK, "Minimum found using Marquardt!");
    found.onShow = [this](const test::ShownDialog&) {
        QVERIFY(!run->menu());
        QVERIFY(run->window().isOpen());
        QVERIFY(run->window().textBox()->toPlainText().startsWith("\nMinimum of "));
    };
    run->dialogs.push(found);
    run->click(MenuButton::Marquardt);
    QVERIFY(closed);
    run->expectMenuBack();

    // Closed after the run, the window brings the menu forward again.
    run->window().subWindow()->close();
    QVERIFY(!run->window().isOpen());
    QVERIFY(run->menu() && run->menu()->isVisible());
}

void TestMarquardt::nothingToDoWithEveryStepZero() {
    run->initializeWithDefaults();
    for (int i = 1; i <= 15; ++i) run->ws.par.StepSize[i] = 0;
    run->chooseDerivatives(false, false);
    test::ScriptedAnswer nothing =
        answerMsg(vbOK, "All step sizes are zero", "There is nothing to do!");
    nothing.onShow = [this](const test::ShownDialog& d) {
        QCOMPARE(d.style, 48);
        QVERIFY(!run->menu());
    };
    run->dialogs.push(nothing);
    run->click(MenuButton::Marquardt);
    QVERIFY(!run->window().isOpen());
    run->expectMenuBack();
}

QTEST_MAIN(TestMarquardt)
#include "tst_marquardt.moc"
