// What the Marquardt minimizer needs of its window and of the objective it minimizes.
#pragma once

#include <string>
#include <vector>

#include "minimize/objective.h"
#include "platform/ports.h"
#include "shell/workspace.h"

namespace qv {

// The Marquardt window as the minimizer writes into it. An output into a window the user has
// closed opens it again, freshly laid out, holding only that output.
class MarquardtView {
public:
    virtual ~MarquardtView() = default;
    // Shows the window; its text is empty and its interrupt button disabled.
    virtual void showWindow() = 0;
    virtual void setText(const std::string& text) = 0;
    virtual void setStopEnabled(bool enabled) = 0;
    virtual void setStopCaption(const std::string& caption) = 0;
    // Shows and enables, or hides and disables, "Next iteration" and "Continue".
    virtual void setPauseButtons(bool shown) = 0;
    virtual void closeWindow() = 0;
};

// The objective and the model's own derivatives, as the minimizer calls them.
struct MarquardtObjective {
    // One evaluation at a full vector 0..NPar with a call code (the vector may be changed).
    ObjectiveFn evaluate;
    // The model's analytical derivatives at `ParValue` (call code -2), into ModelGrad and
    // ModelHess; no prior term.
    std::function<void(std::vector<double>& ParValue)> derivatives;
};

// The objective of the program: Evaluate_Objective, and the model called with code -2.
MarquardtObjective modelObjective(Workspace& ws, Platform& platform);

// What one run is handed.
struct MarquardtContext {
    Workspace& ws;
    Platform& platform;
    const MarquardtObjective& objective;
    MarquardtView& view;
};

}  // namespace qv
