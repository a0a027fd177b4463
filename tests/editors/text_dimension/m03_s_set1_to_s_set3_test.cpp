/*
 * Tests the editor over S_SET1, S_SET2 and S_SET3. The open helper seeds all three keys with
 * nothing written, so the editor's opening writes each key in its own number format. Afterwards,
 * each control writes only the key it belongs to and moves the grid's shown row there. Refused
 * fields and values between a bar's steps stay as read. Colour bars change range with their type
 * box and skip some values. Frame hovering highlights a key once armed by the form.
 */
#include "editors/text_dimension/M03_S_SET1_TO_S_SET3.h"

#include <gtest/gtest.h>

#include "editors/editor_fixture.h"
#include "editors/framework/highlight.h"

namespace pelko {
namespace {

using Editor = M03_S_SET1_TO_S_SET3;
// Values written for each key when nothing is read; also used to check that an untouched key keeps
// its default.
constexpr const char* kSet1 = "2 1 1 0 0.0";
constexpr const char* kSet2 = "3.0 15.0 0 0.75 0";
constexpr const char* kSet3 = "5.0 10.0 0.0 5.0 3.0 0.0";

class SSetLineEditorTest : public testing::EditorFixture {
protected:
    // Opens the editor on the three read values (no value to write) and keeps what it wrote.
    void open(const char* set1, const char* set2, const char* set3,
              const std::function<void(Editor&)>& check = {}, const std::string& key = "S_SET2") {
        // Both the read and the written value of every key are reset, so what is written comes
        // from this opening alone.
        const char* keys[] = {"S_SET1", "S_SET2", "S_SET3"};
        const char* reads[] = {set1, set2, set3};
        for (int i = 0; i < 3; ++i) {
            setRead(keys[i], reads[i]);
            setWritten(keys[i], "");
        }
        // The key argument picks the key the editor opens on, and with it the value the label
        // shows; it defaults to S_SET2.
        openAndKeep<Editor>(key, check);
    }
};

// Example from the second case: S_SET2 "4" writes "4.0 15.0 0 0.75 0", with the first field given
// one decimal and the rest defaulted. S_SET3 "1 2 3" gains the defaults 5.0, 3.0 and 0.0.
TEST_F(SSetLineEditorTest, StartTextsAndWrittenTexts) {
    struct Case {
        const char* start[3];
        const char* written[3];
    };
    const Case cases[] = {
        {{"", "", ""}, {kSet1, kSet2, kSet3}},
        {{"25 13 9 1 2.5", "4", "1 2 3"}, {"25 13 9 1 2.5", "4.0 15.0 0 0.75 0", "1.0 2.0 3.0 5.0 3.0 0.0"}},
        // A refused field, or a value between a bar's steps, stays as read; the later fields and
        // the other keys are still read.
        {{"20 1 1 0 0.0", "3.0 0.5 0 0.75 0", "-100.1 0 0 0 0 0"},
         {"20 1 1 0 0.0", "3.0 0.5 0 0.75 0", "-100.1 0.0 0.0 0.0 0.0 0.0"}},
        {{"3 0 5 1 1", "3.0 15.0 3 0.5 1", "5 10 0 5 3 25"},
         {"3 0 5 1 1.0", "3.0 15.0 3 0.50 1", "5.0 10.0 0.0 5.0 3.0 25"}},
        {{"99 11 100 2 20.0", "2.5 20.0", "-100.0 200.0 -0.5 0.0 200.0 20.0"},
         {"99 11 100 2 20.0", "2.5 20.0 0 0.75 0", "-100.0 200.0 -0.5 0.0 200.0 20.0"}},
        {{"2 1 1 7 0.5", "3.0 15.0 2 0.75 1", ""}, {"2 1 1 7 0.5", "3.0 15.0 2 0.75 1", kSet3}},
        {{"2 1 1 0", "0.25 45 1 0.125 0", ""}, {kSet1, "0.25 45.0 1 0.125 0", kSet3}},
        {{"1 2 3 2 20.0 5", "0.75 1 0 100 1 1", "5 10 0 5 3 0 7"},                       // surplus ignored
         {"1 2 3 2 20.0", "0.75 1.0 0 100.00 1", kSet3}},
        {{"1  2   3", "3  15", " "}, {"1 2 3 0 0.0", "3.0 15.0 0 0.75 0", kSet3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.start[0]) + " / " + c.start[1] + " / " + c.start[2]);
        // The label shows the S_SET2 value, because open defaults to that key.
        open(c.start[0], c.start[1], c.start[2], [&](Editor&) { EXPECT_EQ(m.L書出値.caption(), c.written[1]); });
        EXPECT_EQ(written("S_SET1"), c.written[0]);
        EXPECT_EQ(written("S_SET2"), c.written[1]);
        EXPECT_EQ(written("S_SET3"), c.written[2]);
    }
}

TEST_F(SSetLineEditorTest, ControlsShowTheValuesRead) {
    open("25 13 9 1 2.5", "3.0 15.0 2 0.75 1", "", [&](Editor& e) {
        EXPECT_EQ(e.Ch種[0].value(), 1);
        EXPECT_EQ(e.Ch種[1].value(), 1);
        EXPECT_EQ(e.Ch種[2].value(), 0);
        // A ticked type box puts its colour bar in a range starting at 11, and an unticked one
        // caps the bar at 9.
        EXPECT_EQ(e.Sc色[0].value(), 25);
        EXPECT_EQ(e.Sc色[0].min(), 11);
        EXPECT_EQ(e.Sc色[1].value(), 13);
        EXPECT_EQ(e.Sc色[2].value(), 9);
        EXPECT_EQ(e.Sc色[2].max(), 9);
        EXPECT_EQ(e.Cb端部.caption(), "1　寸法線端部　矢印");
        EXPECT_EQ(e.L引出突.caption(), "2.5");
        // The protrusion 2.5 sits on its bar as 25, in tenths.
        EXPECT_EQ(e.Sc引出突.value(), 25);
        EXPECT_EQ(e.Ch基点.caption(), "1　累進寸法基点　円");  // grey shows the ticked caption
        EXPECT_EQ(e.Ch高.caption(), "1　累進寸法文字高さ基準　中心");
    });
}

TEST_F(SSetLineEditorTest, LineTypeRangeAndGapSkipping) {
    open("7 1 1 0 0.0", "", "", [&](Editor& e) {
        // The marker shows that the type click writes S_SET1 alone.
        setWritten("S_SET2", "mark");
        e.Ch種[0].click();
        // Ticking the type moves colour 7 into the 11 to 99 range as 17.
        EXPECT_EQ(e.L色[0].caption(), "17");
        EXPECT_EQ(e.Sc色[0].min(), 11);
        EXPECT_EQ(e.Sc色[0].max(), 99);
        EXPECT_EQ(written("S_SET1"), "17 1 1 0 0.0");
        EXPECT_EQ(written("S_SET2"), "mark");  // only the key of the control is written
        EXPECT_EQ(m.L書出値.caption(), "17 1 1 0 0.0");
        EXPECT_EQ(m.L既定値.caption(), "7 1 1 0 0.0");
        EXPECT_TRUE(e.List1.hasFocus());

        struct Move {
            int from, to, landsOn;
        };
        // The bar skips 20 and 50. A move onto one from below lands one above, and from above
        // lands one below: 19 to 20 lands on 21, and 55 to 50 lands on 49.
        for (const Move& mv : {Move{19, 20, 21}, Move{21, 20, 19}, Move{35, 50, 51}, Move{55, 50, 49}}) {
            e.Sc色[0].scrollTo(mv.from);
            e.Sc色[0].scrollTo(mv.to);
            EXPECT_EQ(e.Sc色[0].value(), mv.landsOn) << mv.from << " to " << mv.to;
            EXPECT_EQ(e.L色[0].caption(), std::to_string(mv.landsOn));
        }
        e.Sc色[0].scrollTo(19);
        // A single step up from 19 skips 20 as well.
        e.Sc色[0].stepBy(1);
        EXPECT_EQ(e.Sc色[0].value(), 21);

        // Clearing keeps the colour, also when the range change already put the bar on it.
        e.Sc色[0].scrollTo(29);
        e.Ch種[0].click();
        // Clearing the type from 29 puts the colour back on 9.
        EXPECT_EQ(e.Sc色[0].value(), 9);
        EXPECT_EQ(e.L色[0].caption(), "9");
        EXPECT_EQ(written("S_SET1"), "9 1 1 0 0.0");
        e.Ch種[1].click();
        e.Sc色[1].scrollTo(99);
        e.Ch種[1].click();
        EXPECT_EQ(written("S_SET1"), "9 9 1 0 0.0");

        e.Cb端部.click();
        e.Cb端部.click();
        EXPECT_EQ(e.Cb端部.caption(), "2　寸法線端部　逆矢印");
        e.Cb端部.click();
        // Bar position 200 is written as 20.0.
        e.Sc引出突.scrollTo(200);
        EXPECT_EQ(written("S_SET1"), "9 9 1 0 20.0");
    });
}

TEST_F(SSetLineEditorTest, EachBarWritesItsKey) {
    open("", "", "", [&](Editor& e) {
        e.Sc矢印長.scrollTo(0);
        e.Sc矢印角.scrollTo(450);
        e.Ch基点.click();
        e.Sc円半径.scrollTo(10000);
        e.Ch高.click();
        EXPECT_EQ(e.Ch高.caption(), "1　累進寸法文字高さ基準　中心");
        // Traced: arrow length 0 gives 0.0, angle 450 gives 45.0, the base box gives 1, radius
        // 10000 gives 100.00 and the height box gives 1.
        EXPECT_EQ(written("S_SET2"), "0.0 45.0 1 100.00 1");
        EXPECT_EQ(state.ShowRow, findKeyRow(m.MSFlexGrid1, "S_SET2"));
        e.Sc基点1.scrollTo(-1000);
        e.Sc間隔.scrollTo(2000);
        e.Sc逆矢印.scrollTo(5);
        // Base -1000 gives -100.0 in the first field, spacing 2000 gives 200.0 in the fifth, and
        // reverse arrow 5 gives 0.5 in the sixth.
        EXPECT_EQ(written("S_SET3"), "-100.0 10.0 0.0 5.0 200.0 0.5");
        EXPECT_EQ(m.L書出値.caption(), "-100.0 10.0 0.0 5.0 200.0 0.5");
        EXPECT_EQ(state.ShowRow, findKeyRow(m.MSFlexGrid1, "S_SET3"));
        EXPECT_EQ(written("S_SET1"), kSet1);
    });
}

TEST_F(SSetLineEditorTest, HoverCancelAndExplanation) {
    // At opening, S_SET2's written value is reformatted ("15" becomes "15.0"). After cancel it
    // comes back exactly as set here.
    setWritten("S_SET2", "3.5 15 0 0.75 0");
    setRead("S_SET3", "1 1 1 1 1 1");
    expectNotice();
    edit<Editor>("S_SET3", [&](Editor& e) {
        EXPECT_EQ(m.L書出値.caption(), "1.0 1.0 1.0 1.0 1.0 1.0");
        EXPECT_EQ(written("S_SET2"), "3.5 15.0 0 0.75 0");
        TintValueCells(m.MSFlexGrid1);
        e.mouseMove(10, 10);
        e.Fr[2].mouseMove(10, 10);
        EXPECT_TRUE(rowShownWhite("S_SET3"));
        // Hovering frame 2 highlights S_SET3 and enlarges the written-value label to size 16.
        EXPECT_EQ(m.L書出値.font().size, 16);
        e.Fr[0].mouseMove(10, 10);
        EXPECT_EQ(m.L書出値.font().size, 16);  // not armed again yet
        e.mouseMove(10, 10);
        e.Fr[0].mouseMove(10, 10);
        EXPECT_TRUE(rowShownWhite("S_SET1"));
        // Once re-armed, frame 0 highlights S_SET1 and sets the default-value label to size 20.
        EXPECT_EQ(m.L既定値.font().size, 20);
        e.Sc逆矢印.scrollTo(200);
        e.Cm解説.click();
        e.Cm編集終了[1].click();
    });
    EXPECT_EQ(written("S_SET1"), "");
    EXPECT_EQ(written("S_SET2"), "3.5 15 0 0.75 0");
    EXPECT_EQ(written("S_SET3"), "");
    EXPECT_EQ(headerCell(13), "");
    const auto& lines = lastNotice().lines;
    // The explanation has 37 lines, one layout line per key.
    ASSERT_EQ(lines.size(), 37u);
    EXPECT_EQ(lines[1], "◎寸法設定");
    EXPECT_EQ(lines[11], "S_SET1 =     2         1            1            0                   0.0    ");
    EXPECT_EQ(lines[22], "S_SET3 =   5.0  10.0        0.0    5.0         3.0               0.0       ");
    EXPECT_EQ(lines[36], "");
}

}  // namespace
}  // namespace pelko
