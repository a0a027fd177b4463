/*
 * Tests for the L02_MWIDE_MPEN editor, which can open on any of four keys, each a row of ten
 * fields. The fields appear as ten label rows, one per index, and four columns, one per key. The
 * Opm options select a row index that all keys share, and the VS bars set that index's field, each
 * writing only its own key. A start-text table checks the written texts and the labels at opening.
 * Further tests cover the bars, values beyond a bar's reach, the hover hints and the explanation
 * notice.
 */
#include "editors/text_dimension/L02_MWIDE_MPEN.h"

#include <gtest/gtest.h>

#include "app/A00_MAIN.h"
#include "editors/editor_fixture.h"

namespace pelko {
namespace {

using Editor = L02_MWIDE_MPEN;
// The keys in column order; setReads, writtenRows and ActiveKey index them by this order.
constexpr const char* kKeys[] = {"MWIDE", "MHIGH", "MDIST", "MPEN"};
// Ten default fields per key, written for a key read empty: sizes carry one decimal, spacings two
// and pens none.
constexpr const char* kSizes = "2.0 2.5 3.0 4.0 5.0 6.0 7.0 8.0 9.0 10.0";
constexpr const char* kSpacings = "0.00 0.00 0.50 0.50 0.50 1.00 1.00 1.00 1.00 1.00";
constexpr const char* kPens = "1 1 2 2 3 3 4 4 5 5";

class TextSizeEditorTest : public testing::EditorFixture {
protected:
    // Sets the read text of all four keys and clears what was written for each, so that every
    // opening starts from its reads.
    void setReads(const std::array<const char*, 4>& texts) {
        for (int k = 0; k < 4; ++k) {
            setRead(kKeys[k], texts[static_cast<std::size_t>(k)]);
            setWritten(kKeys[k], "");
        }
    }
    std::array<std::string, 4> writtenRows() {
        std::array<std::string, 4> out;
        for (int k = 0; k < 4; ++k) out[static_cast<std::size_t>(k)] = written(kKeys[k]);
        return out;
    }
};

TEST_F(TextSizeEditorTest, StartTextsAndWrittenTexts) {
    struct Case {
        std::array<const char*, 4> start;
        std::array<std::string, 4> written;
    };
    // Missing fields come from the defaults, and fields are rewritten in the labels' format (2 to
    // 2.0, -1.5 to -1.50). A field with more decimals than a label shows, or one that is no
    // number, stays as read.
    const Case cases[] = {
        {{"", "", "", ""}, {kSizes, kSizes, kSpacings, kPens}},
        {{"2 2.5 3 3.5 4", "", "", ""}, {"2.0 2.5 3.0 3.5 4.0 6.0 7.0 8.0 9.0 10.0", kSizes, kSpacings, kPens}},
        // More than ten fields: the surplus is ignored, and the other keys are read as usual.
        {{"1 2 3 4 5 6 7 8 9 10 11 12", "1  1 1", "", ""},
         {"1.0 2.0 3.0 4.0 5.0 6.0 7.0 8.0 9.0 10.0", "1.0 1.0 1.0 4.0 5.0 6.0 7.0 8.0 9.0 10.0", kSpacings, kPens}},
        {{"", "", "-1.5 x 500 0.125", "01 10 0"},
         {kSizes, kSizes, "-1.50 x 500.00 0.125 0.50 1.00 1.00 1.00 1.00 1.00", "01 10 0 2 3 3 4 4 5 5"}},
        // More decimals than a label shows stay as read, in the selected first row too.
        {{"2.25 2.50", "0.05 3.14159", "0.125 0.5", "2.5"},
         {"2.25 2.5 3.0 4.0 5.0 6.0 7.0 8.0 9.0 10.0", "0.05 3.14159 3.0 4.0 5.0 6.0 7.0 8.0 9.0 10.0",
          "0.125 0.50 0.50 0.50 0.50 1.00 1.00 1.00 1.00 1.00", "2.5 1 2 2 3 3 4 4 5 5"}},
        // Values the bars cannot take stay as read.
        {{"600 0", "", "-200", "abc"},
         {"600.0 0.0 3.0 4.0 5.0 6.0 7.0 8.0 9.0 10.0", kSizes, "-200.00 0.00 0.50 0.50 0.50 1.00 1.00 1.00 1.00 1.00",
          "abc 1 2 2 3 3 4 4 5 5"}},
        // A pen number beyond any range opens the editor as well.
        {{"", "", "", "1e999 2"}, {kSizes, kSizes, kSpacings, "1e999 2 2 2 3 3 4 4 5 5"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start[0] + std::string("|") + c.start[2] + "|" + c.start[3]);
        setReads(c.start);
        // Opened on MWIDE, but each of the four keys is written at opening.
        openAndKeep<Editor>("MWIDE", [&](Editor& e) {
            EXPECT_EQ(writtenRows(), c.written);
            // The labels show what is written, the first row's with the bars set from it.
            const std::array<const std::array<platform::Label, 10>*, 4> columns{&e.L巾, &e.L高, &e.L間隔, &e.LPen};
            for (std::size_t k = 0; k < 4; ++k) {
                std::string shown;
                // Joins a column's ten captions with single blanks, so the column can be compared
                // with the written text.
                for (const platform::Label& l : *columns[k]) shown += (shown.empty() ? "" : " ") + l.caption();
                EXPECT_EQ(shown, c.written[k]) << kKeys[k];
            }
            // Row 0 is selected at opening, and its labels take rgb(250, 250, 250) while the other
            // rows take rgb(224, 224, 224).
            EXPECT_EQ(e.Opm[0].value(), true);
            EXPECT_EQ(e.L巾[0].backColor(), platform::rgb(250, 250, 250));
        });
        EXPECT_EQ(writtenRows(), c.written);
    }
}

TEST_F(TextSizeEditorTest, BarsSetTheSelectedRowAndWriteOnlyTheirKey) {
    // MDIST's row 0 is -1.50, so VS[2] holds the whole part -2 and VS[3] the hundredths 50 counted
    // up from it.
    setReads({"", "", "-1.50 -0.50 500 3.2", "3 01"});
    edit<Editor>("MWIDE", [&](Editor& e) {
        EXPECT_EQ(e.VS[2].value(), -2);
        EXPECT_EQ(e.VS[3].value(), 50);
        EXPECT_EQ(e.L間隔[0].caption(), "-1.50");
        // 75 hundredths gives -2 + 0.75 = -1.25, and the whole MDIST text is rewritten with two
        // decimals, 500 becoming 500.00.
        e.VS[3].scrollTo(75);
        EXPECT_EQ(e.L間隔[0].caption(), "-1.25");
        EXPECT_EQ(written("MDIST"), "-1.25 -0.50 500.00 3.20 0.50 1.00 1.00 1.00 1.00 1.00");
        EXPECT_EQ(m.L書出値.caption(), written("MDIST"));  // the moved key is shown
        EXPECT_TRUE(rowShownWhite("MDIST"));

        e.Opm[1].click();
        EXPECT_EQ(e.VS[2].value(), -1);
        EXPECT_EQ(e.VS[3].value(), 50);
        // The pen bar moves to 1, so the label shows the bar's number.
        EXPECT_EQ(e.LPen[1].caption(), "1");
        // Selecting row 1 rewrote MPEN's 01 as 1, the only change to that key.
        EXPECT_EQ(written("MPEN"), "3 1 2 2 3 3 4 4 5 5");
        e.Opm[2].click();
        // 500 is held as 499 plus 100 hundredths, not as 500 plus 0.
        EXPECT_EQ(e.VS[2].value(), 499);
        EXPECT_EQ(e.VS[3].value(), 100);
        e.Opm[3].click();
        // Row 3's 3.2 becomes 3 + 1.00 = 4.00 from the two bars.
        e.VS[2].scrollTo(3);
        e.VS[3].scrollTo(100);
        EXPECT_EQ(e.L間隔[3].caption(), "4.00");

        const std::string heights = written("MHIGH");
        // VS[0] counts tenths: 35 writes 3.5 in MWIDE's row 3 and leaves MHIGH untouched.
        e.VS[0].scrollTo(35);
        EXPECT_EQ(e.L巾[3].caption(), "3.5");
        EXPECT_EQ(written("MWIDE"), "2.0 2.5 3.0 3.5 5.0 6.0 7.0 8.0 9.0 10.0");
        EXPECT_EQ(written("MHIGH"), heights);
        EXPECT_TRUE(e.List1.hasFocus());

        // Selecting row 4 moves the light colour to that row in every column and sets each bar
        // from it: VS[0] at 50 for 5.0 and VS[4] at 3 for pen 3.
        e.Opm[4].click();
        for (int r = 0; r < 10; ++r) {
            const platform::Color want = r == 4 ? platform::rgb(250, 250, 250) : platform::rgb(224, 224, 224);
            EXPECT_EQ(e.L高[static_cast<std::size_t>(r)].backColor(), want);
            EXPECT_EQ(e.LPen[static_cast<std::size_t>(r)].backColor(), want);
        }
        EXPECT_EQ(e.VS[0].value(), 50);
        EXPECT_EQ(e.VS[4].value(), 3);
        e.Cm編集終了[1].click();
    });
    // Cancel empties the written text of all four keys, not only that of the key opened on.
    for (const char* key : kKeys) EXPECT_EQ(written(key), "") << key;
    EXPECT_EQ(headerCell(12), "");
}

TEST_F(TextSizeEditorTest, ABarThatCannotTakeAValueLeavesItUntilMoved) {
    // Neither 600 nor 0 is changed by opening or by selecting rows; only a move of VS[0] replaces
    // row 0, where 100 gives 10.0.
    setReads({"600 0", "", "", ""});
    edit<Editor>("MWIDE", [&](Editor& e) {
        EXPECT_EQ(e.VS[0].value(), 5000);  // the step nearest 600.0: the bar's end
        e.Opm[1].click();
        EXPECT_EQ(e.L巾[1].caption(), "0.0");
        EXPECT_EQ(written("MWIDE"), "600.0 0.0 3.0 4.0 5.0 6.0 7.0 8.0 9.0 10.0");
        e.Opm[0].click();
        e.VS[0].scrollTo(100);
        EXPECT_EQ(written("MWIDE"), "10.0 0.0 3.0 4.0 5.0 6.0 7.0 8.0 9.0 10.0");
        e.Cm編集終了[0].click();
    });
}

TEST_F(TextSizeEditorTest, HoverShowsTheHeadingsKey) {
    setReads({"", "", "", ""});
    // Opened on MDIST, so ActiveKey is 2, MDIST's index in kKeys.
    edit<Editor>("MDIST", [&](Editor& e) {
        EXPECT_EQ(m.L書出値.caption(), kSpacings);  // opened on MDIST: its row is shown
        EXPECT_EQ(e.ActiveKey, 2);
        e.mouseMove(10, 10);
        // Hovering heading La[3] after the form shows MPEN's row white and its hint, and L書出値 and
        // L既定値 grow to font size 20.
        e.La[3].mouseMove(10, 10);
        EXPECT_EQ(e.StBar.panelText(), "文字種に対応するペンNoの既定値");
        EXPECT_TRUE(rowShownWhite("MPEN"));
        EXPECT_EQ(m.L書出値.font().size, 20);
        EXPECT_EQ(m.L既定値.font().size, 20);
        e.La[2].mouseMove(10, 10);  // not armed again: the row stays
        EXPECT_TRUE(rowShownWhite("MPEN"));
        // Hovering Opm[3] arms the headings again, so that La[2] then shows MDIST at size 12.
        e.Opm[3].mouseMove(10, 10);
        EXPECT_EQ(e.StBar.panelText(), "文字種を選択");
        e.La[2].mouseMove(10, 10);
        EXPECT_TRUE(rowShownWhite("MDIST"));
        EXPECT_EQ(m.L書出値.font().size, 12);
        // The pen numbers' large size goes when a bar shows another key's longer row.
        e.mouseMove(10, 10);
        e.La[3].mouseMove(10, 10);
        EXPECT_EQ(m.L書出値.font().size, 20);
        // A move of VS[0] shows MWIDE's row and brings both labels back to size 12.
        e.VS[0].scrollTo(e.VS[0].value() + 1);
        EXPECT_EQ(m.L書出値.caption(), written("MWIDE"));
        EXPECT_EQ(m.L書出値.font().size, 12);
        EXPECT_EQ(m.L既定値.font().size, 12);
        e.Cm編集終了[0].click();
    });
}

TEST_F(TextSizeEditorTest, Explanation) {
    expectNotice();
    openAndKeep<Editor>("MPEN", [](Editor& e) { e.Cm解説.click(); });
    const auto& lines = lastNotice().lines;
    ASSERT_EQ(lines.size(), 17u);
    EXPECT_EQ(lines[1], "◎文字サイズ・文字色設定");
    EXPECT_EQ(lines[14], "MPEN   =         1     1     2     2     3     3     4     4     5     5 ");
    EXPECT_EQ(lines[16], "");
}

}  // namespace
}  // namespace pelko
