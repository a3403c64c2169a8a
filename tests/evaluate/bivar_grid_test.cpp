// The bivariate density grid: its recording in the direction of the steps, its ordering into
// ascending axes, its densities (relative to the peak when the peak's weight is beyond a
// double), its *.grd text against a file written by hand from the layout, and its save.
#include "evaluate/bivar_grid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>

#include "support/file_text.h"
#include "support/scratch_folder.h"
#include "support/scripted_platform.h"

namespace qv {
namespace {

const double kNone = -std::numeric_limits<double>::infinity();  // a weight of 0

// A 3 by 3 grid of parameters 3 and 5 recorded as a loop with negative steps on both axes
// computes it: x from 0 down to -0.5, y from -1 down to -3, each cell with the log-weight of
// the density it ends with.
BivarGrid descendingGrid() {
    BivarGrid g;
    EXPECT_TRUE(Size_BivarGrid(g, 3, 3, 1));
    // Final (ascending) densities, rows x = -0.5, -0.25, 0, columns y = -3, -2, -1.
    const double density[3][3] = {{0, 0.5, 0}, {0.5, 1, 0.5}, {0, 0.5, 0.25}};
    for (int i = 1; i <= 3; ++i) {
        for (int j = 1; j <= 3; ++j) {
            const double w = density[3 - i][3 - j];
            Record_BivarCell(g, i, j, -0.25 * (i - 1), -j, w == 0 ? kNone : std::log(w));
        }
    }
    Finish_BivarGrid(g, 3, 3, true, true, 3, 5);
    return g;
}

TEST(BivarGrid, NegativeStepsAreWrittenAscendingBesideTheirOwnValues) {
    const BivarGrid g = descendingGrid();
    EXPECT_EQ(g.BivarX, (std::vector<double>{0, -0.5, -0.25, 0}));
    EXPECT_EQ(g.BivarY, (std::vector<double>{0, -3, -2, -1}));
    EXPECT_EQ(g.BivarPeak, 1.0);
    EXPECT_EQ(g.BivarPeakX, -0.25);
    EXPECT_EQ(g.BivarPeakY, -2.0);
    EXPECT_FALSE(g.RelativeToPeak);
    EXPECT_TRUE(g.covers(3, 5, 3, 3));
    EXPECT_FALSE(g.covers(3, 5, 5, 3));
    EXPECT_FALSE(g.covers(5, 3, 3, 3));
    EXPECT_EQ(gridFileText(g),
              test::fileText(std::string(QV_FIXTURES) + "/evaluate/bivariate_3x3.grd"));
}

// A peak whose weight exp(a) overflows: the densities are relative to it, the ordering kept.
TEST(BivarGrid, OverflowingWeightsAreKeptRelativeToThePeak) {
    BivarGrid g;
    ASSERT_TRUE(Size_BivarGrid(g, 3, 3, 1));
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) Record_BivarCell(g, i, j, i, j, 800 - (i - 2) * (i - 2) - j);
    Finish_BivarGrid(g, 3, 3, false, false, 1, 2);
    EXPECT_TRUE(g.RelativeToPeak);
    EXPECT_EQ(g.BivarPeak, 1.0);
    EXPECT_EQ(g.BivarPeakX, 2);
    EXPECT_EQ(g.BivarPeakY, 1);
    EXPECT_EQ(g.BivarDensity(2, 1), 1.0);
    EXPECT_NEAR(g.BivarDensity(1, 3), std::exp(-3.0), 1E-15);
}

// Two to six integrated parameters shrink the grid; none leaves the last one as it was.
TEST(BivarGrid, SizesFollowTheNumberOfIntegratedParameters) {
    BivarGrid g = descendingGrid();
    ASSERT_TRUE(Size_BivarGrid(g, 25, 25, 0));
    EXPECT_TRUE(g.covers(3, 5, 3, 3));
    ASSERT_TRUE(Size_BivarGrid(g, 25, 25, 2));
    EXPECT_EQ(g.BivarDensity.upper1(), 1);
    EXPECT_EQ(g.BivarDensity.upper2(), 1);
    EXPECT_FALSE(g.covers(3, 5, 3, 3));
}

class SaveGridTest : public ::testing::Test {
public:
    test::ScratchFolder folder{"save_grid"};
    test::ScriptedPlatform sp;
    BivarGrid grid = descendingGrid();
};

TEST_F(SaveGridTest, WritesTheFileChosenInTheDialog) {
    const std::string path = folder.path("posterior.grd");
    sp.dialogs.push(test::answerSave(path));
    EXPECT_EQ(Save_Grid(grid, sp.platform), SaveResult::Saved);
    EXPECT_EQ(test::fileText(path), gridFileText(grid));
    ASSERT_EQ(sp.dialogs.shown().size(), 1u);
    const test::ShownDialog& d = sp.dialogs.shown()[0];
    EXPECT_EQ(d.title, "Save grid values in...");
    EXPECT_EQ(d.text, "All files (*.*)|*.*|Grid files (*.grd)|*.grd");
    EXPECT_EQ(d.style, 2);
    EXPECT_EQ(d.defaultAnswer, "03071405.grd");
    EXPECT_TRUE(d.overwritePrompt);
}

TEST_F(SaveGridTest, CancelWritesNothingAndSaysNothing) {
    sp.dialogs.push(test::cancelFile(test::DialogKind::SaveFile));
    EXPECT_EQ(Save_Grid(grid, sp.platform), SaveResult::Cancelled);
    EXPECT_EQ(sp.dialogs.shown().size(), 1u);
    EXPECT_TRUE(std::filesystem::is_empty(folder.dir()));
}

// A failed write is reported and leaves the file that was there untouched.
TEST_F(SaveGridTest, FailedWriteIsReportedAndLeavesNoHalfFile) {
    const std::string path = folder.path("missing/posterior.grd");
    sp.dialogs.push({test::answerSave(path),
                     test::answerMsg(vbOK, "The grid could not be saved in", "Grid not saved")});
    EXPECT_EQ(Save_Grid(grid, sp.platform), SaveResult::Failed);
    EXPECT_EQ(sp.dialogs.pending(), 0u);
    EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
}  // namespace qv
