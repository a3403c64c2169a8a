// The Bayesian priors as a user sets them: from the main menu through the entry dialog into
// the editor, priors set through the dialogs and seen in the grid, the closing with its save
// question and the likelihood constant, the review after "&1 Function call", the Simplex and
// the Marquardt; priors files saved and read through the dialogs; the entry dialog's other
// ways, the ranking window as a caller, the editor's help and "E&xit".
#include <QApplication>
#include <QHeaderView>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QtTest>
#include <cmath>
#include <memory>

#include "priors/ui/frmLoadPriors.h"
#include "priors/ui/frmReviewPriors.h"
#include "priors/ui/frmSetPriors.h"
#include "screen_reader.h"
#include "shell/text_file.h"
#include "shell/ui/frmHelp.h"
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

const QColor kBlack(0, 0, 0), kBlue(0, 0, 128), kGreen(0, 128, 0), kLightRed(255, 0, 0);

const char* const kFirstUse = "Note that although you can add prior probability distributions";
const char* const kUpdated = "Bayesian priors data, if changed, have been updated";
const char* const kConstant = "Enter the constant WHICH WILL MAKE";

struct Run : test::FleetRun {
    Run() {
        main->setEndHook([this] { ++ended; });
    }

    frmLoadPriors* loadDialog() const { return find<frmLoadPriors>("frmLoadPriors"); }
    frmSetPriors* editor() const { return find<frmSetPriors>("frmSetPriors"); }
    bool editorShown() const { return editor() && editor()->subWindow()->isVisible(); }
    bool dialogShown() const { return loadDialog() && loadDialog()->subWindow()->isVisible(); }
    void pressDialog(const char* name) const {
        test::press(test::child<QPushButton>(loadDialog(), name));
    }
    void choose(const char* menuItem) const {
        auto* a = editor()->editorMenuBar()->findChild<QAction*>(menuItem);
        QVERIFY(a && a->isEnabled());
        a->trigger();
    }
    QTableWidget* grid() const { return editor()->grid(); }
    // Grid rows as the user counts them: rows 0 and 1 are the heading, row r shows
    // parameter r - 1.
    void clickRow(int row) const {
        QTableWidgetItem* item = grid()->item(row - 2, 1);
        grid()->scrollToItem(item);
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {},
                          grid()->visualItemRect(item).center());
    }
    QString text(int row, int column) const {
        if (row < 2) return grid()->horizontalHeaderItem(column)->text().section('\n', row, row);
        return grid()->item(row - 2, column)->text();
    }
    QList<QColor> colours(int row) const {
        QList<QColor> out;
        for (int c = 1; c <= 5; ++c) out << grid()->item(row - 2, c)->foreground().color();
        return out;
    }
    int currentRow() const { return grid()->currentRow() + 2; }

    // "Set &Bayesian priors", then "&Set or reset prior distributions" with Yes to the
    // first-use question: the editor open.
    void openEditorFirstTime() {
        pressMenu(MenuButton::Bayesian);
        dialogs.push(answerMsg(vbYes, kFirstUse, "Setting Bayesian Priors"));
        pressDialog("cmdSet");
        QVERIFY(editorShown());
    }
    // A Gaussian prior of mean 2 and SD 0.5 on parameter 3 and a gamma prior of mean 5 and SD
    // 1 on parameter 8, each chosen by a click on its row.
    void setTwoPriors() {
        clickRow(4);
        dialogs.push({answerInput("2", "Choose mean of parameter #3"),
                      answerInput("0.5", "Choose SD of parameter #3")});
        choose("mnuN");
        clickRow(9);
        dialogs.push({answerInput("5", "Choose mean (> 0) of parameter #8"),
                      answerInput("1", "Choose SD (0 < SD < Mean) of parameter #8")});
        choose("mnuG");
    }
    // "&Finished": the closing's questions answered, no save, the constant 0.5.
    void finishWithConstant() {
        dialogs.push({answerMsg(vbOK, kUpdated, "Just so you know"),
                      answerMsg(vbNo, "Save Bayesian priors now?", "Save Bayesian priors"),
                      answerInput("0.5", kConstant)});
        choose("mnuFinished");
        QVERIFY(!editorShown());
    }
    frmReviewPriors* review() const { return find<frmReviewPriors>("frmReviewPriors"); }
    bool reviewShown() const { return review() && review()->subWindow()->isVisible(); }
    QString reviewText() const { return review()->box()->toPlainText(); }

    // The main menu back at the end of the priors route, "&Application" enabled.
    void expectMenuBackFromPriors() const {
        QVERIFY(menu() && menu()->isVisible());
        QVERIFY(applicationMenuEnabled());
        QVERIFY(!ws.priors.MenuHiddenByPriors);
    }

    int ended = 0;
};

