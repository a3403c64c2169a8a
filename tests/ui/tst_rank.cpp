// The ranking window from the main menu, as an analyst uses it: two Simplex fits of the
// fleet, each kept with its algorithm data file and the covariance report the covariance
// window saved for it, in a folder that is not the current one; "&Multi-model statistics" with the
// likelihood constant asked; the second file loaded from the window; the editor and the priors and
// back; ranking, averaging, saving the ranking and closing with the save question; the main menu
// back.
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>
#include <filesystem>
#include <memory>

#include "evaluate/ui/frmCovDisplay.h"
#include "minimize/ui/frmSimplex.h"
#include "plots/plot_surface.h"
#include "rank/ui/frmRank.h"
#include "screen_reader.h"
#include "shell/ui/frmAlgo.h"
#include "support/file_text.h"
#include "support/scratch_folder.h"
#include "window_checks.h"
#include "window_harness.h"

using namespace qv;
using qv::test::answerInput;
using qv::test::answerMsg;
using qv::test::answerOpen;
using qv::test::answerSave;
using qv::test::ScriptedAnswer;

namespace {

QColor standard(int colour) {
    const Rgb c = QBColor(colour);
    return QColor(c.r, c.g, c.b);
}

struct Run : test::FleetRun {
    // The offscreen and the X11 runs of this test run side by side: a folder of each its own.
    test::ScratchFolder folder{"tst_rank_" + std::to_string(QCoreApplication::applicationPid())};

    frmRank& window() const { return rankWindow(*main); }
    QPushButton* rankButton(const char* name) const {
        return test::child<QPushButton>(&window(), name);
    }
    QTableWidget* grid() const { return test::child<QTableWidget>(&window(), "grdRank"); }
    QString cell(int row, int column) const {
        QTableWidgetItem* item = grid()->item(row, column);
        return item ? item->text() : QString();
    }

    // A Simplex fit from the main menu of the parameters with steps, its covariances computed
    // (numerically, optimistic) and saved as `name`.cov, and its algorithm data saved from the
    // menu as `name`.alg beside it.
    void fitAndKeep(const std::string& name) {
        dialogs.push(answerMsg(vbOK, "Minimum found using Simplex!"));
        pressMenu(MenuButton::Simplex);
        expectMenuBack();

        dialogs.push(answerMsg(vbNo, "analytically or numerically"));
        ScriptedAnswer explain = answerMsg(vbOK, "A covariance matrix is calculated");
        explain.onShow = [this](const test::ShownDialog&) {
            QTimer::singleShot(0, [this] {
                auto* editor = find<frmAlgo>("frmAlgo");
                QVERIFY(editor && editor->isOpen());
                test::press(test::child<QPushButton>(editor, "cmdFinish"));
            });
        };
        dialogs.push(explain);
        dialogs.push(answerMsg(vbOK, "Algorithm data, if changed, have been updated"));
        for (const char* f : {"1", "0.1", "0.01"}) dialogs.push(answerInput(f, "grid factor"));
        dialogs.push({answerMsg(vbYes, "Are these default grid factors OK?"),
                      answerInput("0.5", "Enter the constant"),
                      answerMsg(vbYes, "Choose the quicker option")});
        pressMenu(MenuButton::Covariance);
        frmCovDisplay& chooser = covDisplayWindow(*main);
        test::press(chooser.screenButton());
        dialogs.push(answerSave(folder.path(name + ".cov")));
        test::press(chooser.saveButton());
        test::press(chooser.finishButton());
        expectMenuBack();

        dialogs.push(answerSave(folder.path(name + ".alg")));
        pressMenu(MenuButton::SaveAlg);
        QCOMPARE(ws.alg.AlgFileName, folder.path(name + ".alg"));
    }

    // The ranking window opened on the default algorithm data, saved as `name`.alg, and the
    // same data entered once more: a table of two models with no covariance files.
    void openWithTwoModels(const std::string& name) {
        initializeWithDefaults({1, 4});
        dialogs.push(answerSave(folder.path(name + ".alg")));
        pressMenu(MenuButton::SaveAlg);
        dialogs.push(answerInput("0.5", "Enter the constant"));
        pressMenu(MenuButton::Rank);
        test::press(rankButton("cmdAICc"));
        QCOMPARE(cell(2, 0), QString("   2)    2"));
    }
};

}  // namespace

