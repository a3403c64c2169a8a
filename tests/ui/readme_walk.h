// The README's walk through the program, step by step on the example fleet: the first fit
// (initialize from examples/fleet.sim, load examples/fleet.alg, the editor, the Simplex and
// the Marquardt, the results summary, the estimates kept in fleet.alg, the covariances saved
// as fleet.cov), then a maximum-likelihood profile with its plots and table, priors entered,
// saved, reviewed, read back and profiled, a posterior with its bivariate plot, the second fit
// (examples/fleet_phi.alg, Phi held) with its covariances, and the ranking and averaging of
// the two fits. It runs where the current folder holds a copy of examples/, answers every
// dialog as the README does, and hands each window the README pictures to `look`, under the
// name of its picture in docs/images/: tools/walkthrough.cpp saves them, tst_readme_walk
// checks them.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <string>
#include <utility>

#include "evaluate/ui/frmCovDisplay.h"
#include "evaluate/ui/frmParEvals.h"
#include "evaluate/ui/profile_table_windows.h"
#include "minimize/ui/frmMarquardt.h"
#include "minimize/ui/frmSimplex.h"
#include "model/ui/frmSummary.h"
#include "platform/qt/qt_platform.h"
#include "priors/ui/frmLoadPriors.h"
#include "priors/ui/frmPriorDists.h"
#include "priors/ui/frmReviewPriors.h"
#include "priors/ui/frmSetPriors.h"
#include "rank/ui/frmRank.h"
#include "shell/alg_editor.h"
#include "shell/ui/frmAlgo.h"
#include "ui/window_harness.h"

namespace qv::test {

using WalkRun = WindowRun<QtEventLoop>;

// What the walk shows at each of the README's pictures: the window and the picture's name.
using Look = std::function<void(QWidget* window, const char* picture)>;

// Runs `act` once, as soon as `ready` holds: the program may be inside a run, waiting for a
// window or showing a modal one meanwhile.
inline void once(std::function<bool()> ready, std::function<void()> act) {
    auto* timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout,
                     [timer, ready = std::move(ready), act = std::move(act)] {
                         if (!ready()) return;
                         timer->stop();
                         timer->deleteLater();
                         act();
                     });
    timer->start(20);
}

class ReadmeWalk {
public:
    ReadmeWalk(WalkRun& run, Look look) : run_(run), main_(run.main.get()), look_(std::move(look)) {}

    void walk() {
        firstFit();
        mlProfile();
        priors();
        posterior();
        secondFit();
        ranking();
        run_.expectEveryDialogAnswered();
    }

private:
    // A window of the main window shown as the user brings it forward, clicking it.
    void lookAt(QMdiSubWindow* window, const char* picture) {
        window->raise();
        look_(window, picture);
    }

    // The modal window `name` (a plot) when it is on screen, else null.
    QDialog* shownDialog(const char* name) const {
        for (QDialog* d : main_->findChildren<QDialog*>(name))
            if (d->isVisible()) return d;
        return nullptr;
    }

    frmAlgo* openEditor() const {
        auto* editor = main_->findChild<frmAlgo*>("frmAlgo");
        return editor && editor->isOpen() ? editor : nullptr;
    }

    // When an evaluation opens the algorithm data editor: `edit` there, then "&Finish editing".
    void finishEditorWhenOpen(std::function<void(frmAlgo*)> edit = {}) {
        once([this] { return openEditor() != nullptr; },
             [this, edit = std::move(edit)] {
                 frmAlgo* editor = openEditor();
                 if (edit) edit(editor);
                 press(child<QPushButton>(editor, "cmdFinish"));
             });
        run_.dialogs.push(answerMsg(vbOK, "Algorithm data, if changed, have been updated"));
    }

