// Checks a window test makes of every window the user sees, in the fonts of the display it
// runs on: the access keys of a window, and its layout (controls apart, captions and lines
// that fit their controls, one font family).
#pragma once

#include <QAbstractButton>
#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontInfo>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStringList>
#include <QTextBlock>
#include <QTextDocument>
#include <QWidget>
#include <QtTest>
#include <cmath>

#include "plots/ui/plot_image.h"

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

// What the user sees of a control: its caption or text without access-key marks.
inline QString shownCaption(const QWidget* w) {
    QString text;
    if (auto* b = qobject_cast<const QAbstractButton*>(w)) text = b->text();
    if (auto* g = qobject_cast<const QGroupBox*>(w)) text = g->title();
    if (auto* l = qobject_cast<const QLabel*>(w)) text = l->text();
    return text.remove('&');
}

// The controls that a window lays out: everything the user reads or works with.
inline bool isControl(const QWidget* w) {
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLabel*>(w) ||
           qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QGroupBox*>(w) || qobject_cast<const QAbstractScrollArea*>(w);
}

// The panes whose design shows whole lines of their text (the upper pane of the Simplex keeps
// its height while the window is resized).
inline const QStringList kWholeLinePanes = {"rtbSimplexInitial"};

// The lines a text box of unwrapped lines shows, measured on its own text (the height of its
// second line as the box laid it out; a plain-text box places each block at its own top, so
// the blocks' tops tell nothing); -1 with fewer than three lines or before it is laid out.
inline double linesShown(const QPlainTextEdit* box) {
    const QTextDocument* doc = box->document();
    if (doc->blockCount() < 3) return -1;
    const QTextLayout* layout = doc->findBlockByNumber(1).layout();
    if (!layout || layout->lineCount() == 0) return -1;
    const double line = layout->lineAt(0).height();
    return (box->viewport()->height() - 2 * doc->documentMargin()) / line;
}

