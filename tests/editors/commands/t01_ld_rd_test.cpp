#include "editors/commands/T01_LD_RD.h"

#include <gtest/gtest.h>

#include "editors/editor_fixture.h"
#include "editors/framework/highlight.h"

namespace pelko {
namespace {

using Editor = T01_LD_RD;
const std::array<std::string, 8> kKeys{"LD_AM", "LD_PM", "RD_AM", "RD_PM", "LD2_AM", "LD2_PM", "RD2_AM", "RD2_PM"};
const std::array<std::string, 8> kDefaults{
    "5 27 4 25 16 0 0 7 13 1 15 9",    "30 2 3 10 17 6 18 19 8 12 26 11", "0 21 22 0 0 0 0 29 28 0 15 20",
    "14 2 3 23 24 14 -10 -26 -13 -15 -27 -11", "0 0 0 0 0 0 0 0 0 1 0 0",      "0 0 0 0 0 0 0 0 0 0 0 0",
    "0 89 90 0 0 0 0 93 95 0 87 88",   "199 0 0 0 0 0 0 0 0 0 0 0",
};
constexpr int kClockItem = 24;

class ClockMenuEditorTest : public testing::EditorFixture {
protected:
    std::array<std::string, 8> writtenAll() {
        std::array<std::string, 8> out;
        for (std::size_t i = 0; i < 8; ++i) out[i] = written(kKeys[i]);
        return out;
    }
    // Opens on LD_PM (hour 0 shows 30), runs the script and keeps what it wrote.
    void onLdPm(const std::function<void(Editor&)>& script) { openAndKeep<Editor>("LD_PM", script); }
    // The hour-0 field of LD_PM as it will be written.
    static std::string field0(Editor& e) { return e.clockValue(1, 0); }
};

TEST_F(ClockMenuEditorTest, StartTextsAndTextsWrittenAtOpening) {
    struct Case {
        const char* key;
        const char* start;
        const char* written;
    };
    const Case cases[] = {
        {"LD_AM", "", "5 27 4 25 16 0 0 7 13 1 15 9"},
        // Several blanks count as one; a thirteenth field is dropped.
        {"LD_AM", "5   27 4  25 16 0 0 7 13 1 15 9 77", "5 27 4 25 16 0 0 7 13 1 15 9"},
        // Fewer fields are completed from the key's default.
        {"LD_AM", "8 4", "8 4 4 25 16 0 0 7 13 1 15 9"},
        {"LD_AM", "3 4 ", "3 4 4 25 16 0 0 7 13 1 15 9"},
        // A field the slider and the "-" box cannot give back stays as read, shown or not: a
        // gap of the command table, a "-" that the number does not offer, a text without a
        // number, decimals, a number outside 0 to 200.
        {"LD_AM", "49 57", "49 57 4 25 16 0 0 7 13 1 15 9"},
        {"RD_PM", "-58 -70", "-58 -70 3 23 24 14 -10 -26 -13 -15 -27 -11"},
        {"LD_AM", "-70", "-70 27 4 25 16 0 0 7 13 1 15 9"},
        {"LD_AM", "-60", "-60 27 4 25 16 0 0 7 13 1 15 9"},
        {"RD2_PM", "-199 1 1 1 1 1 1 1 1 1 1 1", "-199 1 1 1 1 1 1 1 1 1 1 1"},
        {"LD_AM", "abc 1", "abc 1 4 25 16 0 0 7 13 1 15 9"},
        {"LD_AM", "6.5 1", "6.5 1 4 25 16 0 0 7 13 1 15 9"},
        {"LD_AM", "5.5 27 4 25 16 1 1 7 13 1 15 9", "5.5 27 4 25 16 1 1 7 13 1 15 9"},
        {"LD2_AM", "1.5 1 1 1 1 1 1 1 1 1 1 1", "1.5 1 1 1 1 1 1 1 1 1 1 1"},
        {"RD2_PM", "199.5 1 1 1 1 1 1 1 1 1 1 1", "199.5 1 1 1 1 1 1 1 1 1 1 1"},
        {"LD_AM", "250 1", "250 1 4 25 16 0 0 7 13 1 15 9"},
        {"LD_AM", "-300 1", "-300 1 4 25 16 0 0 7 13 1 15 9"},
        {"LD_AM", "05 1", "05 1 4 25 16 0 0 7 13 1 15 9"},
        // A field the slider gives back is kept as it is.
        {"RD_PM", "-5 -83 200", "-5 -83 200 23 24 14 -10 -26 -13 -15 -27 -11"},
        {"RD2_PM", "", "199 0 0 0 0 0 0 0 0 0 0 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " '" + c.start + "'");
        EXPECT_EQ(writtenAtOpening<Editor>(c.key, c.start), c.written);
        for (const std::string& k : kKeys) {
            setRead(k, "");
            setWritten(k, "");
        }
    }
}

TEST_F(ClockMenuEditorTest, OpeningWritesAllEightAndCancelTakesThemBack) {
    setWritten("LD_PM", "30  2 3");
    edit<Editor>("RD2_AM", [&](Editor& e) {
        auto expected = kDefaults;
        expected[1] = "30 2 3 10 17 6 18 19 8 12 26 11";
        EXPECT_EQ(writtenAll(), expected);
        EXPECT_EQ(headerCell(kClockItem), state.ItemHeaders[kClockItem]);
        EXPECT_EQ(state.CancelBuffer.size(), 8u);
        // The double-clicked key at hour 0, which is fixed for RD2_AM.
        EXPECT_TRUE(e.Opm[6].value());
        EXPECT_EQ(e.LLRD.caption(), "[RD2_AM]");
        EXPECT_EQ(e.L値.caption(), "0");
        EXPECT_FALSE(e.sc.enabled());
        EXPECT_FALSE(e.L値.enabled());
        EXPECT_TRUE(e.L固定値.visible());
        EXPECT_EQ(m.L書出値.caption(), "0 89 90 0 0 0 0 93 95 0 87 88");
        e.Cm編集終了[1].click();
    });
    auto expected = std::array<std::string, 8>{};
    expected[1] = "30  2 3";
    EXPECT_EQ(writtenAll(), expected);
    EXPECT_EQ(headerCell(kClockItem), "");
}

TEST_F(ClockMenuEditorTest, ShowingKeysAndHours) {
    setRead("LD_AM", "5 27 4 25 16 7 0 7 13 1 15 9");
    onLdPm([&](Editor& e) {
        EXPECT_EQ(e.L値.caption(), "30");
        EXPECT_EQ(e.Lコマンド名.caption(), "外部変形");

        // The hour stays when the key changes; choosing a key highlights its row.
        TintValueCells(m.MSFlexGrid1);
        e.Opt[6].click();
        e.Opm[3].click();
        EXPECT_EQ(state.SelIndex, 6);
        EXPECT_EQ(e.LLRD.caption(), "[RD_PM]");
        EXPECT_TRUE(rowShownWhite("RD_PM"));
        EXPECT_EQ(e.L値.caption(), "-10");
        EXPECT_EQ(e.Chマイナス値.value(), 1);
        EXPECT_TRUE(e.Chマイナス値.enabled());
        EXPECT_EQ(e.Lコマンド名.caption(), "連続線・円");
        EXPECT_EQ(e.Lmes.caption(), "連続線・円の場合は、自動的にAUTOモードに戻らない");

        // A fixed hour shows its fixed value and keeps the stored field.
        e.Opm[0].click();
        e.Opt[5].click();
        EXPECT_EQ(e.L値.caption(), "0");
        EXPECT_TRUE(e.L固定値.visible());
        EXPECT_FALSE(e.sc.enabled());
        EXPECT_FALSE(e.Chマイナス値.enabled());
        e.Opt[9].click();
        EXPECT_EQ(e.L値.caption(), "1");
        e.Opt[7].click();
        EXPECT_EQ(e.L値.caption(), "7");
        EXPECT_TRUE(e.sc.enabled());
        EXPECT_FALSE(e.L固定値.visible());
    });
    EXPECT_EQ(written("LD_AM"), "5 27 4 25 16 7 0 7 13 1 15 9");
}

TEST_F(ClockMenuEditorTest, SliderStepsOverGaps) {
    struct Case {
        int from;
        int step;
        int lands;
    };
    const Case cases[] = {
        {48, 1, 50}, {50, -1, 48}, {56, 1, 59}, {59, -1, 56}, {62, 1, 73},
        {73, -1, 62}, {53, 10, 73}, {39, 10, 50}, {73, -10, 62}, {59, -10, 48},
    };
    onLdPm([&](Editor& e) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(c.from) + " by " + std::to_string(c.step));
            e.sc.scrollTo(c.from);
            e.sc.stepBy(c.step);
            EXPECT_EQ(e.sc.value(), c.lands);
            EXPECT_EQ(e.L値.caption(), std::to_string(c.lands));
            EXPECT_EQ(field0(e), std::to_string(c.lands));
            EXPECT_EQ(written("LD_PM"), std::to_string(c.lands) + " 2 3 10 17 6 18 19 8 12 26 11");
        }
        // Dragging the thumb onto a gap lands beside it as well.
        e.sc.scrollTo(48);
        e.sc.scrollTo(66);
        EXPECT_EQ(e.sc.value(), 73);
        EXPECT_EQ(e.Lコマンド名.caption(), "タグジャンプ");
    });
}

