// What the benchmarks of the Tidemoor model share: the model initialized from the fleet of
// 400 boat-trips in form "M" (three dureris, bag limit 4, trips of at most 8 hours). A
// benchmark whose data cannot be read, or that meets a dialog nobody scripted, measures
// nothing: it ends the program instead.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "minimize/objective.h"
#include "shell/fake_menu_view.h"
#include "support/scripted_platform.h"
#include "support/tidemoor_fleet.h"

namespace qv::bench {

inline void readFleetOrExit(Workspace& ws, Platform& platform) {
    test::NoWindows windows;
    if (test::readFleet(ws, platform, 400, windows) != ContinueOutcome::Initialized) {
        std::cerr << "the fleet could not be read\n";
        std::exit(1);
    }
}

// A workspace initialized from the fleet, on a scripted platform.
struct Tidemoor {
    test::ScriptedPlatform sp;
    Workspace ws;

    Tidemoor() {
        sp.dialogs.fail = [](const std::string& what) {
            std::cerr << what << "\n";
            std::exit(1);
        };
        readFleetOrExit(ws, sp.platform);
    }
};

// Bare evaluations of the objective at `points`, one after another in their order, counted in
// calls per second.
inline void evaluateAtPoints(benchmark::State& state, Tidemoor& t,
                             std::vector<std::vector<double>>& points) {
    long calls = 0;
    for (auto _ : state) {
        for (std::vector<double>& vec : points) {
            benchmark::DoNotOptimize(Evaluate_Objective(t.ws, t.sp.platform, vec, 1));
            ++calls;
        }
    }
    state.counters["calls/s"] =
        benchmark::Counter(static_cast<double>(calls), benchmark::Counter::kIsRate);
}

// Bare evaluations of the objective at the vectors of `n` elements that `vectors` holds one
// after another, in their order: the time they took, for a rate beside a run's in the same
// benchmark.
inline std::chrono::steady_clock::duration timeBareEvaluations(Workspace& ws, Platform& platform,
                                                               const std::vector<double>& vectors,
                                                               std::size_t n) {
    std::vector<double> vec;
    const auto start = std::chrono::steady_clock::now();
    for (auto v = vectors.begin(); v != vectors.end(); v += static_cast<long>(n)) {
        vec.assign(v, v + static_cast<long>(n));
        benchmark::DoNotOptimize(Evaluate_Objective(ws, platform, vec, 1));
    }
    return std::chrono::steady_clock::now() - start;
}

}  // namespace qv::bench
