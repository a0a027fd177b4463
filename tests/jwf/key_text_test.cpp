#include "jwf/key_text.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/text/number.h"

namespace pelko {
namespace {

std::vector<std::string> cutAll(const std::string& text, char separator = ' ') {
    FieldCutter f(text, separator);
    std::vector<std::string> out;
    while (!f.atEnd()) out.push_back(f.next());
    return out;
}

TEST(FieldCutterTest, CutsFromTheFront) {
    using V = std::vector<std::string>;
    EXPECT_EQ(cutAll("00   35   A0"), (V{"00", "35", "A0"}));
    EXPECT_EQ(cutAll("1 2  "), (V{"1", "2"}));      // the rest is trimmed after each cut
    EXPECT_EQ(cutAll(" 1 2"), (V{"", "1", "2"}));   // a leading blank gives an empty field
    EXPECT_EQ(cutAll("solo"), (V{"solo"}));
    EXPECT_EQ(cutAll(""), (V{""}));
    EXPECT_EQ(cutAll("a, b ,c", ','), (V{"a", "b ", "c"}));

    FieldCutter f("1 2 8 9");
    EXPECT_FALSE(f.lastField());
    EXPECT_EQ(f.next(), "1");
    EXPECT_EQ(f.next(), "2");
    EXPECT_EQ(f.takeRest(), "8 9");  // a final field keeps its inner blanks
    EXPECT_TRUE(f.atEnd());
    EXPECT_EQ(f.next(), "");
}

TEST(FieldsTest, NumbersAndDigits) {
    EXPECT_EQ(fieldNumber("2.5"), 2);
    EXPECT_EQ(fieldNumber("3.5x"), 4);
    EXPECT_EQ(fieldNumber("x"), 0);
    EXPECT_THROW(fieldNumber("99999"), platform::text::Overflow);
    EXPECT_EQ(captionNumber("99999"), 99999);
    EXPECT_EQ(captionNumber("&HFFFFFFFFFF"), std::nullopt);
    EXPECT_EQ(hexDigit("a"), 10);
    EXPECT_EQ(hexDigit("F"), 15);
    EXPECT_EQ(hexDigit("G"), 0);
    EXPECT_EQ(hexDigitText(11), "B");

    using D = std::vector<std::optional<std::string>>;
    EXPECT_EQ(unpackDigits("5", 3), (D{std::nullopt, std::nullopt, "5"}));
    EXPECT_EQ(unpackDigits("31", 3), (D{std::nullopt, "3", "1"}));
    EXPECT_EQ(unpackDigits("123", 3), (D{"1", "2", "3"}));
    EXPECT_EQ(unpackDigits("1234", 3), (D{std::nullopt, std::nullopt, std::nullopt}));

    EXPECT_EQ(splitSign("-35").number, "35");
    EXPECT_TRUE(splitSign("-35").negative);
    EXPECT_FALSE(splitSign("35").negative);
    EXPECT_EQ(joinFields({"", "a", "b"}), " a b");
}

TEST(FieldCutterTest, SingleBlanksIsTheFieldsJoinedAndTheCountTheirNumber) {
    std::vector<std::string> texts{"", "   ", "a", "  a  b   c ", "a\t b", "12  345 6", " -1  \"x y\"", "　a　 b",
                                   "1 2 3 4 5 6 7 8 9 0 1 2 3", "12345678901234 ", "設定 12 線色 345 6.5  7"};
    // Blanks side by side at every place of the sixteen bytes the search takes at a time, and
    // blanks one apart that never are.
    for (std::size_t at = 0; at + 1 < 40; ++at) {
        const std::string letters = "x" + std::string(38, 'y') + "z";
        std::string twoBlanks = letters, blanksApart = letters;
        twoBlanks[at + 1] = twoBlanks[at] = ' ';
        for (std::size_t i = at; i < blanksApart.size(); i += 2) blanksApart[i] = ' ';
        texts.push_back(twoBlanks);
        texts.push_back(blanksApart);
    }
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        EXPECT_EQ(singleBlanks(text), joinFields(valueFields(text)));
        EXPECT_EQ(valueFieldCount(text), valueFields(text).size());
    }
}

// Every blank that begins or ends the text or follows another left out, a byte at a time.
std::string foldedByteByByte(std::string_view text) {
    std::string out;
    for (char c : text)
        if (c != ' ' || (!out.empty() && out.back() != ' ')) out += c;
    if (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

TEST(FieldCutterTest, SingleBlanksFoldsAsAByteByByteWalkDoes) {
    struct Case {
        std::string text, single;
    };
    std::vector<Case> cases{
        {"", ""},
        {"     ", ""},
        {"  0 0  1  2   3", "0 0 1 2 3"},
        {"ｿﾌﾄ  ﾃﾞｰﾀ   ", "ｿﾌﾄ ﾃﾞｰﾀ"},
        {"設定    12 線色", "設定 12 線色"},
        // Tabs and wide blanks are characters of the value, not blanks to fold.
        {"a\t\tb  \t c", "a\t\tb \t c"},
        {"　　あ　　 い", "　　あ　　 い"},
    };
    // Runs of every length up to two blocks, at every place of the sixteen bytes taken at a time,
    // between characters of one, two (in code page 932) and three bytes, and beside tabs.
    for (const std::string filler : {"x", "あ", "ｱ", "\t", "　"})
        for (std::size_t run = 1; run <= 34; run += run < 5 ? 1 : 7)
            for (std::size_t place = 0; place < 20; ++place) {
                std::string text;
                for (int k = 0; k < 24; ++k) text += filler;
                text.insert(place * filler.size(), run, ' ');
                text.insert(text.size() - 2 * filler.size(), run % 3 + 1, ' ');
                cases.push_back({text, foldedByteByByte(text)});
            }
    std::mt19937 random(74);
    const std::vector<std::string> pieces{" ", " ", "  ", "7", "ｶﾅ", "カナ", "\t"};
    for (int n = 0; n < 500; ++n) {
        std::string text;
        for (std::size_t k = random() % 60; k > 0; --k) text += pieces[random() % pieces.size()];
        cases.push_back({text, foldedByteByByte(text)});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE("\"" + c.text + "\"");
        EXPECT_EQ(singleBlanks(c.text), c.single);
    }
}

TEST(ZeroPaddedTest, NumbersGetLeadingZerosOtherTextsStay) {
    struct Case {
        const char* text;
        const char* padded;
    };
    const Case cases[] = {
        {"50", "050"}, {"0", "000"}, {"1192", "1192"}, {"  7 ", "007"}, {"2.5", "003"},
        {"-5", "-005"}, {"-0.4", "000"}, {"abc", "abc"}, {"", ""}, {"1 2", "1 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(zeroPadded(c.text, 3), c.padded);
    }
}

}  // namespace
}  // namespace pelko
