/*
 * Checks font field text both ways: a face and italic flag, composed and read back, give the same
 * pair; reading takes the face between the first "<" and the next ">" and italic from a last
 * non-blank "/"; and only faces the field can carry are offered.
 */
#include "jwf/font_field.h"

#include <gtest/gtest.h>

namespace pelko {
namespace {

TEST(FontFieldTest, ComposedFieldsReadBackAsTheSameFace) {
    for (const std::string face : {"ＭＳ ゴシック", "IPA Pゴシック", "MS UI Gothic", "Arial"}) {
        for (bool italic : {false, true}) {
            SCOPED_TRACE(face);
            const std::string field = composeFontField(face, italic);
            const FontFieldText back = readFontField(field);
            EXPECT_EQ(back.face, face);
            EXPECT_EQ(back.italic, italic);
        }
    }
    EXPECT_EQ(composeFontField("ＭＳ ゴシック", false), "\"$<ＭＳ ゴシック>");
    EXPECT_EQ(composeFontField("ＭＳ ゴシック", true), "\"$<ＭＳ ゴシック>/");
}

TEST(FontFieldTest, ReadingTakesTheFirstAngleBracketsAndTheLastCharacter) {
    struct Case {
        const char* field;
        std::optional<std::string> face;
        bool italic;
    };
    // Face and italic are read independently: a field without ">" gives no face, yet still reads
    // as italic when it ends in "/".
    const Case cases[] = {
        {"  \"$<ＭＳ ゴシック>/  ", "ＭＳ ゴシック", true},
        {"$<A>>/", "A", true},  // the face ends at the first ">"
        {"x<A<B>", "A<B", false},  // what stands before the "<" is not examined
        {"\"$<>", "", false},
        {"\"$<ＭＳ ゴシック/", std::nullopt, true},  // no ">": the field does not read
        {"ＭＳ ゴシック>", std::nullopt, false},     // no "<"
        {"", std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        const FontFieldText got = readFontField(c.field);
        EXPECT_EQ(got.face, c.face);
        EXPECT_EQ(got.italic, c.italic);
    }
}

TEST(FontFieldTest, OnlyFacesTheFieldCanCarryAreOffered) {
    EXPECT_TRUE(offerableFace("ＭＳ ゴシック"));
    EXPECT_TRUE(offerableFace("DejaVu Sans"));
    // A face holding a quote or an angle bracket would run into the field's own delimiters, so it
    // is refused, as are an empty face and the Hangul one.
    for (const char* refused : {"", "A\"B", "A<B", "A>B", "한글"}) EXPECT_FALSE(offerableFace(refused)) << refused;
}

}  // namespace
}  // namespace pelko
