#include "editors/general/A01_S_COMM_0_RV_C.h"

#include <gtest/gtest.h>

#include "editors/editor_fixture.h"
#include "editors/framework/highlight.h"

namespace pelko {
namespace {

using Editor = A01_S_COMM_0_RV_C;
constexpr const char* kDefault = "00 35 A0 1 1 900 0 0 000 8";

class StartUpEditorTest : public testing::EditorFixture {
protected:
    void openAndKeep(const std::string& key, const std::function<void(Editor&)>& check = {}) {
        EditorFixture::openAndKeep<Editor>(key, check);
    }
};

TEST_F(StartUpEditorTest, StartTextsAndWrittenTexts) {
    struct Case {
        const char* s_comm_0;
        const char* com_rv_c;
        const char* written;
        const char* writtenColours;
    };
    const Case cases[] = {
        {"", "", kDefault, ""},
        {"0a 35 A0 1 1 900 0 0 000 8", "", "0A 35 A0 1 1 900 0 0 000 8", ""},
        {"5", "", "55 35 A0 1 1 900 0 0 000 8", ""},
        {"G7   35", "", "G7 35 A0 1 1 900 0 0 000 8", ""},  // no hexadecimal digit: as read
        {"1F 35", "", "1F 35 A0 1 1 900 0 0 000 8", ""},
        // The drag amount keeps its token, in every range group, until the user changes it.
        {"00 -35", "", "00 -35 A0 1 1 900 0 0 000 8", ""},
        {"00 035", "", "00 035 A0 1 1 900 0 0 000 8", ""},
        {"00 1035 A0 1 1 900 0 0 000 8", "", "00 1035 A0 1 1 900 0 0 000 8", ""},
        {"00 -1035", "", "00 -1035 A0 1 1 900 0 0 000 8", ""},
        {"00 01035", "", "00 01035 A0 1 1 900 0 0 000 8", ""},
        {"00 -10035", "", "00 -10035 A0 1 1 900 0 0 000 8", ""},
        {"00 11035", "", "00 11035 A0 1 1 900 0 0 000 8", ""},
        // A drag amount no range group holds stays as read, and so do the fields after it.
        {"00 19 A3 0 0 500 1 2 123 12", "", "00 19 A3 0 0 500 1 2 123 12", ""},
        {"00 -19 A3 0", "", "00 -19 A3 0 1 900 0 0 000 8", ""},
        {"00 500 A3 0 0 500 1 2 123 12", "", "00 500 A3 0 0 500 1 2 123 12", ""},
        {"00 5000 A3 0 0 500 1 2 123 12", "", "00 5000 A3 0 0 500 1 2 123 12", ""},
        {"00 99999 A3", "", "00 99999 A3 1 1 900 0 0 000 8", ""},
        {"00 x A3 0", "", "00 x A3 0 1 900 0 0 000 8", ""},
        {"00 35 B5 0", "", "00 35 B5 0 1 900 0 0 000 8", ""},  // no paper size of the list: as read
        // The AUTO distance and the colours of the line-colour switch.
        {"00 35 A0 1 1 -900 0 0 000 8", "", "00 35 A0 1 1 -900 0 0 000 8", "23"},
        {"00 35 A0 1 1 -900", "41", "00 35 A0 1 1 -900 0 0 000 8", "41"},
        {"00 35 A0 1 1 -900", "4", "00 35 A0 1 1 -900 0 0 000 8", "44"},
        {"00 35 A0 1 1 -900", "7", "00 35 A0 1 1 -900 0 0 000 8", "7"},  // no colour 7: as read
        {"00 1035 A0 1 1 -900", "41", "00 1035 A0 1 1 -900 0 0 000 8", ""},
        {"00 35 A0 1 1 60", "", "00 35 A0 1 1 60 0 0 000 8", ""},
        {"00 1035 A0 1 1 60 1", "", "00 1035 A0 1 1 60 1 0 000 8", ""},
        {"00 10035 A0 1 1 060 1", "", "00 10035 A0 1 1 60 1 0 000 8", ""},
        {"00 11035 A0 1 1 -60 1", "", "00 11035 A0 1 1 -60 1 0 000 8", ""},
        // A distance the slider cannot hold stays as read, and so do the fields after it.
        {"00 1035 A0 1 1 030 1", "", "00 1035 A0 1 1 030 1 0 000 8", ""},
        {"00 35 A0 1 1 20 1 2 123 12", "", "00 35 A0 1 1 20 1 2 123 12", ""},
        {"00 35 A0 1 1 -2000 1 2 123 12", "", "00 35 A0 1 1 -2000 1 2 123 12", "23"},
        // Check boxes, the cycle button and the packed field.
        {"00 35 A0 2 0", "", "00 35 A0 2 0 900 0 0 000 8", ""},
        {"00 35 A0 3 0", "", "00 35 A0 3 0 900 0 0 000 8", ""},
        {"00 35 A3 0 1 100 0 7 5 12", "", "00 35 A3 0 1 100 0 7 005 12", ""},
        {"00 35 A0 1 1 900 1 2 31", "", "00 35 A0 1 1 900 1 2 031 8", ""},
        {"00 35 A0 1 1 900 0 0 1234 9", "", "00 35 A0 1 1 900 0 0 1234 9", ""},
        {"00 35 A0 1 1 900 0 0 41", "", "00 35 A0 1 1 900 0 0 041 8", ""},
        {"00 35 A0 1 1 900 0 0 050 12", "", "00 35 A0 1 1 900 0 0 050 12", ""},
        {"00 35 A0 1 1 900 0 0 12x 12", "", "00 35 A0 1 1 900 0 0 12x 12", ""},
        // A field its control cannot hold stays as read, and the fields after it are read.
        {"11 35 a0 1 1 -500 1 1 111 8", "45", "11 35 a0 1 1 -500 1 1 111 8", "45"},
        {"-11 35 A0 1 1 -900 1 1 111 8", "45", "-11 35 A0 1 1 -900 1 1 111 8", "45"},
        {"11 35 A0 -1 1 -900 10 1.5 -111 8", "45", "11 35 A0 -1 1 -900 10 1.5 -111 8", "45"},
        {"11 35 A0 1 1 -900.5 1 1 111 8", "45", "11 35 A0 1 1 -900.5 1 1 111 8", "45"},
        {"11 35 A0 1 1 -900", "-45", "11 35 A0 1 1 -900 0 0 000 8", "-45"},
        {"11 35 A0 1 1 -900", "45.5", "11 35 A0 1 1 -900 0 0 000 8", "45.5"},
        // Field 10 is one token: a surplus field is ignored, not run into its number.
        {"00 35 A0 1 1 900 0 0 000 12 9", "", "00 35 A0 1 1 900 0 0 000 12", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.s_comm_0);
        setRead("S_COMM_0", c.s_comm_0);
        setRead("COM_RV_C", c.com_rv_c);
        setWritten("COM_RV_C", "");
        setWritten("S_COMM_0", "");
        openAndKeep("S_COMM_0");
        EXPECT_EQ(written("S_COMM_0"), c.written);
        EXPECT_EQ(written("COM_RV_C"), c.writtenColours);
    }
}

// A field held as read is written so until its own control moves; the fields after it are
// read, and COM_RV_C keeps its colours while the AUTO distance read is negative.
TEST_F(StartUpEditorTest, AHeldFieldEndsWithItsOwnControl) {
    setRead("S_COMM_0", "11 35 a0 1 1 -500 1 1 111 8");
    setRead("COM_RV_C", "45");
    openAndKeep("S_COMM_0", [&](Editor& e) {
        EXPECT_EQ(written("S_COMM_0"), "11 35 a0 1 1 -500 1 1 111 8");
        EXPECT_EQ(written("COM_RV_C"), "45");
        EXPECT_EQ(e.Cm用紙サイズ.text(), "A0");  // the design item
        e.Cb上書.click();
        EXPECT_EQ(written("S_COMM_0"), "11 35 a0 1 1 -500 1 2 111 8");
        e.Cm用紙サイズ.select(1);
        EXPECT_EQ(written("S_COMM_0"), "11 35 A3 1 1 -500 1 2 111 8");
    });

    // A COM_RV_C text the lists cannot hold stays until a list moves; then that list's colour
    // alone changes, and the other characters stay as read.
    setWritten("S_COMM_0", "");
    setWritten("COM_RV_C", "");
    setRead("S_COMM_0", "00 35 A0 1 1 -900");
    setRead("COM_RV_C", "-45");
    openAndKeep("S_COMM_0", [&](Editor& e) {
        EXPECT_EQ(written("COM_RV_C"), "-45");
        e.Scレイヤ.scrollTo(3);
        EXPECT_EQ(written("COM_RV_C"), "-45");
        EXPECT_EQ(e.Cm右ボタン.text().substr(0, 1), "5");
        e.Cm左ボタン.select(1);
        EXPECT_EQ(written("COM_RV_C"), "-15");
    });
}

TEST_F(StartUpEditorTest, RangeGroupsOfTheDragAmount) {
    setRead("S_COMM_0", "00 1035");
    openAndKeep("S_COMM_0", [&](Editor& e) {
        EXPECT_EQ(e.ChクロックOFF.value(), 1);
        EXPECT_EQ(e.ChクロックOFF.caption(), "クロックメニューを使用しない");
        EXPECT_FALSE(e.Chー値c.enabled());
        EXPECT_FALSE(e.Cm左ボタン.enabled());
        EXPECT_EQ(e.Sc移行.min(), 1020);
        EXPECT_EQ(e.Sc移行.max(), 1200);
        EXPECT_EQ(e.Frame1.caption(), "中心点読取等に移行する右ボタンドラッグ量");
    });
    setWritten("S_COMM_0", "");
    setRead("S_COMM_0", "00 -11035");
    openAndKeep("S_COMM_0", [&](Editor& e) {
        EXPECT_EQ(e.ChクロックOFF.value(), 1);
        EXPECT_EQ(e.Chコンボ.value(), 1);
        EXPECT_EQ(e.Chー値c.value(), 0);
        EXPECT_EQ(e.Sc移行.min(), 11020);
        EXPECT_EQ(e.Sc移行.max(), 11200);
    });
    EXPECT_EQ(written("S_COMM_0"), "00 -11035 A0 1 1 900 0 0 000 8");
}

// The opening moves the boxes of the drag amount's range group, whose interlock runs inside
// the parse of that amount: it raises the AUTO distance's minimum in no group, so a distance
// below twice the drag is kept alike in all of them. The first change of the drag raises it.
TEST_F(StartUpEditorTest, TheOpeningLeavesTheAutoDistanceMinimumAloneInEveryGroup) {
    struct Case {
        const char* drag;
        int dragTo;       // a longer drag the user then chooses
        int minimumThen;  // the AUTO distance's minimum after it
    };
    const Case cases[] = {{"35", 40, 80}, {"1035", 1040, 80}, {"10035", 10045, 90}, {"11035", 11050, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.drag);
        setWritten("S_COMM_0", "");
        setRead("S_COMM_0", std::string("00 ") + c.drag + " A0 1 1 60");
        openAndKeep("S_COMM_0", [&](Editor& e) {
            EXPECT_FALSE(e.QuietFlag);
            EXPECT_EQ(e.L移行.caption(), c.drag);
            EXPECT_EQ(e.ScAT切替.min(), 50);
            EXPECT_EQ(e.ScAT切替.value(), 60);
            EXPECT_EQ(e.LAT切替.caption(), "60");
            EXPECT_TRUE(e.Chー値.enabled());
            e.Sc移行.scrollTo(c.dragTo);
            EXPECT_EQ(e.ScAT切替.min(), c.minimumThen);
            EXPECT_EQ(e.LAT切替.caption(), std::to_string(c.minimumThen));
        });
    }
}

TEST_F(StartUpEditorTest, Interlocks) {
    setRead("S_COMM_0", "00 35 A0 1 1 100");
    openAndKeep("S_COMM_0", [&](Editor& e) {
        e.Chー値.click();
        EXPECT_EQ(written("S_COMM_0"), "00 35 A0 1 1 -100 0 0 000 8");
        EXPECT_EQ(written("COM_RV_C"), "23");
        EXPECT_TRUE(e.Cm左ボタン.enabled());
        EXPECT_TRUE(e.List1.hasFocus());

        e.Cm左ボタン.select(4);
        EXPECT_EQ(written("COM_RV_C"), "43");
        EXPECT_EQ(m.L書出値.caption(), "43");  // a colour pick shows the COM_RV_C row

        // Without the clock menu the drag amount moves to its 1000 group and COM_RV_C goes.
        e.ChクロックOFF.click();
        EXPECT_EQ(e.L移行.caption(), "1035");
        EXPECT_EQ(written("COM_RV_C"), "");
        EXPECT_FALSE(e.Cm右ボタン.enabled());
        EXPECT_EQ(e.Frame0.caption(), "AUTOモードクロックメニュー(1)(2)切替え距離（クロックメニューを使用しない場合無効）");
        e.ChクロックOFF.click();
        EXPECT_EQ(e.L移行.caption(), "35");
        EXPECT_EQ(written("COM_RV_C"), "43");
        EXPECT_EQ(e.Frame0.caption(), "AUTOモードクロックメニュー(1)(2)切替え距離（指定許容範囲 70 ～ 1000 ）");

        e.Chコンボ.click();
        EXPECT_EQ(e.L移行.caption(), "10035");
        EXPECT_EQ(e.Sc移行.largeChange(), 100);
        e.Chコンボ.click();

        // A longer drag raises the AUTO distance's minimum and the distance with it.
        e.Sc移行.scrollTo(60);
        EXPECT_EQ(e.LAT切替.caption(), "-120");
        e.Chー値c.click();
        EXPECT_EQ(e.L移行.caption(), "-60");

        e.Cb上書.click();
        e.Ch見込枠巾.click();
        e.Cm辺寸.select(4);
        e.Scレイヤ.scrollTo(11);
        e.ScFILE.scrollTo(16);
        EXPECT_EQ(written("S_COMM_0"), "0B -60 A0 1 1 -120 0 1 140 16");
    });
    EXPECT_EQ(written("COM_RV_C"), "43");
}

TEST_F(StartUpEditorTest, AFailedDragAmountLeavesTheWindowUsable) {
    setRead("S_COMM_0", "00 1010 A3");
    openAndKeep("S_COMM_0", [&](Editor& e) {
        EXPECT_EQ(written("S_COMM_0"), "00 1010 A3 1 1 900 0 0 000 8");
        EXPECT_FALSE(e.QuietFlag);
        // The boxes show the amount's group, whose range the slider takes.
        EXPECT_EQ(e.ChクロックOFF.value(), 1);
        EXPECT_EQ(e.Sc移行.min(), 1020);
        e.Sc移行.scrollTo(1100);
        EXPECT_EQ(e.L移行.caption(), "1100");
        // The combo box moves a drag amount that fits no group to the nearest end.
        e.L移行.setCaption("99999");
        e.Chコンボ.click();
        EXPECT_EQ(e.L移行.caption(), "11200");
    });
    EXPECT_EQ(written("S_COMM_0"), "00 11200 A3 1 1 900 0 0 000 8");

    // The "-" box waits while the amount stays as read; a box of the group ends that too.
    setWritten("S_COMM_0", "");
    setRead("S_COMM_0", "00 -19 A3");
    openAndKeep("S_COMM_0", [&](Editor& e) {
        EXPECT_EQ(e.L移行.caption(), "-19");
        EXPECT_EQ(e.Chー値c.value(), 1);
        EXPECT_FALSE(e.Chー値c.enabled());
        e.Sc移行.scrollTo(40);
        EXPECT_EQ(e.L移行.caption(), "-40");
        EXPECT_TRUE(e.Chー値c.enabled());
        EXPECT_EQ(written("S_COMM_0"), "00 -40 A3 1 1 900 0 0 000 8");
    });
    // The same for the AUTO distance: its "-" box waits, and a longer drag leaves it alone.
    setWritten("S_COMM_0", "");
    setRead("S_COMM_0", "00 35 A0 1 1 -20 1");
    openAndKeep("S_COMM_0", [&](Editor& e) {
        EXPECT_EQ(e.LAT切替.caption(), "-20");
        EXPECT_FALSE(e.Chー値.enabled());
        e.Sc移行.scrollTo(100);
        EXPECT_EQ(e.LAT切替.caption(), "-20");
        EXPECT_EQ(written("S_COMM_0"), "00 100 A0 1 1 -20 1 0 000 8");
        e.ScAT切替.scrollTo(300);
        EXPECT_EQ(e.LAT切替.caption(), "-300");
        EXPECT_TRUE(e.Chー値.enabled());
    });
    EXPECT_EQ(written("S_COMM_0"), "00 100 A0 1 1 -300 1 0 000 8");
    setWritten("S_COMM_0", "");
    setRead("S_COMM_0", "00 500 A3");
    openAndKeep("S_COMM_0", [&](Editor& e) {
        e.Chコンボ.click();
        EXPECT_EQ(e.L移行.caption(), "10200");
        EXPECT_TRUE(e.Chー値c.enabled());
    });
    EXPECT_EQ(written("S_COMM_0"), "00 10200 A3 1 1 900 0 0 000 8");
}

TEST_F(StartUpEditorTest, CancelRestoresBothRowsAndOnlyAMarkedHeader) {
    // COM_RV_C had a value of its own while S_COMM_0 had none: both come back.
    setRead("S_COMM_0", kDefault);
    setWritten("COM_RV_C", "41");
    m.MSFlexGrid1.setTextMatrix(headerRowOf(0), kColWrite, "◎一般設定");
    edit<Editor>("S_COMM_0", [&](Editor& e) {
        EXPECT_EQ(written("COM_RV_C"), "");  // not meaningful with a positive AUTO distance
        EXPECT_EQ(written("S_COMM_0"), kDefault);
        e.Cm編集終了[1].click();
    });
    EXPECT_EQ(written("S_COMM_0"), "");
    EXPECT_EQ(written("COM_RV_C"), "41");
    EXPECT_EQ(headerCell(0), "◎一般設定");

    m.MSFlexGrid1.setTextMatrix(headerRowOf(0), kColWrite, "");
    setWritten("S_COMM_0", "00   35");
    edit<Editor>("COM_RV_C", [&](Editor& e) {
        EXPECT_EQ(headerCell(0), "◎一般設定");
        e.Chー値.click();
        e.Cm編集終了[1].click();
    });
    EXPECT_EQ(written("S_COMM_0"), "00   35");
    EXPECT_EQ(written("COM_RV_C"), "41");
    EXPECT_EQ(headerCell(0), "");
}

TEST_F(StartUpEditorTest, OpeningOnComRvCShowsItsRow) {
    setRead("S_COMM_0", "00 35 A0 1 1 -900");
    setRead("COM_RV_C", "41");
    openAndKeep("COM_RV_C", [&](Editor& e) {
        EXPECT_EQ(state.ShowRow, findKeyRow(m.MSFlexGrid1, "COM_RV_C"));
        EXPECT_EQ(m.L書出値.caption(), "41");
        EXPECT_EQ(m.L既定値.caption(), "41");
        e.Scレイヤ.scrollTo(3);
        EXPECT_EQ(m.L書出値.caption(), "41");  // other controls leave the shown row
    });
}

TEST_F(StartUpEditorTest, HintsPanelAndRowsOnHover) {
    openAndKeep("S_COMM_0", [&](Editor& e) {
        e.Chー値c.mouseMove(10, 10);
        EXPECT_EQ(e.StBar.panelText(),
                  "-値はｸﾛｯｸﾒﾆｭｰに移行しても他方のボタンを押すとズーム操作。ｸﾛｯｸﾒﾆｭｰの他方ボタンクリックによるAP・PMの切替は不可");
        e.La[2].mouseMove(10, 10);
        EXPECT_EQ(e.StBar.panelText(), "起動時に表示されるレイヤーグループ番号を指定します");
        e.La[1].mouseMove(10, 10);
        EXPECT_EQ(e.StBar.panelText(), "起動時に表示されるレイヤー番号を指定します");

        // The panel comes with the AUTO distance's minus box and stays until the free area,
        // the panel itself or its text is touched.
        e.Chー値.mouseMove(10, 10);
        EXPECT_EQ(e.Fr.top(), 960);
        e.L移行.mouseMove(10, 10);
        EXPECT_EQ(e.StBar.panelText(), "");
        EXPECT_EQ(e.Fr.top(), 960);
        e.Lmes.mouseMove(10, 10);
        EXPECT_EQ(e.Fr.top(), 5200);
        e.Chー値.mouseMove(10, 10);
        e.mouseMove(10, 10);
        EXPECT_EQ(e.Fr.top(), 5200);
        EXPECT_EQ(e.StBar.panelText(), "「S_COMM_0」は（ ※ 起動時の[ JW_WIN.JWF ]でのみ有効 ）");

        TintValueCells(m.MSFlexGrid1);
        e.Frame2.mouseMove(10, 10);
        EXPECT_TRUE(rowShownWhite("COM_RV_C"));
        EXPECT_FALSE(rowShownWhite("S_COMM_0"));
        e.mouseMove(10, 10);
        EXPECT_TRUE(rowShownWhite("S_COMM_0"));
        EXPECT_FALSE(rowShownWhite("COM_RV_C"));
    });
}

TEST_F(StartUpEditorTest, Explanation) {
    expectNotice();
    openAndKeep("S_COMM_0", [](Editor& e) {
        e.Cm解説.click();
        EXPECT_TRUE(e.List1.hasFocus());
    });
    ASSERT_EQ(lastNotice().lines.size(), 94u);
    EXPECT_EQ(lastNotice().lines[1], "◎一般設定");
    EXPECT_EQ(lastNotice().lines[59], "S_COMM_0 =   00   35   A0    1    1  900    0    0    0    8 ");
    EXPECT_EQ(lastNotice().lines[93], "");
    EXPECT_EQ(lastNotice().caption, "◎一般設定　クリックで消えます");
}

TEST_F(StartUpEditorTest, Fields4And5SetTheirCaptions) {
    struct Case {
        const char* start;
        const char* layer;
        const char* shownLayer;
    };
    constexpr const char* kLayerOn = "1　基準線等で表示のみレイヤのデータを読み取る";
    constexpr const char* kLayerOff = "0　基準線等で表示のみレイヤのデータを読み取らない";
    constexpr const char* kShownOn = "1　表示のみレイヤの読取点を読み取る";
    constexpr const char* kShownOff = "0　表示のみレイヤの読取点を読み取らない";
    const Case cases[] = {
        {"00 35 A0 1 1", kLayerOn, kShownOn},
        {"00 35 A0 0 1", kLayerOff, kShownOn},
        {"00 35 A0 1 0", kLayerOn, kShownOff},
        {"00 35 A0 2 2", kLayerOff, kShownOff},  // the dimmed state shows the unticked text
        {"00 35 A0 0", kLayerOff, kShownOn},     // field 5 absent: its design caption
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        setRead("S_COMM_0", c.start);
        setWritten("S_COMM_0", "");
        openAndKeep("S_COMM_0", [&](Editor& e) {
            EXPECT_EQ(e.Chレイヤー読取.caption(), c.layer);
            EXPECT_EQ(e.Ch表示レイヤの読取.caption(), c.shownLayer);
        });
    }
}

}  // namespace
}  // namespace pelko
