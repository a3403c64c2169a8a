// A Simplex window nobody looks at, for runs where only the result counts.
#pragma once

#include <string>

#include "minimize/simplex.h"

namespace qv::test {

class QuietSimplexView : public SimplexView {
public:
    void showEmpty() override {}
    void setInitialText(const std::string&) override {}
    void setProgressText(const std::string&) override {}
    void enableStop() override {}
    void setStopCaption(const std::string&) override {}
};

}  // namespace qv::test
