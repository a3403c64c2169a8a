#include "common/number_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <cmath>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace qv {

namespace {

// The decimal value a pattern rounds: the magnitude's first 15 significant digits and the
// power of ten of the first one (digits "125000000000000", exponent -1 for 0.125). Working
// on these digits rather than on the binary value makes 1.005 under "0.00" give "1.01", as
// the number reads in every other text of the program.
struct DecimalDigits {
    std::string digits;
    int exponent = 0;
};

std::optional<double> readDecimal(std::string_view number);

// Whether the decimal number 0.<digits> times 10 to the `pointPos` reads back as too large
// for a double: the 15-digit form of a value within about 5E-15 of the largest one, and
// digits rounded up from it, round past the largest double.
bool readsPastLargest(const std::string& digits, int pointPos) {
    return pointPos > 308 && !readDecimal("0." + digits + "E" + std::to_string(pointPos));
}

DecimalDigits decimalDigits(double magnitude) {
    DecimalDigits d;
    if (magnitude == 0) {
        d.digits = std::string(15, '0');
        return d;
    }
    char buf[40];
    // A whole number of up to 15 digits is its own digits (the counters of the progress
    // texts, formatted at every model call).
    if (magnitude < 1E+15 && magnitude == std::floor(magnitude)) {
        const auto end =
            std::to_chars(buf, buf + sizeof buf, static_cast<unsigned long long>(magnitude));
        d.digits.assign(buf, end.ptr);
        d.exponent = static_cast<int>(d.digits.size()) - 1;
        d.digits.resize(15, '0');
        return d;
    }
    // d.dddddddddddddde+XX, rounded exactly as printf's "%.14e" rounds.
    auto end = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific, 14);
    // Near the largest double (only above 1E+308 can 15 digits read back past it) the 17
    // digits that read back as the value stand in for them.
    if (magnitude > 1E+308 && !readDecimal(std::string_view(buf, end.ptr - buf)))
        end = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific, 16);
    const char* e = std::find(buf, end.ptr, 'e');
    d.digits.reserve(static_cast<std::size_t>(e - buf));
    d.digits += buf[0];
    d.digits.append(buf + 2, static_cast<std::size_t>(e - (buf + 2)));
    const char* exp = e + 1;
    if (*exp == '+') ++exp;
    std::from_chars(exp, end.ptr, d.exponent);
    return d;
}

// Adds one unit in the last place of a digit string; returns false when the carry runs out
// of the string (all nines), in which case the string becomes "1" followed by zeros.
bool incrementDigits(std::string& digits) {
    for (std::size_t i = digits.size(); i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return true;
        }
        digits[i] = '0';
    }
    digits.insert(digits.begin(), '1');
    return false;
}

// Rounds the digits of 0.<digits> times 10 to the `pointPos` up in their last place, unless
// that reads past the largest double: shown digits never round past it, they are cut there
// instead. True when the rounding carried into a new first digit.
bool roundUpWithin(std::string& digits, int pointPos) {
    std::string rounded = digits;
    const bool carried = !incrementDigits(rounded);
    if (readsPastLargest(rounded, pointPos + (carried ? 1 : 0))) return false;
    digits = std::move(rounded);
    return carried;
}

enum class Tok { Literal, IntDigit, Point, FracDigit, Exp, ExpDigit };

struct Token {
    Tok kind;
    char ch;    // the pattern character; for Exp the letter
    char sign;  // for Exp: '+' or '-'
};

std::vector<Token> parsePattern(std::string_view pattern) {
    std::vector<Token> toks;
    bool seenDigit = false, seenPoint = false, seenExp = false;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        char c = pattern[i];
        if ((c == '0' || c == '#') && !seenExp) {
            toks.push_back({seenPoint ? Tok::FracDigit : Tok::IntDigit, c, 0});
            seenDigit = true;
        } else if ((c == '0' || c == '#') && seenExp) {
            toks.push_back({Tok::ExpDigit, c, 0});
        } else if (c == '.' && !seenPoint && !seenExp) {
            toks.push_back({Tok::Point, c, 0});
            seenPoint = true;
        } else if ((c == 'E' || c == 'e') && seenDigit && !seenExp && i + 1 < pattern.size() &&
                   (pattern[i + 1] == '+' || pattern[i + 1] == '-')) {
            toks.push_back({Tok::Exp, c, pattern[i + 1]});
            seenExp = true;
            ++i;
        } else {
            toks.push_back({Tok::Literal, c, 0});
        }
    }
    return toks;
}

// A pattern's tokens with what the formatting needs of them: the integer and fraction
// places and the exponent's least number of digits.
struct ParsedPattern {
    std::string pattern;
    std::vector<Token> toks;
    std::string intPlaces, fracPlaces;
    bool hasExp = false;
    int expMinDigits = 0;
};

