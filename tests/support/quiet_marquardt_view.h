// A Marquardt window nobody looks at, for runs where only the result counts.
#pragma once

#include <string>

#include "minimize/marquardt_view.h"

namespace qv::test {

class QuietMarquardtView : public MarquardtView {
public:
    void showWindow() override {}
    void setText(const std::string&) override {}
    void setStopEnabled(bool) override {}
    void setStopCaption(const std::string&) override {}
    void setPauseButtons(bool) override {}
    void closeWindow() override {}
};

}  // namespace qv::test
