// What the caller of the results summary hands over to it. The model entry passes only the
// model's own state, so the algorithm file's name and the window the text goes to travel here.
#pragma once

#include <string>

namespace qv {

// The summary window as the summary writes into it while the text is being built.
class SummaryView {
public:
    virtual ~SummaryView() = default;
    // Shows the window (not modal) before the text is built.
    virtual void showSummary() = 0;
    // Replaces the window's text (lines ended by CR LF); the cursor goes to its end (the
    // interim display while the diagnostic runs) or to its top (the final display).
    virtual void setSummaryText(const std::string& text, bool cursorAtEnd) = 0;
};

struct SummaryRequest {
    std::string AlgFileName;      // the algorithm data file's path, for the summary's heading
    SummaryView* view = nullptr;  // none in the unit tests: the text is then only in OutText
};

}  // namespace qv
