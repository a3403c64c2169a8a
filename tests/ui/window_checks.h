// Checks a window test makes of every window the user sees, in the fonts of the display it
// runs on: the access keys of a window, and its layout (controls apart, captions and lines
// that fit their controls, one font family).
#pragma once

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontInfo>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QWidget>

namespace qv::test {

// The access key of a caption ("&Cancel": Alt+C), or an empty text without one.
inline QString accessKey(const QString& caption) {
    const QKeySequence key = QKeySequence::mnemonic(caption);
    return key.isEmpty() ? QString() : key.toString();
}

// The access keys that more than one control of the top-level window `window` answers to at
// this moment, each with the captions sharing it. Alt and a letter press a control only when
// no other control in reach has that letter: a menu bar answers to every title it holds
// (hidden ones too); a button, option button, check box or frame to its letter while it is
// shown and enabled, and inside a child window only while that child window has the focus,
// so each child window is checked with the menu bar and the window's own controls.
inline QStringList accessKeyClashes(QWidget* window) {
    using Keys = QMap<QString, QStringList>;
    Keys common;
    QMap<QMdiSubWindow*, Keys> inChild;
    for (QMenuBar* bar : window->findChildren<QMenuBar*>()) {
        if (bar->window() != window || !bar->isVisible()) continue;
        for (QAction* a : bar->actions()) {
            const QString key = accessKey(a->text());
            if (!key.isEmpty()) common[key] << a->text();
        }
    }
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (w->window() != window || !w->isVisible() || !w->isEnabled()) continue;
        QString caption;
        if (auto* b = qobject_cast<QAbstractButton*>(w)) caption = b->text();
        if (auto* g = qobject_cast<QGroupBox*>(w)) caption = g->title();
        if (auto* l = qobject_cast<QLabel*>(w); l && l->buddy()) caption = l->text();
        const QString key = accessKey(caption);
        if (key.isEmpty()) continue;
        QMdiSubWindow* child = nullptr;
        for (QWidget* up = w; up && up != window && !child; up = up->parentWidget())
            child = qobject_cast<QMdiSubWindow*>(up);
        (child ? inChild[child] : common)[key] << caption;
    }
    QStringList clashes;
    const auto report = [&clashes](const Keys& keys) {
        for (auto it = keys.cbegin(); it != keys.cend(); ++it) {
            const QString line = it.key() + ": " + it.value().join(", ");
            if (it.value().size() > 1 && !clashes.contains(line)) clashes << line;
        }
    };
    report(common);
    for (Keys keys : inChild) {
        for (auto it = common.cbegin(); it != common.cend(); ++it) keys[it.key()] << it.value();
        report(keys);
    }
    return clashes;
}

}  // namespace qv::test
