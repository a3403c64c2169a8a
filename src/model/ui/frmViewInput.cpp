/*
 * Previews the chosen data file in a report window whose text can be edited and saved again. The
 * caller passes preview a callback that regains control when the window closes, or straight away
 * when the file cannot be read.
 */
#include "model/ui/frmViewInput.h"

#include "model/sim_file.h"
#include "shell/ui/frmMain.h"

namespace qv {

namespace {

ReportDesign viewInputDesign() {
    ReportDesign d;
    d.windowName = "frmViewInput";
    d.caption = "Tidemoor input data re-save";
    d.buttonName = "cmdViewInput";
    d.buttonCaption = "&Re-save input data as...";
    d.boxName = "rtbOut";
    d.leftTwips = 500;
    d.topTwips = 500;
    d.widthTwips = 4000;
    d.heightTwips = 8000;
    return d;
}

}  // namespace

frmViewInput::frmViewInput(frmMain& main) : frmReport(main, viewInputDesign()), main_(main) {
    // The previewed file is re-saved as it stands, without a report's heading.
    saveButton()->disconnect(this);
    // The button's earlier connections to this window are gone by now, so a click runs this save
    // alone.
    connect(saveButton(), &QPushButton::clicked, this, [this] { cmdViewInput_Click(); });
    setOnClosed([this] {
        if (back_) back_();
    });
}

void frmViewInput::preview(std::function<void()> back) {
    Platform& platform = main_.platform();
    const std::string& path = main_.ws().model.settings.DataFileName;
    platform.status.setPanel(5, 1, "One moment please...");
    std::string error;
    const std::optional<PreviewText> shown = Preview_Text(path, &error);
    platform.status.setPanel(5, 1, "");
    // On failure the window is neither shown nor changed, and back_ keeps its old value; the new
    // callback is called directly.
    if (!shown) {
        platform.dialogs.msgBox("The data file\r\n" + path + "\r\ncannot be previewed: " + error,
                                vbOKOnly + vbExclamation, "View the data?");
        back();
        return;
    }
    back_ = std::move(back);
    showWindow();
    setText(shown->text, false);
    // The note comes after the text is set, so the message box stands over the preview it speaks
    // of.
    if (!shown->note.empty()) {
        platform.dialogs.msgBox(shown->note, vbOKOnly + vbInformation, "Data preview");
    }
}

void frmViewInput::cmdViewInput_Click() {
    Resave_Input_Data(main_.ws().model.settings, main_.platform().dialogs, text());
}

frmViewInput& viewInputWindow(frmMain& main) {
    if (auto* w = main.findChild<frmViewInput*>("frmViewInput")) return *w;
    return *new frmViewInput(main);
}

}  // namespace qv
