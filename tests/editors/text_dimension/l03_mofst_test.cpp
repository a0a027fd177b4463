#include "editors/text_dimension/L03_MOFST.h"

#include <gtest/gtest.h>

#include "editors/editor_fixture.h"

namespace pelko {
namespace {

using Editor = L03_MOFST;
constexpr const char* kDefault = "0 -1.00 0.00 0.00 -1.00 0.00 1.00 0";

class MofstEditorTest : public testing::EditorFixture {};

TEST_F(MofstEditorTest, StartTextsAndWrittenTexts) {
    struct Case {
        const char* start;
        const char* written;
    };
    const Case cases[] = {
        {"", kDefault},
        {"0  -1.0  0.0  0.0 -1.0  0.0  1.0  0", kDefault},
        {"1", "1 -1.00 0.00 0.00 -1.00 0.00 1.00 0"},
        {"1 0.5", "1 0.50 0.00 0.00 -1.00 0.00 1.00 0"},
        // A number a box refuses stays as read, and the later fields are still read.
        {"10 0 0 0 0 0 0 1", "10 0.00 0.00 0.00 0.00 0.00 0.00 1"},
        {"10", "10 -1.00 0.00 0.00 -1.00 0.00 1.00 0"},
        {"-1 -1.00 0.00 0.00 -1.00 0.00 1.00 1", "-1 -1.00 0.00 0.00 -1.00 0.00 1.00 1"},
        {"1.5 -1.00 0.00 0.00 -1.00 0.00 1.00 1.5", "1.5 -1.00 0.00 0.00 -1.00 0.00 1.00 1.5"},
        {"1 -1.00 0.00 0.00 -1.00 0.00 1.00 -1", "1 -1.00 0.00 0.00 -1.00 0.00 1.00 -1"},
        // Surplus fields are ignored, never run together into one number.
        {"0 0 0 0 0 0 0 1 1", "0 0.00 0.00 0.00 0.00 0.00 0.00 1"},
        {"2 1.255 -5 5 x 0.1 4 1", "2 1.255 -5.00 5.00 x 0.10 4.00 1"},
        {"1 0.125 0.5 -0.001 0 0 0 0", "1 0.125 0.50 -0.001 0.00 0.00 0.00 0"},
        // Offsets the bar cannot show are written as read.
        {"1 7.5 0 0 0 0 0 0", "1 7.50 0.00 0.00 0.00 0.00 0.00 0"},
        {"1 abc 0 0 0 0 0 0", "1 abc 0.00 0.00 0.00 0.00 0.00 0"},
        {"0 0 0 0 0 0 0 3", "0 0.00 0.00 0.00 0.00 0.00 0.00 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        EXPECT_EQ(writtenAtOpening<Editor>("MOFST", c.start), c.written);
    }
}

// Offsets a short text does not reach are written in the format they are read in, so that the
// editor opened on what it wrote writes it again unchanged.
TEST_F(MofstEditorTest, AShortTextRoundTrips) {
    const std::string first = writtenAtOpening<Editor>("MOFST", "0 -1.00 0.00 0.00 -1.0025");
    EXPECT_EQ(first, "0 -1.00 0.00 0.00 -1.0025 0.00 1.00 0");
    EXPECT_EQ(writtenAtOpening<Editor>("MOFST", first), first);
}

TEST_F(MofstEditorTest, TheBarEditsTheChosenOffset) {
    setRead("MOFST", "1 7.5 0.25 0 0 0 0 1");
    setWritten("MOFST", "");
    edit<Editor>("MOFST", [&](Editor& e) {
        EXPECT_EQ(e.Chずれ.caption(), "1　文字基準点のずれを使用する");
        EXPECT_EQ(e.Ch記憶.caption(), "1　文字の基準点を記憶し文字変更等でその基準点に読取り ON");
        EXPECT_EQ(e.Scz.value(), 10);  // 7.50 is beyond the bar: it stays as designed
        EXPECT_EQ(e.Lz[0].backColor(), platform::rgb(250, 250, 250));
        e.Opz[1].click();
        EXPECT_EQ(e.Scz.value(), 25);
        EXPECT_EQ(e.Lz[0].backColor(), platform::rgb(224, 224, 224));
        EXPECT_EQ(e.Lz[1].backColor(), platform::rgb(250, 250, 250));
        e.Scz.scrollTo(-3);
        EXPECT_EQ(e.Lz[1].caption(), "-0.03");
        EXPECT_EQ(written("MOFST"), "1 7.50 -0.03 0.00 0.00 0.00 0.00 1");
        EXPECT_EQ(m.L書出値.caption(), "1 7.50 -0.03 0.00 0.00 0.00 0.00 1");
        e.Scz.scrollTo(-2);
        EXPECT_EQ(written("MOFST"), "1 7.50 -0.02 0.00 0.00 0.00 0.00 1");
        e.Opz[0].mouseDown(10, 10);
        EXPECT_TRUE(e.List1.hasFocus());
        e.Opz[0].click();
        e.Scz.scrollTo(500);
        EXPECT_EQ(written("MOFST"), "1 5.00 -0.02 0.00 0.00 0.00 0.00 1");
        e.Chずれ.click();
        e.Ch記憶.click();
        EXPECT_EQ(e.Ch記憶.caption(), "0　文字の基準点を記憶し文字変更等でその基準点に読取り OFF");
        EXPECT_EQ(written("MOFST"), "0 5.00 -0.02 0.00 0.00 0.00 0.00 0");
        e.Cm編集終了[1].click();
    });
    EXPECT_EQ(written("MOFST"), "");
    EXPECT_EQ(headerCell(12), "");
}

// A box that held its field as read writes what the user makes of it once clicked; the other
// held box keeps its text.
TEST_F(MofstEditorTest, ClickingAHeldBoxEndsItsHoldAlone) {
    setRead("MOFST", "10 0 0 0 0 0 0 3");
    setWritten("MOFST", "");
    edit<Editor>("MOFST", [&](Editor& e) {
        EXPECT_EQ(e.Chずれ.value(), 0);
        EXPECT_EQ(written("MOFST"), "10 0.00 0.00 0.00 0.00 0.00 0.00 3");
        e.Scz.scrollTo(25);
        EXPECT_EQ(written("MOFST"), "10 0.25 0.00 0.00 0.00 0.00 0.00 3");
        e.Chずれ.click();
        EXPECT_EQ(written("MOFST"), "1 0.25 0.00 0.00 0.00 0.00 0.00 3");
        e.Cm編集終了[0].click();
    });
    EXPECT_EQ(written("MOFST"), "1 0.25 0.00 0.00 0.00 0.00 0.00 3");
}

TEST_F(MofstEditorTest, NotePanelAndExplanation) {
    expectNotice();
    openAndKeep<Editor>("MOFST", [&](Editor& e) {
        EXPECT_EQ(e.Frame1.top(), 3500);
        e.Ch記憶.mouseMove(10, 10);
        EXPECT_EQ(e.Frame1.top(), 350);
        EXPECT_TRUE(e.Lmes.caption().starts_with("この設定はﾌﾟﾛﾌｨｰﾙﾌｧｲﾙに記録されない。\r※文字ｺﾏﾝﾄﾞのとき"));
        e.Frame1.mouseMove(10, 10);
        EXPECT_EQ(e.Frame1.top(), 3500);
        e.Ch記憶.mouseMove(10, 10);
        e.mouseMove(10, 10);
        EXPECT_EQ(e.Frame1.top(), 3500);
        e.Cm解説.click();
    });
    const auto& lines = lastNotice().lines;
    ASSERT_EQ(lines.size(), 27u);
    EXPECT_EQ(lines[1], "◎文字サイズ・文字色設定");
    EXPECT_EQ(lines[24], "MOFST =    0  -1.0  0.0  0.0 -1.0  0.0  1.0  0");
    EXPECT_EQ(lines[26], "");
}

}  // namespace
}  // namespace pelko
