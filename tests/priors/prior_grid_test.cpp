// The priors editor's grid: the texts and colours of its rows, the marking of the selected
// row and the colour it gives back, and a row rewritten by an entry dialog.
#include "priors/prior_grid.h"

#include <gtest/gtest.h>

#include "support/parameter_set.h"

namespace qv {
namespace {

class PriorGridTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::setParameters(par, free, {1, 2, 3, 4, 5}, {0.1, 0.1, 0.1, 0.1, 0.1});
        priors.PriorCode = {"", "U", "N", "T", "E", "Q"};
        priors.PriorMean1 = {0, PriorUnset, -15, 0, 4, 1};
        priors.PriorSD1 = {0, PriorUnset, 0.5, 0.1, 4, 1};
        priors.PriorMean2 = {"", "Unused", "Unused", "10", "Unused", "Unused"};
        priors.PriorSD2 = {"", "Unused", "Unused", "1E-100", "Unused", "Unused"};
    }
    // The colours of columns 1 to 5 of grid row `row`.
    std::vector<int> colours(const PriorGrid& g, int row) const {
        std::vector<int> out;
        for (int c = 1; c <= 5; ++c) out.push_back(g.cells[row][c].colour);
        return out;
    }
    std::vector<std::string> texts(const PriorGrid& g, int row) const {
        std::vector<std::string> out;
        for (const auto& cell : g.cells[row]) out.push_back(cell.text);
        return out;
    }
    ParamSet par;
    FreeParams free;
    PriorSet priors;
};

TEST_F(PriorGridTest, ShowsEveryParameterUnderTwoHeaderRows) {
    const PriorGrid g = Build_PriorGrid(priors, par);
    ASSERT_EQ(g.cells.size(), 7u);
    EXPECT_EQ(texts(g, 0), (std::vector<std::string>{"", "Distribution", "First term", "First term",
                                                     "Second term", "Second term", ""}));
    EXPECT_EQ(texts(g, 1), (std::vector<std::string>{"Parameter", "Type", "Mean", "SD", "Mean",
                                                     "SD", "Parameter description [null value]"}));
    EXPECT_EQ(texts(g, 2), (std::vector<std::string>{"1", "Uniform - unbounded", "*", "*", "Unused",
                                                     "Unused", "Parameter A"}));
    EXPECT_EQ(texts(g, 3),
              (std::vector<std::string>{"2", "Gaussian or Normal", "-1.500E+001", "5.000E-001",
                                        "Unused", "Unused", "Parameter B"}));
    EXPECT_EQ(texts(g, 4), (std::vector<std::string>{"3", "Uniform - bounded", "0.000E+000",
                                                     "1.000E-001", "10", "*", "Parameter C"}));
    // A code outside the nine (from a hand-edited file) has no name.
    EXPECT_EQ(g.cells[6][1].text, "");
    // Colours as it opens: a name blue unless uniform-unbounded, a term blue when it is set.
    EXPECT_EQ(colours(g, 2), (std::vector<int>{Black, Black, Black, Black, Black}));
    EXPECT_EQ(colours(g, 3), (std::vector<int>{Blue, Blue, Blue, Black, Black}));
    EXPECT_EQ(colours(g, 4), (std::vector<int>{Blue, Blue, Blue, Blue, Blue}));
    EXPECT_EQ(g.currentRow, 2);
    EXPECT_EQ(g.RowMarked, 0);
}

TEST_F(PriorGridTest, AClickMarksTheRowGreenAndTheNextGivesBackTheNameColour) {
    PriorGrid g = Build_PriorGrid(priors, par);
    g.cells[3][2].colour = LightRed;  // columns 2 and 3 take the name's colour back
    PriorGrid_Click(g, priors, 3);
    EXPECT_EQ(g.currentRow, 3);
    EXPECT_EQ(colours(g, 3), (std::vector<int>{Green, Green, Green, Black, Black}));
    PriorGrid_Click(g, priors, 4);  // a bounded uniform is marked in all five columns
    EXPECT_EQ(colours(g, 3), (std::vector<int>{Blue, Blue, Blue, Black, Black}));
    EXPECT_EQ(colours(g, 4), (std::vector<int>{Green, Green, Green, Green, Green}));
    PriorGrid_Click(g, priors, 2);
    EXPECT_EQ(colours(g, 4), (std::vector<int>{Blue, Blue, Blue, Blue, Blue}));
    EXPECT_EQ(colours(g, 2), (std::vector<int>{Green, Green, Green, Black, Black}));
    EXPECT_EQ(g.currentRow, 2);
}

// Only parameter rows can become current: a click in a header row (or outside the grid)
// changes neither the current row nor any colour.
TEST_F(PriorGridTest, AClickInAHeaderRowChangesNothing) {
    PriorGrid g = Build_PriorGrid(priors, par);
    PriorGrid_Click(g, priors, 5);
    for (int row : {0, 1, -1, 7}) {
        const PriorGrid before = g;
        PriorGrid_Click(g, priors, row);
        EXPECT_EQ(g.currentRow, 5);
        for (int r = 2; r <= 6; ++r) EXPECT_EQ(colours(g, r), colours(before, r));
        EXPECT_EQ(g.RowMarked, 1);
    }
}

TEST_F(PriorGridTest, ARowRewrittenByADialogStaysLightRedWhenAnotherIsClicked) {
    PriorGrid g = Build_PriorGrid(priors, par);
    PriorGrid_Click(g, priors, 3);
    priors.PriorMean1[2] = 2;
    PriorGrid_RefreshRow(g, priors, 2);
    EXPECT_EQ(g.cells[3][2].text, "2.000E+000");
    EXPECT_EQ(colours(g, 3), (std::vector<int>{LightRed, LightRed, LightRed, Black, Black}));
    EXPECT_EQ(g.RowMarked, 0);
    PriorGrid_Click(g, priors, 5);
    EXPECT_EQ(colours(g, 3), (std::vector<int>{LightRed, LightRed, LightRed, Black, Black}));
    // Clicked again, the rewritten row is marked and then gets its light red back.
    PriorGrid_Click(g, priors, 3);
    PriorGrid_Click(g, priors, 5);
    EXPECT_EQ(colours(g, 3), (std::vector<int>{LightRed, LightRed, LightRed, Black, Black}));

    // A bounded uniform is light red in all five columns; the default shows its marks.
    priors.PriorCode[1] = "T";
    priors.PriorMean1[1] = 1;
    priors.PriorSD1[1] = 0.5;
    priors.PriorMean2[1] = "4";
    priors.PriorSD2[1] = "0.2";
    PriorGrid_RefreshRow(g, priors, 1);
    EXPECT_EQ(colours(g, 2), (std::vector<int>{LightRed, LightRed, LightRed, LightRed, LightRed}));
    EXPECT_EQ(texts(g, 2)[4], "4");
    EXPECT_EQ(texts(g, 2)[5], "0.2");
}

}  // namespace
}  // namespace qv
