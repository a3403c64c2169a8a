/*
 * Clears WindowClosed before show(), so that a close during show() is not lost.
 */
#include "shell/window_wait.h"

namespace qv {

void showAndWait(ShellFlags& shell, EventLoop& events, const std::function<void()>& show) {
    shell.WindowClosed = 0;
    show();
    events.waitUntil([&shell] { return shell.WindowClosed != 0; });
    shell.WindowClosed = 0;
}

}  // namespace qv
