// The results summary window: the report window that shows the model's summary, from which
// the (possibly edited) text is saved as a *.qvo file.
#pragma once

#include "model/summary_state.h"
#include "shell/ui/frmReport.h"

namespace qv {

class frmMain;
class frmMenu;

class frmSummary : public frmReport, public SummaryView {
    Q_OBJECT
public:
    // Its closing shows the main menu again.
    explicit frmSummary(frmMain& main);

    void showSummary() override { showWindow(); }
    void setSummaryText(const std::string& text, bool cursorAtEnd) override {
        setText(text, cursorAtEnd);
    }
};

// The main window's one summary window, made the first time it is asked for.
frmSummary& summaryWindow(frmMain& main);

// The main menu's results button: the run windows and the main menu give way and the
// "&Application" menu is disabled while the summary is built (meanwhile the summary window
// can be neither saved nor closed); the menu comes back when the summary window closes.
void cmdUserSummary_Click(frmMenu& menu);

}  // namespace qv
