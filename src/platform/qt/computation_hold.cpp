#include "platform/qt/computation_hold.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QVariant>
#include <QWidget>

namespace qv {

namespace {

constexpr const char* kKeptOpen = "qvKeptOpenWhileRunning";

// The events by which a user gives a command.
bool isCommand(QEvent::Type type) {
    switch (type) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Shortcut:
        case QEvent::ShortcutOverride:
        case QEvent::ContextMenu:
        case QEvent::Wheel:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TabletPress:
        case QEvent::TabletRelease:
        case QEvent::Drop:
            return true;
        default:
            return false;
    }
}

// Inside a widget kept open or a modal window (whose modality Qt keeps for itself).
bool inOpenWindow(const QWidget* w) {
    for (; w; w = w->parentWidget()) {
        if (w->property(kKeptOpen).toBool()) return true;
        if (w->isWindow() && w->isModal()) return true;
    }
    return false;
}

// Moving, sizing and scrolling windows: their frames and scroll bars, and the wheel over a
// scrolled view.
bool movesOrScrolls(const QWidget* w, QEvent::Type type) {
    if (qobject_cast<const QMdiSubWindow*>(w) || qobject_cast<const QScrollBar*>(w)) return true;
    if (type != QEvent::Wheel) return false;
    const auto* area = qobject_cast<const QAbstractScrollArea*>(w->parentWidget());
    return area && area->viewport() == w;
}

bool open(QObject* receiver, QEvent::Type type) {
    if (auto* action = qobject_cast<QAction*>(receiver)) {  // a shortcut of a menu item
        for (QObject* o : action->associatedObjects())
            if (auto* w = qobject_cast<QWidget*>(o); w && inOpenWindow(w)) return true;
        return false;
    }
    QObject* o = receiver;
    while (o && !o->isWidgetType()) o = o->parent();
    // The window system's own windows pass the event on to the widgets, judged there.
    if (!o) return true;
    const auto* w = static_cast<const QWidget*>(o);
    // A menu open mid-run was opened by what is open there (a child window's frame opens its
    // system menu and waits for it): it takes its own clicks and keys.
    const bool popup = w->window()->windowType() == Qt::Popup;
    return popup || inOpenWindow(w) || movesOrScrolls(w, type);
}

}  // namespace

class ComputationHold::Holding {
public:
    explicit Holding(ComputationHold& hold) : depth_(hold.holding_), on_(hold.running_()) {
        if (on_) ++depth_;
    }
    ~Holding() {
        if (on_) --depth_;
    }
    Holding(const Holding&) = delete;
    Holding& operator=(const Holding&) = delete;

private:
    int& depth_;
    const bool on_;
};

ComputationHold::ComputationHold(EventLoop& inner, std::function<bool()> running)
    : inner_(inner), running_(std::move(running)) {
    QApplication::instance()->installEventFilter(this);
}

void ComputationHold::yield() {
    const Holding holding(*this);
    inner_.yield();
}

bool ComputationHold::due() const {
    return inner_.due();
}

void ComputationHold::waitUntil(const std::function<bool()>& done) {
    const Holding holding(*this);
    inner_.waitUntil(done);
}

void ComputationHold::keepOpen(QWidget* widget) {
    widget->setProperty(kKeptOpen, true);
}

bool ComputationHold::eventFilter(QObject* receiver, QEvent* event) {
    return holding_ > 0 && isCommand(event->type()) && !open(receiver, event->type());
}

}  // namespace qv
