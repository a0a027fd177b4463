/*
 * Tests for the L01_MHEN editor of the MHEN value: a size-change number, then a face written as
 * "$<face>, with a trailing / for italic. A table of start texts checks the controls and the
 * written text at opening. Further tests cover the hold on a first field read as is, writing on a
 * face click, cancelling, and how the reported fonts split between the two font lists. They also
 * check the hints and the explanation notice. A value without a face writes nothing, and only
 * cancel can close it, after one message that begins with kMissingFace.
 */
#include "editors/text_dimension/L01_MHEN.h"

#include <gtest/gtest.h>

#include "editors/editor_fixture.h"

namespace pelko {
namespace {

using Editor = L01_MHEN;
// Opening words of the message raised for a value with no face; the tests count messages by this
// prefix.
constexpr const char* kMissingFace = "初期値のフォントを指定してください";

class MhenEditorTest : public testing::EditorFixture {
protected:
    // Counts every backend message that begins with kMissingFace, so a caller must clear
    // backend.messages before the step it checks.
    int missingFaceMessages() const { return messagesStartingWith(kMissingFace); }
};

TEST_F(MhenEditorTest, StartTextsAndWrittenTexts) {
    struct Case {
        std::string start;
        std::string written;  // "" when nothing may be written for want of a face
        int change;           // Ch変更
        const char* item;     // the size-change item shown
        bool italic;
    };
    // A first field of -1 leaves Ch変更 unticked, and a digit 0 to 9 ticks it and selects that item.
    // Any other first field, a NUL character included, stays as read with the controls at design
    // state.
    const Case cases[] = {
        {"", "", 0, "1　左下", false},
        {"-1    \"$<ＭＳ ゴシック>/", "-1 \"$<ＭＳ ゴシック>/", 0, "1　左下", true},
        {"0 \"$<ＭＳ ゴシック>", "0 \"$<ＭＳ ゴシック>", 1, "0　任意サイズ", false},
        {"9 \"$<IPA Pゴシック>/", "9 \"$<IPA Pゴシック>/", 1, "9　右上", true},
        // A first field that is neither -1 nor an item's digit stays as read with the controls
        // at their design state, and the face of the value is read.
        {"-5 \"$<ＭＳ ゴシック>", "-5 \"$<ＭＳ ゴシック>", 0, "1　左下", false},
        {"4.5  \"$<A>", "4.5 \"$<A>", 0, "1　左下", false},
        {"12 \"$<ＭＳ ゴシック>", "12 \"$<ＭＳ ゴシック>", 0, "1　左下", false},
        {"99999 \"$<ＭＳ ゴシック>/", "99999 \"$<ＭＳ ゴシック>/", 0, "1　左下", true},
        {std::string(1, '\0') + " \"$<ＭＳ ゴシック>", std::string(1, '\0') + " \"$<ＭＳ ゴシック>", 0, "1　左下", false},
        {"3", "", 1, "3　右下", false},
        {"-1 \"$<ＭＳ ゴシック", "", 0, "1　左下", false},  // no ">": no face
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        // Cleared for each case, because missingFaceMessages counts over every message held.
        backend.messages.clear();
        setRead("MHEN", c.start);
        setWritten("MHEN", "");
        edit<Editor>("MHEN", [&](Editor& e) {
            EXPECT_EQ(e.Ch変更.value(), c.change);
            EXPECT_EQ(e.Cm変更指定.enabled(), c.change == 1);
            EXPECT_EQ(e.L変更[0].enabled(), c.change == 1);
            EXPECT_EQ(e.Cm変更指定.text(), c.item);
            // The italic tick and the sample's font both follow the trailing / of the read text.
            EXPECT_EQ(e.Ch_斜体.value(), c.italic ? 1 : 0);
            EXPECT_EQ(e.Lsmp.font().italic, c.italic);
            // The keeping button is enabled only when a face was found, that is when something
            // could be written.
            EXPECT_EQ(e.Cm編集終了[0].enabled(), !c.written.empty());
            EXPECT_EQ(e.Lsmp.font().name, "ＭＳ ゴシック");  // the sample waits for a click
            EXPECT_EQ(written("MHEN"), c.written);
            // Without a face only キャンセル closes.
            e.Cm編集終了[c.written.empty() ? 1 : 0].click();
        });
        // A case with no face raises exactly one missing-face message, and any other raises none.
        EXPECT_EQ(missingFaceMessages(), c.written.empty() ? 1 : 0);
        // What the editor wrote, its next opening writes again.
        if (!c.written.empty()) { EXPECT_EQ(writtenAtOpening<Editor>("MHEN", c.written), c.written); }
    }
    // The last case has no face, so its message is the last one held, with the key in brackets in
    // the title.
    ASSERT_FALSE(backend.messages.empty());
    EXPECT_EQ(backend.messages.back().title, "■　[ MHEN ]");
    EXPECT_TRUE(backend.messages.back().text.ends_with("by Pelko"));
}

// A first field held as read is written until the box is ticked.
TEST_F(MhenEditorTest, TickingTheBoxEndsTheHoldOfAFieldReadAsIs) {
    // 12 is no item's digit, so the first field is held as read; a face click below rewrites only
    // the face and keeps 12.
    setRead("MHEN", "12 \"$<ＭＳ 明朝>");
    setWritten("MHEN", "");
    edit<Editor>("MHEN", [&](Editor& e) {
        EXPECT_EQ(written("MHEN"), "12 \"$<ＭＳ 明朝>");
        e.Listフォント[0].select(0);
        EXPECT_EQ(written("MHEN"), "12 \"$<ＭＳ ゴシック>");
        // Ticking Ch変更 ends the hold, and the first field becomes 1, the item Cm変更指定 shows at
        // design.
        e.Ch変更.click();
        EXPECT_EQ(written("MHEN"), "1 \"$<ＭＳ ゴシック>");
        e.Cm編集終了[0].click();
    });
    EXPECT_EQ(written("MHEN"), "1 \"$<ＭＳ ゴシック>");

    // Ticked while the value still waits for a face, too.
    setRead("MHEN", "12");
    setWritten("MHEN", "");
    edit<Editor>("MHEN", [&](Editor& e) {
        // The read text has no face, so ticking writes nothing yet; the later face click writes
        // the ticked item's 1 along with it.
        e.Ch変更.click();
        EXPECT_EQ(written("MHEN"), "");
        e.Listフォント[0].select(0);
        EXPECT_EQ(written("MHEN"), "1 \"$<ＭＳ ゴシック>");
        e.Cm編集終了[0].click();
    });
}

TEST_F(MhenEditorTest, AFaceClickWritesAndTheSizeChangeFollowsTheBox) {
    setRead("MHEN", "");
    setWritten("MHEN", "");
    edit<Editor>("MHEN", [&](Editor& e) {
        EXPECT_EQ(written("MHEN"), "");
        // With nothing read and the box unticked, the first face click writes -1 and that face.
        e.Listフォント[0].select(1);
        EXPECT_EQ(written("MHEN"), "-1 \"$<ＭＳ 明朝>");
        EXPECT_EQ(m.L書出値.caption(), "-1 \"$<ＭＳ 明朝>");
        EXPECT_EQ(e.Lフォント.caption(), "ＭＳ 明朝");
        EXPECT_EQ(e.Lsmp.font().name, "ＭＳ 明朝");
        EXPECT_TRUE(e.Cm編集終了[0].enabled());
        EXPECT_TRUE(e.List1.hasFocus());
        EXPECT_EQ(state.SelIndex, 0);

        // A selection made while Cm変更指定 is disabled is refused, and the list index stays at 1.
        e.Cm変更指定.select(7);
        EXPECT_EQ(e.Cm変更指定.listIndex(), 1);  // disabled while unticked
        e.Ch変更.click();
        EXPECT_EQ(e.Ch変更.caption(), "既存文字で使用されている文字サイズは変更される");
        EXPECT_TRUE(e.Cm変更指定.enabled());
        EXPECT_EQ(written("MHEN"), "1 \"$<ＭＳ 明朝>");
        e.Cm変更指定.select(7);
        // Once the box is ticked, item 7 writes 7 into the first field.
        EXPECT_EQ(written("MHEN"), "7 \"$<ＭＳ 明朝>");
        e.Ch_斜体.click();
        EXPECT_TRUE(e.Lsmp.font().italic);
        // Ticking Ch_斜体 appends / after the face's closing bracket.
        EXPECT_EQ(written("MHEN"), "7 \"$<ＭＳ 明朝>/");
        // Unticking writes -1 again, while Cm変更指定 keeps showing item 7.
        e.Ch変更.click();
        EXPECT_EQ(e.Ch変更.caption(), "既存文字で使用されている文字サイズは変更されない");
        EXPECT_FALSE(e.L変更[0].enabled());
        EXPECT_EQ(e.Cm変更指定.text(), "7　左上");
        EXPECT_EQ(written("MHEN"), "-1 \"$<ＭＳ 明朝>/");

        // The sample's size bar is display only here.
        e.Sfサイズ.scrollTo(40);
        // The sideways extent follows the size, 40 giving 40 * 37 here, as the design size 20
        // gives 20 * 37 in the font-list test.
        EXPECT_EQ(e.Lsmp.font().size, 40);
        EXPECT_EQ(e.Lsmp.horizontalExtent(), 40 * 37);
        e.Lsmp.select(2);
        // A selection in the sample list is not kept: the index goes back to -1 and nothing is
        // written.
        EXPECT_EQ(e.Lsmp.listIndex(), -1);
        EXPECT_EQ(written("MHEN"), "-1 \"$<ＭＳ 明朝>/");
        e.Cm編集終了[0].click();
    });
    EXPECT_EQ(written("MHEN"), "-1 \"$<ＭＳ 明朝>/");
}

TEST_F(MhenEditorTest, CancelPutsBackWhatWasThere) {
    setRead("MHEN", "-1 \"$<ＭＳ ゴシック>");
    setWritten("MHEN", "");
    edit<Editor>("MHEN", [&](Editor& e) {
        EXPECT_EQ(written("MHEN"), "-1 \"$<ＭＳ ゴシック>");
        // While the editor is open, header cell 12 shows the group heading, and cancel empties it
        // along with the written text.
        EXPECT_EQ(headerCell(12), "◎文字サイズ・文字色設定");
        e.Listフォント[0].select(3);
        // A face click writes at once, even though cancel then takes it back.
        EXPECT_EQ(written("MHEN"), "-1 \"$<MS UI Gothic>");
        e.Cm編集終了[1].click();
    });
    EXPECT_EQ(written("MHEN"), "");
    EXPECT_EQ(headerCell(12), "");
}

TEST_F(MhenEditorTest, FontListsSplitByJapaneseCoverage) {
    // The backend reports seven names, among them a duplicate, one prefixed with @ and one
    // containing >; only four of them reach the two lists.
    backend.fonts = {"ＭＳ ゴシック", "@ＭＳ ゴシック", "Arial", "Substituted", "ＭＳ 明朝", "Bad>Name", "Arial"};
    backend.fontMatches["Arial"] = {"Arial", platform::kAnsiCharset};
    // Substituted comes back as a Shift-JIS match under another name, yet it still lands in the
    // second list.
    backend.fontMatches["Substituted"] = {"ＭＳ ゴシック", platform::kShiftJisCharset};
    setRead("MHEN", "-1 \"$<ＭＳ ゴシック>");
    openAndKeep<Editor>("MHEN", [&](Editor& e) {
        EXPECT_EQ(e.Listフォント[0].items(), (std::vector<std::string>{"ＭＳ ゴシック", "ＭＳ 明朝"}));
        // Kept in the order reported, duplicates and all.
        EXPECT_EQ(e.Listフォント[1].items(), (std::vector<std::string>{"Arial", "Substituted", "Arial"}));
        // Lfont shows each list's count: 2 and 3.
        EXPECT_EQ(e.Lfont[0].caption(), "2");
        EXPECT_EQ(e.Lfont[1].caption(), "3");
        EXPECT_EQ(e.Lsmp.items().size(), 5u);
        EXPECT_EQ(e.Lsmp.items()[3], "ABCDEFGHIJKLMNOPQRSTUVWXYZ ");
        // The sample scrolls sideways from the start, as far as at the design size after a
        // move of the bar; each font list as far as its widest name.
        EXPECT_EQ(e.Lsmp.horizontalExtent(), 20 * 37);
        // measureText gives twips, while the list's extent is scaled by twips per pixel before the
        // comparison.
        const double twipsPerPixel = backend.screen().twipsPerPixelX;
        EXPECT_GE(e.Listフォント[1].horizontalExtent() * twipsPerPixel,
                  backend.measureText(e.Listフォント[1].font(), "Substituted").width);

        // A double-click copies the whole list, joined by CR LF, whatever is selected, and reports
        // the count in a message.
        e.Listフォント[1].select(0);
        e.Listフォント[1].doubleClick();
        EXPECT_EQ(backend.clipboard, "Arial\r\nSubstituted\r\nArial");
        ASSERT_FALSE(backend.messages.empty());
        EXPECT_EQ(backend.messages.back().title, "■　フォント名一覧");
        EXPECT_TRUE(backend.messages.back().text.starts_with("「欧文フォント」の 3 件"));
        e.Listフォント[0].doubleClick();
        EXPECT_EQ(backend.clipboard, "ＭＳ ゴシック\r\nＭＳ 明朝");
    });
    // Selecting the second list's first face wrote it, and openAndKeep keeps that after closing.
    EXPECT_EQ(written("MHEN"), "-1 \"$<Arial>");
    // Each face was asked for in the Japanese character set.
    EXPECT_EQ(backend.fontRequests.front(), (std::pair<std::string, int>{"ＭＳ ゴシック", platform::kShiftJisCharset}));
}

TEST_F(MhenEditorTest, HintsAndExplanation) {
    setRead("MHEN", "-1 \"$<ＭＳ ゴシック>");
    expectNotice();
    openAndKeep<Editor>("MHEN", [&](Editor& e) {
        // Each hovered control sets its own hint in StBar; Label2 and Lsmp give fixed texts, and
        // the form clears the panel.
        e.L変更[1].mouseMove(10, 10);
        EXPECT_TRUE(e.StBar.panelText().starts_with("既存文字の変更指定に(-1～9)以外を記述すると"));
        e.Listフォント[1].mouseMove(10, 10);
        EXPECT_TRUE(e.StBar.panelText().starts_with("クリックでサンプル表示"));
        e.Label2.mouseMove(10, 10);
        EXPECT_EQ(e.StBar.panelText(), "表示のみ、設定とは関係ありません。");
        e.Lsmp.mouseMove(10, 10);
        EXPECT_EQ(e.StBar.panelText(), "文字サンプル表示エリア");
        e.mouseMove(10, 10);
        EXPECT_EQ(e.StBar.panelText(), "");
        EXPECT_EQ(e.Label1.name(), "Label1");
        EXPECT_EQ(e.Label2.name(), "Label2");
        e.Cm解説.click();
    });
    const auto& lines = lastNotice().lines;
    ASSERT_EQ(lines.size(), 26u);
    EXPECT_EQ(lines[1], "◎文字サイズ・文字色設定");
    EXPECT_EQ(lines[23], "MHEN   =   -1    \"$<ＭＳ ゴシック>");
    EXPECT_EQ(lines[25], "");
    EXPECT_EQ(lastNotice().selected, 1);
}

}  // namespace
}  // namespace pelko
