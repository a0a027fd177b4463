/*
 * Tests the main window's highlight helpers against a headless backend: the end button's tooltip
 * for each edit state, CloseKeyHelp's choice of which form to close, the value tint that 色付け lays
 * on the grid and list, and HighlightEditRow's marking of the shown row. Each test sets fields on
 * the shared state, calls one helper with ctx, then reads the window's controls back.
 */
#include "editors/framework/highlight.h"

#include <gtest/gtest.h>

#include "app/A00_MAIN.h"
#include "support/app_fixture.h"

namespace pelko {
namespace {

// Popup and Version are bare forms that carry only a name, so a test can load a window under that
// name; m is the main window whose controls every test reads.
class HighlightTest : public testing::AppFixture {
protected:
    struct Popup : platform::Form {
        explicit Popup(platform::Forms& f) : Form(f, "A00_mes") {}
    };
    struct Version : platform::Form {
        explicit Version(platform::Forms& f) : Form(f, "A00_VER") {}
    };
    A00_MAIN& m = forms->get<A00_MAIN>(ctx);
};

TEST_F(HighlightTest, EditStateTipText) {
    struct Case {
        short valuesSet;
        const char* state;
        const char* tip;
    };
    // Only the case with values not set while a file is edited gets its own tip; every other case
    // shows the edit state text itself as the tip.
    const Case cases[] = {
        {kFalse, " - pelko.jwfを編集中 - ", " - 値セットせずに編集中 - "},
        {kTrue, " - pelko.jwfを編集中 - ", " - pelko.jwfを編集中 - "},
        {kFalse, " - 読込無しで編集中 - ", " - 読込無しで編集中 - "},
        {kTrue, " - 読込無しで編集中 - ", " - 読込無しで編集中 - "},
    };
    for (const Case& c : cases) {
        state.Read.ValuesSet = c.valuesSet;
        state.Read.EditState = c.state;
        state.EndButton = &m.Cm終了;
        EditStateTip(ctx);
        EXPECT_EQ(m.Cm終了.toolTipText(), c.tip);
    }
}

TEST_F(HighlightTest, CloseKeyHelpClosesThePopupOnlyWhenAnotherWindowIsLoaded) {
    const int calls = backend.doEventsCalls;
    CloseKeyHelp(ctx);
    EXPECT_EQ(backend.doEventsCalls, calls);  // only the main window: nothing happens

    forms->get<Popup>(*forms);
    CloseKeyHelp(ctx);
    EXPECT_FALSE(forms->isLoaded("A00_mes"));
    EXPECT_EQ(backend.doEventsCalls, calls + 1);

    // With the popup already closed, a loaded A00_VER still costs one event pump but stays open.
    forms->get<Version>(*forms);
    CloseKeyHelp(ctx);
    EXPECT_TRUE(forms->isLoaded("A00_VER"));
    EXPECT_EQ(backend.doEventsCalls, calls + 2);
}

TEST_F(HighlightTest, TintWaitsUntilAfterARead) {
    platform::FlexGrid& g = m.MSFlexGrid1;
    state.NoColoring = kTrue;
    m.色付け();
    EXPECT_NE(g.shownBackColor(5, 2), kValueTint);
    EXPECT_NE(m.List2.backColor(), kValueTint);
    state.NoColoring = kFalse;
    m.色付け();
    EXPECT_FALSE(g.redraw());  // left off for the caller
    // Columns 2 and 3 are tinted on every row from 1 down, while column 1 is not.
    for (int r = 1; r < g.rows(); ++r) {
        EXPECT_EQ(g.shownBackColor(r, 2), kValueTint) << r;
        EXPECT_EQ(g.shownBackColor(r, 3), kValueTint) << r;
    }
    EXPECT_NE(g.shownBackColor(5, 1), kValueTint);
    EXPECT_EQ(g.row(), 289);
    EXPECT_EQ(g.col(), 3);
    EXPECT_EQ(m.List2.backColor(), kValueTint);
}

TEST_F(HighlightTest, HighlightShowsTheEditedRowUnlessLoading) {
    platform::FlexGrid& g = m.MSFlexGrid1;
    g.setTextMatrix(12, 2, "1 2");
    g.setTextMatrix(12, 3, "3 & 4");
    state.ShowRow = 12;
    state.LoadingFlag = kTrue;
    HighlightEditRow(ctx);
    g.setRow(12);
    g.setCol(2);
    EXPECT_EQ(g.cellBackColor(), 0u);  // still the grid's default
    EXPECT_EQ(m.L書出値.caption(), "");

    state.LoadingFlag = kFalse;
    HighlightEditRow(ctx);
    EXPECT_EQ(g.cellBackColor(), platform::kWhite);
    EXPECT_EQ(g.shownBackColor(12, 2), platform::kWhite);
    EXPECT_EQ(g.shownBackColor(12, 3), platform::kWhite);
    // Row 11 still reads kValueTint, so the white reaches only the shown row.
    EXPECT_EQ(g.shownBackColor(11, 3), kValueTint);
    // The labels take the two cells' texts unchanged, the "&" included.
    EXPECT_EQ(m.L既定値.caption(), "1 2");
    EXPECT_EQ(m.L書出値.caption(), "3 & 4");
    EXPECT_TRUE(g.redraw());
}

}  // namespace
}  // namespace pelko
