// The Marquardt minimizer on analytic objectives: convergence, its derivatives, its stop
// rules, interrupts, the derivative pause and its report texts.
#include "minimize/marquardt.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "minimize/marquardt_derivatives.h"
#include "minimize/marquardt_report.h"
#include "minimize/marquardt_search.h"
#include "minimize/objective.h"
#include "shell/fuse_groups.h"
#include "support/parameter_set.h"
#include "support/scripted_platform.h"

namespace qv {
namespace {

using test::answerMsg;

// The window as the minimizer drives it.
class FakeView : public MarquardtView {
public:
    // The fields below are a plain record of the last state the minimizer asked for, plus a few
    // counters. Nothing resets them between runs, so a test that runs the minimizer more than once
    // in its body assigns a new FakeView first when it checks flags or counts texts.
    bool open = false;
    std::string text;
    std::vector<std::string> texts;  // every text put into the window
    bool stopEnabled = false;
    std::string stopCaption;
    bool pauseShown = false;
    int pausesShown = 0;
    int closes = 0;

    // Clearing the window here does not add to texts. The empty entry that tests skip as texts[0]
    // comes from a setText call, so the first progress text is texts[1], and a size of 2 means
    // that it has just been written.
    void showWindow() override {
        open = true;
        text.clear();
        stopEnabled = false;
    }
    void setText(const std::string& t) override {
        open = true;
        text = t;
        texts.push_back(t);
    }
    void setStopEnabled(bool enabled) override { stopEnabled = enabled; }
    void setStopCaption(const std::string& caption) override { stopCaption = caption; }
    // Only the calls that show the buttons are counted, not those that hide them, so pausesShown
    // equals the number of pauses begun.
    void setPauseButtons(bool shown) override {
        pauseShown = shown;
        if (shown) ++pausesShown;
    }
    void closeWindow() override {
        open = false;
        ++closes;
    }
};

using Function = std::function<double(const std::vector<double>&)>;

// One model evaluation: a copy of the parameter vector as it was passed in, with element 0 unused
// because parameters count from 1, and the call code that came with it.
struct Call {
    std::vector<double> vec;
    std::int32_t code;
};

// The minimum is 3 at (1, -2), where a and b are both zero. The second derivatives are constant, 2
// and 4 with a cross term of 0.5, so the matrix is positive definite (2 x 4 - 0.25 = 7.75) and an
// undamped Newton step lands on the minimum from any start.
double quadratic(const std::vector<double>& x) {
    const double a = x[1] - 1, b = x[2] + 2;
    return a * a + 2 * b * b + 0.5 * a * b + 3;
}

// The exact minimum is 0 at (1, 1), at the end of a curved valley along x2 = x1^2. The factor of
// 100 makes the valley steep across and flat along, so runs from (-1.2, 1) need many iterations
// and leave time for limits, pauses and interrupts to act.
double rosenbrock(const std::vector<double>& x) {
    const double a = x[2] - x[1] * x[1], b = 1 - x[1];
    return 100 * a * a + b * b;
}

// Each test calls setUp itself, with a lower-case s, since it is not the hook that the test
// framework runs. It queues the message box answers before the run, because the boxes appear while
// Marquardt_Minimize is still working. Calling setUp again rebuilds the parameters but leaves
// calls, view, the shown dialogs and the profile flags alone, so loops over cases reset the ones
// they depend on.
class MarquardtTest : public ::testing::Test {
protected:
    // A parameter set of the given values and steps, fused nowhere, numerical derivatives.
    void setUp(std::vector<double> values, std::vector<double> steps) {
        // A step of 0 marks a parameter as fixed, so the steps decide which parameters the free
        // index contains. The arrays are sized last, after the free index and the derivative mode
        // are set. A test that switches to analytical derivatives before a run sizes them again.
        test::setParameters(ws.par, ws.free, values, steps);
        Build_FuseGroups(ws.par, ws.fuse);
        Build_FreeIndex(ws.par, ws.free, ws.eval);
        m().DerivMode = "N";
        m().ShowDerivs = false;
        Marquardt_SizeArrays(ws);
    }

    MarquardtState& m() { return ws.minimize.marquardt; }

    // Point 2 of a profile of 5 points over parameter 3, or outside a profile.
    void atProfilePoint(bool on) {
        ws.eval.MLProfileOn = on;
        ws.eval.NProfPoints = 5;
        ws.eval.ProfPoint = 2;
        ws.eval.ProfPar = 3;
        redim(ws.eval.ProfNegLnL, 5);
        redim(ws.eval.ProfX, 5);
    }

    // A run that no longer stops is ended by values that are not finite.
    void use(Function f) {
        // The call is recorded before f is evaluated, so inside f the size of calls already
        // includes the current call: it is 40 during the 40th evaluation. The vector is copied at
        // that moment and later changes by the minimizer do not reach the record.
        objective.evaluate = [this, f](std::vector<double>& vec, std::int32_t code) {
            calls.push_back({vec, code});
            return calls.size() > 100000 ? std::numeric_limits<double>::quiet_NaN() : f(vec);
        };
        objective.derivatives = [](std::vector<double>&) {};  // this model has none
    }

    // Calls are appended to whatever the vector already holds. A test that indexes calls after a
    // second run must clear it first.
    void run(Function f) {
        use(std::move(f));
        MarquardtContext cx{ws, sp.platform, objective, view};
        Marquardt_Minimize(cx);
    }

    // For tests that replace part of the objective after use(), or that call a single stage of the
    // minimizer instead of the whole run.
    MarquardtContext context() { return MarquardtContext{ws, sp.platform, objective, view}; }

