/*
 * Tests for the editor of three sky-map keys: two building names and one comma-joined list of
 * eight marker texts. The fixture sets each key's read value, clears its value to write, opens the
 * editor on one key and collects the three rows afterwards. The cases check what opening writes,
 * how typing is cut or refused, how focus, hover hints and row selection follow the keys, and that
 * cancel restores the rows and the header.
 */
#include "editors/features/X02_TNK3_NM1_TO_TNKN_SET.h"

#include <gtest/gtest.h>

#include "editors/editor_fixture.h"

namespace pelko {
namespace {

using Editor = X02_TNK3_NM1_TO_TNKN_SET;
// Header item whose cell must be filled while editing and empty again after a cancel.
constexpr int kItem = 29;
// Order matters: opened() pairs start[i] with kKeys[i], and writtenTexts() returns the rows in
// this same order.
const std::vector<std::string> kKeys{"TNK3_NM1", "TNK3_NM2", "TNKN_SET"};

class SkyMapTextsTest : public testing::EditorFixture {
protected:
    // Opens the editor with the three keys read as `start` and no values to write; the texts
    // written at opening.
    std::vector<std::string> opened(const std::vector<std::string>& start, const std::function<void(Editor&)>& check = {},
                                    const std::string& from = "TNK3_NM1") {
        // start needs at least three entries; a shorter vector would be indexed past its end.
        for (std::size_t i = 0; i < kKeys.size(); ++i) {
            setRead(kKeys[i], start[i]);
            // With nothing to write, opening derives each row from its read value alone, so the
            // written texts show exactly what reading did.
            setWritten(kKeys[i], "");
        }
        // from is the double-clicked key; it decides where the focus starts, as the focus test
        // checks.
        openAndKeep<Editor>(from, check);
        return writtenTexts();
    }
    std::vector<std::string> writtenTexts() {
        std::vector<std::string> out;
        for (const std::string& key : kKeys) out.push_back(written(key));
        return out;
    }
    // The eight boxes of Tu map, in order, to the eight comma-separated fields of TNKN_SET.
    static std::vector<std::string> texts(const Editor& e) {
        std::vector<std::string> out;
        for (const auto& box : e.Tu) out.push_back(box.text());
        return out;
    }
};

TEST_F(SkyMapTextsTest, StartTextsAndWrittenTexts) {
    using Texts = std::vector<std::string>;
    struct Case {
        Texts start, written;
    };
    // Example: "<, >,(" loses the blank after the comma and gets five empty fields, giving
    // "<,>,(,,,,," with seven commas.
    const Case cases[] = {
        {{"", "", ""}, {"基準建物用", "計画建物用", "{,},(,),[,],<,>"}},
        {{"A棟", "B 棟", "□^w,,○^w,,[,],<,>"}, {"A棟", "B 棟", "□^w,,○^w,,[,],<,>"}},
        // A blank after a comma is trimmed; boxes not reached stay empty; always seven commas.
        {{"A", "B", "<, >,("}, {"A", "B", "<,>,(,,,,,"}},
        // A ninth field is dropped.
        {{"A", "B", "1,2,3,4,5,6,7,8,9"}, {"A", "B", "1,2,3,4,5,6,7,8"}},
        // A text longer than its box holds stays as read until the box is edited.
        {{"あいうえおかきくけこさし", "aあいうえおかきくけこ", "abcdefgh,ああああ,ｱｲｳｴｵｶｷ"},
         {"あいうえおかきくけこさし", "aあいうえおかきくけこ", "abcdefgh,ああああ,ｱｲｳｴｵｶｷ,,,,,"}},
        {{"A", "B", "測定点,適合建築物,計画建築物"}, {"A", "B", "測定点,適合建築物,計画建築物,,,,,"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start[0] + "|" + c.start[1] + "|" + c.start[2]);
        EXPECT_EQ(opened(c.start), c.written);
    }
}

// Only TNK3_NM1 has a value to write, so its box shows that value; the other two rows fall back on
// their read values.
TEST_F(SkyMapTextsTest, EachRowFallsBackOnItsOwnReadValue) {
    setRead("TNK3_NM1", "読込1");
    setWritten("TNK3_NM1", "書出1");
    setRead("TNK3_NM2", "読込2");
    setWritten("TNK3_NM2", "");
    setRead("TNKN_SET", "a,b");
    setWritten("TNKN_SET", "");
    openAndKeep<Editor>("TNKN_SET", [&](Editor& e) {
        EXPECT_EQ(e.Ts[0].text(), "書出1");
        EXPECT_EQ(e.Ts[1].text(), "読込2");
        EXPECT_EQ(texts(e), (std::vector<std::string>{"a", "b", "", "", "", "", "", ""}));
        // The value label shows the row of the key the editor was opened on, here TNKN_SET.
        EXPECT_EQ(m.L書出値.caption(), "a,b,,,,,,");
    });
    EXPECT_EQ(writtenTexts(), (std::vector<std::string>{"書出1", "読込2", "a,b,,,,,,"}));
}

TEST_F(SkyMapTextsTest, TypingKeepsTheLimitsAndShowsTheNamesInTheFrames) {
    // Ten full-width characters make 20 bytes, exactly the name box's limit.
    opened({"あいうえおかきくけこ", "", ""}, [&](Editor& e) {
        EXPECT_EQ(e.Frame1.caption(), "【あいうえおかきくけこ】");
        EXPECT_EQ(e.Frame3.caption(), "【あいうえおかきくけこ】");
        e.Ts[0].setSelStart(10);
        e.Ts[0].type("さ");  // a full-width character over 20 bytes is removed again
        EXPECT_EQ(e.Ts[0].text(), "あいうえおかきくけこ");
        e.Ts[1].edit("");
        e.Ts[1].type("新館");
        EXPECT_EQ(e.Frame2.caption(), "《新館》");
        EXPECT_EQ(e.Frame4.caption(), "《新館》");
        EXPECT_EQ(e.Frame1.caption(), "【あいうえおかきくけこ】");

        e.Tu[7].edit("ab");
        // Each text box holds at most 6 bytes: "ab" plus "cdefg" is seven half-width characters,
        // so the last is dropped.
        e.Tu[7].type("cdefg");  // six half-width characters, the seventh is removed at once
        EXPECT_EQ(e.Tu[7].text(), "abcdef");
        // Four full-width characters are 8 bytes; three fit in 6.
        e.Tu[6].edit("ああああ");  // pasted: cut to three full-width characters
        EXPECT_EQ(e.Tu[6].text(), "あああ");
        EXPECT_EQ(writtenTexts(), (std::vector<std::string>{"あいうえおかきくけこ", "新館", "{,},(,),[,],あああ,abcdef"}));
    });
}

// The boxes show a text too long for them cut at their limit (a cut never splits a full-width
// character); editing a box writes what it holds, and the other long texts stay as read.
TEST_F(SkyMapTextsTest, ALongTextStaysAsReadUntilItsBoxIsEdited) {
    // Cut at the limits: "abcdefgh" to 6 bytes, "ああああ" to three full-width characters, and seven
    // half-width kana to six.
    opened({"あいうえおかきくけこさし", "", "abcdefgh,ああああ,ｱｲｳｴｵｶｷ"}, [&](Editor& e) {
        EXPECT_EQ(e.Ts[0].text(), "あいうえおかきくけこ");
        EXPECT_EQ(texts(e), (std::vector<std::string>{"abcdef", "あああ", "ｱｲｳｴｵｶ", "", "", "", "", ""}));
        e.Tu[1].edit("ああ");
        // Only the edited field changes; the other long fields are still written as read.
        EXPECT_EQ(written("TNKN_SET"), "abcdefgh,ああ,ｱｲｳｴｵｶｷ,,,,,");
        e.Ts[0].edit("新館");
        EXPECT_EQ(written("TNK3_NM1"), "新館");
    });
    // TNK3_NM2 was read empty and never edited, so it keeps its default.
    EXPECT_EQ(writtenTexts(), (std::vector<std::string>{"新館", "計画建物用", "abcdefgh,ああ,ｱｲｳｴｵｶｷ,,,,,"}));
}

TEST_F(SkyMapTextsTest, BlanksTheNextReadingDropsAreNotWritten) {
    opened({"", "", ""}, [&](Editor& e) {
        // Blanks at the ends of a name and around a text are dropped when written, except a blank
        // right before the next comma.
        e.Ts[0].edit(" 新館 ");
        e.Tu[0].edit(" 前");
        e.Tu[1].edit(" 後 ");  // a blank before the next "," stays
        e.Tu[7].edit(" > ");
        EXPECT_EQ(e.Tu[1].text(), " 後 ");  // the box keeps what was typed
    });
    const std::vector<std::string> first = writtenTexts();
    EXPECT_EQ(first, (std::vector<std::string>{"新館", "計画建物用", "前,後 ,(,),[,],<,>"}));
    // What was written reads back as itself.
    EXPECT_EQ(opened(first), first);
}

TEST_F(SkyMapTextsTest, CommasLineBreaksAndForeignCharactersAreRefused) {
    struct Case {
        int box;  // 0, 1: a name; 2..9: the texts
        const char* added;  // typed or pasted at the end
        const char* hint;
    };
    const Case cases[] = {
        {2, ",", "「,」は区切り記号なので入力できません"},
        {0, "A,B", "「,」は区切り記号なので入力できません"},
        {1, "\n", "改行は入力できません"},
        {5, "€", "「€」は環境設定ファイルに書けない文字なので入力できません"},
    };
    opened({"", "", ""}, [&](Editor& e) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.added);
            // Boxes 0 and 1 are the name boxes Ts; boxes 2 to 9 are Tu[0] to Tu[7].
            platform::TextBox& box = c.box < 2 ? e.Ts[static_cast<std::size_t>(c.box)] : e.Tu[static_cast<std::size_t>(c.box - 2)];
            const std::string before = box.text();
            const std::vector<std::string> rows = writtenTexts();
            box.edit(before + c.added);
            EXPECT_EQ(box.text(), before);
            EXPECT_EQ(e.StBar.panelText(), c.hint);
            // A refused edit changes none of the three rows.
            EXPECT_EQ(writtenTexts(), rows);
        }
    });
}