ParsedPattern parseWhole(std::string_view pattern) {
    ParsedPattern p;
    p.pattern = pattern;
    p.toks = parsePattern(pattern);
    for (const Token& t : p.toks) {
        if (t.kind == Tok::IntDigit) p.intPlaces += t.ch;
        if (t.kind == Tok::FracDigit) p.fracPlaces += t.ch;
        if (t.kind == Tok::Exp) p.hasExp = true;
        if (t.kind == Tok::ExpDigit && t.ch == '0') ++p.expMinDigits;
    }
    return p;
}

// The program formats with a few dozen patterns, over and over (the minimizers' progress
// texts at every iteration): each is parsed once.
const ParsedPattern& parsed(std::string_view pattern) {
    thread_local std::vector<ParsedPattern> known;
    for (const ParsedPattern& p : known)
        if (p.pattern == pattern) return p;
    if (known.size() >= 256) known.clear();
    known.push_back(parseWhole(pattern));
    return known.back();
}

std::string nonFiniteText(double value) {
    if (std::isnan(value)) return "NaN";
    return value < 0 ? "-Inf" : "Inf";
}

}  // namespace

std::string formatPattern(double value, std::string_view pattern) {
    if (pattern.empty()) return generalNumber(value);
    if (!std::isfinite(value)) return nonFiniteText(value);

    const ParsedPattern& pp = parsed(pattern);
    const std::vector<Token>& toks = pp.toks;
    const std::string& intPlaces = pp.intPlaces;
    const std::string& fracPlaces = pp.fracPlaces;
    const bool hasExp = pp.hasExp;
    const int expMinDigits = pp.expMinDigits;
    const int nInt = static_cast<int>(intPlaces.size());
    const int nFrac = static_cast<int>(fracPlaces.size());

    DecimalDigits d = decimalDigits(std::fabs(value));
    std::string intDigits, fracDigits;  // the rounded magnitude's digits
    int exponent = 0;
    if (hasExp) {
        const int sig = nInt + nFrac;
        std::string kept = d.digits;
        kept.resize(std::max<std::size_t>(kept.size(), static_cast<std::size_t>(sig) + 1), '0');
        const bool up = kept[static_cast<std::size_t>(sig)] >= '5';
        kept.resize(static_cast<std::size_t>(sig));
        if (value != 0) {
            if (up && roundUpWithin(kept, d.exponent + 1)) {
                kept.pop_back();
                ++d.exponent;
            }
            exponent = d.exponent - (nInt - 1);
        }
        intDigits = kept.substr(0, static_cast<std::size_t>(nInt));
        fracDigits = kept.substr(static_cast<std::size_t>(nInt));
    } else {
        std::string all = d.digits;
        int pointPos = d.exponent + 1;  // digits of `all` before the decimal point
        if (pointPos < 1) {
            all.insert(0, static_cast<std::size_t>(1 - pointPos), '0');
            pointPos = 1;
        }
        const std::size_t keep = static_cast<std::size_t>(pointPos + nFrac);
        if (all.size() < keep + 1) all.resize(keep + 1, '0');
        const bool up = all[keep] >= '5';
        all.resize(keep);
        if (up && roundUpWithin(all, pointPos)) ++pointPos;
        intDigits = all.substr(0, static_cast<std::size_t>(pointPos));
        fracDigits = all.substr(static_cast<std::size_t>(pointPos));
        std::size_t firstNonZero = intDigits.find_first_not_of('0');
        intDigits.erase(0, firstNonZero == std::string::npos ? intDigits.size() : firstNonZero);
        std::size_t firstZeroPlace = intPlaces.find('0');
        std::size_t minInt =
            firstZeroPlace == std::string::npos ? 0 : intPlaces.size() - firstZeroPlace;
        if (intDigits.size() < minInt) intDigits.insert(0, minInt - intDigits.size(), '0');
    }
    // Optional fraction places drop their trailing zeros.
    while (!fracDigits.empty() && fracPlaces[fracDigits.size() - 1] == '#' &&
           fracDigits.back() == '0') {
        fracDigits.pop_back();
    }

    const bool shownZero = intDigits.find_first_not_of('0') == std::string::npos &&
                           fracDigits.find_first_not_of('0') == std::string::npos;
    std::string out;
    out.reserve(toks.size() + static_cast<std::size_t>(nInt) + 8);
    if (value < 0 && !shownZero) out += '-';

    // Integer digits fill the integer places from the right; the leftmost place takes any
    // digits beyond the places' count.
    const std::size_t nDigits = intDigits.size();
    const auto fillPlace = [&](std::size_t place) {
        const std::size_t fromRight = static_cast<std::size_t>(nInt) - place;  // 1 = last
        if (place == 0) {
            if (nDigits + 1 > fromRight) out.append(intDigits, 0, nDigits + 1 - fromRight);
        } else if (nDigits >= fromRight) {
            out += intDigits[nDigits - fromRight];
        }
    };
    std::string expText;
    if (hasExp) {
        expText = std::to_string(exponent < 0 ? -exponent : exponent);
        const std::size_t minDigits = static_cast<std::size_t>(std::max(expMinDigits, 1));
        if (expText.size() < minDigits) expText.insert(0, minDigits - expText.size(), '0');
    }

    std::size_t intIdx = 0, fracIdx = 0;
    bool expWritten = false;
    for (const Token& t : toks) {
        switch (t.kind) {
            case Tok::Literal: out += t.ch; break;
            case Tok::IntDigit: fillPlace(intIdx++); break;
            case Tok::Point:
                if (nInt == 0) out += intDigits;  // a pattern without integer places
                out += '.';
                break;
            case Tok::FracDigit:
                if (fracIdx < fracDigits.size()) out += fracDigits[fracIdx];
                ++fracIdx;
                break;
            case Tok::Exp:
                out += t.ch;
                if (exponent < 0) {
                    out += '-';
                } else if (t.sign == '+') {
                    out += '+';
                }
                break;
            case Tok::ExpDigit:
                if (!expWritten) out += expText;
                expWritten = true;
                break;
        }
    }
    return out;
}