class TestRank : public QObject {
    Q_OBJECT
public:
    static void initMain() { test::ScreenReader::switchOn(); }

private slots:
    // A screen reader reads along every test: the windows report to it only what exists.
    void init() {
        reader = std::make_unique<test::ScreenReader>();
        QVERIFY(test::ScreenReader::listening());
        run = std::make_unique<Run>();
    }
    void cleanup() {
        run->expectEveryDialogAnswered();
        run.reset();
        QCOMPARE(reader->complaints(), QStringList());
        reader.reset();
    }

    void twoFitsRankedAveragedAndSaved();
    void closingEndsACancelledSaveQuietly();
    void aScreenReaderReadsTheGridAsItChanges();

private:
    std::unique_ptr<test::ScreenReader> reader;
    std::unique_ptr<Run> run;
};

void TestRank::twoFitsRankedAveragedAndSaved() {
    Run& r = *run;
    r.initializeWithDefaults({1, 4});
    r.fitAndKeep("wide");
    r.ws.par.StepSize[4] = 0;
    r.fitAndKeep("narrow");
    QVERIFY(std::filesystem::current_path() != r.folder.dir());

    // The open data (the second fit) become model 1; the constant is asked on the way.
    r.dialogs.push(answerInput("0.5", "Enter the constant"));
    r.pressMenu(MenuButton::Rank);
    frmRank& w = r.window();
    QVERIFY(w.subWindow()->isVisible());
    QCOMPARE(w.subWindow()->windowTitle(), QString("Model selection, ranking and averaging"));
    test::checkWindowsOnScreen("ranking window");
    QVERIFY(!r.menu());
    QVERIFY(!r.applicationMenuEnabled());
    QVERIFY(r.ws.rank.RankFormOpen);
    QCOMPARE(r.cell(0, 0), QString("Random"));
    QCOMPARE(r.grid()->item(0, 0)->foreground().color(), standard(12));
    QCOMPARE(r.cell(0, 3), QString("AICc"));
    QCOMPARE(r.cell(1, 0), QString("   1)    1"));
    QCOMPARE(r.cell(1, 2), QString("1"));
    QCOMPARE(r.cell(1, 4), QString("undefined"));
    QCOMPARE(r.cell(1, 6), QString("narrow.alg"));
    QCOMPARE(r.cell(1, 7), QString("narrow.cov"));  // found beside its algorithm file
    QCOMPARE(r.cell(1, 8), QString("No Priors loaded"));
    QVERIFY(!r.rankButton("cmdRank")->isEnabled());
    QCOMPARE(test::child<QLineEdit>(&w, "txtCHat")->text(), QString("C-hat: 1.000"));

    // The first fit loaded from the window becomes model 2.
    r.dialogs.push(answerOpen(r.folder.path("wide.alg")));
    test::press(r.rankButton("cmdLoadAlg"));
    QCOMPARE(r.cell(2, 0), QString("   2)    2"));
    QCOMPARE(r.cell(2, 2), QString("2"));
    QCOMPARE(r.cell(2, 7), QString("wide.cov"));
    QCOMPARE(r.main->panel(1, 1), std::string("Algorithm file: wide"));
    QVERIFY(r.rankButton("cmdRank")->isEnabled());

    // To the editor and back: the window hides, the menu stays away, and the window returns
    // with the focus on "Calculate model AICc".
    test::press(r.rankButton("cmdEditAlg"));
    auto* editor = r.find<frmAlgo>("frmAlgo");
    QVERIFY(editor && editor->isOpen());
    QVERIFY(!w.subWindow()->isVisible());
    QVERIFY(!test::child<QWidget>(editor, "fraLog")->isEnabled());
    r.dialogs.push(answerMsg(vbOK, "Algorithm data, if changed, have been updated"));
    test::press(test::child<QPushButton>(editor, "cmdFinish"));
    QVERIFY(!editor->isOpen());
    QVERIFY(!r.menu());
    QVERIFY(w.subWindow()->isVisible());
    QVERIFY(r.rankButton("cmdAICc")->hasFocus());

    // To the priors and back, the same way.
    test::press(r.rankButton("cmdBayesian"));
    auto* priors = r.find<QWidget>("frmLoadPriors");
    QVERIFY(priors && priors->isVisible());
    QVERIFY(!w.subWindow()->isVisible());
    QVERIFY(r.ws.priors.RankHiddenByPriors);
    test::press(test::child<QPushButton>(priors, "cmdCancel"));
    QVERIFY(!priors->isVisible());
    QVERIFY(!r.ws.priors.RankHiddenByPriors);
    QVERIFY(!r.menu());
    QVERIFY(w.subWindow()->isVisible());
    QVERIFY(r.rankButton("cmdAICc")->hasFocus());

    // Closing the old Simplex window does not bring the main menu back meanwhile.
    simplexWindow(*r.main).subWindow()->close();
    QVERIFY(!r.menu());

    test::press(r.rankButton("cmdRank"));
    QCOMPARE(r.cell(0, 0), QString("Ranked"));
    QCOMPARE(r.grid()->item(0, 0)->foreground().color(), standard(2));
    QCOMPARE(r.grid()->item(1, 1)->foreground().color(), standard(2));
    QVERIFY(r.cell(1, 4) == "0.00");
    QVERIFY(r.rankButton("cmdAverage")->isEnabled());
    QVERIFY(r.rankButton("cmdSaveRank")->isEnabled());

    test::press(r.rankButton("cmdAverage"));
    const QString averaged = test::child<QPlainTextEdit>(&w, "txtAverage")->toPlainText();
    QVERIFY(averaged.startsWith("Parameter estimates and their SEs resulting from averaging"));
    QCOMPARE(averaged.split('\n').size(), 5 + 15);
    QVERIFY(test::child<QLabel>(&w, "lblAverage")->isEnabled());
    test::checkWindowsOnScreen("ranking window, averaged");

    const std::string saved = r.folder.path("ranks.mms");
    r.dialogs.push(answerSave(saved));
    test::press(r.rankButton("cmdSaveRank"));
    const std::string text = test::fileText(saved);
    QVERIFY(text.starts_with("     2 < Number of models ranked\r\n"));
    QVERIFY(text.find("\r\n\r\nParameter estimates and their SEs") != std::string::npos);

    // Closing asks about the ranking; it is saved once more, and the main menu returns.
    const std::string closing = r.folder.path("closing.mms");
    r.dialogs.push({answerMsg(vbYes, "Do you want to save ranking results?"), answerSave(closing)});
    test::press(r.rankButton("cmdFinish"));
    QCOMPARE(test::fileText(closing), text);
    QVERIFY(!w.subWindow()->isVisible());
    QVERIFY(!r.ws.rank.RankFormOpen);
    r.expectMenuBack();
}

