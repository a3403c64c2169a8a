/*
 * Stands between a run and the real window, status bar and event loop, holding back texts as
 * functions until they can be seen. A deferred text waits in its slot until a flush forms and
 * writes it, or until a newer text for the same place replaces it. Direct writes empty the slot
 * first, so an older text can't land on top of a newer one.
 */
#include "minimize/marquardt_display.h"

#include <utility>

namespace qv {

namespace {

constexpr int kStatus = 5;  // stbMain5 carries the minimizers' progress

}  // namespace

// The members are built in declaration order, which matters: platform_ takes dialogs_, and
// context_ takes platform_.
MarquardtDisplay::MarquardtDisplay(MarquardtContext& outer)
    : outer_(outer.platform),
      view_(outer.view),
      dialogs_(outer.platform.dialogs, [this] { flush(); }),
      platform_{dialogs_, *this, *this, outer.platform.clock, outer.platform.random,
                outer.platform.beeper},
      context_{outer.ws, platform_, outer.objective, *this} {}

void MarquardtDisplay::setTextWhenShown(Text text) {
    windowText_ = std::move(text);
    if (outer_.events.due()) flushWindow();
}

// The panel must be 1 to 3: the index is not checked, and flush passes over slot 0.
void MarquardtDisplay::setPanelWhenShown(int panel, Text text) {
    panelTexts_[panel] = std::move(text);
    if (outer_.events.due()) flushPanel(panel);
}

bool MarquardtDisplay::waiting() const {
    if (windowText_) return true;
    for (const Text& t : panelTexts_)
        if (t) return true;
    return false;
}

void MarquardtDisplay::flushWindow() {
    if (!windowText_) return;
    // The slot is emptied before the text is formed, so each waiting text is written once.
    const Text text = std::exchange(windowText_, nullptr);
    view_.setText(text());
}

void MarquardtDisplay::flushPanel(int panel) {
    if (!panelTexts_[panel]) return;
    const Text text = std::exchange(panelTexts_[panel], nullptr);
    outer_.status.setPanel(kStatus, panel, text());
}

void MarquardtDisplay::flush() {
    flushWindow();
    for (int p = 1; p < static_cast<int>(panelTexts_.size()); ++p) flushPanel(p);
}

// With a text waiting and no turn due, this returns without reaching the outer loop, which keeps
// frequent calls cheap. With nothing waiting the outer loop decides for itself.
void MarquardtDisplay::yield() {
    if (waiting()) {
        if (!outer_.events.due()) return;  // the window system would not run now
        flush();
    }
    outer_.events.yield();
}

bool MarquardtDisplay::due() const {
    return outer_.events.due();
}

void MarquardtDisplay::waitUntil(const std::function<bool()>& done) {
    // The wait lets the window system run, so the texts must be in place before it starts.
    flush();
    outer_.events.waitUntil(done);
}

void MarquardtDisplay::setPanel(int bar, int panel, const std::string& text) {
    if (bar == kStatus && panel >= 1 && panel < static_cast<int>(panelTexts_.size()))
        panelTexts_[panel] = nullptr;
    outer_.status.setPanel(bar, panel, text);
}

// A waiting text is formed for the reader but stays in its slot, so the answer matches what the
// panel would show after a flush.
std::string MarquardtDisplay::panel(int bar, int panel) const {
    if (bar == kStatus && panel >= 1 && panel < static_cast<int>(panelTexts_.size()) &&
        panelTexts_[panel])
        return panelTexts_[panel]();
    return outer_.status.panel(bar, panel);
}

void MarquardtDisplay::showBar(int bar, bool visible) {
    outer_.status.showBar(bar, visible);
}

bool MarquardtDisplay::barVisible(int bar) const {
    return outer_.status.barVisible(bar);
}

void MarquardtDisplay::showWindow() {
    flushWindow();
    view_.showWindow();
}

void MarquardtDisplay::setText(const std::string& text) {
    windowText_ = nullptr;
    view_.setText(text);
}

void MarquardtDisplay::setStopEnabled(bool enabled) {
    view_.setStopEnabled(enabled);
}

void MarquardtDisplay::setStopCaption(const std::string& caption) {
    view_.setStopCaption(caption);
}

void MarquardtDisplay::setPauseButtons(bool shown) {
    view_.setPauseButtons(shown);
}

void MarquardtDisplay::closeWindow() {
    flushWindow();
    view_.closeWindow();
}

}  // namespace qv
