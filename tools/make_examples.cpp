// Makes the example files in examples/ with the program's own simulator, readers and writers:
//   fleet.sim  a simulated fleet of boat-trips with the true values in its trailer;
//   fleet.alg  algorithm data for it: starting values and step sizes of the free parameters;
//   fleet_phi.alg  the same with Phi held at the value the fleet was drawn with: a simpler
//              competitor for the ranking;
//   trips.dat  a fleet in the layout with dureris and lines: every trip with its party size
//              and one angling line per dureri;
//   trips.alg  algorithm data for the trips of single dureris in it.
// The random generator is the program's own, seeded from a clock that stands still, so the
// same files come out of every run. Each data file is read back through the reading window's
// logic with the settings examples/README.md gives, and its algorithm data are made from the
// descriptions the model gives for those settings.
//
//   make_examples <folder>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "common/number_text.h"
#include "model/read_data_form.h"
#include "model/sim_file.h"
#include "model/sim_forms.h"
#include "model/simulate.h"
#include "platform/system_platform.h"
#include "shell/alg_file.h"
#include "shell/text_file.h"
#include "shell/workspace.h"

namespace {

[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "make_examples: %s\n", what.c_str());
    std::exit(1);
}

// Nothing here asks the user anything: a message is a fault of the example.
class NoDialogs : public qv::Dialogs {
public:
    int msgBox(const std::string& text, int, const std::string& title) override {
        fail("unexpected message \"" + title + "\": " + text);
    }
    std::string inputBox(const std::string& prompt, const std::string&, const std::string&, int,
                         int) override {
        fail("unexpected question: " + prompt);
    }
    std::optional<std::string> openFile(const qv::FileDialogRequest& r) override {
        fail("unexpected file dialog: " + r.title);
    }
    std::optional<std::string> saveFile(const qv::FileDialogRequest& r) override {
        fail("unexpected file dialog: " + r.title);
    }
};

class NoEvents : public qv::EventLoop {
public:
    void yield() override {}
    void waitUntil(const std::function<bool()>&) override { fail("nothing to wait for"); }
};

class NoStatus : public qv::StatusBars {
public:
    void setPanel(int, int, const std::string&) override {}
    std::string panel(int, int) const override { return {}; }
    void showBar(int, bool) override {}
    bool barVisible(int) const override { return false; }
};

// A clock that stands still at a quarter past ten: the simulator seeds from it.
class StillClock : public qv::Clock {
public:
    qv::DateTime now() const override { return {2026, 6, 1, 10, 15, 0}; }
    double secondsSinceMidnight() const override { return 36900.0; }
    double monotonicSeconds() const override { return 1.0; }
};

class NoMenu : public qv::MenuView {
public:
    void setButtonEnabled(qv::MenuButton, bool) override {}
    void setButtonText(qv::MenuButton, const std::string&, const std::string&) override {}
    void focusButton(qv::MenuButton) override {}
    void setMenuVisible(bool) override {}
};

class NoWindows : public qv::ResetWindows {
public:
    void unloadDataWindows() override {}
    void showMainMenu() override {}
    qv::MenuView& mainMenu() override { return menu_; }

private:
    NoMenu menu_;
};

struct Machine {
    NoDialogs dialogs;
    NoEvents events;
    NoStatus status;
    StillClock clock;
    qv::SystemRandom random;
    qv::SilentBeeper beeper;
    qv::Platform platform{dialogs, events, status, clock, random, beeper};
};

void save(const std::string& path, const std::string& text) {
    std::string error;
    if (!qv::writeFileAtomically(path, text, &error)) fail(path + ": " + error);
    std::printf("%s\n", path.c_str());
}

// A fleet simulated as the simulation windows make it: the defaults of `modelForm` loaded,
// the editor's boxes changed by `edit` and accepted, then "&Simulate data".
qv::ModelState simulate(const std::string& modelForm,
                        const std::function<void(qv::SimEditorTexts&)>& edit, Machine& machine) {
    qv::Workspace ws;
    qv::Enter_Simulations(ws.model);
    qv::Load_Simulations(ws.model.sim, modelForm);
    qv::RefreshSims(ws.model.sim);
    qv::SimEditorTexts texts = qv::Sim_Editor_Texts(ws.model.sim.TrueValues);
    edit(texts);
    if (!qv::Finish_Editing(ws.model.sim, texts, machine.dialogs)) fail("values refused");
    qv::RefreshSims(ws.model.sim);
    if (!qv::Simulate_Click(ws, machine.platform)) fail("the simulation failed");
    return ws.model;
}

// Starting value and step size of one free parameter.
struct Start {
    int parameter;
    double value, step;
};

