/*
 * Forms the texts of the window, the log and the status bar, shows them during and after a run,
 * and handles the window's buttons. Progress passes through the display, which may form the text
 * later, so its figures are captured first; log texts are formed and written at once. When
 * derivatives are to be shown, the run pauses after an iteration until a handler sets MarqProceed.
 * The handlers only set flags and panel texts, and the run acts on the flags when it next reads
 * them.
 */
#include "minimize/marquardt_report.h"

#include "common/number_text.h"
#include "minimize/marquardt_display.h"
#include "minimize/simplex_report.h"

namespace qv {

namespace {

constexpr int kStatus = 5;  // stbMain5 carries the minimizers' progress

std::string count(long n) {
    return generalNumber(static_cast<double>(n));
}

std::string noteLine(long NIterations, long NF) {
    return "Note: " + count(NIterations) + " iterations and " + count(NF) + " function calls";
}

std::string noteLine(const Workspace& ws) {
    return noteLine(ws.minimize.marquardt.NIterations, ws.minimize.NF);
}

std::string minimumLine(const Workspace& ws, double F) {
    return "Minimum of " + formatPattern(F, "####0.#####") + " found at these " +
           count(ws.free.NFree) + " adjusted parameter values:";
}

std::string currentHeading(const Workspace& ws) {
    return "Current minimum found at these " + count(ws.free.NFree) +
           " adjusted parameter values: ";
}

std::string windowLines(const Workspace& ws, const std::vector<double>& FreeValue) {
    return parameterLines(ws.par, ws.free, FreeValue, "\n");
}

// The fixed width of 13 lines up the figures of the listing, whatever their sign.
std::string deriv(double v) {
    return RJust(formatPattern(v, "0.00000E+00"), 13);
}

}  // namespace

std::string Marquardt_MinimaLine(double Fnew, double Fold, double Tolerance) {
    return "Current Min> " + formatPattern(Fnew, "####0.#####     ") + " Last Min> " +
           formatPattern(Fold, "####0.#####     ") + toleranceCriterion(Tolerance, Fnew, Fold);
}

// Lists PrevGradient and PrevHessian, which must hold the derivatives at the estimates before the
// latest step. Only the upper triangle is written, so 3 free parameters give 3 first and 6 second
// derivatives.
std::string Marquardt_DerivativeListing(const Workspace& ws) {
    const MarquardtState& m = ws.minimize.marquardt;
    const bool analytical = m.DerivMode == "A";
    const std::string first = analytical ? "Analytical 1st derivative wrt Parameter      "
                                         : "Numerical 1st derivative wrt Parameter      ";
    const std::string second = analytical ? "Analytical 2nd derivative wrt Parameters "
                                          : "Numerical 2nd derivative wrt Parameters ";
    std::string out =
        "1st & 2nd partial derivatives of the objective function wrt to the previous "
        "parameter estimates:\n\n";
    // The derivatives are indexed by free position, but the labels show the parameter's own
    // number: with FreeIdx[1] = 4, the first line is about parameter 4.
    const auto& idx = ws.free.FreeIdx;
    for (int i = 1; i <= ws.free.NFree; ++i) {
        out += first + formatPattern(idx[i], "000)") + deriv(m.PrevGradient[i]) + "\n";
        for (int j = i; j <= ws.free.NFree; ++j)
            out += second + formatPattern(idx[i], "000") + "," + formatPattern(idx[j], "000)") +
                   deriv(m.PrevHessian(i, j)) + "\n";
    }
    return out;
}

// Captures the figures that go on changing as the run proceeds, so that a text formed later still
// describes this iteration.
MarquardtProgress Marquardt_Progress(const Workspace& ws, double Fnew, double Fold) {
    return MarquardtProgress{ws.minimize.marquardt.NIterations, ws.minimize.NF, Fnew, Fold,
                             ws.free.FreeValue};
}

// The counts and parameter values come from p, not from ws, which may have moved on by now; ws
// supplies only the tolerance and the parameter descriptions.
std::string Marquardt_ProgressText(const Workspace& ws, const MarquardtProgress& p) {
    return "\n" + noteLine(p.NIterations, p.NF) + "\n\n" +
           Marquardt_MinimaLine(p.Fnew, p.Fold, ws.alg.Tolerance) + "\n\n" + currentHeading(ws) +
           "\n\n" + windowLines(ws, p.FreeValue) + "\n";
}

std::string Marquardt_ResultText(const Workspace& ws, double F) {
    return "\n" + minimumLine(ws, F) + "\n\n" + windowLines(ws, ws.free.FreeValue) +
           "\nThis result required " + count(ws.minimize.marquardt.NIterations) +
           " iterations and " + count(ws.minimize.NF) + " function calls\n";
}

// Reads the counts and FreeValue straight from ws, so it must be called while they still belong to
// this iteration. The log takes CR LF line ends, where the window's texts use a plain line feed.
std::string Marquardt_LogProgressText(const Workspace& ws, double Fnew, double Fold) {
    const std::string crlf = "\r\n";
    return crlf + noteLine(ws) + crlf + crlf + currentHeading(ws) + crlf + crlf +
           fourItemBlock(ws.free, ws.free.FreeValue) + crlf +
           Marquardt_MinimaLine(Fnew, Fold, ws.alg.Tolerance) + crlf + crlf;
}

std::string Marquardt_LogResultText(const Workspace& ws, double F) {
    const std::string crlf = "\r\n";
    return minimumLine(ws, F) + crlf + crlf + fourItemBlock(ws.free, ws.free.FreeValue) + crlf +
           "after " + count(ws.minimize.marquardt.NIterations) + " iterations and " +
           count(ws.minimize.NF) + " function calls" + crlf + crlf;
}

std::string Marquardt_ProfileStatusText(const Workspace& ws, int ProfPoint, double value) {
    const EvaluateState& e = ws.eval;
    std::string text = "Calculating profile point " + formatPattern(ProfPoint, "##0") + " of " +
                       formatPattern(e.NProfPoints, "##0") + ",";
    // With no free parameters the text stops after the count, as in "Calculating profile point 3
    // of 20,".
    if (ws.free.NFree != 0)
        text += " Value of parameter # " + count(e.ProfPar) +
                " which is being profiled is: " + formatPattern(value, "0.0000E+00");
    return text;
}

// Shows one iteration, either as a deferred text or, when derivatives are wanted, as a listing
// that holds the run until a button is pressed. Profiles and interrupted runs never pause.
void Marquardt_ShowProgress(MarquardtDisplay& display, double Fnew, double Fold) {
    MarquardtContext& cx = display.context();
    Workspace& ws = cx.ws;
    MarquardtState& m = ws.minimize.marquardt;
    StatusBars& status = cx.platform.status;
    // Clearing through the display also drops a panel text still waiting from the iteration
    // before.
    status.setPanel(kStatus, 1, "");
    status.setPanel(kStatus, 3, "");
    if (ws.eval.MLProfileOn || !m.ShowDerivs || m.MarquardtInterrupt != 0) {
        cx.view.setPauseButtons(false);
        // ws is captured by reference and p by value, so the workspace must outlive the waiting
        // text; the flush at the end of the run sees to the last one.
        display.setTextWhenShown([&ws, p = Marquardt_Progress(ws, Fnew, Fold)] {
            return Marquardt_ProgressText(ws, p);
        });
    } else {
        status.setPanel(kStatus, 1, "Please be patient while derivative output is collated");
        // Reset before the wait, or the 1 left by an earlier button press would end the pause at
        // once.
        m.MarqProceed = 0;
        cx.view.setPauseButtons(true);
        // Written directly and not deferred, because the user is about to read it; this also
        // discards any older waiting window text.
        cx.view.setText(Marquardt_ProgressText(ws, Marquardt_Progress(ws, Fnew, Fold)) + "\n" +
                        Marquardt_DerivativeListing(ws));
        status.setPanel(kStatus, 1, "");
        cx.platform.events.waitUntil([&m] { return m.MarqProceed != 0; });
    }
    if (ws.eval.MLProfileOn) {
        const EvaluateState& e = ws.eval;
        // Comes after panel 1 has been cleared, since a later direct write would drop this text.
        // The point and its parameter value are taken now, as both change when the profile moves
        // on.
        display.setPanelWhenShown(1,
                                  [&ws, point = e.ProfPoint, value = ws.par.ParValue[e.ProfPar]] {
                                      return Marquardt_ProfileStatusText(ws, point, value);
                                  });
    }
    cx.platform.events.yield();
}

// Shows the final text, waits for the message box to be answered, and then resets the flags. An
// interrupted run gets no derivative listing.
void Marquardt_ShowResult(MarquardtContext& cx, double F) {
    Workspace& ws = cx.ws;
    MarquardtState& m = ws.minimize.marquardt;
    StatusBars& status = cx.platform.status;
    status.setPanel(kStatus, 1, "");
    status.setPanel(kStatus, 3, "");
    std::string text = Marquardt_ResultText(ws, F);
    if (m.ShowDerivs && !ws.eval.MLProfileOn && m.MarquardtInterrupt == 0) {
        status.setPanel(kStatus, 1, "Please be patient while derivative output is collated");
        text += "\n" + Marquardt_DerivativeListing(ws);
    }
    cx.view.setText(text);
    status.setPanel(kStatus, 1, "");
    m.MarqProceed = 1;
    // Cleared only after the listing above has been decided on, so the choice lasts for one run.
    m.ShowDerivs = false;
    cx.view.setPauseButtons(false);
    cx.platform.dialogs.msgBox("Minimum found using Marquardt!", vbOKOnly + vbInformation,
                               "Marquardt minimum");
    // Reset after the message box, so a stop requested up to then does not carry over, and the
    // "Interrupt pending..." panel is emptied with it.
    m.MarquardtInterrupt = 0;
    status.setPanel(kStatus, 2, "");
}

void Marquardt_LogProgress(Workspace& ws, double Fnew, double Fold) {
    ws.log.write(Marquardt_LogProgressText(ws, Fnew, Fold));
}

void Marquardt_LogResult(Workspace& ws, double F) {
    ws.log.write(Marquardt_LogResultText(ws, F));
}

// Asks for a stop and does not carry it out: the run has to notice MarquardtInterrupt. Setting
// MarqProceed releases a run that is paused on its listing, which would otherwise go on waiting.
void Marquardt_cmdStop(MarquardtState& m, StatusBars& status) {
    m.MarquardtInterrupt = -1;
    status.setPanel(kStatus, 2, "Interrupt pending...");
    m.MarqProceed = 1;
    m.ShowDerivs = false;
}

// ShowDerivs stays as it is, so a run showing derivatives pauses again after the next iteration.
void Marquardt_cmdIteration(MarquardtState& m) {
    m.MarqProceed = 1;
}

// Clearing ShowDerivs lets the run go on without further pauses or listings.
void Marquardt_cmdContinue(MarquardtState& m) {
    m.MarqProceed = 1;
    m.ShowDerivs = false;
}

// Releases a paused run and clears the three panels whatever the answer. The result is true only
// when neither this minimizer nor another computation is running.
bool Marquardt_FormUnload(Workspace& ws, StatusBars& status) {
    MarquardtState& m = ws.minimize.marquardt;
    m.MarqProceed = 1;
    m.ShowDerivs = false;
    for (int p = 1; p <= 3; ++p) status.setPanel(kStatus, p, "");
    return m.MarquardtRunning == 0 && !ws.computationRunning();
}

}  // namespace qv
