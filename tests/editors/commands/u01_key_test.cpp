#include "editors/commands/U01_KEY.h"

#include <gtest/gtest.h>

#include "editors/editor_fixture.h"
#include "editors/framework/highlight.h"

namespace pelko {
namespace {

using Editor = U01_KEY;
constexpr int kItem = 25;

// The 37 keys of the editor in catalogue order, with the texts an empty key is written as.
const std::vector<std::pair<std::string, std::string>> kDefaults{
    {"N_KEY", "0 0 0 0"}, {"KEY_A", "5 1"},   {"KEY_B", "3 2"},    {"KEY_C", "16 3"},   {"KEY_D", "15 4"},
    {"KEY_E", "4 5"},     {"KEY_F", "11 6"},  {"KEY_G", "30 7"},   {"KEY_H", "2 0"},    {"KEY_I", "9 9"},
    {"KEY_J", "20 101"},  {"KEY_K", "24 102"}, {"KEY_L", "10 103"}, {"KEY_M", "17 13"},  {"KEY_N", "28 14"},
    {"KEY_O", "18 15"},   {"KEY_P", "29 0"},  {"KEY_Q", "25 17"},  {"KEY_R", "14 18"},  {"KEY_S", "7 19"},
    {"KEY_T", "13 20"},   {"KEY_U", "37 104"}, {"KEY_V", "12 0"},   {"KEY_W", "8 23"},   {"KEY_X", "35 24"},
    {"KEY_Y", "33 25"},   {"KEY_Z", "27 26"}, {"KEYF2", "81 0"},   {"KEYF3", "82 0"},   {"KEYF4", "84 0"},
    {"KEYF5", "86 0"},    {"KEYF6", "97 0"},  {"KEYF7", "98 0"},   {"KEYF8", "99 0"},   {"KEYF9", "100 0"},
    {"KEYSP", "76"},      {"KEY76", "0 90"},
};

class KeyEditorTest : public testing::EditorFixture {
protected:
    std::vector<std::string> writtenAll() {
        std::vector<std::string> out;
        for (const auto& [key, text] : kDefaults) out.push_back(written(key));
        return out;
    }
    void clearAll() {
        for (const auto& [key, text] : kDefaults) {
            setRead(key, "");
            setWritten(key, "");
        }
    }
    // S_COMM_6 whose ninth field lets key commands work in AUTO mode: the "-" is offered.
    void allowMinus() { setWritten("S_COMM_6", "100 0 0 0 60 0 0 0 1"); }
    // A press on a key button and its click, as a user selects a key.
    static void clickKey(Editor& e, int i) {
        e.OpA[static_cast<std::size_t>(i)].mouseDown(10, 10);
        e.OpA[static_cast<std::size_t>(i)].click();
    }
    static void stepFrom(platform::ScrollBar& bar, int from, int step) {
        bar.scrollTo(from);
        bar.stepBy(step);
    }
};

TEST_F(KeyEditorTest, AllKeysEmptyGetTheirDefaultsAndCancelRestoresAll37Rows) {
    edit<Editor>("N_KEY", [&](Editor& e) {
        std::vector<std::string> expected;
        for (const auto& [key, text] : kDefaults) expected.push_back(text);
        EXPECT_EQ(writtenAll(), expected);
        EXPECT_EQ(headerCell(kItem), state.ItemHeaders[kItem]);
        EXPECT_EQ(state.CancelBuffer.size(), 37u);
        // The key editor leaves the main window's disable mark alone.
        EXPECT_FALSE(m.Ch無効.enabled());
        EXPECT_EQ(e.LLRD.caption(), "[KEY_A]");
        EXPECT_EQ(e.Lauto.caption(),
                  "S_COMM_6 → ⑨の現在値はありません。「AUTOモードでキーコマンドを使用しない」 を適用します。");
        e.Cm編集終了[1].click();
    });
    EXPECT_EQ(writtenAll(), std::vector<std::string>(37));
    EXPECT_EQ(headerCell(kItem), "");

    // Rows with values keep them through a cancel; the rows edited go back, empty ones too.
    setWritten("KEY_B", "7  8");
    setWritten("KEY76", "1 45");
    setRead("KEY_C", "16 3");
    edit<Editor>("KEY_B", [&](Editor& e) {
        EXPECT_EQ(written("KEY_B"), "7 8");
        e.ScL.stepBy(1);
        e.Ch入替.click();
        EXPECT_EQ(written("KEY_B"), "8 8");
        EXPECT_EQ(written("KEY76"), "0 45");
        e.Cm編集終了[1].click();
    });
    auto expected = std::vector<std::string>(37);
    expected[2] = "7  8";
    expected[36] = "1 45";
    EXPECT_EQ(writtenAll(), expected);
}

TEST_F(KeyEditorTest, StartTextsAndTextsWrittenAtOpening) {
    struct Case {
        const char* opened;  // the key double-clicked
        const char* key;     // the key whose start text and written text are checked
        const char* start;
        const char* written;
    };
    const Case cases[] = {
        {"KEY_H", "KEY_H", "", "2 0"},
        {"KEY_I", "KEY_I", "9 9", "9 9"},
        // One field: the Shift number is the default; several blanks count as one; a third
        // field is not read.
        {"KEY_A", "KEY_A", "12", "12 1"},
        {"KEY_A", "KEY_A", "  12   7 ", "12 7"},
        {"KEY_A", "KEY_A", "12 7 9", "12 7"},
        // Selecting a key only shows its numbers: gaps, texts without a number, numbers no bar
        // takes and a "-" that S_COMM_6 does not offer all stay as read.
        {"KEY_A", "KEY_A", "49 1", "49 1"},
        {"KEY_A", "KEY_A", "abc 1", "abc 1"},
        {"KEY_A", "KEY_A", "500 1050", "500 1050"},
        {"KEY_A", "KEY_A", "1300 -3", "1300 -3"},
        {"KEY_A", "KEY_A", "-200 1", "-200 1"},
        {"KEY_A", "KEY_A", "1105 1200", "1105 1200"},
        {"N_KEY", "KEYSP", "", "76"},
        {"N_KEY", "KEYSP", "80 5", "80"},
        {"N_KEY", "KEYSP", "200", "200"},
        {"KEYSP", "KEYSP", "200", "200"},
        {"KEYSP", "KEYSP", "-5", "-5"},
        {"N_KEY", "KEY76", "1 45", "1 45"},
        {"N_KEY", "KEY76", "1", "1 90"},
        {"N_KEY", "KEY76", "1 200", "1 200"},
        {"N_KEY", "KEY76", "1 45 7", "1 45 7"},  // an angle the bar cannot hold stays as read
        // A swap field the box cannot take stays as read; one with no angle apart from it
        // keeps the whole text as read.
        {"N_KEY", "KEY76", "145", "145"},
        {"N_KEY", "KEY76", "0180", "0180"},
        {"N_KEY", "KEY76", "01 90", "01 90"},
        {"N_KEY", "KEY76", "163 90", "163 90"},
        {"N_KEY", "KEY76", "-1 90", "-1 90"},
        {"N_KEY", "KEY76", "5 45", "5 45"},  // a swap digit the box refuses stays as read
        {"N_KEY", "KEY76", "2 45", "2 45"},
        {"N_KEY", "N_KEY", "1 0 0 0", "1 0 0 0"},
        {"N_KEY", "N_KEY", "0 0 0 2", "0 0 0 2"},
        // A field a switch refuses stays as read, and so does one of more characters than
        // the one a switch reads.
        {"N_KEY", "N_KEY", "0 0 0 5", "0 0 0 5"},
        {"N_KEY", "N_KEY", "0 1", "0 1 0 0"},
        {"N_KEY", "N_KEY", "1 1 1", "1 1 1 0"},
        {"N_KEY", "N_KEY", "3 0 0 0", "3 0 0 0"},
        {"N_KEY", "N_KEY", "0 1 5 3", "0 1 5 3"},
        {"N_KEY", "N_KEY", "10 0 0 0", "10 0 0 0"},
        {"N_KEY", "N_KEY", "-1 1 1 1", "-1 1 1 1"},
        {"N_KEY", "N_KEY", "2 0 0 0", "2 0 0 0"},
        {"N_KEY", "N_KEY", "0 0 0 1 5", "0 0 0 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.opened) + " / " + c.key + " '" + c.start + "'");
        setRead(c.key, c.start);
        openAndKeep<Editor>(c.opened);
        EXPECT_EQ(written(c.key), c.written);
        clearAll();
    }
}

// A held text is written as read until a control of its own moves.
TEST_F(KeyEditorTest, MovingAControlEndsTheHold) {
    setRead("N_KEY", "10 1 1 5");
    setRead("KEY76", "163 90");
    openAndKeep<Editor>("N_KEY", [&](Editor& e) {
        EXPECT_EQ(e.Ln.caption(), "10 1 1 5");
        e.Chn[1].click();
        EXPECT_EQ(written("N_KEY"), "10 0 1 5");
        EXPECT_EQ(written("KEY76"), "163 90");
        e.Ch入替.click();
        EXPECT_EQ(written("KEY76"), "1 90");
    });
    EXPECT_EQ(written("N_KEY"), "10 0 1 5");
    EXPECT_EQ(written("KEY76"), "1 90");
}

// A swap field the box refuses stays as read alone: the angle is read into its bar and label
// all the same, the bar steps from it, and the swap box alone changes the swap field.
TEST_F(KeyEditorTest, TheAngleIsReadWhateverTheSwapFieldHolds) {
    struct Case {
        const char* start;
        int angle;
        bool swapBox;  // the swap box is clicked, else the angle bar moves one step up
        const char* written;
    };
    const Case cases[] = {
        {"-1 45", 45, true, "1 45"},    {"-1 45", 45, false, "-1 46"},    {"01 90", 90, false, "01 91"},
        {"163 90", 90, false, "163 91"}, {"163 90", 90, true, "1 90"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.start) + (c.swapBox ? " swap box" : " angle bar"));
        setRead("KEY76", c.start);
        setWritten("KEY76", "");
        openAndKeep<Editor>("N_KEY", [&](Editor& e) {
            EXPECT_EQ(e.HS角度.value(), c.angle);
            EXPECT_EQ(e.L角度.caption(), std::to_string(c.angle));
            EXPECT_EQ(written("KEY76"), c.start);
            if (c.swapBox) e.Ch入替.click();
            else e.HS角度.scrollTo(e.HS角度.value() + 1);
        });
        EXPECT_EQ(written("KEY76"), c.written);
    }
}

TEST_F(KeyEditorTest, SwitchesAndAngleShowWhatTheyRead) {
    setRead("N_KEY", "1 0 1 1");
    setRead("KEY76", "1 45");
    openAndKeep<Editor>("N_KEY", [&](Editor& e) {
        EXPECT_EQ(e.Chn[0].value(), 1);
        EXPECT_EQ(e.Chn[0].caption(), "1　キーカスタマイズ設定が無効");
        EXPECT_EQ(e.Chn[1].caption(), "0　Numキー部分のキー設定が有効");
        EXPECT_EQ(e.Chn[2].caption(), "1　キーによる属性取得は\r　　直接属性取得を行う");
        EXPECT_EQ(e.Cbn4.caption(), "1 一度使った外部変形を[:]キーで再実行");
        EXPECT_EQ(e.Ln.caption(), "1 0 1 1");
        EXPECT_EQ(e.Ch入替.caption(), "1　入替指定");
        EXPECT_EQ(e.HS角度.value(), 45);
        EXPECT_EQ(e.L角度.caption(), "45");
    });
    setRead("KEY76", "1");
    setWritten("KEY76", "");
    setRead("N_KEY", "0 0 0 2");
    setWritten("N_KEY", "");
    openAndKeep<Editor>("N_KEY", [&](Editor& e) {
        EXPECT_EQ(e.Chn[2].caption(), "0　キーによる属性取得は\r\n　　直接属性取得を行わない");
        EXPECT_EQ(e.Cbn4.caption(), "2　[@]キーを有効にする");
        EXPECT_EQ(e.Ch入替.value(), 1);
        EXPECT_EQ(e.HS角度.value(), 76);
        EXPECT_EQ(e.L角度.caption(), "90");
    });
}

TEST_F(KeyEditorTest, TheDoubleClickedKeyIsSelected) {
    setRead("KEY_G", "30 1105");
    openAndKeep<Editor>("KEY_G", [&](Editor& e) {
        EXPECT_EQ(state.SelIndex, 6);
        EXPECT_TRUE(e.OpA[6].value());
        EXPECT_FALSE(e.OpA[0].value());
        EXPECT_EQ(e.LLRD.caption(), "[KEY_G]");
        EXPECT_EQ(e.ScL.value(), 30);
        EXPECT_EQ(e.Lコマンド番号.caption(), "30");
        EXPECT_EQ(e.Lコマンド名.caption(), "外部変形");
        // The Shift number is external: its box is ticked and its bar holds it.
        EXPECT_EQ(e.Chg[1].value(), 1);
        EXPECT_EQ(e.ScR.min(), 1100);
        EXPECT_EQ(e.ScR.value(), 1105);
        EXPECT_EQ(e.Lk[6].backColor(), platform::rgb(250, 250, 250));
        EXPECT_EQ(e.Lk[5].backColor(), platform::rgb(224, 224, 224));
        EXPECT_EQ(state.PickFound, kFalse);
    });
    openAndKeep<Editor>("KEYF9", [&](Editor& e) { EXPECT_EQ(e.LLRD.caption(), "[KEYF9]"); });
    openAndKeep<Editor>("KEYSP", [&](Editor& e) {
        EXPECT_EQ(e.activeBar(), 3);
        EXPECT_EQ(e.LLRD.caption(), "[KEYSP]");
        EXPECT_EQ(e.Lmm.caption(), "スペースキー対応コマンド番号");
        EXPECT_EQ(e.Lコマンド番号.caption(), "76");
        EXPECT_EQ(e.Lコマンド名.caption(), "方向変更");
        // The space key's bar edits the KEYSP row.
        e.ScLSP.stepBy(-1);
        EXPECT_EQ(e.LLSP.caption(), "75");
        EXPECT_EQ(written("KEYSP"), "75");
        EXPECT_EQ(written("KEY_A"), "5 1");
    });
    for (const char* key : {"N_KEY", "KEY76"}) {
        SCOPED_TRACE(key);
        openAndKeep<Editor>(key, [&](Editor& e) {
            EXPECT_EQ(state.SelIndex, 0);
            EXPECT_TRUE(e.OpA[0].value());
            EXPECT_EQ(e.LLRD.caption(), "[KEY_A]");
            EXPECT_EQ(e.activeBar(), 0);
        });
    }
}

TEST_F(KeyEditorTest, ChoosingKeysAndBars) {
    openAndKeep<Editor>("N_KEY", [&](Editor& e) {
        TintValueCells(m.MSFlexGrid1);
        clickKey(e, 3);
        EXPECT_EQ(e.LLRD.caption(), "[KEY_D]");
        EXPECT_EQ(e.ScL.value(), 15);
        EXPECT_EQ(e.ScR.value(), 4);
        EXPECT_TRUE(rowShownWhite("KEY_D"));
        EXPECT_EQ(m.L書出値.caption(), "15 4");

        // The Shift bar becomes the one a key click edits.
        e.ScR.stepBy(1);
        EXPECT_EQ(e.Lsk[3].caption(), "5");
        EXPECT_EQ(written("KEY_D"), "15 5");
        EXPECT_EQ(e.Lmm.caption(), "[Shift] + キー対応コマンド番号");
        clickKey(e, 27);
        EXPECT_EQ(e.LLRD.caption(), "[KEYF3]");
        EXPECT_EQ(e.activeBar(), 1);
        EXPECT_EQ(e.Lコマンド番号.caption(), "0");
        EXPECT_EQ(e.Lコマンド名.caption(), "無指定");
        EXPECT_EQ(e.Lmm.caption(), "[Shift] + キー対応コマンド番号");

        // After the space key's bar, a key click edits the last key bar moved again.
        e.ScLSP.stepBy(1);
        EXPECT_EQ(e.LLRD.caption(), "[KEYSP]");
        EXPECT_EQ(written("KEYSP"), "77");
        clickKey(e, 27);
        EXPECT_EQ(e.activeBar(), 1);
        EXPECT_EQ(e.LLRD.caption(), "[KEYF3]");
        e.ScR.stepBy(1);
        EXPECT_EQ(written("KEYF3"), "82 1");
        EXPECT_EQ(written("KEYSP"), "77");

        // A press released off another key's button selects nothing.
        e.OpA[5].mouseDown(10, 10);
        e.ScR.stepBy(1);
        EXPECT_EQ(written("KEYF3"), "82 2");
        EXPECT_EQ(written("KEY_F"), "11 6");
    });
}

TEST_F(KeyEditorTest, BarsStepOverGapNumbers) {
    struct Case {
        const char* bar;
        int from;
        int step;
        int lands;
    };
    const Case cases[] = {
        {"ScL", 48, 1, 50},    {"ScL", 50, -1, 48},   {"ScL", 40, 10, 50},    {"ScL", 47, 10, 56},
        {"ScL", 39, 10, 48},   {"ScL", 128, 1, 150},  {"ScL", 150, -1, 128},  {"ScL", 150, -10, 128},
        {"ScR", 108, 1, 110},  {"ScR", 110, -1, 108}, {"ScR", 62, 1, 64},     {"ScLSP", 151, 1, 155},
        {"ScLSP", 155, -1, 151},
    };
    openAndKeep<Editor>("KEY_C", [&](Editor& e) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.bar) + " " + std::to_string(c.from) + " by " + std::to_string(c.step));
            const std::string bar(c.bar);
            platform::ScrollBar& sb = bar == "ScL" ? static_cast<platform::ScrollBar&>(e.ScL)
                                      : bar == "ScR" ? static_cast<platform::ScrollBar&>(e.ScR)
                                                     : e.ScLSP;
            stepFrom(sb, c.from, c.step);
            EXPECT_EQ(sb.value(), c.lands);
            const std::string n = std::to_string(c.lands);
            EXPECT_EQ(e.Lコマンド番号.caption(), n);
            const std::string row = bar == "ScL"   ? n + " " + e.Lsk[2].caption()
                                    : bar == "ScR" ? e.Lk[2].caption() + " " + n
                                                   : n;
            EXPECT_EQ(written(bar == "ScLSP" ? "KEYSP" : "KEY_C"), row);
        }
        // Numbers with a status text and their names.
        clickKey(e, 2);
        e.ScL.scrollTo(10);
        EXPECT_EQ(e.StBar.panelText(), "連続線・円の場合は、自動的にAUTOモードに戻らない");
        EXPECT_EQ(e.Lコマンド名.caption(), "連続線・円");
        e.ScL.scrollTo(105);
        EXPECT_EQ(e.StBar.panelText(), "Ｋｅｙコマンド専用");
        EXPECT_EQ(e.Lコマンド名.caption(), "マークジャンプ登録(Shift+1)");
        e.ScL.scrollTo(42);
        EXPECT_EQ(e.StBar.panelText(), "線変更");
        e.ScL.scrollTo(43);
        EXPECT_EQ(e.StBar.panelText(), "");
    });
}

