/*
 * Reads the wall clock in local time for dates and times of day, a steady clock for measuring
 * intervals, and draws random numbers from a generator that can be seeded from both readings.
 */
#include "platform/system_platform.h"

#include <chrono>
#include <ctime>

namespace qv {

DateTime SystemClock::now() const {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    return DateTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

double SystemClock::secondsSinceMidnight() const {
    using namespace std::chrono;
    // One reading supplies both the whole seconds and the fraction, so they cannot fall on
    // different sides of a second: 01:02:03.25 gives 3600 + 120 + 3 + 0.25 = 3723.25.
    auto now = system_clock::now();
    std::time_t t = system_clock::to_time_t(now);
    std::tm tm{};
    localtime_r(&t, &tm);
    double frac = duration<double>(now.time_since_epoch()).count();
    frac -= static_cast<double>(static_cast<long long>(frac));
    return tm.tm_hour * 3600.0 + tm.tm_min * 60.0 + tm.tm_sec + frac;
}

double SystemClock::monotonicSeconds() const {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void SystemRandom::seedFromClock(const Clock& clock) {
    gen_.seed(static_cast<unsigned>(clock.secondsSinceMidnight() * 1000.0) ^
              static_cast<unsigned>(clock.monotonicSeconds() * 1e6));
}

float SystemRandom::next() {
    // 24 random bits: exactly representable in a float, so the value is never 1.
    return static_cast<float>(gen_() >> 8) / 16777216.0f;
}

}  // namespace qv
