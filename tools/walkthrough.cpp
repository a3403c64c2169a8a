// Drives the program's windows along the README's walk-through (tests/ui/readme_walk.h) on
// the example fleet, and saves a picture of the screen where each step's window lies, as the
// user sees it: its frame and title bar as the window manager draws them, in the display's
// fonts. The dialogs are answered as the walk-through answers them; any other dialog stops
// the run. scripts/screenshots runs it on an X server with a window manager
// (scripts/on-x-display), from a folder that holds a copy of examples/, so the pictures show
// short paths. It runs as a window test does: a button it cannot press, a list without its
// choice or a window that is not there fails the run and says why.
//
//   walkthrough <picture folder>
#include <QApplication>
#include <QScreen>
#include <QtTest>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

#include "ui/readme_walk.h"

using namespace qv;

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
    void readme() {
        test::WalkRun run;
        run.dialogs.fail = stop;
        test::ReadmeWalk(run, [this](QWidget* w, const char* name) { take(w, name); }).walk();
    }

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

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 2) stop("usage: walkthrough <picture folder>");
    Walkthrough walk(QString::fromLocal8Bit(argv[1]));
    char silent[] = "-silent";  // only what went wrong
    char* testArgs[] = {argv[0], silent};
    return QTest::qExec(&walk, 2, testArgs);
}

#include "walkthrough.moc"