TEST_F(KeyEditorTest, MinusFollowsS_COMM_6) {
    struct Case {
        const char* toWrite;
        const char* read;
        bool offered;
        const char* hover;
    };
    const Case cases[] = {
        {"100 0 0 0 60 0 0 0 1", "", true, "(1:使用する)"},
        {"100 0 0 0 60 0 0 0 0", "", false, "(0:使用しない)"},
        {"", "", false, ""},
        // A file that offers it, read but not yet taken over.
        {"", "100 0 0 0 60 0 0 0 1", true, "(1:使用する)"},
        {"100 0 0 0 60 0 0 0 0", "100 0 0 0 60 0 0 0 1", false, "(0:使用しない)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("'") + c.toWrite + "' / '" + c.read + "'");
        setWritten("S_COMM_6", c.toWrite);
        setRead("S_COMM_6", c.read);
        setRead("KEY_B", "-3 2");
        openAndKeep<Editor>("KEY_B", [&](Editor& e) {
            EXPECT_EQ(e.minusAllowed(), c.offered);
            EXPECT_EQ(e.Chー値.visible(), c.offered);
            e.Lauto.mouseMove(10, 10);
            EXPECT_EQ(e.StBar.panelText(),
                      std::string("◎一般設定[S_COMM_6]⑨AUTOモードでキーコマンドの使用 で、") + c.hover + " が選択されています。");
            // Selecting the key keeps its "-", offered or not.
            EXPECT_EQ(e.Lk[1].caption(), "-3");
            EXPECT_EQ(e.Lコマンド番号.caption(), "-3");
            EXPECT_EQ(written("KEY_B"), "-3 2");
            if (c.offered) {
                EXPECT_EQ(e.Chー値.value(), 1);
                EXPECT_TRUE(e.Chー値.enabled());
                // 60 cannot keep it: the box is cleared and disabled, the "-" goes.
                e.ScL.scrollTo(60);
                EXPECT_EQ(e.Chー値.value(), 0);
                EXPECT_FALSE(e.Chー値.enabled());
                EXPECT_EQ(written("KEY_B"), "60 2");
                e.ScL.stepBy(-1);
                EXPECT_TRUE(e.Chー値.enabled());
                EXPECT_EQ(e.Chー値.value(), 0);
                EXPECT_EQ(written("KEY_B"), "59 2");
                e.Chー値.click();
                EXPECT_EQ(e.Lコマンド番号.caption(), "-59");
                EXPECT_EQ(written("KEY_B"), "-59 2");
                // Down over the gaps 58 and 57, keeping the "-".
                e.ScL.stepBy(-1);
                EXPECT_EQ(written("KEY_B"), "-56 2");
            } else {
                // An edit of the number drops the "-".
                e.ScL.stepBy(1);
                EXPECT_EQ(written("KEY_B"), "4 2");
            }
        });
        setWritten("KEY_B", "");

        // Selecting the key after opening on another one keeps its "-" too, and so does
        // selecting it again.
        setRead("KEY_C", "-7 3");
        setWritten("KEY_C", "");
        openAndKeep<Editor>("KEY_A", [&](Editor& e) {
            for (int round = 0; round < 2; ++round) {
                clickKey(e, 1);
                EXPECT_EQ(e.Lコマンド番号.caption(), "-3");
                EXPECT_EQ(e.Chー値.value(), c.offered ? 1 : 0);
                clickKey(e, 2);
                EXPECT_EQ(e.Lk[2].caption(), "-7");
            }
            EXPECT_EQ(written("KEY_B"), "-3 2");
            EXPECT_EQ(written("KEY_C"), "-7 3");
        });
        for (const char* key : {"KEY_B", "KEY_C"}) setWritten(key, "");
        setRead("KEY_C", "");
    }
}

TEST_F(KeyEditorTest, ExternalCommands) {
    state.ExtCmdNames[100] = "first.bat";
    state.ExtCmdFolders[0] = "/opt/a";
    state.ExtCmdNames[123] = "dim.bat";
    state.ExtCmdFolders[2] = "/opt/c";
    setWritten("GCOM_100", "first.bat,,,,,,,,,,/opt/a");
    setWritten("GCOM_120", ",,,dim.bat,,,,,,,/opt/c");
    allowMinus();
    setRead("KEY_B", "-5 2");
    setRead("KEY_C", "300 3");
    openAndKeep<Editor>("KEY_A", [&](Editor& e) {
        e.Chg[0].click();
        EXPECT_EQ(e.ScL.min(), 1100);
        EXPECT_EQ(e.ScL.max(), 1200);
        EXPECT_EQ(e.ScL.value(), 1100);
        EXPECT_EQ(e.Lk[0].caption(), "1100");
        EXPECT_EQ(e.Lcom.caption(), "外部変形名：");
        EXPECT_EQ(e.Lコマンド名.caption(), "first.bat");
        EXPECT_TRUE(e.Lfol.visible());
        EXPECT_EQ(e.Lfol.caption(), "/opt/a");
        EXPECT_EQ(e.StBar.panelText(), "GCOM_100=first.bat,,,,,,,,,,/opt/a");
        EXPECT_EQ(written("KEY_A"), "1100 1");
        EXPECT_EQ(m.MSFlexGrid1.topRow(), state.GcomRow);

        e.ScL.scrollTo(1123);
        EXPECT_EQ(e.Lコマンド名.caption(), "dim.bat");
        EXPECT_EQ(e.Lfol.caption(), "/opt/c");
        EXPECT_EQ(e.gcomHint(), "GCOM_120=,,,dim.bat,,,,,,,/opt/c");
        e.mouseMove(10, 10);
        EXPECT_EQ(e.StBar.panelText(), "GCOM_120=,,,dim.bat,,,,,,,/opt/c");

        e.ScL.scrollTo(1200);
        EXPECT_FALSE(e.Lコマンド名.visible());
        EXPECT_EQ(e.Lcom.caption(), "");
        EXPECT_TRUE(e.Lmfol.visible());
        EXPECT_EQ(e.Lmfol.caption(), "一度使用した外部変形は[1200]の記述で再度実行できます。");
        EXPECT_EQ(e.StBar.panelText(), "Ｋｅｙコマンド専用");
        EXPECT_EQ(written("KEY_A"), "1200 1");
        // 1200 names no GCOM row.
        EXPECT_EQ(e.gcomHint(), "");

        // Unticking brings back the number the key had.
        e.Chg[0].click();
        EXPECT_EQ(e.ScL.max(), 162);
        EXPECT_EQ(e.Lk[0].caption(), "5");
        EXPECT_EQ(written("KEY_A"), "5 1");
        EXPECT_EQ(e.Lcom.caption(), "コマンド名：");
        e.mouseMove(10, 10);
        EXPECT_EQ(e.StBar.panelText(), "");

        // ... with its "-".
        clickKey(e, 1);
        e.Chg[0].click();
        EXPECT_EQ(written("KEY_B"), "1100 2");
        e.Chg[0].click();
        EXPECT_EQ(written("KEY_B"), "-5 2");
        EXPECT_EQ(e.Chー値.value(), 1);

        // A number above the bar's top is not brought back: the bar stays at its top.
        clickKey(e, 2);
        e.Chg[0].click();
        EXPECT_EQ(written("KEY_C"), "1100 3");
        e.Chg[0].click();
        EXPECT_EQ(written("KEY_C"), "162 3");
    });
}

TEST_F(KeyEditorTest, SelectingKeysWithExternalAndUnusableNumbers) {
    state.ExtCmdNames[105] = "five.bat";
    setRead("KEY_C", "1105 500");
    setRead("KEY_D", "1050 3");
    openAndKeep<Editor>("N_KEY", [&](Editor& e) {
        clickKey(e, 2);
        EXPECT_EQ(e.Chg[0].value(), 1);
        EXPECT_EQ(e.ScL.value(), 1105);
        EXPECT_EQ(e.Lコマンド名.caption(), "five.bat");
        EXPECT_EQ(e.Lfol.caption(), "未登録");
        EXPECT_EQ(written("KEY_C"), "1105 500");

        // 500 is no number a bar can take: shown as read, without a name, until changed.
        clickKey(e, 1);
        e.ScR.stepBy(1);
        EXPECT_EQ(written("KEY_B"), "3 3");
        clickKey(e, 2);
        EXPECT_EQ(e.activeBar(), 1);
        EXPECT_EQ(e.Lコマンド番号.caption(), "500");
        EXPECT_EQ(e.Lコマンド名.caption(), "");
        EXPECT_EQ(e.Chg[1].value(), 0);
        EXPECT_EQ(e.ScR.value(), 3);
        EXPECT_EQ(written("KEY_C"), "1105 500");
        e.ScR.stepBy(1);
        EXPECT_EQ(written("KEY_C"), "1105 4");

        // 1050 ticks the box, but the external range does not hold it.
        clickKey(e, 3);
        EXPECT_EQ(e.Chg[0].value(), 1);
        EXPECT_EQ(e.Lk[3].caption(), "1050");
        EXPECT_EQ(written("KEY_D"), "1050 3");
    });
}

TEST_F(KeyEditorTest, SwitchesAndKey76WriteAtOnce) {
    openAndKeep<Editor>("N_KEY", [&](Editor& e) {
        const char* expected[] = {"1　一度使った外部変形を[:]キーで再実行", "2　[@]キーを有効にする",
                                  "3　[\\]キーを有効にする", "0　無効"};
        for (int i = 0; i < 4; ++i) {
            e.Cbn4.click();
            EXPECT_EQ(e.Cbn4.caption(), expected[i]);
            EXPECT_EQ(written("N_KEY"), "0 0 0 " + std::string(1, "1230"[i]));
        }
        e.Cbn4.click();
        e.Cbn4.mouseMove(10, 10);
        EXPECT_EQ(e.StBar.panelText(),
                  "一度使用した外部変形用バッチファイルを[:]キーで再実行ができようになる。(環境設定ファイルでのみ設定可)");
        e.Chn[1].click();
        EXPECT_EQ(e.Chn[1].caption(), "1　Numキー部分のキー設定が無効");
        EXPECT_EQ(e.Ln.caption(), "0 1 0 1");
        EXPECT_EQ(written("N_KEY"), "0 1 0 1");
        EXPECT_EQ(m.L書出値.caption(), "0 1 0 1");
        EXPECT_TRUE(e.List1.hasFocus());

        e.Ch入替.click();
        EXPECT_EQ(e.Ch入替.caption(), "1　入替指定");
        EXPECT_EQ(written("KEY76"), "1 90");
        e.HS角度.scrollTo(45);
        EXPECT_EQ(e.L角度.caption(), "45");
        EXPECT_EQ(written("KEY76"), "1 45");
        e.Ch無指定.click();
        EXPECT_EQ(e.HS角度.value(), 90);
        EXPECT_FALSE(e.HS角度.enabled());
        EXPECT_EQ(written("KEY76"), "1 90");
        e.Ch無指定.click();
        EXPECT_TRUE(e.HS角度.enabled());
        EXPECT_EQ(e.HS角度.value(), 90);
    });
    // The lock writes 90 also when the bar already stands on 90 under another angle text.
    setWritten("KEY76", "");
    setRead("KEY76", "0 90.4");
    openAndKeep<Editor>("N_KEY", [&](Editor& e) {
        EXPECT_EQ(e.HS角度.value(), 90);
        EXPECT_EQ(written("KEY76"), "0 90.4");
        e.Ch無指定.click();
        EXPECT_EQ(written("KEY76"), "0 90");
    });
}

TEST_F(KeyEditorTest, ExplanationCommandListAndHovers) {
    expectNotice();
    openAndKeep<Editor>("N_KEY", [&](Editor& e) {
        e.Text1.mouseMove(10, 10);
        EXPECT_EQ(e.StBar.panelText(), "ダブルクリックでコマンド番号とコマンド名一覧をクリップボードへ、これはおまけだよ(^_^)v");
        // The list is read-only: typing or pasting into it changes nothing.
        const std::string before = e.Text1.text();
        EXPECT_TRUE(e.Text1.locked());
        e.Text1.type("12");
        e.Text1.edit("");
        EXPECT_EQ(e.Text1.text(), before);
        e.Text1.doubleClick();
        const std::string& list = backend.clipboard;
        EXPECT_EQ(list, e.Text1.text());
        std::vector<std::string> lines;
        for (std::size_t at = 0; at < list.size();) {
            const std::size_t end = list.find("\r\n", at);
            ASSERT_NE(end, std::string::npos);
            lines.push_back(list.substr(at, end - at));
            at = end + 2;
        }
        ASSERT_EQ(lines.size(), 41u);
        EXPECT_EQ(lines[0], "");
        EXPECT_EQ(lines[1], "コマンド一覧　（【0】は無指定）");
        EXPECT_TRUE(lines[3].starts_with("   1 AUTO"));
        EXPECT_TRUE(lines[4].ends_with("  10 連続線・円 (連続線・円の場合は、自動的にオートモードに戻らない)"));
        EXPECT_NE(lines[9].find("  37座標ファイル"), std::string::npos);
        EXPECT_NE(lines[10].find("  42 データ変更(線変更)"), std::string::npos);
        EXPECT_TRUE(lines[29].starts_with(" 101 マークジャンプ登録(1)"));
        EXPECT_EQ(lines[40], " 160 中心点取得   161 線上点取得   162 円周1/4点取得");
        ASSERT_EQ(backend.messages.size(), 1u);
        EXPECT_EQ(backend.messages[0].title, "■　 To Clipboard ");
        EXPECT_EQ(backend.messages[0].text,
                  "コマンド番号とコマンド名をクリップボードに送りました。\n\n"
                  "　　　　　　　　　　　　　　　　　　　　by Pelko");

        // A section selects its row once per entry from the background.
        TintValueCells(m.MSFlexGrid1);
        e.mouseMove(10, 10);
        e.Frame4.mouseMove(10, 10);
        EXPECT_TRUE(rowShownWhite("KEY76"));
        TintValueCells(m.MSFlexGrid1);
        e.Frame4.mouseMove(20, 20);
        EXPECT_FALSE(rowShownWhite("KEY76"));
        e.Lauto.mouseMove(10, 10);
        e.Frame2.mouseMove(10, 10);
        EXPECT_TRUE(rowShownWhite("KEYSP"));
        EXPECT_EQ(e.StBar.panelText(), "[スペース]キーに対応したコマンド番号");
        e.Ch無指定.mouseMove(10, 10);
        EXPECT_EQ(e.StBar.panelText(), "Pelkoでは、無指定は数値90で書き出します。");
        e.La1.mouseMove(10, 10);
        EXPECT_EQ(e.StBar.panelText(), "環境設定ファイルでのみ指定可");

        e.Cm解説.click();
    });
    const auto& lines = lastNotice().lines;
    ASSERT_EQ(lines.size(), 86u);
    EXPECT_EQ(lines[1], "◎キーカスタマイズの設定");
    EXPECT_EQ(lines[31], "KEY_A =  5    1  ");
    EXPECT_EQ(lines[83], "KEY76 = 0   90");
    EXPECT_EQ(lines[85], "");
    EXPECT_EQ(lastNotice().selected, 1);
    EXPECT_EQ(lastNotice().caption, "◎キーカスタマイズの設定　クリックで消えます");
}

}  // namespace
}  // namespace pelko
