/*
 * Builds the last simulated fleet's data file as text in a report window and lets the user save
 * what stands there. The build yields to the event loop for each progress text, so a close can
 * arrive in the middle of it: closeEvent notes it in closeWaiting_, and showSimulation carries it
 * out once the text is in place.
 */
#include "model/ui/frmSaveSim.h"

#include <QMdiSubWindow>

#include "common/number_text.h"
#include "model/sim_file.h"
#include "shell/ui/frmMain.h"

namespace qv {

namespace {

ReportDesign saveSimDesign() {
    ReportDesign d;
    d.windowName = "frmSaveSim";
    d.caption = "Tidemoor simulation save";
    d.buttonName = "cmdSaveSim";
    d.buttonCaption = "&Save simulated data and parameter values as...";
    d.boxName = "rtbOut";
    d.leftTwips = 500;
    d.topTwips = 500;
    d.widthTwips = 5000;
    d.heightTwips = 8000;
    return d;
}

}  // namespace

frmSaveSim::frmSaveSim(frmMain& main) : frmReport(main, saveSimDesign()), main_(main) {
    // The simulated data file is saved as it stands, and it names the model's data file.
    saveButton()->disconnect(this);
    connect(saveButton(), &QPushButton::clicked, this, [this] { cmdSaveSim_Click(); });
}

void frmSaveSim::showSimulation() {
    Workspace& ws = main_.ws();
    Platform& platform = main_.platform();
    showWindow();
    building_ = true;
    setBuilding(true);
    {
        // The guard covers just this block, so the computation has ended before the panel is
        // cleared and a waiting close runs.
        const ComputationGuard running(ws);
        const std::string text =
            Sim_File_Text(ws.model.data, ws.model.sim.Made, [&platform](long boat) {
                platform.status.setPanel(
                    5, 1,
                    "Writing record for boat-trip # " + generalNumber(static_cast<double>(boat)));
                platform.events.yield();
            });
        setText(text, false);
    }
    platform.status.setPanel(5, 1, "");
    setBuilding(false);
    building_ = false;
    // This must come after building_ is cleared, because closeEvent would otherwise note the close
    // as waiting again.
    if (closeWaiting_) {
        closeWaiting_ = false;
        subWindow()->close();
    }
}

void frmSaveSim::closeEvent(QCloseEvent* event) {
    if (building_) closeWaiting_ = true;
    frmReport::closeEvent(event);
}

void frmSaveSim::cmdSaveSim_Click() {
    Save_Sim_File(main_.ws().model.settings, main_.platform(), text());
}

frmSaveSim& saveSimWindow(frmMain& main) {
    if (auto* w = main.findChild<frmSaveSim*>("frmSaveSim")) return *w;
    return *new frmSaveSim(main);
}

}  // namespace qv
