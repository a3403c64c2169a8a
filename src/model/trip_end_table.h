// The predicted trip-end table: boat-trips of the whole fleet by the hour in which they end
// and their recorded catch, with the hourly summaries of the prediction.
#pragma once

#include "model/model_state.h"

namespace qv {

// Mixes the per-party tables of Predict_Trips by the ASD proportion pASD and the party shares
// ModelPartyProp, moves misclassified bag-limit trips (form "M") to the full party's limit,
// and scales by the number of boat-trips: PredTable, PredTableASI, PredTableASD (0..H,
// 0..n x DBL), PredQuit, PredStill, PredMeanCatchStill and PredMeanCatchQuit (0..H).
void Combine_Predictions(ModelState& m, double pASD);

}  // namespace qv
