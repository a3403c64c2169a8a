// The algorithm data editor and its bulk dialog as a user meets them: the main window with
// scripted dialogs and the Qt event loop, clicks and keys on the real widgets.
#include <QApplication>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>
#include <filesystem>
#include <fstream>
#include <memory>

#include "platform/qt/qt_platform.h"
#include "shell/log_options.h"
#include "shell/ui/frmAlgo.h"
#include "shell/ui/frmEditVS.h"
#include "shell/window_wait.h"
#include "support/file_text.h"
#include "support/parameter_set.h"
#include "support/scratch_folder.h"
#include "window_checks.h"
#include "screen_reader.h"
#include "window_harness.h"

using qv::test::answerInput;
using qv::test::answerMsg;
using qv::test::answerSave;
using qv::test::fileText;

namespace {

// Red marks a cell whose content was changed, green the one being edited or asked about, black an
// untouched one. A redraw of the normalised set uses a fourth colour, QColor(0, 0, 128).
const QColor kRed(255, 0, 0);
const QColor kGreen(0, 128, 0);
const QColor kBlack(0, 0, 0);
// The editor raises this message on closing even when no cell was touched, so a test that closes
// an open editor has to script an answer to it first.
const char* const kClosing = "Algorithm data, if changed, have been updated";
const int kParams = 12;

// The main window on the Qt event loop; each test opens the editor on a parameter set of its
// own.
using Run = qv::test::WindowRun<qv::QtEventLoop>;

}  // namespace

// QtTest runs init() and cleanup() around each test slot, so every test gets its own main window,
// workspace and scratch folder. A test queues the dialog answers it expects, then drives the
// widgets with clicks and keys and compares both the grid and the workspace. The answers must be
// queued before the action, since the dialogs come up while the click or key is still being
// handled.
class TestEditor : public QObject {
    Q_OBJECT
public:
    // QTEST_MAIN calls a static function of this name before it creates the QApplication, so the
    // screen reader support is switched on before any widget exists.
    static void initMain() { qv::test::ScreenReader::switchOn(); }

private slots:
    void init();
    void cleanup();
    void editingAValueInItsCell();
    void editingAStepAndAFuseCode();
    void valueHeadingAsksForTheProportionThenEachValue();
    void lockedSectionsAreBlankAndNotEditable();
    void editorMenusStandInTheMainWindowsPlace();
    void closingTakesTheEditBeingTyped();
    void closingAnnouncesTheUpdateAndBringsBackTheMenu();
    void aWaitingCallerResumesOnceTheEditorCloses();
    void optionsAreCheckedAndTakenBeforeClosing();
    void logOpenedWrittenAndClosed();
    void openingAnExistingLogAsksBeforeEmptyingIt();

private:
    qv::frmAlgo* editor() const { return run->main->findChild<qv::frmAlgo*>("frmAlgo"); }
    QTableWidget* grid() const { return editor()->findChild<QTableWidget*>("grdVS"); }
    QLineEdit* box(const char* name) const { return editor()->findChild<QLineEdit*>(name); }
    QPushButton* button(const char* name) const { return editor()->findChild<QPushButton*>(name); }
    // Rows are given as parameter numbers, which start at 1, while the table counts from 0:
    // cell(3, column) reads item(2, column). Columns are passed on as they are.
    QTableWidgetItem* cell(int row, int column) const { return grid()->item(row - 1, column); }
    void openFromMenu();
    void doubleClickCell(int row, int column);
    void doubleClickHeading(int column);
    void typeIntoCell(const QString& text, bool enter);
    void pressKeys(Qt::Key key, Qt::KeyboardModifiers modifiers);
    // Call this before the action that closes the editor. An answer left over is reported by
    // cleanup(), so it also proves that the message came.
    void expectClosing() { run->dialogs.push(answerMsg(qv::vbOK, kClosing, "Just so you know")); }

    std::unique_ptr<qv::test::ScreenReader> reader_;
    std::unique_ptr<Run> run;
    std::unique_ptr<qv::test::ScratchFolder> folder_;
};

