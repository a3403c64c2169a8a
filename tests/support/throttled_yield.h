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

// The same throttle counted in yields, for tests that must know which texts a throttled run
// skips: the window system's turn comes at every `every`-th yield (at every yield when 1),
// and `onTurn` sees what it would show then.
class CountedThrottle : public EventLoop {
public:
    explicit CountedThrottle(long every) : every_(every) {}
    long yields = 0;
    std::function<void()> onTurn;
    void yield() override {
        if (++yields % every_ == 0 && onTurn) onTurn();
    }
    bool due() const override { return (yields + 1) % every_ == 0; }
    void waitUntil(const std::function<bool()>& done) override {
        while (!done()) yield();
    }

private:
    long every_;
};

}  // namespace qv::test
