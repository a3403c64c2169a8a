/*
 * Walks the user through leaving the program, then ends it. Quit_Sequence decides by message boxes
 * and the save callbacks it is handed. On true its caller goes on to endProgram, whose callback in
 * the program is terminateProcess.
 */
#include "shell/quit_sequence.h"

#include <cstdio>
#include <cstdlib>

namespace qv {

namespace {

// Asked when an offered save did not happen: Yes quits all the same, No stays.
bool quitAnyway(Dialogs& dialogs, const char* what) {
    return dialogs.msgBox(std::string("The ") + what + " could not be saved.\r\n\r\n" +
                              "Quit Quorvane anyway?",
                          vbYesNo + vbQuestion + vbDefaultButton2, "Exit Quorvane") == vbYes;
}

}  // namespace

bool anyPriorSet(const ParamSet& par, const PriorSet& priors) {
    // Entry 0 is skipped because parameters count from 1. With NPar 3 and a PriorCode of size 3,
    // entries 1 and 2 are looked at.
    for (int i = 1; i <= par.NPar && i < static_cast<int>(priors.PriorCode.size()); ++i) {
        const std::string& code = priors.PriorCode[i];
        if (!code.empty() && code != "U") return true;
    }
    return false;
}

bool Quit_Sequence(const ParamSet& par, const PriorSet& priors, Dialogs& dialogs,
                   const std::function<SaveResult()>& saveAlg,
                   const std::function<SaveResult()>& savePriors) {
    if (dialogs.msgBox("Do you want to quit Quorvane?", vbYesNo + vbQuestion + vbDefaultButton2,
                       "Exit Quorvane") != vbYes) {
        return false;
    }
    // saveAlg runs only after a Yes. A cancelled save lets the quit go on, since only Failed leads
    // to the second question.
    if (dialogs.msgBox("Save algorithm data?", vbYesNo + vbQuestion,
                       "What about algorithm data?") == vbYes &&
        saveAlg() == SaveResult::Failed && !quitAnyway(dialogs, "algorithm data")) {
        return false;
    }
    if (anyPriorSet(par, priors) && dialogs.msgBox("Save Bayesian priors?", vbYesNo + vbQuestion,
                                                   "What about Bayesian priors?") == vbYes) {
        SaveResult saved = savePriors ? savePriors() : SaveResult::Failed;
        if (saved == SaveResult::Failed && !quitAnyway(dialogs, "Bayesian priors")) return false;
    }
    return true;
}

void endProgram(Workspace& ws, const std::function<void()>& end) {
    // The log is closed first because `end` may never return.
    ws.log.close();
    ws.shell.LogOpen = 0;
    if (end) end();
}

void terminateProcess() {
    // _Exit does not flush the standard streams itself, so buffered output would be lost without
    // this.
    std::fflush(nullptr);
    std::_Exit(0);
}

}  // namespace qv