namespace {

// The text of printf's "%.<digits>G" in the C locale. The window system puts the user's own
// locale in force, whose decimal comma would make the program's files unreadable.
std::string generalDigits(double value, int digits) {
    char buf[40];
    char* end = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, digits).ptr;
    std::replace(buf, end, 'e', 'E');
    return std::string(buf, end);
}

}  // namespace

std::string generalNumber(double value) {
    if (!std::isfinite(value)) return nonFiniteText(value);
    if (value == 0) return "0";
    char buf[40];
    // A whole number of up to 15 digits is written as it is (the counts in the progress texts).
    if (std::fabs(value) < 1E+15 && value == std::floor(value))
        return std::string(buf,
                           std::to_chars(buf, buf + sizeof buf, static_cast<long long>(value)).ptr);
    const std::string text = generalDigits(value, 15);
    // Within about 5E-15 of the largest double 15 digits round past it (and so do 16): the
    // 17 digits that read back as the value are written there.
    if (std::fabs(value) > 1E+308 && !readDecimal(std::string_view(text).substr(value < 0)))
        return generalDigits(value, 17);
    return text;
}

std::string signedNumber(double value) {
    std::string text = generalNumber(value);
    const bool negative = text.front() == '-';
    if (text.compare(negative ? 1 : 0, 2, "0.") == 0) text.erase(negative ? 1 : 0, 1);
    return negative ? text : " " + text;
}

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Length of the longest prefix of `text` that reads as a decimal number: an optional sign,
// digits with at most one point (at least one digit), then an optional exponent of "E" or
// "e", an optional sign and at least one digit. 0 when there is no number.
std::size_t numberPrefix(std::string_view text) {
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t digits = 0;
    while (i < text.size() && isDigit(text[i])) ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && isDigit(text[i])) ++i, ++digits;
    }
    if (digits == 0) return 0;
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
        if (j < text.size() && isDigit(text[j])) {
            while (j < text.size() && isDigit(text[j])) ++j;
            i = j;
        }
    }
    return i;
}

// The power of ten of the first significant digit of an unsigned decimal text that
// numberPrefix accepted ("0.05" gives -2, "12e3" gives 4), saturated far beyond any double.
long firstDigitPower(std::string_view number) {
    const std::size_t e = number.find_first_of("Ee");
    const std::string_view mantissa = number.substr(0, e);
    long exponent = 0;
    if (e != std::string_view::npos) {
        std::string_view digits = number.substr(e + 1);
        const bool negative = digits.starts_with('-');
        if (digits.starts_with('-') || digits.starts_with('+')) digits.remove_prefix(1);
        for (char c : digits) exponent = std::min(exponent * 10 + (c - '0'), 100000L);
        if (negative) exponent = -exponent;
    }
    const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
    const std::size_t first = mantissa.find_first_of("123456789");
    if (first == std::string_view::npos) return 0;
    const long place =
        first < point ? static_cast<long>(point - first) - 1 : -static_cast<long>(first - point);
    return exponent + place;
}

