// The grid integration of the Bayesian evaluation: at each profile point the posterior's
// weights summed over a full grid of the parameters integrated out (or one evaluation when
// none is), interrupts, the mode, the progress display and the ending.
#include <cmath>
#include <limits>
#include <utility>

#include "common/number_text.h"
#include "evaluate/bayes.h"
#include "evaluate/bivar_grid.h"
#include "evaluate/profile_setup.h"
#include "platform/flushing_dialogs.h"

namespace qv {

void PosteriorSum::add(double a) {
    if (a > shift) {
        sum = sum * std::exp(shift - a) + 1;
        shift = a;
    } else if (a != -std::numeric_limits<double>::infinity()) {
        sum += std::exp(a - shift);
    }
}

double PosteriorSum::negLn() const {
    if (sum == 0) return 1E+20;
    return -(shift + std::log(sum));
}

std::int64_t functionCallsRequired(int n, int g, int integrated) {
    std::int64_t calls = n;
    for (int k = 1; k <= integrated && calls <= kMaxFunctionCalls; ++k) calls *= g;
    return calls;
}

namespace {

// One run of the loop: what it reads and the few things it counts.
class Integration {
public:
    explicit Integration(BayesRun& run)
        : run_(run),
          ws_(run.ws),
          e_(run.ws.eval),
          r_(run.ws.eval.BayesRun),
          platform_(run.platform),
          dialogs_(run.platform.dialogs, [this] { showProgress(); }),
          nFree_(run.ws.free.NFree) {}

    IntegrationEnd operator()();

private:
    bool negLnPosterior(const std::vector<double>& values, double& negLnL);
    bool finite(double negLnL, int i);
    bool interrupted();
    bool evaluateAlone(int i);
    enum class Level { Done, Interrupted, Abandoned };
    Level level(int i, int k);
    void progress();
    void showProgress();
    IntegrationEnd ending(bool rowsReversed);

