// One evaluation of the objective by the program's engine and by the literal engine, on data
// sets the size of a default simulation: 400 boat-trips of parties of up to 3 dureris, trips
// of up to 12 hours, bag limit 4 (and 12). Arguments: the bag limit, and 0 for the default
// simulation's true values (no dureri skill) or 1 for the same with skill 0.3.
// ObjectiveWithPriors times the program's whole evaluation (Evaluate_Objective) at bag limit 4
// with priors off (0) and with a prior on every parameter, all nine families among them (1).
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "minimize/objective.h"
#include "model/model.h"
#include "shell/fuse_groups.h"
#include "support/reference_engine.h"
#include "support/scripted_platform.h"
#include "support/trip_model.h"

namespace {

using qv::ModelState;

std::vector<double> values(bool skill) {
    // Model form "V": catch rates and variances of parties of 1, 2 and 3, Weibull psi, phi,
    // alpha, beta, ASD share, party shares, zeta; with skill, the variances doubled and rho.
    std::vector<double> P = qv::test::parameters({{1, 0.4},
                                                  {2, 0.8},
                                                  {3, 1.2},
                                                  {4, 0.6},
                                                  {5, 1.2},
                                                  {6, 1.8},
                                                  {7, 0.025},
                                                  {8, 2.5},
                                                  {9, 0.035},
                                                  {10, 3.5},
                                                  {11, 0.5},
                                                  {12, 0.3},
                                                  {13, 0.3},
                                                  {14, -0.5}});
    if (skill) {
        for (int i : {4, 5, 6}) P[i] *= 2;
        P[15] = 0.3;
    }
    return P;
}

// 400 trips drawn from the model at these values, over 13 hour classes.
ModelState dataSet(int dbl, const std::vector<double>& P) {
    ModelState m = qv::test::modelWithTrips("V", 3, dbl, qv::test::sameTrips(1, 1, 0), 13);
    auto truth = P;
    qv::test::evaluate(m, truth);
    std::mt19937 random(20240611);
    return qv::test::modelWithTrips("V", 3, dbl, qv::test::drawTrips(m, 400, random), 13);
}

void FastEngine(benchmark::State& state) {
    const std::vector<double> P0 = values(state.range(1) != 0);
    ModelState m = dataSet(static_cast<int>(state.range(0)), P0);
    qv::test::ScriptedPlatform platform;
    double F = 0;
    std::vector<double> P = P0;
    std::vector<double> steps(16, 0.0);
    std::vector<std::string> descriptions(16);
    std::vector<std::string> codes(16, "~~");
    std::int16_t nPar = 15;
    std::int32_t nObs = 0;
    std::int32_t nSample = 0;
    std::vector<double> gradient;
    qv::Array2<double> hessian;
    std::int32_t callCode = 1;
    for (auto _ : state) {
        P = P0;
        qv::MODEL(m, platform.platform,
                  qv::ModelCall{F, P, steps, descriptions, codes, nPar, callCode, nObs, gradient,
                                hessian, nSample});
        benchmark::DoNotOptimize(F);
        ++callCode;
    }
    if (m.vars.Penalty != 0) state.SkipWithError("the vector is penalized");
    state.counters["objective"] = F;
}

void LiteralEngine(benchmark::State& state) {
    const std::vector<double> P0 = values(state.range(1) != 0);
    ModelState m = dataSet(static_cast<int>(state.range(0)), P0);
    double F = 0;
    std::vector<double> P = P0;
    for (auto _ : state) {
        P = P0;
        F = qv::reference::Evaluate(m, P);
        benchmark::DoNotOptimize(F);
    }
    state.counters["objective"] = F;
}

// A prior on every parameter, near its value in `values(false)`; every family is used.
void setPriors(qv::PriorSet& pri) {
    struct Entry {
        const char* code;
        double m, s;
        const char* mean2;
        const char* sd2;
    };
    const Entry entries[15] = {
        {"N", 0.5, 0.2, "Unused", "Unused"},
        {"T", 0, 0.1, "5", "0.1"},
        {"E", 1, 1, "Unused", "Unused"},
        {"G", 0.7, 0.3, "Unused", "Unused"},
        {"L", 1, 0.5, "Unused", "Unused"},
        {"S", 0, 0.5, "Unused", "Unused"},
        {"B", 0.05, 0.02, "Unused", "Unused"},
        {"D", 10, 1, "Unused", "Unused"},
        {"U", qv::PriorUnset, qv::PriorUnset, "Unused", "Unused"},
        {"N", 3, 1, "Unused", "Unused"},
        {"B", 0.5, 0.1, "Unused", "Unused"},
        {"T", 0, 0.05, "1", "0.05"},
        {"G", 0.4, 0.2, "Unused", "Unused"},
        {"N", -0.4, 0.3, "Unused", "Unused"},
        {"S", -1, 0, "Unused", "Unused"},
    };
    qv::setUniformUnbounded(pri, 15);
    for (int i = 1; i <= 15; ++i) {
        const Entry& e = entries[i - 1];
        pri.PriorCode[i] = e.code;
        pri.PriorMean1[i] = e.m;
        pri.PriorSD1[i] = e.s;
        pri.PriorMean2[i] = e.mean2;
        pri.PriorSD2[i] = e.sd2;
    }
}

void ObjectiveWithPriors(benchmark::State& state) {
    const std::vector<double> P0 = values(false);
    qv::Workspace ws;
    ws.model = dataSet(4, P0);
    qv::test::ScriptedPlatform platform;
    qv::ParamSet& par = ws.par;
    par.NPar = 15;
    par.ParValue = P0;
    par.StepSize.assign(16, 0.0);
    par.ParDesc.assign(16, "");
    par.LinkCode.assign(16, "~~");
    qv::Build_FuseGroups(par, ws.fuse);
    setPriors(ws.priors);
    ws.priors.PriorsOn = state.range(0) != 0;
    ws.eval.InvLikeConst = 2;
    std::vector<double> P = P0;
    double F = 0;
    std::int32_t callCode = 1;
    for (auto _ : state) {
        P = P0;
        F = qv::Evaluate_Objective(ws, platform.platform, P, callCode++);
        benchmark::DoNotOptimize(F);
    }
    if (ws.model.vars.Penalty != 0) state.SkipWithError("the vector is penalized");
    state.counters["objective"] = F;
    state.counters["prior"] = ws.priors.PriorsOn ? ws.priors.PriorSum : 0;
}

BENCHMARK(ObjectiveWithPriors)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(FastEngine)
    ->Args({4, 0})
    ->Args({4, 1})
    ->Args({12, 0})
    ->Args({12, 1})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(LiteralEngine)
    ->Args({4, 0})
    ->Args({4, 1})
    ->Args({12, 0})
    ->Args({12, 1})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
