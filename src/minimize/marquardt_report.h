// What the Marquardt minimizer shows in its window and status bar and writes to the
// minimization log. The texts are pure functions of the workspace; window texts end their
// lines with "\n", log texts with CR LF.
#pragma once

#include <string>
#include <vector>

#include "minimize/marquardt_view.h"
#include "shell/workspace.h"

namespace qv {

// "Current Min> " Fnew, " Last Min> " Fold and the tolerance criterion.
std::string Marquardt_MinimaLine(double Fnew, double Fold, double Tolerance);

// The first and second derivatives at the start of the iteration just completed.
std::string Marquardt_DerivativeListing(const Workspace& ws);

class MarquardtDisplay;

// The figures of an accepted iteration that its progress text shows: the counts, the accepted
// objective Fnew, the previous minimum Fold and the free parameters' values.
struct MarquardtProgress {
    long NIterations = 0;
    long NF = 0;
    double Fnew = 0;
    double Fold = 0;
    std::vector<double> FreeValue;
};
MarquardtProgress Marquardt_Progress(const Workspace& ws, double Fnew, double Fold);

// The window's progress text after an accepted iteration, without the derivative listing.
std::string Marquardt_ProgressText(const Workspace& ws, const MarquardtProgress& p);
// The window's result text, without the derivative listing.
std::string Marquardt_ResultText(const Workspace& ws, double F);
// The log's progress and result records.
std::string Marquardt_LogProgressText(const Workspace& ws, double Fnew, double Fold);
std::string Marquardt_LogResultText(const Workspace& ws, double F);
// Status panel 1 while a maximum-likelihood profile re-minimizes point ProfPoint, the profiled
// parameter at `value`.
std::string Marquardt_ProfileStatusText(const Workspace& ws, int ProfPoint, double value);

// Shows the progress, its texts formed when they can be seen; with the derivative pause on,
// lists the derivatives and waits for one of the window's buttons.
void Marquardt_ShowProgress(MarquardtDisplay& display, double Fnew, double Fold);
// Shows the result and the "Minimum found" box.
void Marquardt_ShowResult(MarquardtContext& cx, double F);
// Append the records to the minimization log.
void Marquardt_LogProgress(Workspace& ws, double Fnew, double Fold);
void Marquardt_LogResult(Workspace& ws, double F);

// The window's buttons and its closing, as they act on the run.
void Marquardt_cmdStop(MarquardtState& m, StatusBars& status);
void Marquardt_cmdIteration(MarquardtState& m);
void Marquardt_cmdContinue(MarquardtState& m);
// Returns whether the main menu is to be shown again: only when no computation runs.
bool Marquardt_FormUnload(Workspace& ws, StatusBars& status);

}  // namespace qv