    std::vector<std::string> titles() const {
        std::vector<std::string> out;
        for (const auto& d : sp.dialogs.shown()) out.push_back(d.title);
        return out;
    }

    Workspace ws;
    test::ScriptedPlatform sp;
    FakeView view;
    MarquardtObjective objective;
    std::vector<Call> calls;
};

// The first string is looked for in the text of a message box, the other two in its title, which
// is why they are passed to answerMsg in different positions.
const char* const kMinimumFound = "Minimum found using Marquardt!";
const char* const kStopped = "Marquart minimization stopped";
const char* const kFrustration = "Marquardt quits in frustration";

TEST_F(MarquardtTest, QuadraticConvergesInAFewIterationsToItsExactMinimum) {
    setUp({0, 0}, {1, 1});
    sp.dialogs.push(answerMsg(vbOK, kMinimumFound, "Marquardt minimum"));
    run(quadratic);
    EXPECT_NEAR(ws.par.ParValue[1], 1, 1e-7);
    EXPECT_NEAR(ws.par.ParValue[2], -2, 1e-7);
    EXPECT_LE(m().NIterations, 4);
    EXPECT_EQ(ws.free.FreeValue[1], ws.par.ParValue[1]);

    // Call codes: the counted evaluations pass 1, 2, 3, ... (the start, 6 derivative offsets
    // per iteration, the trials); the axial search (4 points) and the final call pass 1.
    std::int32_t expected = 1;
    // Code 1 at any index above 0 marks an evaluation outside the count. The others must continue
    // the sequence without a gap: the start is 1, the first six offsets are 2 to 7 and the first
    // trial is 8. After the loop expected is one past the last code used, hence NF is expected -
    // 1.
    int uncounted = 0;
    for (std::size_t i = 0; i < calls.size(); ++i) {
        if (i > 0 && calls[i].code == 1) {
            ++uncounted;
            continue;
        }
        EXPECT_EQ(calls[i].code, expected++) << "call " << i;
    }
    // Two free parameters, each moved up and down once by the axial search, give 4 evaluations,
    // and the final call at the minimum makes 5. A rejected verification would repeat the search
    // and raise this number, so the sum also shows that the first verification succeeded.
    EXPECT_EQ(uncounted, 2 * 2 + 1);
    EXPECT_EQ(ws.minimize.NF, expected - 1);
    EXPECT_EQ(calls[1].code, 2);  // derivatives follow the start at once

    EXPECT_TRUE(view.open);
    EXPECT_FALSE(view.stopEnabled);
    // rfind with a start position of 0 can match only at the beginning, so this checks that the
    // text starts with the report and not merely that it contains it.
    EXPECT_EQ(view.text.rfind("\nMinimum of 3. found at these 2 adjusted parameter values:\n\n", 0),
              0u);
    EXPECT_NE(
        view.text.find("This result required " + std::to_string(m().NIterations) +
                       " iterations and " + std::to_string(ws.minimize.NF) + " function calls\n"),
        std::string::npos);
    EXPECT_EQ(m().MarquardtInterrupt, 0);
    for (int p = 1; p <= 4; ++p) EXPECT_EQ(sp.status.panel(5, p), "") << "panel " << p;
}

// Near the minimum the relative offsets of the numerical gradient (h = 0.001 x) err by
// h^2 / 6 x f_xxx = 4E-4 x^3 in x and not at all in y (f is quadratic in y), so the run ends
// where that gradient vanishes: y = x^2 and 2 (1 - x) = 4E-4 x^3, x = 0.99980012.
TEST_F(MarquardtTest, PriorsMoveTheMinimumToThePosteriorMode) {
    // The quadratic above in units of twice the -ln[L] (InvLikeConst 2) with a normal prior
    // of mean 3 and SD 0.5 on x1, which adds 4 (x1 - 3)^2: the gradient 2a + 0.5b + 8(x1 - 3)
    // and 4b + 0.5a vanish at a = 16 / 9.9375 (a = x1 - 1, b = x2 + 2 = -a / 8).
    setUp({0, 0}, {1, 1});
    // All priors are first made uniform and unbounded, then parameter 1 alone is overridden. In
    // the other order the normal prior would be overwritten.
    setUniformUnbounded(ws.priors, 2);
    ws.priors.PriorCode[1] = "N";
    ws.priors.PriorMean1[1] = 3;
    ws.priors.PriorSD1[1] = 0.5;
    ws.priors.PriorsOn = true;
    ws.eval.InvLikeConst = 2;
    sp.dialogs.push(answerMsg(vbOK, kMinimumFound, "Marquardt minimum"));
    run([this](const std::vector<double>& x) { return addPriorTerm(ws, x, quadratic(x)); });
    // From the second equation b = -a / 8, and the first becomes 2a - a/16 + 8(a - 2) = 0, so
    // 9.9375 a = 16 and a = 1.61006. The prior thus pulls x1 from 1 to about 2.610, and the cross
    // term moves x2 from -2 to about -2.201.
    const double a = 16 / 9.9375;
    EXPECT_NEAR(ws.par.ParValue[1], 1 + a, 1e-7);
    EXPECT_NEAR(ws.par.ParValue[2], -2 - a / 8, 1e-7);
}

TEST_F(MarquardtTest, RosenbrockFromTheClassicalStartReachesItsMinimum) {
    setUp({-1.2, 1}, {0.1, 0.1});
    // A tight tolerance is needed because the floor of the valley is so flat: a looser one could
    // stop the run at a point further than 1e-7 from where the numerical gradient vanishes.
    ws.alg.Tolerance = 1e-12;
    sp.dialogs.push(answerMsg(vbOK, kMinimumFound));
    run(rosenbrock);
    double x = 1;
    // Solves 2 (1 - x) = 4E-4 x^3 by repeated substitution. The first pass gives 0.9998 and the
    // second 0.99980012. Each pass shrinks the error by a factor of about 6E-4, so 20 passes are
    // far more than double precision needs.
    for (int i = 0; i < 20; ++i) x = 1 - 2e-4 * x * x * x;
    EXPECT_NEAR(ws.par.ParValue[1], x, 1e-7);
    EXPECT_NEAR(ws.par.ParValue[2], x * x, 2e-7);
    EXPECT_LT(m().NIterations, 100);
}

// f = exp(x) + x^2 y^3 + y sin(z) at (0.5, -1.5, 0): a positive, a negative and a zero value,
// so the offsets are +-0.0005, x 1.001 / x 0.999 of -1.5, and +-0.001 absolutely.
TEST_F(MarquardtTest, NumericalDerivativesAgreeWithTheExactOnesWithinTheirTruncationError) {
    setUp({0.5, -1.5, 0}, {1, 1, 1});
    use([](const std::vector<double>& v) {
        return std::exp(v[1]) + v[1] * v[1] * std::pow(v[2], 3) + v[2] * std::sin(v[3]);
    });
    const double x = 0.5, y = -1.5, z = 0;
    // The value at the centre is computed here and handed to both functions, so the 12 calls
    // expected below are offsets only: two for each of the 6 pairs (i, j) with i <= j. The
    // positions checked fit the order x, xy, xz, y, yz, z. HessianCalls must come before
    // NumericalHessian, which works out the derivatives.
    const double F0 = std::exp(x) + x * x * y * y * y + y * std::sin(z);
    MarquardtContext cx = context();
    Marquardt_HessianCalls(cx, F0, 0.001);
    Marquardt_NumericalHessian(cx, F0, 0.001);

    ASSERT_EQ(calls.size(), 12u);  // NFree x (NFree + 1)
    for (std::size_t i = 0; i < calls.size(); ++i)
        EXPECT_EQ(calls[i].code, static_cast<std::int32_t>(i) + 1);
    // The diagonal pair of y moves y alone, away from zero first: -1.5015, then -1.4985.
    EXPECT_DOUBLE_EQ(calls[6].vec[2], -1.5 * 1.001);
    EXPECT_DOUBLE_EQ(calls[7].vec[2], -1.5 * 0.999);
    // Exact equality is intended. A parameter that is not being moved must have its start value to
    // the last bit, so the earlier offsets of x have to be undone by restoring the value, since
    // adding and subtracting an offset could leave a rounding error.
    EXPECT_EQ(calls[6].vec[1], x);
    EXPECT_EQ(calls[6].vec[3], z);
    // The pair (y, z) moves both together.
    EXPECT_DOUBLE_EQ(calls[8].vec[2], -1.5 * 1.001);
    EXPECT_DOUBLE_EQ(calls[8].vec[3], 0.001);

    // Element 0 is padding, so that the indices match the parameter numbers. At this point the
    // gradient is about (-1.726, 1.6875, -1.5).
    const double grad[4] = {0, std::exp(x) + 2 * x * y * y * y, 3 * x * x * y * y + std::sin(z),
                            y * std::cos(z)};
    const double hess[4][4] = {
        {0, 0, 0, 0},
        {0, std::exp(x) + 2 * y * y * y, 6 * x * y * y, 0},
        {0, 6 * x * y * y, 6 * x * x * y, std::cos(z)},
        {0, 0, std::cos(z), -y * std::sin(z)},
    };
    // Central differences err by about h^2 times the third derivatives (all below 30 here).
    const MarquardtState& s = m();
    for (int i = 1; i <= 3; ++i) {
        EXPECT_NEAR(s.FreeGrad[i], grad[i], 1e-5) << "gradient " << i;
        for (int j = 1; j <= 3; ++j)
            EXPECT_NEAR(s.matrix.FreeHess(i, j), hess[i][j], 1e-4) << "hessian " << i << j;
    }
    EXPECT_EQ(sp.status.panel(5, 1), "Hessian function call 12 of 12");
}

TEST_F(MarquardtTest, ANonFiniteTrialValueIsAFailedStep) {
    // Call 4 is the first trial point (after the start and the two derivative offsets).
    for (double bad :
         {std::numeric_limits<double>::quiet_NaN(), -std::numeric_limits<double>::infinity()}) {
        // The two values fail in different ways. NaN makes every ordered comparison false, while
        // minus infinity is below any finite value and would be taken as a great improvement by a
        // plain comparison.
        SCOPED_TRACE(bad);
        setUp({0}, {1});
        calls.clear();
        sp.dialogs.push(answerMsg(vbOK, kMinimumFound));
        use([](const std::vector<double>& v) { return (v[1] - 1) * (v[1] - 1); });
        // This copy is the recording function made by use(), so the wrapper below still logs each
        // call. Only one evaluation is spoilt, because the counted codes never repeat and the
        // uncounted ones pass 1.
        ObjectiveFn finite = objective.evaluate;
        objective.evaluate = [&](std::vector<double>& v, std::int32_t code) {
            const double f = finite(v, code);
            return code == 4 ? bad : f;
        };
        MarquardtContext cx = context();
        Marquardt_Minimize(cx);
        // From 0 the gradient is -2 and the second derivative 2, so the damped step is 1 / (1 +
        // lambda). A lambda of 0.001 gives 0.999001, and after the failed trial a lambda of 0.01
        // gives 0.990099.
        EXPECT_NEAR(calls[3].vec[1], 0.999, 1e-5);
        EXPECT_NEAR(calls[4].vec[1], 1 / 1.01, 1e-5);  // lambda grew tenfold
        EXPECT_NEAR(ws.par.ParValue[1], 1, 1e-6);
        EXPECT_EQ(view.text.rfind("\nMinimum of 0. found", 0), 0u) << view.text;
    }
}

TEST_F(MarquardtTest, IterationLimitStopsOnceTheCountReachesIt) {
    struct Case {
        std::int32_t maxCalls;
        std::int32_t iterations;
    };
    // MaxCalls is compared with the number of iterations, not of function calls, and the check
    // follows an iteration. That is why a limit of 0 still lets one iteration happen, the same as
    // a limit of 1.
    for (const Case& c : {Case{0, 1}, Case{1, 1}, Case{4, 4}}) {
        SCOPED_TRACE(c.maxCalls);
        setUp({-1.2, 1}, {0.1, 0.1});
        ws.alg.Tolerance = 0;  // never converges
        ws.alg.MaxCalls = c.maxCalls;
        view = FakeView();
        sp.dialogs.push(answerMsg(
            vbOK, "Maximum number of iterations reached or an interrupt was received", kStopped));
        run(rosenbrock);
        EXPECT_EQ(m().NIterations, c.iterations);
        EXPECT_TRUE(view.open);
        // The stop button stays enabled after this ending, in contrast to a run that reports its
        // minimum, which disables it.
        EXPECT_TRUE(view.stopEnabled);
        EXPECT_EQ(ws.free.FreeValue[1], ws.par.ParValue[1]);
        EXPECT_NE(view.text.find("Note: " + std::to_string(c.iterations) + " iterations"),
                  std::string::npos);
    }
}

// On a staircase of bowls each axial move of 0.1 x 10 reaches the next, lower bowl: every
// verification is rejected, and the fifth ends the run.
TEST_F(MarquardtTest, FiveRejectedVerificationsEndInFrustrationAtTheBestPointReached) {
    setUp({0.3}, {10});
    sp.dialogs.push(
        answerMsg(vbOK, "(6) the model, or its implementation, is flawed", kFrustration));
    // Each bowl has its minimum at n + 0.5 with the value -n. The first fit goes from 0.3 to 0.5,
    // and an axial move of 1 then finds a value lower by 1 in the next bowl. Five such moves lead
    // through 1.5, 2.5, 3.5 and 4.5 to 5.5. There is no lowest bowl, so only the limit on
    // rejections ends the run.
    run([](const std::vector<double>& v) {
        const double stair = std::floor(v[1]);
        const double r = v[1] - stair - 0.5;
        return -stair + r * r;
    });
    EXPECT_NEAR(ws.par.ParValue[1], 5.5, 1e-6);
    EXPECT_FALSE(view.open);
    EXPECT_EQ(sp.dialogs.shown().back().style, vbOKOnly + vbInformation);
    EXPECT_EQ(sp.dialogs.shown().back().text.rfind("Consider that:\n      (1) you're", 0), 0u);
}

TEST_F(MarquardtTest, FlatObjectiveFailsTheDecompositionAndClosesTheWindow) {
    // Only parameter 2 is free, so its free index is 1. The title of the box must give the
    // parameter number, 2, and this setup tells the two apart.
    setUp({1, 2, 3}, {0, 1, 0});
    sp.dialogs.push(answerMsg(vbOK, "Look for statistically dead model parameters",
                              "Matrix decompositon failure at parameter #2!"));
    // With a constant objective all first and second differences are zero, which leaves nothing to
    // decompose. The run ends before any iteration is counted.
    run([](const std::vector<double>&) { return 5.0; });
    EXPECT_FALSE(view.open);
    EXPECT_EQ(m().NIterations, 0);
}

TEST_F(MarquardtTest, InterruptAnsweredYesStopsAtTheNextAcceptedIteration) {
    setUp({-1.2, 1}, {0.1, 0.1});
    ws.alg.Tolerance = 0;
    bool pressed = false;
    // The hook runs at the yields inside the minimizer, so the button is pressed in the middle of
    // a run. The press only records the interrupt and shows that it is pending. The question is
    // asked later, at an accepted iteration. The pressed flag keeps further yields from pressing
    // again.
    sp.events.onYield = [&] {
        if (!pressed && view.texts.size() == 2) {  // the first progress is shown
            Marquardt_cmdStop(m(), sp.status);
            EXPECT_EQ(sp.status.panel(5, 2), "Interrupt pending...");
            pressed = true;
        }
    };
    sp.dialogs.push(answerMsg(vbYes, "Interrupt received. Do you want to quit minimizing?",
                              "Marquardt interrupt"));
    sp.dialogs.push(answerMsg(vbOK, "", kStopped));
    run(rosenbrock);
    EXPECT_EQ(m().NIterations, 2);
    EXPECT_EQ(sp.dialogs.shown()[0].style, vbYesNo + vbQuestion);
    EXPECT_EQ(sp.dialogs.pending(), 0u);
}

TEST_F(MarquardtTest, InterruptInAProfileQuitsTheProfileOrEndsThePoint) {
    struct Case {
        std::vector<int> answers;
        std::int16_t profPoint;
        std::int16_t interruptedPoint;
    };
    const std::vector<Case> cases = {
        {{vbYes}, 7 + 2, 3},    // quit the ML procedure
        {{vbNo, vbYes}, 3, 0},  // go on with the next point
    };
    // The hook is shared by both cases, so pressed is cleared and view replaced for each one. With
    // the old view, texts would already be longer than 2 and the second case would never press the
    // button.
    bool pressed = false;
    sp.events.onYield = [&] {
        if (!pressed && view.texts.size() == 2) {  // the first progress is shown
            Marquardt_cmdStop(m(), sp.status);
            pressed = true;
        }
    };
    for (const Case& c : cases) {
        setUp({-1.2, 1}, {0.1, 0.1});
        view = FakeView();
        pressed = false;
        ws.eval.MLProfileOn = true;
        ws.eval.NProfPoints = 7;
        ws.eval.ProfPoint = 3;
        // Reset for each case. Otherwise the 3 stored when the first case quits would still be
        // there when the second expects 0.
        ws.eval.InterruptedPoint = 0;
        ws.eval.ProfPar = 2;
        redim(ws.eval.ProfNegLnL, 7);
        redim(ws.eval.ProfX, 7);
        sp.dialogs.clearShown();
        sp.dialogs.push(answerMsg(c.answers[0], "quit the ML procedure?", "Marquardt interrupt"));
        if (c.answers.size() > 1)
            sp.dialogs.push(
                answerMsg(c.answers[1], "Do you want to continue starting with the NEXT point?"));
        run(rosenbrock);
        // Quitting moves ProfPoint to 9, past the last of the 7 points, and keeps the interrupted
        // point 3 in InterruptedPoint. Going on with the next point leaves ProfPoint at 3 and
        // records no interrupted point.
        EXPECT_EQ(ws.eval.ProfPoint, c.profPoint);
        EXPECT_EQ(ws.eval.InterruptedPoint, c.interruptedPoint);
        EXPECT_EQ(ws.eval.ProfNegLnL[3], 0);  // nothing stored for the point
        if (c.answers.size() > 1) {
            EXPECT_EQ(sp.dialogs.shown()[1].style, 292);
        }
        EXPECT_EQ(m().NIterations, 1);
    }
}

TEST_F(MarquardtTest, ProfilePointStoresItsMinimumWithoutReportingIt) {
    setUp({0, 0, 7}, {1, 1, 0});
    atProfilePoint(true);
    std::string profileStatus;  // panel 1 as the first progress display leaves it
    // The panel is read during the run, at the first yield after the first progress text, so that
    // later status changes cannot affect what is compared.
    sp.events.onYield = [&] {
        if (profileStatus.empty() && view.texts.size() == 2) profileStatus = sp.status.panel(5, 1);
    };
    // Parameter 3 has a step of 0 and stays at 7, so it adds a constant 7 to the quadratic. The
    // stored minimum is therefore 3 + 7 = 10 at index 2, the current profile point.
    run([](const std::vector<double>& v) { return quadratic(v) + v[3]; });
    EXPECT_TRUE(sp.dialogs.shown().empty());
    EXPECT_NEAR(ws.eval.ProfNegLnL[2], 3 + 7, 1e-10);
    EXPECT_EQ(ws.eval.ProfX[2], 7);
    EXPECT_EQ(view.text.find("Minimum of"), std::string::npos);
    EXPECT_EQ(profileStatus,
              "Calculating profile point 2 of 5, Value of parameter # 3 which is being "
              "profiled is: 7.0000E+00");
}

// The window system's turns, due every `every` model calls (at every yield when 0); each turn
// and each message box records what the window and the minimizers' status bar show.
class TurnsEveryCalls : public EventLoop {
public:
    // The loop keeps a reference to the caller's vector and reads its growing size as a clock, so
    // the vector must outlive the loop and must not be cleared while the loop is in use.
    TurnsEveryCalls(const std::vector<Call>& calls, std::size_t every,
                    std::function<std::string()> shown)
        : calls_(calls), every_(every), shown_(std::move(shown)) {}
    std::vector<std::pair<std::size_t, std::string>> turns;  // model calls so far, what is shown