void TestEditor::init() {
    // A screen reader reads along every test: the editor's grid reports only what exists.
    reader_ = std::make_unique<qv::test::ScreenReader>();
    // Without a listening reader the check for complaints in cleanup() would pass without having
    // tested anything.
    QVERIFY(qv::test::ScreenReader::listening());
    run = std::make_unique<Run>();
    qv::Workspace& ws = run->ws;
    ws.shell.InitializeAlready = true;
    ws.alg.AlgFileName = "/data/tidemoor & co.alg";
    // The tests count on the set this makes: parameter 1 has value 1, parameter 3 has value 3,
    // both with step 0.1, and the link code of an unfused parameter is "~~".
    qv::test::numberedParameters(ws.par, ws.free, kParams);
    // The simplex and the covariance start out as done, so that a test can see an edit withdraw
    // them.
    ws.shell.SimplexBuilt = 1;
    ws.eval.CovDone = true;

    qv::frmMain& main = *run->main;
    main.setEndHook([] {});
    main.resize(1280, 1024);
    main.showMenu();
    main.activateWindow();
    // Focus checks and keyboard shortcuts work only in an active window, and activation comes from
    // the window system with a delay, so the tests must not start before it.
    QVERIFY(QTest::qWaitForWindowActive(&main));

    // The folder carries the name of the running test, which keeps the log files of different
    // tests apart.
    folder_ = std::make_unique<qv::test::ScratchFolder>("qv_tst_editor_" +
                                                        std::string(QTest::currentTestFunction()));
}

// The order matters. Dialogs are checked while the run still exists, the log lets go of its file
// before the folder goes, and the windows are destroyed while the reader still listens, so that
// complaints raised during the teardown count too.
void TestEditor::cleanup() {
    run->expectEveryDialogAnswered();
    run->ws.log.close();
    run.reset();
    folder_.reset();
    QCOMPARE(reader_->complaints(), QStringList());
    reader_.reset();
}

// Needs the menu to be loaded with its edit button enabled, and leaves the editor open with the
// menu hidden. A test may call it again after closing the editor, because closing brings the same
// way in back.
void TestEditor::openFromMenu() {
    qv::frmMenu* menu = run->main->menu();
    QVERIFY(menu);
    QPushButton* edit = menu->button(qv::MenuButton::EditAlg);
    QVERIFY(edit->isEnabled());
    QTest::mouseClick(edit, Qt::LeftButton);
    QVERIFY(editor());
    QVERIFY(editor()->isOpen());
    QVERIFY(editor()->subWindow()->isVisible());
    QVERIFY(!menu->isVisible());  // hidden, not unloaded
    QCOMPARE(run->main->menu(), menu);
}

// The cell is scrolled into view first, since visualItemRect() is in viewport coordinates and a
// row out of sight would give a point outside the viewport. The events go to the viewport because
// that is the widget that receives the mouse in a table.
void TestEditor::doubleClickCell(int row, int column) {
    QTableWidgetItem* item = cell(row, column);
    grid()->scrollToItem(item);
    const QPoint at = grid()->visualItemRect(item).center();
    QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(grid()->viewport(), Qt::LeftButton, {}, at);
}

// Aims at the middle of the heading, clear of the edges where a double click would act on the
// column width. A section starting at 200 and 80 wide is hit at x 240. The viewport position
// already allows for horizontal scrolling.
void TestEditor::doubleClickHeading(int column) {
    QHeaderView* header = grid()->horizontalHeader();
    const int x = header->sectionViewportPosition(column) + header->sectionSize(column) / 2;
    QTest::mouseDClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
}

// Needs a cell edit already begun by doubleClickCell(). The old text must be fully selected, so
// that typing replaces it: with "3" in the box, typing 2 gives "2" and not "32". Without `enter`
// the edit stays pending, which is what the closing tests need.
void TestEditor::typeIntoCell(const QString& text, bool enter) {
    QLineEdit* txt = box("txtValue");
    QVERIFY(txt->isVisible());
    QVERIFY(txt->hasFocus());
    QCOMPARE(txt->selectedText(), txt->text());
    QTest::keyClicks(txt, text);
    if (enter) QTest::keyClick(txt, Qt::Key_Return);
}

// Shortcuts are resolved from the widget that gets the key, so the key goes to the one with the
// focus, as from a real keyboard. The main window takes it when nothing has the focus.
void TestEditor::pressKeys(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : run->main.get();
    QTest::keyClick(target, key, modifiers);
}

