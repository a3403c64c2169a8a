// The ranking and averaging results file (*.mms): the count of models, a header, one
// fixed-column line per ranked model, and the averaging text when one is shown.
#pragma once

#include <string>

#include "rank/model_table.h"

namespace qv {

// The file's text from slot 2 (the ranked order), every line ended by CR LF.
std::string rankingFileText(const RankForm& form);

}  // namespace qv
