// A numerical covariance run on the Tidemoor model with a fleet of 400 boat-trips and six
// free parameters, beside bare evaluations of the same objective: the model calls per second
// side by side show what the questions, the grids' progress, yields and time estimate, the
// Hessians and the snapshot add to the model's cost.
#include <benchmark/benchmark.h>

#include <chrono>

#include "bench_fleet.h"
#include "evaluate/covariance.h"
#include "minimize/marquardt_view.h"
#include "shell/fuse_groups.h"

namespace {

class NoWindows : public qv::CovarianceView {
public:
    explicit NoWindows(qv::Workspace& ws) : ws_(ws) {}
    void startRun() override {}
    void appendProgress(const std::string&) override {}
    void enableStop() override {}
    void showEditor() override { ws_.shell.WindowClosed = -1; }  // closed at once
    void showDisplay() override {}

private:
    qv::Workspace& ws_;
};

// At the simulation's defaults with Mu, Sigma², the Weibull phi, alpha and beta and the
// share of ASD boats free.
struct Tidemoor : qv::bench::Tidemoor {
    Tidemoor() {
        qv::test::startAtSimulationDefaults(ws.par, {1, 4, 8, 9, 10, 11});
        qv::Build_FuseGroups(ws.par, ws.fuse);
        qv::redim(ws.eval.GridFactor, 3);
        qv::redim(ws.eval.GridObjMean, 3);
        qv::redim(ws.eval.GridObjSD, 3);
    }

    // The answers of a numerical run: the default factors, the constant 0.5, full errors.
    void scriptRun() {
        using qv::test::answerInput;
        using qv::test::answerMsg;
        sp.dialogs.push({answerMsg(qv::vbNo), answerMsg(qv::vbOK), answerInput("1"),
                         answerInput("0.1"), answerInput("0.01"), answerMsg(qv::vbYes),
                         answerInput("0.5"), answerMsg(qv::vbNo)});
    }
};

void BM_NumericalCovarianceOnTidemoor(benchmark::State& state) {
    Tidemoor t;
    NoWindows view(t.ws);
    // The time inside the model calls, against the time of the whole run: a share that the
    // load of the machine does not move.
    using Clock = std::chrono::steady_clock;
    long calls = 0;
    Clock::duration inModel{}, inRuns{};
    qv::MarquardtObjective objective = qv::modelObjective(t.ws, t.sp.platform);
    objective.evaluate = [&calls, &inModel, model = objective.evaluate](std::vector<double>& vec,
                                                                        std::int32_t code) {
        ++calls;
        const Clock::time_point start = Clock::now();
        const double f = model(vec, code);
        inModel += Clock::now() - start;
        return f;
    };
    qv::CovarianceRun run{t.ws, t.sp.platform, view, objective};
    for (auto _ : state) {
        t.sp.dialogs.clearShown();  // the script's record, not the program's cost
        t.scriptRun();
        const Clock::time_point start = Clock::now();
        qv::Size_Covariance_Arrays(t.ws);
        if (qv::Covariance_Calculator(run) != qv::CovarianceOutcome::Displayed) {
            state.SkipWithError("the run did not reach its display");
            return;
        }
        inRuns += Clock::now() - start;
        benchmark::DoNotOptimize(t.ws.eval.CovResults(0, 1, 1));
    }
    state.counters["model share"] =
        std::chrono::duration<double>(inModel) / std::chrono::duration<double>(inRuns);
    state.counters["calls/s"] =
        benchmark::Counter(static_cast<double>(calls), benchmark::Counter::kIsRate);
    state.counters["calls/run"] = static_cast<double>(calls) / state.iterations();
}
BENCHMARK(BM_NumericalCovarianceOnTidemoor)->Unit(benchmark::kMillisecond);

// Bare evaluations of the objective at the points one run visits, in the run's order: the
// model's tables depend on the point, so the same points make the fair comparison.
void BM_ObjectiveAtTheGridPoints(benchmark::State& state) {
    Tidemoor t;
    NoWindows view(t.ws);
    std::vector<std::vector<double>> points;
    qv::MarquardtObjective objective = qv::modelObjective(t.ws, t.sp.platform);
    objective.evaluate = [&points, model = objective.evaluate](std::vector<double>& vec,
                                                               std::int32_t code) {
        points.push_back(vec);
        return model(vec, code);
    };
    qv::CovarianceRun run{t.ws, t.sp.platform, view, objective};
    t.scriptRun();
    qv::Size_Covariance_Arrays(t.ws);
    qv::Covariance_Calculator(run);
    long calls = 0;
    for (auto _ : state) {
        for (std::vector<double>& vec : points) {
            benchmark::DoNotOptimize(qv::Evaluate_Objective(t.ws, t.sp.platform, vec, 1));
            ++calls;
        }
    }
    state.counters["calls/s"] =
        benchmark::Counter(static_cast<double>(calls), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ObjectiveAtTheGridPoints)->Unit(benchmark::kMillisecond);

// Bare evaluations at the starting point alone.
void BM_ObjectiveAtTheEstimate(benchmark::State& state) {
    Tidemoor t;
    std::vector<double> vec = t.ws.par.ParValue;
    long calls = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(qv::Evaluate_Objective(t.ws, t.sp.platform, vec, 1));
        ++calls;
    }
    state.counters["calls/s"] =
        benchmark::Counter(static_cast<double>(calls), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ObjectiveAtTheEstimate)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