void TestEditor::editingAValueInItsCell() {
    qv::Workspace& ws = run->ws;
    ws.par.StepSize[3] = 0;  // frozen: a new value gives it a step again
    openFromMenu();
    // The "&" in the file name has to appear in the title as it is, neither dropped nor doubled.
    QCOMPARE(editor()->subWindow()->windowTitle(),
             QString("Algorithm data file name is:  /data/tidemoor & co.alg"));
    QVERIFY(button("cmdFinish")->hasFocus());
    QCOMPARE(cell(3, qv::colValue)->text(), QString("3.0000E+00"));
    QCOMPARE(cell(3, qv::colStep)->text(), QString("0"));
    QCOMPARE(cell(3, qv::colStep)->foreground().color(), kBlack);
    QCOMPARE(cell(3, qv::colDesc)->text(), QString("Parameter 3 [0; >0]"));

    doubleClickCell(3, qv::colValue);
    QCOMPARE(box("txtValue")->text(), QString("3"));
    QCOMPARE(cell(3, qv::colValue)->foreground().color(), kGreen);
    QCOMPARE(cell(3, qv::colValue)->background().color(), QColor(224, 224, 224));
    // Beginning the edit is enough to withdraw the simplex and the covariance; no new value has
    // been typed at this point.
    QCOMPARE(ws.shell.SimplexBuilt, 0);
    QVERIFY(!ws.eval.CovDone);
    typeIntoCell("2", true);

    QVERIFY(!box("txtValue")->isVisible());
    QCOMPARE(ws.par.ParValue[3], 2.0);
    // The step was 0 and becomes a tenth of the new value: 0.1 * 2 = 0.2. For that reason the step
    // cell turns red as well, although only the value was edited.
    QCOMPARE(ws.par.StepSize[3], 0.2);
    QCOMPARE(cell(3, qv::colValue)->text(), QString("2.0000E+00"));
    QCOMPARE(cell(3, qv::colValue)->foreground().color(), kRed);
    QCOMPARE(cell(3, qv::colValue)->background().style(), Qt::NoBrush);
    QCOMPARE(cell(3, qv::colStep)->text(), QString("2.0000E-01"));
    QCOMPARE(cell(3, qv::colStep)->foreground().color(), kRed);

    // Text that is no number changes nothing and the cell gets its colour back.
    doubleClickCell(3, qv::colValue);
    typeIntoCell("abc", true);
    QCOMPARE(ws.par.ParValue[3], 2.0);
    // The colour that comes back is the one from before this second edit, red from the change to
    // 2, and not the black of an untouched cell.
    QCOMPARE(cell(3, qv::colValue)->foreground().color(), kRed);

    expectClosing();
    QTest::mouseClick(button("cmdFinish"), Qt::LeftButton);
}

void TestEditor::editingAStepAndAFuseCode() {
    qv::Workspace& ws = run->ws;
    openFromMenu();
    doubleClickCell(1, qv::colStep);
    QCOMPARE(box("txtValue")->text(), QString("0.1"));
    // A negative step is taken with its sign, and unlike an edit of the value it leaves the other
    // column alone.
    typeIntoCell("-0.5", true);
    QCOMPARE(ws.par.StepSize[1], -0.5);
    QCOMPARE(cell(1, qv::colStep)->text(), QString("-5.0000E-01"));
    QCOMPARE(cell(1, qv::colStep)->foreground().color(), kRed);
    QCOMPARE(ws.par.ParValue[1], 1.0);

    doubleClickCell(2, qv::colFuse);
    QCOMPARE(box("txtValue")->text(), QString("~~"));
    typeIntoCell("b", true);
    // The code is stored in upper case, so "b" here and "b" in row 5 below end up as the same
    // code.
    QCOMPARE(ws.par.LinkCode[2], std::string("B"));
    QCOMPARE(cell(2, qv::colFuse)->text(), QString("B"));
    QCOMPARE(cell(2, qv::colFuse)->foreground().color(), kRed);

    // A code the algorithm data file cannot carry is refused, saying what is allowed.
    doubleClickCell(4, qv::colFuse);
    // Queued after the edit box is open but before the typing, since the refusal appears while
    // Return is being handled.
    run->dialogs.push(answerMsg(qv::vbOK, "one or two letters A to Z"));
    typeIntoCell("1A", true);
    QCOMPARE(ws.par.LinkCode[4], std::string("~~"));
    QCOMPARE(cell(4, qv::colFuse)->text(), QString("~~"));
    QCOMPARE(cell(4, qv::colFuse)->foreground().color(), kBlack);

    // Moving on with Tab takes the edit as well.
    doubleClickCell(5, qv::colFuse);
    typeIntoCell("b", false);
    QTest::keyClick(box("txtValue"), Qt::Key_Tab);
    QCOMPARE(ws.par.LinkCode[5], std::string("B"));

    // "Update edits" redraws the normalised set: parameter 5 follows parameter 2, and the
    // red marks are gone.
    QTest::mouseClick(button("cmdUpdate"), Qt::LeftButton);
    // Parameters 2 and 5 now share code B. The lower number leads, so parameter 5 gives up its own
    // value 5 for 2 and its step becomes 0; NFuse counts that one follower.
    QCOMPARE(ws.par.ParValue[5], 2.0);
    QCOMPARE(ws.par.StepSize[5], 0.0);
    QCOMPARE(ws.fuse.NFuse, static_cast<std::int16_t>(1));
    QCOMPARE(cell(5, qv::colValue)->text(), QString("2.0000E+00"));
    QCOMPARE(cell(5, qv::colStep)->text(), QString("0"));
    QCOMPARE(cell(2, qv::colFuse)->foreground().color(), QColor(0, 0, 128));
    QCOMPARE(cell(1, qv::colStep)->foreground().color(), QColor(0, 0, 128));
    expectClosing();
    QTest::mouseClick(button("cmdFinish"), Qt::LeftButton);
}