const char* const kReviewNote =
    "Note: Here is a chance to review the likelihood of your current parameter estimates "
    "relative to ";

}  // namespace

class TestPriors : public QObject {
    Q_OBJECT
public:
    static void initMain() { test::ScreenReader::switchOn(); }

private slots:
    // A screen reader reads along every test: the priors grid reports only what exists.
    void init() {
        reader = std::make_unique<test::ScreenReader>();
        QVERIFY(test::ScreenReader::listening());
        run = std::make_unique<Run>();
        run->initializeWithDefaults({1, 4, 11});
    }
    void cleanup() {
        run->expectEveryDialogAnswered();
        run.reset();
        QCOMPARE(reader->complaints(), QStringList());
        reader.reset();
    }

    void setPriorsInTheEditorAndReviewAfterEveryResult();
    void theReviewIsSavedWithOneHeaderPerSave();
    void noReviewWhilePriorsAreOff();
    void priorsFilesAreSavedAndReadThroughTheDialogs();
    void aFileThatCannotBeReadLeavesTheDialogOpen();
    void aFileForAnotherModelOpensTheEditorOnTheDefaults();
    void theEntryDialogsOtherWays();
    void theRankingWindowAsCallerGetsTheFocusBack();
    void aHeaderClickChangesNothingAndARefusalLeavesTheRow();
    void helpAndExitOfTheEditor();

private:
    std::unique_ptr<test::ScreenReader> reader;
    std::unique_ptr<Run> run;
};

