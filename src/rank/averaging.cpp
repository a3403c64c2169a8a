#include "rank/averaging.h"

#include <cmath>

#include "common/number_text.h"

namespace qv {

ModelAverage averageModels(const std::vector<CovReadBack>& reports,
                           const std::vector<double>& weights, double cHat, int NPar) {
    const std::size_t n = static_cast<std::size_t>(NPar) + 1;
    ModelAverage avg;
    avg.average.assign(n, 0.0);
    std::array<bool, 4> missing{};
    for (const CovReadBack& r : reports) {
        for (std::size_t g = 1; g <= 3; ++g) missing[g] = missing[g] || r.missing[g];
    }
    // The weighted sum of the estimates, taken as the first model's estimate plus the weighted
    // departures from it: the weights add up to 1, so this is the same sum to its rounding,
    // and an estimate that every model shares is its own average exactly, with no spread.
    for (std::size_t p = 1; p < n && !reports.empty(); ++p) {
        const double first = reports[0].estimate[p];
        double departure = 0;
        for (std::size_t i = 0; i < reports.size(); ++i)
            departure += weights[i] * (reports[i].estimate[p] - first);
        avg.average[p] = first + departure;
    }
    for (std::size_t g = 1; g <= 3; ++g) {
        avg.se[g].assign(n, 0.0);
        for (std::size_t p = 1; p < n; ++p) {
            if (missing[g]) {
                avg.se[g][p] = -1;
                continue;
            }
            for (std::size_t i = 0; i < reports.size(); ++i) {
                const double s = reports[i].se[g][p];
                const double d = reports[i].estimate[p] - avg.average[p];
                avg.se[g][p] += weights[i] * std::sqrt(cHat * s * s + d * d);
            }
        }
    }
    return avg;
}

std::string averagingText(const ModelAverage& avg, int NPar) {
    const char* const crlf = "\r\n";
    std::string t =
        "Parameter estimates and their SEs resulting from averaging across all ranked "
        "models.";
    t += crlf;
    t += "Each model contributes to the reported averages according to its AIC Weight.";
    t += crlf;
    t += "SEs will report a value of -1 if any model is missing an estimate for SE.";
    t += crlf;
    t += crlf;
    t += "Parameter_#  Parameter_Value     SEs_Grid_#1     SEs_Grid_#2     SEs_Grid_#3";
    t += crlf;
    auto value = [](double v) { return RJust(formatPattern(v, "0.0000E+00"), 16); };
    for (int p = 1; p <= NPar; ++p) {
        const std::size_t i = static_cast<std::size_t>(p);
        t += RJust(formatPattern(p, "##0"), 11) + " " + value(avg.average[i]) +
             value(avg.se[1][i]) + value(avg.se[2][i]) + value(avg.se[3][i]) + crlf;
    }
    return t;
}

}  // namespace qv
