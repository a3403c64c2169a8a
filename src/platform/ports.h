// The ports through which the computations reach the user and the machine. The windows
// implement them with Qt (platform/qt/), the tests with a scripted fake (tests/support/).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace qv {

// Message-box styles: buttons + icon + default button; answers as the buttons pressed.
enum MsgStyle : int {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbYesNoCancel = 3,
    vbYesNo = 4,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
    vbDefaultButton2 = 256,
};
enum MsgAnswer : int { vbOK = 1, vbCancel = 2, vbYes = 6, vbNo = 7 };

// One open or save file dialog. `filter` is a list of "description|pattern|" pairs, for
// example "All files (*.*)|*.*|Algorithm files (*.alg)|*.alg|"; `filterIndex` counts from 1.
struct FileDialogRequest {
    std::string title;
    std::string filter;
    int filterIndex = 1;
    std::string fileName;  // proposed name, possibly with a folder
    bool overwritePrompt = false;
};

class Dialogs {
public:
    virtual ~Dialogs() = default;
    // Shows a message box and returns the answer (1 OK, 2 Cancel, 6 Yes, 7 No).
    virtual int msgBox(const std::string& text, int style, const std::string& title) = 0;
    // Shows an input box; an empty result means the user cancelled (or left it empty).
    // Position in twips from the screen's top-left corner; negative means centred.
    virtual std::string inputBox(const std::string& prompt, const std::string& title,
                                 const std::string& defaultAnswer, int xTwips = -1,
                                 int yTwips = -1) = 0;
    // File dialogs: the chosen full path, or nothing when the user cancelled.
    virtual std::optional<std::string> openFile(const FileDialogRequest& request) = 0;
    virtual std::optional<std::string> saveFile(const FileDialogRequest& request) = 0;
};

class EventLoop {
public:
    virtual ~EventLoop() = default;
    // Lets the window system process pending events. Cheap: it only does so when about
    // 20 ms have passed since it last did, so it may be called in every inner loop.
    virtual void yield() = 0;
    // Whether a yield now would let the window system run, and so show what the status bars
    // were just given: a long loop forms its progress texts only then.
    virtual bool due() const { return true; }
    // Processes events, sleeping between them, until `done` returns true.
    virtual void waitUntil(const std::function<bool()>& done) = 0;
};

// The main window's six stacked status bars (0..5), each with panels numbered from 1.
class StatusBars {
public:
    virtual ~StatusBars() = default;
    virtual void setPanel(int bar, int panel, const std::string& text) = 0;
    virtual std::string panel(int bar, int panel) const = 0;
    virtual void showBar(int bar, bool visible) = 0;
    virtual bool barVisible(int bar) const = 0;
};

struct DateTime {
    int year = 2000, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual DateTime now() const = 0;
    // Seconds since midnight with fractions (the seed of the random generator).
    virtual double secondsSinceMidnight() const = 0;
    // A monotonic clock in seconds, for timings.
    virtual double monotonicSeconds() const = 0;
};

class Random {
public:
    virtual ~Random() = default;
    // Re-seeds the generator from the clock.
    virtual void seedFromClock(const Clock& clock) = 0;
    // A single-precision uniform value in [0, 1); never 1.
    virtual float next() = 0;
};

class Beeper {
public:
    virtual ~Beeper() = default;
    virtual void beep() = 0;
};

// What a computation is handed to reach the user and the machine.
struct Platform {
    Dialogs& dialogs;
    EventLoop& events;
    StatusBars& status;
    Clock& clock;
    Random& random;
    Beeper& beeper;
};

}  // namespace qv