void TestEditor::valueHeadingAsksForTheProportionThenEachValue() {
    qv::Workspace& ws = run->ws;
    openFromMenu();
    doubleClickHeading(qv::colValue);
    auto* dialog = run->main->findChild<qv::frmEditVS*>("frmEditVS");
    QVERIFY(dialog && dialog->isOpen());
    QVERIFY(dialog->subWindow()->isVisible());
    QCOMPARE(dialog->subWindow()->windowTitle(), QString("Edit all parameters"));
    // Only the editor's subwindow is disabled while the bulk dialog is open. The dialog is an MDI
    // child too, so the main window itself stays usable.
    QVERIFY(!editor()->subWindow()->isEnabled());
    qv::test::checkWindowsOnScreen("edit all parameters");

    auto proportion = answerInput("0.5", "Enter step size as a fraction of parameter values.");
    proportion.expectTitle = "Change proportionality constant";
    proportion.onShow = [this, dialog](const qv::test::ShownDialog&) {
        // The dialog went first, so the editor's grid can show each answer.
        QVERIFY(!dialog->subWindow()->isVisible());
        QVERIFY(editor()->subWindow()->isEnabled());
    };
    auto first = answerInput("10", "Enter the new value of parameter #1");
    first.expectTitle = "Edit all parameter values";
    first.onShow = [this](const qv::test::ShownDialog& shown) {
        QCOMPARE(cell(1, qv::colValue)->foreground().color(), kGreen);
        // While the values are asked for one by one the current cell is white, whereas an edit
        // inside the cell makes it grey (224, 224, 224).
        QCOMPARE(cell(1, qv::colValue)->background().color(), QColor(255, 255, 255));
        QCOMPARE(shown.xTwips, 8000);
        QCOMPARE(shown.yTwips, 1500);
    };
    // The answers are used in this order: the proportion, parameters 1 and 2, and an empty answer
    // that cancels at parameter 3. All four dialogs run inside the click below.
    run->dialogs.push({proportion, first, answerInput("-4"), answerInput("")});
    QTest::mouseClick(dialog->findChild<QPushButton*>("cmdProp"), Qt::LeftButton);

    QCOMPARE(ws.shell.StepProportion, 0.5);
    QCOMPARE(ws.par.ParValue[1], 10.0);
    QCOMPARE(ws.par.StepSize[1], 5.0);
    QCOMPARE(ws.par.ParValue[2], -4.0);
    // The step is the proportion of the value's magnitude, 0.5 * 4 = 2, so a negative value still
    // gets a positive step.
    QCOMPARE(ws.par.StepSize[2], 2.0);
    QCOMPARE(ws.par.ParValue[3], 3.0);  // cancelled at #3
    // The new proportion reaches only parameters that were given a value; where the prompt was
    // cancelled the old step of 0.1 stays.
    QCOMPARE(ws.par.StepSize[3], 0.1);
    QCOMPARE(cell(2, qv::colValue)->text(), QString("-4.0000E+00"));
    QCOMPARE(cell(2, qv::colValue)->foreground().color(), kRed);
    QCOMPARE(cell(2, qv::colStep)->foreground().color(), kRed);
    // Cancelling must also take the highlight off the cell that was being asked about.
    QVERIFY(cell(3, qv::colValue)->foreground().color() != kGreen);
    QCOMPARE(cell(3, qv::colValue)->background().style(), Qt::NoBrush);

    expectClosing();
    QTest::mouseClick(button("cmdFinish"), Qt::LeftButton);
}

