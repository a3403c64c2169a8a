// A Marquardt fit of the Tidemoor model to a fleet of 400 boat-trips (the size of the default
// simulation) with numerical derivatives, beside single evaluations of the same objective:
// calls per second of the two side by side show what the minimizer adds to the model's cost.
#include <benchmark/benchmark.h>

#include "bench_fleet.h"
#include "minimize/marquardt.h"
#include "shell/fuse_groups.h"
#include "support/quiet_marquardt_view.h"

namespace {

// Each run started from the simulation's defaults with Mu, Sigma² and Beta free.
struct Tidemoor : qv::bench::Tidemoor {
    void startPoint() {
        qv::test::startAtSimulationDefaults(ws.par, {1, 4, 10});
        ws.minimize.marquardt.DerivMode = "N";
        ws.minimize.marquardt.ShowDerivs = false;
    }
};

void BM_MarquardtOnTidemoor(benchmark::State& state) {
    Tidemoor t;
    qv::test::QuietMarquardtView view;
    // Every evaluation counted, those that do not advance NF (axial search, final call) too.
    long calls = 0;
    qv::MarquardtObjective objective = qv::modelObjective(t.ws, t.sp.platform);
    objective.evaluate = [&calls, model = objective.evaluate](std::vector<double>& vec,
                                                              std::int32_t code) {
        ++calls;
        return model(vec, code);
    };
    qv::MarquardtContext cx{t.ws, t.sp.platform, objective, view};
    for (auto _ : state) {
        t.startPoint();
        qv::Build_FuseGroups(t.ws.par, t.ws.fuse);
        qv::Build_FreeIndex(t.ws.par, t.ws.free, t.ws.eval);
        qv::Marquardt_SizeArrays(t.ws);
        t.sp.dialogs.push(qv::test::answerMsg(qv::vbOK, "Minimum found using Marquardt!"));
        qv::Marquardt_Minimize(cx);
        benchmark::DoNotOptimize(t.ws.par.ParValue.data());
    }
    state.counters["calls/s"] =
        benchmark::Counter(static_cast<double>(calls), benchmark::Counter::kIsRate);
    state.counters["calls/run"] = static_cast<double>(calls) / state.iterations();
    state.counters["iterations"] = t.ws.minimize.marquardt.NIterations;
}
BENCHMARK(BM_MarquardtOnTidemoor)->Unit(benchmark::kMillisecond);

void BM_ObjectiveOnTidemoor(benchmark::State& state) {
    Tidemoor t;
    t.startPoint();
    qv::Build_FuseGroups(t.ws.par, t.ws.fuse);
    std::vector<double> vec = t.ws.par.ParValue;
    long calls = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(qv::Evaluate_Objective(t.ws, t.sp.platform, vec, 1));
        ++calls;
    }
    state.counters["calls/s"] =
        benchmark::Counter(static_cast<double>(calls), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ObjectiveOnTidemoor)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
