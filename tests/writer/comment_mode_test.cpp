#include "writer/comment_mode.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "catalogue/major_items.h"
#include "jwf/glyph_line.h"
#include "jwf/import_jwf.h"
#include "jwf/key_text.h"
#include "writer_fixture.h"

namespace pelko {
namespace {

TEST(SP調整, LaysFieldsUnderTheTemplateColumns) {
    struct Case {
        const char* templateText;
        const char* value;
        const char* out;
    };
    const Case cases[] = {
        // Each field ends where its template token ends.
        {" 1   0  10", "2 5 100", " 2   5 100"},
        // A long field runs past its column; the next shorter field absorbs the carry.
        {" 1   0  10", "2 12345 1", " 2 12345  1"},
        // Columns no field fills leave only the width of the next one as trailing blanks.
        {" 1   0  10", "2 5", " 2   5    "},
        {" 1   0", "123 5", " 123  5"},
        // A carry equal to the spare room fills it; one blank always stays between fields.
        {" 1  0", "123 5", " 123 5"},
        {" 1  0", "1234 5", " 1234 5"},
        // A carry larger than the spare room keeps the following fields one blank apart.
        {" 1 0 0", "12345 1 2", " 12345 1 2"},
        {" 1 0 0   7", "12345 1 2 3", " 12345 1 2 3"},
        // Fields exactly as wide as their columns.
        {" 1 0", "12 34", " 12 34"},
        // Without a leading blank the first field is not aligned.
        {"1 0", "10 5", "10 5"},
        {"1   0", "1 5", "1   5"},
        // More fields than columns: single blanks, no trailing blanks.
        {" 1 0", "1 2 3 4", " 1 2 3 4"},
        // Empty template text: nothing to align to.
        {"", "1 2", "1 2"},
        {"", "abc", "abc"},
        // Trailing blanks of the template form a column of their own.
        {" 1  ", "5", " 5  "},
        // Two blanks in a row give an empty field.
        {" 1 0 0", "1  2", " 1   2"},
        // Widths count characters, not bytes.
        {" あ 0", "い 1", " い 1"},
        {" 1", "", "  "},
    };
    for (const Case& c : cases) {
        const std::string_view text = c.templateText;
        const bool leadingBlank = !text.empty() && text.front() == ' ';
        EXPECT_EQ(SP調整(text, leadingBlank, c.value), c.out) << '"' << c.templateText << "\" / \"" << c.value << '"';
    }
}

TEST(SP調整, MoreThan21ColumnsMeasuresOnly21) {
    std::string templateText, value, expected;
    for (int i = 0; i < 23; ++i) {
        templateText += "  0";
        value += (i ? " " : "") + std::string("1");
        expected += i < 21 ? "  1" : " 1";
    }
    EXPECT_EQ(SP調整(templateText, true, value), expected);
    // Beyond them each field, an empty one too, takes one blank before it, after a carry as well.
    std::string afterCarry = " 12345 1 1";  // the carry of the first field taken up by the next two
    for (int i = 3; i < 21; ++i) afterCarry += "  1";
    EXPECT_EQ(SP調整(templateText, true, "12345 " + value + " 設定  x "), afterCarry + " 1 1 1 設定  x ");
}

TEST(CommentTemplate, FileLinesBecomeCommentsKeepingTheirColumns) {
    struct Case {
        const char* file;
        const char* line;
    };
    const Case cases[] = {
        {"S_COMM_1 = 1 0", "#S_COMM_1 =1 0"},
        {"S_COMM_0 =  1 0", "#S_COMM_0 = 1 0"},
        {"ZOOM=1", "#ZOOM=1"},
        {"ZOOM=1 2", "#ZOOM=12"},
        {"no setting here", "#no setting here"},
        {"# already = a comment", "# already = a comment"},
        {"#", "#"},
        {"", "#"},
        {"LAYNAM_3 =", "#LAYNAM_3 ="},
    };
    for (const Case& c : cases) EXPECT_EQ(TemplateLine(c.file), c.line) << c.file;
}

TEST(CommentTemplate, ColourRejoinAndGlyphLines) {
    EXPECT_EQ(ColourRejoin("  0 192 192 1"), "0 192 192 1");
    EXPECT_EQ(ColourRejoin(" 0   0  255   extra  text "), "0 0 255 extra  text");
    EXPECT_EQ(ColourRejoin("12  3"), "12 3");
    EXPECT_EQ(ColourRejoin("   "), "");
    EXPECT_EQ(GlyphLine("R_CROSS_ST1", "0 -20 5"), " R_CROSS_ST1  =  0-20  5");
    EXPECT_EQ(GlyphLine("R_CROSS_ST10", "  1   2 "), " R_CROSS_ST10 =  1  2");
    EXPECT_EQ(GlyphLine("R_CROSS_ST30", "1234 5"), " R_CROSS_ST30 =1234  5");
}

// Cells are three characters wide; a wider field after another keeps a blank before it, so
// that the line reads back with the fields it was written from.
TEST(CommentTemplate, WideGlyphFieldsStaySeparate) {
    const std::string line = GlyphLine("R_CROSS_ST27", "0 0 5.00 5.00 15 0");
    EXPECT_EQ(line, " R_CROSS_ST27 =  0  0 5.00 5.00 15  0");
    const JwfContent read = parseJwfLines({line});
    ASSERT_EQ(read.settings.size(), 1u);
    EXPECT_EQ(read.settings[0].value, "0 0 5.00 5.00 15 0");
}

// A glyph value's fields as the reader splits them (at blanks, and before a "-" after a digit),
// however many blanks lie between and around them and whatever characters they hold, each in its
// cell of three characters. A field that fills its cell or runs beyond it touches the one before
// only at a "-" after a digit, where the reader splits them again; the line of a value of whole
// characters reads back with the fields it was written from, and what it reads is written as it.
TEST(CommentTemplate, GlyphLinesOfEveryKindOfField) {
    const struct {
        const char* key;
        const char* value;
        const char* line;
    } cases[] = {
        {"R_CROSS_ST1", "1 2 3 4", " R_CROSS_ST1  =  1  2  3  4"},
        {"R_CROSS_ST1", "  1    -20  5  ", " R_CROSS_ST1  =  1-20  5"},
        {"R_CROSS_ST1", "0.5 1.5 2 3", " R_CROSS_ST1  =0.5 1.5  2  3"},
        {"R_CROSS_ST1", "100 200 5 0", " R_CROSS_ST1  =100 200  5  0"},
        {"R_CROSS_ST1", "10 100 5.00 5.00", " R_CROSS_ST1  = 10 100 5.00 5.00"},
        {"R_CROSS_ST2", "1 -100 12 -5", " R_CROSS_ST2  =  1-100 12 -5"},
        {"R_CROSS_ST2", "-20 -20 20 -20", " R_CROSS_ST2  =-20-20 20-20"},
        {"R_CROSS_ST2", "5 1-2 -3-4 ｱ-1", " R_CROSS_ST2  =  5  1 -2 -3 -4 ｱ-1"},
        {"R_CROSS_ST2", "0-20  5-100", " R_CROSS_ST2  =  0-20  5-100"},
        {"R_CROSS_ST2", "1.5 -2. -ｶﾅ", " R_CROSS_ST2  =1.5-2. -ｶﾅ"},
        {"R_CROSS_ST1", "あいう ｶﾅ ー 「注」", " R_CROSS_ST1  =あいう ｶﾅ  ー 「注」"},
        {"R_CROSS_ST10", "ｱｲｳｴｵ 12   設定線色", " R_CROSS_ST10 =ｱｲｳｴｵ 12 設定線色"},
        {"R_CROSS_ST10", "", " R_CROSS_ST10 ="},
        {"R_CROSS_ST10", "   ", " R_CROSS_ST10 ="},
        // Bytes that are no UTF-8 count as charCount counts them: each byte of these a character.
        {"R_CROSS_ST10", "\xE0\x80\x80 \xED\xA0\x80", " R_CROSS_ST10 =\xE0\x80\x80 \xED\xA0\x80"},
        // ... and a character of three bytes that a blank cuts, or that the value's end does.
        {"R_CROSS_ST10", "\xE3\x81 \x82 ab \xE3\x81", " R_CROSS_ST10 =  \xE3\x81  \x82 ab  \xE3\x81"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GlyphLine(c.key, c.value), c.line) << c.value;
        // The last two cases hold bytes that are no whole characters.
        if (&c >= std::end(cases) - 2) continue;
        const JwfContent read = parseJwfLines({c.line});
        ASSERT_EQ(read.settings.size(), 1u) << c.line;
        const auto fields = [](std::string_view value) { return valueFields(separateGlyphCells(value)); };
        EXPECT_EQ(fields(read.settings[0].value), fields(c.value)) << c.value;
        EXPECT_EQ(GlyphLine(c.key, read.settings[0].value), c.line) << c.value;
    }
}

TEST(CommentTemplate, SettingLineTest) {
    EXPECT_TRUE(isSettingLine("#S_COMM_1 =1 0"));
    EXPECT_TRUE(isSettingLine("#A-Read0 ====="));
    EXPECT_TRUE(isSettingLine("  #AutoSaveDir  = x"));
    EXPECT_FALSE(isSettingLine("#R_CROSS_ST10X ="));  // 14 characters before "="
    EXPECT_FALSE(isSettingLine("# 記述例「AutoSaveDir=C:\\JWW*50」"));
    EXPECT_FALSE(isSettingLine("#ｱ｢x=1"));
    EXPECT_FALSE(isSettingLine("# no equals"));
}

std::vector<std::string> allKeys() {
    std::vector<std::string> keys;
    for (int k = 0; k < kMajorItemCount; ++k)
        for (std::string_view key : majorItemKeys(k)) keys.emplace_back(key);
    return keys;
}

TEST(CommentTemplate, EveryKeyNamesOnlyItsOwnTemplateLine) {
    const auto keys = allKeys();
    ASSERT_EQ(keys.size(), 257u);
    for (const std::string& line : keys) {
        for (const std::string& key : keys) {
            const bool own = key == line;
            EXPECT_EQ(keyPartNames("#" + line + " =1 0", key), own) << key << " in the line of " << line;
            EXPECT_EQ(keyPartNames("  " + line + "= 1", key), own) << key << " in the line of " << line;
        }
    }
    // Only the part before "=" counts.
    EXPECT_FALSE(keyPartNames("#ZOOM = S_COMM_1", "S_COMM_1"));
}

class CommentBodyTest : public testing::WriterFixture {
protected:
    std::vector<std::string> body(const std::vector<std::string>& fileLines, bool remove) {
        std::vector<std::string> templ;
        for (const std::string& l : fileLines) templ.push_back(TemplateLine(l));
        std::vector<std::string> out{"#A-Read0 =====", "#"};
        CommentModeBody(templ, grid, remove, out);
        return std::vector<std::string>(out.begin() + 2, out.end());
    }
};

TEST_F(CommentBodyTest, AllKeysEachUnderItsOwnLineAndGlyphsAsOneBlock) {
    // The template names every key, latest keys first, so that a key matched by a part of
    // another key's name would land under the wrong line.
    auto keys = allKeys();
    std::vector<std::string> fileLines;
    for (auto it = keys.rbegin(); it != keys.rend(); ++it) fileLines.push_back(*it + " = 0 0");
    for (const std::string& key : keys) setValue(key, "1 2");
    const auto out = body(fileLines, false);
    for (const std::string& key : keys) {
        if (key.starts_with("R_CROSS_ST")) continue;
        const auto at = std::find(out.begin(), out.end(), "#" + key + " =0 0");
        ASSERT_NE(at, out.end()) << key;
        ASSERT_NE(at + 1, out.end()) << key;
        EXPECT_TRUE((at + 1)->starts_with(" " + key + " =")) << key << " got " << *(at + 1);
    }
    auto glyphs = std::find(out.begin(), out.end(), "#R_CROSS_ST6 =0 0");
    ASSERT_NE(glyphs, out.end());
    for (int n = 1; n <= 30; ++n)
        EXPECT_EQ(*(glyphs + n), GlyphLine("R_CROSS_ST" + std::to_string(n), "1 2")) << n;
    EXPECT_EQ(out.size(), 2 * keys.size());
}

TEST_F(CommentBodyTest, TemplateLineStaysOrIsReplaced) {
    setValue("S_COMM_1", "1 1");
    EXPECT_EQ(body({"S_COMM_0 = 0", "S_COMM_1 = 1 0", "END"}, false),
              (std::vector<std::string>{"#S_COMM_0 =0", "#S_COMM_1 =1 0", " S_COMM_1 =1 1", "#END"}));
    EXPECT_EQ(body({"S_COMM_0 = 0", "S_COMM_1 = 1 0", "END"}, true),
              (std::vector<std::string>{"#S_COMM_0 =0", " S_COMM_1 =1 1", "#END"}));
}

TEST_F(CommentBodyTest, MarkerKeysGoUnderTheirExplanationAndItStays) {
    setValue("AutoSaveDir", "D:\\JWW*50");
    setValue("OldVerSave", "1");
    setValue("JWW_USER", "taro,hanako");
    const std::vector<std::string> fileLines{
        "S_COMM_0 = 0",
        "# 記述例「AutoSaveDir=C:\\JWW*50」",
        "# 一つ前のバージョンとなる",
        "#の操作に対しては何の意味も持たない。",
        "OldVerSave = 0",
    };
    EXPECT_EQ(body(fileLines, true), (std::vector<std::string>{
                                         "#S_COMM_0 =0",
                                         "# 記述例「AutoSaveDir=C:\\JWW*50」",
                                         "AutoSaveDir =D:\\JWW*50",
                                         "# 一つ前のバージョンとなる",
                                         "OldVerSave =1",
                                         "#の操作に対しては何の意味も持たない。",
                                         "JWW_USER =taro,hanako",
                                         "#OldVerSave =0",
                                     }));
}

TEST_F(CommentBodyTest, UnusualValuesAndKeysTheTemplateLacks) {
    setValue("R_CROSS_ST2", "0 -20 5");
    setValue("R_CROSS_ST5", "1 2");
    setValue("LAYNAM_N", "グループ");
    setValue("LAYNAM_3", "◎壁", "#");  // disabled and beginning with the header mark: written active
    setValue("LCOLLOR_1", "  0 192 192 1");
    setValue("S_SET5", "1 2");
    setValue("ZOOM", "1 2");  // no template line: not written
    const std::vector<std::string> fileLines{
        "S_COMM_0 = 0", "R_CROSS_ST6 =  0  0", "LCOLLOR_1 =   0   0   0", "LAYNAM_N = 名", "LAYNAM_3 =", "S_SET5 = 0 0",
    };
    EXPECT_EQ(body(fileLines, false), (std::vector<std::string>{
                                          "#S_COMM_0 =0",
                                          "#R_CROSS_ST6 = 0  0",
                                          " R_CROSS_ST2  =  0-20  5",
                                          " R_CROSS_ST5  =  1  2",
                                          "#LCOLLOR_1 =  0   0   0",
                                          " LCOLLOR_1 =  0 192 192 1",
                                          "#LAYNAM_N =名",
                                          " LAYNAM_N = グループ",
                                          "#LAYNAM_3 =",
                                          " LAYNAM_3 =◎壁",
                                          "#S_SET5 =0 0",
                                          " S_SET5 = 1 2",
                                      }));
}

// The keys the body tells are the keys a reader finds in the lines it placed (and none of the
// template's, which are comments): a template line whose key part names more than the key gives
// a line of another key, and a key without a line of its own is not told.
TEST_F(CommentBodyTest, TheKeysItTellsAreTheKeysItsLinesSet) {
    setValue("S_COMM_0", "1 0 5");
    setValue("S_COMM_1", "1 1", "#");  // disabled keys are written as any other
    setValue("ZOOM", "1 2");
    setValue("HATCH_1", "1");  // no line of its own
    setValue("R_CROSS_ST1", "1 2");
    setValue("R_CROSS_ST2", "3 4");
    setValue("OldVerSave", "1");
    setValue("JWW_USER", "taro");
    const std::vector<std::string> fileLines{
        "S_COMM_0 = 0", "S_COMM_1 = 0", "R_CROSS_ST6 = 0", "# 一つ前のバージョンとなる", "#の操作に対しては何の意味も持たない。",
        "ZOOM OLD = 0", "HATCH_0 = 0", "END",
    };
    for (const bool remove : {false, true}) {
        SCOPED_TRACE(remove);
        std::vector<std::string> templ;
        for (const std::string& l : fileLines) templ.push_back(TemplateLine(l));
        std::vector<std::string> out, keys;
        CommentModeBody(templ, grid, remove, out, &keys);
        std::vector<std::string> read;
        for (const JwfSetting& s : parseJwfLines(out).settings) read.push_back(s.key);
        std::sort(keys.begin(), keys.end());
        std::sort(read.begin(), read.end());
        EXPECT_EQ(keys, read);
        EXPECT_EQ(keys, (std::vector<std::string>{"JWW_USER", "OldVerSave", "R_CROSS_ST1", "R_CROSS_ST2", "S_COMM_0",
                                                  "S_COMM_1", "ZOOM OLD"}));
    }
}

// Where each key's line goes when the template names a key more than once, names two keys in one
// line, or holds a key's line where the search does not reach, and what lines placed before do to
// the keys placed after them.
TEST_F(CommentBodyTest, PlacesAmongRepeatedLinesAndLinesPlacedBefore) {
    struct Value {
        const char* key;
        const char* value;
        const char* mark = "";
    };
    struct Case {
        const char* name;
        std::vector<std::string> head;  // the lines before the template: A-Read line and header
        std::vector<std::string> fileLines;
        std::vector<Value> values;
        bool remove;
        std::vector<std::string> out;
    };
    const std::vector<std::string> head{"#A-Read0 =====", "#"};
    const Case cases[] = {
        {"a key named twice goes under its first line",
         head,
         {"S_COMM_0 = 0", "S_COMM_1 = 1 0", "S_COMM_1 = 2 0"},
         {{"S_COMM_1", "3 4"}},
         false,
         {"#A-Read0 =====", "#", "#S_COMM_0 =0", "#S_COMM_1 =1 0", " S_COMM_1 =3 4", "#S_COMM_1 =2 0"}},
        {"only that first line goes",
         head,
         {"S_COMM_0 = 0", "S_COMM_1 = 1 0", "S_COMM_1 = 2 0"},
         {{"S_COMM_1", "3 4"}},
         true,
         {"#A-Read0 =====", "#", "#S_COMM_0 =0", " S_COMM_1 =3 4", "#S_COMM_1 =2 0"}},
        {"the search starts at the last line of S_COMM_0",
         head,
         {"S_COMM_1 = 1", "S_COMM_0 = 0", "S_COMM_2 = 2", "S_COMM_0 =  5", "S_COMM_1 = 9"},
         {{"S_COMM_0", "7"}, {"S_COMM_1", "8"}, {"S_COMM_2", "6"}},
         true,
         {"#A-Read0 =====", "#", "#S_COMM_1 =1", "#S_COMM_0 =0", "#S_COMM_2 =2", " S_COMM_0 = 7", " S_COMM_1 =8"}},
        {"without a line of S_COMM_0 the header lines take part",
         {"#A-Read0 =====", "# メ　　モ：ZOOM=1", "#"},
         {"ZOOM = 0"},
         {{"ZOOM", "2"}},
         false,
         {"#A-Read0 =====", "# メ　　モ：ZOOM=1", "  メ　　モ：ZOOM=2", "#", "#ZOOM =0"}},
        {"two keys of one line: the later goes above the earlier",
         head,
         {"S_COMM_0 = 0", "ZOOM P_dpi = 1 0"},
         {{"ZOOM", "5 6"}, {"P_dpi", "7 8"}},
         false,
         {"#A-Read0 =====", "#", "#S_COMM_0 =0", "#ZOOM P_dpi =1 0", " ZOOM P_dpi =7 8", " ZOOM P_dpi =5 6"}},
        {"two keys of one line: the later takes the place of the earlier's line",
         head,
         {"S_COMM_0 = 0", "ZOOM P_dpi = 1 0"},
         {{"ZOOM", "5 6"}, {"P_dpi", "7 8"}},
         true,
         {"#A-Read0 =====", "#", "#S_COMM_0 =0", " ZOOM P_dpi =7 8"}},
        {"a marker in a value placed before the marker line",
         head,
         {"S_COMM_0 = 0", "S_COMM_1 = 0", "# 一つ前のバージョンとなる", "OldVerSave = 0"},
         {{"S_COMM_1", "1 一つ前のバージョンとなる"}, {"OldVerSave", "1"}},
         true,
         {"#A-Read0 =====", "#", "#S_COMM_0 =0", " S_COMM_1 =1 一つ前のバージョンとなる", "OldVerSave =1",
          "# 一つ前のバージョンとなる", "#OldVerSave =0"}},
        {"a marker key's own line before its marker line",
         head,
         {"S_COMM_0 = 0", "AutoSaveDir = C:\\x", "# 記述例「AutoSaveDir=C:\\JWW*50」"},
         {{"AutoSaveDir", "D:\\y"}},
         true,
         {"#A-Read0 =====", "#", "#S_COMM_0 =0", " AutoSaveDir =D:\\y", "# 記述例「AutoSaveDir=C:\\JWW*50」"}},
        {"lines that are no setting lines are passed over",
         head,
         {"S_COMM_0 = 0", "# 例「S_COMM_1 = 1」", "LONG_PREFIX S_COMM_1 = 1", "S_COMM_1 = 2"},
         {{"S_COMM_1", "3"}},
         false,
         {"#A-Read0 =====", "#", "#S_COMM_0 =0", "# 例「S_COMM_1 = 1」", "#LONG_PREFIX S_COMM_1 =1", "#S_COMM_1 =2",
          " S_COMM_1 =3"}},
        {"a line placed that holds 「 is no line for a later key that its key part names",
         head,
         {"S_COMM_0 = 0", "ZOOM P_dpi = 1 0"},
         {{"ZOOM", "「5」 6"}, {"P_dpi", "7 8"}},
         true,
         {"#A-Read0 =====", "#", "#S_COMM_0 =0", " ZOOM P_dpi =「5」 6"}},
        {"header rows are passed over and disabled keys written",
         head,
         {"S_COMM_0 = 0", "S_COMM_1 =  1  0"},
         {{"S_COMM_1", "1 1", "#"}},
         true,
         {"#A-Read0 =====", "#", "#S_COMM_0 =0", " S_COMM_1 = 1  1"}},
        {"glyph lines under the first line of R_CROSS_ST6, which stays",
         head,
         {"S_COMM_0 = 0", "R_CROSS_ST6 = 0", "R_CROSS_ST6 = 1", "R_CROSS_ST1 = 2"},
         {{"R_CROSS_ST1", "1"}, {"R_CROSS_ST2", "2 3"}, {"R_CROSS_ST6", "4"}},
         true,
         {"#A-Read0 =====", "#", "#S_COMM_0 =0", "#R_CROSS_ST6 =0", " R_CROSS_ST1  =  1", " R_CROSS_ST2  =  2  3",
          " R_CROSS_ST6  =  4", "#R_CROSS_ST6 =1", "#R_CROSS_ST1 =2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int r = 1; r < grid.rows(); ++r) {
            grid.setTextMatrix(r, kColWrite, "");
            grid.setTextMatrix(r, kColMark, "");
        }
        markHeader(0);
        for (const Value& v : c.values) setValue(v.key, v.value, v.mark);
        std::vector<std::string> templ;
        for (const std::string& l : c.fileLines) templ.push_back(TemplateLine(l));
        std::vector<std::string> out = c.head;
        CommentModeBody(templ, grid, c.remove, out);
        EXPECT_EQ(out, c.out);
    }
}

// The rows the body tells are those whose values its lines hold, every character as the value
// reads it: not a key without a line, nor one whose line a later key's took away, nor a glyph
// value whose fields its line would join into another character.
TEST_F(CommentBodyTest, TheRowsItTellsAreThoseWhoseValuesItsLinesHold) {
    setValue("S_COMM_0", "1");
    setValue("ZOOM", "5");
    setValue("P_dpi", "7");
    setValue("HATCH_1", "1");
    setValue("R_CROSS_ST1", "1 2");
    setValue("R_CROSS_ST2", "\xE3\x81 \x82" "ab");
    const std::vector<std::string> fileLines{"S_COMM_0 = 0", "ZOOM P_dpi = 1 0", "R_CROSS_ST6 = 0"};
    for (const bool remove : {false, true}) {
        SCOPED_TRACE(remove);
        std::vector<std::string> templ;
        for (const std::string& l : fileLines) templ.push_back(TemplateLine(l));
        std::vector<std::string> out;
        std::vector<int> rows;
        CommentModeBody(templ, grid, remove, out, nullptr, &rows);
        std::sort(rows.begin(), rows.end());
        std::vector<int> expected;
        // The glyph line keeps the fields of broken characters apart too.
        for (const char* key : {"S_COMM_0", "P_dpi", "R_CROSS_ST1", "R_CROSS_ST2"}) expected.push_back(findKeyRow(grid, key));
        if (!remove) expected.push_back(findKeyRow(grid, "ZOOM"));
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(rows, expected);
    }
}

TEST_F(CommentBodyTest, NoGlyphLinesWithoutTheLineOfR_CROSS_ST6) {
    setValue("R_CROSS_ST1", "1");
    EXPECT_EQ(body({"S_COMM_0 = 0", "R_CROSS_ST10 = 1"}, false),
              (std::vector<std::string>{"#S_COMM_0 =0", "#R_CROSS_ST10 =1"}));
}

}  // namespace
}  // namespace pelko
