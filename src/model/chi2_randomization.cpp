#include "model/chi2_randomization.h"

#include <algorithm>
#include <cmath>

#include "common/number_text.h"

namespace qv {

namespace {

constexpr const char* kCrLf = "\r\n";

// Cells predicted at 1E-6 or less are left out of every chi-square.
constexpr double kLeastPrediction = 1E-6;

std::string count(long n) {
    return generalNumber(static_cast<double>(n));
}

}  // namespace

Chi2CellFinder::Chi2CellFinder(const std::vector<double>& cum) : cum_(cum), runningMax_(cum) {
    const long n = static_cast<long>(cum_.size()) - 1;
    for (long k = 1; k <= n; ++k) runningMax_[k] = std::max(runningMax_[k], runningMax_[k - 1]);
    if (n < 1 || !(runningMax_[n] > 0)) return;  // no draw above 0 finds a cell
    top_ = runningMax_[n];
    const long buckets = n;
    scale_ = buckets / top_;
    guide_.resize(static_cast<std::size_t>(buckets));
    long k = 1;
    for (long b = 0; b < buckets; ++b) {
        const double start = b / scale_;
        while (runningMax_[k] < start) ++k;
        guide_[b] = k;
    }
}

long Chi2CellFinder::cell(double x) const {
    if (x > 0) {
        if (!(x <= top_)) return 0;
        const long b =
            std::min(static_cast<long>(x * scale_), static_cast<long>(guide_.size()) - 1);
        long k = guide_[b];
        // The bucket's guide is the answer or near it, whatever the rounding of its start.
        while (k > 1 && runningMax_[k - 1] >= x) --k;
        while (runningMax_[k] < x) ++k;
        return k;
    }
    // A draw of exactly 0 can only land where the cumulative counts dip below 0.
    for (std::size_t k = 1; k < cum_.size(); ++k) {
        if (cum_[k - 1] < x && x <= cum_[k]) return static_cast<long>(k);
    }
    return 0;
}

Chi2Result Chi2_Randomization(const ModelState& m, std::int16_t NChiSims, Platform& platform) {
    platform.random.seedFromClock(platform.clock);
    const long N = m.data.SimNBoats;
    const long H = m.data.SimMaxHoursPlus1;
    const long C = static_cast<long>(m.settings.DBL) * m.settings.NDureris;
    const long NCells = (C + 1) * H;
    const Array2<double>& pred = m.tables.PredTable;
    const Array2<std::int32_t>& obs = m.tables.ObsTable;

    // The cells in hour-then-catch order (k = c + (C + 1)(h - 1) + 1): their predictions,
    // the cumulative counts, whose last cell takes whatever the others leave of N, and the
    // running maximum the search bisects.
    std::vector<double> cellPred(static_cast<std::size_t>(NCells) + 1, 0.0);
    std::vector<double> CumPred(cellPred.size(), 0.0);
    Chi2Result r;
    for (long h = 1; h <= H; ++h) {
        for (long c = 0; c <= C; ++c) {
            const long k = c + (C + 1) * (h - 1) + 1;
            const double P = pred(h, c);
            cellPred[k] = P;
            CumPred[k] = k < NCells ? P + CumPred[k - 1] : static_cast<double>(N);
            if (P > kLeastPrediction) {
                const double d = obs(h, c) - P;
                r.Chi2Obs += d * d / P;
            }
        }
    }
    const Chi2CellFinder cells(CumPred);

    std::vector<std::int32_t> SimTable(cellPred.size());
    double S = 0, Q = 0;
    long above = 0;
    for (long s = 1; s <= NChiSims; ++s) {
        platform.status.setPanel(
            5, 1, "Chi-square: Calculating simulation # " + count(s) + " of " + count(NChiSims));
        platform.events.yield();
        std::fill(SimTable.begin(), SimTable.end(), 0);
        for (long boat = 1; boat <= N; ++boat) {
            const double X = static_cast<double>(platform.random.next()) * CumPred[NCells];
            const long k = cells.cell(X);
            if (k > 0) ++SimTable[k];
        }
        double SimChi2 = 0;
        for (long k = 1; k <= NCells; ++k) {
            const double P = cellPred[k];
            if (P > kLeastPrediction) {
                const double d = SimTable[k] - P;
                SimChi2 += d * d / P;
            }
        }
        S += SimChi2;
        Q += SimChi2 * SimChi2;
        if (SimChi2 > r.Chi2Obs) ++above;
    }

    r.Chi2P = static_cast<double>(above);
    r.mean = S;
    if (NChiSims >= 2) {
        const double n = NChiSims;
        r.Chi2P = above / n;
        r.Chi2PSE = std::sqrt((1 - r.Chi2P) * r.Chi2P / (n - 1));
        r.mean = S / n;
        // Equal simulated values can leave the radicand a rounding error below 0.
        r.sd = std::sqrt(std::max(0.0, (Q - r.mean * r.mean * n) / (n - 1)));
    } else if (NChiSims == 0) {
        r.sd = 0.0;
    }

    r.text = "Mean simulated Chi²: " + formatPattern(r.mean, "#######0.00") +
             ", SD of simulated Chi²: " +
             (r.sd ? formatPattern(*r.sd, "#######0.00") : std::string("undefined")) +
             ", n: " + count(NChiSims) + kCrLf;
    r.text +=
        "You can reject this model if the cumulative p[Chi²] is outside your acceptance range "
        "(e.g., 0.025 < p < 0.975)";
    r.text += kCrLf;
    r.text += "Chi²: " + formatPattern(r.Chi2Obs, "#######0.00") +
              ", Cumulative p[Chi²]: " + RJust(formatPattern(r.Chi2P, "0.000"), 6) +
              ", SE of p[Chi²]: " + RJust(formatPattern(r.Chi2PSE, "0.000"), 6) + kCrLf;
    platform.status.setPanel(5, 1, "");
    return r;
}

}  // namespace qv
