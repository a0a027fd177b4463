#include "platform/text/cp932.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace platform::text;

struct RoundTrip {
    std::string utf8;
    std::string bytes;
};

TEST(Cp932, EncodesAndDecodesTheCharactersSettingsFilesUse) {
    const RoundTrip cases[] = {
        {"◎", "\x81\x9D"},
        {"　", "\x81\x40"},                // U+3000 ideographic space
        {"～", "\x81\x60"},                // U+FF5E fullwidth tilde is the form of 0x8160
        {"①", "\x87\x40"},
        {"ｱｲｳ", "\xB1\xB2\xB3"},         // half-width katakana, one byte each
        {"\\", "\x5C"},                   // 0x5C stays a backslash, not a yen sign
        {"~", "\x7E"},
        {"ﾌｫﾙﾀﾞ 名：", "\xCC\xAB\xD9\xC0\xDE\x20\x96\xBC\x81\x46"},
        {"S_COMM_1 = 1 0", "S_COMM_1 = 1 0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.utf8);
        EXPECT_EQ(toCp932(c.utf8), c.bytes);
        const Decoded back = fromCp932(c.bytes);
        EXPECT_EQ(back.text, c.utf8);
        EXPECT_FALSE(back.hadInvalidBytes);
    }
}

TEST(Cp932, RefusesCharactersItCannotHoldWithTheirIndex) {
    struct Case {
        std::string text;
        std::string bad;
        std::size_t index;
    };
    const Case cases[] = {
        {"ab😀c", "😀", 2},
        {"◎ㄅ", "ㄅ", 1},
        {"1€2", "€", 1},
        {"\xFF", "\xFF", 0},  // a byte that is not UTF-8 at all
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            toCp932(c.text);
            ADD_FAILURE() << "no EncodeError";
        } catch (const EncodeError& e) {
            EXPECT_EQ(e.character(), c.bad);
            EXPECT_EQ(e.index(), c.index);
        }
        std::string firstBad;
        EXPECT_FALSE(canEncodeCp932(c.text, &firstBad));
        EXPECT_EQ(firstBad, c.bad);
    }
    EXPECT_TRUE(canEncodeCp932("◎一般設定 ～ ｱ"));
}

TEST(Cp932, LinuxInputFormsAreWrittenAsTheirCodePage932Forms) {
    const RoundTrip cases[] = {
        {"〜", "～"},  // wave dash U+301C, fullwidth tilde U+FF5E
        {"‖", "∥"},   // U+2016, U+2225
        {"−", "－"},   // minus sign U+2212, fullwidth hyphen-minus U+FF0D
        {"¢", "￠"},   // U+00A2, U+FFE0
        {"£", "￡"},   // U+00A3, U+FFE1
        {"¬", "￢"},   // U+00AC, U+FFE2
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.utf8);
        EXPECT_TRUE(canEncodeCp932(c.utf8));
        EXPECT_EQ(toCp932("a" + c.utf8 + "b"), "a" + toCp932(c.bytes) + "b");
        EXPECT_EQ(sjisLength(c.utf8), 2u);
        EXPECT_EQ(fromCp932(toCp932(c.utf8)).text, c.bytes);  // read back in the form the file holds
    }
}

TEST(Cp932, EveryByteBelow0x80IsItselfBothWays) {
    for (int b = 0; b < 0x80; ++b) {
        SCOPED_TRACE(b);
        const std::string one(1, static_cast<char>(b));
        const Decoded d = fromCp932(one);
        EXPECT_EQ(d.text, one);
        EXPECT_FALSE(d.hadInvalidBytes);
        EXPECT_EQ(toCp932(one), one);
        // Between double-byte characters too, where the decoder works through runs.
        const std::string framed = "\x90\xDD" + one + "\x92\xE8";  // 設 b 定
        EXPECT_EQ(fromCp932(framed).text, "設" + one + "定");
        EXPECT_EQ(toCp932("設" + one + "定"), framed);
    }
    // A trail byte in the ASCII range belongs to its lead: 0x83 0x5C is ソ, not a backslash.
    EXPECT_EQ(fromCp932("\x83\x5C\x5C").text, "ソ\\");
}

