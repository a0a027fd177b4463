#include "editors/layers/S01_COM_LAY00_TO_COM_LAY41.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "editors/editor_fixture.h"
#include "editors/framework/highlight.h"

namespace pelko {
namespace {

using Editor = S01_COM_LAY00_TO_COM_LAY41;
const std::array<std::string, 6> kKeys{"COM_LAY00", "COM_LAY01", "COM_LAY11", "COM_LAY21", "COM_LAY31", "COM_LAY41"};
const std::string kTenZeros = "00 00 00 00 00 00 00 00 00 00";

class ComLayEditorTest : public testing::EditorFixture {
protected:
    void clearAll() {
        for (const std::string& k : kKeys) {
            setRead(k, "");
            setWritten(k, "");
        }
        m.MSFlexGrid1.setTextMatrix(headerRowOf(23), kColWrite, "");
    }
    std::array<std::string, 6> writtenAll() {
        std::array<std::string, 6> out;
        for (std::size_t i = 0; i < kKeys.size(); ++i) out[i] = written(kKeys[i]);
        return out;
    }
};

TEST_F(ComLayEditorTest, StartTextsAndTextsWrittenAtOpening) {
    struct Case {
        const char* key;
        const char* start;
        std::string written;
        // The key double-clicked. Opened on COM_LAY00 no command is chosen; opened on a block
        // its first command is, and the slider takes that command's code.
        const char* opened = "COM_LAY00";
    };
    const Case cases[] = {
        {"COM_LAY41", "", "F1 00 00"},
        {"COM_LAY01", "", kTenZeros},
        {"COM_LAY11", "01 02", "01 02 00 00 00 00 00 00 00 00"},
        {"COM_LAY41", "10 20 30 40", "10 20 30"},
        // Codes are kept as they stand while their command is not chosen.
        {"COM_LAY21", "f1  3 ZZ", "f1 3 ZZ 00 00 00 00 00 00 00"},
        {"COM_LAY00", "", "1 1 0"},
        {"COM_LAY00", "0", "0 1 0"},
        {"COM_LAY00", "0 0 1 1", "0 0 1"},
        // Blanks in a row are one separator, as in every other key.
        {"COM_LAY00", "1  0 1", "1 0 1"},
        // A number a box refuses stays as read; the boxes after it are still read.
        {"COM_LAY00", "0 5 1", "0 5 1"},
        {"COM_LAY00", "-1 0 1", "-1 0 1"},
        {"COM_LAY00", "2 0 0", "2 0 0"},
        {"COM_LAY00", "1.5 1 0.5", "1.5 1 0.5"},  // and so does one with decimals
        // A chosen code the slider cannot show stays as read; one it can show is written
        // in the slider's two-digit form.
        {"COM_LAY01", "-11 11", "-11 11 00 00 00 00 00 00 00 00", "COM_LAY01"},
        {"COM_LAY11", "11.5 11", "11.5 11 00 00 00 00 00 00 00 00", "COM_LAY11"},
        {"COM_LAY41", "Ｆ1 11 11", "Ｆ1 11 11", "COM_LAY41"},
        {"COM_LAY41", "ZZ 11 11", "ZZ 11 11", "COM_LAY41"},
        {"COM_LAY41", "f1 11 11", "F1 11 11", "COM_LAY41"},
        {"COM_LAY21", "e 11", "0E 11 00 00 00 00 00 00 00 00", "COM_LAY21"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " \"" + c.start + "\"");
        clearAll();
        setRead(c.key, c.start);
        openAndKeep<Editor>(c.opened);
        EXPECT_EQ(written(c.key), c.written);
    }
}

TEST_F(ComLayEditorTest, ChoosingCommandsAndMovingTheSlider) {
    clearAll();
    setRead("COM_LAY31", "f1 3 ZZ 1FF");
    edit<Editor>("COM_LAY31", [&](Editor& e) {
        // The double-clicked block chooses its first command: 測定, code f1.
        EXPECT_TRUE(e.Option1[30].value());
        EXPECT_EQ(e.sc.value(), 241);
        EXPECT_EQ(written("COM_LAY31"), "F1 3 ZZ 1FF 00 00 00 00 00 00");
        EXPECT_EQ(state.ShowRow, findKeyRow(m.MSFlexGrid1, "COM_LAY31"));
        EXPECT_TRUE(rowShownWhite("COM_LAY31"));
        EXPECT_EQ(m.L書出値.font().size, 18);
        EXPECT_EQ(m.L書出値.caption(), "F1 3 ZZ 1FF 00 00 00 00 00 00");
        EXPECT_EQ(e.Label2[30].backColor(), platform::rgb(224, 224, 224));
        EXPECT_EQ(e.Label2[0].backColor(), platform::rgb(192, 192, 192));

        // A code reading as the slider's value keeps its text and writes nothing.
        e.sc.scrollTo(3);
        e.Option1[31].click();
        EXPECT_EQ(e.Label2[31].caption(), "3");
        EXPECT_EQ(written("COM_LAY31"), "03 3 ZZ 1FF 00 00 00 00 00 00");
        // A code that is no hexadecimal number, or one beyond FF, leaves the slider and
        // stays as read until the slider moves.
        e.Option1[32].click();
        EXPECT_EQ(e.sc.value(), 3);
        EXPECT_EQ(e.Label2[32].caption(), "ZZ");
        e.Option1[33].click();
        EXPECT_EQ(e.sc.value(), 3);
        EXPECT_EQ(e.Label2[33].caption(), "1FF");
        e.sc.scrollTo(0x2E);
        EXPECT_EQ(written("COM_LAY31"), "03 3 ZZ 2E 00 00 00 00 00 00");

        // Another block: its row is shown and written.
        TintValueCells(m.MSFlexGrid1);
        e.Option1[41].mouseDown(10, 10);
        EXPECT_TRUE(e.List1.hasFocus());
        e.Option1[41].click();
        EXPECT_TRUE(rowShownWhite("COM_LAY41"));
        e.sc.scrollTo(0x10);
        EXPECT_EQ(written("COM_LAY41"), "F1 10 00");
        EXPECT_EQ(m.L書出値.caption(), "F1 10 00");

        // The switches of COM_LAY00 write their row and show it at the larger size.
        e.Ch円.click();
        EXPECT_EQ(e.Ch円.caption(), "1　AUTOモードの線・円・コーナー等の作図・編集のときレイヤを変更する");
        EXPECT_EQ(written("COM_LAY00"), "1 1 1");
        EXPECT_EQ(m.L書出値.font().size, 20);
        EXPECT_TRUE(rowShownWhite("COM_LAY00"));
        e.Ch線色.click();
        EXPECT_EQ(e.Ch線色.caption(), "0　コマンド選択のレイヤ変更による線色・線種変更をしない");
        EXPECT_EQ(written("COM_LAY00"), "0 1 1");
        e.Cm編集終了[0].click();
    });
    EXPECT_EQ(written("COM_LAY41"), "F1 10 00");
}

TEST_F(ComLayEditorTest, OpeningOnComLay00ShowsItsRowAndKeepsCommandOne) {
    clearAll();
    edit<Editor>("COM_LAY00", [&](Editor& e) {
        EXPECT_EQ(state.ShowRow, findKeyRow(m.MSFlexGrid1, "COM_LAY00"));
        EXPECT_EQ(m.L書出値.font().size, 20);
        EXPECT_EQ(m.L書出値.caption(), "1 1 0");
        EXPECT_EQ(e.sc.value(), 3);
        // The slider first writes into command 1's code.
        e.sc.scrollTo(0x0E);
        EXPECT_EQ(written("COM_LAY01"), "0E 00 00 00 00 00 00 00 00 00");
        e.Cm編集終了[0].click();
    });
}

TEST_F(ComLayEditorTest, CancelRestoresAllSixRowsAndTheHeader) {
    clearAll();
    setWritten("COM_LAY11", "1  2");
    edit<Editor>("COM_LAY01", [&](Editor& e) {
        EXPECT_EQ(state.CancelBuffer.size(), 6u);
        EXPECT_EQ(writtenAll(), (std::array<std::string, 6>{"1 1 0", kTenZeros, "1 2 00 00 00 00 00 00 00 00",
                                                            kTenZeros, kTenZeros, "F1 00 00"}));
        EXPECT_EQ(headerCell(23), "◎コマンドごとのレイヤグループとレイヤ既定値設定");
        e.sc.scrollTo(7);
        e.Cm編集終了[1].click();
    });
    EXPECT_EQ(writtenAll(), (std::array<std::string, 6>{"", "", "1  2", "", "", ""}));
    EXPECT_EQ(headerCell(23), "");
}

TEST_F(ComLayEditorTest, Explanation) {
    expectNotice();
    edit<Editor>("COM_LAY21", [](Editor& e) {
        e.Cm解説.click();
        e.Cm編集終了[0].click();
    });
    const auto& lines = lastNotice().lines;
    ASSERT_EQ(lines.size(), 55u);
    EXPECT_EQ(lines[1], "◎コマンドごとのレイヤグループとレイヤ既定値設定");
    EXPECT_EQ(lines[47], std::string(46, ' '));
    EXPECT_EQ(lines[50], "COM_LAY41= F1    00       00     ");
    EXPECT_EQ(lastNotice().caption, "◎コマンドごとのレイヤグループとレイヤ既定値設定　クリックで消えます");
}

}  // namespace
}  // namespace pelko
