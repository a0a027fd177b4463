/*
 * Reads and writes numbers as key texts hold them. parseNumber is the one reader: it passes an
 * &H/&O form to parseRadix, and otherwise gathers sign, digits, one point and an exponent into a
 * text that from_chars converts. leadingNumber, numericValue and the converters built on them
 * differ in what they strip first and whether trailing text is allowed. Formatting goes the other
 * way through fifteenDigits, whose 15 rounded significant digits and exponent both formatFixed and
 * numberText lay out.
 */
#include "platform/text/number.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace platform::text {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isBlank(char c) { return c == ' ' || c == '\t'; }

struct Parsed {
    double value;
    std::size_t consumed;  // bytes of the text that form the number
};

// "&H" / "&O" digits after the prefix. A value that fits 16 bits is a 16-bit
// integer, so "&HFFFF" is -1; up to 32 bits it is a 32-bit integer.
std::optional<Parsed> parseRadix(std::string_view s, unsigned radix) {
    // Starts after the two-character prefix; i ends at the first character that is no digit of the
    // radix, so "&H1G" reads 1 with 3 bytes consumed.
    std::size_t i = 2;
    std::uint64_t value = 0;
    bool any = false;
    for (; i < s.size(); ++i) {
        const char c = s[i];
        unsigned d;
        if (isDigit(c)) d = static_cast<unsigned>(c - '0');
        else if (c >= 'a' && c <= 'f') d = static_cast<unsigned>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F') d = static_cast<unsigned>(c - 'A' + 10);
        else break;
        if (d >= radix) break;
        any = true;
        value = value * radix + d;
        // Checked after each digit, so value is at most 0xFFFFFFFF before the next multiply and
        // the 64-bit value never wraps.
        if (value > 0xFFFFFFFFu) throw Overflow("hexadecimal or octal number beyond 32 bits");
    }
    if (!any) return std::nullopt;
    // "&HFFFF" is 65535, which fits 16 bits and becomes int16 -1; "&H10000" is 65536 as int32;
    // "&HFFFFFFFF" is int32 -1.
    const double result = value <= 0xFFFFu
                              ? static_cast<double>(static_cast<std::int16_t>(value))
                              : static_cast<double>(static_cast<std::int32_t>(value));
    return Parsed{result, i};
}

// from_chars rather than strtod: the decimal point is "." whatever the locale.
double decimalFromChars(const std::string& plain, int exponentSign) {
    double value = 0;
    const auto result = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        // from_chars does not say which way the range was left, so the text decides: a positive
        // exponent or, without one, a nonzero digit before the point ("1e400", a 400-digit
        // integer) is too large, while "1e-400" reads as zero.
        const bool tooLarge =
            exponentSign > 0 ||
            (exponentSign == 0 && plain.find_first_of("123456789") < plain.find('.'));
        if (tooLarge) throw Overflow("number beyond the range of a double");
        return 0.0;  // too small to hold: reads as zero
    }
    return value;
}

// The number at the start of s (s holds no blanks to skip), or nothing when s
// does not begin with one.
std::optional<Parsed> parseNumber(std::string_view s) {
    if (s.size() >= 2 && s[0] == '&') {
        if (s[1] == 'H' || s[1] == 'h') return parseRadix(s, 16);
        if (s[1] == 'O' || s[1] == 'o') return parseRadix(s, 8);
        return std::nullopt;
    }
    std::size_t i = 0;
    bool negative = false;
    // The sign is taken off here and applied afterwards because from_chars accepts no leading "+";
    // "-0" gives -0.0.
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';

    std::string plain;  // the digits in the form from_chars reads
    bool digits = false;
    bool point = false;
    for (; i < s.size(); ++i) {
        if (isDigit(s[i])) {
            digits = true;
            plain.push_back(s[i]);
        } else if (s[i] == '.' && !point) {
            point = true;
            plain.push_back('.');
        } else {
            break;
        }
    }
    // A sign or a point alone ("-", ".") is no number.
    if (!digits) return std::nullopt;

    int exponentSign = 0;
    // D is rewritten as "e" for from_chars; an exponent letter without digits ("5E", "5E+") is not
    // consumed, so i stays before it.
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
        std::size_t j = i + 1;
        int sign = 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) sign = s[j++] == '-' ? -1 : 1;
        if (j < s.size() && isDigit(s[j])) {
            plain += sign < 0 ? "e-" : "e";
            for (; j < s.size() && isDigit(s[j]); ++j) plain.push_back(s[j]);
            exponentSign = sign;
            i = j;
        }
    }
    const double value = decimalFromChars(plain, exponentSign);
    return Parsed{negative ? -value : value, i};
}

