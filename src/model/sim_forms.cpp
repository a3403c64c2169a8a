/*
 * Carries the simulation step from its default values through editing and simulating to its end,
 * by Done_Simulations or Cancel_Simulations. Enter_Simulations and Load_Simulations set the flags
 * and the model form, then RefreshSims completes the true values and describes them.
 * Finish_Editing reads the editor's texts back into those same values. SimValuesSet tells whether
 * edited values replace the defaults, SimPending whether a successful simulation awaits its end,
 * and InitializeAlready stays false from a simulation until the step is finished.
 */
#include "model/sim_forms.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <optional>

#include "common/arrays.h"
#include "common/number_text.h"
#include "model/model.h"
#include "model/read_data.h"
#include "model/simulate.h"
#include "model/summary.h"

namespace qv {

namespace {

constexpr const char* kCrLf = "\r\n";
// Equals the number of records the data reader takes from a file, so the largest simulation can
// still be read back whole.
constexpr int kMaxBoats = 10000;
// The 12 hours that the editor allows, plus one, as SimMaxHoursPlus1 stores them.
constexpr int kMaxHoursPlus1 = 13;
// The single dureri bag limits offered when simulating.
constexpr std::int16_t kMinBagLimit = 1;
// With the party of 3 set by RefreshSims, this keeps MaxCatch at 60 or less.
constexpr std::int16_t kMaxBagLimit = 20;

// A review line: the label padded to 50 characters, then the values.
std::string labelLine(const std::string& label, std::initializer_list<double> values) {
    return Values_Line(50, label, values);
}

// The table of the probabilities of catching c fish in one hour, c = 0..NC - 1 and the rest.
std::string probabilityTable(const SimTrueValues& tv) {
    // Prints at most eight single catches and one column for the rest. A MaxCatch of 12 gives the
    // columns 0 to 7 and "8&>"; a MaxCatch of 5 gives 0 to 4 and "5&>".
    const long M = tv.MaxCatch;
    Array2<double> prob(M, 3), cdf(M, 3);
    // Each call works on one party size s, the second index of both arrays. Only `prob` is
    // printed.
    for (long s = 1; s <= 3; ++s) Hourly_Catch_CDF(tv.SimMu[s], tv.SimSigma2[s], s, prob, cdf);
    const int NC = M < 8 ? static_cast<int>(M) : 8;
    std::string t = "       C  ->    ";
    for (int c = 0; c < NC; ++c) {
        t += Format_Cell(6, formatPattern(c, "####0") + ",", c, NC);
    }
    t += Format_Cell(6, formatPattern(NC, "####0") + "&>", NC, NC);
    for (long s = 1; s <= 3; ++s) {
        t += " (" + generalNumber(static_cast<double>(s)) + ") p[C] -> ";
        // With a MaxCatch of 0 there is just the one column, so its probability is printed
        // directly and not as a remainder.
        if (NC == 0) {
            t += Format_Cell(6, formatPattern(prob(0, s), "0.00"), 0, 0);
            continue;
        }
        double sum = 0;
        for (int c = 0; c < NC; ++c) {
            sum += prob(c, s);
            t += Format_Cell(6, formatPattern(prob(c, s), "0.00") + ",", c, NC);
        }
        // The remainder is taken from the unrounded sum, so the printed cells of a row may add up
        // to slightly more or less than 1.
        t += Format_Cell(6, formatPattern(1 - sum, "0.00"), NC, NC);
    }
    return t;
}

// The editor's range errors, in the order their messages are shown.
enum EditError {
    // Each value is the index of its flag in `raised` and of its text in kEditMessages, so the two
    // lists must keep the same order. kEditErrorCount has to stay last, because it gives the size
    // of both arrays.
    kPartyProportions,
    kMisclassified,
    kASDProportion,
    kRho,
    kVarianceBelowMean,
    kVarianceAtMean,
    kTooManyBoats,
    kNoBoats,
    kTooManyHours,
    kBagLimit,
    kEditErrorCount,
};

// The size is fixed by the enum: with a text too few the array still compiles and ends in a null
// pointer.
constexpr const char* kEditMessages[kEditErrorCount] = {
    "Sum of proportions for party sizes 1 to 3 exceeds 1",
    "Invalid proportion of misclassified boat-trips, must be between 0 and 1 (inclusive)",
    "Invalid proportion of ASD boat-trips, must be between 0 and 1 (inclusive)",
    "The value for 'True rho' must be between 0 and 1 (inclusive)",
    "Variance in hourly catch rate must equal or exceed the mean",
    "Variance in hourly catch rate must exceed a mean above 0",
    "The number of boat-trips exceeds 10000",
    "The number of boat-trips must be at least 1",
    "The maximum number of hours in a boat-trip exceeds 12",
    "The single dureri daily bag limit (DBL) must be between 1 and 20 (inclusive)",
};

constexpr const char* kEditTitle = "Error in Simulation Input";

// 0 and 1 themselves count as inside.
bool outsideUnit(double x) {
    return x < 0 || x > 1;
}

}  // namespace

// Needs ModelForm and NDureris to be set beforehand: the form selects the rates and
// misclassifications, and the party size enters MaxCatch, 4 * 3 = 12 when called from RefreshSims.
void Load_Sim_Defaults(SimTrueValues& tv) {
    const bool formV = tv.ModelForm == "V";
    redim(tv.PartyProp, 3);
    redim(tv.SimMu, 3);
    redim(tv.SimSigma2, 3);
    redim(tv.SimMisC, 2);
    tv.SimNBoats = 400;
    tv.SimMaxHoursPlus1 = 9;
    tv.PropASD = 0.5;
    tv.WeibullPsi = 0.025;
    tv.WeibullPhi = 2.5;
    tv.WeibullAlpha = 0.035;
    tv.WeibullBeta = 3.5;
    tv.Zeta = -0.5;
    tv.Rho = 0;
    tv.DBL = 4;
    for (long s = 1; s <= 3; ++s) {
        // Form "V" gives means of 0.4, 0.8 and 1.2 with variances of 0.6, 1.2 and 1.8; the other
        // form uses 1 and 1.2 for each size. The variance is above the mean in each case, as
        // Finish_Editing demands.
        tv.SimMu[s] = formV ? 0.4 * static_cast<double>(s) : 1;
        tv.SimSigma2[s] = formV ? 0.6 * static_cast<double>(s) : 1.2;
    }
    tv.SimMisC[1] = formV ? 0 : 0.3;
    tv.SimMisC[2] = formV ? 0 : 0.6;
    tv.MaxCatch = static_cast<std::int16_t>(tv.DBL * tv.NDureris);
    tv.PartyProp[2] = 0.3;
    tv.PartyProp[3] = 0.3;
    // Party size 1 takes what the others leave, here 1 - 0.6 = 0.4, so the three add up to 1.
    // Finish_Editing derives it in the same way.
    tv.PartyProp[1] = 1 - (tv.PartyProp[3] + tv.PartyProp[2]);
}

// Besides building the text this changes the state: it fixes the party size at 3, sizes the party
// counts, may load the defaults and, outside form "V", copies the rates of party size 1 to the
// others. It therefore has to run before the values are used.
std::string RefreshSims(SimulationState& sim) {
    SimTrueValues& tv = sim.TrueValues;
    tv.NDureris = 3;
    redim(sim.SimPartyCount, 3);
    redim(sim.SimCumPartyCount, tv.NDureris);
    // Until an edit has been accepted, each refresh loads the defaults again and so also replaces
    // what a rejected edit left behind. Afterwards the edited values are kept until
    // Enter_Simulations clears the flag.
    if (sim.SimValuesSet == 0) Load_Sim_Defaults(tv);

    std::string t = " Here are default, but changable, simulation input data for this run:";
    t += kCrLf;
    t += kCrLf;
    t += labelLine(" The number of boats angling at hour = 0 is:",
                   {static_cast<double>(tv.SimNBoats)});
    t += labelLine(" The proportion of boats that are ASD:", {tv.PropASD});
    t += labelLine(" The maximum number of hours of effort:",
                   {static_cast<double>(tv.SimMaxHoursPlus1 - 1)});
    t += labelLine(" Mu and Sigma\u00b2 for a party of 1 are:", {tv.SimMu[1], tv.SimSigma2[1]});
    if (tv.ModelForm == "V") {
        t += " (This simulation allows variable catch rates among party sizes)";
        t += kCrLf;
        t += labelLine(" Mu and Sigma\u00b2 for a party of 2 are:", {tv.SimMu[2], tv.SimSigma2[2]});
        t += labelLine(" Mu and Sigma\u00b2 for a party of 3 are:", {tv.SimMu[3], tv.SimSigma2[3]});
    } else {
        t += " (This simulation allows mis-classified boat-trip party sizes)";
        t += kCrLf;
        // One catch rate for every party size.
        for (long s = 2; s <= 3; ++s) {
            // Replaces whatever the editor stored for sizes 2 and 3. The probability table reads
            // an entry for each size and would otherwise show rows that differ.
            tv.SimMu[s] = tv.SimMu[1];
            tv.SimSigma2[s] = tv.SimSigma2[1];
        }
        t += labelLine(" Proportion misclassified from party size 1 > 3:", {tv.SimMisC[1]});
        t += labelLine(" Proportion misclassified from party size 2 > 3:", {tv.SimMisC[2]});
    }
    t += labelLine(" The CpH is calculated up to a catch of:", {static_cast<double>(tv.MaxCatch)});
    t += labelLine(" Weibull Psi and Phi (ASI):", {tv.WeibullPsi, tv.WeibullPhi});
    t += labelLine(" Weibull Alpha and Beta (ASD):", {tv.WeibullAlpha, tv.WeibullBeta});
    t += labelLine(" Single dureri daily bag limit (DBL):", {static_cast<double>(tv.DBL)});
    t += labelLine(" Zeta (ASD trip length coefficient):", {tv.Zeta});
    t += labelLine(" Proportions of party sizes 1 to 3 in the fleet:",
                   {tv.PartyProp[1], tv.PartyProp[2], tv.PartyProp[3]});
    t += labelLine(" Rho (dureri skill coefficient):", {tv.Rho});
    t += kCrLf;
    t += " Probabilities of catching C fish per hour by party size 1 to 3 are:";
    t += kCrLf;
    t += kCrLf;
    return t + probabilityTable(tv);
}

void Enter_Simulations(ModelState& m) {
    m.settings.InitChoice = "S";
    // Makes the next RefreshSims start from the defaults, even if values were edited on an earlier
    // visit.
    m.sim.SimValuesSet = 0;
}

// Has to run before RefreshSims, whose defaults and wording depend on the form. Clearing
// SimPending keeps Done_Simulations from asking about a data set of an earlier visit.
void Load_Simulations(SimulationState& sim, const std::string& modelForm) {
    sim.SimPending = 0;
    sim.TrueValues.ModelForm = modelForm;
}

// The counterpart of Finish_Editing. The proportion of party size 1 and MaxCatch get no text,
// because they are derived from the other values when the texts are read back.
SimEditorTexts Sim_Editor_Texts(const SimTrueValues& tv) {
    auto g = [](double v) { return generalNumber(v); };
    SimEditorTexts e;
    e.nBoats = g(tv.SimNBoats);
    // Shows hours, not the stored value: 9 appears as "8", and Finish_Editing adds the 1 again.
    e.nHours = g(tv.SimMaxHoursPlus1 - 1);
    e.dbl = g(tv.DBL);
    e.propASD = g(tv.PropASD);
    e.propParty2 = g(tv.PartyProp[2]);
    e.propParty3 = g(tv.PartyProp[3]);
    e.zeta = g(tv.Zeta);
    e.rho = g(tv.Rho);
    for (std::size_t s = 1; s <= 3; ++s) {
        e.mu[s] = g(tv.SimMu[s]);
        e.sigma2[s] = g(tv.SimSigma2[s]);
    }
    e.misC[1] = g(tv.SimMisC[1]);
    e.misC[2] = g(tv.SimMisC[2]);
    e.psi = g(tv.WeibullPsi);
    e.phi = g(tv.WeibullPhi);
    e.alpha = g(tv.WeibullAlpha);
    e.beta = g(tv.WeibullBeta);
    return e;
}

// Values go straight into sim.TrueValues as they are read, and a return of false does not undo
// them. After a typo the boxes before it are already stored, while those after it keep their
// former values.
bool Finish_Editing(SimulationState& sim, const SimEditorTexts& e, Dialogs& dialogs) {
    SimTrueValues& tv = sim.TrueValues;
    bool raised[kEditErrorCount] = {};
    bool typo = false;
    // Each box in turn; the first that is no number (or no integer of 16 bits where one is
    // wanted) stops the reading.
    auto number = [&typo](const std::string& text, double& out) {
        double x = 0;
        // Once `typo` is set every later call fails too, and `out` is written only on success.
        if (typo || !parseNumber(text, x)) {
            typo = true;
            return false;
        }
        out = x;
        return true;
    };
    auto integer = [&](const std::string& text, double add, std::int16_t& out) {
        double x = 0;
        if (!number(text, x)) return false;
        // The sign is dropped, so "-5" counts as 5. `add` goes in before the range check, so 32767
        // hours plus 1 is refused instead of overflowing.
        const std::optional<std::int16_t> v = toInt16(std::fabs(x) + add);
        if (!v) {
            typo = true;
            return false;
        }
        out = *v;
        return true;
    };

    // Called on the spot, so that each return inside ends only the reading and control still
    // reaches the messages below.
    [&] {
        double x = 0;
        if (!integer(e.nBoats, 0, tv.SimNBoats)) return;
        if (tv.SimNBoats > kMaxBoats) {
            // The value is cut to the limit as well as reported, so the editor's texts made from
            // it afterwards show 10000.
            tv.SimNBoats = kMaxBoats;
            raised[kTooManyBoats] = true;
        }
        if (tv.SimNBoats == 0) raised[kNoBoats] = true;
        if (!integer(e.nHours, 1, tv.SimMaxHoursPlus1)) return;
        if (tv.SimMaxHoursPlus1 > kMaxHoursPlus1) {
            tv.SimMaxHoursPlus1 = kMaxHoursPlus1;
            raised[kTooManyHours] = true;
        }
        std::int16_t dbl = 0;
        if (!integer(e.dbl, 0, dbl)) return;
        // Tested on the limit as typed, before it is clamped. With a party of 3, 20000 gives
        // 60000, beyond 16 bits, and counts as a typo; 10000 gives 30000, passes here and is then
        // cut to 20 with its own message.
        if (!toInt16(tv.NDureris * static_cast<double>(dbl))) {
            typo = true;
            return;
        }
        // A party's prediction costs the square of its bag limit per hour: the limits offered
        // when simulating are the ones the simulator runs at.
        if (dbl < kMinBagLimit || dbl > kMaxBagLimit) {
            dbl = std::clamp(dbl, kMinBagLimit, kMaxBagLimit);
            raised[kBagLimit] = true;
        }
        tv.DBL = dbl;
        // Recomputed with each new bag limit, since the table and the simulation file report
        // MaxCatch.
        tv.MaxCatch = static_cast<std::int16_t>(tv.NDureris * dbl);
        if (!number(e.propASD, tv.PropASD)) return;
        if (outsideUnit(tv.PropASD)) raised[kASDProportion] = true;
        if (!number(e.propParty2, tv.PartyProp[2])) return;
        if (!number(e.propParty3, tv.PartyProp[3])) return;
        tv.PartyProp[1] = 1 - (tv.PartyProp[3] + tv.PartyProp[2]);
        // With both parts in 0..1 and a sum of at most 1, the share left for size 1 is also in
        // 0..1. Entries of 0.7 and 0.5 would leave it at -0.2.
        if (outsideUnit(tv.PartyProp[2]) || outsideUnit(tv.PartyProp[3]) ||
            tv.PartyProp[3] + tv.PartyProp[2] > 1) {
            raised[kPartyProportions] = true;
        }
        if (!number(e.zeta, tv.Zeta)) return;
        if (!number(e.rho, tv.Rho)) return;
        if (outsideUnit(tv.Rho)) raised[kRho] = true;
        // All three sizes are read and checked in either model form, so a bad rate for size 2 or 3
        // is reported even where RefreshSims will overwrite it.
        for (std::size_t s = 1; s <= 3; ++s) {
            if (!number(e.mu[s], x)) return;
            tv.SimMu[s] = std::fabs(x);
            if (!number(e.sigma2[s], x)) return;
            tv.SimSigma2[s] = std::fabs(x);
            // Mean 1 with variance 0.8 raises this error, mean 1 with variance 1 the next one, and
            // 0 with 0 neither.
            if (tv.SimSigma2[s] < tv.SimMu[s]) raised[kVarianceBelowMean] = true;
            // The negative binomial needs a variance above its mean; a mean of 0 catches
            // nothing whatever the variance.
            if (tv.SimSigma2[s] == tv.SimMu[s] && tv.SimMu[s] > 0) raised[kVarianceAtMean] = true;
        }
        for (std::size_t s = 1; s <= 2; ++s) {
            if (!number(e.misC[s], tv.SimMisC[s])) return;
            if (outsideUnit(tv.SimMisC[s])) raised[kMisclassified] = true;
        }
        // Pairs each text with the field it fills, in the order psi, phi, alpha, beta. Signs are
        // dropped here too.
        for (auto [text, value] :
             {std::pair{&e.psi, &tv.WeibullPsi}, std::pair{&e.phi, &tv.WeibullPhi},
              std::pair{&e.alpha, &tv.WeibullAlpha}, std::pair{&e.beta, &tv.WeibullBeta}}) {
            if (!number(*text, x)) return;
            *value = std::fabs(x);
        }
        // With no ASD boats the values typed for their Weibull distribution are replaced by 0 and
        // 1; the next test does the same for ASI when all boats are ASD. Both must follow the loop
        // above, which would otherwise overwrite them.
        if (tv.PropASD == 0) {
            tv.WeibullAlpha = 0;
            tv.WeibullBeta = 1;
        }
        if (tv.PropASD == 1) {
            tv.WeibullPsi = 0;
            tv.WeibullPhi = 1;
        }
    }();

    // A typo takes precedence: range errors raised before it are not shown, as the boxes after it
    // were never checked.
    if (typo) {
        dialogs.msgBox("There is an unspecified error in your data input, probably a typo",
                       vbOKOnly, kEditTitle);
        return false;
    }
    // Each raised error gets its own message box, so the user sees all of them in one pass.
    bool any = false;
    for (int i = 0; i < kEditErrorCount; ++i) {
        if (!raised[i]) continue;
        dialogs.msgBox(kEditMessages[i], vbOKOnly, kEditTitle);
        any = true;
    }
    if (any) return false;
    sim.SimValuesSet = 1;
    return true;
}

bool Simulate_Click(Workspace& ws, Platform& platform) {
    ModelState& m = ws.model;
    // An empty name marks the data about to be made as unsaved, which is what Done_Simulations
    // tests.
    m.settings.DataFileName.clear();
    m.settings.InitChoice = "S";
    // The model clears the parameter vector at once, so no fuse group needs applying.
    ModelCallVars& c = m.call;
    MODEL(m, platform,
          ModelCall{c.ModelF, ws.par.ParValue, ws.par.StepSize, ws.par.ParDesc, ws.par.LinkCode,
                    ws.par.NPar, 0, c.NObs, c.ModelGrad, c.ModelHess, c.NSample});
    // The data set was replaced: until the step ends the model is not initialized, and its
    // parameter set is a whole one of the model's parameters (all 0, unfused).
    ws.shell.InitializeAlready = false;
    // Comes after MODEL, because the size is the NPar that holds once the model has run.
    redim(ws.par.LinkCode, ws.par.NPar);
    for (long i = 1; i <= ws.par.NPar; ++i) ws.par.LinkCode[i] = "~";
    const bool ok = m.sim.SimFailed == 0;
    // A failed simulation is not pending, so Done_Simulations will not offer to save it.
    m.sim.SimPending = ok ? 1 : 0;
    return ok;
}

DoneStep Done_Simulations(Workspace& ws, Platform& platform, ResetWindows& windows) {
    ModelState& m = ws.model;
    // The question is asked only for a simulation that succeeded and has no file yet. SaveFirst
    // returns with nothing changed, so the caller can save and call again; a save that succeeded
    // has set the name and the question does not come back, while a cancelled one brings it up
    // again.
    if (m.settings.DataFileName.empty() && m.sim.SimPending == 1 &&
        platform.dialogs.msgBox("Do you want to save these simulated data?", vbYesNo,
                                "Last chance to save simulated data") == vbYes) {
        return DoneStep::SaveFirst;
    }
    Finish_Simulations(ws, platform, windows);
    Dim_Model_Arrays(m);
    // Cancel_Simulations restores the same choice, so the step leaves "R" behind either way once
    // it ends.
    m.settings.InitChoice = "R";
    return DoneStep::Finished;
}

void Finish_Simulations(Workspace& ws, Platform& platform, ResetWindows& windows) {
    ModelSettings& st = ws.model.settings;
    // Copied first, because Describe_Parameters works from these settings and the simulation keeps
    // its form in its own state until now. ParDesc is likewise sized to NPar before it is filled.
    st.ModelForm = ws.model.sim.TrueValues.ModelForm;
    redim(ws.par.ParDesc, ws.par.NPar);
    Describe_Parameters(st, ws.par.ParDesc);
    Reset_After_Initialization(ws, platform.status, InitializedBy::Simulation, windows);
    // The reset empties the data panel; a saved data set goes on being named there.
    if (!st.DataFileName.empty()) {
        platform.status.setPanel(0, 1, "Dureri data file name: " + st.DataFileName);
    }
}

void Cancel_Simulations(Workspace& ws) {
    ws.model.settings.InitChoice = "R";
    ws.model.sim.SimPending = 0;
    // A simulation of this step replaced the data set: the model has no parameter set.
    if (!ws.shell.InitializeAlready) ws.par = ParamSet{};
}

}  // namespace qv