void TestPriors::setPriorsInTheEditorAndReviewAfterEveryResult() {
    run->pressMenu(MenuButton::Bayesian);
    QVERIFY(run->dialogShown());
    test::checkWindowsOnScreen("priors entry dialog");
    QVERIFY(!run->menu());
    QVERIFY(!run->applicationMenuEnabled());
    QCOMPARE(run->ws.shell.SimplexBuilt, 0);
    QVERIFY(run->ws.priors.MenuHiddenByPriors);

    run->dialogs.push(answerMsg(vbYes, kFirstUse, "Setting Bayesian Priors"));
    run->pressDialog("cmdSet");
    QVERIFY(!run->dialogShown());
    QVERIFY(run->editorShown());
    test::checkWindowsOnScreen("priors editor");
    QCOMPARE(run->dialogs.shown().back().style, 36);
    // No file is named before one was read or written.
    QCOMPARE(run->ws.priors.PriorsFileName, std::string());
    QCOMPARE(run->main->panel(1, 2), std::string("Bayesian priors file: "));
    QCOMPARE(run->main->panel(5, 1),
             std::string("Note: Unset parameters in your Bayesian Priors file have the value '*'"));
    // The editor's menus stand in the main window's place.
    QCOMPARE(run->main->menuWidget(), run->editor()->editorMenuBar());
    QVERIFY(!run->editor()->editorMenuBar()->findChild<QAction*>("mnuMainMenu")->isEnabled());

    QCOMPARE(run->grid()->rowCount() + 2, 17);
    QCOMPARE(run->currentRow(), 2);
    QCOMPARE(run->text(0, 1), QString("Distribution"));
    QCOMPARE(run->text(1, 1), QString("Type"));
    QCOMPARE(run->text(0, 4), QString("Second term"));
    QCOMPARE(run->text(1, 4), QString("Mean"));
    QCOMPARE(run->text(1, 6), QString("Parameter description [null value]"));
    QCOMPARE(run->text(2, 0), QString("1"));
    QCOMPARE(run->text(2, 1), QString("Uniform - unbounded"));
    QCOMPARE(run->text(2, 2), QString("*"));
    QCOMPARE(run->text(2, 4), QString("Unused"));
    QCOMPARE(run->text(2, 6), QString::fromStdString(run->ws.par.ParDesc[1]));

    run->clickRow(4);
    QCOMPARE(run->colours(4), (QList<QColor>{kGreen, kGreen, kGreen, kBlack, kBlack}));
    run->dialogs.push({answerInput("2", "Choose mean of parameter #3"),
                       answerInput("-0.5", "Choose SD of parameter #3")});
    run->choose("mnuN");
    QCOMPARE(run->text(4, 1), QString("Gaussian or Normal"));
    QCOMPARE(run->text(4, 2), QString("2.000E+000"));
    QCOMPARE(run->text(4, 3), QString("5.000E-001"));
    QCOMPARE(run->text(4, 4), QString("Unused"));
    QCOMPARE(run->colours(4), (QList<QColor>{kLightRed, kLightRed, kLightRed, kBlack, kBlack}));

    run->clickRow(9);
    QCOMPARE(run->colours(4), (QList<QColor>{kLightRed, kLightRed, kLightRed, kBlack, kBlack}));
    QCOMPARE(run->colours(9), (QList<QColor>{kGreen, kGreen, kGreen, kBlack, kBlack}));
    run->dialogs.push({answerInput("5"), answerInput("1")});
    run->choose("mnuG");
    QCOMPARE(run->text(9, 1), QString("Gamma"));
    QCOMPARE(run->text(9, 2), QString("5.000E+000"));
    // The selection colour is given back on the next click.
    run->clickRow(8);
    run->clickRow(10);
    QCOMPARE(run->colours(8), (QList<QColor>{kBlack, kBlack, kBlack, kBlack, kBlack}));
    QCOMPARE(run->colours(10), (QList<QColor>{kGreen, kGreen, kGreen, kBlack, kBlack}));

    run->finishWithConstant();
    QVERIFY(run->ws.priors.PriorsOn);
    QCOMPARE(run->ws.eval.InvLikeConst, 2.0);
    QCOMPARE(run->main->panel(5, 1), std::string());
    run->expectMenuBackFromPriors();

    // "&1 Function call" at values chosen for the review: the Gaussian 1 SD from its mean,
    // the gamma at its mode (k = 25, theta = 0.2, mode 4.8).
    run->ws.par.ParValue[3] = 2.5;
    run->ws.par.ParValue[8] = 4.8;
    run->pressMenu(MenuButton::OneFunction);
    QVERIFY(run->reviewShown());
    QCOMPARE(run->review()->subWindow()->windowTitle(), QString("Review priors "));
    test::checkWindowsOnScreen("review of the priors");
    const QString lines = run->reviewText().section("\n", -5);
    QCOMPARE(lines,
             QString("Parameter   3 at  2.500E+00 has a prior -ln[L] of     1.00 and a prior "
                     "likelihood of 0.367879\n"
                     "Parameter   8 at  4.800E+00 has a prior -ln[L] of     0.00 and a prior "
                     "likelihood of 1.000000\n"
                     "\n"
                     "           The entire model has a prior -ln[L] of     1.00 and a prior "
                     "likelihood of 0.367879\n"));
    QVERIFY(run->reviewText().startsWith(kReviewNote));
    run->review()->subWindow()->close();
    run->find<QWidget>("frmOneFunction")->close();

    // The Simplex's confirmed minimum from the simulation's values, then the review of the
    // values it left.
    test::startAtSimulationDefaults(run->ws.par, {1, 4, 11});
    run->dialogs.push(answerMsg(vbOK, "Minimum found using Simplex!"));
    run->pressMenu(MenuButton::Simplex);
    QVERIFY(run->reviewShown());
    const double x3 = run->ws.par.ParValue[3];
    QCOMPARE(run->ws.priors.PriorNegLnL[3], 0.5 * ((x3 - 2) / 0.5) * ((x3 - 2) / 0.5));
    QVERIFY(run->reviewText().contains(" The entire model has a prior -ln[L] of "));
    run->review()->subWindow()->close();

    // The Marquardt's result.
    run->dialogs.push({answerMsg(vbNo, "Choose 'Yes' if you have provided ANALYTICAL"),
                       answerMsg(vbOK, "NUMERICAL"),
                       answerMsg(vbNo, "Do you want to see the partial derivatives"),
                       answerMsg(vbOK, "Minimum found using Marquardt!")});
    run->pressMenu(MenuButton::Marquardt);
    QVERIFY(run->reviewShown());
    QVERIFY(run->reviewText().contains("Parameter   8 at "));
}

