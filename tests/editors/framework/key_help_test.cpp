/*
 * Checks the key-help table and the popup form that shows one of its rows. The table tests flatten
 * the catalogue's major-item keys to fix the row order, then check each row's body and size
 * fields. The popup tests set the shared current key, get the A00_mes form from the fixture and
 * call its fill method, then read the size, title and body label. Between cases the popup is
 * unloaded, because its position and body-label size persist while it stays loaded.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/A00_MAIN.h"
#include "catalogue/catalogue.h"
#include "catalogue/major_items.h"
#include "editors/framework/A00_mes.h"
#include "editors/framework/key_help_table.h"
#include "support/app_fixture.h"

namespace pelko {
namespace {

// Counts lines separated by CR LF, resuming the search two characters past each match. The count
// starts at one, so an empty text or a text without CR LF counts as one line, and "a\r\nb" counts
// as two.
int lineCount(const std::string& text) {
    int n = 1;
    for (std::size_t p = text.find("\r\n"); p != std::string::npos; p = text.find("\r\n", p + 2)) ++n;
    return n;
}

// The table must hold every key of every major item in that order, so a catalogue key without a
// row fails the size check.
TEST(KeyHelpTable, OneRowPerCatalogueKeyInCatalogueOrder) {
    std::vector<std::string_view> catalogueKeys;
    for (int k = 0; k < kMajorItemCount; ++k)
        for (std::string_view key : majorItemKeys(k)) catalogueKeys.push_back(key);
    const auto table = keyHelpTable();
    ASSERT_EQ(table.size(), catalogueKeys.size());
    for (std::size_t i = 0; i < table.size(); ++i) EXPECT_EQ(table[i].key, catalogueKeys[i]) << i;
    EXPECT_EQ(table.front().key, "S_COMM_0");
    EXPECT_EQ(table.back().key, "REF_FILE");
    // A name without a row gives null, and so does a spelling that differs only in case.
    EXPECT_EQ(findKeyHelp("コメント"), nullptr);
    EXPECT_EQ(findKeyHelp("s_comm_0"), nullptr);  // names match exactly
}

// A one-line body must use the smallest height, 1200. Every row must keep its width, height and
// title left inside the ranges below, since the popup takes them as its size.
TEST(KeyHelpTable, EveryKeyHasABodyOfOneTo23Lines) {
    for (const KeyHelpRow& row : keyHelpTable()) {
        SCOPED_TRACE(std::string(row.key));
        const std::string body(row.body);
        ASSERT_FALSE(body.empty());
        EXPECT_NE(body.substr(body.size() - 1), "\n");  // no line end after the last line
        const int lines = lineCount(body);
        EXPECT_LE(lines, 23);
        if (lines == 1) {
            EXPECT_EQ(row.height, 1200);
        }
        EXPECT_TRUE(row.width >= 3100 && row.width <= 7200);
        EXPECT_TRUE(row.height >= 1200 && row.height <= 5100);
        EXPECT_TRUE(row.titleLeft >= 500 && row.titleLeft <= 1800);
    }
}

class KeyHelpPopupTest : public testing::AppFixture {
protected:
    KeyHelpPopupTest() : main(forms->get<A00_MAIN>(ctx)) {}
    // The key goes into state.CurKey before the fill, because the fill works from the current key.
    // While the form stays loaded, repeated calls return the same form.
    A00_mes& popupFor(const std::string& key) {
        state.CurKey = key;
        A00_mes& p = forms->get<A00_mes>(ctx);
        p.メッセージset();
        return p;
    }
    // Unloads the popup if it is loaded, so the next popupFor starts from a fresh form.
    void close() {
        if (auto* p = forms->find<A00_mes>()) forms->unload(*p);
    }
    A00_MAIN& main;
};

TEST_F(KeyHelpPopupTest, FillsSizeTitleAndBodyFromTheKeysRow) {
    struct Case {
        const char* key;
        int width, height, titleLeft, lines;
    };
    // TNKZ_SET is the 23-line maximum at height 5100, and LAYTYP_F is a one-line body at the
    // minimum height of 1200.
    const Case cases[] = {
        {"S_COMM_0", 6000, 3300, 1800, 13}, {"COM_RV_C", 7200, 1500, 1800, 2},
        {"KEY_Z", 4200, 1200, 1200, 2},     {"LAYTYP_F", 3400, 1200, 600, 1},
        {"MOFST", 5200, 1700, 1800, 4},     {"S_COMM_6", 4300, 3000, 1000, 11},
        {"S_STR2", 3100, 1800, 500, 5},     {"TNKZ_SET", 4800, 5100, 1200, 23},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        A00_mes& p = popupFor(c.key);
        EXPECT_EQ(p.width(), c.width);
        EXPECT_EQ(p.height(), c.height);
        EXPECT_EQ(p.Lmes[0].left(), c.titleLeft);
        EXPECT_EQ(p.Lmes[0].caption(), std::string(c.key) + " の設定内容");
        EXPECT_EQ(lineCount(p.Lmes[1].caption()), c.lines);
        EXPECT_FALSE(p.visible());  // filling does not show the popup
        close();
    }
}

// On load the popup is offset from the main window. With the main window at (2000, 3000), left is
// 2000 + 1700 = 3700 and top is 3000 + 3705 - 200 = 6505.
TEST_F(KeyHelpPopupTest, PlacedFromTheMainWindowWhenItLoads) {
    main.move(2000, 3000);
    A00_mes& p = popupFor("S_COMM_0");
    EXPECT_EQ(p.left(), 2000 + 1700);
    EXPECT_EQ(p.top(), 3000 + 3705 - 200);
    EXPECT_EQ(p.Lmes[1].left(), 200);
    EXPECT_EQ(p.Lmes[1].top(), 500);
    EXPECT_EQ(p.Lmes[1].width(), 6880);
    EXPECT_EQ(p.Lmes[1].height(), 2890);
    // While loaded it stays where it is.
    main.move(100, 100);
    popupFor("KEY_A");
    EXPECT_EQ(p.left(), 3700);
}

// On a fresh load, R_STR0_00 gives a 6800-wide body label. After TNKZ_SET has set the height to
// 5100, S_COMM_0 keeps that size. Only unloading and loading again brings back 6880 x 2890.
TEST_F(KeyHelpPopupTest, TwoKeysResizeTheBodyLabelUntilThePopupUnloads) {
    A00_mes& p = popupFor("R_STR0_00");
    EXPECT_EQ(p.Lmes[1].width(), 6800);
    EXPECT_EQ(p.Lmes[1].height(), 2890);
    popupFor("TNKZ_SET");
    EXPECT_EQ(p.Lmes[1].height(), 5100);
    popupFor("S_COMM_0");
    EXPECT_EQ(p.Lmes[1].width(), 6800);
    EXPECT_EQ(p.Lmes[1].height(), 5100);
    close();
    A00_mes& again = popupFor("S_COMM_0");
    EXPECT_EQ(again.Lmes[1].width(), 6880);
    EXPECT_EQ(again.Lmes[1].height(), 2890);
}

// A name without a row leaves a fresh popup at its design size with empty captions. On a filled
// popup it keeps the size, title and body, but the title's left becomes 1800.
TEST_F(KeyHelpPopupTest, NameWithoutRowKeepsTheContentButResetsTheTitlesLeft) {
    A00_mes& fresh = popupFor("コメント");
    EXPECT_EQ(fresh.width(), A00_mes::kDesignWidth);
    EXPECT_EQ(fresh.height(), A00_mes::kDesignHeight);
    EXPECT_EQ(fresh.Lmes[0].caption(), "");
    EXPECT_EQ(fresh.Lmes[1].caption(), "");

    A00_mes& p = popupFor("KEY_Z");
    const std::string body = p.Lmes[1].caption();
    popupFor("NO_SUCH_KEY");
    EXPECT_EQ(p.width(), 4200);
    EXPECT_EQ(p.height(), 1200);
    EXPECT_EQ(p.Lmes[0].caption(), "KEY_Z の設定内容");
    EXPECT_EQ(p.Lmes[1].caption(), body);
    EXPECT_EQ(p.Lmes[0].left(), 1800);
}

// Moving the mouse over the form or over either label unloads the popup.
TEST_F(KeyHelpPopupTest, TouchingThePopupClosesIt) {
    popupFor("S_COMM_0").show();
    forms->find<A00_mes>()->mouseMove(100, 100);
    EXPECT_FALSE(forms->isLoaded("A00_mes"));
    for (int i : {0, 1}) {
        popupFor("S_COMM_0").show();
        forms->find<A00_mes>()->Lmes[static_cast<std::size_t>(i)].mouseMove(10, 10);
        EXPECT_FALSE(forms->isLoaded("A00_mes")) << i;
    }
}

}  // namespace
}  // namespace pelko
