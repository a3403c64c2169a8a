// The chi-square randomization diagnostic on the largest tables the model makes: a fleet of
// 10000 boat-trips, 13 hour classes and catches 0..36 (three dureris, bag limit 12), 481
// cells. Beside the whole diagnostic (1000 simulations), the guided search for a boat's cell
// against the scan from the first cell that it replaces.
#include <benchmark/benchmark.h>

#include <random>

#include "model/chi2_randomization.h"
#include "support/scripted_platform.h"

namespace {

constexpr int kBoats = 10000, kHours = 13, kCatch = 36;

// Predicted trip ends falling off with the hour and the catch, scaled to the fleet.
qv::ModelState largeModel() {
    qv::ModelState m;
    m.settings.NDureris = 3;
    m.settings.DBL = 12;
    m.settings.MaxCatch = kCatch;
    m.data.SimNBoats = kBoats;
    m.data.SimMaxHoursPlus1 = kHours;
    m.tables.PredTable.redim(kHours, kCatch);
    m.tables.ObsTable.redim(kHours, kCatch);
    double total = 0;
    for (int h = 1; h <= kHours; ++h) {
        for (int c = 0; c <= kCatch; ++c) {
            m.tables.PredTable(h, c) = 1.0 / (h * (c + 1.0));
            total += m.tables.PredTable(h, c);
        }
    }
    std::mt19937 random(7);
    std::uniform_int_distribution<int> hour(1, kHours - 1), caught(0, kCatch);
    for (int h = 1; h <= kHours; ++h) {
        for (int c = 0; c <= kCatch; ++c) m.tables.PredTable(h, c) *= kBoats / total;
    }
    for (int i = 0; i < kBoats; ++i) ++m.tables.ObsTable(hour(random), caught(random));
    return m;
}

void BM_Chi2Randomization_1000(benchmark::State& state) {
    const qv::ModelState m = largeModel();
    qv::test::ScriptedPlatform platform;
    for (auto _ : state) {
        benchmark::DoNotOptimize(qv::Chi2_Randomization(m, 1000, platform.platform).Chi2P);
    }
}
BENCHMARK(BM_Chi2Randomization_1000)->Unit(benchmark::kMillisecond);

// The cumulative counts of the large model's cells.
struct Cumulative {
    std::vector<double> cum;
    Cumulative() {
        const qv::ModelState m = largeModel();
        cum.push_back(0);
        for (int h = 1; h <= kHours; ++h) {
            for (int c = 0; c <= kCatch; ++c) cum.push_back(cum.back() + m.tables.PredTable(h, c));
        }
        cum.back() = kBoats;
    }
};

void BM_CellSearch_Guided(benchmark::State& state) {
    const Cumulative t;
    const qv::Chi2CellFinder finder(t.cum);
    std::mt19937 random(11);
    std::uniform_real_distribution<double> x(0, kBoats);
    for (auto _ : state) benchmark::DoNotOptimize(finder.cell(x(random)));
}
BENCHMARK(BM_CellSearch_Guided);

void BM_CellSearch_FromTheFirstCell(benchmark::State& state) {
    const Cumulative t;
    std::mt19937 random(11);
    std::uniform_real_distribution<double> x(0, kBoats);
    for (auto _ : state) {
        const double v = x(random);
        std::size_t k = 1;
        while (k < t.cum.size() && !(t.cum[k - 1] < v && v <= t.cum[k])) ++k;
        benchmark::DoNotOptimize(k);
    }
}
BENCHMARK(BM_CellSearch_FromTheFirstCell);

}  // namespace

BENCHMARK_MAIN();