void TestEditor::lockedSectionsAreBlankAndNotEditable() {
    qv::Workspace& ws = run->ws;
    // As the covariance calculation opens it: option sections locked, log group held.
    ws.shell.EditLock[2] = 1;
    for (int k = 4; k <= 9; ++k) ws.shell.EditLock[k] = 1;
    ws.eval.AlgoFromCov = true;
    // With the menu unloaded first, the check at the end of this test can tell whether closing the
    // editor creates one.
    run->main->unloadMenu();
    qv::Show_AlgEditor(*run->main);
    QVERIFY(editor()->isOpen());

    // A locked column is only drawn blank. The step itself keeps its 0.1, as the check after the
    // double clicks shows.
    QCOMPARE(cell(1, qv::colStep)->text(), QString());
    QCOMPARE(cell(1, qv::colValue)->text(), QString("1.0000E+00"));
    doubleClickCell(1, qv::colStep);
    QVERIFY(!box("txtValue")->isVisible());
    doubleClickHeading(qv::colStep);  // no prompt: a scripted dialog would be unexpected
    QCOMPARE(ws.par.StepSize[1], 0.1);

    for (const char* name :
         {"txtAbsRel", "txtMaxFunctions", "txtTerminalFreq", "txtReduction", "txtFileFreq"}) {
        QVERIFY2(!box(name)->isEnabled(), name);
        QVERIFY2(box(name)->text().isEmpty(), name);
    }
    QVERIFY(editor()->findChild<QLabel*>("lblAbsRel")->text().isEmpty());
    QVERIFY(!button("cmdOpenLog")->isEnabled());
    QVERIFY(!button("cmdCloseLog")->isEnabled());

    // The value column is still open to edits.
    doubleClickCell(1, qv::colValue);
    typeIntoCell("5", true);
    QCOMPARE(ws.par.ParValue[1], 5.0);

    expectClosing();
    editor()->subWindow()->close();  // the close box
    QVERIFY(!ws.eval.AlgoFromCov);
    QVERIFY(!run->main->menu());  // only an editor opened from the menu brings it back
}

void TestEditor::editorMenusStandInTheMainWindowsPlace() {
    qv::Workspace& ws = run->ws;
    // Taken before the editor opens, because from then on menuWidget() returns the editor's menu
    // bar instead.
    QWidget* own = run->main->menuWidget();
    QCOMPARE(own->objectName(), QString("mnuMain"));
    // Opening the editor normalises the set, so two parameters with the same code are enough to
    // make 6 a follower of 2 without any edit.
    ws.par.LinkCode[2] = ws.par.LinkCode[6] = "A";
    openFromMenu();
    QCOMPARE(run->main->menuWidget(), static_cast<QWidget*>(editor()->editorMenuBar()));
    QVERIFY(editor()->editorMenuBar()->isVisible());
    QVERIFY(!own->isVisible());
    QCOMPARE(ws.par.StepSize[6], 0.0);  // a follower since the opening

    // The main window's own shortcuts are out of reach meanwhile: Ctrl+M brings no menu.
    pressKeys(Qt::Key_M, Qt::ControlModifier);
    QVERIFY(!run->main->menu()->isVisible());

    pressKeys(Qt::Key_U, Qt::ControlModifier);  // Unfuse all values
    // Every code cell turns red, including those of parameters that were not fused before.
    for (int i = 1; i <= kParams; ++i) {
        QCOMPARE(ws.par.LinkCode[i], std::string("~~"));
        QCOMPARE(cell(i, qv::colFuse)->foreground().color(), kRed);
    }
    QCOMPARE(ws.par.StepSize[6], 0.0);  // a former follower stays frozen

    run->dialogs.push(answerInput("0.4", "Enter step size as a fraction"));
    pressKeys(Qt::Key_P, Qt::ControlModifier);
    QCOMPARE(ws.shell.StepProportion, 0.4);

    // The empty answer cancels at the first parameter. What matters is the state while the prompt
    // is up: the step column is current and the cell asked about is green.
    auto step = answerInput("", "Enter new step size for parameter #1");
    step.onShow = [this](const qv::test::ShownDialog&) {
        QCOMPARE(grid()->currentColumn(), static_cast<int>(qv::colStep));
        QCOMPARE(cell(1, qv::colStep)->foreground().color(), kGreen);
    };
    run->dialogs.push(step);
    pressKeys(Qt::Key_S, Qt::ControlModifier);

    // Edit > Values opens the bulk dialog; while it is the active child the main window's
    // own menus come back, and the editor's come back with the editor.
    pressKeys(Qt::Key_L, Qt::ControlModifier);
    auto* dialog = run->main->findChild<qv::frmEditVS*>("frmEditVS");
    QVERIFY(dialog && dialog->isOpen());
    QCOMPARE(run->main->menuWidget(), own);
    QTest::mouseClick(dialog->findChild<QPushButton*>("cmdUnFuse"), Qt::LeftButton);
    QVERIFY(dialog->isOpen());  // the one action that leaves it open
    QVERIFY(!editor()->subWindow()->isEnabled());
    // Closing the dialog has to enable the editor again and make it the active child; the editor's
    // menus return with that activation.
    dialog->subWindow()->close();
    QVERIFY(editor()->subWindow()->isEnabled());
    QCOMPARE(run->main->mdi()->activeSubWindow(), editor()->subWindow());
    QCOMPARE(run->main->menuWidget(), static_cast<QWidget*>(editor()->editorMenuBar()));

    // Exit runs the quit sequence; declining it changes nothing.
    run->dialogs.push(answerMsg(qv::vbNo, "Do you want to quit Quorvane?"));
    pressKeys(Qt::Key_X, Qt::ControlModifier);
    QVERIFY(editor()->isOpen());

    expectClosing();
    pressKeys(Qt::Key_F, Qt::ControlModifier);  // Finish editing
    QVERIFY(!editor()->isOpen());
    QCOMPARE(run->main->menuWidget(), own);
    QVERIFY(own->isVisible());
}

