// The event loop's yield as the program has it, without a window system: a clock read on
// every call and the window system's turn (here only counted) at most every 20 ms. For
// benchmarks that weigh what the yields of a long computation cost.
#pragma once

#include <chrono>
#include <functional>

#include "platform/ports.h"

namespace qv::test {

class ThrottledYield : public EventLoop {
public:
    long turns = 0;
    void yield() override {
        const auto now = std::chrono::steady_clock::now();
        if (now - last_ < std::chrono::milliseconds(20)) return;
        last_ = now;
        ++turns;
    }
    bool due() const override {
        return std::chrono::steady_clock::now() - last_ >= std::chrono::milliseconds(20);
    }
    void waitUntil(const std::function<bool()>& done) override {
        while (!done()) yield();
    }

private:
    std::chrono::steady_clock::time_point last_ = std::chrono::steady_clock::now();
};

}  // namespace qv::test