void TestRank::closingEndsACancelledSaveQuietly() {
    // "Yes" to saving the ranking, then Cancel in the save dialog: nothing is written, nothing
    // more is asked, and the window closes as closing always does.
    Run& r = *run;
    r.openWithTwoModels("closing");
    test::press(r.rankButton("cmdRank"));
    QCOMPARE(r.cell(0, 0), QString("Ranked"));
    r.dialogs.push({answerMsg(vbYes, "Do you want to save ranking results?"),
                    test::cancelFile(test::DialogKind::SaveFile)});
    test::press(r.rankButton("cmdFinish"));
    QCOMPARE(r.dialogs.shown().back().title, std::string("Save model ranking results in..."));
    QVERIFY(!r.window().subWindow()->isVisible());
    QVERIFY(!r.window().isLoaded());
    QVERIFY(!r.ws.rank.RankFormOpen);
    r.expectMenuBack();
}

void TestRank::aScreenReaderReadsTheGridAsItChanges() {
    // The grid empty, with models, clicked, a model removed by a double-click on its row's
    // first cell, and the editor opened from the window and closed again.
    Run& r = *run;
    r.openWithTwoModels("read");
    QTableWidget* grid = r.grid();
    const auto cellCentre = [grid](int row, int column) {
        return grid->visualRect(grid->model()->index(row, column)).center();
    };
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cellCentre(2, 3));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cellCentre(2, 0));
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cellCentre(2, 0));
    QVERIFY(grid->isRowHidden(2));

    test::press(r.rankButton("cmdEditAlg"));
    auto* editor = r.find<frmAlgo>("frmAlgo");
    QVERIFY(editor && editor->isOpen());
    test::child<QTableWidget>(editor, "grdVS")->setFocus();
    QTest::qWait(50);
    r.dialogs.push(answerMsg(vbOK, "Algorithm data, if changed, have been updated"));
    test::press(test::child<QPushButton>(editor, "cmdFinish"));
    QVERIFY(r.window().subWindow()->isVisible());
    test::press(r.rankButton("cmdFinish"));
    r.expectMenuBack();
}

QTEST_MAIN(TestRank)
#include "tst_rank.moc"
