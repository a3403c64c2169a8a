#include "shell/window_wait.h"

#include <gtest/gtest.h>

#include "support/scripted_platform.h"

namespace {

TEST(WindowWait, ShowsOnceWaitsForTheCloseAndClearsTheFlag) {
    qv::test::ScriptedPlatform sp;
    qv::ShellFlags shell;
    shell.WindowClosed = -1;  // left over from a window nobody waited for
    int shows = 0;
    int turnsWhileShown = 0;
    sp.events.onYield = [&] {
        // The user closes the window at the third turn of the event loop.
        if (++turnsWhileShown == 3) shell.WindowClosed = -1;
    };
    qv::showAndWait(shell, sp.events, [&] {
        ++shows;
        EXPECT_EQ(shell.WindowClosed, 0);  // cleared before the window shows
    });
    EXPECT_EQ(shows, 1);
    EXPECT_EQ(turnsWhileShown, 3);
    EXPECT_EQ(shell.WindowClosed, 0);
}

}  // namespace
