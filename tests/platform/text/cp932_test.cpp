#include "platform/text/cp932.h"

#include <gtest/gtest.h>
#include <unicode/utf8.h>

#include <random>
#include <string>

#include "support/icu_cp932.h"

namespace {

using namespace platform::text;
using pelko::testing::icuCp932;
using pelko::testing::icuRunByRun;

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
        // And between half-width katakana, where the encoder takes it within their run.
        EXPECT_EQ(toCp932("ｱ" + one + "ｲ"), "\xB1" + one + "\xB2");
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

TEST(Cp932, EachUnreadableSequenceReadsAsOneReplacementAndTheBytesAfterItStay) {
    constexpr std::string_view kBad = "\xEF\xBF\xBD";  // U+FFFD
    const auto bad = [&](int n) {
        std::string s;
        for (int i = 0; i < n; ++i) s += kBad;
        return s;
    };
    const struct {
        std::string bytes;
        std::string text;
    } cases[] = {
        {"a\x81 b", "a" + bad(1) + " b"},          // a lead byte before a byte that is no trail
        {"x\x88", "x" + bad(1)},                    // a lead byte at the end
        {"\x81\r\n", bad(1) + "\r\n"},              // ... before the line end, which stays
        {"\x81\x7F", bad(1) + "\x7F"},              // 0x7F is no trail byte, and ASCII
        {"\x81\x1A\x81\x1C", bad(1) + "\x1A" + bad(1) + "\x1C"},
        {"\x85\x40", bad(1)},                       // a pair of no character: one replacement
        {"\x85\x40" "A", bad(1) + "A"},
        {"\x80\xA0\xFD\xFE\xFF", bad(5)},           // single bytes of no character
        {"\x81\xFD", bad(2)},                       // a lead byte before a high byte that is no trail
        {"\x81\x81\x41", "＝A"},                    // a lead byte is a trail byte after a lead
        {"\xEF\x40\x82\xA0", bad(1) + "あ"},
        {"\xF0\x40", "\xEE\x80\x80"},               // the user-defined area: U+E000
        {"\xA0\x41", bad(1) + "A"},
        {"\x82\xA0\x1C\x82\xA0\x7F", "あ\x1C" "あ\x7F"},
        {"\x82", bad(1)},
        {"\xB1\x82\xA0\x81", "ｱあ" + bad(1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.bytes));
        const Decoded d = fromCp932(c.bytes);
        EXPECT_EQ(d.text, c.text);
        EXPECT_EQ(d.hadInvalidBytes, c.text.find(kBad) != std::string::npos);
    }
}

TEST(Cp932, TextsJoinedByAByteThatIsNoTrailDecodeAsTheirParts) {
    // High bytes alone and a few pairs, joined two by two by ASCII that no lead byte takes as its
    // trail: the decoding of one part never reaches into the other, nor into the ASCII.
    std::vector<std::string> parts{"\x81\x40", "\x82\xA0", "\x85\x40", "\x88\x9F", "\xFC\x4B", "\xB1\xB2"};
    for (int b : {0x80, 0x81, 0x9F, 0xA0, 0xA1, 0xDF, 0xE0, 0xEF, 0xF0, 0xFC, 0xFD, 0xFF})
        parts.emplace_back(1, static_cast<char>(b));
    std::vector<std::string> glues{std::string(100, '0')};  // ASCII long enough to be copied
    for (int b = 0; b < 0x80; ++b)
        if (b < 0x40 || b == 0x7F) glues.emplace_back(1, static_cast<char>(b));
    for (const std::string& glue : glues)
        for (const std::string& x : parts)
            for (const std::string& y : parts) {
                const Decoded left = fromCp932(x), right = fromCp932(y), whole = fromCp932(x + glue + y);
                ASSERT_EQ(whole.text, left.text + glue + right.text) << testing::PrintToString(x + glue + y);
                ASSERT_EQ(whole.hadInvalidBytes, left.hadInvalidBytes || right.hadInvalidBytes);
            }
    // Every high byte beside every other.
    for (int a = 0x80; a <= 0xFF; ++a)
        for (int b = 0x80; b <= 0xFF; ++b) {
            const std::string x(1, static_cast<char>(a)), y(1, static_cast<char>(b));
            ASSERT_EQ(fromCp932(x + "\n" + y).text, fromCp932(x).text + "\n" + fromCp932(y).text) << a << " " << b;
        }
}

TEST(Cp932, DecodesAsIcuDecodesEachRunOfHighBytesAlone) {
    std::vector<std::string> texts;
    // Every lead byte with every byte after it, in long runs and alone between line ends.
    for (int lead = 0x81; lead <= 0xFC; ++lead) {
        if (lead > 0x9F && lead < 0xE0) continue;
        std::string run, apart;
        for (int next = 0; next <= 0xFF; ++next) {
            const std::string pair{static_cast<char>(lead), static_cast<char>(next)};
            if (next >= 0x40 && next != 0x7F && next <= 0xFC) run += pair;
            apart += pair + "\r\n";
        }
        texts.push_back(run);
        texts.push_back(apart);
    }
    // Texts of high bytes, line ends and ASCII, each byte drawn at random.
    std::mt19937 random(20261215);
    const std::string ascii("\r\n 0A@\x7F\x1A\x1C\0~\\", 12);
    for (int t = 0; t < 3000; ++t) {
        std::string text;
        const int length = 1 + static_cast<int>(random() % 40);
        for (int k = 0; k < length; ++k)
            text += random() % 3 ? static_cast<char>(0x80 + random() % 0x80) : ascii[random() % ascii.size()];
        texts.push_back(text);
    }
    for (const std::string& text : texts) {
        const Decoded expected = icuRunByRun(text);
        const Decoded d = fromCp932(text);
        ASSERT_EQ(d.text, expected.text) << testing::PrintToString(text);
        ASSERT_EQ(d.hadInvalidBytes, expected.hadInvalidBytes) << testing::PrintToString(text);
    }
}

// Japanese text of every kind, which the converters take a character at a time, each kind in a
// piece of its own.
struct JapanesePiece {
    const char* name;
    std::string utf8;
};
const JapanesePiece kJapanesePieces[] = {
    {"kana", "あいう カナー"},
    {"half-width kana", "ｱｲｳｴｵ ｶﾞｰ｡｢｣"},
    // Every one of them (U+FF61..U+FF9F), in a run of three bytes each that the steps cut in every
    // place of a character, and between the characters beside them that the code page holds
    // otherwise or not at all (U+FF60 and U+FFA0 are refused, below).
    {"every half-width kana", "｡｢｣､･ｦｧｨｩｪｫｬｭｮｯｰｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿﾀﾁﾂﾃﾄﾅﾆﾇﾈﾉﾊﾋﾌﾍﾎﾏﾐﾑﾒﾓﾔﾕﾖﾗﾘﾙﾚﾛﾜﾝﾞﾟ"},
    {"half-width kana beside full-width forms", "～ｱＡﾟ￤｡［ﾝ］ｰ￣"},
    // Words of them with one byte of ASCII between, which the encoder takes within a run, and
    // before a character of three bytes from EF that is none of them.
    {"half-width words between single ASCII bytes", "ｿﾌﾄ ﾚｲﾔｰ,ｻｸﾗ Ａ ﾃﾞｰﾀ\t～ｶﾅ ￤ ｱ aｲ\\ｳ~ﾝ"},
    {"kanji", "設定線色壁"},
    {"full-width letters and signs", "ＡＢ「注」～∥－"},
    {"mixed, with digits", "設定 ｶﾅ あいう 12 ＡＢ ｰ 6.5 「注」"},
    {"two bytes of UTF-8 each", "§×÷αΩДж°±"},
    {"long runs of ASCII between kana", "あ" + std::string(20, '1') + "い" + std::string(35, '2') + "う"},
};

// How many code points UTF-8 reading (ICU's U8_NEXT) takes a text for.
std::size_t codePoints(std::string_view s) {
    std::size_t count = 0;
    for (int32_t i = 0; i < static_cast<int32_t>(s.size()); ++count) {
        UChar32 c;
        U8_NEXT(reinterpret_cast<const uint8_t*>(s.data()), i, static_cast<int32_t>(s.size()), c);
    }
    return count;
}

// Every kind of piece many times over, long enough that the converters' steps of a few hundred
// bytes cut through it, after 0 to 8 bytes of ASCII that move it against those steps and its words
// of eight bytes, with bytes that read as no character, line ends or a NUL now and then, and ended
// in every way: decoded as ICU decodes it, NUL bytes kept or unreadable.
TEST(Cp932, DecodesJapaneseTextAsIcuWhereverItsStepsCutIt) {
    const std::string among[] = {"", "\r\n", "\n", "\r", "\x81\x20", "\xA0", "\x85\x40", "\xFD", std::string(1, '\0')};
    const std::string ends[] = {"", "a", "\x88", "\xB1", "\x82\xA0", "\xFF"};
    for (const JapanesePiece& piece : kJapanesePieces) {
        const std::string bytes = icuCp932(piece.utf8);
        for (const std::string& extra : among)
            for (std::size_t shift = 0; shift <= 8; ++shift) {
                std::string text(shift, 'a');
                for (int i = 0; text.size() < 1100; ++i) text += bytes + (i % 7 == 3 ? extra : "");
                for (const std::string& end : ends)
                    for (const NulBytes nul : {NulBytes::Kept, NulBytes::Unreadable}) {
                        SCOPED_TRACE(std::string(piece.name) + ", " + std::to_string(shift) + " ahead, with " +
                                     testing::PrintToString(extra) + ", ending " + testing::PrintToString(end));
                        const std::string whole = text + end;
                        const Decoded expected = icuRunByRun(whole, nul);
                        const Decoded d = fromCp932(whole, nul);
                        ASSERT_EQ(d.text, expected.text);
                        ASSERT_EQ(d.hadInvalidBytes, expected.hadInvalidBytes);
                    }
            }
    }
}

// The same texts in UTF-8, with line ends now and then, and ended in every way: encoded as ICU
// encodes them.
TEST(Cp932, EncodesJapaneseTextAsIcuWhereverItsStepsCutIt) {
    for (const JapanesePiece& piece : kJapanesePieces)
        for (std::size_t shift = 0; shift <= 8; ++shift) {
            std::string text(shift, 'a');
            for (int i = 0; text.size() < 1600; ++i) text += piece.utf8 + (i % 5 == 2 ? "\r\n" : "");
            for (const char* end : {"", "a", "ab", "あ", "ｱ", "α", "aあ"}) {
                SCOPED_TRACE(std::string(piece.name) + ", " + std::to_string(shift) + " ahead, ending " + end);
                const std::string whole = text + end;
                ASSERT_EQ(toCp932(whole), icuCp932(whole));
            }
        }
}

// A character that the code page cannot hold, or bytes that are no UTF-8, anywhere in a long
// Japanese text (at and around the converters' steps, among the last bytes): refused with the
// character as UTF-8 reading takes it and the number of characters before it.
TEST(Cp932, RefusesWhatItCannotHoldWhereverItsStepsCutTheText) {
    const struct {
        std::string inserted;
        std::string refused;
    } cases[] = {
        {"ㄅ", "ㄅ"}, {"한", "한"}, {"😀", "😀"}, {"€", "€"},
        {"\xFF", "\xFF"},
        {"\xE3\x81", "\xE3\x81"},      // a Japanese character cut short
        {"\xED\xA0\x80", "\xED"},      // a surrogate: the lead byte alone
        {"\xE0\x80\x80", "\xE0"},      // an overlong form
        {"\xEF\xBD", "\xEF\xBD"},      // a half-width kana cut short
        {"\xEF\xBE\x41", "\xEF\xBE"},  // ... and its third byte no continuation
        {"\uFF60", "\uFF60"},            // the characters just before and after the half-width kana
        {"\uFFA0", "\uFFA0"},
        // Four bytes whose last three read as あ were the first one's bits taken for three bytes'.
        {"\xF3\x81\x82\x80", "\xF3\x81\x82\x80"},
    };
    for (const auto& c : cases)
        for (const char* after : {"", "a", "あ"})
            for (std::size_t at : {0u, 1u, 505u, 506u, 507u, 508u, 509u, 510u, 511u, 512u, 513u, 1000u}) {
                std::string before = std::string(at % 3, 'a');
                while (before.size() + 3 <= at) before += "あ";
                SCOPED_TRACE(testing::PrintToString(c.inserted) + " after " + std::to_string(before.size()) +
                             " bytes, before " + testing::PrintToString(std::string(after)));
                try {
                    toCp932(before + c.inserted + after);
                    ADD_FAILURE() << "no EncodeError";
                } catch (const EncodeError& e) {
                    EXPECT_EQ(e.character(), c.refused);
                    EXPECT_EQ(e.index(), codePoints(before));
                }
            }
}

// U+FFFD looked for by its middle byte: found where it stands, and not in the characters that
// share two of its bytes (the fullwidth signs ￠￡￢, half-width kana) nor in its bytes apart.
TEST(Cp932, TellsAReplacementCharacterFromTheCharactersThatShareItsBytes) {
    const std::string fffd = "\xEF\xBF\xBD";
    std::vector<std::string> texts{"", fffd, "a" + fffd, fffd + "a", "￠￡￢", "ｿｰｽ", "\xBF\xBD", "\xEF\xBF",
                                   "\xBF\xEF\xBF", "￠" + fffd, "\xEF\xBF\xBF\xBD", "ｱｲｳ\xEF\xBF"};
    for (const JapanesePiece& piece : kJapanesePieces) {
        std::string text;
        for (int i = 0; i < 40; ++i) text += piece.utf8;
        texts.push_back(text);
        texts.push_back(text + fffd);
        texts.push_back(text.substr(0, text.size() / 2) + fffd + text);
    }
    for (const std::string& text : texts)
        EXPECT_EQ(holdsReplacementChar(text), text.find(fffd) != std::string::npos) << testing::PrintToString(text);
}

// Counted eight bytes at a time, the counts of the words summed across a few hundred words: the
// same count as charCount's, for texts of every kind and of lengths around those bounds.
TEST(Cp932, CountsTheCharactersOfWellFormedTextAsCharCountDoes) {
    std::vector<std::string> pieces;
    for (const JapanesePiece& piece : kJapanesePieces) pieces.push_back(piece.utf8);
    pieces.push_back("😀a😀");
    // Short texts, and texts around 255 and 510 words of eight bytes.
    const auto counted = [](std::size_t n) { return n <= 40 || (n >= 2020 && n <= 2060) || (n >= 4060 && n <= 4100); };
    for (const std::string& piece : pieces) {
        std::string text;
        std::size_t chars = 0;
        while (text.size() < 4100)
            for (int32_t i = 0; i < static_cast<int32_t>(piece.size());) {
                const int32_t from = i;
                UChar32 c;
                U8_NEXT(reinterpret_cast<const uint8_t*>(piece.data()), i, static_cast<int32_t>(piece.size()), c);
                text.append(piece, static_cast<std::size_t>(from), static_cast<std::size_t>(i - from));
                ++chars;
                if (!counted(text.size())) continue;
                ASSERT_EQ(charCountOfWellFormed(text), chars) << piece << " " << text.size();
                ASSERT_EQ(charCount(text), chars) << piece << " " << text.size();
            }
    }
}

TEST(Cp932, IllFormedUtf8CountsOneCharacterForEachSequenceReadAsOne) {
    const struct {
        std::string text;
        std::size_t chars;
    } cases[] = {
        {"\xE8\xA8", 1},              // cut short at the end
        {"ab\xE8\xA8", 3},
        {"\xE8\xA8" "a\xE8\xA8\xAD", 3},
        {"a\x80" "b", 3},              // a lone continuation byte
        {"\xC0\x80", 2},              // an overlong form
        {"\xE0\x80\x80", 3},
        {"\xE0\xA0\x80", 1},
        {"\xED\xA0\x80", 3},          // a surrogate
        {"\xF0\x9F\x98\x80", 1},
        {"\xF0\x80\x80\x80", 4},
        {"\xF0\x90\x80", 1},
        {"\xF4\x90\x80\x80", 4},     // beyond U+10FFFF
        {"\xFF\xFE", 2},
        {"abcdefgh\xFFijklmnopq", 18},  // among runs of ASCII
        {"あ\xE3\x81", 2},            // a Japanese character cut short after a whole one
        {"\xE3\x81\xE3\x81\x82", 2},  // ... before one
        {"\xE3\x81" "a", 2},
        {"\xE3\x81\x82\x82", 2},      // a whole one and a continuation byte too many
        {"\xEF\xBD\xB1\xEF\xBD", 2},  // a half-width kana, and one cut short at the end
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.text));
        EXPECT_EQ(charCount(c.text), c.chars);
        EXPECT_EQ(charLeft(c.text, c.chars), c.text);  // the same characters as the walk takes
        EXPECT_LT(charLeft(c.text, c.chars - 1).size(), c.text.size());
    }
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
