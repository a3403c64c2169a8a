// The one function call: the objective evaluated once at the current parameter values,
// timed, and reported with the values in the one-function window.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/ports.h"
#include "shell/param_set.h"
#include "shell/workspace.h"

namespace qv {

// One evaluation of the objective at a full parameter vector (changed in place by the fuse
// groups and by the model) with a call code: the program's objective evaluation.
using ObjectiveCall = std::function<double(std::vector<double>& vec, std::int32_t callCode)>;

// The window that shows the report.
class OneFunctionView {
public:
    virtual ~OneFunctionView() = default;
    virtual void showWindow() = 0;
    virtual void setReport(const std::string& text) = 0;
};

// The report: an empty line, the objective value ("####0.#####"), an empty line, one
// parameter line per parameter, an empty line and the time one call took; lines end CR LF.
std::string oneFunctionReport(double objective, const ParamSet& par, double elapsedSeconds);

// Elapsed seconds between two clock readings, rounded to hundredths.
double elapsedHundredths(double t0, double t1);

// Shows the window, evaluates the objective at ParValue itself with call code 1 (the fuse
// followers take their leader's value and step 0; the minimizers' call count is left alone),
// timed on the monotonic clock, and puts the report into the window.
void OneFunctionCall(Workspace& ws, Platform& platform, OneFunctionView& view,
                     const ObjectiveCall& objective);

// The main menu's "&1 Function call" once the menu has made way: the fuse groups and the
// free view rebuilt, then the one function call.
void OneFunction_Run(Workspace& ws, Platform& platform, OneFunctionView& view,
                     const ObjectiveCall& objective);

}  // namespace qv