std::int64_t checkedWhole(double value, double lo, double hi) {
    // Rounded before the check, so 32767.4 passes toInt16 while 32767.5 rounds to 32768 and
    // throws; the negated test also throws for NaN.
    const double r = roundHalfEven(value);
    if (!(r >= lo && r <= hi)) throw Overflow("number out of range: " + numberText(value));
    return static_cast<std::int64_t>(r);
}

// 15 significant digits of |value| and the decimal exponent of the first one.
struct Digits {
    std::string digits;  // exactly 15 characters '0'..'9'
    int exponent;        // value = 0.d1d2...d15 * 10^(exponent + 1)
};

Digits fifteenDigits(double value) {
    char buf[40];
    // Scientific with 14 decimals gives one digit, the point, 14 digits at 2..15, "e" at 16 and
    // the exponent's sign at 17, which is stepped over when it is "+". 1234.5 gives digits
    // "123450000000000" and exponent 3.
    const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value),
                                   std::chars_format::scientific, 14);
    const std::string_view s(buf, static_cast<std::size_t>(res.ptr - buf));
    Digits d;
    d.digits.push_back(s[0]);
    d.digits.append(s.substr(2, 14));
    int exponent = 0;
    std::from_chars(s.data() + 17 + (s[17] == '+' ? 1 : 0), s.data() + s.size(), exponent);
    d.exponent = exponent;
    return d;
}

}  // namespace

double leadingNumber(std::string_view text) {
    std::string packed;
    packed.reserve(text.size());
    for (char c : text)
        if (!isBlank(c) && c != '\n') packed.push_back(c);
    const std::optional<Parsed> p = parseNumber(packed);
    return p ? p->value : 0.0;
}

std::optional<double> numericValue(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    const std::optional<Parsed> p = parseNumber(text);
    // Any text left after the number makes the whole text no number: "12abc" and "1 2" give
    // nothing.
    if (!p || p->consumed != text.size()) return std::nullopt;
    return p->value;
}

std::optional<double> boundedNumericValue(std::string_view text) {
    try {
        return numericValue(text);
    } catch (const Overflow&) {
        return std::nullopt;
    }
}

double toNumber(std::string_view text) {
    const std::optional<double> v = numericValue(text);
    if (!v) throw NotANumber("not a number: \"" + std::string(text) + "\"");
    return *v;
}

// Works from the floor so negatives round alike: -2.5 has floor -3 and fraction 0.5, and -3 is
// odd, giving -2; 2.5 gives 2 and 3.5 gives 4.
double roundHalfEven(double value) {
    const double f = std::floor(value);
    const double frac = value - f;
    if (frac < 0.5) return f;
    if (frac > 0.5) return f + 1;
    return std::fmod(f, 2.0) == 0 ? f : f + 1;
}

std::int16_t toInt16(double value) {
    return static_cast<std::int16_t>(checkedWhole(value, -32768.0, 32767.0));
}

std::int32_t toInt32(double value) {
    return static_cast<std::int32_t>(checkedWhole(value, -2147483648.0, 2147483647.0));
}

std::uint8_t toByte(double value) {
    return static_cast<std::uint8_t>(checkedWhole(value, 0.0, 255.0));
}

std::int16_t int16FromText(std::string_view text) { return toInt16(leadingNumber(text)); }

std::optional<std::int32_t> int32FromTextOrNone(std::string_view text) {
    try {
        // leadingNumber and toInt32 may both throw Overflow; either gives nothing.
        return toInt32(leadingNumber(text));
    } catch (const Overflow&) {
        return std::nullopt;
    }
}

