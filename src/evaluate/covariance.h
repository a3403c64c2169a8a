// The covariance calculator: from the current estimates to covariance matrices, standard
// errors and correlations, numerically on three grids of second differences or from the
// model's own second derivatives. The run works on the covariance working set of
// EvaluateState and ends, when it reaches its display step, with a snapshot of what it found.
#pragma once

#include <string>

#include "minimize/marquardt_view.h"
#include "platform/ports.h"
#include "shell/workspace.h"

namespace qv {

// What the calculation needs of the windows: the progress window (frmCovData), the
// algorithm data editor and the chooser (frmCovDisplay).
class CovarianceView {
public:
    virtual ~CovarianceView() = default;
    // A run begins: the progress window's interrupt button, when the window exists, is
    // "&Interrupt these calculations" again and enabled. Shows nothing.
    virtual void startRun() = 0;
    // Appends to the progress box (lines ended by CR LF); the progress window is opened on
    // first use, and again after the user closed it.
    virtual void appendProgress(const std::string& text) = 0;
    virtual void enableStop() = 0;
    // Opens the algorithm data editor and returns at once; the editor raises WindowClosed as
    // it closes.
    virtual void showEditor() = 0;
    // Opens the chooser after a calculation (CovDisplayMode "1").
    virtual void showDisplay() = 0;
};

// Everything one run works with: the objective (code 1, prior term included) and the
// model's own derivatives (code -2, no prior term) of MarquardtObjective.
struct CovarianceRun {
    Workspace& ws;
    Platform& platform;
    CovarianceView& view;
    const MarquardtObjective& objective;
};

// How a run ended: at its display step, or at one of its cancels.
enum class CovarianceOutcome { Displayed, Cancelled };

// The main menu's part before a run: sizes and clears ModelHess, FreeHess, InverseWork and
// CholWork (0..NPar, 0..NPar), ModelGrad and FreeGrad (0..NPar), HessFValues (0..NPar,
// 0..NPar, 0..2) and CovResults (0..NPar, 0..NPar, 0..3).
void Size_Covariance_Arrays(Workspace& ws);

// The whole calculation, from the first question to the chooser. Never changes the
// parameter values: it works on CovParValue and CovStepSize, copied after the editor closed.
// Clears CovInterrupt at its start; AlgoFromCov is on while it runs and off on every way out.
// On Displayed the snapshot CovLast holds the run's results.
CovarianceOutcome Covariance_Calculator(CovarianceRun& run);

// Asks whether only the optimistic (conditional) standard errors are wanted: OptimisticSE -1
// for Yes, 0 for No.
void Ask_Optimistic_SEs(EvaluateState& eval, Dialogs& dialogs);

// Evaluates the objective at the plus and minus points of every pair of free parameters of
// grid `grid` (grid size `factor` times each step), into HessFValues, with the progress, the
// time estimate for this and the remaining grids and the summary line; `mean` and `sd` are
// the mean and the signed standard deviation of the objective over the grid, centre
// included. An interrupt answered Yes abandons the grid: GridAbandoned, mean and sd -1, and
// the grid's layer of CovResults -1. So does an objective that is not a finite number, at the
// centre or at a point, at once and with a line in the progress window naming the point.
void Grid_Likelihoods(CovarianceRun& run, double factor, double& mean, double& sd, int grid,
                      int grids);

// The grid's Hessian of the objective by central second differences from HessFValues into
// FreeHess (0..NFreeCov, 0..NFreeCov); diagonal only when OptimisticSE is -1.
void Build_Numerical_Hessian(CovarianceRun& run, double factor);

// Tests FreeHess for positive definiteness, inverts it, scales it by the likelihood constant
// and stores grid GridNo's results in CovResults; a failed test is explained in the progress
// window and leaves -1 in the grid's results.
void Invert_Hessian(CovarianceRun& run);

}  // namespace qv
