// A Simplex fit of the Tidemoor model to a fleet of 400 boat-trips (the size of the default
// simulation), with the event loop's yield as the program has it (events handled at most
// every 20 ms, a clock read on every call) beside a yield that does nothing: the difference is
// what the yields cost, to be read against the objective's own cost.
#include <benchmark/benchmark.h>

#include "bench_fleet.h"
#include "minimize/objective.h"
#include "minimize/simplex.h"
#include "support/quiet_simplex_view.h"
#include "support/scripted_platform.h"
#include "support/throttled_yield.h"
#include "support/tidemoor_fleet.h"

namespace {

using qv::test::ScriptedPlatform;
using qv::test::ThrottledYield;

// Answers every message: OK, and No to the call limit's question, which ends the run.
class AnswerAll : public qv::Dialogs {
public:
    int msgBox(const std::string&, int style, const std::string&) override {
        return (style & 7) == qv::vbYesNo ? qv::vbNo : qv::vbOK;
    }
    std::string inputBox(const std::string&, const std::string&, const std::string&, int,
                         int) override {
        return {};
    }
    std::optional<std::string> openFile(const qv::FileDialogRequest&) override { return {}; }
    std::optional<std::string> saveFile(const qv::FileDialogRequest&) override { return {}; }
};

class NoYield : public qv::EventLoop {
public:
    void yield() override {}
    void waitUntil(const std::function<bool()>&) override {}
};

template <class Loop>
void BM_SimplexOnTidemoor(benchmark::State& state) {
    ScriptedPlatform sp;
    AnswerAll dialogs;
    Loop events;
    qv::Platform platform{dialogs, events, sp.status, sp.clock, sp.random, sp.beeper};
    qv::Workspace ws;
    // The model initialized from the fleet in form "M" (three dureris, bag limit 4, trips of
    // at most 8 hours), each run started from the simulation's defaults with seven parameters
    // free.
    qv::bench::readFleetOrExit(ws, platform);
    qv::test::QuietSimplexView view;
    const qv::ObjectiveFn objective = [&](std::vector<double>& vec, std::int32_t code) {
        return qv::Evaluate_Objective(ws, platform, vec, code);
    };
    long calls = 0;
    for (auto _ : state) {
        qv::test::startAtSimulationDefaults(ws.par, {1, 4, 7, 8, 9, 10, 11});
        ws.alg.TermFreq = 10;
        ws.shell.SimplexBuilt = 0;
        qv::Simplex_Prepare(ws);
        qv::Simplex_Minimize(ws, platform, view, objective);
        calls += ws.minimize.NF;
        benchmark::DoNotOptimize(ws.par.ParValue.data());
    }
    state.counters["calls/s"] =
        benchmark::Counter(static_cast<double>(calls), benchmark::Counter::kIsRate);
    state.counters["calls/run"] = static_cast<double>(calls) / state.iterations();
    state.counters["best"] = ws.minimize.simplex.VertexF[ws.minimize.simplex.LowVertex];
}

BENCHMARK(BM_SimplexOnTidemoor<NoYield>)
    ->Name("SimplexOnTidemoor/NoYield")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SimplexOnTidemoor<ThrottledYield>)
    ->Name("SimplexOnTidemoor/ThrottledYield")
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
