#include "editors/features/X01_TNKZ_SET.h"

#include <gtest/gtest.h>

#include "editors/editor_fixture.h"

namespace pelko {
namespace {

using Editor = X01_TNKZ_SET;
constexpr const char* kKey = "TNKZ_SET";
constexpr const char* kDefault = "25 1 0 153 302 20 11 201 100";
constexpr int kItem = 29;

class SkyMapSettingsTest : public testing::EditorFixture {
protected:
    std::string opened(const std::string& start, const std::function<void(Editor&)>& check = {}) {
        return writtenAtOpening<Editor>(kKey, start, check);
    }
};

TEST_F(SkyMapSettingsTest, StartTextsAndWrittenTexts) {
    struct Case {
        const char* start;
        const char* written;
    };
    const Case cases[] = {
        {"", kDefault},
        {"25     1     0     3     2    20   11    201    100", kDefault},
        {"25 1001 1 987 1010 100 99 10009 500", "25 1001 1 987 1010 100 99 10009 500"},
        // A small radius read from the key stays as read; only the bar's steps skip 1 to 9.
        {"1 1 0 153 302 20 11 201 100", "1 1 0 153 302 20 11 201 100"},
        {"9 1 0 153 302 20 11 201 100", "9 1 0 153 302 20 11 201 100"},
        {"5 1 0 153 302 20 11 201 100", "5 1 0 153 302 20 11 201 100"},
        // Packed fields set the options their length reaches, from the last digit.
        {"25 10 0 153 302 20 11 201 100", "25 10 0 153 302 20 11 201 100"},
        {"25 0 0 153 302 20 11 201 100", "25 0 0 153 302 20 11 201 100"},
        {"25 0110 0 153 302 20 11 201 100", "25 110 0 153 302 20 11 201 100"},
        {"25 1 0 7 302 20 11 201 100", "25 1 0 157 302 20 11 201 100"},
        {"25 1 0 48 302 20 5 201 100", "25 1 0 148 302 20 15 201 100"},
        {"25 1 0 153 5 20 11 201 100", "25 1 0 153 305 20 11 201 100"},
        {"25 1 0 153 302", kDefault},  // read the same whether or not fields follow
        {"40 1 1 753 1010 50", "40 1 1 753 1010 50 11 201 100"},
        // The threshold: a one-digit field is the colour alone; the digits before it stay as read.
        {"25 1 0 153 302 20 11 1 100", "25 1 0 153 302 20 11 1 100"},
        {"25 1 0 153 302 20 11 0201 100", "25 1 0 153 302 20 11 0201 100"},
        {"25 1 0 153 302 20 11 01 100", "25 1 0 153 302 20 11 1 100"},
        // A refused value stays as read; the later fields are still read.
        {"40 1 1 703 1010 50 99 9 300", "40 1 1 703 1010 50 99 9 300"},
        {"40 1 1 753 11 50 99 9 300", "40 1 1 753 11 50 99 9 300"},
        {"40 1 1 753 1110 50 99 9 300", "40 1 1 753 1110 50 99 9 300"},
        {"40 1201 1 753 1010 50 99 9 300", "40 1201 1 753 1010 50 99 9 300"},
        {"40 1 2 753 1010 50 99 9 300", "40 1 2 753 1010 50 99 9 300"},
        {"40 1 1 753 1010 0 99 9 300", "40 1 1 753 1010 0 99 9 300"},
        {"40 1 1 753 1010 50 99 10019 300", "40 1 1 753 1010 50 99 10019 300"},
        {"40 1 1 753 1010 50 99 9 5", "40 1 1 753 1010 50 99 9 5"},
        {"600 1 1 753 1010 50 99 9 300", "600 1 1 753 1010 50 99 9 300"},
        {"99999 1 1 753 1010 50 99 9 300", "99999 1 1 753 1010 50 99 9 300"},
        {"25 -1 -1 -153 -302 -20 -11 -201 -100", "25 -1 -1 -153 -302 -20 -11 -201 -100"},
        {"25 1 1 1000 302 20 100 1000 1000", "25 1 1 1000 302 20 100 1000 1000"},
        // A bar's value with decimals, which the bar would take only rounded.
        {"25.5 1 1 153 302 20 11 201 100", "25.5 1 1 153 302 20 11 201 100"},
        {"25 1 1 153 302 20.5 11 201 100", "25 1 1 153 302 20.5 11 201 100"},
        {"25 1 1 153 302 20 11 201 100.5", "25 1 1 153 302 20 11 201 100.5"},
        // What follows the ninth field is ignored.
        {"25 1 0 153 302 20 11 201 100 7", kDefault},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        EXPECT_EQ(opened(c.start), c.written);
    }
}

TEST_F(SkyMapSettingsTest, OpeningShowsTheFieldsInTheControls) {
    opened("25 1001 1 987 1010 100 99 10009 500", [](Editor& e) {
        EXPECT_EQ(e.Lハッチ線.caption(), "10.0");
        EXPECT_EQ(e.L線角.caption(), "1000");
        EXPECT_EQ(e.HS線角.value(), 1000);
        EXPECT_EQ(e.Ch作図指定.caption(), "1　天空図に建物位置確認表の作図 指定");
        EXPECT_EQ(e.Ch面積.caption(), "0　天空図の面積表示 無指定");
        EXPECT_EQ(e.Ch建物位置.caption(), "1　天空図全ての建物位置(構成線の端部)を表示");
        EXPECT_EQ(e.Cm表示文字種.text(), "10");
        EXPECT_EQ(e.Cm文字種.text(), "10");
        EXPECT_EQ(e.L半径.caption(), "500");
    });
    opened("25 10 0 153 302 20 11 1 100", [](Editor& e) {
        EXPECT_EQ(e.Ch面積.value(), 1);
        EXPECT_EQ(e.Ch測定面.value(), 0);
        EXPECT_EQ(e.Ch測定面.caption(), "0　天空図の測定面高表示 無指定");
        EXPECT_EQ(e.Ch作図指定.value(), 0);
        EXPECT_EQ(e.HS線角.value(), 0);
        EXPECT_EQ(e.L線角.caption(), "");
        EXPECT_EQ(e.Cm目盛線色.text(), "1");
    });
    // Unread boxes keep their design captions.
    opened("25", [](Editor& e) { EXPECT_EQ(e.Ch建物位置.caption(), "0　天空図上部の建物位置(構成線端部)を表示"); });
    // A hatch interval the bar refuses: the label shows it in degrees, the bar its nearest step.
    const struct {
        const char* interval;
        const char* shown;
        int bar;
    } held[] = {{"150", "15.0", 100}, {"0", "0.0", 1}, {"15.5", "1.55", 16}, {"-3", "-0.3", 1}, {"x", "x", 20}};
    for (const auto& h : held) {
        SCOPED_TRACE(h.interval);
        opened(std::string("25 1 0 3 2 ") + h.interval + " 11 201 100", [&](Editor& e) {
            EXPECT_EQ(e.Lハッチ線.caption(), h.shown);
            EXPECT_EQ(e.Scハッチ線.value(), h.bar);
        });
    }
}

TEST_F(SkyMapSettingsTest, ControlsWriteAtOnce) {
    openAndKeep<Editor>(kKey, [&](Editor& e) {
        EXPECT_EQ(written(kKey), kDefault);
        e.Sc円半径.setFocus();
        e.Sc円半径.scrollTo(0);
        e.Sc円半径.stepBy(1);  // 0 -> 1 steps over to 10
        EXPECT_EQ(e.Sc円半径.value(), 10);
        EXPECT_EQ(written(kKey), "10 1 0 153 302 20 11 201 100");
        e.Sc円半径.stepBy(-1);  // 10 -> 9 steps over to 0
        EXPECT_EQ(written(kKey), "0 1 0 153 302 20 11 201 100");
        EXPECT_TRUE(e.Sc円半径.hasFocus());  // the bar keeps the focus
        e.Sc円半径.scrollTo(4);  // dragging reaches 2 to 8
        EXPECT_EQ(e.L円半径.caption(), "4");
        e.Sc円半径.scrollTo(9);  // 9 steps over to 0 however the user reaches it
        EXPECT_EQ(e.L円半径.caption(), "0");
        e.Sc円半径.scrollTo(4);

        e.Ch計算指定.click();
        EXPECT_EQ(e.Ch計算指定.caption(), "1　天空図の高精度計算 指定 ");
        EXPECT_TRUE(e.List1.hasFocus());
        e.Ch測定面.click();
        e.Ch建物位置.click();
        EXPECT_EQ(written(kKey), "4 100 1 153 302 20 11 201 100");

        e.Cm分点色.select(8);
        e.Cm表示文字種.select(9);
        e.Cm文字種.select(0);
        e.Cmハッチ色.select(6);
        e.Cm目盛線色.select(3);
        EXPECT_EQ(written(kKey), "4 100 1 953 1001 20 17 204 100");

        e.Scハッチ線.scrollTo(1);
        EXPECT_EQ(e.Lハッチ線.caption(), "0.1");
        e.HS線角.scrollTo(0);  // no threshold: the colour digit alone
        EXPECT_EQ(e.L線角.caption(), "0");
        EXPECT_TRUE(e.List1.hasFocus());
        e.Sc半径.scrollTo(250);
        EXPECT_EQ(written(kKey), "4 100 1 953 1001 1 17 4 250");
        e.HS線角.scrollTo(35);
        EXPECT_EQ(written(kKey), "4 100 1 953 1001 1 17 354 250");
    });
    EXPECT_EQ(written(kKey), "4 100 1 953 1001 1 17 354 250");
}

TEST_F(SkyMapSettingsTest, ARadiusOfNineReadStaysUntilTheBarMoves) {
    setRead(kKey, "9 1 0 153 302 20 11 201 100");
    setWritten(kKey, "");
    openAndKeep<Editor>(kKey, [&](Editor& e) {
        EXPECT_EQ(e.Sc円半径.value(), 9);
        EXPECT_EQ(e.L円半径.caption(), "9");
        e.Sc円半径.stepBy(1);
        EXPECT_EQ(written(kKey), "10 1 0 153 302 20 11 201 100");
        e.Sc円半径.scrollTo(1);  // a step from 0 and the thumb dragged to 1 both give 10
        EXPECT_EQ(e.Sc円半径.value(), 10);
    });
}

// The first move from a radius of 1 to 9 read from the key goes on to 0 downwards and to 10
// upwards: the window calls 1 to 9 no radius.
TEST_F(SkyMapSettingsTest, AMoveFromASmallRadiusReadGoesToZeroOrTen) {
    for (const char* radius : {"9", "5", "1"}) {
        SCOPED_TRACE(radius);
        for (int step : {-1, 1}) {
            setRead(kKey, std::string(radius) + " 1 0 153 302 20 11 201 100");
            setWritten(kKey, "");
            openAndKeep<Editor>(kKey, [&](Editor& e) {
                e.Sc円半径.stepBy(step);
                EXPECT_EQ(written(kKey), std::string(step < 0 ? "0" : "10") + " 1 0 153 302 20 11 201 100") << step;
            });
        }
    }
}

// A refused field is written as read until its own control moves.
TEST_F(SkyMapSettingsTest, MovingAControlEndsTheHoldOfItsFieldAlone) {
    setRead(kKey, "-25 1 1 153 302 20 11 201 1000");
    setWritten(kKey, "");
    openAndKeep<Editor>(kKey, [&](Editor& e) {
        EXPECT_EQ(e.L円半径.caption(), "-25");  // shown as read
        e.Sc半径.scrollTo(250);
        EXPECT_EQ(written(kKey), "-25 1 1 153 302 20 11 201 250");
        e.Sc円半径.scrollTo(40);
        EXPECT_EQ(written(kKey), "40 1 1 153 302 20 11 201 250");
    });
}

TEST_F(SkyMapSettingsTest, CancelRestoresTheRowAndTheHeader) {
    struct Case {
        const char* toWrite;
        const char* header;
    };
    // An empty value to write comes back empty; a header that held a value keeps it.
    for (const Case& c : {Case{"", ""}, Case{"30 1 0 153 302 20 11 201 100", "kept"}}) {
        SCOPED_TRACE(c.toWrite);
        setWritten(kKey, c.toWrite);
        m.MSFlexGrid1.setTextMatrix(headerRowOf(kItem), kColWrite, c.header);
        edit<Editor>(kKey, [&](Editor& e) {
            EXPECT_NE(headerCell(kItem), "");
            e.Sc半径.scrollTo(300);
            EXPECT_NE(written(kKey), c.toWrite);
            e.Cm編集終了[1].click();
        });
        EXPECT_EQ(written(kKey), c.toWrite);
        EXPECT_EQ(headerCell(kItem), c.header);
    }
}

TEST_F(SkyMapSettingsTest, Explanation) {
    expectNotice();
    openAndKeep<Editor>(kKey, [](Editor& e) { e.Cm解説.click(); });
    const auto& lines = lastNotice().lines;
    ASSERT_EQ(lines.size(), 71u);
    EXPECT_EQ(lines[1], "◎天空図関係の設定（環境設定ファイルへの書出は行われない）");
    EXPECT_EQ(lines[65], "TNKZ_SET= 25     1     0     3   302    20   11   201   100");
    EXPECT_EQ(lines[70], "");
    EXPECT_EQ(lastNotice().selected, 1);
    EXPECT_EQ(lastNotice().caption, "◎天空図関係の設定（環境設定ファイルへの書出は行われない）　クリックで消えます");
}

}  // namespace
}  // namespace pelko
