/*
 * Serves as the model's single entry point for a minimizer, which drives it by call codes: set up
 * a data set, evaluate a parameter vector, or write the summary. An evaluation first turns the
 * vector into model variables and collects penalties for values out of range, and runs the
 * likelihood engine only if there are none. The best vector and its objective are kept in the
 * model state between calls, so initialization has to come before evaluation.
 */
#include "model/model.h"

#include <cmath>

#include "common/arrays.h"
#include "common/number_text.h"
#include "model/calc_lnl.h"
#include "model/catch_tables.h"
#include "model/predict.h"
#include "model/read_data.h"
#include "model/simulate.h"
#include "model/summary.h"
#include "model/trip_end_table.h"

namespace qv {

namespace {

constexpr std::int16_t kParameters = 15;
// Multiplies the squared overshoot, so even a small violation dominates: 0.01 beyond a bound costs
// 0.0001 x 1E20 = 1E16.
constexpr double kPenaltyWeight = 1E20;

// Any InitChoice other than "S" or "R" keeps the data already in the state. After a failed read
// the arrays are not dimensioned, but the remaining setup still runs; the outcome stays in
// m.lastRead for the caller.
void initialize(ModelState& m, Platform& platform, const ModelCall& call) {
    if (m.settings.InitChoice == "S") Simulate_Data(m, platform);
    if (m.settings.InitChoice == "R") {
        m.lastRead = Read_Data(m.settings, m.data, m.vars);
        if (m.lastRead.status == ReadDataResult::Status::Ok) Dim_Model_Arrays(m);
    }
    m.work.observedReady = false;  // a new data set
    // Nothing an evaluation computed on the previous data set may be reported on this one.
    m.EvaluatedSinceInit = false;
    m.tables.ObsTable = {};
    m.tables.PredTable = {};
    m.tables.PredTableASI = {};
    m.tables.PredTableASD = {};
    call.NPar = kParameters;
    call.NObs = 0;
    // The sample size of the information criteria: the boat-trips of the data set.
    call.NSample = m.data.SimNBoats;
    // The vectors are indexed from 1 to match the parameter numbers.
    redim(m.vars.BestPar, kParameters);
    redim(call.Par, kParameters);
    redim(call.Step, kParameters);
    redim(call.Desc, kParameters);
    Describe_Parameters(m.settings, call.Desc);
}

// The likelihood engine on the model variables of the vector; leaves LnLSum.
void runEngine(ModelState& m) {
    // The order is fixed: the catch rows feed the predictions, the combined predictions fill the
    // table that Calc_LnL reads.
    ModelVariables& v = m.vars;
    NegBin_Table(m, v.Mu, v.Sigma2);
    Predict_Trips(m, v.Mu, v.Sigma2, v.Psi, v.Phi, v.Alpha, v.Beta, v.ModelZeta, v.ModelPartyProp,
                  v.ASDProp, v.ModelRho);
    Combine_Predictions(m, v.ASDProp);
    Calc_LnL(m);
}

void evaluate(ModelState& m, const ModelCall& call) {
    std::vector<double>& P = call.Par;
    ModelVariables& v = m.vars;
    setModelVariables(m, P, call.NPar);
    double F = 0;
    if (v.Penalty > 0) {
        // An inadmissible vector never reaches the engine. Its value lies above the best one so
        // far by the penalty, so the minimizer is pushed back without the cost of a prediction.
        F = v.BestF + v.Penalty;
    } else {
        runEngine(m);
        m.EvaluatedSinceInit = true;
        F = 2 * v.LnLSum + v.Penalty;  // the skill update may have added a penalty
    }
    call.F = F;
    // Call code 1 stores the vector whatever its value, which sets the baseline for later
    // comparisons; otherwise only a strict improvement replaces it, and a tie keeps the earlier
    // vector.
    if (F < v.BestF || call.CallCode == 1) {
        v.BestF = F;
        for (long i = 1; i <= call.NPar; ++i) v.BestPar[i] = P[i];
    }
}

}  // namespace

// Results go back through the fields of the call, which are written although the call itself is
// const.
void MODEL(ModelState& m, Platform& platform, const ModelCall& call) {
    if (call.CallCode == 0) {
        initialize(m, platform, call);
    } else if (call.CallCode > 0) {
        evaluate(m, call);
    } else if (call.CallCode == -1) {
        Write_Summary(m, platform, call.Step, call.NPar);
    }
    // Other negative codes: this model has no analytical derivatives.
}

// Not a pure conversion: it starts the penalty afresh for this vector and may write into P, so the
// caller's parameters can differ afterwards.
void setModelVariables(ModelState& m, std::vector<double>& P, std::int16_t NPar) {
    const long n = m.settings.NDureris;
    const bool formM = m.settings.ModelForm == "M";
    ModelVariables& v = m.vars;
    v.Penalty = 0;

    // With 15 parameters this covers 1 to 13. Parameter 14 may be negative, and 15 is tested
    // separately below against both bounds.
    for (long i = 1; i <= NPar - 2; ++i) {
        if (P[i] < 0) v.Penalty += P[i] * P[i] * kPenaltyWeight;
    }
    if (formM) {
        for (long i = 2; i <= 3; ++i) {
            if (P[i] > 1) v.Penalty += (1 - P[i]) * (1 - P[i]) * kPenaltyWeight;
        }
    }
    // Parameters 11 to 13 are proportions, hence the upper bound of 1.
    for (long i = 11; i <= NPar - 2; ++i) {
        if (P[i] > 1) v.Penalty += (1 - P[i]) * (1 - P[i]) * kPenaltyWeight;
    }
    if (P[15] > 1) v.Penalty += (1 - P[15]) * (1 - P[15]) * kPenaltyWeight;
    if (P[15] < 0) v.Penalty += P[15] * P[15] * kPenaltyWeight;

    if (formM) {
        // In this form all party sizes share one mean and one variance, which frees parameters 2
        // and 3 to carry the misclassification proportions.
        for (long s = 1; s <= n; ++s) v.Mu[s] = P[1];
        for (long s = 2; s <= n; ++s) v.MisC[s - 1] = P[s];
        for (long s = 1; s <= n; ++s) v.Sigma2[s] = P[4];
        P[5] = 0;
        P[6] = 0;
    } else {
        for (long s = 1; s <= n; ++s) v.Mu[s] = P[s];
        for (long s = 2; s <= n; ++s) {
            // A mean of 0 for a larger party stands for "same as a party of 1". Only the model
            // variable is filled in, so P keeps its 0; the variances below work the same way.
            if (v.Mu[s] == 0) v.Mu[s] = v.Mu[1];
        }
        for (long s = 1; s <= n; ++s) v.Sigma2[s] = P[s + 3];
        for (long s = 2; s <= n; ++s) {
            if (v.Sigma2[s] == 0) v.Sigma2[s] = v.Sigma2[1];
        }
    }

    // The negative binomial needs a variance above its mean; a variance of 0 is no exception.
    for (long s = 1; s <= n; ++s) {
        // A mean of 2 with a variance of 1.5 costs 0.25 x 1E20 and continues with 2.2. When the
        // two are equal the penalty is 0, so the vector can still be evaluated, with the raised
        // variance.
        if (v.Sigma2[s] <= v.Mu[s]) {
            const double gap = v.Sigma2[s] - v.Mu[s];
            v.Penalty += gap * gap * kPenaltyWeight;
            v.Sigma2[s] = 1.1 * v.Mu[s];
            P[s + 3] = 1.1 * P[s];
        }
    }

    v.Psi = P[7];
    v.Phi = P[8];
    v.Alpha = P[9];
    v.Beta = P[10];
    v.ASDProp = P[11];
    for (long s = 2; s <= n; ++s) v.ModelPartyProp[s] = P[s + 10];
    v.ModelZeta = P[14];
    v.ModelRho = P[15];

    v.PartySum = 0;
    for (long s = 2; s <= n; ++s) v.PartySum += v.ModelPartyProp[s];
    // Parties of 1 take the remainder: shares of 0.3 and 0.2 leave 0.5. Shares of 0.7 and 0.5 sum
    // to 1.2, where the absolute value gives 0.2 instead of a negative share and the next line
    // adds the penalty.
    v.ModelPartyProp[1] = std::fabs(1 - v.PartySum);
    if (v.PartySum > 1) v.Penalty += (1 - v.PartySum) * (1 - v.PartySum) * kPenaltyWeight;

    // The ASD boats are the rounded share, the ASI boats the rest, so both add up to the
    // fleet. A share out of range is penalized; its counts are those of the nearest bound.
    const double share = v.ASDProp > 1 ? 1 : (v.ASDProp > 0 ? v.ASDProp : 0);
    const std::int16_t N = m.data.SimNBoats;
    // Halves go to the even number: 5 boats at a share of 0.5 give 2.5, so 2 ASD and 3 ASI boats.
    v.NASD = static_cast<std::int16_t>(roundHalfEven(N * share));
    v.NASI = static_cast<std::int16_t>(N - v.NASD);
}

// Desc must already reach index 15; initialize sizes it just before the call.
void Describe_Parameters(const ModelSettings& settings, std::vector<std::string>& Desc) {
    const long n = settings.NDureris;
    if (settings.ModelForm == "M") {
        Desc[1] = "Mu (hourly catch rate) [0]";
        // With a single party size neither branch applies, and entries 2 and 3 are left as they
        // came in.
        if (n == 2) {
            Desc[2] = "Proportion of party size 1 misclassified as 2 [0]";
            Desc[3] = "Not needed for the current model assumptions [0]";
        } else if (n == 3) {
            Desc[2] = "Proportion of party size 1 misclassified as 3 [0]";
            Desc[3] = "Proportion of party size 2 misclassified as 3 [0]";
        }
        Desc[4] = "Sigma\u00b2 (hourly catch rate variance) [0]";
        Desc[5] = "Not needed for the current model assumptions [0]";
        Desc[6] = "Not needed for the current model assumptions [0]";
    } else {
        Desc[1] = "Mu (hourly catch rate) for a party of 1 [0]";
        Desc[2] = "Mu (hourly catch rate) for a party of 2 [0]";
        Desc[3] = "Mu (hourly catch rate) for a party of 3 [0]";
        Desc[4] = "Sigma\u00b2 (hourly catch rate variance) for a party of 1 [0]";
        Desc[5] = "Sigma\u00b2 (hourly catch rate variance) for a party of 2 [0]";
        Desc[6] = "Sigma\u00b2 (hourly catch rate variance) for a party of 3 [0]";
    }
    Desc[7] = "Psi [0 when parameter 11 is 1]";
    Desc[8] = "Phi [1 when parameter 11 is 1]";
    Desc[9] = "Alpha [0 when parameter 11 is 0]";
    Desc[10] = "Beta [1 when parameter 11 is 0]";
    Desc[11] = "Proportion of Dureri Success Dependent (ASD) boats [0 or 1]";
    Desc[12] = "Proportion of boats with a party of 2 [0]";
    Desc[13] = "Proportion of boats with a party of 3 [0]";
    Desc[14] = "Zeta (trip length coefficent) [0]";
    Desc[15] = "Rho (dureri skill coefficient)[0]";
}

void Model_Name(ModelVariables& vars) {
    vars.ModelName = "Tidemoor and Behaviour Model";
}

}  // namespace qv
