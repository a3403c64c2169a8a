// The likelihood engine in its plain, literal form: every catch row from its ln-gamma terms,
// every convolution and overshoot sum term by term, every ASD survival power at every cell,
// every skill update rebuilding its row. Slow on purpose: it is the oracle the fast engine is
// checked and timed against. It carries the program's mended rules (a party mean of 0 puts
// every catch at 0, the "M or more" tail clamped at 0, survival 1 at hour 0 and for a scale
// of 0, both behaviour types starting from the base row, skipped tables zeroed) in their
// plainest form, and shares with the program only ln-gamma and the first steps of an
// evaluation (penalties and model variables).
#pragma once

#include <vector>

#include "model/gamma.h"
#include "model/model_state.h"

namespace qv::reference {

// How to run it. The disturbances serve a conditioning check. The ln-gamma series carries
// errors of about 1E-10 into every catch row, which add up over the hours; an accurate
// ln-gamma (the library's) shows what the engine's formulas give without them.
struct Options {
    double tail = 0;           // added to the "M or more" column of every catch row
    double survivalRatio = 0;  // added to every positive survival ratio S(h) / S(h - 1)
    double (*lnGamma)(double) = LnGamma;
};

void LnGamma_Table(ModelState& m, const std::vector<double>& means,
                   const std::vector<double>& variances, const Options& options);
void NegBin_Table(ModelState& m, const std::vector<double>& means,
                  const std::vector<double>& variances, const Options& options);
void Update_Skill(ModelState& m, int s, int h, double m0, double m1, double m2, double rho,
                  const std::vector<double>& means, const std::vector<double>& variances,
                  const Options& options);
void LnGamma_Table_Hour(ModelState& m, int s, int h, const Options& options);
void NegBin_Table_Hour(ModelState& m, int s, int h, const Options& options);
void Predict_Trips(ModelState& m, const std::vector<double>& means,
                   const std::vector<double>& variances, double psi, double phi, double alpha,
                   double beta, double zeta, const std::vector<double>& partyProps, double pASD,
                   double rho, const Options& options);
void Combine_Predictions(ModelState& m, double pASD);
void Calc_LnL(ModelState& m);

// One evaluation of the vector P (0..15) as the model entry makes it at a positive call
// code, with this engine; returns the objective and leaves the tables. It does not keep the
// best value. Use a model state of its own: it leaves the fast engine's caches cleared.
double Evaluate(ModelState& m, std::vector<double>& P, const Options& options = {});

}  // namespace qv::reference
