// Every conversion between numbers and text that the program does: format patterns, the
// general number text, the leading-number reading of a text, the half-even store into an
// integer, and the right-justified field. C locale, decimal point, everywhere.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qv {

// Formats `value` with a pattern of "0" (digit always shown), "#" (digit shown only when
// significant), "." (decimal point), "E+00"/"E-00" (exponent, at least as many digits as
// zeros) and literal characters copied as they stand: "0.0000000E+00", "####0.#####"
// (44 gives "44."), "##0", "    000) ". The shown digits are rounded half away from zero on
// the value's 15-digit decimal form (0.125 under "0.00" gives "0.13", 1.005 gives "1.01"); a
// value whose shown digits are all zero has no sign; an empty pattern gives the general
// number text; infinities and NaN are written "Inf", "-Inf" and "NaN".
std::string formatPattern(double value, std::string_view pattern);

// The general number text: the shortest decimal form with up to 15 significant digits and
// no leading blank (0.025, -0.5, 0.333333333333333, 1E-100).
std::string generalNumber(double value);

// The signed text of a number: its general text with a blank in the place of the sign of a
// non-negative number and without the 0 before the decimal point of a magnitude below 1
// (" 2.5", " .5", "-.25", "-3").
std::string signedNumber(double value);

// Where blanks may stand in a text read by its leading number: only before it, or anywhere
// (dropped first, so "- 1.5E 00" reads as -1.5), as typed replies and priors files are read.
enum class Blanks { Leading, Anywhere };

// The number a text begins with: leading blanks skipped, then the longest prefix that reads
// as a decimal number; a text that holds no number counts 0. "nan", "inf" and hexadecimal
// forms are no numbers; an overflowing number (1E400) is refused and counts 0.
double leadingNumber(std::string_view text, Blanks blanks = Blanks::Leading);
// The same reading, telling apart a text that holds no number (or an overflowing one), for
// which it gives nothing, from one that begins with 0. Allocates nothing for texts of up to
// 128 characters other than blanks (the evaluation reads the bounded uniform's right foot).
std::optional<double> findLeadingNumber(std::string_view text, Blanks blanks);

// Whether `text`, less leading and trailing blanks, is a whole decimal number (the check of
// typed answers); its value goes to `value`.
bool parseNumber(std::string_view text, double& value);

// Counts read from the model's data files: the leading number plus 0.001, rounded down.
long fileCount(std::string_view text);

// Storing a double into an integer: nearest, halves to the even neighbour (10.5 gives 10,
// 13.5 gives 14). Nothing when out of the integer's range or not finite.
std::optional<std::int16_t> toInt16(double value);
std::optional<std::int32_t> toInt32(double value);
// The same without the range check, for values the caller knows to be in range.
long roundHalfEven(double value);

// A value right-aligned in a field of `width` characters (the width rounded half to even);
// a longer text is cut to its first `width` characters; a width below 1 gives "". Texts are
// UTF-8 and counted in characters. A number is written in its general text, with 16 or 17
// digits where 15 would not read back as the same number.
std::string RJust(std::string_view text, double width);
std::string RJust(double value, double width);

// The parameter line of the reports: "    000) " number, the value "0.0000000E+00" in a
// field of 14, one blank, the fuse code in 3, two blanks, the description. A value whose
// text is longer than 14 characters loses mantissa digits until it fits, never its sign or
// exponent ("-1.234568E-105").
std::string parameterLine(int number, double value, std::string_view fuseCode,
                          std::string_view description);

// A value formatted with "0.0000000E+00" that fits `width` characters: mantissa digits are
// dropped, never the sign or the exponent, when the full text is longer.
std::string scientificInWidth(double value, int width);

}  // namespace qv