void TestPriors::theReviewIsSavedWithOneHeaderPerSave() {
    run->openEditorFirstTime();
    run->setTwoPriors();
    run->finishWithConstant();
    run->pressMenu(MenuButton::OneFunction);
    QVERIFY(run->reviewShown());
    test::ScratchFolder dir("tst_priors_review");
    const std::string path = dir.path("fit.rvp");
    for (int save = 0; save < 2; ++save) {
        run->dialogs.push(answerSave(path));
        test::press(run->review()->saveButton());
        const test::ShownDialog& d = run->dialogs.shown().back();
        QCOMPARE(d.title, std::string("Save review in..."));
        QCOMPARE(d.text, std::string("All files (*.*)|*.*|Review priors files (*.rvp)|*.rvp"));
        QCOMPARE(d.style, 2);
        QCOMPARE(d.defaultAnswer, std::string("03071405.rvp"));  // the date-time name each time
    }
    const std::string header = "Originally saved with the file name: " + path + "\r\n\r\n";
    const std::string saved = test::fileText(path);
    QVERIFY(saved.rfind(header + header + kReviewNote, 0) == 0);
}

void TestPriors::noReviewWhilePriorsAreOff() {
    run->pressMenu(MenuButton::OneFunction);
    run->find<QWidget>("frmOneFunction")->close();
    run->dialogs.push(answerMsg(vbOK, "Minimum found using Simplex!"));
    run->pressMenu(MenuButton::Simplex);
    QVERIFY(!run->review());
}

void TestPriors::priorsFilesAreSavedAndReadThroughTheDialogs() {
    test::ScratchFolder dir("tst_priors_files");
    const std::string path = dir.path("lake.pri");
    run->openEditorFirstTime();
    run->setTwoPriors();
    // The date-time name is proposed; a cancelled save names no file.
    run->dialogs.push(test::cancelFile(test::DialogKind::SaveFile));
    run->choose("mnuSave");
    QCOMPARE(run->dialogs.shown().back().defaultAnswer, std::string("03071405.pri"));
    QCOMPARE(run->ws.priors.PriorsFileName, std::string());
    run->dialogs.push(answerSave(path));
    run->choose("mnuSave");
    QCOMPARE(run->ws.priors.PriorsFileName, path);
    QCOMPARE(run->main->panel(1, 2), std::string("Bayesian priors file: lake"));
    const std::string saved = test::fileText(path);
    QVERIFY(saved.rfind("15\r\n  1   U 1.000E-100 1.000E-100     Unused     Unused   Uniform - "
                        "unbounded\r\n",
                        0) == 0);
    QVERIFY(saved.find("\r\n  3   N 2.000E+000 5.000E-001     Unused     Unused   Gaussian or "
                       "Normal\r\n") != std::string::npos);
    run->finishWithConstant();

    // Back to the defaults, then the file read through the entry dialog.
    run->pressMenu(MenuButton::Bayesian);
    run->dialogs.push(answerMsg(vbOK, "Prior probabilities have been set to default"));
    run->pressDialog("cmdUniform");
    QCOMPARE(run->ws.priors.PriorCode[3], std::string("U"));
    run->pressMenu(MenuButton::Bayesian);
    run->dialogs.push(
        {answerOpen(path), answerMsg(vbOK, "Bayesian Priors file " + path + " has been loaded",
                                     "Bayes information")});
    run->pressDialog("cmdOpen");
    const test::ShownDialog& open = run->dialogs.shown()[run->dialogs.shown().size() - 2];
    QCOMPARE(open.title, std::string("Load Bayesian Priors file"));
    QCOMPARE(open.text, std::string("All files (*.*)|*.*|Bayesian priors files (*.pri)|*.pri"));
    QCOMPARE(open.style, 2);
    QVERIFY(run->editorShown());
    QCOMPARE(run->text(4, 1), QString("Gaussian or Normal"));
    QCOMPARE(run->colours(4), (QList<QColor>{kBlue, kBlue, kBlue, kBlack, kBlack}));
    QCOMPARE(run->text(9, 3), QString("1.000E+000"));
    QCOMPARE(run->main->panel(1, 2), std::string("Bayesian priors file: lake"));
    // The constant was given before: the closing does not ask it again.
    run->dialogs.push({answerMsg(vbOK, kUpdated), answerMsg(vbNo, "Save Bayesian priors now?")});
    run->choose("mnuFinished");
    QVERIFY(run->ws.priors.PriorsOn);
    run->expectMenuBackFromPriors();
}

