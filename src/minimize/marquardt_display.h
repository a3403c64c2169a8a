// The Marquardt window, the status bar, the message boxes and the event loop as one run of
// the minimizer reaches them. Its frequent texts -- the progress in the window after every
// accepted iteration, the trial's line and the profile point's line in the status bar -- are
// formed only when someone can see them: at once when the window system's turn is due, else
// just before the window system next runs (a due yield, a wait, a message box) or the run
// ends, and not at all when something else is written in their place first. What the window
// and the status bar show whenever the window system runs is what writing every text at once
// would show, for a fraction of the formatting on a model that takes microseconds.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "minimize/marquardt_view.h"
#include "platform/flushing_dialogs.h"

namespace qv {

class MarquardtDisplay : public EventLoop, public StatusBars, public MarquardtView {
public:
    using Text = std::function<std::string()>;

    // In front of the window and the platform of `outer`.
    explicit MarquardtDisplay(MarquardtContext& outer);

    // The run's context, whose platform and window are this display.
    MarquardtContext& context() { return context_; }

    // The window's text, or panel 1..3 of the minimizers' status bar, formed from figures the
    // caller has taken now (the workspace's settings and descriptions may be read later).
    void setTextWhenShown(Text text);
    void setPanelWhenShown(int panel, Text text);
    // Writes the texts still waiting; the run ends with it.
    void flush();

    void yield() override;
    bool due() const override;
    void waitUntil(const std::function<bool()>& done) override;

    void setPanel(int bar, int panel, const std::string& text) override;
    std::string panel(int bar, int panel) const override;
    void showBar(int bar, bool visible) override;
    bool barVisible(int bar) const override;

    // A waiting text is written before the window is shown afresh or closed, and dropped by
    // the next text; the buttons are other controls, so their calls leave it waiting.
    void showWindow() override;
    void setText(const std::string& text) override;
    void setStopEnabled(bool enabled) override;
    void setStopCaption(const std::string& caption) override;
    void setPauseButtons(bool shown) override;
    void closeWindow() override;

private:
    bool waiting() const;
    void flushWindow();
    void flushPanel(int panel);

    Platform& outer_;
    MarquardtView& view_;
    FlushingDialogs dialogs_;  // the outer dialogs, after the waiting texts
    Platform platform_;
    MarquardtContext context_;
    Text windowText_;
    std::array<Text, 4> panelTexts_;  // panels 1..3 of the status bar; 0 unused
};

}  // namespace qv
