// The trip data reader and the sizing of the likelihood engine's arrays.
#pragma once

#include "model/model_state.h"

namespace qv {

// Reads settings.DataFileName in the layout settings.DataKind into `data`, filtered by the
// settings; shows nothing: the caller reports a failure. A failed read (unreadable, empty or
// of the other layout) leaves an empty data set, which the caller must not initialize on.
ReadDataResult Read_Data(ModelSettings& settings, TripData& data, ModelVariables& vars);

// Sizes and clears every hour-, party- and catch-indexed array of the engine.
void Dim_Model_Arrays(ModelState& m);

}  // namespace qv