// A file that cannot be read is reported by name; the dialog stays open with the prior set,
// the file name and the status bar as they were, and the editor does not open.
void TestPriors::aFileThatCannotBeReadLeavesTheDialogOpen() {
    test::ScratchFolder dir("tst_priors_missing");
    const std::string missing = dir.path("gone.pri");
    run->ws.priors.PriorsFileName = "/earlier/old.pri";
    run->main->setPanel(1, 2, "Bayesian priors file: old");
    run->ws.priors.PriorCode[2] = "E";
    run->pressMenu(MenuButton::Bayesian);
    run->dialogs.push({answerOpen(missing), answerMsg(vbOK, missing, "Bayes information")});
    run->pressDialog("cmdOpen");
    QVERIFY(run->dialogShown());
    QVERIFY(!run->editorShown());
    QCOMPARE(run->ws.priors.PriorsFileName, std::string("/earlier/old.pri"));
    QCOMPARE(run->main->panel(1, 2), std::string("Bayesian priors file: old"));
    QCOMPARE(run->ws.priors.PriorCode[2], std::string("E"));

    // A cancelled file dialog leaves it open too.
    run->dialogs.push(test::cancelFile(test::DialogKind::OpenFile));
    run->pressDialog("cmdOpen");
    QVERIFY(run->dialogShown());
    run->dialogs.push(answerInput("0.5", kConstant));  // priors left on: the constant first
    run->loadDialog()->subWindow()->close();
    QVERIFY(run->ws.priors.PriorsOn);
}

// A file written for 12 parameters, read while the model has 15: the Part's own path (its
// message, the defaults, priors off); the editor opens on the defaults, naming no file.
void TestPriors::aFileForAnotherModelOpensTheEditorOnTheDefaults() {
    test::ScratchFolder dir("tst_priors_other");
    const std::string path = dir.path("other.pri");
    std::string text = "12\r\n";
    for (int i = 1; i <= 12; ++i)
        text += (i < 10 ? "  " : " ") + std::to_string(i) +
                "   N 1.000E+000 1.000E+000     Unused     Unused   Gaussian or Normal\r\n";
    QVERIFY(writeFileAtomically(path, text, nullptr));
    run->ws.priors.PriorCode[2] = "E";
    run->ws.priors.PriorsOn = true;
    run->pressMenu(MenuButton::Bayesian);
    run->dialogs.push(
        {answerOpen(path), answerMsg(vbOK,
                                     "Bayesian priors file  " + path +
                                         "  has 12 parameters, but your model specifies 15.\r\n"
                                         "Therefore default (uniform-unbounded) priors have been "
                                         "loaded instead.",
                                     "Bayes information")});
    run->pressDialog("cmdOpen");
    QVERIFY(run->editorShown());
    QCOMPARE(run->text(3, 1), QString("Uniform - unbounded"));
    QVERIFY(!run->ws.priors.PriorsOn);
    QCOMPARE(run->ws.priors.PriorsFileName, std::string());
    QCOMPARE(run->main->panel(1, 2), std::string("Bayesian priors file: "));
    run->dialogs.push(answerMsg(vbOK, kUpdated));
    run->choose("mnuFinished");
    QVERIFY(!run->ws.priors.PriorsOn);
    run->expectMenuBackFromPriors();
}

