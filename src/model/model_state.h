// The model's settings, its trip data and the tables of the likelihood engine.
#pragma once

namespace qv {

struct ModelState {};

}  // namespace qv
