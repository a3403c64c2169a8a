#include <QApplication>

#include "platform/qt/qt_platform.h"
#include "platform/system_platform.h"
#include "shell/ui/frmMain.h"
#include "shell/workspace.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    qv::Workspace workspace;
    qv::frmMain main;
    qv::QtDialogs dialogs;
    dialogs.setParent(&main);
    qv::QtEventLoop events;
    qv::SystemClock clock;
    qv::SystemRandom random;
    qv::QtBeeper beeper;
    qv::Platform platform{dialogs, events, main, clock, random, beeper};
    (void)workspace;
    (void)platform;
    main.showMaximized();
    return app.exec();
}