TEST_F(ClockMenuEditorTest, MinusVariant) {
    onLdPm([&](Editor& e) {
        e.sc.scrollTo(5);
        EXPECT_TRUE(e.Chマイナス値.enabled());
        e.Chマイナス値.click();
        EXPECT_EQ(e.L値.caption(), "-5");
        EXPECT_EQ(written("LD_PM"), "-5 2 3 10 17 6 18 19 8 12 26 11");
        EXPECT_TRUE(e.List1.hasFocus());
        // 60 does not offer it: the box greys but keeps its mark, and comes back with 5.
        e.sc.scrollTo(60);
        EXPECT_FALSE(e.Chマイナス値.enabled());
        EXPECT_EQ(e.Chマイナス値.value(), 1);
        EXPECT_EQ(field0(e), "60");
        e.sc.scrollTo(5);
        EXPECT_EQ(field0(e), "-5");
        for (int angle : {83, 87, 89}) {
            e.sc.scrollTo(angle);
            EXPECT_EQ(field0(e), "-" + std::to_string(angle));
        }
        e.sc.scrollTo(88);
        EXPECT_EQ(field0(e), "88");
        e.sc.scrollTo(0);
        EXPECT_FALSE(e.Chマイナス値.enabled());
        EXPECT_EQ(e.Lコマンド名.caption(), "キャンセル");
    });
    EXPECT_EQ(written("LD_PM"), "0 2 3 10 17 6 18 19 8 12 26 11");
}

