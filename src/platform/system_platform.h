// The clock and the random generator of the real program (standard library only).
#pragma once

#include <random>

#include "platform/ports.h"

namespace qv {

class SystemClock : public Clock {
public:
    DateTime now() const override;
    double secondsSinceMidnight() const override;
    double monotonicSeconds() const override;
};

class SystemRandom : public Random {
public:
    void seedFromClock(const Clock& clock) override;
    float next() override;

private:
    std::mt19937 gen_{12345u};
};

class SilentBeeper : public Beeper {
public:
    void beep() override {}
};

}  // namespace qv
