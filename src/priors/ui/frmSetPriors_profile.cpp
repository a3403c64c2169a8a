// The priors editor's "&Profile prior distributions".
#include <QPointer>
#include <utility>
#include <vector>

#include "plots/ui/frmDistPlot.h"
#include "priors/prior_profile.h"
#include "priors/ui/frmPriorDists.h"
#include "priors/ui/frmSetPriors.h"
#include "shell/ui/frmMain.h"

namespace qv {

namespace {

// While it lives, every action of the menu bar is disabled (their shortcuts too); then each
// gets back the state it had.
class MenusHeld {
public:
    explicit MenusHeld(QMenuBar* bar) {
        for (QAction* a : bar->findChildren<QAction*>()) {
            held_.emplace_back(a, a->isEnabled());
            a->setEnabled(false);
        }
    }
    ~MenusHeld() {
        for (auto& [a, enabled] : held_)
            if (a) a->setEnabled(enabled);
    }
    MenusHeld(const MenusHeld&) = delete;
    MenusHeld& operator=(const MenusHeld&) = delete;

private:
    std::vector<std::pair<QPointer<QAction>, bool>> held_;
};

}  // namespace

void frmSetPriors::mnuProfile_Click() {
    Workspace& ws = main_.ws();
    Platform& platform = main_.platform();
    if (profiling_ || ws.computationRunning()) return;
    // A second profile would resize the arrays under the first, and closing the editor would
    // ask its questions inside the loop: both wait until this one is over.
    const ComputationGuard guard(ws);
    const MenusHeld menus(menuBar_);
    struct Profiling {
        bool& on;
        bool& editor;
        Profiling(bool& priorProfileOn, bool& profiling) : on(priorProfileOn), editor(profiling) {
            on = editor = true;
        }
        ~Profiling() { on = editor = false; }
    } profilingNow(ws.priors.PriorProfileOn, profiling_);

    const std::optional<PriorProfileRequest> request =
        Ask_PriorProfile(ws.priors, platform.dialogs, ws.par.NPar, currentParameter());
    if (!request) return;
    const ProfileStats stats = Run_PriorProfile(ws, platform, *request);
    Show_DistPlots(main_, stats);
    Save_PriorDists(main_, stats.EstEV, ws.eval.ProfMode, stats.EstDiff, stats.EstSE);
}

}  // namespace qv