// Reads `dataFile` as the reading window's "C&ontinue" does with `choice`, then writes the
// algorithm data: the defaults, the fixed parameters at `fixed` and the free ones started at
// `free`.
void writeAlgorithmData(const std::string& dataFile, const qv::ReadDataChoice& choice,
                        const std::vector<std::pair<int, double>>& fixed,
                        const std::vector<Start>& free, const std::string& algFile,
                        Machine& machine) {
    qv::Workspace ws;
    ws.model.settings.InitChoice = "R";
    ws.model.settings.DataFileName = dataFile;
    NoWindows windows;
    if (qv::Continue_ReadData(ws, machine.platform, choice, windows) !=
        qv::ContinueOutcome::Initialized) {
        fail(dataFile + " does not read back");
    }
    qv::Default_Alg(ws.par, ws.alg);
    for (auto [i, value] : fixed) ws.par.ParValue[i] = value;
    for (const Start& s : free) {
        ws.par.ParValue[s.parameter] = s.value;
        ws.par.StepSize[s.parameter] = s.step;
    }
    save(algFile, qv::algFileText(ws.par, ws.alg));
}

// The simulated fleet: the defaults of the misclassification form ("M") with 800 boats, all
// of them ASI (their trip length does not depend on the catch), with a Psi that ends every
// trip within the 8 hours. Free: the catch rate and its variance, the misclassification of
// single dureris and the two Weibull parameters; in its competitor Phi is held.
void makeFleet(const std::string& folder, Machine& machine) {
    const qv::ModelState m = simulate(
        "M",
        [](qv::SimEditorTexts& e) {
            e.nBoats = "800";
            e.propASD = "0";
            e.psi = "0.05";
        },
        machine);
    const std::string sim = folder + "/fleet.sim";
    save(sim, qv::Sim_File_Text(m.data, m.sim.Made, [](long) {}));

    qv::ReadDataChoice choice;
    choice.simulatedLayout = true;
    choice.maxHours = "8";
    choice.dbl = "4";
    choice.dureris = "3";
    const qv::SimTrueValues& t = m.sim.Made;
    const std::vector<std::pair<int, double>> fixed = {
        {3, t.SimMisC[2]},    {9, t.WeibullAlpha},  {10, t.WeibullBeta}, {11, t.PropASD},
        {12, t.PartyProp[2]}, {13, t.PartyProp[3]}, {14, t.Zeta},        {15, t.Rho}};
    const std::vector<Start> free = {{1, 0.8, 0.08}, {2, 0.5, 0.05}, {4, 1.5, 0.15},
                                     {7, 0.03, 0.003}};
    std::vector<Start> withPhi = free;
    withPhi.push_back({8, 2.0, 0.2});
    writeAlgorithmData(sim, choice, fixed, withPhi, folder + "/fleet.alg", machine);
    std::vector<std::pair<int, double>> phiHeld = fixed;
    phiHeld.push_back({8, t.WeibullPhi});
    writeAlgorithmData(sim, choice, phiHeld, free, folder + "/fleet_phi.alg", machine);
}

// A fleet of the variable-rates form ("V") with 3000 boats, all of them ASD (a good catch
// makes their trips longer), its trips written with their party sizes: the layout of survey
// records, which carry the licensed dureris and the lines on board, one line per dureri.
// The algorithm data are for its trips of single dureris; free: the catch rate and its
// variance, the two Weibull parameters of ASD boats and Zeta.
void makeTrips(const std::string& folder, Machine& machine) {
    const qv::ModelState m = simulate(
        "V",
        [](qv::SimEditorTexts& e) {
            e.nBoats = "3000";
            e.propASD = "1";
        },
        machine);
    // Party s owns boats SimCumPartyCount(s - 1) + 1 .. SimCumPartyCount(s).
    auto field = [](double value) { return qv::RJust(qv::formatPattern(value, "####0"), 5); };
    std::string text = "Dureris,Lines,Hours,Catch\r\n";
    for (long s = 1; s <= m.settings.NDureris; ++s) {
        for (long b = m.sim.SimCumPartyCount[s - 1] + 1; b <= m.sim.SimCumPartyCount[s]; ++b) {
            const double party = static_cast<double>(s);
            text += field(party) + "," + field(party) + "," + field(m.data.Hours[b]) + "," +
                    field(m.data.Catch[b]) + "\r\n";
        }
    }
    const std::string dat = folder + "/trips.dat";
    save(dat, text);

    qv::ReadDataChoice choice;
    choice.maxHours = "8";
    choice.dbl = "4";
    choice.dureris = "1";
    choice.lines = "1";
    const qv::SimTrueValues& t = m.sim.Made;
    writeAlgorithmData(
        dat, choice, {{7, t.WeibullPsi}, {8, t.WeibullPhi}, {11, t.PropASD}, {15, t.Rho}},
        {{1, 0.3, 0.03}, {4, 0.5, 0.05}, {9, 0.05, 0.005}, {10, 3.0, 0.3}, {14, -0.2, 0.1}},
        folder + "/trips.alg", machine);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) fail("usage: make_examples <folder>");
    const std::string folder = argv[1];
    Machine machine;
    makeFleet(folder, machine);
    makeTrips(folder, machine);
    return 0;
}
