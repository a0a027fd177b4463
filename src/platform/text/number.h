#pragma once

// The number-text rules of key texts: reading the number a text begins with,
// whole numbers with halves to even, range checks, and the fixed-decimal and
// plain texts that the editors show and write.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace platform::text {

// A number outside the range of the integer type it is converted to.
class Overflow : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A text that had to be a number and is none.
class NotANumber : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The number a text begins with (the classic Val). Blanks, tabs and LF are
// skipped wherever they stand, so "1 2 3" reads 123. Then: an optional sign,
// decimal digits with at most one point and an optional exponent (E or D, with
// an optional sign); or "&H" hexadecimal / "&O" octal digits, which give a
// 16-bit value when they fit 16 bits ("&HFFFF" is -1) and a 32-bit value up
// to 32 bits. Reading stops at the first other character; a text without a
// number reads 0. Full-width digits are not digits.
// Throws Overflow for a decimal beyond the double range or a hexadecimal /
// octal number beyond 32 bits.
double leadingNumber(std::string_view text);

// The value of a text that must be a number as a whole (the classic
// conversion of a string to a number): blanks and tabs around it are allowed,
// nothing else. Same number forms as leadingNumber, but without blanks inside.
// Thousands separators and currency signs are not taken.
std::optional<double> numericValue(std::string_view text);
// numericValue, or nothing for a number beyond the range of a double as well: for placing a
// bar or a list, which no such number fits.
std::optional<double> boundedNumericValue(std::string_view text);
// numericValue, throwing NotANumber for a text that is none.
double toNumber(std::string_view text);

// Nearest whole number, an exact half going to the even neighbour.
double roundHalfEven(double value);

// roundHalfEven, then a range check that throws Overflow (also for NaN).
std::int16_t toInt16(double value);  // -32768..32767
std::int32_t toInt32(double value);  // -2147483648..2147483647
std::uint8_t toByte(double value);   // 0..255

// toInt16(leadingNumber(text)): how key-text fields become control values.
std::int16_t int16FromText(std::string_view text);

// toInt32(leadingNumber(text)), or nothing where that throws: for numbers in files the program
// keeps for itself (window positions, the grid height), which a damaged file may hold beyond
// any range and which must never stop the program.
std::optional<std::int32_t> int32FromTextOrNone(std::string_view text);

// The value with exactly `decimals` decimals, as the format "0.00" gives it
// (decimals = 2): at least one integer digit, "." as the point, a "-" for a
// negative result. The value is first taken to 15 significant digits and then
// rounded half away from zero, so 1.005 gives "1.01" and 0.125 gives "0.13".
// A result that rounds to zero carries no sign.
std::string formatFixed(double value, int decimals);

// formatFixed applied to a text: a text that is a number as a whole
// (numericValue) is formatted, any other text is returned unchanged.
std::string formatFixed(std::string_view text, int decimals);

// formatFixed applied to a text only where the fixed form is the same number: "5" gives
// "5.00" and "5.050" gives "5.05", while "0.001", "12.345", a number beyond the range of a
// double and a text that is no number are returned unchanged.
std::string formatFixedIfExact(std::string_view text, int decimals);
// The number of a text that is a number as a whole and lies on a step of 10^-decimals ("0.5"
// and "0.50" with one decimal), for a bar of that step; nothing for "0.55", a number beyond the
// range of a double or a text that is no number, which no step of the bar holds.
std::optional<double> valueOnStep(std::string_view text, int decimals);

// A whole number of 0 to 9 with a leading "0" ("05"), any other as std::to_string gives it:
// the hundredths after a point and the two-digit parts of dates and times.
std::string twoDigits(int n);

// The shortest plain text of a number: up to 15 significant digits, no
// trailing zeros, no point for a whole number, a leading "0" before the point
// ("0.5"), "-" for negatives and no leading blank. Magnitudes from 1E-5 below
// 1E+15 are written in plain digits, others as "1.5E+20" / "1E-06".
std::string numberText(double value);

}  // namespace platform::text
