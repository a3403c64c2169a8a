/*
 * Evaluates the objective once, times it and shows the result. The objective works on ParValue
 * itself, so the report, built afterwards, lists the values as the call left them.
 */
#include "shell/one_function_call.h"

#include <cmath>

#include "common/number_text.h"
#include "shell/fuse_groups.h"

namespace qv {

std::string oneFunctionReport(double objective, const ParamSet& par, double elapsedSeconds) {
    std::string t = "\r\nCurrent minimum of " + formatPattern(objective, "####0.#####") +
                    " found at the following parameter values: \r\n\r\n";
    for (int i = 1; i <= par.NPar; ++i) {
        t += parameterLine(i, par.ParValue[i], par.LinkCode[i], par.ParDesc[i]) + "\r\n";
    }
    t += "\r\nNote: One function call requires about " + generalNumber(elapsedSeconds) +
         " seconds\r\n";
    return t;
}

// Adding 0.5 before floor rounds to the nearest hundredth: 1.238 seconds gives floor(124.3) / 100
// = 1.24.
double elapsedHundredths(double t0, double t1) {
    return std::floor((t1 - t0) * 100 + 0.5) / 100;
}

void OneFunctionCall(Workspace& ws, Platform& platform, OneFunctionView& view,
                     const ObjectiveCall& objective) {
    // The events processed below must not bring the main menu back under the evaluation.
    ComputationGuard running(ws);
    view.showWindow();
    platform.status.setPanel(5, 1, "One moment please...");
    // Lets pending events run before the evaluation blocks; the clock starts only afterwards, so
    // they do not count as call time.
    platform.events.yield();

    const double t0 = platform.clock.monotonicSeconds();
    const double f = objective(ws.par.ParValue, 1);
    const double t1 = platform.clock.monotonicSeconds();

    platform.events.yield();
    view.setReport(oneFunctionReport(f, ws.par, elapsedHundredths(t0, t1)));
    platform.status.setPanel(5, 1, "");
}

void OneFunction_Run(Workspace& ws, Platform& platform, OneFunctionView& view,
                     const ObjectiveCall& objective) {
    // The groups come first: they set followers' steps to 0, and Build_FreeIndex leaves out
    // parameters with step 0.
    Build_FuseGroups(ws.par, ws.fuse);
    Build_FreeIndex(ws.par, ws.free, ws.eval);
    OneFunctionCall(ws, platform, view, objective);
}

}  // namespace qv
