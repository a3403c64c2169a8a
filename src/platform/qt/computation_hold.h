// The event loop as a running computation reaches it. A computation runs inside the click
// handler that started it and lets the window system run only at its yields and waits; while
// it does so under the workspace's computation guard, the windows go on painting, moving and
// scrolling, but clicks, keys and shortcuts reach only what the computation leaves open: the
// widgets marked with keepOpen (the main window's menu bar with its interrupt items, the run
// windows with their interrupt buttons, the editor a computation waits for and its menu bar),
// the modal windows (the computation's own message boxes, input boxes, file dialogs and plots)
// and the menus that any of these or a window's frame opens. Every other window's buttons and
// menus, earlier results windows included, are held as the main menu's are: what is pressed
// there is dropped, so nothing starts from them mid-run.
#pragma once

#include <QObject>
#include <functional>

#include "platform/ports.h"

class QWidget;

namespace qv {

class ComputationHold : public QObject, public EventLoop {
public:
    // In front of `inner`; `running` tells whether a computation holds the guard.
    ComputationHold(EventLoop& inner, std::function<bool()> running);

    void yield() override;
    bool due() const override;
    void waitUntil(const std::function<bool()>& done) override;

    // `widget` and everything inside it take input while a computation runs.
    static void keepOpen(QWidget* widget);

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override;

private:
    class Holding;
    EventLoop& inner_;
    std::function<bool()> running_;
    int holding_ = 0;  // depth of the yields and waits of running computations
};

}  // namespace qv
