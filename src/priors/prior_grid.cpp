/*
 * Copies the prior set into cells of text and colour and keeps track of which row is marked.
 * Build_PriorGrid and PriorGrid_RefreshRow both fill rows through fillRow, so a changed prior
 * shows only once its row is refreshed. A click saves one colour in the highlight record, paints
 * the row green and leaves that colour for the next click to put back. A refresh drops the mark,
 * so that the next click does not paint the saved colour over the new one.
 */
#include "priors/prior_grid.h"

#include "common/number_text.h"

namespace qv {

namespace {

// Four significant digits and a three-digit exponent, so 1500 shows as 1.500E+003.
constexpr const char* kTermFormat = "0.000E+000";

std::string firstTermText(double v) {
    return v == PriorUnset ? "*" : formatPattern(v, kTermFormat);
}

// Second terms are kept as text, so they are parsed only to find the unset marker. Other text,
// such as "Unused" or a number as typed, is shown unchanged.
std::string secondTermText(const std::string& text) {
    double v = 0;
    return parseNumber(text, v) && v == PriorUnset ? "*" : text;
}

bool isBoundedUniform(const PriorSet& priors, int p) {
    return priors.PriorCode[static_cast<std::size_t>(p)] == "T";
}

// Columns 1 to 5 of parameter p's row from the prior set, with the colours the editor opens
// with: the name blue unless uniform-unbounded, a term blue when it is set.
void fillRow(std::array<PriorGridCell, 7>& row, const PriorSet& priors, int p) {
    const auto i = static_cast<std::size_t>(p);
    const int k = priorCodeNumber(priors.PriorCode[i]);
    // A code whose number is not positive leaves the name empty instead of indexing the name list.
    row[1] = {k > 0 ? priors.PriorDistName[static_cast<std::size_t>(k)] : std::string(),
              priors.PriorCode[i] == "U" ? Black : Blue};
    row[2] = {firstTermText(priors.PriorMean1[i]),
              priors.PriorMean1[i] == PriorUnset ? Black : Blue};
    row[3] = {firstTermText(priors.PriorSD1[i]), priors.PriorSD1[i] == PriorUnset ? Black : Blue};
    row[4] = {secondTermText(priors.PriorMean2[i]),
              priors.PriorMean2[i] == "Unused" ? Black : Blue};
    row[5] = {secondTermText(priors.PriorSD2[i]), priors.PriorSD2[i] == "Unused" ? Black : Blue};
}

// The columns that carry a row's marking: the name and the first term, and the second term
// as well for a bounded uniform.
int lastMarkedColumn(const PriorSet& priors, int row) {
    // Grid row r belongs to parameter r - 1, because two header rows come first.
    return isBoundedUniform(priors, row - 1) ? 5 : 3;
}

}  // namespace

PriorGrid Build_PriorGrid(const PriorSet& priors, const ParamSet& par) {
    PriorGrid grid;
    // Two header rows plus one row per parameter: with 3 parameters there are 5 rows, and the last
    // has index 4.
    grid.cells.resize(static_cast<std::size_t>(par.NPar) + 2);
    const char* const heading0[7] = {
        "", "Distribution", "First term", "First term", "Second term", "Second term", ""};
    const char* const heading1[7] = {
        "Parameter", "Type", "Mean", "SD", "Mean", "SD", "Parameter description [null value]"};
    for (std::size_t c = 0; c < 7; ++c) {
        grid.cells[0][c].text = heading0[c];
        grid.cells[1][c].text = heading1[c];
    }
    for (int p = 1; p <= par.NPar; ++p) {
        auto& row = grid.cells[static_cast<std::size_t>(p) + 1];
        row[0].text = std::to_string(p);
        fillRow(row, priors, p);
        row[6].text = par.ParDesc[static_cast<std::size_t>(p)];
    }
    return grid;
}

void PriorGrid_Click(PriorGrid& grid, const PriorSet& priors, int row) {
    const int lastRow = static_cast<int>(grid.cells.size()) - 1;
    if (row < 2 || row > lastRow) return;
    RowHighlight& h = grid.highlight;
    // PrevRow starts at 0, so it is raised to the first parameter row, which keeps the code below
    // from recolouring a header.
    if (h.PrevRow <= 1) h.PrevRow = 2;
    h.CurRow = row;
    // The old row gets its colour back before the new row's colour is read. When the same row is
    // clicked twice, this order keeps green from being saved as its own colour.
    if (grid.RowMarked == 1) {
        auto& prev = grid.cells[static_cast<std::size_t>(h.PrevRow)];
        for (int c = 1; c <= lastMarkedColumn(priors, h.PrevRow); ++c)
            prev[static_cast<std::size_t>(c)].colour = h.PrevColor;
    }
    grid.currentRow = h.CurRow;
    h.PrevRow = h.CurRow;
    grid.RowMarked = 1;
    auto& cur = grid.cells[static_cast<std::size_t>(h.CurRow)];
    // Only the name's colour is saved, and it later goes back on all the marked columns of the
    // row.
    h.PrevColor = cur[1].colour;
    for (int c = 1; c <= lastMarkedColumn(priors, h.CurRow); ++c)
        cur[static_cast<std::size_t>(c)].colour = Green;
}

// The row index p + 1 is not checked here, so p must lie between 1 and the number of parameters.
void PriorGrid_RefreshRow(PriorGrid& grid, const PriorSet& priors, int p) {
    auto& row = grid.cells[static_cast<std::size_t>(p) + 1];
    fillRow(row, priors, p);
    const bool bounded = isBoundedUniform(priors, p);
    // Replaces the colours fillRow has just set: columns 1 to 3 turn light red, and columns 4 and
    // 5 do so only for a bounded uniform, which uses its second term.
    for (int c = 1; c <= 5; ++c)
        row[static_cast<std::size_t>(c)].colour = c <= 3 || bounded ? LightRed : Black;
    // With no row marked, the next click skips the restoring step and this row stays light red.
    grid.RowMarked = 0;
}

// The adjacent literals join into one string, so a line ends only where \r\n is written, not where
// the source breaks.
std::string PriorsHelpText() {
    return "For each parameter you have the option to choose the mean and SD of a:\r\n"
           "     Gaussian (i.e., Normal) distribution\r\n"
           "     Exponential distribution\r\n"
           "     Ln-normal distribution\r\n"
           "     Gamma distribution\r\n"
           "     Beta distribution;\r\n"
           "\r\n"
           "     The location of the foot of a:\r\n"
           "          Left-side cliff distribution\r\n"
           "          Right-side cliff distribution;\r\n"
           "\r\n"
           "     The location of the feet of a:\r\n"
           "          Uniform-bounded distribution;\r\n"
           "\r\n"
           "     The Uniform-unbounded distribution (default)\r\n"
           "\r\n"
           "To set a prior distribution for a parameter the 'Set prior distributions' form must "
           "be showing.\r\n"
           "Then with your mouse click on the parameter for which you wish to set a prior "
           "distribution.\r\n"
           "Next select the 'Edit prior distributions' menu and choose the distribution type and "
           "its mean and\r\n"
           "SD.  All distributions are defined by a mean and a SD except the uniform-bounded "
           "distribution.\r\n"
           "The uniform-bounded distribution requires a mean and SD for both its left and right "
           "feet.\r\n"
           "\r\n"
           "To save your distribution descriptions choose 'Save prior distributions.'\r\n"
           "You can preview distributions by selecting 'Profile prior distributions.'\r\n"
           "When you are done select 'Finished'.\r\n"
           "\r\n"
           "Note that unrequired values are labelled 'Unused' whereas unset values are assigned "
           "an asterisk (*).";
}

}  // namespace qv
