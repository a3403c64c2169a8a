/*
 * Pins down how numbers become text and how text becomes numbers again. Most tests run a table of
 * values through one function of number_text.h; two compare thousands of random values with the C
 * library's printf, and the last repeats a few conversions under a decimal-comma locale. Two
 * rounding rules stand side by side and must not be mixed: patterns round halves away from zero,
 * while integer stores and field widths round halves to the even neighbour.
 */
#include "common/number_text.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <random>
#include <string>

namespace {

using qv::formatPattern;

struct PatternCase {
    double value;
    const char* pattern;
    const char* expected;
};

// EXPECT_EQ lets the remaining rows run after a mismatch, and the message names the value and
// pattern of the row that failed.
void checkPatterns(const std::vector<PatternCase>& cases) {
    for (const PatternCase& c : cases) {
        EXPECT_EQ(formatPattern(c.value, c.pattern), c.expected)
            << "value " << c.value << " pattern \"" << c.pattern << "\"";
    }
}

// The nearest double to 1.005 lies slightly below it, so rounding the binary value would give
// "1.00". The expected "1.01" needs the rounding to start from the decimal digits. A carry may
// also lengthen the number, as when 999.5 becomes "1000".
TEST(NumberTextPattern, TiesRoundHalfAwayFromZero) {
    checkPatterns({
        {0.5, "##0", "1"},
        {1.5, "##0", "2"},
        {2.5, "##0", "3"},
        {-2.5, "##0", "-3"},
        {0.4, "##0", "0"},
        {0.125, "0.00", "0.13"},
        {-0.125, "0.00", "-0.13"},
        {0.375, "0.00", "0.38"},
        // Rounded as the decimal number reads, not as its binary neighbour lies.
        {1.005, "0.00", "1.01"},
        {2.675, "0.00", "2.68"},
        {0.0005, "0.000", "0.001"},
        // Carries through every digit.
        {9.995, "0.00", "10.00"},
        {0.995, "0.00", "1.00"},
        {999.5, "##0", "1000"},
    });
}

// The sign depends on the digits shown, not on the value: -0.0004 rounds to "0.000" and loses its
// sign, while -0.25 keeps it as "-0.250".
TEST(NumberTextPattern, NegativeValues) {
    checkPatterns({
        {-12.5, "####0.#####", "-12.5"},
        {-0.25, "0.000", "-0.250"},
        {-7, "###0", "-7"},
        {-1234.5678, "#######0.00", "-1234.57"},
        // Nothing but zeros shown: no sign.
        {-0.0004, "0.000", "0.000"},
        {-0.4, "##0", "0"},
        {-0.0, "0.0000000E+00", "0.0000000E+00"},
    });
}

// A "#" place is dropped when it has nothing to show, but the point stays, so 44 gives "44.".
// Places before the point are a minimum, never a limit: 123456 under "##0" is written whole. With
// five decimals 0.000005 is a tie and goes up to "0.00001", while 0.000004 leaves "0.".
TEST(NumberTextPattern, OptionalDigitsAndTheTrailingPoint) {
    checkPatterns({
        {44, "####0.#####", "44."},
        {0, "####0.#####", "0."},
        {2.5, "####0.#####", "2.5"},
        {3.14159265, "####0.#####", "3.14159"},
        {1234567.123456, "####0.#####", "1234567.12346"},
        {0.000004, "####0.#####", "0."},
        {0.000005, "####0.#####", "0.00001"},
        {0.1, "0.####", "0.1"},
        {1, "0.####", "1."},
        {0.5, "#.##", ".5"},
        {12.25, ".0", "12.3"},
        {123456.7, "#######0.00", "123456.70"},
        {5, "#######0.00", "5.00"},
        {0.046, "0.000", "0.046"},
        {12, "###0", "12"},
        {0, "###0", "0"},
        {123456, "##0", "123456"},
        {1E20, "##0", "100000000000000000000"},
    });
}

// The zeros pad the number to three digits between the copied characters; 1234 needs four and
// widens the text instead of being cut.
TEST(NumberTextPattern, LiteralCharactersAreCopied) {
    checkPatterns({
        {5, "    000) ", "    005) "},
        {42, "    000) ", "    042) "},
        {1234, "    000) ", "    1234) "},
        {3, "x0y", "x3y"},
    });
}

// Rounding can change the exponent: 9.99999995 is a tie at the seventh decimal, rounds up to 10
// and is written as "1.0000000E+01". Zero takes the exponent +00.
TEST(NumberTextPattern, ScientificForms) {
    checkPatterns({
        {1.5, "0.0000000E+00", "1.5000000E+00"},
        {-0.002, "0.0000000E+00", "-2.0000000E-03"},
        {0, "0.0000000E+00", "0.0000000E+00"},
        {123456789, "0.0000000E+00", "1.2345679E+08"},
        {9.99999995, "0.0000000E+00", "1.0000000E+01"},
        {0.5, "0.0000E+00", "5.0000E-01"},
        {12345, "0.00000E+00", "1.23450E+04"},
        {0.00012345, "0.000E+00", "1.235E-04"},
        {2.5E-7, "0.0E+00", "2.5E-07"},
        // A three-digit exponent takes the room it needs.
        {1E300, "0.000E+00", "1.000E+300"},
        {1.23456789E-105, "0.0000000E+00", "1.2345679E-105"},
        {-1.23456789E-105, "0.0000000E+00", "-1.2345679E-105"},
        // "E-" signs only negative exponents.
        {1500, "0.0E-00", "1.5E03"},
        {0.0015, "0.0E-00", "1.5E-03"},
    });
}

// Fifteen digits hide the binary remainder, so 0.1 + 0.2 reads "0.3". The exponent form begins at
// 0.00001 on the small side and at 1E15 on the large side. Negative zero loses its sign.
TEST(NumberTextGeneral, ShortestFormUpTo15Digits) {
    const struct {
        double value;
        const char* expected;
    } cases[] = {
        {0.025, "0.025"},
        {-0.5, "-0.5"},
        {1.0 / 3.0, "0.333333333333333"},
        {2.0 / 3.0, "0.666666666666667"},
        {400, "400"},
        {0.1 + 0.2, "0.3"},
        {123456789012345.0, "123456789012345"},
        {0.0001, "0.0001"},
        {0.00001, "1E-05"},
        {1E15, "1E+15"},
        {1.5E20, "1.5E+20"},
        {1E-100, "1E-100"},
        {-2.5E-300, "-2.5E-300"},
        {-0.0, "0"},
        {std::numeric_limits<double>::infinity(), "Inf"},
    };
    for (const auto& c : cases) EXPECT_EQ(qv::generalNumber(c.value), c.expected) << c.value;
}

// Texts of values within about 5E-15 of the largest double: 15 digits would round past it and
// read back as 0; the texts must read back as finite numbers, the general one as the value.
TEST(NumberTextGeneral, NearTheLargestDoubleTextsReadBackAsFiniteNumbers) {
    // The three largest doubles, each the direct neighbour of the next.
    const double largest = std::numeric_limits<double>::max();
    const double below = std::nextafter(largest, 0.0);
    const double band = std::nextafter(below, 0.0);  // 1.7976931348623153E+308
    for (double v : {largest, -largest, below, -below, band}) {
        SCOPED_TRACE(v);
        EXPECT_EQ(qv::leadingNumber(qv::generalNumber(v)), v);
        EXPECT_EQ(qv::leadingNumber(qv::RJust(v, 30)), v);
        // The fixed patterns write all 309 digits: those of the value's 17-digit form.
        EXPECT_EQ(qv::leadingNumber(formatPattern(v, "####0.#####")), v);
        // A scientific pattern's last shown digit is cut where rounding up would pass it.
        for (const char* pattern : {"0.0000000E+00", "0.000000000E+00", "0.0000000000E+00",
                                    "0.00000000000000E+00", "0.000000000000000E+00"}) {
            const double back = qv::leadingNumber(formatPattern(v, pattern));
            // leadingNumber returns 0 for a number too large for a double, so a zero here means
            // that the text was rounded up past the largest one.
            EXPECT_NE(back, 0) << pattern;
            EXPECT_LT(std::fabs(back - v), std::fabs(v) * 1E-7) << pattern;
        }
    }
    EXPECT_EQ(qv::generalNumber(largest), "1.7976931348623157E+308");
    EXPECT_EQ(qv::generalNumber(-band), "-1.7976931348623153E+308");
    // The digits go on 1.797693134|86, so ordinary rounding would end in 135, which is above the
    // largest double; the last digit is therefore cut.
    EXPECT_EQ(formatPattern(largest, "0.000000000E+00"), "1.797693134E+308");
    EXPECT_EQ(formatPattern(-largest, "0.00000000000000E+00"), "-1.79769313486231E+308");
    // Below the band, 15 digits as ever.
    EXPECT_EQ(qv::generalNumber(1.79769313486231E308), "1.79769313486231E+308");
    EXPECT_EQ(formatPattern(1.5E308, "0.000000000E+00"), "1.500000000E+308");
}

// Leading white space is skipped and the longest start that forms a number is used, so the
// unfinished exponent in "1.5e" is ignored. No number at all gives 0, and so do the words for
// infinity and not-a-number. Overflow gives 0 too, not infinity.
TEST(NumberTextReading, LeadingNumber) {
    const struct {
        const char* text;
        double expected;
    } cases[] = {
        {"2.5abc", 2.5},
        {"  -3", -3},
        {"\t7", 7},
        {"12 34", 12},
        {"1e5", 100000},
        {"3E2x", 300},
        {"-0.25e-1", -0.025},
        {"+.5", 0.5},
        {"5.", 5},
        {"1.5e", 1.5},
        {"1.5e+", 1.5},
        {"1,5", 1},  // a comma is no decimal point
        {".", 0},
        {"-", 0},
        {"+", 0},
        {"", 0},
        {"abc", 0},
        {"nan", 0},
        {"inf", 0},
        {"-Infinity", 0},
        {"0x1A", 0},
        {"1E400", 0},
        {"-1E400", 0},
        {"1E-400", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(qv::leadingNumber(c.text), c.expected) << c.text;
    // Far below the smallest double, written without an exponent, is still 0.
    EXPECT_EQ(qv::leadingNumber("0." + std::string(400, '0') + "1"), 0);
}

// Blanks around the number are allowed, but anything else left over makes the text fail, unlike in
// leadingNumber.
TEST(NumberTextReading, WholeTextMustBeANumber) {
    const struct {
        const char* text;
        bool ok;
        double value;
    } cases[] = {
        {"  12.5  ", true, 12.5}, {"+3", true, 3},    {"-1e5", true, -100000}, {".5", true, 0.5},
        {"12.5x", false, 0},      {"", false, 0},     {"   ", false, 0},       {".", false, 0},
        {"-", false, 0},          {"1e", false, 0},   {"1E400", false, 0},     {"nan", false, 0},
        {"inf", false, 0},        {"0x10", false, 0}, {"1,5", false, 0},
    };
    for (const auto& c : cases) {
        // No row expects -99, so finding it afterwards shows that a failed parse left the caller's
        // variable alone.
        double v = -99;
        EXPECT_EQ(qv::parseNumber(c.text, v), c.ok) << c.text;
        EXPECT_EQ(v, c.ok ? c.value : -99) << c.text;
    }
}

// 2.9995 becomes 3.0005 and counts as 3, while 2.998 becomes 2.999 and counts as 2. For "-1" the
// sum is -0.999, and only rounding down, not cutting off the fraction, gives -1.
TEST(NumberTextReading, FileCountAddsAThousandthThenRoundsDown) {
    EXPECT_EQ(qv::fileCount("3"), 3);
    EXPECT_EQ(qv::fileCount("2.9995"), 3);
    EXPECT_EQ(qv::fileCount("4.9999999"), 5);
    EXPECT_EQ(qv::fileCount("2.998"), 2);
    EXPECT_EQ(qv::fileCount("  7 boats"), 7);
    EXPECT_EQ(qv::fileCount("x"), 0);
    EXPECT_EQ(qv::fileCount("-1"), -1);
}

// 10.5 goes down to 10 and 13.5 up to 14, because the even neighbour lies on different sides.
TEST(NumberTextStore, HalvesGoToTheEvenNeighbour) {
    EXPECT_EQ(qv::toInt16(10.5), 10);
    EXPECT_EQ(qv::toInt16(13.5), 14);
    EXPECT_EQ(qv::toInt16(-2.5), -2);
    EXPECT_EQ(qv::toInt16(-3.5), -4);
    EXPECT_EQ(qv::toInt16(0.49), 0);
    EXPECT_EQ(qv::toInt32(2147483646.5), 2147483646);
    EXPECT_EQ(qv::roundHalfEven(11.5), 12);
    EXPECT_EQ(qv::roundHalfEven(-0.5), 0);
}

// The range is checked after rounding: 32767.5 rounds to the even 32768 and is refused, while
// -32768.5 rounds to the even -32768 and still fits. NaN and infinity give no value either.
TEST(NumberTextStore, OutOfRangeIsReported) {
    EXPECT_EQ(qv::toInt16(32767.4), 32767);
    EXPECT_EQ(qv::toInt16(32767.5), std::nullopt);  // rounds to 32768
    EXPECT_EQ(qv::toInt16(-32768.5), -32768);
    EXPECT_EQ(qv::toInt16(-32769), std::nullopt);
    EXPECT_EQ(qv::toInt16(std::nan("")), std::nullopt);
    EXPECT_EQ(qv::toInt32(2147483647.5), std::nullopt);
    EXPECT_EQ(qv::toInt32(-2147483648.5), -2147483648);
    EXPECT_EQ(qv::toInt32(1E10), std::nullopt);
    EXPECT_EQ(qv::toInt32(-std::numeric_limits<double>::infinity()), std::nullopt);
}

// Short text is padded on the left and long text loses its right end; a width of zero or less
// gives an empty string. Widths of 1.5 and 2.5 both round to 2, and 3.5 rounds to 4.
TEST(NumberTextRJust, FieldEdgeCases) {
    const std::string thirteen = "1.5000000E+00";
    EXPECT_EQ(qv::RJust(thirteen, 14), " " + thirteen);
    EXPECT_EQ(qv::RJust("abcdef", 3), "abc");
    EXPECT_EQ(qv::RJust("abc", 0), "");
    EXPECT_EQ(qv::RJust(1.5, 0), "");
    EXPECT_EQ(qv::RJust("abc", -2), "");
    EXPECT_EQ(qv::RJust("abc", 3), "abc");
    EXPECT_EQ(qv::RJust("", 3), "   ");
    // The width rounds half to even.
    EXPECT_EQ(qv::RJust("ab", 0.5), "");
    EXPECT_EQ(qv::RJust("ab", 1.5), "ab");
    EXPECT_EQ(qv::RJust("ab", 2.5), "ab");
    EXPECT_EQ(qv::RJust("ab", 3.5), "  ab");
    // Characters, not bytes.
    EXPECT_EQ(qv::RJust("chi\u00b2", 6), "  chi\u00b2");
    // Each of these characters takes two bytes in UTF-8, so cutting by bytes would leave only one.
    EXPECT_EQ(qv::RJust("\u00b2\u00b2\u00b2", 2), "\u00b2\u00b2");
}

// Where 15 digits would read back as another value, more are written: 0.1 + 0.2 takes 17, not the
// "0.3" of generalNumber. A field that is too narrow still cuts the text, as "-0." shows.
TEST(NumberTextRJust, NumbersReadBackAsTheSameValue) {
    EXPECT_EQ(qv::RJust(0.025, 6), " 0.025");
    EXPECT_EQ(qv::RJust(-0.5, 3), "-0.");
    EXPECT_EQ(qv::RJust(0.1 + 0.2, 20), " 0.30000000000000004");
}

// The number is followed by the value in 14 places, two blanks, the short name right-justified in
// 2 places, two more blanks and the description. Number 1000 pushes the rest of the line one place
// to the right.
TEST(NumberTextParameterLine, Layout) {
    EXPECT_EQ(qv::parameterLine(3, 1.5, "A", "Catchability"),
              "    003)  1.5000000E+00   A  Catchability");
    EXPECT_EQ(qv::parameterLine(12, -0.002, "~~", "Zeta"), "    012) -2.0000000E-03  ~~  Zeta");
    EXPECT_EQ(qv::parameterLine(1000, 0, "~~", ""), "    1000)  0.0000000E+00  ~~  ");
    // A three-digit exponent that fits the field is written as the pattern says.
    EXPECT_EQ(qv::parameterLine(1, 1.23456789E-105, "B", "d"), "    001) 1.2345679E-105   B  d");
}

// -1.2345679E-105 needs 15 places, so in 14 it gives up one decimal and is rounded again. That
// rounding may carry into the exponent, as -9.99999996E-105 shows. At width 3 even the shortest
// form, "-1E-105", does not fit, and it is returned whole, wider than asked.
TEST(NumberTextParameterLine, LongValuesLoseMantissaDigitsNotSignOrExponent) {
    EXPECT_EQ(qv::parameterLine(7, -1.23456789E-105, "AB", "d"), "    007) -1.234568E-105  AB  d");
    EXPECT_EQ(qv::scientificInWidth(-1.23456789E-105, 14), "-1.234568E-105");
    EXPECT_EQ(qv::scientificInWidth(-9.99999996E-105, 14), "-1.000000E-104");
    EXPECT_EQ(qv::scientificInWidth(-1.23456789E-105, 10), "-1.23E-105");
    EXPECT_EQ(qv::scientificInWidth(-1.23456789E-105, 3), "-1E-105");
    EXPECT_EQ(qv::scientificInWidth(-1.5, 14), "-1.5000000E+00");
}

// Fifteen significant digits in a pattern are the C library's own "%.14E" digits, over
// magnitudes from the subnormal to near the largest double; a pattern's later use gives the
// same text as its first.
TEST(NumberTextPattern, FifteenDigitsAreThoseOfPrintf) {
    // A fixed seed repeats the same draws on each run with the same library, so a failure can be
    // reproduced.
    std::mt19937_64 draw(20261231);
    std::uniform_real_distribution<double> mantissa(-10, 10);
    // The low end reaches subnormal values; the high end keeps the product within 1E307, so it
    // stays finite.
    std::uniform_int_distribution<int> exponent(-320, 306);
    for (int k = 0; k < 20000; ++k) {
        const double v = mantissa(draw) * std::pow(10.0, exponent(draw));
        char buf[40];
        std::snprintf(buf, sizeof buf, "%.14E", v);
        // Alternating between two patterns makes each one serve again after the other has been
        // used.
        const std::string pattern = k % 2 ? "0.00000000000000E+00" : "0.00000000000000E+000";
        std::string expected = buf;
        // "E+05" is four characters long, so it has two exponent digits and gets a zero after the
        // sign to match "E+000".
        if (k % 2 == 0 && expected.size() - expected.find('E') == 4)  // three exponent digits
            expected.insert(expected.find('E') + 2, "0");
        ASSERT_EQ(qv::formatPattern(v, pattern), expected) << v;
    }
}

// Whole numbers have the general text "%.15G" gives them, up to and past 15 digits.
TEST(NumberTextGeneral, WholeNumbersAreThoseOfPrintf) {
    std::mt19937_64 draw(31122026);
    std::uniform_real_distribution<double> unit(-1, 1);
    for (int k = 0; k < 20000; ++k) {
        // Powers up to 1E17 take the values past 15 digits. Rounding a small negative draw gives
        // -0, which printf writes as "-0"; zero is therefore expected as plain "0" below.
        const double v = std::round(unit(draw) * std::pow(10.0, k % 18));
        char buf[40];
        std::snprintf(buf, sizeof buf, "%.15G", v);
        ASSERT_EQ(qv::generalNumber(v), v == 0 ? "0" : std::string(buf)) << v;
    }
}

// A locale whose decimal separator is a comma, in force for the life of the object: the
// machine's own German locale, or one compiled from the locale sources into a scratch folder.
class CommaLocale {
public:
    // An installed locale is used as it is, and no folder is made. Otherwise one is compiled, and
    // LOCPATH has to point to it before setlocale is tried again. The process id in the folder
    // name keeps test processes running side by side apart.
    CommaLocale()
        : folder_(std::filesystem::temp_directory_path() /
                  ("qv_comma_locale." + std::to_string(::getpid()))) {
        if (std::setlocale(LC_NUMERIC, kName)) return;
        std::filesystem::create_directories(folder_);
        const std::string build =
            "localedef -i de_DE -f UTF-8 " + (folder_ / kName).string() + " >/dev/null 2>&1";
        if (std::system(build.c_str()) > 1) return;  // 1: warnings only
        ::setenv("LOCPATH", folder_.c_str(), 1);
        std::setlocale(LC_NUMERIC, kName);
    }
    // Puts the "C" numeric locale back so that later tests see a decimal point. The error code
    // overload keeps a failed removal from throwing out of the destructor.
    ~CommaLocale() {
        std::setlocale(LC_NUMERIC, "C");
        ::unsetenv("LOCPATH");
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    // Tests the effect itself by printing 1.5, so it holds however the locale was obtained.
    static bool inForce() {
        char buf[8];
        std::snprintf(buf, sizeof buf, "%.1f", 1.5);
        return std::string(buf) == "1,5";
    }

private:
    static constexpr const char* kName = "de_DE.UTF-8";
    std::filesystem::path folder_;
};

// The window system puts the user's locale in force at start-up; the program's texts, and so
// its files, keep the decimal point under a decimal-comma locale.
TEST(NumberTextGeneral, TextsKeepTheDecimalPointUnderADecimalCommaLocale) {
    // Must be a named object: a temporary would restore the "C" locale at the end of this
    // statement.
    const CommaLocale comma;
    if (!CommaLocale::inForce()) GTEST_SKIP() << "no decimal-comma locale can be put in force";
    EXPECT_EQ(qv::generalNumber(1.5), "1.5");
    EXPECT_EQ(qv::generalNumber(-1.234E-7), "-1.234E-07");
    EXPECT_EQ(qv::generalNumber(std::numeric_limits<double>::max()), "1.7976931348623157E+308");
    EXPECT_EQ(qv::RJust(0.1 + 0.2, 20), " 0.30000000000000004");
    EXPECT_EQ(formatPattern(2.5, "0.00"), "2.50");
    EXPECT_EQ(formatPattern(-2.5E-12, "0.0000000E+00"), "-2.5000000E-12");
    EXPECT_EQ(qv::leadingNumber("1.5"), 1.5);
}

}  // namespace
