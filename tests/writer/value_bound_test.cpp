// Values at the reader's bound written plain and into the comment template: the file written
// reads again whole, or the write is refused before anything is written, naming the key. The
// template lays a value out under its columns and a glyph key's fields in cells of three
// characters, and the reader widens the colour fields: a value within the bound may go beyond it
// in the line that carries it.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>

#include "jwf/import_jwf.h"
#include "writer/backups.h"
#include "writer_fixture.h"

namespace pelko {
namespace {

namespace fs = std::filesystem;

// A value of exactly `chars` characters: the fields in turn, single blanks between, so that a
// field of one character comes first and every few fields.
std::string valueOfLength(std::size_t chars, const std::vector<std::string>& fields) {
    std::string value;
    std::size_t have = 0;
    for (std::size_t i = 0;; ++i) {
        const std::string& field = fields[i % fields.size()];
        const std::size_t n = platform::text::charCount(field);
        if (have + (have ? 1 : 0) + n > chars) break;
        if (have) value += ' ', ++have;
        value += field;
        have += n;
    }
    return value + std::string(chars - have, '7');
}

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
    };
    // The keys set for a write, each at the bound less `shorter` characters; refused: the key the
    // write is refused for, nullptr where the file is written and reads again.
    const struct {
        bool commentMode;
        std::vector<std::string> keys;
        std::size_t shorter;
        const char* refused;
    } cases[] = {
        {false, {"S_COMM_0", "R_CROSS_ST1"}, 0, nullptr},
        // The reader widens the first three fields, each of one character, to three characters.
        {false, {"LCOLLOR_1"}, 6, nullptr},
        {false, {"LCOLLOR_1"}, 5, "LCOLLOR_1"},
        // The template's columns put two blanks before the third field, of one character.
        {true, {"S_COMM_0"}, 0, "S_COMM_0"},
        {true, {"S_COMM_0"}, 1, nullptr},
        // A field of one character takes a cell of three.
        {true, {"R_CROSS_ST1"}, 0, "R_CROSS_ST1"},
        // Laid out under the template's columns and widened as the reader keeps it.
        {true, {"LCOLLOR_1"}, 5, "LCOLLOR_1"},
        // Laid out as they are: the template's columns are no wider than the fields.
        {true, {"S_COMM_1", "LAYNAM_N"}, 0, nullptr},
    };
    for (const auto& shape : shapes) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(shape.name) + (c.commentMode ? ", comment mode, " : ", plain, ") + c.keys[0] +
                         " at the bound less " + std::to_string(c.shorter));
            for (int r = 1; r < grid.rows(); ++r) grid.setTextMatrix(r, kColWrite, "");
            std::map<std::string, std::string> values;
            for (const std::string& key : c.keys) {
                values[key] = valueOfLength(kMaxJwfValueChars - c.shorter, shape.fields);
                setValue(key, values[key]);
            }
            freshJwWin();
            const std::set<std::string> before = folder();
            const std::vector<platform::MessageRequest> shown = writeJwWin(c.commentMode);
            ASSERT_EQ(shown.size(), 1u);
            if (c.refused) {
                EXPECT_EQ(shown[0].title, "■　ファイルの書込・読込エラー");
                const std::string reason = "「" + std::string(c.refused) + "」の書出値は、" +
                                           (c.commentMode ? "コメント付加の書出でテンプレートの列に揃えると、" : "") +
                                           "読み込むときに 32000 文字を超える長さになります。";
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
                // A glyph line sets its cells side by side: the fields of three characters join.
                if (key != "R_CROSS_ST1") {
                    EXPECT_EQ(setting->value, normaliseJwfValue(key, value)) << key;
                }
            }
        }
    }
}

// The memo is written back in the header, where the reader bounds it as a value.
TEST_F(ValueBoundTest, AMemoTheReaderWouldRefuseIsNotWritten) {
    for (const bool commentMode : {false, true}) {
        freshJwWin();
        const std::set<std::string> before = folder();
        const std::vector<platform::MessageRequest> shown =
            writeJwWin(commentMode, valueOfLength(kMaxJwfValueChars + 1, {"メモ", "ｶ"}));
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_NE(shown[0].text.find("「メ　　モ」の行に 32000 文字を超える長さがあります。"), std::string::npos)
            << shown[0].text;
        EXPECT_TRUE(readBytes(dir / "jw_win.jwf") == "old\r\n");
        EXPECT_EQ(folder(), before);
    }
    freshJwWin();
    const std::vector<platform::MessageRequest> shown = writeJwWin(true, valueOfLength(kMaxJwfValueChars, {"メモ", "ｶ"}));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, "■　保存完了のお知らせ");
    EXPECT_TRUE(readJwfFile(dir / "jw_win.jwf").ok);
}

}  // namespace
}  // namespace pelko
