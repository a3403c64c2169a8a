/*
 * Rebuilds the shared workspace around the parameter count the model has just reported, then moves
 * the windows on to the next step. NPar must already be final, since every array here is sized
 * from it. Flags are dropped first, arrays sized next and defaults filled in last; the menu is
 * touched only after the data windows have closed.
 */
#include "model/model_reset.h"

#include "common/arrays.h"

namespace qv {

void Reset_After_Initialization(Workspace& ws, StatusBars& status, InitializedBy by,
                                ResetWindows& windows) {
    PriorSet& pri = ws.priors;
    EvaluateState& ev = ws.eval;
    SimplexState& sx = ws.minimize.simplex;
    MarquardtState& mq = ws.minimize.marquardt;
    const long n = ws.par.NPar;

    pri.PriorsFileName.clear();
    pri.PriorsOn = false;
    ev.CovDone = false;
    // A simplex built for the earlier parameters would not match the arrays resized below.
    ws.shell.SimplexBuilt = 0;

    // The descriptions stay: the model has just written them.
    for (std::vector<double>* a :
         {&ws.par.ParValue, &ws.par.StepSize, &ws.free.FreeValue, &ws.free.FreeStep, &sx.ModelPar,
          &sx.TrialPoint, &sx.ExtPoint, &ev.CovParValue, &ev.CovStepSize, &ev.HessPar,
          &mq.matrix.CholDiag, &mq.matrix.LUScale, &mq.MarqPar}) {
        redim(*a, n);
    }
    // A simplex over n parameters has n + 1 vertices, so 4 parameters need values up to index 5.
    redim(sx.VertexF, n + 1);
    mq.MarqRHS.redim(n, 1);
    redim(ws.par.LinkCode, n);
    for (std::vector<std::int16_t>* a : {&ws.free.FreeIdx, &ev.CovFreeIdx, &ev.CovFreePos}) {
        redim(*a, n);
    }
    redim(mq.matrix.LUIndex, n);

    // Must follow the sizing above, which clears the codes; element 0 stays empty.
    for (long i = 1; i <= n; ++i) ws.par.LinkCode[i] = "~";
    setUniformUnbounded(pri, n);

    windows.unloadDataWindows();
    ws.shell.InitializeAlready = true;
    if (by == InitializedBy::Simulation) status.setPanel(0, 1, "");
    status.setPanel(1, 2, "Bayesian priors file: ");
    if (by == InitializedBy::ReadData) windows.showMainMenu();

    // Fetched only now because closing the data windows loads the menu again.
    MenuView& menu = windows.mainMenu();
    menu.setButtonEnabled(MenuButton::LoadAlg, true);
    menu.setButtonEnabled(MenuButton::Quit, true);
    for (MenuButton b : {MenuButton::EditAlg, MenuButton::SaveAlg, MenuButton::Simplex,
                         MenuButton::Marquardt, MenuButton::UserSummary, MenuButton::OneFunction,
                         MenuButton::Covariance, MenuButton::Bayesian, MenuButton::ParEstimate}) {
        menu.setButtonEnabled(b, false);
    }
    menu.focusButton(MenuButton::LoadAlg);

    // A named data set keeps the panel blank, as emptied above.
    if (by == InitializedBy::Simulation && ws.model.settings.DataFileName.empty()) {
        status.setPanel(0, 1, "Dureri data file name:  <<unnamed and unsaved>>");
    }
}

}  // namespace qv
