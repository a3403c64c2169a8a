// A scripted platform for tests: dialogs are answered from a queue and every dialog shown is
// recorded; a dialog nobody scripted fails the test. Status bars, clock and random numbers
// are plain fakes the test can read and set.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/ports.h"

namespace qv::test {

enum class DialogKind { MsgBox, InputBox, OpenFile, SaveFile };

struct ShownDialog {
    DialogKind kind = DialogKind::MsgBox;
    std::string title;
    std::string text;           // message text, input prompt, or file dialog filter
    int style = 0;              // message style; the filter index for file dialogs
    std::string defaultAnswer;  // input default; proposed file name
    int xTwips = -1, yTwips = -1;
    bool overwritePrompt = false;
};

// One scripted answer: what kind of dialog is expected and what it answers. An `expectTitle`
// or `expectText` that is not empty must match the dialog shown (text: as a substring).
struct ScriptedAnswer {
    DialogKind kind = DialogKind::MsgBox;
    int msgAnswer = vbOK;
    std::string text;     // input box answer, or the chosen file path
    bool cancel = false;  // file dialog cancelled
    std::string expectTitle;
    std::string expectText;
    // Run when the dialog is answered, before control returns to the caller: lets a test act
    // at that moment (for example look at a window while a question is open).
    std::function<void(const ShownDialog&)> onShow;
};

ScriptedAnswer answerMsg(int answer, std::string expectText = {}, std::string expectTitle = {});
ScriptedAnswer answerInput(std::string text, std::string expectText = {});
ScriptedAnswer answerOpen(std::string path);
ScriptedAnswer answerSave(std::string path);
ScriptedAnswer cancelFile(DialogKind kind);

class ScriptedDialogs : public Dialogs {
public:
    // Where an unexpected or mismatched dialog is reported; by default a GoogleTest failure.
    std::function<void(const std::string&)> fail;

    ScriptedDialogs();
    ~ScriptedDialogs() override;

    void push(ScriptedAnswer a) { queue_.push_back(std::move(a)); }
    void push(std::vector<ScriptedAnswer> as) {
        for (auto& a : as) queue_.push_back(std::move(a));
    }
    std::size_t pending() const { return queue_.size(); }
    const std::vector<ShownDialog>& shown() const { return shown_; }
    void clearShown() { shown_.clear(); }
    // The texts of every message box shown, in order.
    std::vector<std::string> messages() const;

    int msgBox(const std::string& text, int style, const std::string& title) override;
    std::string inputBox(const std::string& prompt, const std::string& title,
                         const std::string& defaultAnswer, int xTwips, int yTwips) override;
    std::optional<std::string> openFile(const FileDialogRequest& request) override;
    std::optional<std::string> saveFile(const FileDialogRequest& request) override;

private:
    std::optional<ScriptedAnswer> take(const ShownDialog& d);
    std::optional<std::string> fileDialog(DialogKind kind, const FileDialogRequest& request);
    std::deque<ScriptedAnswer> queue_;
    std::vector<ShownDialog> shown_;
};

// Yields count themselves and may run a hook; waitUntil runs the hook until done (a test that
// waits on a window closes it from the hook) and fails after many rounds.
class FakeEventLoop : public EventLoop {
public:
    int yields = 0;
    std::function<void()> onYield;
    void yield() override;
    void waitUntil(const std::function<bool()>& done) override;
};

class FakeStatusBars : public StatusBars {
public:
    FakeStatusBars();
    void setPanel(int bar, int panel, const std::string& text) override;
    std::string panel(int bar, int panel) const override;
    void showBar(int bar, bool visible) override;
    bool barVisible(int bar) const override;
    // What the bars show: each visible bar's texts, one line "bar.panel: text" each.
    std::string shown() const;

private:
    std::map<std::pair<int, int>, std::string> panels_;
    bool visible_[6];
};

class FakeClock : public Clock {
public:
    DateTime time{2026, 3, 7, 14, 5, 9};
    double seconds = 50709.25;
    double monotonic = 1000.0;
    double monotonicStep = 0;  // added after each monotonicSeconds() call
    DateTime now() const override { return time; }
    double secondsSinceMidnight() const override { return seconds; }
    double monotonicSeconds() const override {
        double t = monotonic;
        const_cast<FakeClock*>(this)->monotonic += monotonicStep;
        return t;
    }
};

// Deterministic generator: a scripted list of values first, then a fixed-seed generator.
class FakeRandom : public Random {
public:
    std::deque<float> scripted;
    int seeds = 0;
    void seedFromClock(const Clock&) override { ++seeds; }
    float next() override;

private:
    unsigned long long state_ = 88172645463325252ULL;
};

class FakeBeeper : public Beeper {
public:
    int beeps = 0;
    void beep() override { ++beeps; }
};

// All of the fakes together, with the Platform that hands them out.
struct ScriptedPlatform {
    ScriptedDialogs dialogs;
    FakeEventLoop events;
    FakeStatusBars status;
    FakeClock clock;
    FakeRandom random;
    FakeBeeper beeper;
    Platform platform{dialogs, events, status, clock, random, beeper};
};

}  // namespace qv::test
