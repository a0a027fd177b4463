#include "jwf/import_jwf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <random>
#include <tuple>

#include "app/A00_MAIN.h"
#include "catalogue/catalogue.h"
#include "platform/text/textfile.h"
#include "support/main_window_fixture.h"

namespace pelko {
namespace {

namespace fs = std::filesystem;

class ImportJwfTest : public testing::MainWindowFixture {
protected:
    int keyRowsWithReadValue(A00_MAIN& m) const {
        int n = 0;
        for (int r = 1; r < m.MSFlexGrid1.rows(); ++r)
            if (!isHeaderRow(m.MSFlexGrid1, r) && !m.MSFlexGrid1.textMatrix(r, kColRead).empty()) ++n;
        return n;
    }
};

TEST_F(ImportJwfTest, LineClassesOfACodePage932File) {
    A00_MAIN& m = start();
    const fs::path fixture = fs::path(PELKO_TEST_DATA) / "jwf" / "classes.jwf";
    drop(m, fixture);

    EXPECT_EQ(cell(m, "S_COMM_0", kColRead), "00 35 A0 1 1");
    EXPECT_EQ(cell(m, "LCOLLOR_1", kColRead), "  0 192 192 1");
    EXPECT_EQ(cell(m, "PCOLLOR_3", kColRead), "  0 255   0 3 0.4");
    EXPECT_EQ(cell(m, "LCOLLOR_S", kColRead), "  7   9");  // two fields: aligned as far as they go
    EXPECT_EQ(cell(m, "ZOOM", kColRead), "0 0 0 0 10 0.5 1.5 100 0");
    EXPECT_EQ(cell(m, "LTYPE_03", kColRead), "c3c3c3c3 8 1 10");
    EXPECT_EQ(cell(m, "JWW_USER", kColRead), "a,b");
    EXPECT_EQ(cell(m, "LAYNAM_0", kColRead), "◎壁");  // after "END", and a value like any other
    EXPECT_EQ(cell(m, "MHEN", kColRead), "-1 \"$<ＭＳ ゴシック>");
    EXPECT_EQ(cell(m, "AutoSaveDir", kColRead), "C:\\JWW\\表示");
    EXPECT_EQ(cell(m, "LTYPE_04", kColRead), "");  // a disabled key is a comment
    EXPECT_EQ(cell(m, "S_COMM_1", kColRead), "");  // keys are case-sensitive
    EXPECT_EQ(keyRowsWithReadValue(m), 10);
    for (int k = 0; k < kMajorItemCount; ++k)
        EXPECT_EQ(m.MSFlexGrid1.textMatrix(headerRowOf(k), kColRead), kMajorItemTable[k].caption);

    EXPECT_EQ(state.AReadState, 4);  // the A-Read line of line 9 overrides line 1; line 11 is too late
    EXPECT_EQ(state.Creator, "山田　太郎 ");  // line 13 is too late
    EXPECT_EQ(state.Memo, "テスト用：メモ");
    EXPECT_EQ(state.Read.JwfName, "classes.jwf");
    EXPECT_EQ(state.Read.JwfDir, (fixture.parent_path() / "").string());
    EXPECT_EQ(state.Imported, kTrue);
    EXPECT_EQ(state.Read.ImportLabel, "classes.jwf を取込済み");
    EXPECT_EQ(m.Lmes.caption(), "classes.jwf を取込済み");
    EXPECT_TRUE(m.Lmes.visible());
    EXPECT_FALSE(m.Cm書出.enabled());
    EXPECT_TRUE(m.MSFlexGrid1.redraw());
}

TEST_F(ImportJwfTest, AReadStates) {
    struct Case {
        std::vector<std::string> lines;
        int state;
    };
    const std::vector<std::string> ten(10, "#");
    auto at11 = ten;
    at11.push_back("A-Read ====");
    const Case cases[] = {
        {{"# no header"}, 0},
        {{"#A-Read0 ===="}, 1},
        {{"A-Read0 ===="}, 2},
        {{"#A-Read ===="}, 3},
        {{"A-Read ===="}, 4},
        {{"#a-read ===="}, 0},
        {at11, 0},
        {{"A-Read ====", "#A-Read0 ===="}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines.back());
        EXPECT_EQ(parseJwfLines(c.lines).aReadState, c.state);
    }
}

// The author and the memo are each taken from the line of their own label: the label whose colon
// is the line's first. A label inside the text of another line is that text.
TEST_F(ImportJwfTest, EachHeaderTextIsTakenFromTheLineOfItsOwnLabel) {
    const struct {
        std::vector<std::string> lines;
        std::optional<std::string> creator;
        std::string memo;
    } cases[] = {
        {{"#A-Read0 ===", "# 作 成 者：鈴木", "# メ　　モ：作 成 者：田中 の下書き"}, "鈴木", "作 成 者：田中 の下書き"},
        {{"# 作 成 者：鈴木 メ　　モ：なし", "# メ　　モ：本文"}, "鈴木 メ　　モ：なし", "本文"},
        {{"# メ　　モ：先", "# 作 成 者：後"}, "後", "先"},
        {{"# 作 成 者：一", "# 作 成 者：二：三"}, "二：三", ""},
        {{"作 成 者：印なし", "メ　　モ："}, "印なし", ""},
        // A colon before the label: the line is another's, whatever it holds.
        {{"# 日付：作 成 者：x", "# ﾌｫﾙﾀﾞ 名：C:\\メ　　モ：\\"}, std::nullopt, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines.back());
        const JwfContent read = parseJwfLines(c.lines);
        EXPECT_EQ(read.creator, c.creator);
        EXPECT_EQ(read.memo, c.memo);
    }
}

TEST_F(ImportJwfTest, ValueNormalisation) {
    struct Case {
        const char* key;
        const char* value;
        const char* stored;
    };
    const Case cases[] = {
        {"LCOLLOR_1", "0", "0"},                          // no blank: stored as it is
        {"PCOLLOR_1", "1000 ａ 12 7", "1000   ａ  12 7"},  // longer fields unchanged, characters count
        {"S_MESH_0", "0\t0  5", "0\t0 5"},                 // only half-width blanks separate
        {"LTYPE_HC", "AbC", "abc"},
        {"GCOM_100", "a b,,c", "a b,,c"},
    };
    for (const Case& c : cases) EXPECT_EQ(normaliseJwfValue(c.key, c.value), c.stored) << c.key;
}

TEST_F(ImportJwfTest, JwwUserLinesJoinIntoOneSetting) {
    const JwfContent c = parseJwfLines({"JWW_USER = a  b", "S_COMM_1 = 1", "#JWW_USER = x", "JWW_USER = c"});
    ASSERT_EQ(c.settings.size(), 2u);
    EXPECT_EQ(c.settings[0].key, "JWW_USER");
    EXPECT_EQ(c.settings[0].value, "a b,c");
    EXPECT_EQ(c.settings[1].value, "1");
}

// The shapes of file that once took quadratic time are read whole up to the longest value taken
// (their speed is measured in pelko_bench).
TEST_F(ImportJwfTest, ManyJwwUserLinesAndAVeryLongValue) {
    std::vector<std::string> lines;
    std::string users;
    for (int i = 0; i < 4000; ++i) {
        lines.push_back("JWW_USER = u" + std::to_string(i));
        users += (i > 0 ? ",u" : "u") + std::to_string(i);
    }
    std::string value;
    std::string single;
    while (value.size() + 8 < kMaxJwfValueChars) {
        value += "12  345 ";
        single += single.empty() ? "12 345" : " 12 345";
    }
    lines.push_back("S_COMM_0 = " + value);
    lines.push_back("LCOLLOR_1 = 7  8 " + value);
    A00_MAIN& m = start();
    drop(m, writeJwf("large.jwf", lines));
    EXPECT_EQ(cell(m, "JWW_USER", kColRead), users);
    EXPECT_EQ(cell(m, "S_COMM_0", kColRead), single);
    EXPECT_EQ(cell(m, "LCOLLOR_1", kColRead), "  7   8  12 " + single.substr(3));
    EXPECT_TRUE(backend.messages.empty());
}

// No value Zo_dov keeps comes near the bound: a longer one is a file of another kind, refused
// whole with its key and line named, so that nothing of it is shown or written back.
TEST_F(ImportJwfTest, AValueBeyondTheLongestTakenRefusesTheFile) {
    A00_MAIN& m = start();
    drop(m, writeJwf("first.jwf", {"ZOOM = 9"}));
    const std::string atBound(kMaxJwfValueChars, '1');
    // Counted in characters: a value of full-width characters takes as many as its length.
    const auto wide = [](std::size_t n) {
        std::string s;
        for (std::size_t i = 0; i < n; ++i) s += "壁";
        return s;
    };
    const std::string wideAtBound = wide(kMaxJwfValueChars);
    // Kana, half-width kana, kanji, digits and blanks in turn, n characters in all.
    const auto mixed = [](std::size_t n) {
        const std::string cycle[] = {"あ", "い", "ｶ", "ﾅ", " ", "1", "2", " ", "ー", "「", "注", "」", " ", "設"};
        std::string s;
        for (std::size_t i = 0; i + 1 < n; ++i) s += cycle[i % std::size(cycle)];
        return s + "定";
    };
    std::vector<std::string> manyUsers{"# users"};
    for (std::size_t i = 0; i * 5 <= kMaxJwfValueChars; ++i) manyUsers.push_back("JWW_USER = user");

    struct Case {
        std::vector<std::string> lines;
        const char* key;  // nullptr: taken
        int line;
    };
    const Case cases[] = {
        {{"#", "ZOOM = 1", "S_COMM_0 = " + atBound + "1", "S_COMM_1 = 1"}, "S_COMM_0", 3},
        {{"NO_SUCH_KEY = " + atBound + " 1"}, "NO_SUCH_KEY", 1},
        {manyUsers, "JWW_USER", static_cast<int>(manyUsers.size())},
        // The author and the memo are written back too, each named by the label of its own line.
        {{"#", "# 作 成 者：" + atBound + "1", "ZOOM = 1"}, "作 成 者", 2},
        {{"# メ　　モ：" + atBound + "1", "ZOOM = 1"}, "メ　　モ", 1},
        {{"# メ　　モ：作 成 者：" + atBound, "ZOOM = 1"}, "メ　　モ", 1},
        // A value counts as the file holds it: the colour fields the catalogue widens on the way
        // count as they are, and a run of blanks counts as one.
        {{"PCOLLOR_1 = 1 2 " + std::string(kMaxJwfValueChars - 4, '3')}, nullptr, 0},
        {{"PCOLLOR_1 = 1 2 " + std::string(kMaxJwfValueChars - 3, '3')}, "PCOLLOR_1", 1},
        {{"LCOLLOR_1 = 1 2 " + wide(kMaxJwfValueChars - 4)}, nullptr, 0},
        {{"ZOOM = 1", "XPCOLLOR_1 = 1 2 " + std::string(kMaxJwfValueChars - 3, '3')}, "XPCOLLOR_1", 2},  // no key of ours
        {{"S_COMM_0 =   1" + std::string(100, ' ') + std::string(kMaxJwfValueChars - 2, '2') + "  "}, nullptr, 0},
        {{"S_COMM_0 = 1" + std::string(100, ' ') + std::string(kMaxJwfValueChars - 1, '2')}, "S_COMM_0", 1},
        {{"# 作 成 者：" + atBound, "# メ　　モ：" + atBound, "ZOOM = 1"}, nullptr, 0},
        // The JWW_USER lines join into one value, counted so as well.
        {{"JWW_USER = 1" + std::string(100, ' ') + std::string(15997, '2'), "JWW_USER = 3  " + std::string(15998, '4')},
         nullptr, 0},
        {{"JWW_USER = 1" + std::string(100, ' ') + std::string(15997, '2'), "JWW_USER = 3  " + std::string(16000, '4')},
         "JWW_USER", 2},
        {{"S_COMM_0 = " + atBound}, nullptr, 0},
        {{"LAYNAM_0 = " + wideAtBound}, nullptr, 0},
        {{"LAYNAM_1 = " + mixed(kMaxJwfValueChars)}, nullptr, 0},
        {{"ZOOM = 1", "LAYNAM_1 = " + mixed(kMaxJwfValueChars + 1)}, "LAYNAM_1", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key ? c.key : "taken");
        drop(m, writeJwf("first.jwf", {"ZOOM = 9"}));
        backend.messages.clear();
        drop(m, writeJwf("long.jwf", c.lines));
        if (!c.key) {
            EXPECT_TRUE(backend.messages.empty());
            EXPECT_EQ(state.Read.JwfName, "long.jwf");
            continue;
        }
        ASSERT_EQ(backend.messages.size(), 1u);
        EXPECT_EQ(backend.messages[0].title, "■　ファイルの書込・読込エラー");
        EXPECT_NE(backend.messages[0].text.find(std::string(c.key) + " の値 (" + std::to_string(c.line) + " 行目) が長すぎます"),
                  std::string::npos)
            << backend.messages[0].text;
        EXPECT_EQ(cell(m, "ZOOM", kColRead), "9");
        EXPECT_EQ(state.Read.JwfName, "first.jwf");
        EXPECT_EQ(state.Read.JwfPath, (dir / "first.jwf").string());
    }
}

// A value's characters as the reader bounds them, a run of blanks counting as one: counted a
// block of sixteen bytes at a time, with runs across the blocks' edges, in values long enough for
// the count of each lane to be summed on the way, and at the ends.
TEST(SettingValueCharsTest, ARunOfBlanksCountsAsOneWhereverItLies) {
    const auto byteByByte = [](std::string_view text) {
        const std::size_t first = text.find_first_not_of(' ');
        if (first == std::string_view::npos) return std::size_t{0};
        text = text.substr(first, text.find_last_not_of(' ') - first + 1);
        std::size_t pairs = 0;
        for (std::size_t i = 1; i < text.size(); ++i) pairs += text[i] == ' ' && text[i - 1] == ' ';
        return platform::text::charCount(text) - pairs;
    };
    std::vector<std::string> texts{"", " ", "   ", "a", " a  b ", "ｱ" + std::string(5000, ' ') + "ｲ",
                                   std::string(9000, ' ') + "1", "1" + std::string(9000, ' ')};
    for (std::size_t run = 2; run <= 40; ++run)
        for (std::size_t place = 0; place < 18; ++place) {
            std::string text = std::string(place, 'x') + std::string(run, ' ');
            text += "y";
            texts.push_back(text);
        }
    std::mt19937 random(1729);
    const std::vector<std::string> pieces{" ", "  ", "    ", "1", "ｶﾅ", "設定"};
    for (int n = 0; n < 60; ++n) {
        std::string text;
        for (std::size_t k = random() % 3000; k > 0; --k) text += pieces[random() % pieces.size()];
        texts.push_back(text);
    }
    for (const std::string& text : texts) {
        SCOPED_TRACE(text.size());
        EXPECT_EQ(settingValueChars(text), byteByByte(text));
    }
}

TEST_F(ImportJwfTest, FailedReadChangesNothing) {
    A00_MAIN& m = start();
    drop(m, fs::path(PELKO_TEST_DATA) / "jwf" / "classes.jwf");
    setCell(m, "S_COMM_0", kColWrite, "00 35 A0 1 1 900 0 0 0");
    setCell(m, "S_COMM_0", kColMark, "#");
    const std::string path = state.Read.JwfPath;
    const std::string label = m.Lmes.caption();

    fs::create_directories(dir / "folder.jwf");
    for (const fs::path& bad : {dir / "gone.jwf", dir / "folder.jwf"}) {
        backend.messages.clear();
        state.Read.JwfPath = bad.string();
        EXPECT_FALSE(ImportJwf(ctx, m));
        ASSERT_EQ(backend.messages.size(), 1u);
        EXPECT_EQ(backend.messages[0].title.rfind("■　", 0), 0u);
        EXPECT_NE(backend.messages[0].text.find(bad.string()), std::string::npos);
        EXPECT_NE(backend.messages[0].text.find("by Pelko"), std::string::npos);
        state.Read.JwfPath = path;
    }
    // The drop of a vanished file says so and keeps everything, also once the user let the read
    // go over the unwritten mark.
    backend.messages.clear();
    backend.messageAnswers = {platform::MsgResult::Yes};
    drop(m, dir / "gone.jwf");
    ASSERT_EQ(backend.messages.size(), 2u);
    EXPECT_EQ(backend.messages[0].title, "読込の確認");
    EXPECT_EQ(state.Read.JwfPath, path);
    EXPECT_EQ(cell(m, "S_COMM_0", kColRead), "00 35 A0 1 1");
    EXPECT_EQ(cell(m, "S_COMM_0", kColWrite), "00 35 A0 1 1 900 0 0 0");
    EXPECT_EQ(cell(m, "S_COMM_0", kColMark), "#");
    EXPECT_EQ(state.Read.JwfName, "classes.jwf");
    EXPECT_EQ(m.Lmes.caption(), label);
}

TEST_F(ImportJwfTest, LoneLineFeedsMissingLastLineEndAndInvalidBytes) {
    A00_MAIN& m = start();
    writeBytes(dir / "mixed.jwf", "S_COMM_1 = 1\nS_COMM_2 = 2\r\nS_COMM_3 = 3 \x81\x20\r\nS_COMM_4 = 4");
    drop(m, dir / "mixed.jwf");
    EXPECT_EQ(cell(m, "S_COMM_1", kColRead), "1");
    EXPECT_EQ(cell(m, "S_COMM_2", kColRead), "2");
    EXPECT_EQ(cell(m, "S_COMM_3", kColRead).rfind("3 ", 0), 0u);
    EXPECT_NE(cell(m, "S_COMM_3", kColRead).find("\uFFFD"), std::string::npos);
    EXPECT_EQ(cell(m, "S_COMM_4", kColRead), "4");
    EXPECT_NE(m.StBar.panelText().find("mixed.jwf"), std::string::npos);
    EXPECT_NE(m.StBar.panelText().find("読めない文字"), std::string::npos);
}

TEST_F(ImportJwfTest, ALoneCrEndsALineAndCrCrLfIsOneLineEnd) {
    A00_MAIN& m = start();
    // A file saved with CR CR LF line ends: the header keeps its line numbers, no value keeps a CR.
    std::string bytes;
    for (const char* line : {"#A-Read0 ====", "#", "#", "#", "#", "#", "#", "#", "#", "# \x8D\xEC \x90\xAC \x8E\xD2\x81\x46" "ab",
                             "MSET = 1 1 1 1 0", "S_COMM_9 = 1192", "OldVerSave = 351"})
        bytes += std::string(line) + "\r\r\n";
    // A lone CR inside a line ends it: what follows is a line of its own.
    bytes += "S_COMM_1 = 1 2\r3 4\r\nS_COMM_2 = 5\rS_COMM_3 = 6\r\n";
    writeBytes(dir / "crcrlf.jwf", bytes);
    drop(m, dir / "crcrlf.jwf");
    EXPECT_EQ(state.AReadState, 1);
    EXPECT_EQ(state.Creator, "ab");
    EXPECT_EQ(cell(m, "MSET", kColRead), "1 1 1 1 0");
    EXPECT_EQ(cell(m, "S_COMM_9", kColRead), "1192");
    EXPECT_EQ(cell(m, "OldVerSave", kColRead), "351");
    EXPECT_EQ(cell(m, "S_COMM_1", kColRead), "1 2");
    EXPECT_EQ(cell(m, "S_COMM_2", kColRead), "5");
    EXPECT_EQ(cell(m, "S_COMM_3", kColRead), "6");
}

TEST_F(ImportJwfTest, NextReadReplacesValuesAndMarksButKeepsTheCreator) {
    A00_MAIN& m = start();
    drop(m, fs::path(PELKO_TEST_DATA) / "jwf" / "classes.jwf");
    setCell(m, "ZOOM", kColWrite, "1 1 1");
    setCell(m, "ZOOM", kColMark, "#");
    m.MSFlexGrid1.setTextMatrix(headerRowOf(5), kColWrite, "◎ズーム操作の設定");
    backend.messageAnswers = {platform::MsgResult::Yes};  // read over the edit
    drop(m, writeJwf("second.jwf", {"S_MESH_0 = 1 2 3"}));
    EXPECT_EQ(cell(m, "S_MESH_0", kColRead), "1 2 3");
    EXPECT_EQ(cell(m, "ZOOM", kColRead), "");
    EXPECT_EQ(cell(m, "ZOOM", kColWrite), "");
    // A read empties the marks: one left from the last file would turn a key of this one into a comment.
    EXPECT_EQ(cell(m, "ZOOM", kColMark), "");
    EXPECT_EQ(m.MSFlexGrid1.textMatrix(headerRowOf(5), kColWrite), "");
    EXPECT_EQ(m.MSFlexGrid1.textMatrix(headerRowOf(5), kColMark), "#");
    EXPECT_EQ(state.Creator, "山田　太郎 ");
    EXPECT_EQ(state.Memo, "");
    EXPECT_EQ(state.AReadState, 0);
}

// The keys alone are read as the whole read finds them, each once in file order, through every
// way a line can end or begin and bytes code page 932 cannot read; only the keys asked for.
TEST_F(ImportJwfTest, TheKeysAloneAreReadAsTheWholeReadFindsThem) {
    using platform::text::toCp932;
    const std::string cases[] = {
        "#A-Read0 ====\r\nZOOM = 1\r\n# S_COMM_1 = 1\r\nJWW_USER = a\r\nP_dpi=2\r\nJWW_USER = b\r\nZOOM = 3\r\nEND\r\n",
        "A-Read ====\r\nZOOM = 1\r\n",
        toCp932("　ZOOM\t= 1\r\n\tP_dpi　=　2\r\n 　 S_MESH_0 \t = 3\r\n"),
        "ZOOM = 1\rP_dpi = 2\r\r\nS_MESH_0 = 3\nLAYNAM_0 = 4",
        "\xEF\xBB\xBFZOOM = 1\r\n#P_dpi = 2\r\n",
        std::string("\xFF\xFEZ\0O\0O\0M\0 \0=\0 \0" "1\0\r\0\n\0", 22),
        // Lead bytes with no second byte before a line end, a "=" and a "#".
        "ZOOM = 1\x81\r\nP_dpi = 2\r\n\x81\nS_MESH_0 = 3\r\n\x81=4\r\n\x81#LAYNAM_0 = 5\r\n\x81ZOOM = 6\r\n",
        // Characters before or after the key, one with an ASCII second byte.
        toCp932("設定ZOOM = 1\r\nP_dpi設定 = 2\r\nソZOOM = 3\r\n") + "\x83Z = 4\r\nS_MESH_0\x81 = 5\r\n",
        std::string("ZO\0OM = 1\r\n\0P_dpi = 2\r\nS_MESH_0 = \0\r\n", 37),
        "= 1\r\n \t= 2\r\nP_dpi\r\n#\r\n\r\n\r\n",
    };
    int i = 0;
    for (const std::string& bytes : cases) {
        SCOPED_TRACE(i);
        const fs::path file = dir / ("k" + std::to_string(i++) + ".jwf");
        writeBytes(file, bytes);
        const JwfRead whole = readJwfFile(file);
        ASSERT_TRUE(whole.ok) << whole.error;
        std::vector<std::string> expected;
        for (const JwfSetting& s : whole.content.settings)
            if (std::find(expected.begin(), expected.end(), s.key) == expected.end()) expected.push_back(s.key);
        const JwfKeysRead keys = readJwfKeys(file, [](std::string_view) { return true; });
        ASSERT_TRUE(keys.ok);
        EXPECT_EQ(keys.keys, expected);
    }
    const JwfKeysRead zoom = readJwfKeys(dir / "k0.jwf", [](std::string_view key) { return key == "ZOOM"; });
    EXPECT_EQ(zoom.keys, std::vector<std::string>{"ZOOM"});
    const JwfKeysRead missing = readJwfKeys(dir / "none.jwf", [](std::string_view) { return true; });
    EXPECT_FALSE(missing.ok);
    EXPECT_FALSE(missing.error.empty());
}

// A file of many long lines, which the read decodes a piece of whole lines at a time, reads as its
// lines decoded whole do: line ends of every kind, lead bytes before them and at a piece's end,
// unreadable bytes, NULs, kana of both widths, keys set more than once, the header's marks.
TEST_F(ImportJwfTest, AFileReadAPieceAtATimeReadsAsItsLinesDo) {
    using platform::text::toCp932;
    const std::string pieces[] = {toCp932("あいう"), toCp932("ｿﾌﾄｳｪｱ"), toCp932("設定 カナ"), "12 ", "  ", "\x81",
                                  "\xFD", std::string(1, '\0'), "\r", "\x83\x5C", "\x81\n", toCp932("作 成 者：")};
    const std::string ends[] = {"\r\n", "\n", "\r", "\r\r\n", "\x81\r\n", "\x81\n"};
    std::mt19937 random(20261216);
    for (int file = 0; file < 4; ++file) {
        std::string bytes = toCp932("#A-Read0 ====\r\n# メ　　モ：") + toCp932("ﾒﾓ") + "\r\n";
        for (int line = 0; bytes.size() < 300'000; ++line) {
            bytes += random() % 5 ? "S_COMM_" + std::to_string(random() % 9) + " = " : std::string("# ");
            const std::size_t length = random() % 4 ? random() % 40 : random() % 6000;
            for (std::size_t k = 0; k < length; ++k) bytes += pieces[random() % std::size(pieces)];
            bytes += ends[random() % std::size(ends)];
        }
        SCOPED_TRACE(file);
        const fs::path path = dir / ("pieces" + std::to_string(file) + ".jwf");
        writeBytes(path, bytes);
        const JwfRead read = readJwfFile(path);
        ASSERT_TRUE(read.ok) << read.error;
        const platform::text::ReadResult lines = platform::text::readCp932Lines(path);
        const JwfContent expected = parseJwfLines(lines.lines);
        EXPECT_EQ(read.hadInvalidBytes, lines.hadInvalidBytes);
        ASSERT_EQ(read.content.settings.size(), expected.settings.size());
        for (std::size_t i = 0; i < expected.settings.size(); ++i) {
            const JwfSetting &a = read.content.settings[i], &b = expected.settings[i];
            ASSERT_EQ(std::tie(a.key, a.value, a.line, a.aReadLine), std::tie(b.key, b.value, b.line, b.aReadLine)) << i;
        }
        EXPECT_EQ(read.content.unreadableKeys, expected.unreadableKeys);
        EXPECT_EQ(read.content.memo, expected.memo);
        EXPECT_EQ(read.content.creator, expected.creator);
        EXPECT_EQ(read.content.aReadState, expected.aReadState);
    }
}

// Every *.jwf under the folder JWF_CORPUS names (and the project's own fixtures) is read without
// an exception, and every known key with a non-empty setting value ends up with a read value.
TEST_F(ImportJwfTest, CorpusFilesAreReadCompletely) {
    std::vector<fs::path> files;
    auto collect = [&](const fs::path& root) {
        std::error_code ec;
        for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
             it.increment(ec)) {
            std::string ext = it->path().extension().string();
            for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            if (it->is_regular_file() && ext == ".jwf") files.push_back(it->path());
        }
    };
    collect(PELKO_TEST_DATA);
    const char* corpus = std::getenv("JWF_CORPUS");
    if (corpus && *corpus) collect(corpus);
    ASSERT_FALSE(files.empty());

    A00_MAIN& m = start();
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.string());
        state.Read.JwfPath = file.string();
        bool read = false;
        EXPECT_NO_THROW(read = ImportJwf(ctx, m));
        if (!read) continue;
        const auto lines = platform::text::readCp932Lines(file).lines;
        for (const std::string& line : lines) {
            const std::size_t eq = line.find('=');
            if (line.starts_with('#') || eq == std::string::npos) continue;
            const auto trimmed = [](std::string s) {
                s.erase(0, s.find_first_not_of(" \t"));
                s.erase(s.find_last_not_of(" \t") + 1);
                return s;
            };
            const std::string key = trimmed(line.substr(0, eq));
            const int row = findKeyRow(m.MSFlexGrid1, key);
            if (row == 0 || trimmed(line.substr(eq + 1)).empty()) continue;
            EXPECT_FALSE(m.MSFlexGrid1.textMatrix(row, kColRead).empty()) << key;
        }
    }
}

}  // namespace
}  // namespace pelko
