// The waiting protocol: a computation that needs the user's edits (or a look at a plot)
// before it goes on shows the window and sleeps in the event loop until the window raises
// WindowClosed as it closes.
#pragma once

#include <functional>

#include "platform/ports.h"
#include "shell/param_set.h"

namespace qv {

// Clears WindowClosed, shows the window through `show`, waits until WindowClosed is
// non-zero and clears it again.
void showAndWait(ShellFlags& shell, EventLoop& events, const std::function<void()>& show);

}  // namespace qv
