// What the rest of the program reads of the multi-model ranking window.
#pragma once

namespace qv {

struct RankState {
    bool RankFormOpen = false;
};

}  // namespace qv
