// The Simplex's window texts and log records, against expectations written out by hand.
#include "minimize/simplex_report.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "minimize/simplex_fixture.h"
#include "support/file_text.h"

namespace qv::test {
namespace {

// f = x1^2 + x2^2 from (1, 2) with steps 0.5 and -1. The initial simplex is (1, 2) = 5,
// (1.5, 2) = 6.25, (1, 1) = 2; its centroid without the worst vertex (1, 1.5). The first move
// reflects (1.5, 2) to (0.5, 1) = 1.25, better than all three, and extends to (0, 0.5) = 0.25,
// which is taken: 5 calls, best 0.25, worst 5.
TEST(SimplexTexts, FirstLogRecordsAndPanesOfAGivenStart) {
    SimplexFixture fx;
    fx.setParameters({1, 2}, {0.5, -1});
    // With both frequencies at 1, the first pane text and the first log record belong to iteration
    // 1, and the next log record to iteration 2.
    fx.ws.alg.TermFreq = 1;
    fx.ws.alg.FileFreq = 1;
    const std::string path = ::testing::TempDir() + "simplex_first_records.qvl";
    ASSERT_TRUE(fx.ws.log.open(path, nullptr));
    // The run ends with this message, so its answer has to be waiting before the run starts.
    fx.sp.dialogs.push(answerMsg(vbOK, "Minimum found using Simplex!"));

    fx.run(fx.objective([](const std::vector<double>& x) { return x[1] * x[1] + x[2] * x[2]; }));
    // Closed before the file is read back through its path and later removed.
    fx.ws.log.close();

    const std::string initialRecord =
        "\r\n"
        "\r\n"
        "Initial parameter values:\r\n"
        "\r\n"
        "    001)  1.0000000E+00    002)  2.0000000E+00\r\n"
        "\r\n"
        "Initial Simplex: Starting function value> 5. Max> 6.25 Min> 2.\r\n";
    // The 5 calls are three for the initial vertices, one for the reflection and one for the
    // extension. The vertices now hold 5, 0.25 and 2, so the absolute criterion is 5 - 0.25 =
    // 4.75.
    const std::string firstProgress =
        "\r\n"
        "Note: 1 iterations, 5 function calls, and 0 restarts\r\n"
        "Number of function values (parameter vectors) improved: 3; Action accepted: "
        "Extension             \r\n"
        "\r\n"
        "Current minimum found at these 2 adjusted parameter values: \r\n"
        "\r\n"
        "    001)  0.0000000E+00    002)  5.0000000E-01\r\n"
        "\r\n"
        "Current: Min> 0.25      Max> 5.      Abs TC> 4.7500E+00\r\n"
        "\r\n";
    const std::string log = fileText(path);
    // Just the start of the log is compared, up to the first move; the records after it depend on
    // how the run goes on. The next check makes sure that the second record follows with nothing
    // in between.
    EXPECT_EQ(log.substr(0, initialRecord.size() + firstProgress.size()),
              initialRecord + firstProgress);
    const std::string secondNote = "\r\nNote: 2 iterations, ";
    EXPECT_EQ(log.substr(initialRecord.size() + firstProgress.size(), secondNote.size()),
              secondNote);
    // The text sought has 13 characters, so a search starting 14 before the end can find it only
    // at the tail of the log, where the final record closes.
    EXPECT_NE(log.find(" restarts\r\n\r\n", log.size() - 14), std::string::npos);
    std::filesystem::remove(path);

    // Unlike the log, the pane breaks lines with a bare \n and gives each parameter its own line,
    // with its link code and description.
    EXPECT_EQ(fx.view.initialText,
              "\n"
              "Initial Simplex: Starting function value> 5. Max> 6.25 Min> 2.\n"
              "\n"
              "Initial parameter values:\n"
              "\n"
              "    001)  1.0000000E+00  ~~  Parameter A\n"
              "    002)  2.0000000E+00  ~~  Parameter B\n");
    // Stops the test here if no text was recorded, since the next check reads element 0.
    ASSERT_FALSE(fx.view.progressTexts.empty());
    EXPECT_EQ(fx.view.progressTexts[0],
              "\n"
              "Note: 1 iterations, 5 function calls, and 0 restarts\n"
              "\n"
              "Current: Min> 0.25      Max> 5.      Abs TC> 4.7500E+00\n"
              "\n"
              "Number of function values (parameter vectors) improved: 3; Action accepted: "
              "Extension             \n"
              "\n"
              "Current minimum found at these 2 adjusted parameter values:\n"
              "\n"
              "    001)  0.0000000E+00  ~~  Parameter A\n"
              "    002)  5.0000000E-01  ~~  Parameter B\n"
              "\n");
}

// A simplex whose best vertex (column 2) is (-1.5, 2.25E-7) over free parameters 1 and 3,
// parameter 3 leading the fuse group "A".
struct FinalFixture {
    ParamSet par;
    FreeParams free;
    SimplexState s;
    FinalFixture() {
        par.NPar = 3;
        // Slot 0 is filler in these vectors, as parameters, free positions and vertices count from
        // 1.
        par.LinkCode = {"", "~~", "A", "A"};
        par.ParDesc = {"", "Catch rate", "Dispersion", "Skill"};
        free.NFree = 2;
        // Row 2 of the simplex belongs to parameter 3, so the reports must print 003 and the
        // description "Skill" for it, not the row's own number.
        free.FreeIdx = {0, 1, 3, 0};
        s.Simplex.redim(3, 5);
        s.Simplex(1, 2) = -1.5;
        s.Simplex(2, 2) = 2.25E-7;
        // The best value has more digits than the reports show: 3.1415926 is printed as 3.14159.
        s.VertexF = {0, 9, 3.1415926, 12, 0};
        s.LowVertex = 2;
        s.HighVertex = 3;
        s.NIterations = 12;
        s.NRestarts = 1;
    }
};

TEST(SimplexTexts, FinalReportAndFinalLogRecord) {
    FinalFixture f;
    // The 40 function calls are passed in, while the 12 iterations and 1 restart come from the
    // state.
    EXPECT_EQ(Simplex_FinalPaneText(f.s, 40, f.par, f.free),
              "\n"
              "Minimum of 3.14159 found at these 2 adjusted parameter values:\n"
              "\n"
              "    001) -1.5000000E+00  ~~  Catch rate\n"
              "    003)  2.2500000E-07   A  Skill\n"
              "\n"
              "This result required 12 iterations, 40 function calls, and 1 restarts\n");
    // The log version is not given the ParamSet, so it has no link codes or descriptions to print
    // and puts both items on one line.
    EXPECT_EQ(Simplex_FinalLogText(f.s, 40, f.free),
              "\r\n"
              "\r\n"
              "Minimum of 3.14159 found at these 2 adjusted parameter values:\r\n"
              "\r\n"
              "    001) -1.5000000E+00    003)  2.2500000E-07\r\n"
              "\r\n"
              "This result required 12 iterations, 40 function calls, and 1 restarts\r\n"
              "\r\n");
}

// One more break always closes the block. When the count is a multiple of four it follows the
// break after the last item, so 4 items end in an empty line, while 5 items end in a single break.
TEST(SimplexTexts, FourItemBlockBreaksAfterEveryFourthItem) {
    const std::string item = "    001)  1.0000000E+00";
    struct Case {
        int nFree;
        std::string lines;  // one character per item, "|" for a line break
    };
    for (const Case& c :
         {Case{1, "x|"}, Case{4, "xxxx||"}, Case{5, "xxxx|x|"}, Case{8, "xxxx|xxxx||"}}) {
        SCOPED_TRACE(c.nFree);
        FreeParams free;
        free.NFree = c.nFree;
        // Each position maps to parameter 1 and each value is 1, so all items print the same text
        // and the expected block differs only in its breaks.
        free.FreeIdx.assign(c.nFree + 1, 1);
        std::string expected;
        for (char ch : c.lines) expected += ch == 'x' ? item : "\r\n";
        EXPECT_EQ(fourItemBlock(free, std::vector<double>(c.nFree + 1, 1.0)), expected);
    }
}

// A tolerance of zero or above selects the absolute difference, a negative one the difference
// divided by the size of the reference. For 3 against -2 that is 5 / 2 = 2.5, positive although
// the reference is negative; a reference of 0 cannot be divided by and is reported in words.
TEST(SimplexTexts, ToleranceCriterionByKindAndUndefinedForAZeroReference) {
    struct Case {
        double tolerance, f, ref;
        const char* text;
    };
    for (const Case& c :
         {Case{1E-6, 3, 1, " Abs TC> 2.0000E+00"}, Case{0, 3, 0, " Abs TC> 3.0000E+00"},
          Case{-1E-6, 3, 1, " Rel TC> 2.0000E+00"}, Case{-1E-6, 3, -2, " Rel TC> 2.5000E+00"},
          Case{-1E-6, 3, 0, " Rel TC> undefined"}}) {
        EXPECT_EQ(toleranceCriterion(c.tolerance, c.f, c.ref), c.text);
    }
}

TEST(SimplexTexts, ProfileStatusNamesThePointAndTheHeldValue) {
    EvaluateState eval;
    eval.ProfPoint = 12;
    eval.NProfPoints = 101;
    // ProfPar is a parameter number that indexes ParValue directly, with no step through the free
    // parameters, so 4 picks the fifth element of the vector below.
    eval.ProfPar = 4;
    ParamSet par;
    par.ParValue = {0, 0, 0, 0, -0.00123456};
    EXPECT_EQ(Simplex_ProfileStatusText(eval, par),
              "Calculating profile point 12 of 101, Value of parameter # 4 which is being "
              "profiled is: -1.23456E-03");
}

}  // namespace
}  // namespace qv::test
