// A prior profiled from the priors editor as a user does it: the boxes answered (Cancel at
// the introduction, an empty reply going back to it, a uniform-unbounded prior refused,
// out-of-range replies asked again), the editor inert while the points are evaluated, the
// distribution plots shown and closed, and the statistics window's table shown and saved.
#include <QApplication>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>
#include <memory>

#include "plots/ui/frmDistPlot.h"
#include "priors/prior_profile.h"
#include "priors/ui/frmLoadPriors.h"
#include "priors/ui/frmPriorDists.h"
#include "priors/ui/frmSetPriors.h"
#include "support/file_text.h"
#include "support/scratch_folder.h"
#include "window_checks.h"
#include "window_harness.h"

using namespace qv;
using qv::test::answerInput;
using qv::test::answerMsg;
using qv::test::answerSave;
using qv::test::fileText;

namespace {

const char* const kIntro = "This routine will create a series of plots to evaluate prior";
const char* const kPlots = "Choose plot 1 to get a likelihood profile plot.";
const char* const kParameter = "Choose the parameter number to be profiled.";
const char* const kPoints = "Choose the number of x-y data points per plot.";

struct Run : test::FleetRun {
    frmSetPriors* editor() const { return find<frmSetPriors>("frmSetPriors"); }
    QAction* editorAction(const char* name) const {
        return editor()->editorMenuBar()->findChild<QAction*>(name);
    }
    // The editor opened from the main menu, a Gaussian prior of mean 0 and SD 1 set on
    // parameter 3 by a click on its row.
    void openEditorWithGaussian() {
        pressMenu(MenuButton::Bayesian);
        dialogs.push(answerMsg(vbYes, "Note that although you can add prior probability"));
        test::press(test::child<QPushButton>(find<frmLoadPriors>("frmLoadPriors"), "cmdSet"));
        QTableWidget* grid = editor()->grid();
        QTableWidgetItem* item = grid->item(2, 1);  // under the two header rows
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualItemRect(item).center());
        dialogs.push({answerInput("0", "Choose mean of parameter #3"),
                      answerInput("1", "Choose SD of parameter #3")});
        editorAction("mnuN")->trigger();
    }
    void answer(const char* expect, int button = vbOK) {
        dialogs.push(answerMsg(button, expect, kPriorProfileTitle));
    }
    void reply(const char* expect, std::string text) {
        dialogs.push(answerInput(std::move(text), expect));
    }
};

}  // namespace

class TestPriorProfile : public QObject {
    Q_OBJECT
private slots:
    void init() {
        run = std::make_unique<Run>();
        run->initializeWithDefaults({1, 4, 11});
        run->openEditorWithGaussian();
    }
    void cleanup() {
        run->expectEveryDialogAnswered();
        run.reset();
    }

    void cancelAtTheIntroductionComputesNothing() {
        run->answer(kIntro, vbCancel);
        run->editorAction("mnuProfile")->trigger();
        QCOMPARE(run->ws.eval.NProfPoints, std::int16_t(0));
        QVERIFY(!run->ws.priors.PriorProfileOn);
        QVERIFY(run->editorAction("mnuProfile")->isEnabled());
        QCOMPARE(run->ws.computationsRunning, 0);
    }

    void aProfileFromTheEditorIsPlottedTabulatedAndSaved() {
        Run& r = *run;
        // Back to the introduction from an empty reply and from a uniform-unbounded prior;
        // out-of-range replies asked again.
        r.answer(kIntro);
        r.answer(kPlots);
        r.reply(kParameter, "");
        r.answer(kIntro);
        r.answer(kPlots);
        r.reply(kParameter, "1");
        r.answer("There is nothing to plot when the prior distribution is uniform-unbounded");
        r.answer(kIntro);
        r.answer(kPlots);
        r.reply(kParameter, "16");
        r.reply(kParameter, "3");
        r.reply(kPoints, "1002");
        r.reply(kPoints, "2");

        // While the points are evaluated the editor is inert.
        QStringList panels;
        bool inert = true;
        r.events.onYield = [&](int) {
            if (!r.ws.priors.PriorProfileOn || r.ws.eval.ProfPoint == 0) return;
            panels << QString::fromStdString(r.main->panel(5, 1));
            for (const char* name : {"mnuProfile", "mnuSave", "mnuFinished", "mnuExit", "mnuN"})
                inert = inert && !r.editorAction(name)->isEnabled();
            r.editor()->subWindow()->close();
            inert = inert && r.editor()->subWindow()->isVisible() && r.ws.computationRunning();
        };
        // The plots: seen and closed.
        bool plotted = false;
        QTimer closer;
        connect(&closer, &QTimer::timeout, [&] {
            auto* plots = r.main->findChild<frmDistPlot*>("frmDistPlot");
            if (!plots || !plots->isVisible()) return;
            plotted = plots->listVar()->item(1)->text() == "Bayesian Prior Distribution";
            test::checkWindowsOnScreen("distribution plots of the prior");
            plots->close();
        });
        closer.start(10);
        r.editorAction("mnuProfile")->trigger();
        closer.stop();
        r.events.onYield = nullptr;

        QVERIFY(plotted);
        QVERIFY(inert);
        QCOMPARE(panels.size(), 3);
        QCOMPARE(panels[0], QString("Calculating profile point 1 of 3, Value of parameter # 3 "
                                    "which is being profiled is: -5.0000E+00"));
        QCOMPARE(r.beeper.beeps, 1);
        QVERIFY(!r.ws.priors.PriorProfileOn);
        QCOMPARE(r.ws.computationsRunning, 0);
        QVERIFY(r.editorAction("mnuProfile")->isEnabled());
        QVERIFY(!r.editorAction("mnuMainMenu")->isEnabled());  // as it was

        // The statistics, as the layout gives them for this profile.
        frmPriorDists* stats = r.find<frmPriorDists>("frmPriorDists");
        QVERIFY(stats && stats->isOpen());
        QCOMPARE(stats->subWindow()->windowTitle(), QString("Prior distribution statistics"));
        test::checkWindowsOnScreen("prior distribution statistics");
        std::string table = fileText(QV_FIXTURES "/priors/gaussian_3_points.pdp");
        std::string shown = table;
        for (std::size_t at; (at = shown.find("\r\n")) != std::string::npos;) shown.erase(at, 1);
        QCOMPARE(QString::fromStdString(stats->text()), QString::fromStdString(shown));

        // Saved through the dialog: the header, then the table, byte for byte.
        test::ScratchFolder folder("prior_profile");
        const std::string path = folder.path("prior.pdp");
        r.dialogs.push(answerSave(path));
        test::press(stats->saveButton());
        const test::ShownDialog& save = r.dialogs.shown().back();
        QCOMPARE(save.title, std::string("Save Bayesian prior values in..."));
        QCOMPARE(
            save.text,
            std::string("All files (*.*)|*.*|Bayesian prior distribution files (*.pdp)|*.pdp"));
        QCOMPARE(save.style, 2);
        QCOMPARE(save.defaultAnswer, std::string("03071405.pdp"));
        QVERIFY(save.overwritePrompt);
        QCOMPARE(fileText(path),
                 "Originally saved with the file name: " + path + "\r\n\r\n" + table);

        // Its closing empties the progress panel.
        stats->subWindow()->close();
        QCOMPARE(r.main->panel(5, 1), std::string());
    }

private:
    std::unique_ptr<Run> run;
};

QTEST_MAIN(TestPriorProfile)
#include "tst_prior_profile.moc"
