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

// The ln-gamma the catch rows are built from: the program's series, whose errors of about
// 1E-10 reach every row and add up over the hours, or an accurate one (the library's), which
// shows what the engine's formulas give without them.
using LnGammaFn = double (*)(double);

void LnGamma_Table(ModelState& m, const std::vector<double>& means,
                   const std::vector<double>& variances, LnGammaFn lnGamma);
void NegBin_Table(ModelState& m, const std::vector<double>& means,
                  const std::vector<double>& variances);
void Update_Skill(ModelState& m, int s, int h, double m0, double m1, double m2, double rho,
                  const std::vector<double>& means, const std::vector<double>& variances,
                  LnGammaFn lnGamma);
void LnGamma_Table_Hour(ModelState& m, int s, int h, LnGammaFn lnGamma);
void NegBin_Table_Hour(ModelState& m, int s, int h);
void Predict_Trips(ModelState& m, const std::vector<double>& means,
                   const std::vector<double>& variances, double psi, double phi, double alpha,
                   double beta, double zeta, const std::vector<double>& partyProps, double pASD,
                   double rho, LnGammaFn lnGamma);
void Combine_Predictions(ModelState& m, double pASD);
void Calc_LnL(ModelState& m);

// One evaluation of the vector P (0..15) as the model entry makes it at a positive call
// code, with this engine; returns the objective and leaves the tables. It does not keep the
// best value. Give it a model state of its own: it leaves the fast engine's caches cleared.
double Evaluate(ModelState& m, std::vector<double>& P, LnGammaFn lnGamma = LnGamma);

}  // namespace qv::reference
