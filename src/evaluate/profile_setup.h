// What the maximum-likelihood and the Bayesian profiles share in their set-up, their point
// loops and their exits: the introduction's list of plots, the profiled parameter held and
// given back, the step basis taken from a covariance grid, the sum-of-squares constant of a
// model that reports its observations, the time estimate's texts and the closing reminder.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "evaluate/covariance_snapshot.h"
#include "minimize/objective.h"
#include "platform/ports.h"
#include "shell/workspace.h"

namespace qv {

// How a profile run ended, for what its exit leaves in the profile record.
enum class ProfileRunEnd {
    NothingComputed,  // an early exit: the record's validity stays as it was
    Computed,         // a profile was computed or shown again
    Abandoned,        // the record was resized or partly filled, and is not to be shown again
};

// What a run has changed that its exit must put back.
struct ProfileUndo {
    bool stepSaved = false;  // the profiled parameter's step was saved and zeroed
    bool loopBegan = false;  // the profiled parameter may have been moved from its centre
};

// The introduction's list of the seven plots, plot 2 being `plot2`.
std::string plotChoicesText(const std::string& plot2);

// Whether the user chose the previous plots: offered, while the record holds a profile of the
// evaluation `lastEval` ("ML" or "BP") that may be shown again (points, spread and validity),
// to perform the `work` ("minimizations", "integrations") now, and declined.
bool previousPlotsChosen(const EvaluateState& e, Dialogs& dialogs, const char* title,
                         const std::string& lastEval, const std::string& work);

// The profiled parameter held for a re-show of the last profile: its step saved and zeroed,
// and counted free no more.
void holdProfiledParameter(Workspace& ws, ProfileRunState& r, ProfileUndo& undo);

// The start of a computed profile: the record sized for its points, the profiled parameter's
// value and step saved and its step zeroed, and neither a best -ln nor a mode yet.
void beginProfile(Workspace& ws, ProfileRunState& r, ProfileUndo& undo);

// Point i taken as the mode of the profile being computed when its -ln is the smallest yet.
void noteIfMode(Profile& prof, ProfileRunState& r, int i);

// Whether the mode point of `stats` is among the points of `prof`: not when an interrupt
// dropped it.
bool modeAmongPoints(const Profile& prof, const ProfileStats& stats);

// A profile computed from its upper end down turned round to ascend: its points swapped end
// for end, its mode point mirrored and its step made positive. A mode cut off by an interrupt
// stays beyond the profile, and the mode's value and -ln stay as the loop found them.
void turnProfileRound(Profile& prof, ProfileRunState& r);

// What every way out of a profile run leaves: no simplex to resume, the record marked as
// filled by `lastEval` (valid only when computed), the profiled parameter back at the run's
// CentreValue and its step back at its SavedStep, counted free again.
void restoreProfileRun(Workspace& ws, const std::string& lastEval, ProfileRunEnd end,
                       const ProfileUndo& undo, const ProfileRunState& r);

// A count of points typed into a points or grid box, made odd: 1 and 2 become 3, an even one
// is raised by 1.
std::int16_t oddCount(std::int16_t n);

// The algorithm data editor shown through `show` and waited for. False, after a message
// titled `title` and with no points left to the profile, when the profiled parameter came out
// of it with a step of zero.
bool editorLeftAStep(Workspace& ws, Platform& platform, ProfileRunState& r,
                     const std::function<void()>& show, const char* title);

// Whether grid g (1..3) of the last covariance run gave a reliable standard error for every
// free parameter of `free` that the covariance run estimated; a free parameter that run did
// not estimate keeps its step and does not count.
bool gridGivesSteps(const CovarianceSnapshot& cov, const FreeParams& free, int g);

// The message that refuses grid g as a step basis.
std::string unreliableGridText(int g);

// The sum-of-squares constant of a model that reports observations, from the covariance
// run's objective at the estimates: (NObs - NFreeCov) / (2 x ObjAtEstimate), as its
// reciprocal; 0 when the degrees of freedom or that objective are not positive.
double sumOfSquaresInvLikeConst(const Workspace& ws);

// The -ln of a profile point from its objective F, over the likelihood constant; a model
// that reports observations has its constant derived anew first. False, after the warning,
// when the constant is not positive.
bool pointNegLnL(Workspace& ws, Dialogs& dialogs, double F, double& negLnL);

// The objective at `values` with call code 1, evaluated on `vec` made a copy of them: what the
// fuses and the model write back into the vector they are given (a catch variance raised to
// 1.1 times its mean) stays in the copy, so the point is recorded, and the next one stepped
// from, at the values the profile set.
double objectiveAt(const ObjectiveFn& objective, const std::vector<double>& values,
                   std::vector<double>& vec);

// The message, titled `title`, that an interrupt dropped the profile's best point, so that there
// is nothing to show.
void tellBestPointDropped(Dialogs& dialogs, const char* title);

// The message that the -ln[L] (`what`) at profile point i is not a finite number, and what
// follows for the run (`so`).
void tellPointNotFinite(Dialogs& dialogs, const char* what, int i, const std::string& so,
                        const char* title);

// The status bar's line for profile point i when no other parameter is free: its number, the
// profiled parameter and its value there.
std::string profilePointText(const EvaluateState& e, int i);

// A time estimate in whole seconds (rounded half to even) and its two texts: the whole
// minutes, and the seconds left over with a "0" in front of a single digit (125 s: "2", "05").
struct TimeLeft {
    std::int64_t SecondsLeft = 0;
    std::string MinutesText, SecondsText;
};
TimeLeft timeLeft(double seconds);

// The time of day as hh:mm:ss.
std::string timeOfDay(const Clock& clock);

// The reminder, once the main menu is back, that a run which showed the algorithm data editor
// may have changed the algorithm file.
void remindOfEditedFile(Dialogs& dialogs, const ProfileRunState& r);

}  // namespace qv