TEST_F(SkyMapTextsTest, FocusFollowsTheDoubleClickedKey) {
    const std::pair<std::string, std::function<bool(Editor&)>> cases[] = {
        {"TNK3_NM1", [](Editor& e) { return e.Ts[0].hasFocus(); }},
        {"TNK3_NM2", [](Editor& e) { return e.Ts[1].hasFocus(); }},
        {"TNKN_SET", [](Editor& e) { return e.Tu[0].hasFocus(); }},
    };
    for (const auto& [key, focused] : cases) {
        SCOPED_TRACE(key);
        // A structured binding cannot be named in a lambda capture before C++20, hence the
        // init-capture of focused.
        opened({"", "", ""}, [&, &focused = focused](Editor& e) {
            EXPECT_TRUE(focused(e));
            // Whichever key was double-clicked, the editor's first row is that of TNK3_NM1.
            EXPECT_EQ(state.EditRow[1], findKeyRow(m.MSFlexGrid1, "TNK3_NM1"));
        }, key);
    }
}

TEST_F(SkyMapTextsTest, HoverHintsAndRowSelection) {
    opened({"", "", ""}, [&](Editor& e) {
        const int first = findKeyRow(m.MSFlexGrid1, "TNK3_NM1");
        // Moving over the form first arms the hover, so the next box entered selects its row.
        e.mouseMove(10, 10);
        e.Ts[1].mouseMove(10, 10);
        EXPECT_EQ(e.StBar.panelText(), "(環境設定ファイルでのみ設定可)　漢字10文字(20バイト)以内");
        EXPECT_EQ(state.ShowRow, first + 1);
        EXPECT_TRUE(rowShownWhite("TNK3_NM2"));
        // Ts[0] is entered straight from another box, not from the form, so the selected row
        // stays.
        e.Ts[0].mouseMove(10, 10);  // no new entry from the form: no selection
        EXPECT_EQ(state.ShowRow, first + 1);
        e.Frame3.mouseMove(10, 10);
        EXPECT_EQ(e.StBar.panelText(), "(環境設定ファイルでのみ設定可)　6バイト以内");
        e.Frame5.mouseMove(10, 10);
        EXPECT_EQ(state.ShowRow, first + 2);
        EXPECT_EQ(e.StBar.panelText(), "(環境設定ファイルでのみ設定可)　6バイト以内");
        e.mouseMove(10, 10);
        EXPECT_EQ(e.StBar.panelText(), "");
        // Clicking the first label selects the first row directly, without the hover.
        e.La[0].click();
        EXPECT_EQ(state.ShowRow, first);
        EXPECT_TRUE(rowShownWhite("TNK3_NM1"));
    });
}

