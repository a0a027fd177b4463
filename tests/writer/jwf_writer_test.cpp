/*
 * Tests the functions that build the lines of the settings file: a key line with its separator and
 * disable mark, the A-Read rule line, section comments whose long captions are split, the header
 * and trailer blocks, and the plain-mode body written from the grid. The body tests check that
 * header rows are told by the grid's structure, and that the keys and rows the body reports match
 * what parseJwfLines reads back from its lines.
 */
#include "writer/jwf_writer.h"

#include <gtest/gtest.h>

#include "jwf/import_jwf.h"
#include "platform/text/cp932.h"
#include "writer_fixture.h"

namespace pelko {
namespace {

// The separator depends on the key: " = " for some keys, " =" with no space for others such as
// LAYNAM_3, GCOM_110 or a path; the value is appended unchanged, and a "#" mark puts "# " before
// the key.
TEST(JwfKeyLine, SeparatorAndDisableMark) {
    struct Case {
        const char* mark;
        const char* key;
        const char* value;
        const char* line;
    };
    const Case cases[] = {
        {"", "LAYNAM_N", "x", "LAYNAM_N = x"},
        {"", "LAYNAM_3", "x", "LAYNAM_3 =x"},
        {"", "LAYNAM_F", "壁", "LAYNAM_F =壁"},
        {"", "GCOM_110", "x", "GCOM_110 =x"},
        {"", "TNK3_NM1", "x", "TNK3_NM1 =x"},
        {"", "TNK3_NM2", "x", "TNK3_NM2 =x"},
        {"", "AutoSaveDir", "C:\\JWW*50", "AutoSaveDir =C:\\JWW*50"},
        {"", "REF_FILE", "a.jww", "REF_FILE =a.jww"},
        {"", "JWW_USER", "taro,hanako,jiro", "JWW_USER =taro,hanako,jiro"},
        {"", "OldVerSave", "1", "OldVerSave = 1"},
        {"", "TNKN_SET", "1 2", "TNKN_SET = 1 2"},
        {"", "S_COMM_1", "  1  0 ", "S_COMM_1 =   1  0 "},  // nothing trimmed or reformatted
        {"#", "S_COMM_1", "1 0", "# S_COMM_1 = 1 0"},
        {"#", "GCOM_110", "x", "# GCOM_110 =x"},
        {"", "LAYNAM_2", "◎壁", "LAYNAM_2 =◎壁"},
    };
    for (const Case& c : cases) EXPECT_EQ(JwfKeyLine(c.mark, c.key, c.value), c.line) << c.key;
}

TEST(JwfFileParts, AReadLineIs74CharactersOrNothing) {
    struct Case {
        const char* token;
        std::size_t equals;
    };
    // Each token gets one space and enough '=' to reach 74 characters: "#A-Read0" is 8, so 8 + 1 +
    // 65 = 74, while "A-Read" needs 6 + 1 + 67.
    for (const Case& c : {Case{"#A-Read0", 65}, Case{"A-Read0", 66}, Case{"#A-Read", 66}, Case{"A-Read", 67}}) {
        const auto line = AReadLine(c.token);
        ASSERT_TRUE(line) << c.token;
        EXPECT_EQ(*line, std::string(c.token) + " " + std::string(c.equals, '='));
        EXPECT_EQ(line->size(), 74u);
    }
    // An empty token and "#A-READ" both give no line, so the token must match exactly, letter case
    // included.
    EXPECT_FALSE(AReadLine(""));
    EXPECT_FALSE(AReadLine("#A-READ"));
}

// A long caption is split into two lines, so [3] is the continuation, whose indent differs by
// caption: four spaces, a full-width space, or two spaces.
TEST(JwfFileParts, SectionCommentsWithTheirFixedLongCaptions) {
    EXPECT_EQ(JwfSectionComment("◎一般設定"), (std::vector<std::string>{"#", "#", "#◎一般設定", "#"}));
    EXPECT_EQ(JwfSectionComment("◎目盛り付きクロスラインカーソルに表示する単位の線文字データの作成(環境ファイルでのみ設定可)"),
              (std::vector<std::string>{"#", "#", "#◎目盛り付きクロスラインカーソルに表示する単位の線文字データの作成",
                                        "#    (環境ファイルでのみ設定可)", "#"}));
    EXPECT_EQ(JwfSectionComment("◎右クリック設定文字種・設定基準点・文字入力ダイアログのサイズ、画像データ読込横サイズ、"
                                "文字の輪郭等を背景色で描画する指定等")[3],
              "#　画像データ読込横サイズ、文字の輪郭等を背景色で描画する指定等");
    EXPECT_EQ(JwfSectionComment("◎標準クロックメニューにより選択した包絡、消去、伸縮、複線、中心線および文字コマンドを"
                                "一時的に使用し、元のコマンドにもどる設定")[3],
              "#  文字コマンドを一時的に使用し、元のコマンドにもどる設定");
}

TEST(JwfFileParts, HeaderAndTrailer) {
    const auto header = JwfHeaderBlock({"/opt/zo/", "pelko.jwf", {2026, 12, 14, 9, 5, 0}, "", ""});
    ASSERT_EQ(header.size(), 13u);
    EXPECT_EQ(header[1], "# Zo_dov For Windows 7.00a 対応 環境設定ファイル by Pelko Ver 7.00a-a");
    EXPECT_EQ(platform::text::charCount(header[2]), 72u);
    EXPECT_EQ(header[4], "# ﾌｫﾙﾀﾞ 名：/opt/zo/");
    EXPECT_EQ(header[5], "# ﾌｧｲﾙ  名：pelko.jwf");
    EXPECT_EQ(header[6], "# 更新日時：令和8年 2026/12/14 (12月) 月曜日(月曜日) 09:05");
    // The write replaces that line alone when the minute has changed before it is let go.
    EXPECT_EQ(header[kHeaderDateLine], JwfHeaderDateLine({2026, 12, 14, 9, 5, 0}));
    EXPECT_EQ(header[8], "# 作 成 者：");
    EXPECT_EQ(header[9], "# メ　　モ：");
    EXPECT_EQ(header[11].size(), 74u);
    const auto trailer = JwfTrailer();
    ASSERT_EQ(trailer.size(), 5u);
    EXPECT_EQ(trailer[4], "#======================= Zo_dov環境設定 支援プログラム　Pelko =======================");
}

class PlainBodyTest : public testing::WriterFixture {};

TEST_F(PlainBodyTest, HeaderRowsAreToldByStructureNotByTheirMark) {
    markHeader(0);
    setValue("S_COMM_1", "1 0", "#");
    // A layer name that begins with the header mark is still a key line.
    setValue("LAYNAM_3", "◎壁");
    std::vector<std::string> out;
    // Row 0's caption becomes the four section-comment lines, and a lone "#" follows each key
    // line.
    PlainModeBody(grid, out);
    EXPECT_EQ(out, (std::vector<std::string>{"#", "#", "#◎一般設定", "#", "# S_COMM_1 = 1 0", "#", "LAYNAM_3 =◎壁", "#"}));
}

// The keys the body tells are the keys a reader finds in its lines: a disabled key's comment line
// sets none.
TEST_F(PlainBodyTest, TheKeysItTellsAreTheKeysItsLinesSet) {
    markHeader(0);
    setValue("S_COMM_0", "1 0 5");
    setValue("S_COMM_1", "1 0", "#");
    setValue("LAYNAM_N", "壁グループ");
    setValue("GCOM_110", "ext1");
    setValue("JWW_USER", "taro,hanako");
    std::vector<std::string> out, keys;
    std::vector<int> rows;
    // The optional pointers receive the keys that the uncommented lines set and the grid rows of
    // every line written from a value.
    PlainModeBody(grid, out, &keys, &rows);
    std::vector<std::string> read;
    for (const JwfSetting& s : parseJwfLines(out).settings) read.push_back(s.key);
    EXPECT_EQ(keys, read);
    EXPECT_EQ(keys, (std::vector<std::string>{"S_COMM_0", "LAYNAM_N", "GCOM_110", "JWW_USER"}));
    // Every key row's value stands in its line, a disabled one's too.
    std::vector<int> valued;
    for (const char* key : {"S_COMM_0", "S_COMM_1", "LAYNAM_N", "GCOM_110", "JWW_USER"})
        valued.push_back(findKeyRow(grid, key));
    EXPECT_EQ(rows, valued);
}

}  // namespace
}  // namespace pelko
