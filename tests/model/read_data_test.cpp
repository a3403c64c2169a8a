/*
 * Checks how a trip file becomes a data set and how the engine's arrays are sized to it. The
 * reading tests build settings, pass them through readWith to Read_Data and compare the status,
 * the accepted trips and the hourly statistics with worked values. Their input comes from stored
 * fixtures or, when exact bytes matter, from files written into a scratch folder. Read_Data fills
 * the settings, the trip data and the model variables together, so a test keeps all three with the
 * result. The last test skips the reader and calls Dim_Model_Arrays on a model state filled by
 * hand.
 */
#include "model/read_data.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "support/file_text.h"
#include "support/scratch_folder.h"

namespace {

using qv::ReadDataResult;
using Status = qv::ReadDataResult::Status;
using qv::test::fileText;

std::string fixture(const std::string& name) {
    // QV_FIXTURES has to be defined by the build as the fixture folder's path. An empty name
    // yields the path of the folder "model/" itself, which one test uses as a file that cannot be
    // read.
    return std::string(QV_FIXTURES) + "/model/" + name;
}

// The settings of a read: layout, party size, lines, longest trip and bag limit.
qv::ModelSettings settingsFor(const std::string& path, const std::string& kind, int dureris,
                              int lines, int maxHours, int dbl) {
    qv::ModelSettings s;
    s.DataFileName = path;
    s.DataKind = kind;
    // The parameters are plain ints so that callers can pass literals. The casts narrow them to 16
    // bits, so an argument above 32767 would not arrive unchanged.
    s.NDureris = static_cast<std::int16_t>(dureris);
    s.NLines = static_cast<std::int16_t>(lines);
    s.MaxHours = static_cast<std::int16_t>(maxHours);
    s.DBL = static_cast<std::int16_t>(dbl);
    return s;
}

// The settings are kept next to the result because a read also writes to them: settingsFor leaves
// MaxCatch and DBLParty alone, yet both are checked after the read.
struct Read {
    qv::ModelSettings settings;
    qv::TripData data;
    qv::ModelVariables vars;
    ReadDataResult result;
};

Read readWith(qv::ModelSettings settings) {
    Read r;
    r.settings = std::move(settings);
    // The members of r are passed, not the parameter, which has been moved from by now.
    r.result = qv::Read_Data(r.settings, r.data, r.vars);
    return r;
}

// The accepted trips as (hours, catch) pairs.
std::vector<std::pair<int, int>> trips(const qv::TripData& d) {
    std::vector<std::pair<int, int>> t;
    // Trips are numbered from 1 to SimNBoats, so element 0 of Hours and Catch is not a trip and is
    // left out. With no boats the loop does not run, and the arrays may be empty.
    for (int i = 1; i <= d.SimNBoats; ++i) t.emplace_back(d.Hours[i], d.Catch[i]);
    return t;
}

// A failed read must leave the arrays without elements. This differs from a good file without
// trips, whose arrays still hold their element 0 with its marks.
void expectNoDataSet(const qv::TripData& d) {
    EXPECT_EQ(d.SimNBoats, 0);
    EXPECT_EQ(d.SimMaxHoursPlus1, 0);
    EXPECT_TRUE(d.Hours.empty());
    EXPECT_TRUE(d.ObsHourCount.empty());
    EXPECT_TRUE(d.ObsMeanCatch.empty());
    EXPECT_TRUE(d.ObsStill.empty());
    EXPECT_TRUE(d.CatchCount.empty());
}

// Files written for one test in a folder of their own, removed afterwards.
class ReadDataFile : public ::testing::Test {
protected:
    std::string write(const std::string& name, const std::string& bytes) {
        const std::string path = folder_.path(name);
        // Binary mode keeps CR and LF bytes exactly as given on every platform. The temporary
        // stream closes at the end of this statement, so the file is complete before a test reads
        // it, and a second write under the same name replaces the first.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    // The test's name is part of the folder's name, so tests of this fixture running at the same
    // time do not share files.
    qv::test::ScratchFolder folder_{
        "qv_read_data_" +
        std::string(::testing::UnitTest::GetInstance()->current_test_info()->name())};
};

TEST(ReadData, LayoutRKeepsTheTripsOfTheChosenPartyLinesHoursAndBag) {
    // Two dureris, two lines, trips up to 6 hours, bag 2 each (a boat may keep 4). The file
    // also holds an empty line, a line that ends inside its hours field and one whose catch
    // field is shorter than its columns.
    Read r = readWith(settingsFor(fixture("party_filters.dat"), "R", 2, 2, 6, 2));
    ASSERT_EQ(r.result.status, Status::Ok);
    EXPECT_EQ(r.result.records, 5);
    EXPECT_FALSE(r.result.linesLeftUnread);
    // The pairs stand in file order, so the comparison also checks that accepted trips are not
    // rearranged.
    const std::vector<std::pair<int, int>> expected{{4, 1}, {6, 4}, {2, 0}, {3, 0}, {5, 3}};
    EXPECT_EQ(trips(r.data), expected);
    EXPECT_EQ(r.data.NRecords, 5);
    // The longest accepted trip lasts 6 hours, and the field holds one more.
    EXPECT_EQ(r.data.SimMaxHoursPlus1, 7);
    // MaxCatch is the party's limit: 2 dureris times a bag of 2. DBLParty holds the same product
    // for each party size, with a 0 in its unused element 0.
    EXPECT_EQ(r.settings.MaxCatch, 4);
    EXPECT_EQ(r.settings.DBLParty, (std::vector<std::int16_t>{0, 2, 4}));
    EXPECT_EQ(r.vars.ModelPartyProp, (std::vector<double>{0, 0, 0}));
}

TEST(ReadData, LayoutSEndsAtTheFirstEmptyLineButNotAtALineOfBlanks) {
    // The line of blanks is a record of 0 hours (skipped); the trailer after the empty line
    // holds a line that would pass every filter.
    Read r = readWith(settingsFor(fixture("simulated_with_trailer.sim"), "S", 3, 0, 6, 4));
    ASSERT_EQ(r.result.status, Status::Ok);
    // The trip with 12 fish sits exactly on the limit, 3 dureris times a bag of 4, and must still
    // be accepted.
    const std::vector<std::pair<int, int>> expected{{3, 2}, {4, 1}, {1, 12}};
    EXPECT_EQ(trips(r.data), expected);
    // The value follows the data and not the setting: the longest accepted trip has 4 hours,
    // giving 5, although trips up to 6 hours were allowed.
    EXPECT_EQ(r.data.SimMaxHoursPlus1, 5);
    // The trailer is not read, but it lies after the end of the data and so does not count as
    // lines left over.
    EXPECT_FALSE(r.result.linesLeftUnread);
}

TEST_F(ReadDataFile, LfOnlyAndUnendedLastLinesReadLikeCrLf) {
    struct Case {
        const char* fixture;
        const char* kind;
        int dureris, lines, maxHours, dbl;
    };
    for (const Case& c : {Case{"party_filters.dat", "R", 2, 2, 6, 2},
                          Case{"simulated_with_trailer.sim", "S", 3, 0, 6, 4}}) {
        SCOPED_TRACE(c.fixture);
        const std::string crlf = fileText(fixture(c.fixture));
        // The comparison below only means something if the fixture really has CRLF line ends. A
        // checkout that converted them would stop the test here.
        ASSERT_NE(crlf.find("\r\n"), std::string::npos);
        std::string lf;
        for (char ch : crlf) {
            if (ch != '\r') lf += ch;
        }
        std::string unended = lf;
        // Dropping the last byte takes away the final line feed, so the last line ends with the
        // file.
        unended.pop_back();
        Read reference = readWith(
            settingsFor(fixture(c.fixture), c.kind, c.dureris, c.lines, c.maxHours, c.dbl));
        ASSERT_EQ(reference.result.status, Status::Ok);
        for (const std::string& bytes : {lf, unended}) {
            Read r = readWith(
                settingsFor(write("copy", bytes), c.kind, c.dureris, c.lines, c.maxHours, c.dbl));
            ASSERT_EQ(r.result.status, Status::Ok);
            EXPECT_EQ(trips(r.data), trips(reference.data));
            EXPECT_EQ(r.data.SimMaxHoursPlus1, reference.data.SimMaxHoursPlus1);
        }
    }
}

// Values are compared with the limits before they are narrowed to 16 bits. Otherwise 65537, which
// is 65536 + 1, would slip through as 1.
TEST_F(ReadDataFile, HoursAndCatchAreJudgedAtTheirFullValue) {
    // One trip line per case, in each layout: one dureri, no lines, trips to 12 hours, bag 4.
    struct Case {
        const char* kind;
        const char* line;
        int hours;  // 0: the trip is skipped
        int caught;
    };
    // The columns have fixed widths with commas between them: 7, 5 and 5 characters in layout S,
    // four times 5 in layout R. Fractions of hours and catch are cut off, so 2.5 hours count as 2
    // and a catch of 1.5 as 1, while 0.999 hours reach 1 through the allowance.
    const Case cases[] = {
        {"S", "      1,    3,65537", 0, 0},  // 65537 would be stored as 1
        {"S", "      1,65539,    1", 0, 0},  // 65539 would be stored as 3
        {"S", "      1,    3, 9E99", 0, 0},
        {"S", "      1,    3,   -1", 0, 0},
        {"S", "      1,   -3,    1", 0, 0},
        {"S", "      1,  abc,    1", 0, 0},  // no number: 0 hours
        {"S", "      1,   13,    1", 0, 0},
        {"S", "      1,   12,    4", 12, 4},
        {"S", "      1,  2.5,    1", 2, 1},
        {"S", "      1,0.999,    1", 1, 1},  // the 0.001 allowance
        {"S", "      1, 3abc,  1.5", 3, 1},
        {"R", "    1,    0,65537,    1", 0, 0},
        {"R", "    1,    0,    3,65540", 0, 0},
        {"R", "65537,    0,    3,    1", 0, 0},  // 65537 dureris are not 1
        {"R", "  1.5,    0,    3,    1", 0, 0},
        {"R", "    1,    0,  2.5,    1", 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " '" + c.line + "'");
        const std::string path = write("one.dat", std::string("header\r\n") + c.line + "\r\n");
        Read r = readWith(settingsFor(path, c.kind, 1, 0, 12, 4));
        ASSERT_EQ(r.result.status, Status::Ok);
        // A skipped trip is not an error: the status stays Ok and the data set is merely empty,
        // with 0 as its hour bound.
        if (c.hours == 0) {
            EXPECT_EQ(r.result.records, 0);
            EXPECT_EQ(r.data.SimMaxHoursPlus1, 0);
        } else {
            EXPECT_EQ(trips(r.data), (std::vector<std::pair<int, int>>{{c.hours, c.caught}}));
        }
    }
}

TEST_F(ReadDataFile, AFileOfTheOtherLayoutIsAFormatErrorAndLeavesNoDataSet) {
    struct Case {
        std::string path;
        const char* kind;
        const char* message;
    };
    // The second file has a good simulated record before a real-data one.
    const std::string mixed = write(
        "mixed.sim", " Boat_#,Hours,Catch\r\n      1,    3,    2\r\n    1,    0,    3,    1\r\n");
    const Case cases[] = {
        {fixture("party_filters.dat"), "S",
         " These data appear to include info on the number of dureris and angling lines"},
        {mixed, "S",
         " These data appear to include info on the number of dureris and angling lines"},
        {fixture("simulated_with_trailer.sim"), "R",
         " These data appear to be lacking info on the number of dureris and angling lines"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path + " as " + c.kind);
        Read r = readWith(settingsFor(c.path, c.kind, 1, 0, 12, 4));
        EXPECT_EQ(r.result.status, Status::FormatError);
        EXPECT_EQ(r.result.title, "Wrong data format: model quits");
        EXPECT_EQ(r.result.message, c.message);
        EXPECT_EQ(r.result.records, 0);
        expectNoDataSet(r.data);
    }
}

TEST(ReadData, HeaderOnlyFileGivesAnEmptyDataSetWithItsMarks) {
    for (const char* kind : {"R", "S"}) {
        SCOPED_TRACE(kind);
        Read r = readWith(settingsFor(fixture("header_only.dat"), kind, 2, 1, 12, 3));
        ASSERT_EQ(r.result.status, Status::Ok);
        EXPECT_EQ(r.result.records, 0);
        EXPECT_FALSE(r.result.linesLeftUnread);
        EXPECT_EQ(r.data.SimNBoats, 0);
        EXPECT_EQ(r.data.SimMaxHoursPlus1, 0);
        EXPECT_EQ(r.data.ObsStill, (std::vector<double>{0}));
        // 1E-100 marks a mean that cannot be computed because no trip ended in that hour. Element
        // 0 of the standard errors holds a plain 0 instead.
        EXPECT_EQ(r.data.ObsMeanCatch, (std::vector<double>{1E-100}));
        EXPECT_EQ(r.data.ObsSECatch, (std::vector<double>{0}));
        EXPECT_EQ(r.data.ObsHourCount, (std::vector<std::int32_t>{0}));
        // The counters run from a catch of 0 to the party's limit: 2 dureris times a bag of 3 is
        // 6, hence 7 elements.
        EXPECT_EQ(r.data.CatchCount, std::vector<std::int32_t>(7, 0));
    }
}

TEST(ReadData, EmptyOrUnreadableFilesAreReportedByName) {
    struct Case {
        std::string path;
        Status status;
    };
    const Case cases[] = {
        {fixture("empty.dat"), Status::NoHeader},
        {fixture("no_such_file.dat"), Status::Unreadable},
        {fixture(""), Status::Unreadable},  // a folder
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        Read r = readWith(settingsFor(c.path, "S", 1, 0, 12, 4));
        EXPECT_EQ(r.result.status, c.status);
        EXPECT_FALSE(r.result.title.empty());
        // The message has to contain the path, so that the user can tell which file failed.
        EXPECT_NE(r.result.message.find(c.path), std::string::npos) << r.result.message;
        expectNoDataSet(r.data);
    }
}

TEST(ReadData, HourlyStatisticsMarkWhatIsUndefined) {
    // Trips (hours, catch): (3,1) (1,0) (5,4) (3,3) (1,0) (1,2); one dureri, bag 4.
    Read r = readWith(settingsFor(fixture("hourly_statistics.sim"), "S", 1, 0, 12, 4));
    ASSERT_EQ(r.result.status, Status::Ok);
    const qv::TripData& d = r.data;
    ASSERT_EQ(d.SimMaxHoursPlus1, 6);
    // Elements 0 to 6 count the trips by length: three of 1 hour, two of 3 and one of 5.
    EXPECT_EQ(d.ObsHourCount, (std::vector<std::int32_t>{0, 3, 0, 2, 0, 1, 0}));
    // ObsStill counts the boats still out after each hour. All 6 start, 3 leave after hour 1, 2
    // after hour 3 and the last after hour 5, giving 6, 3, 3, 1, 1, 0, 0.
    EXPECT_EQ(d.ObsStill, (std::vector<double>{6, 3, 3, 1, 1, 0, 0}));
    EXPECT_EQ(d.CatchCount, (std::vector<std::int32_t>{2, 1, 1, 1, 1}));
    // Hour 1: catches 0, 0, 2: mean 2/3, sample variance 4/3, SE sqrt(4/9).
    // Hour 3: catches 1 and 3: mean 2, SE sqrt((10 - 8) / 1 / 2) = 1. Hour 5: one trip.
    ASSERT_EQ(d.ObsMeanCatch.size(), 7u);
    ASSERT_EQ(d.ObsSECatch.size(), 7u);
    const double mean[] = {1E-100, 2.0 / 3.0, 1E-100, 2, 1E-100, 4, 1E-100};
    // Hour 5 has a mean of 4 but only one trip, and a standard error needs two, so it gets the
    // mark as well.
    const double se[] = {0, 2.0 / 3.0, 1E-100, 1, 1E-100, 1E-100, 1E-100};
    for (int h = 0; h <= 6; ++h) {
        SCOPED_TRACE(h);
        EXPECT_DOUBLE_EQ(d.ObsMeanCatch[h], mean[h]);
        EXPECT_DOUBLE_EQ(d.ObsSECatch[h], se[h]);
    }
}

TEST_F(ReadDataFile, AtMostTenThousandTripLinesAreRead) {
    const std::string sRecord = "      1,    2,    1\r\n";
    const std::string rRecord = "    1,    0,    2,    1\r\n";
    const std::string rOtherParty = "    2,    0,    2,    1\r\n";
    auto repeat = [](const std::string& line, int times) {
        std::string s;
        for (int i = 0; i < times; ++i) s += line;
        return s;
    };
    struct Case {
        const char* name;
        const char* kind;
        std::string body;  // everything after the header
        int records;
        bool linesLeftUnread;
    };
    // The limit counts lines, not accepted trips: 3 lines of another party and 9997 good ones use
    // up all 10000. In layout S an empty line ends the data, so what follows it is not left
    // unread. In layout R empty lines alone after the limit do not count, but a trip after them
    // does.
    const Case cases[] = {
        {"S 10001 trips", "S", repeat(sRecord, 10001), 10000, true},
        {"S 10000 trips", "S", repeat(sRecord, 10000), 10000, false},
        {"S 10000 trips and a trailer", "S", repeat(sRecord, 10000) + "\r\ntrailer\r\n" + sRecord,
         10000, false},
        {"S a trailer after the limit", "S", repeat(sRecord, 10001) + "\r\ntrailer\r\n", 10000,
         true},
        {"R 10000 lines, 3 of another party, and one more", "R",
         repeat(rOtherParty, 3) + repeat(rRecord, 9997) + rRecord, 9997, true},
        {"R 10000 trips and empty lines", "R", repeat(rRecord, 10000) + "\r\n\r\n", 10000, false},
        {"R 10000 trips, an empty line and a trip", "R", repeat(rRecord, 10000) + "\r\n" + rRecord,
         10000, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = write("fleet.dat", "header\r\n" + c.body);
        Read r = readWith(settingsFor(path, c.kind, 1, 0, 12, 4));
        ASSERT_EQ(r.result.status, Status::Ok);
        EXPECT_EQ(r.result.records, c.records);
        EXPECT_EQ(r.data.SimNBoats, c.records);
        EXPECT_EQ(r.result.linesLeftUnread, c.linesLeftUnread);
        // Every accepted record lasts 2 hours, so this one counter must hold them all.
        EXPECT_EQ(r.data.ObsHourCount[2], c.records);
    }
}

TEST(DimModelArrays, SizesEveryEngineArrayToTheDataSetAndClearsIt) {
    qv::ModelState m;
    m.settings.NDureris = 3;
    m.settings.DBL = 4;
    m.settings.MaxCatch = 12;
    m.data.SimMaxHoursPlus1 = 7;
    qv::EngineTables& t = m.tables;
    // Leftovers of an earlier, larger data set must not survive.
    t.SurvASI.assign(20, 1.0);
    // The arguments of redim are upper bounds, not sizes, as upper1() and upper2() show below.
    t.MuH.redim(5, 20);
    t.MuH.fill(1.0);
    t.CatchDistASD.redim(5, 20, 30);
    t.CatchDistASD.fill(1.0);
    t.CatchPerHourCDF.redim(30, 5);
    t.CatchPerHourCDF.fill(1.0);
    m.vars.Mu.assign(9, 1.0);
    m.vars.MisC.assign(9, 1.0);
    qv::Dim_Model_Arrays(m);

    // Generic, because it is given both vectors and the pointers that row() returns.
    auto allZero = [](const auto& a, std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) {
            if (a[i] != 0) return false;
        }
        return true;
    };
    for (const std::vector<double>* a : {&t.SurvASI, &t.SurvASD, &t.PredQuit, &t.PredStill,
                                         &t.PredMeanCatchQuit, &t.PredMeanCatchStill}) {
        // Hours run from 0 to SimMaxHoursPlus1, which is 7, so there are 8 elements.
        EXPECT_EQ(a->size(), 8u);
        EXPECT_TRUE(allZero(*a, a->size()));
    }
    for (const qv::Array2<double>* a :
         {&t.QuitASI, &t.QuitDBLASI, &t.CumQuitASI, &t.CumQuitDBLASI, &t.CumAllASI, &t.QuitAllASI,
          &t.StillFracASI, &t.QuitASD, &t.QuitDBLASD, &t.CumQuitASD, &t.CumQuitDBLASD, &t.CumAllASD,
          &t.QuitAllASD, &t.StillFracASD, &t.MuH, &t.SigH}) {
        EXPECT_EQ(a->upper1(), 3);
        EXPECT_EQ(a->upper2(), 7);
        // One pass from the first row covers the whole table, which relies on the rows lying one
        // after another in memory.
        EXPECT_TRUE(allZero(a->row(0), 4 * 8));
    }
    for (const qv::Array3<double>* a :
         {&t.PStillASI, &t.PQuitASI, &t.PQuitDBLASI, &t.CatchDistASI, &t.PStillASD, &t.PQuitASD,
          &t.PQuitDBLASD, &t.CatchDistASD}) {
        EXPECT_EQ(a->upper1(), 3);
        EXPECT_EQ(a->upper2(), 7);
        EXPECT_EQ(a->upper3(), 12);
        EXPECT_TRUE(allZero(a->row(0, 0), 4 * 8 * 13));
    }
    // These two tables have the catch as first index and the party size as second, the reverse of
    // the order in the other tables.
    for (const qv::Array2<double>* a : {&t.CatchPerHourProb, &t.CatchPerHourCDF}) {
        EXPECT_EQ(a->upper1(), 12);
        EXPECT_EQ(a->upper2(), 3);
        EXPECT_TRUE(allZero(a->row(0), 13 * 4));
    }
    EXPECT_EQ(m.vars.Mu, std::vector<double>(4, 0));
    EXPECT_EQ(m.vars.Sigma2, std::vector<double>(4, 0));
    // Misclassification applies to the party sizes below the largest, 1 and 2 here, plus the
    // unused element 0.
    EXPECT_EQ(m.vars.MisC, std::vector<double>(3, 0));
    EXPECT_EQ(m.vars.ModelPartyProp, std::vector<double>(4, 0));

    // A single dureri: the misclassification array keeps only its unused element 0.
    m.settings.NDureris = 1;
    m.settings.MaxCatch = 4;
    qv::Dim_Model_Arrays(m);
    EXPECT_EQ(m.vars.MisC.size(), 1u);
    EXPECT_EQ(t.CatchDistASI.upper3(), 4);
    // Mu keeps 4 elements even for a single dureri, so its size does not follow NDureris.
    EXPECT_EQ(m.vars.Mu.size(), 4u);
}

}  // namespace
