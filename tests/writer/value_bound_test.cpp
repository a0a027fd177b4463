// Values at the reader's bound written plain and into the comment template: the file written
// reads again whole, or the write is refused before anything is written, naming the key. The
// template lays a value out under its columns and a glyph key's fields in cells of three
// characters, and the reader widens the colour fields: a value within the bound is within it
// however its line lays it out.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>

#include "jwf/glyph_line.h"
#include "jwf/import_jwf.h"
#include "jwf/key_text.h"
#include "writer/backups.h"
#include "writer_fixture.h"

namespace pelko {
namespace {

namespace fs = std::filesystem;

using testing::valueOfLength;

class ValueBoundTest : public testing::WriterFixture {
protected:
    ValueBoundTest() {
        std::ifstream in(fs::path(PELKO_TEST_DATA) / "writer" / "template.jwf", std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), {}};
        writeBytes(state.IniDir / "Sample.jwf", bytes);
        state.SampleJwfCrc = Crc32Bytes(bytes);
    }

    std::set<std::string> folder() const {
        std::set<std::string> names;
        for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
        return names;
    }

    // The program folder with "jw_win.jwf" alone, holding "old", and no backup of it.
    void freshJwWin() {
        for (const std::string& name : folder())
            if (name != "ini") fs::remove(dir / name);
        writeBytes(dir / "jw_win.jwf", "old\r\n");
    }

    // 書出開始 over "jw_win.jwf": the message boxes it showed.
    std::vector<platform::MessageRequest> writeJwWin(bool commentMode, const std::string& memo = {}) {
        backend.messages.clear();
        A00_WRIT& w = open();
        w.Op2.click();
        if (commentMode) w.Chs.click();
        if (!memo.empty()) w.Tメモ.edit(memo);
        w.Cm書出.click();
        if (forms->isLoaded("A00_WRIT")) w.Command1.click();
        return backend.messages;
    }
};

TEST_F(ValueBoundTest, WhatIsWrittenReadsAgainOrIsRefusedNamingTheKey) {
    const struct {
        const char* name;
        std::vector<std::string> fields;
    } shapes[] = {
        {"kana", {"あ", "い", "う", "えお"}},
        {"kanji", {"設", "定", "値", "線色"}},
        {"half-width kana", {"ｱ", "ｲ", "ｳ", "ｶﾅ"}},
        {"mixed", {"設", "ｶ", "あ", "12", "ＡＢ", "「注」"}},
        {"numbers", {"1", "-20", "5.0", "-3"}},
    };
    // The keys set for a write, each at the bound and `longer` characters more; refused: the key
    // the write is refused for, nullptr where the file is written and reads again. The template's
    // columns, a glyph key's cells of three characters and the colour fields the reader widens
    // lay a value out longer than it is, which the bound does not count.
    const struct {
        bool commentMode;
        std::vector<std::string> keys;
        std::size_t longer;
        const char* refused;
    } cases[] = {
        {false, {"S_COMM_0", "R_CROSS_ST1", "LCOLLOR_1"}, 0, nullptr},
        {true, {"S_COMM_0", "R_CROSS_ST1", "LCOLLOR_1", "S_COMM_1", "LAYNAM_N"}, 0, nullptr},
        {false, {"LCOLLOR_1"}, 1, "LCOLLOR_1"},
        {true, {"R_CROSS_ST1"}, 1, "R_CROSS_ST1"},
    };
    for (const auto& shape : shapes) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(shape.name) + (c.commentMode ? ", comment mode, " : ", plain, ") + c.keys[0] +
                         " at the bound and " + std::to_string(c.longer));
            for (int r = 1; r < grid.rows(); ++r) grid.setTextMatrix(r, kColWrite, "");
            std::map<std::string, std::string> values;
            for (const std::string& key : c.keys) {
                values[key] = valueOfLength(kMaxJwfValueChars + c.longer, shape.fields);
                setValue(key, values[key]);
            }
            freshJwWin();
            const std::set<std::string> before = folder();
            const std::vector<platform::MessageRequest> shown = writeJwWin(c.commentMode);
            ASSERT_EQ(shown.size(), 1u);
            if (c.refused) {
                EXPECT_EQ(shown[0].title, "■　書出中止のお知らせ");
                const std::string reason = "「" + std::string(c.refused) +
                                           "」の書出値が長すぎます。32001 文字あり、書き出せるのは 32000 文字までです。";
                EXPECT_NE(shown[0].text.find(reason), std::string::npos) << shown[0].text;
                EXPECT_TRUE(readBytes(dir / "jw_win.jwf") == "old\r\n");
                EXPECT_EQ(folder(), before);  // no backup moved
                continue;
            }
            EXPECT_EQ(shown[0].title, "■　保存完了のお知らせ");
            EXPECT_TRUE(fs::exists(dir / JwfBackupName(0)));
            const JwfRead read = readJwfFile(dir / "jw_win.jwf");
            ASSERT_TRUE(read.ok) << read.error;
            for (const auto& [key, value] : values) {
                const auto setting = std::find_if(read.content.settings.begin(), read.content.settings.end(),
                                                  [&, &key = key](const JwfSetting& s) { return s.key == key; });
                ASSERT_NE(setting, read.content.settings.end()) << key;
                // A glyph line sets a field against the one before it where the reader splits
                // them again: a "-" after a digit.
                const auto asRead = [&, &key = key](std::string_view v) {
                    return key == "R_CROSS_ST1" ? singleBlanks(separateGlyphCells(v)) : normaliseJwfValue(key, v);
                };
                EXPECT_EQ(asRead(setting->value), asRead(value)) << key;
            }
        }
    }
}

// The memo is written back in the header, where the reader bounds it as a value: one beyond the
// bound is refused by its name in the write window, nothing written. (The author box keeps 80
// bytes of Shift-JIS.)
TEST_F(ValueBoundTest, AMemoTheReaderWouldRefuseIsNotWritten) {
    for (const bool commentMode : {false, true}) {
        SCOPED_TRACE(commentMode ? "comment mode" : "plain");
        freshJwWin();
        const std::set<std::string> before = folder();
        const std::vector<platform::MessageRequest> shown =
            writeJwWin(commentMode, valueOfLength(kMaxJwfValueChars + 1, {"メモ", "ｶ"}));
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].title, "■　書出中止のお知らせ");
        EXPECT_NE(shown[0].text.find("メモが長すぎます。32001 文字あり、書き出せるのは 32000 文字までです。"
                                     "メモを短くしてから書き出してください。\n\n何も書き出していません。"),
                  std::string::npos)
            << shown[0].text;
        EXPECT_TRUE(readBytes(dir / "jw_win.jwf") == "old\r\n");
        EXPECT_EQ(folder(), before);
    }
    freshJwWin();
    const std::string atBound = valueOfLength(kMaxJwfValueChars, {"メモ", "ｶ"});
    const std::vector<platform::MessageRequest> shown = writeJwWin(true, atBound);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, "■　保存完了のお知らせ");
    const JwfRead read = readJwfFile(dir / "jw_win.jwf");
    ASSERT_TRUE(read.ok) << read.error;
    EXPECT_EQ(read.content.memo, atBound);
}

}  // namespace
}  // namespace pelko
