// The Bayesian posterior profile of one free parameter: the parameter held at N equally
// spaced values around its current value and, at each, the posterior summed over a grid of G
// points in each of up to six other free parameters, which are so integrated out; the
// resulting -ln[posterior] curve turned into a density that the distribution plots, the
// bivariate plot and grid file (one integrated parameter) and the table window show.
#pragma once

#include <cstdint>

#include "evaluate/bayes_state.h"
#include "minimize/objective.h"
#include "platform/ports.h"
#include "shell/workspace.h"

namespace qv {

// What the evaluation needs of the windows.
class BayesView {
public:
    virtual ~BayesView() = default;
    // Opens the algorithm data editor and returns at once; it raises WindowClosed as it closes.
    virtual void showEditor() = 0;
    // The main window's "&Interrupt " menu (its item sets BayesInterrupt), and its menus
    // "&Window", "&Defaults etc.", "&Wisdom" and "&About", hidden while the grid is worked.
    virtual void setBayesianInterruptVisible(bool visible) = 0;
    virtual void setOtherMenusVisible(bool visible) = 0;
    // The main menu hidden as the integration starts, and shown again as the run ends.
    virtual void hideMenu() = 0;
    virtual void showMenu() = 0;
    // The distribution plots of the profile in the workspace, modal.
    virtual void showDistPlots(const ProfileStats& stats) = 0;
    // The bivariate density plot of `grid`, modal.
    virtual void showBivarPlot(const BivarGrid& grid) = 0;
    // The table of the profile in the window "Bayesian statistics".
    virtual void showPosteriorData(const ProfileStats& stats) = 0;
    // That window closed when a computed posterior has nothing to show: it holds an earlier
    // posterior's table, which would look like this one's.
    virtual void closePosteriorData() = 0;
};

// Everything one run works with. `objective` is the program's objective (the model's value
// plus the prior term while priors are on) of a full vector with a call code.
struct BayesRun {
    Workspace& ws;
    Platform& platform;
    BayesView& view;
    const ObjectiveFn& objective;
};

// The whole evaluation, from its first message to the reminder after the main menu is back.
// Clears the interrupt flag as it starts and holds the computation guard until the menu is
// shown again.
void Evaluate_Bayesian(BayesRun& run);

// The most model calls a run may ask for, and the number N x G^n one asks for (N when n is
// 0), formed in 64 bits and stopped once it passes the limit.
inline constexpr std::int64_t kMaxFunctionCalls = 2147483647;
std::int64_t functionCallsRequired(int n, int g, int integrated);

// How the integration ended.
enum class IntegrationEnd {
    Display,       // the profile is ready for the statistics
    TooFewPoints,  // an interrupt left fewer than 3 points: N is 0, nothing to show
    Abandoned,     // a constant that is not positive, or a value that is not finite (told)
    Restart,       // the bivariate grid could not be allocated: the evaluation starts again
};

// The grid integration: its preparation (reference value, bivariate grid, progress display),
// the points 1..N with their grids, interrupts, the mode and the time estimate (a reference or
// a point whose -ln[posterior] is not a finite number ends it with a message), and its
// ending (the profiled parameter's value and step back, a short profile dropped, a
// descending one turned round, the bivariate grid finished in ascending order). Runs with
// BayesProfileOn, the profiled parameter's step at 0 and the free index listing only the
// parameters to integrate. Its progress goes to the platform's status bars, written only
// when the platform's yield is due to show them.
IntegrationEnd Posterior_Integration(BayesRun& run);

}  // namespace qv
