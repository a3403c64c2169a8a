// A workspace with a small parameter set, the scripted platform and a view that records what
// the Simplex writes into its window, for runs on analytic objectives.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/arrays.h"
#include "minimize/simplex.h"
#include "shell/fuse_groups.h"
#include "support/parameter_set.h"
#include "support/scripted_platform.h"

namespace qv::test {

class RecordingSimplexView : public SimplexView {
public:
    explicit RecordingSimplexView(const SimplexState& s) : s_(s) {}
    int shows = 0;
    int stopEnables = 0;
    std::string stopCaption;
    std::string initialText;
    std::vector<std::string> progressTexts;
    std::vector<std::int32_t> progressIterations;  // NIterations at each lower-pane text

    void showEmpty() override {
        ++shows;
        initialText.clear();
        progressTexts.clear();
        progressIterations.clear();
    }
    void setInitialText(const std::string& text) override { initialText = text; }
    void setProgressText(const std::string& text) override {
        progressTexts.push_back(text);
        progressIterations.push_back(s_.NIterations);
    }
    void enableStop() override { ++stopEnables; }
    void setStopCaption(const std::string& caption) override { stopCaption = caption; }

private:
    const SimplexState& s_;
};

struct SimplexFixture {
    Workspace ws;
    ScriptedPlatform sp;
    RecordingSimplexView view{ws.minimize.simplex};
    // Every evaluation's call code and vector, after the fuse groups were applied.
    std::vector<std::int32_t> codes;
    std::vector<std::vector<double>> vectors;

    // A parameter set of values and steps, unfused unless codes are given, sized as the
    // model's initialization sizes it, with the Simplex's arrays to match.
    void setParameters(const std::vector<double>& values, const std::vector<double>& steps,
                       const std::vector<std::string>& links = {}) {
        test::setParameters(ws.par, ws.free, values, steps, links);
        const auto n = static_cast<std::int16_t>(values.size());
        SimplexState& s = ws.minimize.simplex;
        redim(s.VertexF, n + 1);
        redim(s.ModelPar, n);
        redim(s.TrialPoint, n);
        redim(s.ExtPoint, n);
        ws.shell.SimplexBuilt = 0;
    }

    // The objective as the program builds it, with f in place of the model: the fuse groups
    // applied to the vector, then f; every call is recorded.
    ObjectiveFn objective(std::function<double(const std::vector<double>&)> f) {
        return [this, f](std::vector<double>& vec, std::int32_t code) {
            Apply_Fuses(vec, ws.par, ws.fuse, ws.eval);
            codes.push_back(code);
            vectors.push_back(vec);
            return f(vec);
        };
    }

    SimplexOutcome run(const ObjectiveFn& objective) {
        EXPECT_TRUE(Simplex_Prepare(ws));
        return Simplex_Minimize(ws, sp.platform, view, objective);
    }

    double best() const { return ws.minimize.simplex.VertexF[ws.minimize.simplex.LowVertex]; }
};

inline double rosenbrock(const std::vector<double>& x) {
    const double a = 1 - x[1];
    const double b = x[2] - x[1] * x[1];
    return a * a + 100 * b * b;
}

}  // namespace qv::test
