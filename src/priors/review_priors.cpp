/*
 * Evaluates the priors at the current estimates and writes the result as plain text, without
 * touching a window. Prior_NegLnL has to run before the loop, which reads the PriorNegLnL values
 * it leaves in the PriorSet. Each weighted value is printed and added to the total, so the
 * likelihood on the last line is the product of the likelihoods printed above it, apart from
 * rounding.
 */
#include "priors/review_priors.h"

#include <cmath>

#include "common/number_text.h"
#include "priors/prior_negl.h"

namespace qv {

namespace {

// A number's text set against the right end of a field of `width` blanks; a longer text is
// written whole, since a cut one would read as another number.
std::string inField(const std::string& text, int width) {
    // The size is made signed to compare it with `width`. "1.50" in a field of 8 gets four blanks
    // in front.
    return static_cast<int>(text.size()) >= width ? text : RJust(text, width);
}

const char* const kNote =
    "Note: Here is a chance to review the likelihood of your current parameter estimates "
    "relative to \r\n"
    "your Bayesian prior distributions.\r\n"
    "\r\n"
    "A -ln[likelihood] value of zero applies when your maximum-likelihood estimate for a "
    "parameter \r\n"
    "occurs at the most likely value of your chosen prior distribution for that parameter.  If "
    "the \r\n"
    "values shown here are quite large (i.e., parameter estimates are much less likely than the "
    "most \r\n"
    "likely prior value), then you might wish to reconsider your prior assumptions.  You should "
    "also \r\n"
    "check, and be suspicious of, estimates lying against a left or right boundary of a \r\n"
    "steep cliff distribution or the uniform-bounded distribution.\r\n"
    "\r\n"
    "You should also formally evaluate the overlap of the prior probability distribution \r\n"
    "of each parameter with the posterior distribution for that parameter, e.g., the (perhaps) "
    "\r\n"
    "Gaussian confidence region from a covariance analysis.  This overlap is a measure of the "
    "\r\n"
    "probability that the parameter estimate can reasonably be associated with both "
    "distributions. \r\n"
    "Depending on sample size, and if the distributions are nearly Gaussian, then you can try a "
    "\r\n"
    "t-test or a z-test using the moments of the distributions.  If the distributions do not "
    "\r\n"
    "significantly overlap, then you might want to reconsider your prior distribution.  "
    "Cumulative \r\n"
    "and attenuated probability plots for prior distributions can be saved in *.pdp files.\r\n"
    "\r\n";

// A weighted prior -ln[L] w, then " and a prior likelihood of " exp(-w), each in a field of 8.
std::string penaltyAndLikelihood(double w) {
    // A `w` of 0 gives the likelihood 1.000000, and 1.5 gives 0.223130. At 20 the likelihood
    // already prints as 0.000000, so only the -ln[L] still tells large penalties apart.
    return inField(formatPattern(w, "##0.00"), 8) + " and a prior likelihood of " +
           inField(formatPattern(std::exp(-w), "0.000000"), 8);
}

}  // namespace

std::string Review_Priors(PriorSet& priors, const ParamSet& par, double invLikeConst) {
    Prior_NegLnL(priors, par.ParValue, invLikeConst);
    std::string text = kNote;
    double total = 0;
    // Parameters count from 1, so element 0 of these arrays is not read.
    for (int i = 1; i <= par.NPar; ++i) {
        const auto k = static_cast<std::size_t>(i);
        // A uniform-unbounded prior gets no line and adds nothing to the total.
        if (priors.PriorCode[k] == "U") continue;
        // The stored value is unweighted: 0.75 with a constant of 2 is shown as 1.50.
        const double w = invLikeConst * priors.PriorNegLnL[k];
        text += "Parameter " + inField(formatPattern(i, "##0"), 3) + " at " +
                inField(formatPattern(par.ParValue[k], "0.000E+00"), 10) +
                " has a prior -ln[L] of " + penaltyAndLikelihood(w) + "\r\n";
        total += w;
    }
    // When the loop has skipped every parameter, the total is 0 and this line reads 0.00 with a
    // likelihood of 1.000000.
    text += "\r\n           The entire model has a prior -ln[L] of " + penaltyAndLikelihood(total) +
            "\r\n";
    return text;
}

}  // namespace qv