void TestEditor::closingTakesTheEditBeingTyped() {
    // However the editor is closed, what is being typed in a cell is taken first, and the
    // closing message comes after it.
    enum Way { FinishShortcut, CloseBox, FinishButton, EmptyProportion };
    for (Way way : {FinishShortcut, CloseBox, FinishButton, EmptyProportion}) {
        qv::Workspace& ws = run->ws;
        // Each way types a different number, 7 to 10, because all rounds share one workspace: a
        // value left by the round before cannot pass for the one just typed.
        const double typed = 7 + static_cast<int>(way);
        openFromMenu();
        doubleClickCell(1, qv::colValue);
        typeIntoCell(QString::number(typed), false);
        auto closing = answerMsg(qv::vbOK, kClosing);
        // Checked while the message is on screen. A check after closing alone could not tell
        // whether the value was stored before or after the announcement.
        closing.onShow = [&ws, typed](const qv::test::ShownDialog&) {
            QCOMPARE(ws.par.ParValue[1], typed);
        };
        // An empty answer to the proportion prompt closes the editor, so this way meets two
        // dialogs, the prompt before the closing message. The proportion itself stays at 0.1, as
        // the step check below confirms.
        if (way == EmptyProportion) run->dialogs.push(answerInput(""));
        run->dialogs.push(closing);
        switch (way) {
            case FinishShortcut: pressKeys(Qt::Key_F, Qt::ControlModifier); break;
            case CloseBox: editor()->subWindow()->close(); break;
            case FinishButton: QTest::mouseClick(button("cmdFinish"), Qt::LeftButton); break;
            case EmptyProportion: pressKeys(Qt::Key_P, Qt::ControlModifier); break;
        }
        QVERIFY(!editor()->isOpen());
        QCOMPARE(ws.par.ParValue[1], typed);
        QCOMPARE(ws.par.StepSize[1], 0.1 * typed);
        // Counted in each round, so that an answer left over from one way of closing cannot serve
        // the next.
        QCOMPARE(run->dialogs.pending(), std::size_t(0));
    }
}

void TestEditor::closingAnnouncesTheUpdateAndBringsBackTheMenu() {
    qv::Workspace& ws = run->ws;
    ws.par.LinkCode[4] = "Q";  // a code only one parameter bears
    openFromMenu();
    // The normalising at the opening drops a code without a partner, so "Q" is already back to
    // "~~".
    QCOMPARE(cell(4, qv::colFuse)->text(), QString("~~"));
    doubleClickCell(2, qv::colFuse);
    typeIntoCell("c", true);
    doubleClickCell(7, qv::colFuse);
    typeIntoCell("c", true);

    auto closing = answerMsg(qv::vbOK, kClosing, "Just so you know");
    run->dialogs.push(closing);
    QTest::mouseClick(button("cmdFinish"), Qt::LeftButton);
    QCOMPARE(run->dialogs.shown().back().style, static_cast<int>(qv::vbInformation));
    // Nobody waits for the editor in this test, so the flag stays raised. In the next test
    // showAndWait() consumes it and leaves 0.
    QCOMPARE(ws.shell.WindowClosed, -1);
    QVERIFY(!ws.shell.AlgEditFromMenu);
    QVERIFY(!editor()->subWindow()->isVisible());
    qv::frmMenu* menu = run->main->menu();
    QVERIFY(menu && menu->isVisible());
    QVERIFY(!menu->button(qv::MenuButton::Initialize)->isEnabled());
    QVERIFY(!menu->button(qv::MenuButton::LoadAlg)->isEnabled());
    QVERIFY(menu->button(qv::MenuButton::Simplex)->isEnabled());

    // Opened again, the table shows the normalised set: the follower has its leader's value.
    openFromMenu();
    // Parameters 2 and 7 both got code C, so 7 follows 2: its value 7 is replaced by 2 and its
    // step by 0.
    QCOMPARE(cell(7, qv::colValue)->text(), QString("2.0000E+00"));
    QCOMPARE(cell(7, qv::colStep)->text(), QString("0"));
    QCOMPARE(cell(7, qv::colFuse)->foreground().color(), QColor(0, 0, 128));
    expectClosing();
    QTest::mouseClick(button("cmdFinish"), Qt::LeftButton);
}