void TestPriors::theEntryDialogsOtherWays() {
    // No to the first-use question: the defaults, priors off, the message, the menu back.
    run->ws.priors.PriorsOn = true;
    run->pressMenu(MenuButton::Bayesian);
    run->dialogs.push(
        {answerMsg(vbNo, kFirstUse), answerMsg(vbOK,
                                               "Prior probabilities have been set to default "
                                               "(uniform-unbounded) values",
                                               "Default prior probabilities")});
    run->pressDialog("cmdSet");
    QVERIFY(!run->editorShown());
    QVERIFY(!run->dialogShown());
    QVERIFY(!run->ws.priors.PriorsOn);
    run->expectMenuBackFromPriors();

    // "&Cancel" with every prior uniform-unbounded: priors off, no question.
    run->ws.priors.PriorsOn = true;
    run->pressMenu(MenuButton::Bayesian);
    run->pressDialog("cmdCancel");
    QVERIFY(!run->dialogShown());
    QVERIFY(!run->ws.priors.PriorsOn);
    run->expectMenuBackFromPriors();

    // The close box with a prior set: priors on, the constant asked since none was given.
    run->ws.priors.PriorCode[7] = "S";
    run->ws.priors.PriorMean1[7] = 0;
    run->ws.priors.PriorSD1[7] = 0;
    run->pressMenu(MenuButton::Bayesian);
    run->dialogs.push(answerInput("0.5", kConstant));
    run->loadDialog()->subWindow()->close();
    QVERIFY(run->ws.priors.PriorsOn);
    QCOMPARE(run->ws.eval.InvLikeConst, 2.0);
    run->expectMenuBackFromPriors();

    // With a prior set, "&Set or reset prior distributions" opens the editor at once.
    run->pressMenu(MenuButton::Bayesian);
    run->pressDialog("cmdSet");
    QVERIFY(run->editorShown());
    QCOMPARE(run->text(8, 1), QString("Left-side cliff"));
    run->dialogs.push({answerMsg(vbOK, kUpdated), answerMsg(vbNo)});
    run->editor()->subWindow()->close();
    run->expectMenuBackFromPriors();
}

// The ranking window hands over as the main menu does, through its own flag: every ending
// shows it again with the focus on "Calculate model AICc", and the main menu stays away.
void TestPriors::theRankingWindowAsCallerGetsTheFocusBack() {
    QWidget rank;
    auto* aicc = new QPushButton("Calculate model AICc", &rank);
    int shown = 0;
    auto showRank = [&] {
        ++shown;
        rank.show();
        aicc->setFocus();
    };
    run->main->unloadMenu();
    run->main->setApplicationMenuEnabled(false);
    run->ws.priors.RankHiddenByPriors = true;
    Show_LoadPriors(*run->main, showRank);
    run->dialogs.push(answerMsg(vbOK, "Prior probabilities have been set to default"));
    run->pressDialog("cmdUniform");
    QCOMPARE(shown, 1);
    QVERIFY(!run->ws.priors.RankHiddenByPriors);

    run->ws.priors.RankHiddenByPriors = true;
    Show_LoadPriors(*run->main, showRank);
    run->dialogs.push(answerMsg(vbYes, kFirstUse));
    run->pressDialog("cmdSet");
    run->dialogs.push(answerMsg(vbOK, kUpdated));
    run->choose("mnuFinished");
    QCOMPARE(shown, 2);
    QApplication::setActiveWindow(&rank);
    QVERIFY(aicc->hasFocus());
    QVERIFY(!run->menu());
    QVERIFY(!run->applicationMenuEnabled());
}

