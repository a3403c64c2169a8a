#include "model/gamma.h"

#include <cmath>

namespace qv {

double LnGamma(double x) {
    static constexpr double cof[6] = {76.18009173,  -86.50532033,    24.01409822,
                                      -1.231739516, 0.120858003E-02, -0.536382E-05};
    const double a = x < 1 ? 2 - x : x;
    double b = a - 1;
    double t = b + 5.5;
    t = (b + 0.5) * std::log(t) - t;
    double ser = 1;
    for (const double c : cof) {
        b = b + 1;
        ser = ser + c / b;
    }
    double result = t + std::log(2.50662827465 * ser);
    if (x < 1) {
        // ln Γ(x) = ln(π z / (Γ(1 + z) sin π z)) with z = 1 - x; the series gave ln Γ(1 + z).
        const double pi = 4 * std::atan(1.0);
        const double z = 1 - x;
        result = std::log(pi * z / (std::sin(pi * z) * std::exp(result)));
    }
    return result;
}

}  // namespace qv