// The faults of the layout of the top-level window `window` in the fonts it is shown in,
// one line each: controls of one frame that overlap; a control that runs past the frame or
// window holding it; a caption wider or taller than its control (a button's with the margins
// its style draws, and a character's room on each side); a list item wider than its list; a
// plot's caption that runs off its picture; a text box designed to show whole lines whose
// visible height cuts one; a control in another font family than the window's (`ownFonts`
// names the controls whose font their design names).
inline QStringList layoutFaults(QWidget* window, const QStringList& ownFonts = {}) {
    QStringList faults;
    const auto name = [](const QWidget* w) {
        return w->objectName().isEmpty()
                   ? QString(w->metaObject()->className()) + " \"" + shownCaption(w) + "\""
                   : w->objectName();
    };
    QList<QWidget*> shown;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (w->window() == window && w->isVisible() && isControl(w)) shown << w;
    }
    for (int i = 0; i < shown.size(); ++i) {
        QWidget* a = shown[i];
        for (int j = i + 1; j < shown.size(); ++j) {
            QWidget* b = shown[j];
            if (a->parentWidget() == b->parentWidget() && a->geometry().intersects(b->geometry()))
                faults << name(a) + " overlaps " + name(b);
        }
        if (a->objectName().startsWith("stbMain")) continue;  // status panels: texts of the run
        // A control lies whole inside the frame or window that holds it (a scrolled view's
        // contents excepted).
        if (QWidget* holder = a->parentWidget();
            holder && !qobject_cast<QAbstractScrollArea*>(holder->parentWidget()) &&
            !holder->rect().contains(a->geometry()))
            faults << QString("%1 runs past the edge of %2").arg(name(a), name(holder));
        const QSize hint = a->sizeHint();
        if (qobject_cast<QAbstractButton*>(a) &&
            (hint.width() > a->width() || hint.height() > a->height()))
            faults << QString("%1 needs %2 x %3, has %4 x %5")
                          .arg(name(a))
                          .arg(hint.width())
                          .arg(hint.height())
                          .arg(a->width())
                          .arg(a->height());
        // A button's caption keeps a character's room from each side.
        if (auto* b = qobject_cast<QPushButton*>(a); b && !b->text().isEmpty()) {
            const QFontMetrics fm = b->fontMetrics();
            const int icon = b->icon().isNull() ? 0 : b->iconSize().width() + 4;
            const int room = b->width() - icon - fm.horizontalAdvance(shownCaption(b));
            if (room < 2 * fm.averageCharWidth())
                faults << QString("%1: caption touches its sides").arg(name(a));
        }
        if (auto* l = qobject_cast<QLabel*>(a); l && !l->text().isEmpty() && l->pixmap().isNull()) {
            const bool fits = l->wordWrap()
                                  ? l->heightForWidth(l->width()) <= l->height()
                                  : hint.width() <= l->width() && hint.height() <= l->height();
            if (!fits)
                faults << QString("%1 is cut (%2 x %3 in %4 x %5)")
                              .arg(name(a))
                              .arg(hint.width())
                              .arg(hint.height())
                              .arg(a->width())
                              .arg(a->height());
        }
        if (auto* g = qobject_cast<QGroupBox*>(a)) {
            const int title = g->fontMetrics().horizontalAdvance(g->title()) +
                              2 * g->fontMetrics().averageCharWidth();
            if (title > g->width()) faults << name(a) + ": title cut";
        }
        if (auto* list = qobject_cast<QListWidget*>(a)) {
            for (int row = 0; row < list->count(); ++row) {
                const int needs = list->sizeHintForIndex(list->model()->index(row, 0)).width();
                if (needs > list->viewport()->width())
                    faults << QString("%1: item \"%2\" is cut (%3 in %4)")
                                  .arg(name(a), list->item(row)->text())
                                  .arg(needs)
                                  .arg(list->viewport()->width());
            }
        }
        if (auto* box = qobject_cast<QPlainTextEdit*>(a);
            box && kWholeLinePanes.contains(box->objectName())) {
            const double lines = linesShown(box);
            if (lines > 0 && lines - std::floor(lines) > 0.05)
                faults << QString("%1 shows %2 lines").arg(name(a)).arg(lines, 0, 'f', 2);
        }
        if (!ownFonts.contains(a->objectName()) && !qobject_cast<QAbstractScrollArea*>(a) &&
            QFontInfo(a->font()).family() != QFontInfo(window->font()).family())
            faults << name(a) + " is in " + QFontInfo(a->font()).family();
    }
    for (PlotGraph* graph : window->findChildren<PlotGraph*>()) {
        if (graph->window() != window || !graph->isVisible()) continue;
        const PlotImage& surface = graph->surface();
        for (const PlotLabel& label : surface.labels()) {
            const QRect box = surface.labelBox(label);
            if (!box.isEmpty() && !graph->rect().contains(box))
                faults << QString("%1 of the plot is cut (%2 x %3 at %4, %5 in %6 x %7)")
                              .arg(QString::fromStdString(label.name))
                              .arg(box.width())
                              .arg(box.height())
                              .arg(box.x())
                              .arg(box.y())
                              .arg(graph->width())
                              .arg(graph->height());
        }
    }
    return faults;
}

// The parts of `w` on its screen that another window covers, as points on a grid of 8 pixels
// over it, one line each with the widget shown there instead; empty when all of `w` is in view.
inline QStringList coveredPoints(QWidget* w) {
    QStringList covered;
    for (int y = 0; y < w->height(); y += 8) {
        for (int x = 0; x < w->width(); x += 8) {
            const QPoint global = w->mapToGlobal(QPoint(x, y));
            if (!w->screen()->geometry().contains(global)) continue;
            QWidget* at = QApplication::widgetAt(global);
            if (at != w && !w->isAncestorOf(at))
                covered << QString("%1 at %2, %3: %4")
                               .arg(w->objectName())
                               .arg(x)
                               .arg(y)
                               .arg(at ? at->objectName() : QString("nothing"));
        }
    }
    return covered;
}

// Every window on screen at the step `step` is usable: its access keys press one control
// each, and its controls lie apart with their captions and lines whole. The welcome's serif,
// the Times New Roman of the editor's option boxes and the serif italic of the evaluation
// chooser's notes are the design's own fonts.
inline void checkWindowsOnScreen(const char* step) {
    QApplication::processEvents();
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible()) continue;
        QStringList faults = accessKeyClashes(w);
        faults << layoutFaults(w, {"lblWelcome", "txtAbsRel", "txtMaxFunctions", "txtTerminalFreq",
                                   "txtReduction", "txtFileFreq", "lblNote3", "lblNote4"});
        QVERIFY2(faults.isEmpty(),
                 qPrintable(QString("%1, %2: %3").arg(step, w->objectName(), faults.join("; "))));
    }
}

}  // namespace qv::test
