#include "shell/ui/child_menu_bar.h"

#include <QEvent>
#include <QHash>
#include <QLayout>
#include <QPointer>
#include <memory>

namespace qv {

namespace {

// One per main window: knows the children's menu bars and swaps them in and out. A bar out
// of use waits, hidden, in a parking widget; taking a bar out of the main window's layout
// by reparenting it keeps the layout from deleting it.
class MenuBarSwitch : public QObject {
public:
    MenuBarSwitch(QMainWindow* main, QMdiArea* mdi) : QObject(main), main_(main), mdi_(mdi) {
        setObjectName("childMenuBarSwitch");
        parking_ = new QWidget(main);
        parking_->hide();
        connect(mdi, &QMdiArea::subWindowActivated, this, [this] { update(); });
        // A dying main window deletes its layout before its children: from then on there is
        // no menu bar to swap any more.
        connect(main->layout(), &QObject::destroyed, this, [this] { mainGone_ = true; });
    }

    void add(QMdiSubWindow* child, QMenuBar* bar) {
        bar->setParent(parking_);
        bars_.insert(child, bar);
        child->installEventFilter(this);
        connect(child, &QObject::destroyed, this, [this, child] {
            // The dying child may still count as active: put the main window's own bar back
            // directly.
            QPointer<QMenuBar> bar = bars_.take(child);
            if (mainGone_) return;
            if (bar && main_->menuWidget() == bar) {
                bar->setParent(parking_);
                if (own_) {
                    main_->setMenuWidget(own_);
                    own_->show();
                }
            }
            delete bar.data();
        });
        update();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Hide || event->type() == QEvent::Show ||
            event->type() == QEvent::EnabledChange)
            update();
        return QObject::eventFilter(watched, event);
    }

private:
    bool isChildBar(QWidget* w) const {
        for (const auto& bar : bars_)
            if (bar == w) return true;
        return false;
    }

    void update() {
        if (mainGone_) return;
        QMdiSubWindow* active = mdi_ ? mdi_->activeSubWindow() : nullptr;
        QWidget* wanted = nullptr;
        if (active && active->isVisible()) wanted = bars_.value(active).data();
        QWidget* current = main_->menuWidget();
        if (current && !isChildBar(current)) own_ = current;
        QWidget* target = wanted ? wanted : own_.data();
        if (current == target) return;
        if (current) current->setParent(parking_);
        if (target) {
            main_->setMenuWidget(target);
            target->show();
        }
    }

    QMainWindow* main_;
    QPointer<QMdiArea> mdi_;
    QWidget* parking_;
    QPointer<QWidget> own_;
    QHash<QMdiSubWindow*, QPointer<QMenuBar>> bars_;
    bool mainGone_ = false;
};

}  // namespace

void listChildWindows(QMenu* menu, QMdiArea* mdi) {
    QAction* separator = menu->addSeparator();
    separator->setVisible(false);
    auto listed = std::make_shared<QList<QAction*>>();
    QObject::connect(menu, &QMenu::aboutToShow, menu, [menu, mdi, separator, listed] {
        for (QAction* a : *listed) delete a;
        listed->clear();
        int n = 0;
        for (QMdiSubWindow* child : mdi->subWindowList()) {
            if (child->isHidden()) continue;
            // A title may hold a file name: an "&" in it is shown, not an access key.
            QString title = child->windowTitle();
            title.replace('&', QStringLiteral("&&"));
            QAction* a = menu->addAction(QStringLiteral("&%1 ").arg(++n) + title);
            a->setCheckable(true);
            a->setChecked(child == mdi->activeSubWindow());
            QObject::connect(a, &QAction::triggered, mdi,
                             [mdi, child = QPointer<QMdiSubWindow>(child)] {
                                 if (child) mdi->setActiveSubWindow(child);
                             });
            listed->append(a);
        }
        separator->setVisible(n > 0);
    });
}

void setChildMenuBar(QMainWindow* main, QMdiArea* mdi, QMdiSubWindow* child, QMenuBar* bar) {
    // The switch has no meta-object of its own; its name finds it.
    QObject* found = main->findChild<QObject*>("childMenuBarSwitch", Qt::FindDirectChildrenOnly);
    auto* sw = found ? static_cast<MenuBarSwitch*>(found) : new MenuBarSwitch(main, mdi);
    sw->add(child, bar);
}

}  // namespace qv
