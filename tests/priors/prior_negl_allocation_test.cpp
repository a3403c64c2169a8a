// The prior -ln[L] runs inside every objective evaluation: it must allocate nothing, whatever
// the families and however the bounded uniform's second terms are written.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "priors/prior_negl.h"

namespace {
std::atomic<long> allocations{0};
}  // namespace

// Every allocation of this test program is counted. The replacements pair malloc with free,
// which the compiler cannot see through the inlined allocators.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
    ++allocations;
    if (void* p = std::malloc(n == 0 ? 1 : n)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace qv {
namespace {

TEST(PriorNegLnLAllocation, NoneForAnyFamily) {
    PriorSet p;
    setUniformUnbounded(p, 10);
    const char* codes = "UTNEGBSDLT";
    const double m[] = {0, PriorUnset, 0, 2, 4, 2, 0.3, 1, 1, 1.5, -20};
    const double s[] = {0, PriorUnset, 0.1, 0.5, 4, 0.5, 0.1, 0.2, 0.2, 0.4, 0.1};
    for (int i = 1; i <= 10; ++i) {
        p.PriorCode[i] = std::string(1, codes[i - 1]);
        p.PriorMean1[i] = m[i];
        p.PriorSD1[i] = s[i];
    }
    // Second terms as read from a file, and as typed with blanks inside the number.
    p.PriorMean2[2] = "1.000E+001";
    p.PriorSD2[2] = "1.000E-001";
    p.PriorMean2[10] = "- 1 0 . 5 E + 0 0";
    p.PriorSD2[10] = "0 . 1";
    const std::vector<double> x = {0, 3, 5, 2.2, 1, 1.5, 0.25, 1.1, 0.9, 1.2, -5};

    const long before = allocations;
    for (int k = 0; k < 100; ++k) Prior_NegLnL(p, x, 2);
    EXPECT_EQ(allocations - before, 0);
    // The right foot -10.5 was read: -5 lies beyond it, far right of the left foot -20.
    EXPECT_GT(p.PriorNegLnL[10], 1E+20);
}

}  // namespace
}  // namespace qv