TEST(Cp932, EveryTwoByteCodeReadsAndWritesBackAsTheSameCharacter) {
    // Code page 932 holds a few characters twice (NEC row 13, the NEC-selected and the IBM
    // extensions); such a code is written back as the character's preferred code.
    const auto duplicateRange = [](int code) {
        return (code >= 0x8790 && code <= 0x879F) || (code >= 0xED40 && code <= 0xEEFC) ||
               (code >= 0xFA40 && code <= 0xFC4B);
    };
    int exact = 0, preferred = 0;
    for (int lead = 0x81; lead <= 0xFC; ++lead) {
        if (lead > 0x9F && lead < 0xE0) continue;
        for (int trail = 0x40; trail <= 0xFC; ++trail) {
            if (trail == 0x7F) continue;
            const std::string bytes{static_cast<char>(lead), static_cast<char>(trail)};
            const Decoded d = fromCp932(bytes);
            if (d.hadInvalidBytes) continue;
            SCOPED_TRACE(lead * 256 + trail);
            ASSERT_EQ(charCount(d.text), 1u);
            ASSERT_GE(static_cast<unsigned char>(d.text[0]), 0x80);
            const std::string back = toCp932(d.text);
            if (back == bytes) {
                ++exact;
                continue;
            }
            EXPECT_TRUE(duplicateRange(lead * 256 + trail));
            EXPECT_EQ(fromCp932(back).text, d.text);
            ++preferred;
        }
    }
    // 7,724 characters of JIS X 0208, NEC row 13 and the extensions, and the 1,880 codes of
    // the user-defined area; 398 codes are a character's second code.
    EXPECT_EQ(exact + preferred, 7724 + 1880);
    EXPECT_EQ(preferred, 398);
}

TEST(Cp932, InvalidBytesAreReplacedAndDecodingGoesOn) {
    // 0x81 0x20 is a lead byte without a valid trail; 0xA0 is unmapped.
    const Decoded d = fromCp932("a\x81 b\x82\xA0" "c");
    EXPECT_TRUE(d.hadInvalidBytes);
    EXPECT_EQ(d.text.front(), 'a');
    EXPECT_EQ(d.text.back(), 'c');
    EXPECT_NE(d.text.find("\xEF\xBF\xBD"), std::string::npos);  // U+FFFD
    EXPECT_NE(d.text.find('b'), std::string::npos);

    const Decoded truncated = fromCp932("x\x88");  // lead byte at the end of the file
    EXPECT_TRUE(truncated.hadInvalidBytes);
    EXPECT_EQ(truncated.text.substr(0, 1), "x");
}

TEST(Cp932, SjisLengthCountsBytes) {
    EXPECT_EQ(sjisLength(""), 0u);
    EXPECT_EQ(sjisLength("abc"), 3u);
    EXPECT_EQ(sjisLength("ｱｲｳ"), 3u);
    EXPECT_EQ(sjisLength("作成者"), 6u);
    EXPECT_EQ(sjisLength("a　ｱ①"), 6u);
    EXPECT_EQ(sjisLength("😀a"), 3u);  // an unencodable character counts 2
}

TEST(Cp932, SjisLeftKeepsWholeCharactersWithinTheLimit) {
    EXPECT_EQ(sjisLeft("あいう", 4), "あい");
    EXPECT_EQ(sjisLeft("あいう", 5), "あい");  // never half a character
    EXPECT_EQ(sjisLeft("ｱｲｳあ", 4), "ｱｲｳ");
    EXPECT_EQ(sjisLeft("abc", 3), "abc");
    EXPECT_EQ(sjisLeft("abc", 0), "");
    EXPECT_EQ(sjisLeft("a😀b", 3), "a😀");
    EXPECT_EQ(sjisLeft("", 2), "");
}

TEST(Cp932, CharacterHelpersCountCharactersNotBytes) {
    const std::string s = "◎一般ab";
    EXPECT_EQ(charCount(s), 5u);
    EXPECT_EQ(charCount(""), 0u);
    EXPECT_EQ(charLeft(s, 1), "◎");
    EXPECT_EQ(charLeft(s, 0), "");
    EXPECT_EQ(charLeft(s, 99), s);
    EXPECT_EQ(charRight(s, 1), "b");
    EXPECT_EQ(charRight(s, 3), "般ab");
    EXPECT_EQ(charRight(s, 99), s);
    EXPECT_EQ(charMid(s, 2, 2), "一般");
    EXPECT_EQ(charMid(s, 3), "般ab");
    EXPECT_EQ(charMid(s, 5, 10), "b");
    EXPECT_EQ(charMid(s, 6), "");
    EXPECT_EQ(charMid(s, 2, 0), "");
    EXPECT_THROW(charMid(s, 0), std::invalid_argument);
}

}  // namespace