void TestEditor::aWaitingCallerResumesOnceTheEditorCloses() {
    qv::Workspace& ws = run->ws;
    run->main->unloadMenu();
    int shows = 0;
    bool editorWasOpen = false;
    expectClosing();
    // showAndWait() returns only once the editor is closed, so the click that closes it must be
    // scheduled beforehand. The timer fires in the event loop that runs during the wait.
    QTimer::singleShot(100, this, [&] {
        editorWasOpen = editor() && editor()->isOpen();
        QTest::mouseClick(button("cmdFinish"), Qt::LeftButton);
    });
    qv::showAndWait(ws.shell, run->events, [&] {
        ++shows;
        qv::Show_AlgEditor(*run->main);
    });
    // The caller goes on only now, once, with the flag cleared for the next wait.
    QVERIFY(editorWasOpen);
    QCOMPARE(shows, 1);
    QVERIFY(!editor()->isOpen());
    QCOMPARE(ws.shell.WindowClosed, 0);

    // A second close of the closed window raises nothing.
    editor()->subWindow()->close();
    // Gives a late close event time to arrive before the flag is checked. A flag raised now would
    // end the next wait before its window was closed.
    QTest::qWait(20);
    QCOMPARE(ws.shell.WindowClosed, 0);
}

void TestEditor::optionsAreCheckedAndTakenBeforeClosing() {
    qv::Workspace& ws = run->ws;
    openFromMenu();
    QLineEdit* calls = box("txtMaxFunctions");
    QCOMPARE(calls->text(), QString("9999"));
    QCOMPARE(box("txtReduction")->text(), QString("0.1"));
    QCOMPARE(box("txtAbsRel")->text(), QString("1.000E-06"));

    calls->setFocus();
    calls->selectAll();
    QTest::keyClicks(calls, "-5");
    // Leaving the box is what checks the number, so the answer has to be ready before Tab. After
    // the refusal the old number and the focus are both back in the box.
    run->dialogs.push(answerMsg(qv::vbOK, "Maximum number of functions must be positive",
                                "Change the maximum # of function calls"));
    QTest::keyClick(calls, Qt::Key_Tab);
    QCOMPARE(calls->text(), QString("9999"));
    QVERIFY(calls->hasFocus());
    QCOMPARE(ws.alg.MaxCalls, 9999);

    // The tolerance box is only clicked: the type question, then the magnitude.
    run->dialogs.push({answerMsg(qv::vbYes, "Do you want to change to RELATIVE?"),
                       answerInput("5E-07", "Current tolerance is 1.0E-06")});
    QTest::mouseClick(box("txtAbsRel"), Qt::LeftButton);
    // The sign holds the kind of tolerance: relative is stored as negative, while the box shows
    // the magnitude. The answer 5E-07 does not lower it; the magnitude stays at 1E-06.
    QCOMPARE(ws.alg.Tolerance, -1E-06);
    QCOMPARE(editor()->findChild<QLabel*>("lblAbsRel")->text(),
             QString("Relative tolerance for convergence (TC):"));
    QCOMPARE(box("txtAbsRel")->text(), QString("1.000E-06"));

    // A number typed and not yet taken when the editor closes is not lost.
    calls->setFocus();
    calls->selectAll();
    QTest::keyClicks(calls, "12.5");
    expectClosing();
    pressKeys(Qt::Key_F, Qt::ControlModifier);
    // The shortcut closes the editor with the box still being edited, and the pending text is
    // taken first. The limit is a whole number, so 12.5 ends as 12.
    QCOMPARE(ws.alg.MaxCalls, 12);
}