    // The interval is counted from the last turn taken, not in fixed multiples. With every = 20, a
    // first yield at 23 calls takes a turn, and the next is due at 43. With 0 the condition always
    // holds.
    bool due() const override { return calls_.size() >= last_ + every_; }
    void yield() override {
        if (!due()) return;
        last_ = calls_.size();
        turns.emplace_back(last_, shown_());
    }
    void waitUntil(const std::function<bool()>& done) override {
        while (!done()) yield();
    }

private:
    const std::vector<Call>& calls_;
    std::size_t every_;
    std::function<std::string()> shown_;
    std::size_t last_ = 0;
};

// Texts formed only when the window system can show them: at every turn of the window system
// and at every message box (an interrupt's questions, the minimum found) the window and the status
// bar show what a run that writes every text at once shows there, after the same model calls, and
// so at the end of the run.
TEST_F(MarquardtTest, TextsFormedWhenShownShowWhatWritingThemAtOnceShows) {
    const std::size_t every = 20;
    for (const bool profile : {false, true}) {
        struct Run {
            std::vector<std::pair<std::size_t, std::string>> turns;
            std::vector<std::string> atBoxes;
            std::vector<Call> calls;
            std::size_t texts = 0;
            std::string end;
        };
        // Joins the window text and the four status panels into one string, so a single comparison
        // covers all that a user could see at that moment.
        auto shown = [&] {
            std::string out = view.text;
            for (int p = 1; p <= 4; ++p) out += "|" + sp.status.panel(5, p);
            return out;
        };
        // Does one complete run from the same starting state. The two runs compared below differ
        // only in how often the event loop is due, so any difference between them comes from when
        // the texts are formed.
        auto once = [&](std::size_t turnsEvery) {
            setUp({-1.2, 1, 7}, {0.1, 0.1, 0});
            view = FakeView();
            calls.clear();
            sp.dialogs.clearShown();
            for (int p = 1; p <= 4; ++p) sp.status.setPanel(5, p, "");
            atProfilePoint(profile);
            Run r;
            // Questions are answered No, so the run goes on after the interrupt, and the report of
            // the minimum is answered OK. The callback writes into the local r, so both boxes have
            // to be used up before the lambda returns, which the check of pending dialogs covers.
            auto box = [&](const std::string& text) {
                test::ScriptedAnswer a = answerMsg(text == kMinimumFound ? vbOK : vbNo, text);
                a.onShow = [&](const test::ShownDialog&) { r.atBoxes.push_back(shown()); };
                sp.dialogs.push(a);
            };
            if (profile) {
                box("Do you want to quit the ML procedure?");
                box("Do you want to continue starting with the NEXT point?");
            } else {
                box("Do you want to quit minimizing?");
                box(kMinimumFound);
            }
            TurnsEveryCalls loop(calls, turnsEvery, shown);
            // Everything except the event loop is taken from the scripted platform.
            Platform platform{sp.dialogs, loop, sp.status, sp.clock, sp.random, sp.beeper};
            // The interrupt button pressed during the 40th model call.
            use([this](const std::vector<double>& v) {
                // The press is tied to the number of model calls and not to a turn of the event
                // loop, because turns come at different moments in the two runs while the calls
                // must be the same.
                if (calls.size() == 40) Marquardt_cmdStop(m(), sp.status);
                return rosenbrock(v) + v[3];
            });
            MarquardtContext cx{ws, platform, objective, view};
            Marquardt_Minimize(cx);
            EXPECT_EQ(sp.dialogs.pending(), 0u);
            r.turns = loop.turns;
            r.calls = calls;
            r.texts = view.texts.size();
            r.end = shown();
            return r;
        };
        const Run atOnce = once(0);
        const Run whenShown = once(every);
        SCOPED_TRACE(profile ? "profile point" : "minimization");
        ASSERT_EQ(whenShown.calls.size(), atOnce.calls.size());
        // Delaying the texts must not disturb the computation, so each point and code has to be
        // identical, not just close.
        for (std::size_t i = 0; i < atOnce.calls.size(); ++i) {
            EXPECT_EQ(whenShown.calls[i].vec, atOnce.calls[i].vec) << i;
            EXPECT_EQ(whenShown.calls[i].code, atOnce.calls[i].code) << i;
        }
        // The turns a window system due every 20 calls takes in the run writing at once.
        std::vector<std::pair<std::size_t, std::string>> expected;
        std::size_t last = 0;
        // Applies the rule of TurnsEveryCalls::due to the turns of the first run. If these came
        // after 3, 21, 21, 38 and 41 calls, the first 21 and the 41 would be kept: 3 is below 20,
        // and the second 21 and 38 are below 41.
        for (const auto& turn : atOnce.turns) {
            if (turn.first < last + every) continue;
            last = turn.first;
            expected.push_back(turn);
        }
        // Guards against an empty comparison: a run too short for several turns would let the next
        // check pass without testing much.
        EXPECT_GT(expected.size(), 3u);
        EXPECT_EQ(whenShown.turns, expected);
        EXPECT_EQ(whenShown.atBoxes, atOnce.atBoxes);
        EXPECT_EQ(whenShown.end, atOnce.end);
        EXPECT_LT(whenShown.texts, atOnce.texts);  // progress texts nobody saw were not formed
        if (profile) {
            // A profile point writes no report of its minimum, so the window must end with the
            // last progress text. A delayed text therefore has to be written at the end of the run
            // even if no turn was due.
            EXPECT_NE(atOnce.end.find("Note: "), std::string::npos);
        }
    }
}

TEST_F(MarquardtTest, PauseButtonsNextIterationThenContinue) {
    setUp({-1.2, 1}, {0.1, 0.1});
    m().ShowDerivs = true;
    int pauses = 0;
    // MarqProceed is 0 while the minimizer waits at a pause, and this hook is the only thing that
    // ends the wait. The first pause is left by the button for one more iteration, which pauses
    // again. The second is left by Continue, which also turns the listing off for the rest of the
    // run.
    sp.events.onYield = [&] {
        if (m().MarqProceed != 0) return;
        EXPECT_TRUE(view.pauseShown);
        ++pauses;
        if (pauses == 1)
            Marquardt_cmdIteration(m());
        else
            Marquardt_cmdContinue(m());
    };
    sp.dialogs.push(answerMsg(vbOK, kMinimumFound));
    run(rosenbrock);
    EXPECT_EQ(pauses, 2);
    EXPECT_EQ(view.pausesShown, 2);
    const std::string listing = "1st & 2nd partial derivatives of the objective function";
    ASSERT_GT(view.texts.size(), 3u);
    EXPECT_NE(view.texts[1].find(listing), std::string::npos);  // texts[0] is the emptied window
    EXPECT_NE(view.texts[2].find(listing), std::string::npos);
    for (std::size_t i = 3; i < view.texts.size(); ++i)
        EXPECT_EQ(view.texts[i].find(listing), std::string::npos) << "text " << i;
    EXPECT_FALSE(m().ShowDerivs);
    EXPECT_NE(view.texts[1].find("\n\n" + listing +
                                 " wrt to the previous parameter estimates:\n\n"
                                 "Numerical 1st derivative wrt Parameter      001)"),
              std::string::npos);
}

TEST_F(MarquardtTest, InterruptDuringAPauseEndsItAndTheListing) {
    setUp({-1.2, 1}, {0.1, 0.1});
    m().ShowDerivs = true;
    int pauses = 0;
    // The stop button has to release the wait as well as record the interrupt, since nothing else
    // is pressed here. The answer No then lets the run go on to its minimum without another pause.
    sp.events.onYield = [&] {
        if (m().MarqProceed != 0) return;
        ++pauses;
        Marquardt_cmdStop(m(), sp.status);
    };
    sp.dialogs.push(answerMsg(vbNo, "Interrupt received. Do you want to quit minimizing?"));
    sp.dialogs.push(answerMsg(vbOK, kMinimumFound));
    run(rosenbrock);
    EXPECT_EQ(pauses, 1);
    EXPECT_EQ(view.text.find("1st & 2nd"), std::string::npos);
    EXPECT_NEAR(ws.par.ParValue[1], 1, 1e-3);
}

TEST_F(MarquardtTest, MissingAnalyticalDerivativesStopTheRunAtAnyPass) {
    // The model gives its derivatives for the first `given` requests only.
    for (int given : {0, 1}) {
        SCOPED_TRACE(given);
        setUp({0, 0}, {1, 1});
        m().DerivMode = "A";
        // setUp sized the arrays for numerical derivatives, so they are sized again for the new
        // mode.
        Marquardt_SizeArrays(ws);
        view = FakeView();
        calls.clear();
        use(quadratic);
        int requests = 0;
        // Assigned after use(), which installs a function that supplies nothing. Once the given
        // number of requests is reached this one returns without touching the model arrays, so
        // with given = 1 the values of the first request are not to be taken for an answer to the
        // second.
        objective.derivatives = [&](std::vector<double>& p) {
            if (++requests > given) return;
            const double a = p[1] - 1, b = p[2] + 2;
            ModelCallVars& c = ws.model.call;
            c.ModelGrad[1] = 2 * a + 0.5 * b;
            c.ModelGrad[2] = 4 * b + 0.5 * a;
            c.ModelHess(1, 1) = 2;
            c.ModelHess(2, 2) = 4;
            c.ModelHess(1, 2) = c.ModelHess(2, 1) = 0.5;
        };
        sp.dialogs.push(answerMsg(vbOK,
                                  "Sorry, analytical derivatives seem not to have been provided",
                                  "Analytical derivatives missing"));
        MarquardtContext cx = context();
        Marquardt_Minimize(cx);
        EXPECT_EQ(requests, given + 1);
        EXPECT_EQ(m().NIterations, given);
        EXPECT_TRUE(view.open);
        EXPECT_EQ(sp.dialogs.pending(), 0u);
        // No numerical offsets were evaluated: the start, and one trial per iteration.
        EXPECT_EQ(calls.size(), static_cast<std::size_t>(1 + given));
        if (given == 1) {
            // The tolerance is wide because only one damped step has been taken. It lands near the
            // minimum but not on it.
            EXPECT_NEAR(ws.par.ParValue[1], 1, 1e-2);
        }
    }
}

TEST_F(MarquardtTest, RelativeToleranceAtAPreviousValueOfZeroConvergesOnEquality) {
    setUp({0}, {1});
    // A negative tolerance asks for the relative change. The start is already the minimum and its
    // value is 0, so the change divided by the previous value does not exist. The text says
    // undefined, and equal values count as converged.
    ws.alg.Tolerance = -1e-6;
    sp.dialogs.push(answerMsg(vbOK, kMinimumFound));
    run([](const std::vector<double>& v) { return v[1] * v[1]; });
    EXPECT_EQ(m().NIterations, 1);
    EXPECT_NE(view.texts[1].find("Current Min> 0.      Last Min> 0.      Rel TC> undefined"),
              std::string::npos);
}

TEST_F(MarquardtTest, DerivativesAreTakenAroundTheParameterValuesOfTheRun) {
    setUp({2, 0}, {1, 0});
    // FreeValue still holds 2 here. Offsets around it would be 2.002 and 1.998, while the expected
    // ones around 4 are 4.004 and 3.996.
    ws.par.ParValue[1] = 4;  // moved since the free view was built, as a profile does
    sp.dialogs.push(answerMsg(vbOK, kMinimumFound));
    run([](const std::vector<double>& v) { return (v[1] - 1) * (v[1] - 1); });
    ASSERT_GE(calls.size(), 3u);
    EXPECT_DOUBLE_EQ(calls[1].vec[1], 4 * 1.001);
    EXPECT_DOUBLE_EQ(calls[2].vec[1], 4 * 0.999);
}

TEST_F(MarquardtTest, AxialSearchTakesTheFirstOfEqualBestMovesOnly) {
    setUp({0, 0}, {1, 1});
    m().MarqPar = ws.par.ParValue;
    // Down in parameter 1 and up in parameter 2 both reach 0.01 from 0.02.
    use([](const std::vector<double>& v) {
        return (v[1] + 0.1) * (v[1] + 0.1) + (v[2] - 0.1) * (v[2] - 0.1);
    });
    struct Case {
        double tolerance;
        int improved;
        double F0, x1;
    };
    // The best move improves 0.02 by 0.01. That exceeds a tolerance of 1e-6, so the move is kept
    // and improved becomes -1. It does not exceed 0.02, so in the second case the point and F0
    // stay as they were.
    for (const Case& c : {Case{1e-6, -1, 0.01, -0.1}, Case{0.02, 0, 0.02, 0}}) {
        SCOPED_TRACE(c.tolerance);
        ws.alg.Tolerance = c.tolerance;
        ws.par.ParValue[1] = ws.par.ParValue[2] = 0;
        m().MarqPar = ws.par.ParValue;
        calls.clear();
        double F0 = 0.02;
        // A value that neither outcome produces, so the check below proves that the search sets it
        // in both cases.
        int improved = 7;
        MarquardtContext cx = context();
        Marquardt_AxialSearch(cx, F0, improved);
        EXPECT_EQ(improved, c.improved);
        EXPECT_NEAR(F0, c.F0, 1e-15);
        EXPECT_NEAR(m().MarqPar[1], c.x1, 1e-15);
        EXPECT_EQ(ws.par.ParValue[1], m().MarqPar[1]);
        EXPECT_EQ(m().MarqPar[2], 0);
        // All four moves are tried even after one has improved the value, each from the same
        // starting point, and they are left out of NF.
        ASSERT_EQ(calls.size(), 4u);
        for (const Call& call : calls) EXPECT_EQ(call.code, 1);
        EXPECT_EQ(ws.minimize.NF, 0);
        EXPECT_EQ(
            sp.status.panel(5, 4),
            c.improved ? "Last failure of convergence verification caused by parameter # 1" : "");
    }
}

TEST_F(MarquardtTest, LogRecordsCloseTheirValueCellsWithTwoLineEnds) {
    setUp({1, -2, 3, 4, 5}, {1, 1, 1, 1, 1});
    m().NIterations = 3;
    ws.minimize.NF = 40;
    // Four cells make a full row, which ends its own line. A minus sign uses one of the two
    // leading blanks, so the columns stay aligned.
    const std::string cells4 =
        "    001)  1.0000000E+00    002) -2.0000000E+00"
        "    003)  3.0000000E+00    004)  4.0000000E+00\r\n";
    const std::string cell5 = "    005)  5.0000000E+00\r\n";
    const std::string minima = "Current Min> 1.5      Last Min> 2.      Abs TC> 5.0000E-01";
    EXPECT_EQ(Marquardt_LogProgressText(ws, 1.5, 2),
              "\r\nNote: 3 iterations and 40 function calls\r\n\r\n"
              "Current minimum found at these 5 adjusted parameter values: \r\n\r\n" +
                  cells4 + cell5 + "\r\n" + minima + "\r\n\r\n");
    // With exactly four parameters the row is full and has already ended its line, and the closing
    // line ends follow it. With five, the partial last row needs one of them for itself, so one
    // blank line fewer appears.
    setUp({1, -2, 3, 4}, {1, 1, 1, 1});
    m().NIterations = 3;
    ws.minimize.NF = 40;
    EXPECT_EQ(Marquardt_LogResultText(ws, 0.25),
              "Minimum of 0.25 found at these 4 adjusted parameter values:\r\n\r\n" + cells4 +
                  "\r\n\r\nafter 3 iterations and 40 function calls\r\n\r\n");
}

TEST_F(MarquardtTest, DerivativeListingWritesSignedValuesInFieldsOfThirteen) {
    setUp({1, 2}, {0, 1});  // one free parameter, number 2
    m().DerivMode = "A";
    redim(m().PrevGradient, 2);
    m().PrevHessian.redim(2, 2);
    // The derivative arrays are indexed by free parameter, here 1, but the listing must name it by
    // its parameter number, 002.
    m().PrevGradient[1] = -123.45;
    m().PrevHessian(1, 1) = 0.5;
    EXPECT_EQ(Marquardt_DerivativeListing(ws),
              "1st & 2nd partial derivatives of the objective function wrt to the previous "
              "parameter estimates:\n\n"
              "Analytical 1st derivative wrt Parameter      002) -1.23450E+02\n"
              "Analytical 2nd derivative wrt Parameters 002,002)  5.00000E-01\n");
}

TEST_F(MarquardtTest, DerivativeChoiceSetsTheModeAndThePause) {
    struct Case {
        std::vector<int> answers;
        const char* mode;
        bool showDerivs;
    };
    const std::vector<Case> cases = {
        {{vbNo, vbOK, vbYes}, "N", true},
        {{vbYes, vbOK, vbNo}, "A", false},
        {{vbCancel}, "", true},  // ShowDerivs left as it was
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // Set to true before each case, so the No to the last question has to clear it, and a
        // cancelled choice can be seen to leave it alone.
        m().ShowDerivs = true;
        sp.dialogs.clearShown();
        for (int a : c.answers) sp.dialogs.push(answerMsg(a, "", "Marquardt minimization"));
        Marquardt_ChooseDerivatives(m(), sp.dialogs);
        EXPECT_EQ(m().DerivMode, c.mode);
        EXPECT_EQ(m().ShowDerivs, c.showDerivs);
        const auto& shown = sp.dialogs.shown();
        EXPECT_EQ(shown[0].style, vbYesNoCancel + vbQuestion);
        // Cancelling ends the dialogue after its first box, so the confirmation and the question
        // about pausing exist only in the other cases.
        if (shown.size() > 1) {
            EXPECT_EQ(shown[1].text,
                      c.mode == std::string("N")
                          ? "You have chosen NUMERICAL derivatives - it's like choosing Pepsi"
                          : "You have chosen ANALYTICAL derivatives - it's like choosing Coke");
            EXPECT_EQ(shown[1].style, vbOKOnly);
            EXPECT_EQ(shown[2].style, vbYesNo + vbQuestion);
        }
    }
}

TEST_F(MarquardtTest, CommandWithNoFreeParameterHasNothingToDo) {
    setUp({1, 2}, {0, 0});
    use(quadratic);
    ws.eval.CovDone = true;
    // The first three answers go through the choice of derivatives, which comes before the check
    // for free parameters. The fourth closes the message that there is nothing to do.
    sp.dialogs.push({answerMsg(vbNo), answerMsg(vbOK), answerMsg(vbNo),
                     answerMsg(vbOK, "All step sizes are zero", "There is nothing to do!")});
    MarquardtContext cx = context();
    Marquardt_Command(cx);
    EXPECT_TRUE(calls.empty());
    // A command that never started must keep the covariance results marked as done, and must not
    // leave the workspace marked as computing.
    EXPECT_TRUE(ws.eval.CovDone);
    EXPECT_FALSE(ws.computationRunning());
}

}  // namespace
}  // namespace qv
