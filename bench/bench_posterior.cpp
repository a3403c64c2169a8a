// The Bayesian posterior of Mu on the Tidemoor model fitted to a fleet of 400 boat-trips,
// integrated over Sigma² alone and over Sigma² and Beta, with the program's throttled yield,
// beside a bare loop of Evaluate_Objective over the same parameter vectors in the same run:
// the integration's model calls per second against the raw objective's, whose ratio says what
// the grid's bookkeeping, interrupt polls and progress texts cost.
#include <benchmark/benchmark.h>

#include <chrono>

#include "bench_fleet.h"
#include "evaluate/bayes.h"
#include "shell/alg_editor.h"
#include "support/throttled_yield.h"

namespace {

using Clock = std::chrono::steady_clock;
using qv::test::answerInput;
using qv::test::answerMsg;

// The windows of a run that nobody looks at; the editor closes at once.
class UnseenWindows : public qv::BayesView {
public:
    UnseenWindows(qv::Workspace& ws, qv::Dialogs& dialogs) : ws_(ws), dialogs_(dialogs) {}
    void showEditor() override { qv::closingSteps(ws_, dialogs_); }
    void setBayesianInterruptVisible(bool) override {}
    void setOtherMenusVisible(bool) override {}
    void hideMenu() override {}
    void showMenu() override {}
    void showDistPlots(const qv::ProfileStats&) override {}
    void showBivarPlot(const qv::BivarGrid&) override {}
    void showPosteriorData(const qv::ProfileStats&) override {}
    void closePosteriorData() override {}

private:
    qv::Workspace& ws_;
    qv::Dialogs& dialogs_;
};

// One run of parameter 1 over 5 points with `grid` points for each of `integrated`.
void pushRun(qv::test::ScriptedDialogs& dialogs, bool oneIntegrated) {
    dialogs.push({answerMsg(qv::vbOK), answerMsg(qv::vbYes), answerInput("0.5"), answerInput("1"),
                  answerInput("5"), answerInput(oneIntegrated ? "41" : "9"),
                  answerMsg(qv::vbOK, "Algorithm data, if changed, have been updated")});
    if (oneIntegrated) dialogs.push(answerMsg(qv::vbNo, "Do you want to view a bivariate plot"));
    dialogs.push(answerMsg(qv::vbOK, "Your algorithm file may have been"));
}

void BM_PosteriorOnTidemoor(benchmark::State& state, bool oneIntegrated) {
    qv::bench::Tidemoor fleet;
    qv::test::ScriptedPlatform& sp = fleet.sp;
    qv::Workspace& ws = fleet.ws;
    qv::test::ThrottledYield events;
    qv::Platform platform{sp.dialogs, events, sp.status, sp.clock, sp.random, sp.beeper};
    UnseenWindows windows(ws, sp.dialogs);
    auto start = [&] {
        if (oneIntegrated)
            qv::test::startAtSimulationDefaults(ws.par, {1, 4});
        else
            qv::test::startAtSimulationDefaults(ws.par, {1, 4, 10});
        ws.eval.ProfValid = 0;  // no offer to show the last posterior again
        pushRun(sp.dialogs, oneIntegrated);
    };

    // The vectors of a run, recorded once; the runs timed below evaluate the same ones.
    const qv::ObjectiveFn model = qv::programObjective(ws, platform);
    const std::size_t n = ws.par.ParValue.size();
    std::vector<double> vectors;
    const qv::ObjectiveFn recording = [&](std::vector<double>& vec, std::int32_t code) {
        vectors.insert(vectors.end(), vec.begin(), vec.end());
        return model(vec, code);
    };
    qv::BayesRun recorded{ws, platform, windows, recording};
    start();
    qv::Evaluate_Bayesian(recorded);

    qv::BayesRun run{ws, platform, windows, model};
    long calls = 0;
    Clock::duration integrating{}, bare{};
    for (auto _ : state) {
        start();
        auto t = Clock::now();
        qv::Evaluate_Bayesian(run);
        integrating += Clock::now() - t;

        bare += qv::bench::timeBareEvaluations(ws, platform, vectors, n);
        calls += static_cast<long>(vectors.size() / n);
    }
    const double integrationRate = calls / std::chrono::duration<double>(integrating).count();
    const double rawRate = calls / std::chrono::duration<double>(bare).count();

    state.counters["calls/run"] = static_cast<double>(calls) / state.iterations();
    state.counters["integration calls/s"] = integrationRate;
    state.counters["raw calls/s"] = rawRate;
    state.counters["integration/raw"] = integrationRate / rawRate;
}
BENCHMARK_CAPTURE(BM_PosteriorOnTidemoor, OneIntegrated, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PosteriorOnTidemoor, TwoIntegrated, false)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
