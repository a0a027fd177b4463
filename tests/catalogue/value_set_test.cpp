#include "catalogue/value_set.h"

#include <gtest/gtest.h>

#include "editors/framework/highlight.h"
#include "support/main_window_fixture.h"

namespace pelko {
namespace {

using platform::MsgResult;

class ValueSetTest : public testing::MainWindowFixture {};

TEST_F(ValueSetTest, CompleteOldValue) {
    struct Case {
        const char* key;
        const char* value;
        const char* completed;
    };
    const Case cases[] = {
        {"S_COMM_0", "00 35 A0 1 1", "00 35 A0 1 1 900 0 0 0"},
        {"S_COMM_9", "0 9 1192 5", "0 9 1192 5"},            // more fields than the default
        {"S_COMM_9", "1 2 3", "1 2 3"},                      // as many: nothing is replaced
        {"S_COMM_9", " 0  9 ", "0  9 1192"},                  // ends trimmed, inner blanks kept
        {"LCOLLOR_1", "  0 192 192", "0 192 192 1"},
        {"MHEN", "-1", "-1 \"$<ＭＳ ゴシック>"},
        {"P_dpi", "1", "1"},                                 // never completed
        {"GCOM_100", "a", "a"},
    };
    for (const Case& c : cases) EXPECT_EQ(CompleteOldValue(c.key, c.value), c.completed) << c.key << c.value;
}

TEST_F(ValueSetTest, ExtCmdTableFill) {
    std::array<std::string, 10> rows;
    rows[0] = ",,,,,,,,,,C:\\JWW";
    rows[1] = "b0,b1,,b3";
    rows[3] = "a,b,c,d,e,f,g,h,i,j,C:\\x,y";  // a folder holding ","
    rows[9] = ",,,,,,,,,JWW_SMPL,";
    state.ExtCmdNames[112] = "older";
    ExtCmdTableFill(state, rows);
    EXPECT_EQ(state.ExtCmdNames[100], "未登録");
    EXPECT_EQ(state.ExtCmdNames[109], "未登録");
    EXPECT_EQ(state.ExtCmdFolders[0], "C:\\JWW");
    EXPECT_EQ(state.ExtCmdNames[110], "b0");
    EXPECT_EQ(state.ExtCmdNames[111], "b1");
    // The row is reset before it is filled: an older name would offer a batch file the row no longer holds.
    EXPECT_EQ(state.ExtCmdNames[112], "未登録");
    EXPECT_EQ(state.ExtCmdNames[113], "未登録");
    EXPECT_EQ(state.ExtCmdFolders[1], "b3");
    for (int n = 120; n <= 129; ++n) EXPECT_EQ(state.ExtCmdNames[static_cast<std::size_t>(n)], "未登録");
    EXPECT_EQ(state.ExtCmdFolders[2], "未登録");
    EXPECT_EQ(state.ExtCmdNames[130], "a");
    EXPECT_EQ(state.ExtCmdNames[139], "j");
    EXPECT_EQ(state.ExtCmdFolders[3], "C:\\x,y");
    EXPECT_EQ(state.ExtCmdNames[140], "未登録");
    EXPECT_EQ(state.ExtCmdNames[199], "JWW_SMPL");
    EXPECT_EQ(state.ExtCmdFolders[9], "未登録");
    EXPECT_EQ(state.ExtCmdNames[200], "");

    rows[9] = "a,b,c,d,e,f,g,h,i,j,k,l";
    ExtCmdTableFill(state, rows);
    EXPECT_EQ(state.ExtCmdNames[200], "");
    EXPECT_EQ(state.ExtCmdFolders[9], "k,l");
}

TEST_F(ValueSetTest, TakesTheReadValuesOver) {
    A00_MAIN& m = start();
    drop(m, writeJwf("old.jwf", {"S_COMM_0 = 00 35 A0 1 1", "S_COMM_9 = 0 9 1192 7", "OldVerSave = 240",
                                 "LAYNAM_3 = ◎室", "GCOM_100 = ,,,,,,,,,,C:\\JWW", "GCOM_190 = ,,,,,,,,,JWW_SMPL,"}));
    m.Cm値セット.click();

    EXPECT_EQ(cell(m, "S_COMM_0", kColWrite), "00 35 A0 1 1 900 0 0 0");
    EXPECT_EQ(cell(m, "S_COMM_0", kColRead), "00 35 A0 1 1");
    EXPECT_EQ(cell(m, "S_COMM_9", kColWrite), "0 9 1192 7");
    EXPECT_EQ(cell(m, "OldVerSave", kColWrite), "0");
    EXPECT_EQ(cell(m, "LAYNAM_3", kColWrite), "◎室");
    EXPECT_EQ(cell(m, "GCOM_100", kColWrite), ",,,,,,,,,,C:\\JWW");
    EXPECT_EQ(cell(m, "GCOM_120", kColWrite), "");
    EXPECT_EQ(cell(m, "S_COMM_1", kColWrite), "");
    for (int k = 0; k < kMajorItemCount; ++k)
        EXPECT_EQ(m.MSFlexGrid1.textMatrix(headerRowOf(k), kColWrite), kMajorItemTable[k].caption);
    EXPECT_EQ(state.ExtCmdNames[100], "未登録");
    EXPECT_EQ(state.ExtCmdFolders[0], "C:\\JWW");
    EXPECT_EQ(state.ExtCmdNames[199], "JWW_SMPL");
    EXPECT_EQ(state.ExtCmdNames[200], "");

    EXPECT_TRUE(m.Cm書出.enabled());
    EXPECT_EQ(m.Cm書出.backColor(), platform::rgb(192, 192, 255));
    EXPECT_FALSE(m.Cm値セット.enabled());
    EXPECT_EQ(state.HasWriteValues, kTrue);
    EXPECT_EQ(state.Read.ValuesSet, kTrue);
    EXPECT_EQ(m.List2.backColor(), kValueTint);
    // The first key is selected and shown; only its cells are white.
    EXPECT_EQ(m.List2.listIndex(), 0);
    EXPECT_EQ(state.KeyRow, 2);
    EXPECT_EQ(m.L書出値.caption(), "00 35 A0 1 1 900 0 0 0");
    EXPECT_EQ(m.MSFlexGrid1.shownBackColor(2, kColWrite), platform::kWhite);
    EXPECT_EQ(m.MSFlexGrid1.shownBackColor(3, kColWrite), kValueTint);
    EXPECT_EQ(m.StBar.toolTipText(), state.Read.EditState);
}

// The value set puts the read values in place of the values to write: where that replaces a
// value the user edited, it names those keys and asks; いいえ changes nothing, はい takes the
// read values over as always. Values it would put there as they are ask nothing.
// Values compare as a settings file reads them, wherever in a long value two differ: runs of blanks
// as one, decimal numbers by their value (not in the text keys), LTYPE_'s letters in either case.
TEST_F(ValueSetTest, ValuesCompareAsTheFileReadsThem) {
    // A value of many one-character fields, past the blocks and words the comparison takes whole.
    std::string many;
    for (int i = 0; i < 700; ++i) many += (i ? " " : "") + std::string(i % 2 ? "ｱ" : "1");
    const std::string twice = many + " " + many;
    struct Case {
        const char* key;
        std::string a, b;
        bool same;
    };
    const Case cases[] = {
        {"ZOOM", "0 0 0 0 10 0.5 1.5 100 0", "0 0 0 0 10 0.5 1.5 100 0", true},
        {"ZOOM", "0  0 0 0   10 0.5 1.5 100 0 ", " 0 0 0 0 10 0.5 1.5 100 0", true},
        {"ZOOM", "00 0 0 0 10 0.50 1.5 100 -0", "0 0 0 0 10.0 .5 01.5 100 0", true},
        {"ZOOM", "0 0 0 0 10 0.5 1.5 100 0", "0 0 0 0 10 0.5 1.5 100 1", false},
        {"ZOOM", "0 0 0 0 10 0.5 1.5 100", "0 0 0 0 10 0.5 1.5 100 0", false},
        {"ZOOM", "0 0 0 0 10 0.5 1.5 100 0", "0 0 0 0 10 0.5 1.5 100", false},
        {"ZOOM", "12 0", "1 20", false},
        {"ZOOM", "1 2", "12", false},
        {"ZOOM", "", "   ", true},
        {"ZOOM", "", "0", false},
        {"GCOM_100", "a,01,,", "a,1,,", false},
        {"JWW_USER", "007", "7", false},
        {"LTYPE_02", "99AAFF00 4 1 10", "99aaff00 4 1 10", true},
        {"MHEN", "-1 \"$<ＭＳ ゴシック>", "-1 \"$<ＭＳ 明朝>", false},
        {"S_MESH_0", many, many, true},
        {"S_MESH_0", many + " 2", many + " 3", false},
        {"S_MESH_0", many + " 2", many + "  2.0 ", true},
        {"S_MESH_0", twice, many + "  " + many, true},
        {"S_MESH_0", twice, many + " " + many + " ｱ", false},
        {"S_MESH_0", "ｱ " + twice, "ｲ " + twice, false},
        {"S_MESH_0", twice + "ｱ", twice + "ｲ", false},
        {"S_MESH_0", many + " 0001 " + many, many + " 1 " + many, true},
        {"S_MESH_0", many + " 0001 " + many + " 1", many + " 1 " + many + " 2", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + ": \"" + c.a.substr(0, 40) + "\" / \"" + c.b.substr(0, 40) + "\"");
        EXPECT_EQ(sameValueAsRead(c.key, c.a, c.b), c.same);
        EXPECT_EQ(sameValueAsRead(c.key, c.b, c.a), c.same);
    }
}

TEST_F(ValueSetTest, EditsItWouldReplaceAreNamedAndReplacedOnlyOnYes) {
    A00_MAIN& m = start();
    const std::vector<std::string> file{"S_COMM_0 = 00 35 A0 1 1", "OldVerSave = 240", "MHEN = -1 \"$<ＭＳ ゴシック>",
                                        "GCOM_100 = ,,,,,,,,,,C:\\JWW"};
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, std::string>> edits;
        std::string question;  // "" for none
    };
    const Case cases[] = {
        {"nothing edited", {}, ""},
        {"values as the value set puts them",
         {{"S_COMM_0", "00 35 A0 1 1 900 0 0 0"}, {"OldVerSave", "0"}, {"GCOM_100", ",,,,,,,,,,C:\\JWW"}},
         ""},
        {"an edited value",
         {{"S_COMM_0", "00 35 A0 1 1 900 0 0 0"}, {"MHEN", "3 \"$<ＭＳ 明朝>"}},
         " 値セットすると、編集した次の 1 個のキーの書出値が、\n 読み込んだ値に置き換わります。 \n\n 　MHEN"
         "\n\n 値セットしますか？ "},
        {"edits, one of a key the file does not hold",
         {{"S_COMM_0", "1 35 A0 1 1 900 0 0 0"}, {"LCOLLOR_1", "  0   0   0 1"}},
         " 値セットすると、編集した次の 2 個のキーの書出値が、\n 読み込んだ値に置き換わります。 \n\n 　S_COMM_0、LCOLLOR_1"
         "\n\n 読み込んだファイルにないキーは、書出値がなくなります。 \n\n 値セットしますか？ "},
    };
    for (const Case& c : cases) {
        for (const MsgResult answer : {MsgResult::No, MsgResult::Yes}) {
            SCOPED_TRACE(std::string(c.what) + (answer == MsgResult::Yes ? " / はい" : " / いいえ"));
            backend.messageAnswers = {MsgResult::Yes};  // reading over the last case's edits
            drop(m, writeJwf("v.jwf", file));
            for (const auto& [key, value] : c.edits) setCell(m, key, kColWrite, value);
            std::vector<std::string> before;
            for (int r = 0; r < m.MSFlexGrid1.rows(); ++r) before.push_back(m.MSFlexGrid1.textMatrix(r, kColWrite));
            backend.messages.clear();
            backend.messageAnswers = {answer};
            m.Cm値セット.click();
            if (c.question.empty()) {
                EXPECT_TRUE(backend.messages.empty());
                EXPECT_FALSE(m.Cm値セット.enabled());
                break;
            }
            ASSERT_EQ(backend.messages.size(), 1u);
            const platform::MessageRequest& ask = backend.messages[0];
            EXPECT_EQ(ask.title, "値セットの確認");
            EXPECT_EQ(ask.text, c.question);
            EXPECT_EQ(ask.buttons, platform::MsgButtons::YesNo);
            EXPECT_EQ(ask.defaultButton, 2);
            if (answer == MsgResult::No) {
                for (int r = 0; r < m.MSFlexGrid1.rows(); ++r)
                    EXPECT_EQ(m.MSFlexGrid1.textMatrix(r, kColWrite), before[static_cast<std::size_t>(r)]) << r;
                EXPECT_TRUE(m.Cm値セット.enabled());
                EXPECT_FALSE(m.Cm書出.enabled());
                EXPECT_EQ(state.Read.ValuesSet, kFalse);
                continue;
            }
            EXPECT_EQ(cell(m, "S_COMM_0", kColWrite), "00 35 A0 1 1 900 0 0 0");
            EXPECT_EQ(cell(m, "MHEN", kColWrite), "-1 \"$<ＭＳ ゴシック>");
            EXPECT_EQ(cell(m, "LCOLLOR_1", kColWrite), "");
            EXPECT_FALSE(m.Cm値セット.enabled());
            EXPECT_TRUE(m.Cm書出.enabled());
            EXPECT_EQ(state.Read.ValuesSet, kTrue);
        }
    }
}

// Values to write the user deleted since the value set come back from the read values with the
// value set (pressed again): it names them among what it asks about, after the edits it would
// replace. A deleted key the file does not hold stays without a value, and is not named. Before
// the values were set, an empty value to write is as the read left it, deleted or not: the value
// set fills it without a word.
TEST_F(ValueSetTest, DeletedValuesItWouldBringBackAreNamed) {
    A00_MAIN& m = start();
    const std::vector<std::string> file{"S_COMM_0 = 00 35 A0 1 1 900 0 0 0", "S_COMM_1 = 30 0 0 0 0 0 0 0 1",
                                        "ZOOM = 1"};
    auto deleteValue = [&](int item, const char* key) {
        setCell(m, key, kColWrite, "9");
        selectKey(m, item, key);
        backend.messageAnswers = {MsgResult::Yes};
        m.MSFlexGrid1.doubleClickCell(5, 2);
        ASSERT_EQ(cell(m, key, kColWrite), "") << key;
    };
    const std::string deleted = "削除した次の 2 個のキーの書出値が、\n 読み込んだ値で戻ります。 \n\n 　S_COMM_1、ZOOM";
    const struct {
        const char* s_comm_0;  // nullptr: as the value set put it
        std::string question;
    } cases[] = {
        {nullptr, " 値セットすると、" + deleted + "\n\n 値セットしますか？ "},
        {"1 35 A0 1 1 900 0 0 0",
         " 値セットすると、編集した次の 1 個のキーの書出値が、\n 読み込んだ値に置き換わります。 \n\n 　S_COMM_0\n\n " +
             deleted + "\n\n 値セットしますか？ "},
    };
    for (const auto& c : cases) {
        for (const MsgResult answer : {MsgResult::No, MsgResult::Yes}) {
            SCOPED_TRACE(std::string(c.s_comm_0 ? c.s_comm_0 : "as set") + (answer == MsgResult::Yes ? " / はい" : " / いいえ"));
            backend.messageAnswers = {MsgResult::Yes};  // reading over the last case's edits
            drop(m, writeJwf("v.jwf", file));
            m.Cm値セット.click();
            deleteValue(item::General, "S_COMM_1");
            deleteValue(item::Zoom, "ZOOM");
            deleteValue(item::PrinterDpi, "P_dpi");
            if (c.s_comm_0) setCell(m, "S_COMM_0", kColWrite, c.s_comm_0);
            backend.messages.clear();
            backend.messageAnswers = {answer};
            m.Cm値セット.setEnabled(true);
            m.Cm値セット.click();
            ASSERT_EQ(backend.messages.size(), 1u);
            EXPECT_EQ(backend.messages[0].title, "値セットの確認");
            EXPECT_EQ(backend.messages[0].text, c.question);
            if (answer == MsgResult::No) {
                EXPECT_EQ(cell(m, "S_COMM_1", kColWrite), "");
                EXPECT_EQ(cell(m, "ZOOM", kColWrite), "");
                EXPECT_TRUE(m.Cm値セット.enabled());
                continue;
            }
            EXPECT_EQ(cell(m, "S_COMM_0", kColWrite), "00 35 A0 1 1 900 0 0 0");
            EXPECT_EQ(cell(m, "S_COMM_1", kColWrite), "30 0 0 0 0 0 0 0 1");
            EXPECT_EQ(cell(m, "ZOOM", kColWrite), "1 0 0 0 10 0.5 1.5 100 0");
            EXPECT_EQ(cell(m, "P_dpi", kColWrite), "");
        }
    }

    // Deleted before any value set: nothing is asked, and the read values come.
    backend.messageAnswers = {MsgResult::Yes};
    drop(m, writeJwf("v.jwf", file));
    deleteValue(item::General, "S_COMM_1");
    backend.messages.clear();
    backend.messageAnswers.clear();
    m.Cm値セット.click();
    EXPECT_TRUE(backend.messages.empty());
    EXPECT_EQ(cell(m, "S_COMM_1", kColWrite), "30 0 0 0 0 0 0 0 1");
}

TEST_F(ValueSetTest, OldVerSaveKeepsOnlyOfferedVersions) {
    A00_MAIN& m = start();
    const std::pair<const char*, const char*> cases[] = {{"351", "351"}, {"240", "0"}, {nullptr, "0"}};
    for (auto [read, written] : cases) {
        std::vector<std::string> lines{"ZOOM = 1"};
        if (read) lines.push_back(std::string("OldVerSave = ") + read);
        drop(m, writeJwf("v.jwf", lines));
        m.Cm値セット.click();
        EXPECT_EQ(cell(m, "OldVerSave", kColWrite), written) << (read ? read : "none");
    }
}

}  // namespace
}  // namespace pelko