// Only parameter rows can become current: a click in a header row changes neither the
// current row nor the colours, so no dialog can act on parameter 0.
void TestPriors::aHeaderClickChangesNothingAndARefusalLeavesTheRow() {
    run->openEditorFirstTime();
    run->clickRow(5);
    const QList<QColor> marked = run->colours(5);
    QHeaderView* heading = run->grid()->horizontalHeader();
    for (int c : {1, 2, 6}) {
        QTest::mouseClick(heading->viewport(), Qt::LeftButton, {},
                          QPoint(heading->sectionViewportPosition(c) + 5, heading->height() / 2));
        QCOMPARE(run->currentRow(), 5);
        QCOMPARE(run->colours(5), marked);
    }
    run->dialogs.push(answerInput("", "Choose left foot of parameter #4"));
    run->choose("MnuS");
    run->choose("mnuU");  // the default needs no box
    QCOMPARE(run->text(5, 2), QString("*"));
    QCOMPARE(run->colours(5), (QList<QColor>{kLightRed, kLightRed, kLightRed, kBlack, kBlack}));
    // A Beta whose shape value 'a' is not positive is refused with its message; the row stays.
    run->dialogs.push({answerInput("0.5", "Choose mean (0 < mean < 1) of parameter #4"),
                       answerInput("0.6", "Choose SD (> 0) of parameter #4"),
                       answerMsg(vbOK,
                                 "An unacceptable (< 0) value for 'a' of \xC3\x9F (a,b) is: "
                                 "-0.1528",
                                 "Beta")});
    run->choose("mnuB");
    QCOMPARE(run->text(5, 1), QString("Uniform - unbounded"));
    QCOMPARE(run->colours(5), (QList<QColor>{kLightRed, kLightRed, kLightRed, kBlack, kBlack}));
    run->dialogs.push(answerMsg(vbOK, kUpdated));
    run->choose("mnuFinished");
}

void TestPriors::helpAndExitOfTheEditor() {
    run->openEditorFirstTime();
    run->choose("mnuHelp");
    frmHelp* help = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* h = qobject_cast<frmHelp*>(w)) help = h;
    QVERIFY(help && help->isVisible());
    const char* const lines[] = {
        "For each parameter you have the option to choose the mean and SD of a:",
        "     Gaussian (i.e., Normal) distribution",
        "     Exponential distribution",
        "     Ln-normal distribution",
        "     Gamma distribution",
        "     Beta distribution;",
        "",
        "     The location of the foot of a:",
        "          Left-side cliff distribution",
        "          Right-side cliff distribution;",
        "",
        "     The location of the feet of a:",
        "          Uniform-bounded distribution;",
        "",
        "     The Uniform-unbounded distribution (default)",
        "",
        "To set a prior distribution for a parameter the 'Set prior distributions' form must be "
        "showing.",
        "Then with your mouse click on the parameter for which you wish to set a prior "
        "distribution.",
        "Next select the 'Edit prior distributions' menu and choose the distribution type and its "
        "mean and",
        "SD.  All distributions are defined by a mean and a SD except the uniform-bounded "
        "distribution.",
        "The uniform-bounded distribution requires a mean and SD for both its left and right feet.",
        "",
        "To save your distribution descriptions choose 'Save prior distributions.'",
        "You can preview distributions by selecting 'Profile prior distributions.'",
        "When you are done select 'Finished'.",
        "",
        "Note that unrequired values are labelled 'Unused' whereas unset values are assigned an "
        "asterisk (*).",
    };
    QStringList expected;
    for (const char* l : lines) expected << l;
    QCOMPARE(help->rtbHelp()->toPlainText(), expected.join("\n"));
    help->close();

    // "E&xit" answered No changes nothing.
    run->dialogs.push(answerMsg(vbNo, "Do you want to quit Quorvane?", "Exit Quorvane"));
    run->choose("mnuExit");
    QCOMPARE(run->ended, 0);
    QVERIFY(run->editorShown());
    // Yes with every prior uniform-unbounded: no priors question.
    run->dialogs.push({answerMsg(vbYes, "Do you want to quit Quorvane?"),
                       answerMsg(vbNo, "Save algorithm data?")});
    run->choose("mnuExit");
    QCOMPARE(run->ended, 1);
    // Yes with a prior set: the priors offered and written by the editor's own writer, which
    // names the file in the status bar.
    test::ScratchFolder dir("tst_priors_exit");
    run->clickRow(3);
    run->dialogs.push({answerInput("1"), answerInput("1")});
    run->choose("mnuL");
    run->dialogs.push({answerMsg(vbYes), answerMsg(vbNo, "Save algorithm data?"),
                       answerMsg(vbYes, "Save Bayesian priors?", "What about Bayesian priors?"),
                       answerSave(dir.path("end.pri"))});
    run->choose("mnuExit");
    QCOMPARE(run->ended, 2);
    QCOMPARE(run->main->panel(1, 2), std::string("Bayesian priors file: end"));
}

QTEST_MAIN(TestPriors)
#include "tst_priors.moc"
