/*
 * Stands in for the user and the display: dialogs are answered from a queue, waiting turns a fake
 * event loop, status bars are kept as text, and random numbers are scripted or repeatable. Each
 * dialog call describes itself in a ShownDialog and goes through take, which records it, draws the
 * next answer and compares the two. Answers are used strictly in queue order, so a test must queue
 * them in the order the program asks.
 */
#include "support/scripted_platform.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>

namespace qv::test {

namespace {
const char* kindName(DialogKind k) {
    switch (k) {
        case DialogKind::MsgBox: return "message box";
        case DialogKind::InputBox: return "input box";
        case DialogKind::OpenFile: return "open file dialog";
        case DialogKind::SaveFile: return "save file dialog";
    }
    return "dialog";
}
}  // namespace

ScriptedAnswer answerMsg(int answer, std::string expectText, std::string expectTitle) {
    ScriptedAnswer a;
    a.kind = DialogKind::MsgBox;
    a.msgAnswer = answer;
    a.expectText = std::move(expectText);
    a.expectTitle = std::move(expectTitle);
    return a;
}
ScriptedAnswer answerInput(std::string text, std::string expectText) {
    ScriptedAnswer a;
    a.kind = DialogKind::InputBox;
    a.text = std::move(text);
    a.expectText = std::move(expectText);
    return a;
}
ScriptedAnswer answerOpen(std::string path) {
    ScriptedAnswer a;
    a.kind = DialogKind::OpenFile;
    a.text = std::move(path);
    return a;
}
ScriptedAnswer answerSave(std::string path) {
    ScriptedAnswer a;
    a.kind = DialogKind::SaveFile;
    a.text = std::move(path);
    return a;
}
ScriptedAnswer cancelFile(DialogKind kind) {
    ScriptedAnswer a;
    a.kind = kind;
    a.cancel = true;
    return a;
}

ScriptedDialogs::ScriptedDialogs() {
    // ADD_FAILURE does not end the test, so take must still return something after calling fail.
    fail = [](const std::string& what) { ADD_FAILURE() << what; };
}

ScriptedDialogs::~ScriptedDialogs() = default;

std::vector<std::string> ScriptedDialogs::messages() const {
    std::vector<std::string> out;
    for (const auto& d : shown_)
        if (d.kind == DialogKind::MsgBox) out.push_back(d.text);
    return out;
}

std::optional<ScriptedAnswer> ScriptedDialogs::take(const ShownDialog& d) {
    // Recorded before any check, so messages() also lists the boxes no answer was queued for.
    shown_.push_back(d);
    std::string where =
        std::string(kindName(d.kind)) + " titled \"" + d.title + "\" saying \"" + d.text + "\"";
    if (queue_.empty()) {
        fail("unexpected " + where);
        return std::nullopt;
    }
    ScriptedAnswer a = std::move(queue_.front());
    // The answer leaves the queue before onShow runs, so a dialog opened from that callback draws
    // the next one. An answer of the wrong kind is used up as well.
    queue_.pop_front();
    if (a.kind != d.kind) {
        fail(std::string("expected a ") + kindName(a.kind) + ", got " + where);
        return std::nullopt;
    }
    // An empty expectation is not checked. The title must match in full, while the text need only
    // contain the expected part. A mismatch is reported, but the answer is still given.
    if (!a.expectTitle.empty() && a.expectTitle != d.title)
        fail("expected the title \"" + a.expectTitle + "\" on " + where);
    if (!a.expectText.empty() && d.text.find(a.expectText) == std::string::npos)
        fail("expected the text \"" + a.expectText + "\" in " + where);
    if (a.onShow) a.onShow(d);
    return a;
}

int ScriptedDialogs::msgBox(const std::string& text, int style, const std::string& title) {
    ShownDialog d;
    d.title = title;
    d.text = text;
    d.style = style;
    auto a = take(d);
    // Without a usable answer the box counts as cancelled, so the program can run on after the
    // reported failure.
    return a ? a->msgAnswer : vbCancel;
}

std::string ScriptedDialogs::inputBox(const std::string& prompt, const std::string& title,
                                      const std::string& defaultAnswer, int xTwips, int yTwips) {
    ShownDialog d;
    d.kind = DialogKind::InputBox;
    d.title = title;
    d.text = prompt;
    d.defaultAnswer = defaultAnswer;
    d.xTwips = xTwips;
    d.yTwips = yTwips;
    auto a = take(d);
    return a ? a->text : std::string();
}

std::optional<std::string> ScriptedDialogs::fileDialog(DialogKind kind,
                                                       const FileDialogRequest& r) {
    ShownDialog d;
    d.kind = kind;
    d.title = r.title;
    // A file dialog has no message, so its filter takes the place of the text, and expectText is
    // matched against that.
    d.text = r.filter;
    d.style = r.filterIndex;
    d.defaultAnswer = r.fileName;
    d.overwritePrompt = r.overwritePrompt;
    auto a = take(d);
    if (!a || a->cancel) return std::nullopt;
    return a->text;
}

std::optional<std::string> ScriptedDialogs::openFile(const FileDialogRequest& request) {
    return fileDialog(DialogKind::OpenFile, request);
}

std::optional<std::string> ScriptedDialogs::saveFile(const FileDialogRequest& request) {
    return fileDialog(DialogKind::SaveFile, request);
}

void FakeEventLoop::yield() {
    ++yields;
    if (onYield) onYield();
}

// done is tested before each turn, so a condition already met costs none. Usually onYield makes it
// true; if nothing does, the wait gives up after 100001 turns with a failure instead of hanging
// the test.
void FakeEventLoop::waitUntil(const std::function<bool()>& done) {
    for (int round = 0; !done(); ++round) {
        if (round > 100000) {
            ADD_FAILURE() << "waited for a window that never closed";
            return;
        }
        yield();
    }
}

FakeStatusBars::FakeStatusBars() {
    // Bars 0, 1 and 5 start visible, the others hidden.
    for (int b = 0; b < 6; ++b) visible_[b] = (b == 0 || b == 1 || b == 5);
}

void FakeStatusBars::setPanel(int bar, int panel, const std::string& text) {
    panels_[{bar, panel}] = text;
}

std::string FakeStatusBars::panel(int bar, int panel) const {
    auto it = panels_.find({bar, panel});
    return it == panels_.end() ? std::string() : it->second;
}

void FakeStatusBars::showBar(int bar, bool visible) {
    // A bar number outside 0..5 is ignored here and reads as hidden in barVisible.
    if (bar >= 0 && bar < 6) visible_[bar] = visible;
}

bool FakeStatusBars::barVisible(int bar) const {
    return bar >= 0 && bar < 6 && visible_[bar];
}

// Hiding a bar keeps its texts and only leaves them out here. "Ready" in panel 2 of the visible
// bar 1 gives the line "1.2: Ready".
std::string FakeStatusBars::shown() const {
    std::string lines;
    for (const auto& [at, text] : panels_)
        if (barVisible(at.first) && !text.empty())
            lines += std::to_string(at.first) + "." + std::to_string(at.second) + ": " + text + "\n";
    return lines;
}

float FakeRandom::next() {
    if (!scripted.empty()) {
        // Scripted values come out unchanged and do not advance state_, so the generated sequence
        // is the same however many were scripted before it.
        float v = scripted.front();
        scripted.pop_front();
        return v;
    }
    // xorshift64*, top 24 bits: exactly representable in a float and below 1.
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    // The product is not stored back; state_ moves on by the shifts alone. It must not be 0, as
    // the shifts would keep it there.
    unsigned long long r = state_ * 2685821657736338717ULL;
    // The shift leaves 0..16777215, so the largest result is 16777215 / 16777216.
    return static_cast<float>(r >> 40) / 16777216.0f;
}

}  // namespace qv::test