TEST_F(ClockMenuEditorTest, ExternalCommandsAreNamedByTheirBatchFiles) {
    state.ExtCmdNames[135] = "dim.bat";
    state.ExtCmdFolders[3] = "/opt/batch";
    onLdPm([&](Editor& e) {
        e.sc.scrollTo(135);
        EXPECT_EQ(e.Lcom.caption(), "外部変形名：");
        EXPECT_EQ(e.Lコマンド名.caption(), "dim.bat");
        EXPECT_TRUE(e.Lフォルダ名.visible());
        EXPECT_EQ(e.Lフォルダ名.caption(), "/opt/batch");
        e.sc.scrollTo(136);
        EXPECT_EQ(e.Lコマンド名.caption(), "未登録");

        // 100 without a batch file of its own is the command 名前を付けて保存.
        e.sc.scrollTo(100);
        EXPECT_EQ(e.Lcom.caption(), "コマンド名：");
        EXPECT_EQ(e.Lコマンド名.caption(), "名前を付けて保存");
        EXPECT_FALSE(e.Lフォルダ名.visible());
        EXPECT_FALSE(e.Lフォルダ.visible());

        e.sc.scrollTo(200);
        EXPECT_FALSE(e.Lcom.visible());
        EXPECT_FALSE(e.Lコマンド名.visible());
        EXPECT_FALSE(e.Lフォルダ.visible());
        EXPECT_FALSE(e.Lフォルダ名.visible());
        EXPECT_EQ(e.Lmes.caption(), "一度使用した外部変形用バッチファイルは[200]の記述で再度実行できます。");

        e.sc.scrollTo(27);
        EXPECT_TRUE(e.Lコマンド名.visible());
        EXPECT_EQ(e.Lmes.caption(), "");
        EXPECT_EQ(e.Lコマンド名.caption(), "図形");
    });
    EXPECT_EQ(written("LD_PM"), "27 2 3 10 17 6 18 19 8 12 26 11");

    state.ExtCmdNames[100] = "first.bat";
    state.ExtCmdFolders[0] = "/opt/first";
    onLdPm([&](Editor& e) {
        e.sc.scrollTo(100);
        EXPECT_EQ(e.Lcom.caption(), "外部変形名：");
        EXPECT_EQ(e.Lコマンド名.caption(), "first.bat");
        EXPECT_EQ(e.Lフォルダ名.caption(), "/opt/first");
    });
}

