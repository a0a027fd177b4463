// What the write window writes reads back as written, in every way it writes: a settings file
// read, its values taken over with 値セット and written plain and into each comment template, keeping
// the template's lines and removing them, is read again; every value the written file sets, and
// the author and the memo of its header, read back as they were written.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "catalogue/catalogue.h"
#include "write_inputs.h"
#include "jwf/glyph_line.h"
#include "jwf/import_jwf.h"
#include "jwf/key_text.h"
#include "support/key_questions.h"
#include "support/golden_files.h"
#include "support/main_window_fixture.h"
#include "writer/A00_WRIT.h"

namespace pelko {
namespace {

namespace fs = std::filesystem;
using testing::catalogueKeys;
using testing::valueOfLength;

// The values of the file read: glyph values of fields of one to three characters and "-", colour
// values at the bound, values with runs of blanks and half-width kana; every other key a value of
// such fields too.
std::map<std::string, std::string> fileValues() {
    const std::map<std::string, std::string> chosen{
        {"R_CROSS_ST1", "0.5 1.5 2 3"},
        {"R_CROSS_ST2", "100 200 5 0"},
        {"R_CROSS_ST3", "10 100 5.00 5.00"},
        {"R_CROSS_ST4", "0 -20 5"},
        {"R_CROSS_ST5", "-20 -20 20 -20"},
        {"R_CROSS_ST6", "1 -100 12 -5"},
        {"R_CROSS_ST7", "5 1-2 -3-4 3"},
        {"R_CROSS_ST8", "ｱ ｲｳ ｴｵｶ -ｷ"},
        {"R_CROSS_ST9", "あいう ｶﾅ ー 「注」"},
        {"R_CROSS_ST10", "1.5 -2 10 -10"},
        {"R_CROSS_ST11", "-1 -2 -3 -4"},
        {"R_CROSS_ST30", valueOfLength(kMaxJwfValueChars, {"1", "-20", "5.0", "ｶ", "12"})},
        {"LCOLLOR_1", valueOfLength(kMaxJwfValueChars, {"1", "2", "3"})},
        {"LCOLLOR_2", valueOfLength(kMaxJwfValueChars - 1, {"1", "2", "3"})},
        {"LCOLLOR_3", valueOfLength(kMaxJwfValueChars - 2, {"1", "2", "3"})},
        {"LCOLLOR_4", valueOfLength(kMaxJwfValueChars - 3, {"1", "2", "3"})},
        {"PCOLLOR_1", valueOfLength(kMaxJwfValueChars, {"0", "25", "255", "1", "0.4"})},
        {"S_COMM_0", "1  0   5     ｶﾅ"},
        {"S_COMM_1", valueOfLength(kMaxJwfValueChars, {"1", "0", "ｶﾅ"})},
        {"LAYNAM_N", "ｸﾞﾙｰﾌﾟ  名  ｱ"},
        {"LAYNAM_3", "壁  ｶﾍﾞ"},
        {"GCOM_110", "C:\\ﾊﾞｯﾁ  dir\\a b.bat"},
        {"JWW_USER", "山田  ﾀﾛｳ,鈴木"},
        {"OldVerSave", "1"},
    };
    const std::string fields[] = {"1", "-2", "ｶﾅ", "あいう", "5.00", "", "ｱ", "10"};
    std::map<std::string, std::string> values;
    std::size_t n = 0;
    for (const std::string& key : catalogueKeys()) {
        if (const auto it = chosen.find(key); it != chosen.end()) {
            values[key] = it->second;
            continue;
        }
        std::string value;
        for (std::size_t i = 0; i < 2 + n % 5; ++i) value += (i ? " " : "") + fields[(n + i) % std::size(fields)];
        values[key] = value;
        ++n;
    }
    return values;
}

// A value as the reader reads it: a glyph value by the fields the glyph editor takes from it,
// which it splits at blanks and before a "-" that follows a digit.
std::string asRead(const std::string& key, const std::string& value) {
    const std::string normal = normaliseJwfValue(key, trimmedBlanks(value));
    return key.starts_with("R_CROSS_ST") ? singleBlanks(separateGlyphCells(normal)) : normal;
}

// A way of writing: plain, or into a template keeping or removing its lines. unplaced: the keys
// the template has no line of their own for, which the write leaves out or sets under another
// key's name.
struct Mode {
    std::string name;
    bool comment = false;
    bool removeTemplateLines = false;
    std::vector<std::string> templateLines;
    std::set<std::string> unplaced;
};

std::vector<Mode> modes() {
    const std::vector<std::string> small =
        platform::text::readCp932Lines(testing::testDataPath(fs::path("writer") / "template.jwf")).lines;
    const std::set<std::string> named{"S_COMM_0", "S_COMM_1", "AutoSaveDir", "OldVerSave", "LCOLLOR_1",
                                      "LAYNAM_N", "LAYNAM_3", "GCOM_110", "JWW_USER"};
    std::set<std::string> notInSmall;
    for (const std::string& key : catalogueKeys())
        if (!named.contains(key) && !key.starts_with("R_CROSS_ST")) notInSmall.insert(key);
    std::vector<Mode> modes{{"plain", false, false, {}, {}}};
    for (const bool remove : {false, true}) {
        const std::string how = remove ? ", template lines removed" : ", template lines kept";
        modes.push_back({"the small template" + how, true, remove, small, notInSmall});
        modes.push_back({"a template of a line a key" + how, true, remove, testing::keyByKeyTemplate(), {"ZOOM", "P_dpi"}});
    }
    return modes;
}

class ReadBackTest : public testing::MainWindowFixture {
protected:
    // Writes "pelko.jwf" afresh from the values to write; the titles of the boxes it showed, the
    // text of any but the notice of the write done.
    std::vector<std::string> write(A00_MAIN& m, bool comment, bool removeTemplateLines) {
        fs::remove(dir / "pelko.jwf");
        backend.messages.clear();
        testing::scriptPelkoJwfWrite(backend, comment, removeTemplateLines);
        m.Cm書出.click();
        std::vector<std::string> titles;
        for (const auto& message : backend.messages)
            titles.push_back(message.title == "■　保存完了のお知らせ" ? message.title : message.title + "\n" + message.text);
        return titles;
    }
};

TEST_F(ReadBackTest, EveryValueAndTheHeaderReadBackAsWrittenInEveryMode) {
    const std::map<std::string, std::string> values = fileValues();
    std::vector<std::string> lines{"#A-Read0 ====", "#", "# 作 成 者：鈴木 メ　　モ：なし", "# メ　　モ：作 成 者：田中 の下書き"};
    for (const auto& [key, value] : values) lines.push_back(key + " = " + value);
    const fs::path source = writeJwf("source.jwf", lines);

    A00_MAIN& m = start();
    int writes = 0;
    for (const Mode& mode : modes()) {
        SCOPED_TRACE(mode.name);
        if (mode.comment) testing::installCommentTemplate(state, dir / "ini", mode.templateLines);
        drop(m, source);
        ASSERT_EQ(state.Read.JwfName, "source.jwf") << (backend.messages.empty() ? "" : backend.messages[0].text);
        EXPECT_EQ(state.Creator, "鈴木 メ　　モ：なし");
        EXPECT_EQ(state.Memo, "作 成 者：田中 の下書き");
        m.Cm値セット.click();
        std::map<std::string, std::string> written;
        for (const std::string& key : catalogueKeys())
            if (const std::string& v = cell(m, key.c_str(), kColWrite); !v.empty()) written[key] = v;

        ASSERT_EQ(write(m, mode.comment, mode.removeTemplateLines), std::vector<std::string>{"■　保存完了のお知らせ"});
        ++writes;
        backend.messages.clear();
        state.Creator = "(a read keeps the author of the file before when it finds none)";
        // The keys the write left out hold what the value set gave them from the file read, which
        // still holds it: the read asks nothing.
        drop(m, dir / "pelko.jwf");
        ASSERT_EQ(state.Read.JwfName, "pelko.jwf") << (backend.messages.empty() ? "" : backend.messages[0].text);
        for (const platform::MessageRequest& r : backend.messages) EXPECT_NE(r.title, "読込の確認") << r.text;
        EXPECT_EQ(state.Creator, "鈴木 メ　　モ：なし");
        EXPECT_EQ(state.Memo, "作 成 者：田中 の下書き");
        for (const auto& [key, value] : written) {
            if (mode.unplaced.contains(key)) continue;
            EXPECT_EQ(asRead(key, cell(m, key.c_str(), kColRead)), asRead(key, value)) << key;
        }
    }
    EXPECT_EQ(writes, 5);
}

}  // namespace
}  // namespace pelko
