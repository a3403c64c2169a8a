// A covariance run on an analytic objective, with the windows faked and the user's answers
// scripted: what the covariance tests share.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "evaluate/covariance.h"
#include "evaluate/covariance_snapshot.h"
#include "support/parameter_set.h"
#include "support/scripted_platform.h"

namespace qv::test {

// The windows as the calculation drives them.
class FakeCovarianceView : public CovarianceView {
public:
    explicit FakeCovarianceView(Workspace& ws) : ws_(ws) {}
    std::string progress;
    int starts = 0, stopsEnabled = 0, editorsShown = 0, displays = 0;
    // Runs while the editor is open, before it closes.
    std::function<void(Workspace&)> onEditor;

    void startRun() override { ++starts; }
    void appendProgress(const std::string& text) override { progress += text; }
    void enableStop() override { ++stopsEnabled; }
    void showEditor() override {
        ++editorsShown;
        if (onEditor) onEditor(ws_);
        ws_.shell.WindowClosed = -1;
    }
    void showDisplay() override { ++displays; }

private:
    Workspace& ws_;
};

struct ObjectiveCall {
    std::vector<double> vec;
    std::int32_t code;
};

class CovarianceTest : public ::testing::Test {
public:
    using Function = std::function<double(const std::vector<double>&)>;

    void setUp(const std::vector<double>& values, const std::vector<double>& steps) {
        setParameters(ws.par, ws.free, values, steps);
        redim(ws.eval.GridFactor, 3);
        redim(ws.eval.GridObjMean, 3);
        redim(ws.eval.GridObjSD, 3);
        Size_Covariance_Arrays(ws);
    }

    void use(Function f) {
        objective.evaluate = [this, f](std::vector<double>& vec, std::int32_t code) {
            calls.push_back({vec, code});
            if (onCall) onCall(calls.size());
            return f(vec);
        };
        objective.derivatives = [this](std::vector<double>& vec) {
            calls.push_back({vec, -2});
        };
    }

    // The answers of a numerical run up to the grids: factors as given, the constant, and the
    // optimistic question.
    void scriptNumerical(const std::vector<std::string>& factors, const std::string& constant,
                         bool optimistic) {
        sp.dialogs.push(answerMsg(vbNo, "analytically or numerically"));
        sp.dialogs.push(answerMsg(vbOK, "A covariance matrix is calculated"));
        for (const std::string& f : factors)
            sp.dialogs.push(answerInput(f, "Default grid factor for Grid "));
        sp.dialogs.push(answerMsg(vbYes, "Are these default grid factors OK?"));
        sp.dialogs.push(answerInput(constant, "Enter the constant"));
        sp.dialogs.push(answerMsg(optimistic ? vbYes : vbNo, "Choose the quicker option"));
    }

    CovarianceOutcome run() {
        CovarianceRun r{ws, sp.platform, view, objective};
        const CovarianceOutcome outcome = Covariance_Calculator(r);
        EXPECT_EQ(sp.dialogs.pending(), 0u);
        return outcome;
    }

    Workspace ws;
    ScriptedPlatform sp;
    FakeCovarianceView view{ws};
    MarquardtObjective objective;
    std::vector<ObjectiveCall> calls;
    std::function<void(std::size_t)> onCall;
};

}  // namespace qv::test
