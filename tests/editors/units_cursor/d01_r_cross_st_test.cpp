#include "editors/units_cursor/D01_R_CROSS_ST.h"

#include <gtest/gtest.h>

#include <array>
#include <map>

#include "editors/editor_fixture.h"
#include "editors/framework/highlight.h"

namespace pelko {
namespace {

using Editor = D01_R_CROSS_ST;
constexpr int kLines = Editor::kLines;
constexpr int kGlyphItem = 3;

std::string key(int line) { return "R_CROSS_ST" + std::to_string(line); }

// Glyph rows by line number (1 to 30); rows not named are empty.
using Rows = std::map<int, std::string>;

class GlyphEditorTest : public testing::EditorFixture {
protected:
    void setReadRows(const Rows& rows) {
        for (int n = 1; n <= kLines; ++n) setRead(key(n), rows.contains(n) ? rows.at(n) : "");
    }
    void setWrittenRows(const Rows& rows) {
        for (int n = 1; n <= kLines; ++n) setWritten(key(n), rows.contains(n) ? rows.at(n) : "");
    }
    Rows writtenRows() {
        Rows out;
        for (int n = 1; n <= kLines; ++n)
            if (std::string w = written(key(n)); !w.empty()) out[n] = w;
        return out;
    }
    static std::array<int, 4> points(const platform::Line& l) { return {l.x1(), l.y1(), l.x2(), l.y2()}; }
    static std::string lineLabels(const Editor& e, int i) {
        const auto k = static_cast<std::size_t>(i);
        return e.L左[k].caption() + "|" + e.L上[k].caption() + "|" + e.L右[k].caption() + "|" + e.L下[k].caption();
    }
    std::array<int, 4> sliders(const Editor& e) {
        return {e.HS左.value(), e.HS上.value(), e.HS右.value(), e.HS下.value()};
    }
};

TEST_F(GlyphEditorTest, StartTextsAndTheRowsWrittenAtActivation) {
    struct Case {
        const char* what;
        Rows read;
        int clicked;  // the double-clicked key's line
        Rows written;
        int count;
        int selected;
    };
    const Case cases[] = {
        {"no glyph: one line 0 0 0 0", {}, 5, {{1, "0 0 0 0"}}, 1, 0},
        {"three lines, the clicked one selected",
         {{1, "0 0 0 7"}, {2, "5 0 0 5"}, {3, "3 4 6 7"}},
         2,
         {{1, "0 0 0 7"}, {2, "5 0 0 5"}, {3, "3 4 6 7"}},
         3,
         1},
        {"a clicked key beyond the lines selects line 1", {{1, "0 0 0 7"}, {2, "5 0 0 5"}}, 10,
         {{1, "0 0 0 7"}, {2, "5 0 0 5"}}, 2, 0},
        // The hand-over gives the non-empty lines in order, so nothing after a gap is lost.
        {"a gap closes", {{1, "1 1 1 1"}, {2, "2 2 2 2"}, {5, "5 5 5 5"}}, 1,
         {{1, "1 1 1 1"}, {2, "2 2 2 2"}, {3, "5 5 5 5"}}, 3, 0},
        {"runs of blanks", {{1, "0  0  0  7"}}, 1, {{1, "0 0 0 7"}}, 1, 0},
        {"three fields: the end Y takes the last", {{1, "0 0 7"}}, 1, {{1, "0 0 0 7"}}, 1, 0},
        {"surplus fields are kept", {{1, "1 2 3 4 5 6"}}, 1, {{1, "1 2 3 4 5 6"}}, 1, 0},
        {"cells run together by the comment mode", {{1, "0-20  5 -3"}, {2, "10-10-20-20"}}, 1,
         {{1, "0 -20 5 -3"}, {2, "10 -10 -20 -20"}}, 2, 0},
        {"texts and numbers the sliders cannot take stay as they are", {{1, "x 25 99999 1e9"}, {2, "-1 -2.5 3 4"}}, 1,
         {{1, "x 25 99999 1e9"}, {2, "-1 -2.5 3 4"}}, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setReadRows(c.read);
        setWrittenRows({});
        openAndKeep<Editor>(key(c.clicked), [&](Editor& e) {
            EXPECT_EQ(writtenRows(), c.written);
            EXPECT_EQ(e.Sc使用本数.value(), c.count);
            EXPECT_EQ(e.L使用本数.caption(), std::to_string(c.count));
            EXPECT_EQ(e.selectedLine(), c.selected);
            EXPECT_TRUE(e.Opn[static_cast<std::size_t>(c.selected)].value());
            EXPECT_EQ(state.ShowRow, findKeyRow(m.MSFlexGrid1, key(c.selected + 1)));
            EXPECT_EQ(m.L書出値.caption(), written(key(c.selected + 1)));
            EXPECT_TRUE(m.Ch無効.enabled());
            EXPECT_TRUE(e.Frame2.enabled());
        });
        EXPECT_EQ(writtenRows(), c.written);
    }
}

TEST_F(GlyphEditorTest, LoadingWritesNothingTheFirstActivationDoes) {
    // Loaded without being shown: the hand-over as the dispatch leaves it.
    setWritten("R_CROSS_ST1", "1 2 3 4");
    setWritten("R_CROSS_ST2", "5 6 7 8");
    state.EditRow[1] = findKeyRow(m.MSFlexGrid1, "R_CROSS_ST1");
    state.KeyRow = state.EditRow[1] + 1;
    // An empty text makes a line of three fields ("0 0 0" and an empty end Y): never written.
    state.LoopK = state.LoopJ = 2;
    state.EditValues = {"9 9 9 9", ""};
    m.Ch無効.setEnabled(false);
    auto& e = forms->get<Editor>(ctx);
    EXPECT_EQ(written("R_CROSS_ST1"), "1 2 3 4");
    EXPECT_EQ(written("R_CROSS_ST2"), "5 6 7 8");
    EXPECT_FALSE(m.Ch無効.enabled());
    EXPECT_EQ(state.CancelBuffer.size(), 30u);
    EXPECT_EQ(lineLabels(e, 0), "9|9|9|9");
    EXPECT_EQ(lineLabels(e, 1), "0|0|0|");
    EXPECT_TRUE(e.Opn[1].visible());
    EXPECT_FALSE(e.Opn[2].visible());
    e.Form_Activate();
    EXPECT_EQ(writtenRows(), (Rows{{1, "9 9 9 9"}}));
    EXPECT_TRUE(m.Ch無効.enabled());
    e.Cm編集終了[1].click();
    EXPECT_EQ(written("R_CROSS_ST1"), "1 2 3 4");
    EXPECT_EQ(written("R_CROSS_ST2"), "5 6 7 8");
}

TEST_F(GlyphEditorTest, PreviewGeometry) {
    struct Case {
        const char* text;
        std::array<int, 4> drawn;
    };
    // One unit is 80 twips from the frame's centre (1500, 1500); a vertical line's end is drawn
    // one unit higher, a horizontal one's one unit further left, so a point shows as a line.
    const Case cases[] = {
        {"2 0 2 5", {1660, 1500, 1660, 1820}},   {"3 3 3 3", {1740, 1740, 1740, 1660}},
        {"0 2 5 2", {1500, 1660, 1820, 1660}},   {"5 0 0 5", {1900, 1500, 1500, 1900}},
        {"-2 -3 4 1", {1340, 1260, 1820, 1580}}, {"1.5 x 0 9", {1620, 1500, 1500, 2220}},
    };
    Rows read;
    for (std::size_t i = 0; i < std::size(cases); ++i) read[static_cast<int>(i) + 1] = cases[i].text;
    setReadRows(read);
    openAndKeep<Editor>("R_CROSS_ST1", [&](Editor& e) {
        for (std::size_t i = 0; i < std::size(cases); ++i) {
            SCOPED_TRACE(cases[i].text);
            EXPECT_EQ(points(e.Lina[i]), cases[i].drawn);
            EXPECT_TRUE(e.Lina[i].visible());
            EXPECT_EQ(e.Lina[i].container(), &e.Frame1);
        }
        // Lines not in use are placed from their labels too, but stay hidden.
        EXPECT_FALSE(e.Lina[6].visible());
        EXPECT_EQ(points(e.Lina[6]), (std::array{1500, 1500, 1500, 1420}));
    });
}

TEST_F(GlyphEditorTest, SelectingALineAndMovingItsEnds) {
    Rows read;
    for (int n = 1; n <= 12; ++n) read[n] = std::to_string(n) + " 0 0 7";
    read[12] = "25 1 2 3";
    setReadRows(read);
    edit<Editor>("R_CROSS_ST11", [&](Editor& e) {
        // The clicked key's line is selected and its tab shown.
        EXPECT_EQ(e.selectedLine(), 10);
        EXPECT_EQ(e.Tab1.selectedIndex(), 2);
        EXPECT_TRUE(e.Opn[10].shown());
        EXPECT_FALSE(e.Opn[0].shown());
        EXPECT_EQ(sliders(e), (std::array{11, 0, 0, 7}));
        EXPECT_EQ(e.L左[10].backColor(), platform::rgb(250, 250, 250));
        EXPECT_EQ(e.L左[0].backColor(), platform::rgb(236, 233, 216));

        TintValueCells(m.MSFlexGrid1);
        e.Opn[1].mouseDown(10, 10);
        e.Opn[1].click();
        EXPECT_EQ(e.selectedLine(), 1);
        EXPECT_EQ(e.Tab1.selectedIndex(), 1);
        EXPECT_EQ(sliders(e), (std::array{2, 0, 0, 7}));
        EXPECT_TRUE(rowShownWhite("R_CROSS_ST2"));
        EXPECT_FALSE(rowShownWhite("R_CROSS_ST11"));
        EXPECT_EQ(written("R_CROSS_ST2"), "2 0 0 7");  // selecting writes nothing new

        e.HS上.scrollTo(-3);
        e.HS右.stepBy(1);
        EXPECT_EQ(written("R_CROSS_ST2"), "2 -3 1 7");
        EXPECT_EQ(m.L書出値.caption(), "2 -3 1 7");
        EXPECT_EQ(points(e.Lina[1]), (std::array{1660, 1260, 1580, 2060}));
        EXPECT_TRUE(e.List1.hasFocus());

        // A coordinate beyond the sliders' range leaves the slider where it was; the text is
        // written back as it stands until that slider moves.
        e.Opn[11].click();
        EXPECT_EQ(sliders(e), (std::array{2, 1, 2, 3}));
        e.HS下.stepBy(1);
        EXPECT_EQ(written("R_CROSS_ST12"), "25 1 2 4");
        e.HS左.scrollTo(20);
        EXPECT_EQ(written("R_CROSS_ST12"), "20 1 2 4");
        e.Cm編集終了[0].click();
    });
    EXPECT_EQ(written("R_CROSS_ST2"), "2 -3 1 7");
    EXPECT_EQ(written("R_CROSS_ST12"), "20 1 2 4");
}

TEST_F(GlyphEditorTest, CountLoweredAndRaised) {
    setReadRows({{1, "1 1 1 1"}, {2, "2 2 2 2"}, {3, "3 3 3 3"}, {4, "4 4 4 4"}, {5, "5 5 5 5"}, {6, "6 6 6 6"}});
    edit<Editor>("R_CROSS_ST6", [&](Editor& e) {
        EXPECT_EQ(e.selectedLine(), 5);
        e.Sc使用本数.scrollTo(2);
        EXPECT_EQ(writtenRows(), (Rows{{1, "1 1 1 1"}, {2, "2 2 2 2"}}));
        EXPECT_EQ(e.L使用本数.caption(), "2");
        EXPECT_FALSE(e.Opn[2].visible());
        EXPECT_FALSE(e.Lina[5].visible());
        // The selected line is hidden now: its sliders change nothing.
        e.HS左.scrollTo(9);
        EXPECT_EQ(e.L左[5].caption(), "6");
        EXPECT_EQ(writtenRows().size(), 2u);

        e.Sc使用本数.scrollTo(6);
        EXPECT_EQ(writtenRows(), (Rows{{1, "1 1 1 1"}, {2, "2 2 2 2"}, {3, "3 3 3 3"},
                                        {4, "4 4 4 4"}, {5, "5 5 5 5"}, {6, "6 6 6 6"}}));
        EXPECT_TRUE(e.Lina[5].visible());
        e.Sc使用本数.scrollTo(8);
        EXPECT_EQ(written("R_CROSS_ST8"), "0 0 0 0");
        e.Sc使用本数.scrollTo(0);
        EXPECT_EQ(writtenRows(), Rows{});
        e.Cm編集終了[0].click();
    });
}

TEST_F(GlyphEditorTest, Presets) {
    // The count is 3 already when "Km" is chosen: its lines are still shown and written.
    setReadRows({{1, "9 9 9 9"}, {2, "8 8 8 8"}, {3, "7 7 7 7"}});
    edit<Editor>("R_CROSS_ST3", [&](Editor& e) {
        EXPECT_EQ(sliders(e), (std::array{7, 7, 7, 7}));
        e.Op自動[2].mouseDown(10, 10);
        e.Op自動[2].click();
        EXPECT_EQ(writtenRows(), (Rows{{1, "0 0 0 7"}, {2, "5 0 0 5"}, {3, "3 4 6 7"}}));
        EXPECT_EQ(e.selectedLine(), 0);
        EXPECT_EQ(sliders(e), (std::array{0, 0, 0, 7}));
        for (int i = 0; i < 3; ++i) EXPECT_TRUE(e.Lina[static_cast<std::size_t>(i)].visible());
        EXPECT_EQ(points(e.Lina[2]), (std::array{1740, 1820, 1980, 2060}));
        EXPECT_FALSE(e.Frame2.enabled());
        EXPECT_FALSE(e.Sc使用本数.enabled());
        EXPECT_TRUE(e.HS左.enabled());

        e.Op自動[4].click();
        Rows ken = writtenRows();
        ASSERT_EQ(ken.size(), 15u);
        EXPECT_EQ(ken[1], "2 -3 2 9");
        EXPECT_EQ(ken[15], "8 1 13 1");
        EXPECT_EQ(e.Sc使用本数.value(), 15);

        e.Op自動[3].click();
        Rows shaku = writtenRows();
        ASSERT_EQ(shaku.size(), 6u);
        EXPECT_EQ(shaku[3], "0 5 -2 7");
        EXPECT_EQ(shaku[6], "4 4 7 7");
        EXPECT_EQ(lineLabels(e, 10), "0|0|0|0");  // 間's lines beyond are cleared
        EXPECT_EQ(sliders(e), (std::array{0, 0, 7, 0}));

        e.Op自動[1].click();  // "ｍ": no glyph rows at all
        EXPECT_EQ(writtenRows(), Rows{});
        EXPECT_EQ(e.Sc使用本数.value(), 0);
        EXPECT_FALSE(e.Frame2.enabled());

        e.Op自動[0].click();  // "線文字作成": an empty glyph, the count free again
        EXPECT_EQ(writtenRows(), Rows{});
        EXPECT_TRUE(e.Frame2.enabled());
        EXPECT_TRUE(e.Sc使用本数.enabled());
        e.Sc使用本数.scrollTo(2);
        e.HS右.scrollTo(4);
        EXPECT_EQ(writtenRows(), (Rows{{1, "0 0 4 0"}, {2, "0 0 0 0"}}));
        e.Cm編集終了[0].click();
    });
}

TEST_F(GlyphEditorTest, CancelRestoresAllThirtyRows) {
    // Values to write with a gap, read values elsewhere: the start texts come from column 3.
    Rows before{{1, "1 1 1 1"}, {2, "2  2 2 2"}, {4, "4 4 4 4"}, {30, "3 0 3 0"}};
    setReadRows({{1, "7 7 7 7"}, {5, "5 5 5 5"}});
    setWrittenRows(before);
    edit<Editor>("R_CROSS_ST2", [&](Editor& e) {
        EXPECT_EQ(writtenRows(), (Rows{{1, "1 1 1 1"}, {2, "2 2 2 2"}, {3, "4 4 4 4"}, {4, "3 0 3 0"}}));
        EXPECT_EQ(headerCell(kGlyphItem), state.ItemHeaders[kGlyphItem]);
        e.Op自動[4].click();
        e.Cm編集終了[1].click();
    });
    EXPECT_EQ(writtenRows(), before);
    EXPECT_EQ(headerCell(kGlyphItem), "");

    // Nothing to write at first: キャンセル empties the line 0 0 0 0 that the activation wrote.
    setReadRows({});
    setWrittenRows({});
    edit<Editor>("R_CROSS_ST1", [&](Editor& e) {
        EXPECT_EQ(written("R_CROSS_ST1"), "0 0 0 0");
        e.Cm編集終了[1].click();
    });
    EXPECT_EQ(writtenRows(), Rows{});
}

TEST_F(GlyphEditorTest, ExplanationAndTheActivationAfterIt) {
    setReadRows({{1, "0 0 0 7"}, {2, "5 0 0 5"}});
    expectNotice();
    edit<Editor>("R_CROSS_ST2", [&](Editor& e) {
        // The opening selected the clicked key's line.
        EXPECT_EQ(e.selectedLine(), 1);
        e.Opn[0].click();
        e.HS左.scrollTo(3);
        // Closing the notice window activates the editor again, as the user's coming back to it
        // from another program does: the line the user picked stays, and so do the rows.
        e.Cm解説.click();
        EXPECT_EQ(e.selectedLine(), 0);
        e.userDeactivates();
        e.userActivates();
        EXPECT_EQ(e.selectedLine(), 0);
        EXPECT_EQ(writtenRows(), (Rows{{1, "3 0 0 7"}, {2, "5 0 0 5"}}));
        e.Cm編集終了[0].click();
    });
    const auto& lines = lastNotice().lines;
    ASSERT_EQ(lines.size(), 29u);
    EXPECT_EQ(lines[1], "◎目盛り付きクロスラインカーソルに表示する単位の線文字データの作成");
    EXPECT_EQ(lines[25], "   この線文字データの記述が無い場合は\"+\"の記号が表示される。");
    EXPECT_EQ(lines[28], "");
    EXPECT_EQ(lastNotice().caption,
              "◎目盛り付きクロスラインカーソルに表示する単位の線文字データの作成　クリックで消えます");
}

}  // namespace
}  // namespace pelko
