// Everything the program keeps for the whole run, in one object that main() creates and
// hands to the windows. A test builds a fresh one.
#pragma once

#include "evaluate/evaluate_state.h"
#include "minimize/minimize_state.h"
#include "model/model_state.h"
#include "plots/plot_state.h"
#include "priors/prior_set.h"
#include "rank/rank_state.h"
#include "shell/minimization_log.h"
#include "shell/param_set.h"

namespace qv {

struct Workspace {
    ParamSet par;
    AlgSettings alg;
    FreeParams free;
    FuseGroups fuse;
    ShellFlags shell;
    ModelState model;
    MinimizeState minimize;
    EvaluateState eval;
    PriorSet priors;
    RankState rank;
    PlotState plot;
    MinimizationLog log;  // keep shell.LogOpen in step with log.isOpen()

    // True while a long computation (a minimization, a profile, a diagnostic) runs: nothing
    // may bring the main menu back or resize the arrays under it meanwhile.
    int computationsRunning = 0;
    bool computationRunning() const { return computationsRunning > 0; }
};

// Marks a computation as running for its lifetime.
class ComputationGuard {
public:
    explicit ComputationGuard(Workspace& ws) : ws_(ws) { ++ws_.computationsRunning; }
    ~ComputationGuard() { --ws_.computationsRunning; }
    ComputationGuard(const ComputationGuard&) = delete;
    ComputationGuard& operator=(const ComputationGuard&) = delete;

private:
    Workspace& ws_;
};

}  // namespace qv