std::string formatFixed(double value, int decimals) {
    if (decimals < 0) decimals = 0;
    if (!std::isfinite(value)) return numberText(value);
    Digits d = fifteenDigits(value);
    // Keep the digits down to the last decimal; round the rest half away from zero.
    int keep = d.exponent + 1 + decimals;
    std::string kept;
    // Every digit lies below the last decimal: 0.001 with 1 decimal (exponent -3, keep -1) gives
    // "0.0".
    if (value == 0 || keep < 0) {
        kept = "0";
        keep = 1;
        d.exponent = -decimals;  // kept digit "0" stands at the last decimal
    } else if (keep < 15) {
        kept = d.digits.substr(0, static_cast<std::size_t>(keep));
        // Rounds on the first dropped digit: 1.005 keeps "100", sees '5' and becomes "101", giving
        // "1.01"; 9.996 with 2 decimals carries through "999" to "1000", the exponent grows to 1,
        // giving "10.00".
        if (d.digits[static_cast<std::size_t>(keep)] >= '5') {
            int k = keep - 1;
            for (; k >= 0 && kept[static_cast<std::size_t>(k)] == '9'; --k)
                kept[static_cast<std::size_t>(k)] = '0';
            if (k >= 0) ++kept[static_cast<std::size_t>(k)];
            else {
                kept.insert(kept.begin(), '1');
                ++d.exponent;
            }
        }
        // With keep 0 and no carry nothing is kept: 0.04 with 1 decimal gives "0.0", while 0.06
        // carries to "1" and gives "0.1".
        if (kept.empty()) kept = "0";
    } else {
        // All 15 digits lie at or above the last decimal; zeros fill the places below them.
        kept = d.digits + std::string(static_cast<std::size_t>(keep - 15), '0');
    }
    // kept holds the digits from 10^exponent down to 10^-decimals.
    const int integerDigits = static_cast<int>(kept.size()) - decimals;
    std::string out;
    // integerDigits below zero means zeros between the point and the first kept digit: 0.0123 with
    // 3 decimals keeps "12", integerDigits -1, giving "0.012".
    if (integerDigits <= 0) out = "0";
    else out = kept.substr(0, static_cast<std::size_t>(integerDigits));
    if (decimals > 0) {
        out.push_back('.');
        if (integerDigits < 0) out.append(static_cast<std::size_t>(-integerDigits), '0');
        out += kept.substr(static_cast<std::size_t>(std::max(integerDigits, 0)));
    }
    // Judged on the rounded digits, so -0.001 with 2 decimals gives "0.00" without a sign.
    const bool zero = kept.find_first_not_of('0') == std::string::npos;
    if (value < 0 && !zero) out.insert(out.begin(), '-');
    return out;
}

std::string formatFixed(std::string_view text, int decimals) {
    const std::optional<double> v = numericValue(text);
    return v ? formatFixed(*v, decimals) : std::string(text);
}

std::string formatFixedIfExact(std::string_view text, int decimals) {
    const std::optional<double> v = valueOnStep(text, decimals);
    return v ? formatFixed(*v, decimals) : std::string(text);
}

std::optional<double> valueOnStep(std::string_view text, int decimals) {
    const std::optional<double> v = boundedNumericValue(text);
    if (!v) return std::nullopt;
    // Both read by the same correctly rounded conversion: equal only when no decimal is lost.
    if (numericValue(formatFixed(*v, decimals)) != v) return std::nullopt;
    return v;
}

std::string twoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

std::string numberText(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Inf" : "Inf";
    if (value == 0) return "0";
    const Digits d = fifteenDigits(value);
    std::string digits = d.digits;
    // The first digit of a nonzero value is never '0', so the search always finds one.
    digits.erase(digits.find_last_not_of('0') + 1);
    std::string out = value < 0 ? "-" : "";
    const int e = d.exponent;
    // 1.5e20 gives "1.5E+20" and 1e-6 gives "1E-06"; the exponent is padded to two digits only, so
    // 1e100 gives "1E+100".
    if (e >= 15 || e < -5) {
        out += digits.substr(0, 1);
        if (digits.size() > 1) out += "." + digits.substr(1);
        out += e < 0 ? "E-" : "E+";
        const std::string ev = std::to_string(std::abs(e));
        out += (ev.size() < 2 ? "0" : "") + ev;
    } else if (e < 0) {
        // 0.00012 has exponent -4: three zeros follow "0.", then "12".
        out += "0." + std::string(static_cast<std::size_t>(-e - 1), '0') + digits;
    } else {
        const std::size_t intLen = static_cast<std::size_t>(e) + 1;
        // 100 trims to "1" and is padded back to three places; 1234.5 splits "12345" after four
        // digits.
        if (digits.size() <= intLen) {
            out += digits + std::string(intLen - digits.size(), '0');
        } else {
            out += digits.substr(0, intLen) + "." + digits.substr(intLen);
        }
    }
    return out;
}

}  // namespace platform::text
