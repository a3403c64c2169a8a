// The maximum-likelihood profile of Mu on the Tidemoor model fitted to a fleet of 400
// boat-trips (Sigma² and Beta re-minimized at each of 5 points), with each minimizer and the
// program's throttled yield, beside bare evaluations of the same parameter vectors in the
// same run: the profile's model calls per second against the raw objective's, whose ratio
// says what the minimizers' and the profile's yields, status texts and bookkeeping cost.
#include <benchmark/benchmark.h>

#include <chrono>

#include "bench_fleet.h"
#include "evaluate/max_like.h"
#include "shell/alg_editor.h"
#include "shell/fuse_groups.h"
#include "support/quiet_marquardt_view.h"
#include "support/quiet_simplex_view.h"
#include "support/throttled_yield.h"

namespace {

using Clock = std::chrono::steady_clock;
using qv::test::answerInput;
using qv::test::answerMsg;

// The windows of a profile that nobody looks at; the editor closes at once.
class UnseenWindows : public qv::MaxLikeView {
public:
    UnseenWindows(qv::Workspace& ws, qv::Dialogs& dialogs) : ws_(ws), dialogs_(dialogs) {}
    qv::SimplexView& simplexView() override { return simplex_; }
    qv::MarquardtView& marquardtView() override { return marquardt_; }
    void showEditor() override { qv::closingSteps(ws_, dialogs_); }
    void setMLInterruptVisible(bool) override {}
    void showDistPlots(const qv::ProfileStats&) override {}
    void showMaxLikeData(const qv::ProfileStats&) override {}
    void closeMaxLikeData() override {}
    void showMenu() override {}

private:
    qv::Workspace& ws_;
    qv::Dialogs& dialogs_;
    qv::test::QuietSimplexView simplex_;
    qv::test::QuietMarquardtView marquardt_;
};

void BM_ProfileOnTidemoor(benchmark::State& state, bool simplexChosen) {
    qv::bench::Tidemoor fleet;
    qv::test::ScriptedPlatform& sp = fleet.sp;
    qv::Workspace& ws = fleet.ws;
    qv::test::ThrottledYield events;
    qv::Platform platform{sp.dialogs, events, sp.status, sp.clock, sp.random, sp.beeper};
    // Every model call counted, the minimizers' and the profile's own, and its vector kept.
    const std::size_t n = ws.par.ParValue.size();
    std::vector<double> vectors;
    vectors.reserve(1000 * n);
    qv::MarquardtObjective objective = qv::modelObjective(ws, platform);
    objective.evaluate = [&vectors, model = objective.evaluate](std::vector<double>& vec,
                                                                std::int32_t code) {
        vectors.insert(vectors.end(), vec.begin(), vec.end());
        return model(vec, code);
    };
    UnseenWindows windows(ws, sp.dialogs);
    qv::MaxLikeRun run{ws, platform, windows, objective};

    // Each profile is followed by bare evaluations of the vectors it evaluated, so that both
    // see the same load of the machine.
    long calls = 0;
    Clock::duration profiling{}, bare{};
    for (auto _ : state) {
        qv::test::startAtSimulationDefaults(ws.par, {1, 4, 10});
        ws.eval.ProfValid = 0;  // no offer to show the last profile again
        sp.dialogs.push({answerMsg(qv::vbOK), answerMsg(qv::vbYes), answerInput("0.5"),
                         answerInput("1"), answerInput("5"),
                         answerMsg(simplexChosen ? qv::vbYes : qv::vbNo),
                         answerMsg(qv::vbOK, "Algorithm data, if changed, have been updated")});
        if (!simplexChosen)
            sp.dialogs.push({answerMsg(qv::vbNo), answerMsg(qv::vbOK), answerMsg(qv::vbNo)});
        sp.dialogs.push(answerMsg(qv::vbOK, "Your algorithm file may have been"));
        vectors.clear();
        auto start = Clock::now();
        qv::Evaluate_MaxLike(run);
        profiling += Clock::now() - start;

        bare += qv::bench::timeBareEvaluations(ws, platform, vectors, n);
        calls += static_cast<long>(vectors.size() / n);
    }
    const double profileRate = calls / std::chrono::duration<double>(profiling).count();
    const double rawRate = calls / std::chrono::duration<double>(bare).count();

    state.counters["calls/run"] = static_cast<double>(calls) / state.iterations();
    state.counters["profile calls/s"] = profileRate;
    state.counters["raw calls/s"] = rawRate;
    state.counters["profile/raw"] = profileRate / rawRate;
}
BENCHMARK_CAPTURE(BM_ProfileOnTidemoor, Simplex, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ProfileOnTidemoor, Marquardt, false)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
