#include "evaluate/profile_setup.h"

#include "common/number_text.h"

namespace qv {

bool reshowOffered(const EvaluateState& e, const std::string& lastEval) {
    const int n = e.NProfPoints;
    return n != 0 && static_cast<long>(e.ProfX.size()) > n && e.ProfX[n] - e.ProfX[1] != 0 &&
           e.LastEval == lastEval && e.ProfValid == 1;
}

void restoreProfileRun(Workspace& ws, const std::string& lastEval, ProfileRunEnd end,
                       const ProfileUndo& undo, double centreValue, double savedStep) {
    EvaluateState& e = ws.eval;
    ws.shell.SimplexBuilt = 0;
    if (end != ProfileRunEnd::NothingComputed) {
        e.LastEval = lastEval;
        e.ProfValid = end == ProfileRunEnd::Computed ? 1 : 0;
    }
    if (undo.loopBegan) ws.par.ParValue[e.ProfPar] = centreValue;
    if (undo.stepSaved) {
        ws.par.StepSize[e.ProfPar] = savedStep;
        ws.free.NFree += 1;
    }
}

bool gridGivesSteps(const CovarianceSnapshot& cov, const FreeParams& free, int g) {
    for (int k = 1; k <= free.NFree; ++k) {
        const int p = free.FreeIdx[k];
        if (cov.freePosition(p) != 0 && cov.standardError(p, g) == -1) return false;
    }
    return true;
}

std::string unreliableGridText(int g) {
    return "Covariance grid " + generalNumber(g) +
           " gave no reliable standard error for at least one free parameter, so its "
           "standard errors cannot serve as step sizes; please choose another grid, N or Q";
}

double sumOfSquaresInvLikeConst(const Workspace& ws) {
    const std::int32_t df = ws.model.call.NObs - ws.eval.NFreeCov;
    if (df <= 0 || !(ws.eval.ObjAtEstimate > 0)) return 0;
    return 2.0 * ws.eval.ObjAtEstimate / df;
}

TimeLeft timeLeft(double seconds) {
    TimeLeft t;
    t.SecondsLeft = roundHalfEven(seconds);
    const std::int64_t minutes = t.SecondsLeft / 60;
    t.MinutesText = generalNumber(static_cast<double>(minutes));
    t.SecondsText = generalNumber(static_cast<double>(t.SecondsLeft - 60 * minutes));
    if (t.SecondsText.size() == 1) t.SecondsText = "0" + t.SecondsText;
    return t;
}

std::string timeOfDay(const Clock& clock) {
    const DateTime t = clock.now();
    return formatPattern(t.hour, "00") + ":" + formatPattern(t.minute, "00") + ":" +
           formatPattern(t.second, "00");
}

}  // namespace qv