void TestEditor::logOpenedWrittenAndClosed() {
    qv::Workspace& ws = run->ws;
    const std::string path = folder_->path("run.qvl");
    openFromMenu();
    // The write frequency belongs to an open log: it is 0 and locked without one, becomes 10 on
    // opening, and returns to 0 when the log is closed.
    QVERIFY(!box("txtFileFreq")->isEnabled());
    QCOMPARE(box("txtFileFreq")->text(), QString("0"));
    QVERIFY(!button("cmdCloseLog")->isEnabled());

    run->dialogs.push({answerSave(path),
                       answerMsg(qv::vbOK, "The log file " + path + " is now open for output")});
    QTest::mouseClick(button("cmdOpenLog"), Qt::LeftButton);
    QCOMPARE(ws.shell.LogOpen, -1);
    QVERIFY(ws.log.isOpen());
    // This pointer is used again after the editor was closed and reopened, which holds because
    // closing hides the editor's widgets and does not delete them.
    auto* name = editor()->findChild<QPlainTextEdit*>("txtFileName");
    QCOMPARE(name->toPlainText(), QString::fromStdString(path));
    QCOMPARE(box("txtFileFreq")->text(), QString("10"));
    QVERIFY(box("txtFileFreq")->isEnabled());
    QVERIFY(button("cmdCloseLog")->isEnabled());
    QVERIFY(!button("cmdOpenLog")->isEnabled());

    // The log outlives the editor: a run writes to it, the next opening shows it open.
    expectClosing();
    QTest::mouseClick(button("cmdFinish"), Qt::LeftButton);
    ws.log.writeLine("    10  1.2345678E+02");
    openFromMenu();
    QCOMPARE(name->toPlainText(), QString::fromStdString(path));
    QCOMPARE(box("txtFileFreq")->text(), QString("10"));
    QVERIFY(button("cmdCloseLog")->isEnabled());

    run->dialogs.push(answerMsg(qv::vbOK, "The old log file " + path + " is now closed for input",
                                "Log file management"));
    QTest::mouseClick(button("cmdCloseLog"), Qt::LeftButton);
    QCOMPARE(ws.shell.LogOpen, 0);
    QCOMPARE(ws.alg.FileFreq, static_cast<std::int16_t>(0));
    QVERIFY(name->toPlainText().isEmpty());
    QCOMPARE(box("txtFileFreq")->text(), QString("0"));
    QVERIFY(button("cmdOpenLog")->isEnabled());
    // The file is read only after the log was closed, when everything written has reached it.
    // Lines end in CR LF on every platform.
    QCOMPARE(fileText(path), std::string("    10  1.2345678E+02\r\n"));
    expectClosing();
    QTest::mouseClick(button("cmdFinish"), Qt::LeftButton);
}

void TestEditor::openingAnExistingLogAsksBeforeEmptyingIt() {
    // Through the real file dialog: choosing an existing file asks whether to replace it.
    qv::Workspace& ws = run->ws;
    const std::filesystem::path path = folder_->dir() / "earlier.qvl";
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // dialog sees it. Binary mode keeps the line end exactly as written.
    std::ofstream(path, std::ios::binary) << "an earlier run\r\n";
    ws.alg.LogFileName = path.string();  // as an algorithm data file may name it
    // The real dialogs take the place of the scripted ones here, so timers have to do the
    // answering.
    qv::QtDialogs dialogs;

    // "No" has to come first: it must leave the old text in place, and "Yes" then empties the same
    // file.
    for (auto answer : {QMessageBox::No, QMessageBox::Yes}) {
        QString question;
        // openLog() blocks in the file dialog, so this is scheduled ahead and runs in the dialog's
        // own event loop. The locals captured by reference stay alive, as openLog() returns only
        // after the dialogs are done.
        QTimer::singleShot(100, this, [&] {
            auto* fileDialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            QVERIFY(fileDialog);
            fileDialog->selectFile(QString::fromStdString(path.string()));
            // Scheduled before accept() below, because accept() itself brings up the overwrite
            // question and does not return until it is answered.
            QTimer::singleShot(100, this, [&] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                QVERIFY(box);
                question = box->text();
                if (answer == QMessageBox::Yes) {
                    // Then the announcement that the log is open.
                    QTimer::singleShot(100, this, [] {
                        auto* info = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                        QVERIFY(info);
                        QVERIFY(info->text().contains("is now open for output"));
                        info->button(QMessageBox::Ok)->click();
                    });
                }
                box->button(answer)->click();
            });
            // QFileDialog declares accept() as protected, so it is called through QDialog, where
            // it is public; being virtual, it still runs the file dialog's own version.
            static_cast<QDialog*>(fileDialog)->accept();  // the overwrite question comes here
            // After "No" the file dialog is still open, and only cancelling it lets openLog()
            // return false.
            if (answer == QMessageBox::No) fileDialog->reject();
        });
        if (answer == QMessageBox::No) {
            QVERIFY(!qv::openLog(ws, dialogs));
            QCOMPARE(fileText(path), std::string("an earlier run\r\n"));
            QVERIFY(!ws.log.isOpen());
        } else {
            QVERIFY(qv::openLog(ws, dialogs));
            QCOMPARE(ws.shell.LogOpen, -1);
            QCOMPARE(fileText(path), std::string());
            ws.log.close();
            // The log was closed directly and not through the editor, so the flag is put back by
            // hand to match.
            ws.shell.LogOpen = 0;
        }
        // Also fails when the question never came up, since the string is then still empty.
        QVERIFY2(question.contains("already exists"), qPrintable(question));
    }
}

QTEST_MAIN(TestEditor)
#include "tst_editor.moc"
