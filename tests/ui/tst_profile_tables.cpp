// The profile table windows: the maximum-likelihood and posterior tables shown in their
// report windows, edited and saved twice as *.mlc and *.pos files, and what their closing
// gives back.
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QtTest>

#include "evaluate/profile_table.h"
#include "evaluate/ui/profile_table_windows.h"
#include "support/file_text.h"
#include "support/scratch_folder.h"
#include "window_harness.h"

using namespace qv;
using qv::test::answerSave;

namespace {

// Shared by both tests: a started main window with a small profile in `ws.eval` and the statistics
// the table windows take as their argument. Each test builds its own, so edits, the clock and
// queued answers do not carry over.
struct Run : test::WindowRun<test::EveryYield> {
    ProfileStats stats;

    // A three-point profile with its statistics.
    Run() {
        main->startUp();
        Profile& p = ws.eval;
        p.NProfPoints = 3;
        // Sizing comes before the fill: the loop and the lines after it write elements 1 to 3, so
        // the arrays are used from index 1.
        Size_Profile(p, 3);
        for (int i = 1; i <= 3; ++i) p.ProfX[i] = i;
        // Equal values at both ends make the profile symmetric about point 2. Since `ProfX[i]` is
        // i, the mode's value (`ProfMode`) and its index (`ModeIndex`) are both 2, and
        // neighbouring points lie 1 apart, which is `PointStep`.
        p.ProfNegLnL[1] = p.ProfNegLnL[3] = 1;
        p.ProfMode = 2;
        stats.ModeIndex = 2;
        stats.PointStep = 1;
        Profile_Stats(p, stats);
    }

    // The box's text with CR LF line ends, as saved.
    static std::string saved(const frmReport& w) {
        // A plain text edit separates its lines with a bare LF, so without the replacement a
        // comparison with the saved file would fail at the first line end.
        QString text = w.box()->toPlainText();
        text.replace("\n", "\r\n");
        return text.toStdString();
    }
};

}  // namespace

class ProfileTablesTest : public QObject {
    Q_OBJECT
private slots:
    void maxLikeTableIsShownEditedAndSavedTwice() {
        Run run;
        run.clock.time = {2026, 12, 25, 14, 5, 30};
        Show_MaxLike_Data(*run.main, run.stats);
        frmMaxLike& w = maxLikeWindow(*run.main);
        QVERIFY(w.subWindow()->isVisible());
        QCOMPARE(w.subWindow()->windowTitle(), QString("Maximum likelihood statistics"));
        QCOMPARE(w.saveButton()->text(), QString("&Save maximum-likelihood data as..."));
        // The expected text is built from the same profile and statistics the window was given.
        // This checks that the window shows the table unaltered, not that its numbers are right.
        const std::string table = Profile_Table(run.ws.eval, run.stats.EstEV, 2, run.stats.EstDiff,
                                                run.stats.EstSE, ProfileTableKind::MaxLike);
        QCOMPARE(Run::saved(w), table);

        // The user's edit is what is saved; each save puts its header above the last.
        w.box()->appendPlainText("Fit of 25 December");
        // Taken after the edit and before the first save, so it holds no file name header; the
        // expected files are built by putting headers in front of it.
        const std::string edited = Run::saved(w);
        test::ScratchFolder folder("qv_profile_tables");
        const std::string first = folder.path("first.mlc"), second = folder.path("second.mlc");
        run.dialogs.push(answerSave(first));
        QTest::mouseClick(w.saveButton(), Qt::LeftButton);
        const test::ShownDialog& save = run.dialogs.shown().back();
        QCOMPARE(save.title, std::string("Save maximum-likelihood values in..."));
        QCOMPARE(save.text, std::string("All files (*.*)|*.*|Max-like files (*.mlc)|*.mlc"));
        QCOMPARE(save.style, 2);
        // The proposed name is month, day, hour and minute: 25 December, 14:05:30 gives 12251405.
        // The year and the seconds do not enter.
        QCOMPARE(save.defaultAnswer, std::string("12251405.mlc"));
        QVERIFY(save.overwritePrompt);
        const std::string header1 = "Originally saved with the file name: " + first + "\r\n\r\n";
        QCOMPARE(test::fileText(first), header1 + edited);

        run.clock.time = {2026, 12, 25, 14, 6, 0};
        run.dialogs.push(answerSave(second));
        QTest::mouseClick(w.saveButton(), Qt::LeftButton);
        // The last dialog is fetched again because `save` was taken for the first one. The clock
        // now stands at 14:06, so the name ends in 06.
        QCOMPARE(run.dialogs.shown().back().defaultAnswer, std::string("12251406.mlc"));
        const std::string header2 = "Originally saved with the file name: " + second + "\r\n\r\n";
        QCOMPARE(test::fileText(second), header2 + header1 + edited);

        // Closing it brings the main menu back.
        run.main->unloadMenu();
        // The menu was unloaded first, so that finding it visible below shows the closing brought
        // it back.
        QApplication::processEvents();
        w.subWindow()->close();
        QApplication::processEvents();
        QVERIFY(run.menu() && run.menu()->isVisible());
        run.expectEveryDialogAnswered();
    }

    void posteriorTableIsSavedAsPosAndItsClosingGivesBackTheMenu() {
        Run run;
        Show_Posterior_Data(*run.main, run.stats);
        frmBayesian& w = bayesianWindow(*run.main);
        QVERIFY(w.subWindow()->isVisible());
        QCOMPARE(w.subWindow()->windowTitle(), QString("Bayesian statistics"));
        QVERIFY(w.box()->toPlainText().startsWith("Bayesian posterior distribution data\n\n"));
        test::ScratchFolder folder("qv_posterior_table");
        run.dialogs.push(answerSave(folder.path("fit.pos")));
        QTest::mouseClick(w.saveButton(), Qt::LeftButton);
        const test::ShownDialog& save = run.dialogs.shown().back();
        QCOMPARE(save.title, std::string("Save Bayesian posterior values in..."));
        QCOMPARE(save.text,
                 std::string("All files (*.*)|*.*|Bayesian posterior files (*.pos)|*.pos"));
        // The clock is not set in this test, so the name comes from the harness's own starting
        // time, 7 March at 14:05.
        QCOMPARE(save.defaultAnswer, std::string("03071405.pos"));
        // A search rather than a comparison from the start of the file, as a save puts its file
        // name header above the table.
        QVERIFY(
            test::fileText(folder.path("fit.pos")).find("Bayesian posterior distribution data") !=
            std::string::npos);

        // The priors windows hid the menu: the closing shows it and clears the progress panel.
        run.main->unloadMenu();
        // The flag is set by hand, before the closing that must reset it, in place of opening the
        // priors windows.
        run.ws.priors.MenuHiddenByPriors = true;
        // The panel is given a text first; otherwise the check for an empty panel could pass
        // without anything having been cleared.
        run.main->setPanel(5, 1, "Calculating profile point 25 of 25");
        QApplication::processEvents();
        w.subWindow()->close();
        QApplication::processEvents();
        QVERIFY(!run.ws.priors.MenuHiddenByPriors);
        QVERIFY(run.menu() && run.menu()->isVisible());
        QCOMPARE(run.main->panel(5, 1), std::string());
        run.expectEveryDialogAnswered();
    }
};

QTEST_MAIN(ProfileTablesTest)
#include "tst_profile_tables.moc"
