// Dialogs that first write what a long loop still holds back. A loop that forms its progress
// texts only when the window system can show them keeps the latest moment waiting; before a
// message box or a file dialog shows (and so lets the window system run), `flush` writes it,
// so that every dialog stands beside the texts of the moment it is asked at.
#pragma once

#include <functional>
#include <utility>

#include "platform/ports.h"

namespace qv {

class FlushingDialogs : public Dialogs {
public:
    FlushingDialogs(Dialogs& inner, std::function<void()> flush)
        : inner_(inner), flush_(std::move(flush)) {}

    int msgBox(const std::string& text, int style, const std::string& title) override {
        flush_();
        return inner_.msgBox(text, style, title);
    }
    std::string inputBox(const std::string& prompt, const std::string& title,
                         const std::string& defaultAnswer, int xTwips, int yTwips) override {
        flush_();
        return inner_.inputBox(prompt, title, defaultAnswer, xTwips, yTwips);
    }
    std::optional<std::string> openFile(const FileDialogRequest& request) override {
        flush_();
        return inner_.openFile(request);
    }
    std::optional<std::string> saveFile(const FileDialogRequest& request) override {
        flush_();
        return inner_.saveFile(request);
    }

private:
    Dialogs& inner_;
    std::function<void()> flush_;
};

}  // namespace qv
