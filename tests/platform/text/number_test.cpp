/*
 * Pins the number rules of the text layer: leadingNumber reads whatever number a text begins with,
 * numericValue reads only a text that is a number as a whole, and both read &H and &O integers.
 * Rounding to integers goes half to even and throws Overflow out of range, formatFixed rounds
 * halves away from zero, and numberText writes the shortest plain text, in exponent form at the
 * extremes.
 */
#include "platform/text/number.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <limits>
#include <string>
#include <vector>

namespace {

using namespace platform::text;

TEST(LeadingNumber, ReadsTheNumberATextBeginsWith) {
    struct Case {
        const char* text;
        double value;
    };
    // Blanks are skipped even between digits, so "1 2 3" is 123, and D works as E. Hex of up to
    // four digits is a signed 16-bit value (&HFFFF is -1, &H8000 is -32768), while longer hex is a
    // 32-bit one (&H10000 is 65536). A sign before & gives 0.
    const Case cases[] = {
        {"", 0},          {"abc", 0},       {"  12ab", 12},   {"-3.5", -3.5},
        {"1 2 3", 123},   {"\t- 4\n5", -45}, {"+7", 7},       {"-", 0},
        {".5", 0.5},      {"-.5", -0.5},    {"1.2.3", 1.2},   {"1e3", 1000},
        {"1E-2", 0.01},   {"2D+2", 200},    {"1 e 3", 1000},  {"1e", 1},
        {"1e+x", 1},      {"3x1", 3},       {"12,5", 12},     {"--5", 0},
        {"１２", 0},        // full-width digits are not digits
        {"&H10", 16},     {"&h1f", 31},     {"&HFFFF", -1},   {"&H8000", -32768},
        {"&H10000", 65536}, {"&HFFFFFFFF", -1}, {"&H7FFFFFFF", 2147483647},
        {"&H", 0},        {"&O17", 15},     {"&O177777", -1}, {"&X1", 0},
        {"-&H10", 0},     {"& H 1 0", 16},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(leadingNumber(c.text), c.value);
    }
}

TEST(LeadingNumber, NumbersBeyondTheirTypeOverflow) {
    // Only significant digits count toward the width, so &H0000000010 is 16 while nine digits
    // overflow. A number too small for a double is 0, not an error.
    EXPECT_THROW(leadingNumber("&H100000000"), Overflow);
    EXPECT_THROW(leadingNumber("1e999"), Overflow);
    EXPECT_EQ(leadingNumber("&H0000000010"), 16);  // leading zeros do not count
    EXPECT_EQ(leadingNumber("1e-999"), 0);
}

TEST(NumericValue, TakesOnlyATextThatIsANumberAsAWhole) {
    EXPECT_EQ(numericValue(" 12 "), 12);
    EXPECT_EQ(numericValue("-0.5"), -0.5);
    EXPECT_EQ(numericValue("1e2"), 100);
    EXPECT_EQ(numericValue("&HFF"), 255);
    // "1e" is refused here, though leadingNumber reads it as 1.
    for (const char* text : {"", " ", "abc", "12ab", "1 2", "1e", "-", ".", "1.2.3", "１"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(numericValue(text).has_value());
    }
    EXPECT_EQ(toNumber("3"), 3);
    EXPECT_THROW(toNumber("x"), NotANumber);
    // numericValue throws on a number beyond a double, while boundedNumericValue gives none for
    // it, as it does for any non-number.
    EXPECT_THROW(numericValue("1e999"), Overflow);
    EXPECT_FALSE(boundedNumericValue("1e999").has_value());
    EXPECT_FALSE(boundedNumericValue("x").has_value());
    EXPECT_EQ(boundedNumericValue("-2.5"), -2.5);
}

TEST(Rounding, HalvesGoToTheEvenNeighbour) {
    const std::pair<double, double> cases[] = {
        {0.5, 0},   {1.5, 2},  {2.5, 2},   {-0.5, 0}, {-1.5, -2}, {-2.5, -2},
        {0.49, 0},  {0.51, 1}, {-0.51, -1}, {3, 3},    {60.5, 60}, {60.6, 61},
    };
    for (const auto& [in, out] : cases) {
        SCOPED_TRACE(in);
        EXPECT_EQ(roundHalfEven(in), out);
    }
}

TEST(Rounding, IntegerConversionsCheckTheirRange) {
    // The value is rounded first and then checked: 32767.5 rounds to 32768 and overflows, while
    // -32768.5 rounds to -32768, and for toByte -0.5 rounds to 0.
    EXPECT_EQ(toInt16(32767.4), 32767);
    EXPECT_THROW(toInt16(32767.5), Overflow);
    EXPECT_EQ(toInt16(-32768.4), -32768);
    EXPECT_EQ(toInt16(-32768.5), -32768);  // the even neighbour is still in range
    EXPECT_THROW(toInt16(-32769), Overflow);
    EXPECT_THROW(toInt16(std::nan("")), Overflow);
    EXPECT_EQ(toInt32(2147483647.0), 2147483647);
    EXPECT_THROW(toInt32(2147483647.5), Overflow);
    EXPECT_EQ(toInt32(-2147483648.0), -2147483647 - 1);
    EXPECT_EQ(toByte(255.4), 255);
    EXPECT_EQ(toByte(-0.5), 0);
    EXPECT_THROW(toByte(255.5), Overflow);
    EXPECT_THROW(toByte(-1), Overflow);

    // The leading number is rounded half to even: 2.5 gives 2, and "2.5 3" reads as 2.53, giving
    // 3.
    EXPECT_EQ(int16FromText("2.5x"), 2);
    EXPECT_EQ(int16FromText("2.5 3"), 3);  // blanks inside are skipped: 2.53
    EXPECT_EQ(int16FromText("abc"), 0);
    EXPECT_THROW(int16FromText("40000"), Overflow);
    // Numbers of the program's own files never throw: beyond 32 bits they are none.
    EXPECT_EQ(int32FromTextOrNone("-2147483648"), -2147483647 - 1);
    EXPECT_EQ(int32FromTextOrNone("12xyz"), 12);
    EXPECT_EQ(int32FromTextOrNone("abc"), 0);
    for (const std::string& beyond : std::vector<std::string>{"1e999", "&H100000000", "&HFFFFFFFFF", "3e9", std::string(400, '9')})
        EXPECT_EQ(int32FromTextOrNone(beyond), std::nullopt) << beyond;
}

TEST(FormatFixed, GivesExactlyTheDecimalsAsked) {
    struct Case {
        double value;
        int decimals;
        const char* text;
    };
    // 9.999 carries into the integer part, -0.004 loses its minus sign, and 1e20 is written out in
    // full.
    const Case cases[] = {
        {5, 2, "5.00"},       {10000, 2, "10000.00"}, {1.1, 2, "1.10"},   {1.234, 2, "1.23"},
        {0.5, 2, "0.50"},     {0.05, 2, "0.05"},      {-1, 2, "-1.00"},   {1.005, 2, "1.01"},
        {0.125, 2, "0.13"},   {-0.125, 2, "-0.13"},   {9.999, 2, "10.00"}, {0.004, 2, "0.00"},
        {-0.004, 2, "0.00"},  {0, 1, "0.0"},          {0.2, 1, "0.2"},    {10, 1, "10.0"},
        {-100, 1, "-100.0"},  {2.5, 0, "3"},          {0.0001, 2, "0.00"}, {1e20, 1, "100000000000000000000.0"},
        {303.03, 2, "303.03"}, {0.005, 2, "0.01"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(formatFixed(c.value, c.decimals), c.text);
    }
}

TEST(FormatFixed, FormatsNumericTextAndLeavesOtherTextAlone) {
    EXPECT_EQ(formatFixed(std::string_view("5"), 2), "5.00");
    EXPECT_EQ(formatFixed(std::string_view(" -1 "), 2), "-1.00");
    EXPECT_EQ(formatFixed(std::string_view(".5"), 1), "0.5");
    // A text that is not a number as a whole, such as "5x", comes back unchanged.
    EXPECT_EQ(formatFixed(std::string_view("abc"), 2), "abc");
    EXPECT_EQ(formatFixed(std::string_view("5x"), 2), "5x");
    EXPECT_EQ(formatFixed(std::string_view(""), 2), "");
}

TEST(FormatFixed, IfExactKeepsATextThatWouldLoseDecimals) {
    // A text whose decimals would be cut keeps its own form ("0.001", "9.999"), as does one beyond
    // a double. Trailing zeros are not lost decimals, so "5.050" becomes "5.05".
    const std::pair<const char*, const char*> cases[] = {
        {"5", "5.00"},         {"5.050", "5.05"},     {"-3", "-3.00"},   {" 2.5 ", "2.50"},
        {"0.001", "0.001"},    {"12.345", "12.345"},  {"0.125", "0.125"}, {"1e999", "1e999"},
        {"abc", "abc"},        {"", ""},              {"1e3", "1000.00"}, {"9.999", "9.999"},
    };
    for (const auto& [text, fixed] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(formatFixedIfExact(text, 2), fixed);
    }
}

TEST(ValueOnStep, OnlyNumbersThatLoseNoDecimal) {
    // Nonzero decimals past the step's count refuse a value: "0.50" passes at one decimal, but
    // "0.55" does not.
    const std::pair<const char*, std::optional<double>> cases[] = {
        {"0.5", 0.5},  {"0.50", 0.5},        {" 3 ", 3.0},          {"-1.5", -1.5},  {"0.55", std::nullopt},
        {"1.05", std::nullopt}, {"1e999", std::nullopt}, {"x", std::nullopt}, {"", std::nullopt}, {"0.5x", std::nullopt},
    };
    for (const auto& [text, value] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(valueOnStep(text, 1), value);
    }
    EXPECT_EQ(valueOnStep("1.005", 3), 1.005);
    EXPECT_EQ(valueOnStep("1.005", 2), std::nullopt);
}

TEST(NumberText, ShortestPlainText) {
    // These cases show at most fifteen significant digits (1/3 gives fifteen 3s). 1e15 and 1e-6
    // turn to exponent form while 123456789012345 and 0.00001 stay plain, and -0 prints as 0.
    const std::pair<double, const char*> cases[] = {
        {0, "0"},          {-0.0, "0"},     {1, "1"},          {-45, "-45"},
        {0.5, "0.5"},      {-0.5, "-0.5"},  {22.5, "22.5"},    {100, "100"},
        {0.1, "0.1"},      {1.0 / 3, "0.333333333333333"},    {0.00001, "0.00001"},
        {123456789012345, "123456789012345"}, {1e15, "1E+15"}, {1.5e20, "1.5E+20"},
        {0.000001, "1E-06"}, {32767, "32767"},
    };
    for (const auto& [value, text] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(numberText(value), text);
    }
}

}  // namespace