    // Types `text` into the step size cell of parameter `p` of the editor.
    static void setStep(frmAlgo* editor, int p, const char* text) {
        auto* grid = child<QTableWidget>(editor, "grdVS");
        QTableWidgetItem* cell = grid->item(p - 1, colStep);
        grid->scrollToItem(cell);
        const QPoint at = grid->visualItemRect(cell).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
        auto* box = child<QLineEdit>(editor, "txtValue");
        box->selectAll();
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Return);
    }

    // The distribution plots when they show: the series `series` (1 to 7) drawn, then
    // `overlay` over it when given, looked at and closed with "&Done".
    void plotWhenShown(const char* picture, int series, int overlay = 0) {
        once([this] { return shownDialog("frmDistPlot") != nullptr; },
             [this, picture, series, overlay] {
                 QDialog* plots = shownDialog("frmDistPlot");
                 auto* list = child<QListWidget>(plots, "listVar");
                 for (int s : {series, overlay}) {
                     if (s == 0) continue;
                     list->setCurrentRow(s - 1);
                     press(child<QPushButton>(plots, "cmdPlot"));
                 }
                 look_(plots, picture);
                 press(child<QPushButton>(plots, "cmdDone"));
             });
    }

    void loadAlgorithmData(const std::string& path) {
        run_.dialogs.push(
            {answerMsg(vbYes, "Load an existing algorithm data file?"), answerOpen(path)});
        run_.pressMenu(MenuButton::LoadAlg);
    }

    void simplex() {
        run_.dialogs.push(answerMsg(vbOK, "Minimum found using Simplex!"));
        run_.pressMenu(MenuButton::Simplex);
    }

    // "Single model covariances", numerically, the default grid factors, the constant 0.5;
    // the report displayed (looked at as `picture` when given) and saved as `path`.
    void covariances(const std::string& path, const char* picture) {
        run_.dialogs.push({answerMsg(vbNo, "analytically or numerically"),
                           answerMsg(vbOK, "A covariance matrix is calculated")});
        finishEditorWhenOpen();
        for (const char* f : {"1", "0.1", "0.01"}) run_.dialogs.push(answerInput(f, "grid factor"));
        run_.dialogs.push({answerMsg(vbYes, "Are these default grid factors OK?"),
                           answerInput("0.5", "Enter the constant"),
                           answerMsg(vbNo, "Choose the quicker option")});
        run_.pressMenu(MenuButton::Covariance);
        frmCovDisplay& chooser = covDisplayWindow(*main_);
        press(chooser.screenButton());
        if (picture) look_(main_, picture);
        run_.dialogs.push(answerSave(path));
        press(chooser.saveButton());
        press(chooser.finishButton());
    }

    // The evaluation chooser from the main menu, and its button `button` pressed.
    void evaluate(const char* button, const char* picture) {
        run_.pressMenu(MenuButton::ParEstimate);
        frmParEvals& chooser = parEvalsWindow(*main_);
        if (picture) lookAt(chooser.subWindow(), picture);
        press(child<QPushButton>(&chooser, button));
    }

    frmSetPriors* priorsEditor() const { return main_->findChild<frmSetPriors*>("frmSetPriors"); }
    frmLoadPriors* priorsDialog() const {
        return main_->findChild<frmLoadPriors*>("frmLoadPriors");
    }
    void pressPriorsDialog(const char* button) {
        press(child<QPushButton>(priorsDialog(), button));
    }
    void choosePriorsMenu(const char* item) {
        auto* action = priorsEditor()->editorMenuBar()->findChild<QAction*>(item);
        QVERIFY2(action && action->isEnabled(), item);
        action->trigger();
    }
    // A click on the row of parameter `p` in the priors editor's grid.
    void clickPriorsRow(int p) {
        QTableWidget* grid = priorsEditor()->grid();
        QTableWidgetItem* item = grid->item(p - 1, 1);
        grid->scrollToItem(item);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualItemRect(item).center());
    }
    // "&Finished": the priors are on, not saved again; the evaluations have given the
    // likelihood constant already.
    void finishPriors() {
        run_.dialogs.push({answerMsg(vbOK, "Bayesian priors data, if changed, have been updated"),
                           answerMsg(vbNo, "Save Bayesian priors now?")});
        choosePriorsMenu("mnuFinished");
    }

    // Steps 1 to 10: the first fit, its summary and its covariances.
    void firstFit() {
        main_->startUp();
        look_(main_, "01-main-menu");

        run_.pressMenu(MenuButton::Initialize);
        QWidget* init = child<QWidget>(main_, "frmInitialize");
        look_(init, "02-initialize");
        press(child<QPushButton>(init, "cmdContinue"));
        QWidget* read = child<QWidget>(main_, "frmReadData");
        press(child<QRadioButton>(read, "optAnalSimData"));
        choose(read, "cboMaxHours", "8");
        choose(read, "cboDBL", "4");
        choose(read, "cboNinP", "3");
        run_.dialogs.push({answerMsg(vbNo, "Will you want to preview the input data?"),
                           answerOpen("examples/fleet.sim")});
        press(child<QPushButton>(read, "cmdOpenData"));
        look_(read, "03-read-data");
        press(child<QPushButton>(read, "cmdContinue"));

        loadAlgorithmData("examples/fleet.alg");
        look_(main_, "04-ready");
        run_.pressMenu(MenuButton::EditAlg);
        look_(child<frmAlgo>(main_, "frmAlgo")->subWindow(), "05-editor");
        run_.dialogs.push(answerMsg(vbOK, "Algorithm data, if changed, have been updated"));
        press(child<QPushButton>(main_, "cmdFinish"));

        simplex();
        // The main menu comes back over the run's window; the user clicks the window to read it.
        lookAt(simplexWindow(*main_).subWindow(), "06-simplex");
        run_.dialogs.push(
            {answerMsg(vbNo, "Choose 'Yes' if you have provided ANALYTICAL derivatives"),
             answerMsg(vbOK, "NUMERICAL"), answerMsg(vbNo, "Do you want to see the partial derivatives"),
             answerMsg(vbOK, "Minimum found using Marquardt!")});
        run_.pressMenu(MenuButton::Marquardt);
        lookAt(marquardtWindow(*main_).subWindow(), "07-marquardt");

        run_.dialogs.push(answerInput("100", "Please enter the number of simulations"));
        run_.pressMenu(MenuButton::UserSummary);
        frmSummary& summary = summaryWindow(*main_);
        run_.dialogs.push(answerSave("examples/fleet.qvo"));
        press(summary.saveButton());
        look_(summary.subWindow(), "08-summary");
        summary.subWindow()->close();

        // The estimates kept in the algorithm data file, which the save dialog proposes.
        run_.dialogs.push(answerSave("examples/fleet.alg"));
        run_.pressMenu(MenuButton::SaveAlg);
        covariances("examples/fleet.cov", "09-covariances");
    }

    // Steps 11 and 12: a maximum-likelihood profile of Mu from the chooser, its steps from the
    // covariances; then the estimates loaded again.
    void mlProfile() {
        run_.dialogs.push({answerMsg(vbOK, "This routine will create a series of plots"),
                           answerMsg(vbYes, "Do you want to continue?"),
                           answerInput("0.5", "Enter the constant"),
                           answerInput("1", "Choose the parameter number to be profiled:"),
                           answerInput("25", "Choose the number of x-y data points per plot:"),
                           answerMsg(vbYes, "Choose 'Yes' to minimize with SIMPLEX"),
                           answerInput("1", "Base step sizes on SD's from covariance grid")});
        finishEditorWhenOpen();
        plotWhenShown("11-ml-plots", 2, 7);
        run_.dialogs.push(answerMsg(vbOK, "Your algorithm file may have been automatically edited"));
        evaluate("cmdML", "10-evaluation-chooser");
        frmMaxLike& table = maxLikeWindow(*main_);
        lookAt(table.subWindow(), "12-ml-table");
        run_.dialogs.push(answerSave("examples/fleet_mu.mlc"));
        press(table.saveButton());
        table.subWindow()->close();
        loadAlgorithmData("examples/fleet.alg");
    }

    // Steps 13 to 15: priors entered and saved, reviewed, read back and one of them profiled.
    void priors() {
        run_.pressMenu(MenuButton::Bayesian);
        lookAt(priorsDialog()->subWindow(), "13-priors-dialog");
        run_.dialogs.push(answerMsg(vbYes, "Note that although you can add prior probability"));
        pressPriorsDialog("cmdSet");
        clickPriorsRow(2);
        run_.dialogs.push({answerInput("0.3", "Choose mean (0 < mean < 1) of parameter #2"),
                           answerInput("0.1", "Choose SD (> 0) of parameter #2"),
                           answerMsg(vbOK, "The corresponding values for 'a' & 'b'", "Beta")});
        choosePriorsMenu("mnuB");
        clickPriorsRow(8);
        run_.dialogs.push({answerInput("2.5", "Choose mean of parameter #8"),
                           answerInput("0.2", "Choose SD of parameter #8")});
        choosePriorsMenu("mnuN");
        lookAt(priorsEditor()->subWindow(), "14-priors-editor");
        run_.dialogs.push(answerSave("examples/fleet.pri"));
        choosePriorsMenu("mnuSave");
        finishPriors();

        run_.pressMenu(MenuButton::OneFunction);
        auto* review = main_->findChild<frmReviewPriors*>("frmReviewPriors");
        lookAt(review->subWindow(), "15-priors-review");
        review->subWindow()->close();
        main_->findChild<QWidget*>("frmOneFunction")->close();

        run_.pressMenu(MenuButton::Bayesian);
        run_.dialogs.push({answerOpen("examples/fleet.pri"),
                           answerMsg(vbOK, "has been loaded", "Bayes information")});
        pressPriorsDialog("cmdOpen");
        clickPriorsRow(2);
        run_.dialogs.push({answerMsg(vbOK, "This routine will create a series of plots to evaluate"),
                           answerMsg(vbOK, "Choose plot 1 to get a likelihood profile plot."),
                           answerInput("2", "Choose the parameter number to be profiled."),
                           answerInput("101", "Choose the number of x-y data points per plot.")});
        plotWhenShown("16-prior-plots", 2);
        choosePriorsMenu("mnuProfile");
        frmPriorDists& table = priorDistsWindow(*main_);
        lookAt(table.subWindow(), "17-prior-table");
        table.subWindow()->close();
        finishPriors();
    }

    // Step 16: the posterior of Psi with Phi integrated, its bivariate plot; then the priors
    // set back to uniform-unbounded.
    void posterior() {
        run_.dialogs.push({answerMsg(vbOK, "This routine will create a series of plots"),
                           answerMsg(vbYes, "Do you want to continue?"),
                           answerInput("0.5", "Enter the constant"),
                           answerInput("7", "Choose the parameter number to be evaluated"),
                           answerInput("25", "Choose the number of data points for profile"),
                           answerInput("25", "Choose the number of data points for grid")});
        finishEditorWhenOpen([](frmAlgo* editor) {
            for (int p : {1, 2, 4}) setStep(editor, p, "0");
            setStep(editor, 7, "0.002");
            setStep(editor, 8, "0.025");
        });
        plotWhenShown("18-posterior-plots", 2);
        run_.dialogs.push(answerMsg(vbYes, "Do you want to view a bivariate plot of parameters 7 and 8?"));
        once([this] { return shownDialog("frmBivarPlot") != nullptr; },
             [this] {
                 QDialog* plot = shownDialog("frmBivarPlot");
                 look_(plot, "19-bivariate");
                 press(child<QPushButton>(plot, "cmdDone"));
             });
        run_.dialogs.push(
            {answerSave("examples/fleet.grd"),
             answerMsg(vbOK, "Your algorithm file may have been automatically edited")});
        evaluate("cmdBP", nullptr);
        frmBayesian& table = bayesianWindow(*main_);
        lookAt(table.subWindow(), "20-posterior-table");
        table.subWindow()->close();

        run_.pressMenu(MenuButton::Bayesian);
        run_.dialogs.push(answerMsg(vbOK, "Prior probabilities have been set to default"));
        pressPriorsDialog("cmdUniform");
    }

    // Step 17: the fleet fitted again with Phi held, kept in fleet_phi.alg and fleet_phi.cov.
    void secondFit() {
        loadAlgorithmData("examples/fleet_phi.alg");
        simplex();
        run_.dialogs.push(answerSave("examples/fleet_phi.alg"));
        run_.pressMenu(MenuButton::SaveAlg);
        covariances("examples/fleet_phi.cov", nullptr);
    }

    // Step 18: the two fits ranked and averaged; a row entered twice removed again.
    void ranking() {
        run_.dialogs.push(answerInput("0.5", "Enter the constant"));
        run_.pressMenu(MenuButton::Rank);
        frmRank& window = rankWindow(*main_);
        const auto button = [&window](const char* name) {
            return child<QPushButton>(&window, name);
        };
        run_.dialogs.push(answerOpen("examples/fleet.alg"));
        press(button("cmdLoadAlg"));
        press(button("cmdAICc"));
        auto* grid = child<QTableWidget>(&window, "grdRank");
        const QPoint third = grid->visualItemRect(grid->item(3, 0)).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, third);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, third);
        press(button("cmdRank"));
        press(button("cmdAverage"));
        lookAt(window.subWindow(), "21-ranking");
        run_.dialogs.push(answerSave("examples/fleet.mms"));
        press(button("cmdSaveRank"));
        run_.dialogs.push(answerMsg(vbNo, "Do you want to save ranking results?"));
        press(button("cmdFinish"));
    }

    WalkRun& run_;
    frmMain* main_;
    Look look_;
};

}  // namespace qv::test