// Reads a text that numberPrefix accepted whole; nothing when it overflows.
std::optional<double> readDecimal(std::string_view number) {
    bool negative = false;
    if (!number.empty() && (number[0] == '+' || number[0] == '-')) {
        negative = number[0] == '-';
        number.remove_prefix(1);
    }
    double v = 0;
    auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), v);
    if (ec == std::errc::result_out_of_range) {
        // Too small for a double reads as 0; too large is refused.
        if (firstDigitPower(number) < 0) return 0.0;
        return std::nullopt;
    }
    if (ec != std::errc() || end != number.data() + number.size() || !std::isfinite(v)) {
        return std::nullopt;
    }
    return negative ? -v : v;
}

}  // namespace

double leadingNumber(std::string_view text, Blanks blanks) {
    return findLeadingNumber(text, blanks).value_or(0.0);
}

std::optional<double> findLeadingNumber(std::string_view text, Blanks blanks) {
    if (blanks == Blanks::Anywhere && std::any_of(text.begin(), text.end(), isBlank)) {
        std::array<char, 128> small;
        std::string large;
        std::size_t n = 0;
        for (char c : text) n += isBlank(c) ? 0 : 1;
        char* kept = small.data();
        if (n > small.size()) {
            large.resize(n);
            kept = large.data();
        }
        std::size_t k = 0;
        for (char c : text) {
            if (!isBlank(c)) kept[k++] = c;
        }
        return findLeadingNumber(std::string_view(kept, n), Blanks::Leading);
    }
    std::size_t start = 0;
    while (start < text.size() && isBlank(text[start])) ++start;
    text.remove_prefix(start);
    std::size_t len = numberPrefix(text);
    if (len == 0) return std::nullopt;
    return readDecimal(text.substr(0, len));
}

bool parseNumber(std::string_view text, double& value) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    if (text.empty() || numberPrefix(text) != text.size()) return false;
    std::optional<double> v = readDecimal(text);
    if (!v) return false;
    value = *v;
    return true;
}

long fileCount(std::string_view text) {
    double v = std::floor(leadingNumber(text) + 0.001);
    if (v >= static_cast<double>(LONG_MAX)) return LONG_MAX;
    if (v <= static_cast<double>(LONG_MIN)) return LONG_MIN;
    return static_cast<long>(v);
}

std::optional<std::int16_t> toInt16(double value) {
    double r = std::nearbyint(value);
    if (!(r >= INT16_MIN && r <= INT16_MAX)) return std::nullopt;
    return static_cast<std::int16_t>(r);
}

std::optional<std::int32_t> toInt32(double value) {
    double r = std::nearbyint(value);
    if (!(r >= INT32_MIN && r <= INT32_MAX)) return std::nullopt;
    return static_cast<std::int32_t>(r);
}

long roundHalfEven(double value) {
    return std::lrint(value);
}

namespace {

// Texts are UTF-8; a field counts characters, not bytes, so a cut never splits one.
std::size_t charCount(std::string_view text) {
    std::size_t n = 0;
    for (char c : text) {
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    }
    return n;
}

// The first `n` characters of `text`.
std::string_view firstChars(std::string_view text, std::size_t n) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            if (count == n) return text.substr(0, i);
            ++count;
        }
    }
    return text;
}

}  // namespace

std::string RJust(std::string_view text, double width) {
    const double n = std::nearbyint(width);
    if (!(n >= 1)) return "";
    const std::size_t chars = charCount(text);
    if (static_cast<double>(chars) >= n) {
        return std::string(firstChars(text, static_cast<std::size_t>(n)));
    }
    return std::string(static_cast<std::size_t>(n) - chars, ' ') + std::string(text);
}

std::string RJust(double value, double width) {
    // The general text when it reads back as the same number, otherwise the few more digits
    // that make it do.
    if (!std::isfinite(value)) return RJust(nonFiniteText(value), width);
    std::string text = generalNumber(value);
    for (int digits = 16; digits <= 17 && leadingNumber(text) != value; ++digits)
        text = generalDigits(value, digits);
    return RJust(text, width);
}

std::string scientificInWidth(double value, int width) {
    std::string text = formatPattern(value, "0.0000000E+00");
    for (int decimals = 6; static_cast<int>(text.size()) > width && decimals >= 0; --decimals) {
        const std::string mantissa = decimals > 0 ? "0." + std::string(decimals, '0') : "0";
        text = formatPattern(value, mantissa + "E+00");
    }
    return text;
}

std::string parameterLine(int number, double value, std::string_view fuseCode,
                          std::string_view description) {
    return formatPattern(number, "    000) ") + RJust(scientificInWidth(value, 14), 14) + " " +
           RJust(fuseCode, 3) + "  " + std::string(description);
}

}  // namespace qv
