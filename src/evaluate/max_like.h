// The maximum-likelihood confidence profile of one free parameter: the parameter held at N
// equally spaced values around its current value, the other free parameters re-minimized at
// each (Simplex or Marquardt), the minima turned into -ln[L] and then into a confidence
// distribution that the distribution plots and the table window show.
#pragma once

#include <cstdint>

#include "evaluate/profile.h"
#include "minimize/marquardt_view.h"
#include "minimize/simplex.h"
#include "platform/ports.h"
#include "shell/workspace.h"

namespace qv {

// What the profile needs of the windows.
class MaxLikeView {
public:
    virtual ~MaxLikeView() = default;
    // The minimizers' windows, as the points re-minimize in them.
    virtual SimplexView& simplexView() = 0;
    virtual MarquardtView& marquardtView() = 0;
    // Opens the algorithm data editor and returns at once; it raises WindowClosed as it closes.
    virtual void showEditor() = 0;
    // The main window's "&Interrupt" menu of the profile (its item sets MLInterrupt).
    virtual void setMLInterruptVisible(bool visible) = 0;
    // The distribution plots of the profile in the workspace, modal: returns when the plot
    // window has closed.
    virtual void showDistPlots(const ProfileStats& stats) = 0;
    // The table of the profile in the window "Maximum likelihood statistics".
    virtual void showMaxLikeData(const ProfileStats& stats) = 0;
    // That window closed when a computed profile has nothing to show: it holds an earlier
    // profile's table, which would look like this one's.
    virtual void closeMaxLikeData() = 0;
    // The main menu, once the profile has ended.
    virtual void showMenu() = 0;
};

// Everything one run works with. The objective's evaluate is the program's objective (model
// value plus the prior term while priors are on), as the minimizers see it.
struct MaxLikeRun {
    Workspace& ws;
    Platform& platform;
    MaxLikeView& view;
    const MarquardtObjective& objective;
};

// How the point loop ended.
enum class PointLoopEnd {
    Display,       // the profile is ready for the statistics
    TooFewPoints,  // an interrupt or a point that is not finite left fewer than 3 points: N is
                   // 0, nothing to show
    Abandoned,     // a cancelled derivative choice or a constant that is not positive
};

// The whole evaluation, from its first question to the reminder after the main menu is
// back. Clears the interrupt flags as it starts and holds the computation guard until the
// menu is shown again.
void Evaluate_MaxLike(MaxLikeRun& run);

// The points 1..N: each one's value of the profiled parameter, its minimum over the other
// free parameters (or one evaluation when none is free), its -ln[L], the mode so far and the
// time estimate, ending with a message at the first point whose -ln[L] is not a finite number
// as an interrupt ends it; then the profiled parameter's value and step back, a short profile
// dropped and a descending one turned round. Runs with MLProfileOn, the profiled parameter's step
// at 0 and the free index built without it.
PointLoopEnd MaxLike_PointLoop(MaxLikeRun& run);

}  // namespace qv
