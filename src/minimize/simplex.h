// The Simplex minimizer: Nelder-Mead moves over the free parameters, stop tests, the call
// limit and interrupts, an axial search that verifies a converged simplex, and restarts.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "minimize/objective.h"
#include "platform/ports.h"
#include "shell/workspace.h"

namespace qv {

// What the Simplex writes into its window. The window implements it; every call (re)opens a
// window the user closed meanwhile, holding only what that call puts in.
class SimplexView {
public:
    virtual ~SimplexView() = default;
    // Shows the window with both panes empty.
    virtual void showEmpty() = 0;
    virtual void setInitialText(const std::string& text) = 0;   // upper pane
    virtual void setProgressText(const std::string& text) = 0;  // lower pane
    virtual void enableStop() = 0;
    virtual void setStopCaption(const std::string& caption) = 0;
};

// How a run ended.
enum class SimplexOutcome {
    Minimum,         // the axial search confirmed the minimum
    Stopped,         // the user stopped at the call limit or at an interrupt
    ZeroValueError,  // relative tolerance and a best value of 0; ParValue left unchanged
};

// Everything a run works with. The objective takes the full vector and the call code NF.
struct SimplexRun {
    Workspace& ws;
    Platform& platform;
    SimplexView& view;
    const ObjectiveFn& objective;
};

// The main menu's part of a Simplex run before the driver starts: rebuilds the fuse groups and
// the free index, and, when some parameter is free, prepares a new simplex unless one is to be
// resumed and marks covariance results stale. False when every step size is 0.
bool Simplex_Prepare(Workspace& ws);

// The arrays of a new simplex: Simplex sized (0..NPar, 0..NPar+2), the derivative and
// covariance work arrays, which a simplex does not use, shrunk to (0..1) in every dimension.
void Simplex_SizeArrays(Workspace& ws);

// Minimizes over the free parameters, starting a new simplex from FreeValue when SimplexBuilt
// is 0 and resuming the kept one otherwise. Except after the zero-value error it leaves the
// best vertex in ParValue; it always leaves SimplexBuilt = 1 and status panels 1-4 of bar 5
// empty. With MLProfileOn it re-minimizes one profile point instead of reporting.
SimplexOutcome Simplex_Minimize(Workspace& ws, Platform& platform, SimplexView& view,
                                const ObjectiveFn& objective);

// ParValue(FreeIdx(i)) = Simplex(i, LowVertex) for i = 1..NFree.
void Simplex_StoreBestVertex(Workspace& ws);

// The moves. They use the ranking and centroid of the last Simplex_RankVertices.
void Simplex_BuildInitial(SimplexRun& run);
void Simplex_CopyFirstVertex(SimplexState& s, int nFree);
void Simplex_RankVertices(SimplexState& s, int nFree);
void Simplex_Move(SimplexRun& run);

// One evaluation at a point: NF += 1, ModelPar built from ParValue with the point's free
// coordinates at their FreeIdx places, the objective called with NF. The point is column k of
// Simplex, or a vector of free coordinates 1..NFree.
double Simplex_EvaluateColumn(SimplexRun& run, int k);
double Simplex_EvaluatePoint(SimplexRun& run, const std::vector<double>& point);

// The convergence verification: an axial search around the best vertex; on a better point a
// restart (stop stays 0), otherwise the confirmed minimum (stop = 1). True when confirmed.
bool Simplex_VerifyConvergence(SimplexRun& run, std::int16_t& stop);
void Simplex_AxialSearch(SimplexRun& run, double bestF, std::int16_t& parNumber,
                         std::int16_t& restart);

// Whether objective value a ranks better than b: lower, with every non-finite value (NaN,
// either infinity) worse than every finite one and equal to the other non-finite ones.
bool Simplex_Better(double a, double b);

}  // namespace qv
