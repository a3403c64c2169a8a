// Drives the program's windows along the README's walk-through, on the example fleet, and
// saves a picture of the screen where each step's window lies, as the user sees it: its
// frame and title bar as the window manager draws them, in the display's fonts. The dialogs
// are answered as the walk-through answers them; any other dialog stops the run.
// scripts/screenshots runs it on an X server with a window manager (scripts/on-x-display),
// from a folder that holds a copy of examples/, so the pictures show short paths.
// It runs as a window test does: a button it cannot press, a list without its choice or a
// window that is not there fails the run and says why.
//
//   walkthrough <picture folder>
#include <QApplication>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QtTest>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

#include "minimize/ui/frmMarquardt.h"
#include "minimize/ui/frmSimplex.h"
#include "model/ui/frmSummary.h"
#include "platform/qt/qt_platform.h"
#include "shell/ui/frmAlgo.h"
#include "ui/window_harness.h"

using namespace qv;
using qv::test::answerInput;
using qv::test::answerMsg;
using qv::test::answerOpen;
using qv::test::answerSave;
using qv::test::child;
using qv::test::choose;
using qv::test::press;

namespace {

// Ends the run at once, before a wrong picture is taken.
[[noreturn]] void stop(const std::string& what) {
    std::fprintf(stderr, "walkthrough: %s\n", what.c_str());
    std::exit(1);
}

}  // namespace

class Walkthrough : public QObject {
    Q_OBJECT
public:
    explicit Walkthrough(QString folder) : folder_(std::move(folder)) {}

private slots:
    void mainRoad();

private:
    // Saves the picture `name` of the screen where `w` lies (a window of its own with its
    // frame, a child window as it sits in the main window), once everything is drawn.
    void take(QWidget* w, const char* name) {
        QTest::qWait(500);
        const QRect onScreen =
            w->isWindow() ? w->frameGeometry() : QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
        const QPixmap picture = QGuiApplication::primaryScreen()->grabWindow(
            0, onScreen.x(), onScreen.y(), onScreen.width(), onScreen.height());
        const QString path = folder_ + "/" + name + ".png";
        if (!picture.save(path)) stop("cannot write " + path.toStdString());
        std::printf("%s\n", qPrintable(path));
    }

    QString folder_;
};

void Walkthrough::mainRoad() {
    test::WindowRun<QtEventLoop> run;
    run.dialogs.fail = stop;
    frmMain* main = run.main.get();
    main->startUp();
    take(main, "01-main-menu");

    // Initialize the model from the example fleet.
    run.pressMenu(MenuButton::Initialize);
    QWidget* init = child<QWidget>(main, "frmInitialize");
    take(init, "02-initialize");
    press(child<QPushButton>(init, "cmdContinue"));
    QWidget* read = child<QWidget>(main, "frmReadData");
    press(child<QRadioButton>(read, "optAnalSimData"));
    choose(read, "cboMaxHours", "8");
    choose(read, "cboDBL", "4");
    choose(read, "cboNinP", "3");
    run.dialogs.push({answerMsg(vbNo, "Will you want to preview the input data?"),
                      answerOpen("examples/fleet.sim")});
    press(child<QPushButton>(read, "cmdOpenData"));
    take(read, "03-read-data");
    press(child<QPushButton>(read, "cmdContinue"));

    // Load its algorithm data and look at them in the editor.
    run.dialogs.push({answerMsg(vbYes, "Load an existing algorithm data file?"),
                      answerOpen("examples/fleet.alg")});
    run.pressMenu(MenuButton::LoadAlg);
    take(main, "04-ready");
    run.pressMenu(MenuButton::EditAlg);
    take(child<frmAlgo>(main, "frmAlgo")->subWindow(), "05-editor");
    run.dialogs.push(answerMsg(vbOK, "Algorithm data, if changed, have been updated"));
    press(child<QPushButton>(main, "cmdFinish"));

    // Minimize with the Simplex, then with the Marquardt from where the Simplex ended.
    run.dialogs.push(answerMsg(vbOK, "Minimum found using Simplex!"));
    run.pressMenu(MenuButton::Simplex);
    // The main menu comes back over the run's window; the user clicks the window to read it.
    simplexWindow(*main).subWindow()->raise();
    take(simplexWindow(*main).subWindow(), "06-simplex");
    run.dialogs.push({answerMsg(vbNo, "Choose 'Yes' if you have provided ANALYTICAL derivatives"),
                      answerMsg(vbOK, "NUMERICAL"),
                      answerMsg(vbNo, "Do you want to see the partial derivatives"),
                      answerMsg(vbOK, "Minimum found using Marquardt!")});
    run.pressMenu(MenuButton::Marquardt);
    marquardtWindow(*main).subWindow()->raise();
    take(marquardtWindow(*main).subWindow(), "07-marquardt");

    // The results summary, saved.
    run.dialogs.push(answerInput("100", "Please enter the number of simulations"));
    run.pressMenu(MenuButton::UserSummary);
    frmSummary& summary = summaryWindow(*main);
    run.dialogs.push(answerSave("fleet_results.qvo"));
    press(summary.saveButton());
    take(summary.subWindow(), "08-summary");
    summary.subWindow()->close();

    run.expectEveryDialogAnswered();
}

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 2) stop("usage: walkthrough <picture folder>");
    Walkthrough walk(QString::fromLocal8Bit(argv[1]));
    char silent[] = "-silent";  // only what went wrong
    char* testArgs[] = {argv[0], silent};
    return QTest::qExec(&walk, 2, testArgs);
}

#include "walkthrough.moc"
