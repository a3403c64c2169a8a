/*
 * Holds the steps a profile run goes through around its point loop: choosing between old plots and
 * a new run, saving the profiled parameter, tracking the best point, and putting everything back.
 * Workspace, ProfileRunState and ProfileUndo are shared by these steps. beginProfile and
 * holdProfiledParameter save values in the run state and raise flags in ProfileUndo, and
 * restoreProfileRun acts on those flags alone. ProfPar must therefore name the same parameter from
 * the start of a run to its exit.
 */
#include "evaluate/profile_setup.h"

#include <utility>

#include "common/number_text.h"
#include "evaluate/likelihood_constant.h"
#include "shell/window_wait.h"

namespace qv {

std::string plotChoicesText(const std::string& plot2) {
    return "This routine will create a series of plots, and if desired, save the x-y data. "
           "\r\n\r\n"
           "Choose plot 1 to get a likelihood profile plot. \r\n"
           "Choose plot 2 to get " +
           plot2 +
           ". \r\n"
           "Choose plot 3 to get a mode-centered confidence region plot. \r\n"
           "Choose plot 4 to get a mean-centered confidence region plot. \r\n"
           "Choose plot 5 to get a left to right ascending cumulative plot. \r\n"
           "Choose plot 6 to get a left to right descending cumulative plot. \r\n"
           "Choose plot 7 to get a mode-centered Gaussian distribution plot.";
}

namespace {

// The tests run in a needed order: points count from 1, so ProfX must hold more than n elements
// before ProfX[n] is read. A profile of one point has no spread and is not offered.
bool reshowOffered(const EvaluateState& e, const std::string& lastEval) {
    const int n = e.NProfPoints;
    return n != 0 && static_cast<long>(e.ProfX.size()) > n && e.ProfX[n] - e.ProfX[1] != 0 &&
           e.LastEval == lastEval && e.ProfValid == 1;
}

// The profiled parameter's step saved and zeroed, for the exit to give back.
void zeroProfiledStep(Workspace& ws, ProfileRunState& r, ProfileUndo& undo) {
    const int p = ws.eval.ProfPar;
    r.SavedStep = ws.par.StepSize[p];
    ws.par.StepSize[p] = 0;
    undo.stepSaved = true;
}

}  // namespace

// The box appears only when there is something to show again. False therefore means either that
// the user answered Yes or that nothing was asked.
bool previousPlotsChosen(const EvaluateState& e, Dialogs& dialogs, const char* title,
                         const std::string& lastEval, const std::string& work) {
    return reshowOffered(e, lastEval) &&
           dialogs.msgBox("Do you want to perform " + work +
                              " now?\r\n\r\nChoosing 'NO' will give you the previous " + lastEval +
                              " plots",
                          vbYesNo + vbQuestion, title) == vbNo;
}

void holdProfiledParameter(Workspace& ws, ProfileRunState& r, ProfileUndo& undo) {
    ws.free.NFree -= 1;
    zeroProfiledStep(ws, r, undo);
}

// NFree is not lowered here, yet restoreProfileRun adds 1 whenever stepSaved is set, so a run that
// computes must have lowered the count itself for the two to balance.
void beginProfile(Workspace& ws, ProfileRunState& r, ProfileUndo& undo) {
    EvaluateState& e = ws.eval;
    const int p = e.ProfPar;
    Size_Profile(e, e.NProfPoints);
    r.CentreValue = ws.par.ParValue[p];
    // Taken before zeroProfiledStep, which leaves 0 in StepSize; Profile_Stats needs this spacing
    // for its integrals.
    r.stats.PointStep = ws.par.StepSize[p];
    zeroProfiledStep(ws, r, undo);
    undo.loopBegan = true;
    r.BestNegLnL = 1E+100;
    // No mode until a point is below 1E+100: the last run's must not name a point of this one.
    r.stats.ModeIndex = 0;
}

void noteIfMode(Profile& prof, ProfileRunState& r, int i) {
    // Written as a negated "less than" so that a NaN is turned away too. On a tie the earlier
    // point stays the mode.
    if (!(prof.ProfNegLnL[i] < r.BestNegLnL)) return;
    prof.ProfMode = prof.ProfX[i];
    r.BestNegLnL = prof.ProfNegLnL[i];
    r.stats.ModeIndex = static_cast<std::int16_t>(i);
}

bool modeAmongPoints(const Profile& prof, const ProfileStats& stats) {
    return stats.ModeIndex >= 1 && stats.ModeIndex <= prof.NProfPoints;
}

// Only the parameter values and their -ln[L] are swapped, so this belongs before Profile_Stats,
// which derives the other curves from them. With an odd N the middle point stays in place.
void turnProfileRound(Profile& prof, ProfileRunState& r) {
    const int n = prof.NProfPoints;
    for (int i = 1; i <= n / 2; ++i) {
        std::swap(prof.ProfX[i], prof.ProfX[n + 1 - i]);
        std::swap(prof.ProfNegLnL[i], prof.ProfNegLnL[n + 1 - i]);
    }
    // With N = 5, mode point 2 becomes 4. A mode outside the points stays outside: 0 becomes 6,
    // and 7 becomes -1, both refused by modeAmongPoints.
    r.stats.ModeIndex = static_cast<std::int16_t>(n + 1 - r.stats.ModeIndex);
    if (modeAmongPoints(prof, r.stats)) {
        prof.ProfMode = prof.ProfX[r.stats.ModeIndex];
        r.BestNegLnL = prof.ProfNegLnL[r.stats.ModeIndex];
    }
    // A descending profile has a negative step, which would make the area in Profile_Stats
    // negative and leave the mean and SD unset.
    r.stats.PointStep = -r.stats.PointStep;
}

void restoreProfileRun(Workspace& ws, const std::string& lastEval, ProfileRunEnd end,
                       const ProfileUndo& undo, const ProfileRunState& r) {
    EvaluateState& e = ws.eval;
    ws.shell.SimplexBuilt = 0;
    // After NothingComputed an earlier profile keeps its LastEval and ProfValid and can be offered
    // again. Abandoned sets ProfValid to 0, which reshowOffered refuses.
    if (end != ProfileRunEnd::NothingComputed) {
        e.LastEval = lastEval;
        e.ProfValid = end == ProfileRunEnd::Computed ? 1 : 0;
    }
    // Both flags matter because a run that stopped early has not set CentreValue or SavedStep, and
    // writing them back would overwrite the parameter with values this run never saved.
    if (undo.loopBegan) ws.par.ParValue[e.ProfPar] = r.CentreValue;
    if (undo.stepSaved) {
        ws.par.StepSize[e.ProfPar] = r.SavedStep;
        ws.free.NFree += 1;
    }
}

// An odd count gives an even number of intervals, which Simpson's rule in Profile_Stats takes in
// pairs. 4 becomes 5, zero and negative counts become 3, and the largest even value, 32766,
// becomes 32767 and still fits.
std::int16_t oddCount(std::int16_t n) {
    if (n < 3) return 3;
    return static_cast<std::int16_t>(n % 2 == 0 ? n + 1 : n);
}

bool editorLeftAStep(Workspace& ws, Platform& platform, ProfileRunState& r,
                     const std::function<void()>& show, const char* title) {
    showAndWait(ws.shell, platform.events, show);
    // Set before the step is checked, so remindOfEditedFile speaks even when the step turns out to
    // be zero.
    r.EditorShown = 1;
    if (ws.par.StepSize[ws.eval.ProfPar] != 0) return true;
    platform.dialogs.msgBox("The parameter chosen has a step size of zero; please try again",
                            vbExclamation, title);
    ws.eval.NProfPoints = 0;
    return false;
}

bool gridGivesSteps(const CovarianceSnapshot& cov, const FreeParams& free, int g) {
    for (int k = 1; k <= free.NFree; ++k) {
        const int p = free.FreeIdx[k];
        // A standard error of exactly -1 is the mark of an unreliable one. One such parameter
        // refuses the whole grid; with no free parameters the grid passes.
        if (cov.freePosition(p) != 0 && cov.standardError(p, g) == -1) return false;
    }
    return true;
}

std::string unreliableGridText(int g) {
    return "Covariance grid " + generalNumber(g) +
           " gave no reliable standard error for at least one free parameter, so its "
           "standard errors cannot serve as step sizes; please choose another grid, N or Q";
}

// With 20 observations, 4 free parameters in the covariance run and an objective of 8, df is 16
// and the result is 2 x 8 / 16 = 1. The negated test also catches a NaN objective, and the 0
// returned makes pointNegLnL warn and fail.
double sumOfSquaresInvLikeConst(const Workspace& ws) {
    const std::int32_t df = ws.model.call.NObs - ws.eval.NFreeCov;
    if (df <= 0 || !(ws.eval.ObjAtEstimate > 0)) return 0;
    return 2.0 * ws.eval.ObjAtEstimate / df;
}

// Without observations the InvLikeConst already in the workspace is used as it stands. On failure
// negLnL is left untouched, so the caller must check the result before using it.
bool pointNegLnL(Workspace& ws, Dialogs& dialogs, double F, double& negLnL) {
    EvaluateState& e = ws.eval;
    if (ws.model.call.NObs > 0) e.InvLikeConst = sumOfSquaresInvLikeConst(ws);
    if (!(e.InvLikeConst > 0)) {
        Warn_Insufficient_DF(dialogs);
        return false;
    }
    negLnL = objectiveToNegLnL(F, e.InvLikeConst);
    return true;
}

// `values` and `vec` must be different vectors, or the copy would protect nothing.
double objectiveAt(const ObjectiveFn& objective, const std::vector<double>& values,
                   std::vector<double>& vec) {
    vec = values;
    return objective(vec, 1);
}

void tellBestPointDropped(Dialogs& dialogs, const char* title) {
    dialogs.msgBox(
        "The interrupt came before the profile's best point was kept, so there is "
        "nothing to show",
        vbInformation, title);
}

void tellPointNotFinite(Dialogs& dialogs, const char* what, int i, const std::string& so,
                        const char* title) {
    dialogs.msgBox(std::string("The ") + what + " at profile point " + generalNumber(i) +
                       " is not a finite number, so " + so,
                   vbExclamation, title);
}

std::string profilePointText(const EvaluateState& e, int i) {
    return "Calculating profile point " + formatPattern(i, "###0") + " of " +
           formatPattern(e.NProfPoints, "###0") + "," + " Value of parameter # " +
           generalNumber(e.ProfPar) +
           " which is being profiled is: " + formatPattern(e.ProfX[i], "0.0000E+00");
}

TimeLeft timeLeft(double seconds) {
    TimeLeft t;
    // Rounded before it is split, so the seconds never read 60: 59.6 s becomes 60 and gives "1"
    // and "00".
    t.SecondsLeft = roundHalfEven(seconds);
    const std::int64_t minutes = t.SecondsLeft / 60;
    t.MinutesText = generalNumber(static_cast<double>(minutes));
    t.SecondsText = generalNumber(static_cast<double>(t.SecondsLeft - 60 * minutes));
    if (t.SecondsText.size() == 1) t.SecondsText = "0" + t.SecondsText;
    return t;
}

std::string timeOfDay(const Clock& clock) {
    // One reading serves all three parts, so they cannot straddle a change of minute or hour.
    const DateTime t = clock.now();
    return formatPattern(t.hour, "00") + ":" + formatPattern(t.minute, "00") + ":" +
           formatPattern(t.second, "00");
}

void remindOfEditedFile(Dialogs& dialogs, const ProfileRunState& r) {
    if (r.EditorShown == 1)
        dialogs.msgBox("Your algorithm file may have been automatically edited", vbExclamation,
                       "A friendly reminder");
}

}  // namespace qv
