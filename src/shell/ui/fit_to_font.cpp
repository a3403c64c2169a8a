#include "shell/ui/fit_to_font.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <vector>

#include "shell/ui/child_window.h"

namespace qv {

namespace {

struct Placed {
    QWidget* w;
    QRect design;  // where the design put it, before fitting
};

// A frame of controls placed by hand: a group box or a plain widget without a layout.
bool isFrame(const QWidget* w) {
    return !w->layout() &&
           (qobject_cast<const QGroupBox*>(w) || w->metaObject() == &QWidget::staticMetaObject) &&
           !w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).isEmpty();
}

bool sameRows(const QRect& a, const QRect& b) {
    return a.top() <= b.bottom() && a.bottom() >= b.top();
}

// The width a label may take on its line: up to the next control right of it, or to the
// window's right margin, as wide as `margin`.
int roomOnLine(const Placed& label, const std::vector<Placed>& all, int width, int margin) {
    int right = width - margin;
    for (const Placed& p : all) {
        if (p.w != label.w && sameRows(p.design, label.design) &&
            p.design.left() > label.design.left())
            right = std::min(right, p.design.left());
    }
    return right - label.design.left();
}

// A label as large as its text: as wide as its one line where the line has room, else wrapped
// at its width and as high as the wrapped text.
void fitLabel(QLabel* label, int room) {
    if (label->text().isEmpty() || !label->pixmap().isNull()) return;
    QRect r = label->geometry();
    if (!label->wordWrap()) {
        const int line = label->sizeHint().width();
        if (line <= std::max(r.width(), room))
            r.setWidth(std::max(r.width(), line));
        else
            label->setWordWrap(true);
    }
    const int height =
        label->wordWrap() ? label->heightForWidth(r.width()) : label->sizeHint().height();
    r.setHeight(std::max(r.height(), height));
    label->setGeometry(r);
}

// A button as large as its caption with a character's room on each side, a check box or option
// button as its caption.
void fitButton(QAbstractButton* b) {
    QSize needs = b->sizeHint();
    if (auto* push = qobject_cast<QPushButton*>(b)) needs.setWidth(fittingButtonWidth(push, 0));
    b->resize(b->size().expandedTo(needs));
}

// Moves each control right of a control on its rows (`down`: below a control in its columns)
// as far over as that control grew or moved, so that the design's distance between them stays.
void spread(std::vector<Placed> order, bool down) {
    // Down is right with rows and columns swapped.
    const auto along = [down](const QRect& r) {
        return down ? QRect(r.y(), r.x(), r.height(), r.width()) : r;
    };
    std::stable_sort(order.begin(), order.end(), [&](const Placed& a, const Placed& b) {
        return along(a.design).left() < along(b.design).left();
    });
    for (std::size_t i = 0; i < order.size(); ++i) {
        const Placed& b = order[i];
        const QRect bd = along(b.design);
        for (std::size_t j = 0; j < i; ++j) {
            const QRect ad = along(order[j].design), an = along(order[j].w->geometry());
            if (ad.center().x() >= bd.left() || !sameRows(an, along(b.w->geometry()))) continue;
            const int to = an.right() + 1 + std::max(0, bd.left() - ad.right() - 1);
            if (along(b.w->geometry()).left() >= to) continue;
            if (down)
                b.w->move(b.w->x(), to);
            else
                b.w->move(to, b.w->y());
        }
    }
}

}  // namespace

QSize fitToFont(QWidget* form, QSize size) {
    std::vector<Placed> all;
    for (QWidget* w : form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!w->isWindow() && !w->isHidden()) all.push_back({w, w->geometry()});
    }
    // The design's narrowest margin, at least a few pixels.
    int margin = size.width();
    for (const Placed& p : all) margin = std::min({margin, p.design.left(), p.design.top()});
    margin = std::max(margin, 4);

    for (const Placed& p : all) {
        if (isFrame(p.w)) {
            p.w->resize(p.w->size() + fitToFont(p.w, p.w->size()));
        } else if (auto* label = qobject_cast<QLabel*>(p.w)) {
            fitLabel(label, roomOnLine(p, all, size.width(), margin));
        } else if (auto* b = qobject_cast<QAbstractButton*>(p.w)) {
            fitButton(b);
        }
    }

    // What lies right of a control that grew moves over, keeping its distance; then what lies
    // below one moves down.
    spread(all, false);
    spread(all, true);

    // The window grows by as far as its controls now reach past where the design's reached,
    // keeping the room the design leaves after them; where the design's own controls run past
    // the window, it grows to hold them.
    QRect design, fitted;
    for (const Placed& p : all) {
        design |= p.design;
        fitted |= p.w->geometry();
    }
    const auto grow = [](int size, int designEnd, int fittedEnd) {
        return std::max(0, fittedEnd + std::max(0, size - designEnd) - size);
    };
    return {grow(size.width(), design.right() + 1, fitted.right() + 1),
            grow(size.height(), design.bottom() + 1, fitted.bottom() + 1)};
}

}  // namespace qv