TEST_F(SkyMapTextsTest, CancelRestoresTheRowsAndTheHeader) {
    // Values to write set before editing; the cancel must bring back exactly these.
    setWritten("TNK3_NM2", "前の名前");
    setWritten("TNKN_SET", "");
    setWritten("TNK3_NM1", "");
    edit<Editor>("TNK3_NM2", [&](Editor& e) {
        EXPECT_EQ(headerCell(kItem), "◎天空図関係の設定（環境設定ファイルへの書出は行われない）");
        e.Ts[1].edit("別の名前");
        e.Tu[0].edit("x");
        EXPECT_EQ(written("TNK3_NM2"), "別の名前");
        e.Cm編集終了[1].click();
    });
    // Each row gets back the value to write it had before editing, including the empty ones.
    EXPECT_EQ(writtenTexts(), (std::vector<std::string>{"", "前の名前", ""}));
    EXPECT_EQ(headerCell(kItem), "");
}

TEST_F(SkyMapTextsTest, Explanation) {
    expectNotice();
    opened({"", "", ""}, [](Editor& e) { e.Cm解説.click(); });
    const auto& lines = lastNotice().lines;
    ASSERT_EQ(lines.size(), 31u);
    EXPECT_EQ(lines[1], "◎天空図関係の設定（環境設定ファイルへの書出は行われない）");
    EXPECT_EQ(lines[24], "TNKN_SET={,},(,),[,],<,>");
    EXPECT_EQ(lines[30], "");
    EXPECT_EQ(lastNotice().caption, "◎天空図関係の設定（環境設定ファイルへの書出は行われない）　クリックで消えます");
}

}  // namespace
}  // namespace pelko