TEST_F(ClockMenuEditorTest, OutOfRangeFieldStaysUntilTheHourIsChanged) {
    setRead("LD_PM", "3 250 -300 1e999");
    onLdPm([&](Editor& e) {
        // 3 is where the slider starts: the name follows the value all the same.
        EXPECT_EQ(e.L値.caption(), "3");
        EXPECT_EQ(e.Lコマンド名.caption(), "矩形");
        e.Opt[1].click();
        EXPECT_EQ(e.L値.caption(), "250");
        EXPECT_EQ(e.Lコマンド名.caption(), "");
        EXPECT_EQ(e.sc.value(), 200);  // the step nearest 250: the slider's end
        // The "-" box would work on the slider, which does not stand for 250: it waits for a move.
        EXPECT_FALSE(e.Chマイナス値.enabled());
        e.Opt[2].click();
        EXPECT_EQ(e.L値.caption(), "-300");
        EXPECT_EQ(e.Chマイナス値.value(), 1);
        EXPECT_FALSE(e.Chマイナス値.enabled());
        e.Opt[0].click();
        EXPECT_EQ(e.Lコマンド名.caption(), "矩形");
        EXPECT_EQ(written("LD_PM"), "3 250 -300 1e999 17 6 18 19 8 12 26 11");
        e.Opt[1].click();
        e.sc.stepBy(-1);  // one step from the end the slider stands on
        EXPECT_EQ(written("LD_PM"), "3 199 -300 1e999 17 6 18 19 8 12 26 11");
        // A number beyond any range is shown as read, and a move from it still steps.
        e.Opt[3].click();
        EXPECT_EQ(e.L値.caption(), "1e999");
        e.sc.stepBy(-1);
        EXPECT_EQ(written("LD_PM"), "3 199 -300 198 17 6 18 19 8 12 26 11");
    });
}

// Showing a held hour, or another one, keeps it as read; a move of the slider on its hour ends
// the hold of that hour alone.
TEST_F(ClockMenuEditorTest, AHeldFieldStaysUntilTheSliderMovesOnItsHour) {
    setRead("LD_PM", "6.5 -60 49 abc");
    onLdPm([&](Editor& e) {
        EXPECT_EQ(e.L値.caption(), "6.5");
        EXPECT_EQ(e.sc.value(), 6);  // the step nearest 6.5
        EXPECT_FALSE(e.Chマイナス値.enabled());
        e.Opt[1].click();
        EXPECT_EQ(e.L値.caption(), "-60");
        EXPECT_EQ(e.Lコマンド名.caption(), "サーチ順切替");
        e.Opt[2].click();
        EXPECT_EQ(e.L値.caption(), "49");
        e.Opt[3].click();
        e.Opt[0].click();
        EXPECT_EQ(written("LD_PM"), "6.5 -60 49 abc 17 6 18 19 8 12 26 11");
        e.sc.stepBy(1);
        EXPECT_EQ(written("LD_PM"), "7 -60 49 abc 17 6 18 19 8 12 26 11");
        e.Opt[2].click();
        e.sc.stepBy(1);
        EXPECT_EQ(written("LD_PM"), "7 -60 50 abc 17 6 18 19 8 12 26 11");
    });
    EXPECT_EQ(written("LD_PM"), "7 -60 50 abc 17 6 18 19 8 12 26 11");
}

TEST_F(ClockMenuEditorTest, CommandListHintsAndExplanation) {
    expectNotice();
    onLdPm([&](Editor& e) {
        e.Label5.mouseMove(10, 10);
        EXPECT_EQ(e.StBar.panelText(), "ダブルクリックでコマンド番号とコマンド名一覧をクリップボードへ、これはおまけだよ(^_^)v");
        e.LL[2].mouseMove(10, 10);
        EXPECT_TRUE(e.StBar.panelText().starts_with("[Ctrl] + 図形、線記号変形"));
        e.mouseMove(10, 10);
        EXPECT_EQ(e.StBar.panelText(), "");

        e.Label5.doubleClick();
        EXPECT_EQ(backend.clipboard, e.Label5.caption());
        EXPECT_EQ(backend.clipboard.substr(0, 2), "\r\n");
        EXPECT_NE(backend.clipboard.find("キャンセル）\t\t\r\n     1 AUTO"), std::string::npos);
        EXPECT_TRUE(backend.clipboard.ends_with("   100 名前を付けて保存\r\n\r\n"));
        EXPECT_FALSE(backend.clipboard.ends_with("\r\n\r\n\r\n"));
        ASSERT_EQ(backend.messages.size(), 1u);
        EXPECT_EQ(backend.messages[0].title, "■　 To Clipboard ");
        EXPECT_EQ(backend.messages[0].text,
                  "コマンド番号とコマンド名一覧をクリップボードに送りました。\n\n"
                  "　　　　　　　　　　　　　　　　　　　　by Pelko");

        e.Cm解説.click();
    });
    const auto& lines = lastNotice().lines;
    ASSERT_EQ(lines.size(), 46u);
    EXPECT_EQ(lines[1], "◎AUTOモードのカスタマイズクロックメニューと外部変形用バッチファイルの設定");
    EXPECT_EQ(lines[15], "LD_AM  =    5   27    4   25   16    0    0    7   13    1   15    9 ");
    EXPECT_EQ(lines[45], "");
    EXPECT_EQ(lastNotice().caption,
              "◎AUTOモードのカスタマイズクロックメニューと外部変形用バッチファイルの設定　クリックで消えます");
}

}  // namespace
}  // namespace pelko