    BayesRun& run_;
    Workspace& ws_;
    EvaluateState& e_;
    BayesRunState& r_;
    Platform& platform_;
    FlushingDialogs dialogs_;  // the platform's, after the waiting progress texts
    const int nFree_;
    std::vector<double> vec_;         // the copy of the values each evaluation is given
    int point_ = 0;                   // the profile point being computed
    std::int64_t callsRequired_ = 0;  // G^NFree x N, or N without integration
    bool progressWaiting_ = false;    // the loop has moved on since its texts were written
};

// The -ln[posterior] at a full vector of values: its objective (prior term included) over the
// constant; false, after the warning, when the constant is not positive.
bool Integration::negLnPosterior(const std::vector<double>& values, double& negLnL) {
    return pointNegLnL(ws_, dialogs_, objectiveAt(run_.objective, values, vec_), negLnL);
}

// Whether the -ln[posterior] of profile point i is a number; the message when it is not,
// since no posterior can then be formed.
bool Integration::finite(double negLnL, int i) {
    if (std::isfinite(negLnL)) return true;
    tellPointNotFinite(dialogs_, "-ln[posterior]", i,
                       "no posterior distribution can be formed; nothing is shown",
                       "Bayesian parameter estimate evaluation");
    return false;
}

// The interrupt menu's question; true when the user quits.
bool Integration::interrupted() {
    if (e_.BayesInterrupt != -1) return false;
    e_.BayesInterrupt = 0;
    if (dialogs_.msgBox("Interrupt received.  Quit calculations?", vbYesNo + vbQuestion,
                        "Bayesian calculations") != vbYes)
        return false;
    e_.InterruptedPoint = static_cast<std::int16_t>(point_);
    e_.ProfPoint = static_cast<std::int16_t>(e_.NProfPoints + 2);
    return true;
}

// The status texts of this moment, then the yield. The loop comes here far more often than
// the window system can show anything, so the texts are formed only when the yield will show
// them; otherwise the moment is only noted, and its texts are formed from the loop's state
// (still this moment's then) before anything else can show: a dialog, a due yield, the end.
void Integration::progress() {
    progressWaiting_ = true;
    EventLoop& events = platform_.events;
    if (events.due()) showProgress();
    events.yield();
}

void Integration::showProgress() {
    if (std::exchange(progressWaiting_, false)) {
        StatusBars& status = platform_.status;
        const int n = e_.NProfPoints;
        if (nFree_ == 0) {
            status.setPanel(5, 1, profilePointText(e_, point_));
        } else {
            status.setPanel(5, 1,
                            "Value of parameter being profiled: " +
                                formatPattern(ws_.par.ParValue[e_.ProfPar], "0.0000E+00") +
                                " (point " + formatPattern(point_, "##0") + " of " +
                                formatPattern(n, "##0)"));
            const int g = e_.NGridPoints;
            for (int k = 1; k <= nFree_; ++k) {
                if (r_.GridIndex[k] == 0) break;
                status.setPanel(3, k,
                                "Parameter #" + formatPattern(ws_.free.FreeIdx[k], "#0") +
                                    " (point " + formatPattern(r_.GridIndex[k], "##0") + " of " +
                                    formatPattern(g, "##0") + ")");
            }
        }
        if (r_.CallCount > 0) {
            const std::int64_t R = callsRequired_ - r_.CallCount;
            const double elapsed = platform_.clock.monotonicSeconds() - r_.StartTime;
            const TimeLeft t =
                timeLeft(static_cast<double>(R) * elapsed / static_cast<double>(r_.CallCount));
            r_.SecondsLeft = t.SecondsLeft;
            r_.MinutesText = t.MinutesText;
            r_.SecondsText = t.SecondsText;
            status.setPanel(4, 1,
                            "Function calls remaining: " + std::string(1, ' ') +
                                generalNumber(static_cast<double>(R)));
            status.setPanel(
                4, 2, "Estimated time remaining (m:s): " + r_.MinutesText + ":" + r_.SecondsText);
        }
    }
}

// Point i without integration: one evaluation at the parameter set's values; false when the
// run ends there.
bool Integration::evaluateAlone(int i) {
    progress();
    if (!negLnPosterior(ws_.par.ParValue, e_.ProfNegLnL[i])) return false;
    ++r_.CallCount;
    return finite(e_.ProfNegLnL[i], i);
}

// Level k of point i's grid and, inside it, the levels below; the innermost evaluates.
Integration::Level Integration::level(int i, int k) {
    std::vector<double>& grid = e_.GridPar;
    const int p = ws_.free.FreeIdx[k];
    const double value = ws_.par.ParValue[p], step = ws_.par.StepSize[p];
    const int g = e_.NGridPoints;
    for (int j = 1; j <= g; ++j) {
        r_.GridIndex[k] = static_cast<std::int16_t>(j);
        progress();
        if (interrupted()) return Level::Interrupted;
        grid[p] = value - (r_.GridMiddle - j) * step;
        if (k < nFree_) {
            const Level inner = level(i, k + 1);
            if (inner != Level::Done) return inner;
            continue;
        }
        if (!negLnPosterior(grid, r_.PointNegLnL)) return Level::Abandoned;
        ++r_.CallCount;
        if (!finite(r_.PointNegLnL, i)) return Level::Abandoned;
        progress();
        const double a = r_.RefNegLnL - r_.PointNegLnL;
        r_.PostSum.add(a);
        if (nFree_ == 1) Record_BivarCell(r_.bivar, i, j, grid[e_.ProfPar], grid[p], a);
    }
    return Level::Done;
}

IntegrationEnd Integration::operator()() {
    StatusBars& status = platform_.status;
    const int p = e_.ProfPar;
    const int n = e_.NProfPoints, g = e_.NGridPoints;

    // Preparation. Every weight is relative to the reference, so without it there is none.
    if (nFree_ >= 1 &&
        (!negLnPosterior(ws_.par.ParValue, r_.RefNegLnL) || !finite(r_.RefNegLnL, 1)))
        return IntegrationEnd::Abandoned;
    if (!Size_BivarGrid(r_.bivar, n, g, nFree_)) {
        platform_.dialogs.msgBox("Bivariate array is probably too large; reduce grid size",
                                 vbInformation, "Error message");
        return IntegrationEnd::Restart;
    }
    status.showBar(2, true);
    status.showBar(4, true);
    run_.view.setBayesianInterruptVisible(true);
    run_.view.setOtherMenusVisible(false);
    run_.view.hideMenu();
    platform_.events.yield();
    r_.StartTime = platform_.clock.monotonicSeconds();
    r_.CallCount = 0;
    callsRequired_ = functionCallsRequired(n, g, nFree_);
    for (auto& index : r_.GridIndex) index = 0;

    bool quit = false;
    for (int i = 1; i <= n && !quit; ++i) {
        point_ = i;
        e_.ProfPoint = static_cast<std::int16_t>(i);
        ws_.par.ParValue[p] = r_.CentreValue - (r_.MiddlePoint - i) * r_.stats.PointStep;
        e_.ProfX[i] = ws_.par.ParValue[p];
        if (nFree_ == 0) {
            if (!evaluateAlone(i)) return IntegrationEnd::Abandoned;
            quit = interrupted();
            if (!quit) progress();
        } else {
            r_.PostSum = PosteriorSum{};
            e_.GridPar = ws_.par.ParValue;
            if (i == 1) {
                status.setPanel(2, 1,
                                generalNumber(static_cast<double>(callsRequired_)) +
                                    " function calls required");
                status.setPanel(2, 2, "Started at " + timeOfDay(platform_.clock));
                status.setPanel(
                    2, 3, "Integrating probabilities for profile parameter #" + generalNumber(p));
                status.showBar(3, true);
            }
            switch (level(i, 1)) {
                case Level::Abandoned: return IntegrationEnd::Abandoned;
                case Level::Interrupted: quit = true; break;
                case Level::Done: e_.ProfNegLnL[i] = r_.PostSum.negLn(); break;
            }
            if (!quit && !finite(e_.ProfNegLnL[i], i)) return IntegrationEnd::Abandoned;
        }
        if (quit) break;
        noteIfMode(e_, r_, i);
    }
    showProgress();
    if (quit) e_.NProfPoints = static_cast<std::int16_t>(e_.InterruptedPoint - 2);
    return ending(r_.stats.PointStep < 0);
}

IntegrationEnd Integration::ending(bool rowsReversed) {
    const int p = e_.ProfPar;
    ws_.par.ParValue[p] = r_.CentreValue;
    ws_.par.StepSize[p] = r_.stats.PointStep;
    const int n = e_.NProfPoints;
    if (n < 3) {
        e_.NProfPoints = 0;
        return IntegrationEnd::TooFewPoints;
    }
    if (rowsReversed) {
        turnProfileRound(e_, r_);
        e_.ProfX[0] = 0;
        e_.ProfNegLnL[0] = 0;
    }
    if (nFree_ == 1) {
        const int q = ws_.free.FreeIdx[1];
        Finish_BivarGrid(r_.bivar, n, e_.NGridPoints, rowsReversed, ws_.par.StepSize[q] < 0, p, q);
    }
    if (nFree_ != 0) {
        platform_.status.setPanel(5, 1, "Integrations completed at " + timeOfDay(platform_.clock));
        platform_.events.yield();
    }
    return IntegrationEnd::Display;
}

}  // namespace

IntegrationEnd Posterior_Integration(BayesRun& run) {
    return Integration(run)();
}

}  // namespace qv
