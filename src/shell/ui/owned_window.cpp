/*
 * Calls winId() first because windowHandle() is null until the native window exists.
 */
#include "shell/ui/owned_window.h"

#include <QWindow>

namespace qv {

void ownByMainWindow(QWidget* window, QWidget* main) {
    window->winId();
    main->winId();
    window->windowHandle()->setTransientParent(main->windowHandle());
}

}  // namespace qv
