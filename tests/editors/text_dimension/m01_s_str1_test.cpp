/*
 * Tests the editor for the S_STR1 key. Each test seeds a read value and a written value through
 * the fixture, opens the editor with edit or openAndKeep, drives its controls, and checks both the
 * controls and the text the editor writes back. The written value needs a font face in its last
 * field. Until one is picked, the editor writes nothing, keeps its first end-edit button disabled
 * and posts the kMissingFace message. A field that no control can take is held as read until the
 * user moves the control that owns it, so reopening the editor on its own output writes the same
 * text.
 */
#include "editors/text_dimension/M01_S_STR1.h"

#include <gtest/gtest.h>

#include "editors/editor_fixture.h"

namespace pelko {
namespace {

using Editor = M01_S_STR1;
// Prefix of the message posted while the value has no face; tests count messages by this prefix,
// not by their full text.
constexpr const char* kMissingFace = "寸法値のフォントを指定して下さい";

class SStr1EditorTest : public testing::EditorFixture {
protected:
    // Counts backend messages that begin with kMissingFace. StartTextsAndWrittenTexts clears
    // backend.messages before each case, so there the count covers a single opening.
    int missingFaceMessages() const { return messagesStartingWith(kMissingFace); }
};

// Table of start texts, the controls they fill and the text written at opening. Values a bar
// cannot hold exactly stay as read: a gap of 0.5 is rewritten as 0.50, while 25 and 0.125 come
// back unchanged. Short texts and texts whose face lacks its closing '>' write "".
TEST_F(SStr1EditorTest, StartTextsAndWrittenTexts) {
    struct Case {
        const char* start;
        const char* written;  // "" when nothing may be written for want of a face
        const char* kind;     // L初期値
        const char* gap;      // L値離
        int unit;             // Ch寸法の単位
        const char* face;     // Lフォント
        bool italic;
    };
    const Case cases[] = {
        {"", "2 1 0.50 0 0 \"$<ＭＳ ゴシック>", "2", "0.50", 0, "ＭＳ ゴシック", false},
        {"-3 2 1.25 1 1 \"$<MS UI Gothic>/", "-3 2 1.25 1 1 \"$<MS UI Gothic>/", "-3", "1.25", 1, "MS UI Gothic", true},
        {"2  1   1.5", "", "2", "1.50", 0, "", false},
        // A field a control cannot take stays as read in its label; the later fields are read.
        {"0 1 0.5 0 0 \"$<ＭＳ 明朝>", "0 1 0.50 0 0 \"$<ＭＳ 明朝>", "0", "0.50", 0, "ＭＳ 明朝", false},
        {"11 1 0.5 0 0 \"$<ＭＳ 明朝>", "11 1 0.50 0 0 \"$<ＭＳ 明朝>", "11", "0.50", 0, "ＭＳ 明朝", false},
        {"-12 1 0.5 0 0 \"$<ＭＳ 明朝>", "-12 1 0.50 0 0 \"$<ＭＳ 明朝>", "-12", "0.50", 0, "ＭＳ 明朝", false},
        {"2.5 1 0.50 1 1 \"$<ＭＳ 明朝>", "2.5 1 0.50 1 1 \"$<ＭＳ 明朝>", "2.5", "0.50", 1, "ＭＳ 明朝", false},
        {"2 1 25 1 1 \"$<ＭＳ 明朝>", "2 1 25 1 1 \"$<ＭＳ 明朝>", "2", "25", 1, "ＭＳ 明朝", false},
        {"2 1", "", "2", "0.50", 0, "", false},
        {"3", "", "3", "0.50", 0, "", false},
        {"2 1 0.125 0 0 \"$<ＭＳ 明朝>", "2 1 0.125 0 0 \"$<ＭＳ 明朝>", "2", "0.125", 0, "ＭＳ 明朝", false},
        // The gap label starts from its bar: 0.05 is written as read.
        {"10 3 0.05 2 0 \"$<ＭＳ 明朝>", "10 3 0.05 2 0 \"$<ＭＳ 明朝>", "10", "0.05", 2, "ＭＳ 明朝", false},
        {"2 1 0.5 3 0 \"$<ＭＳ 明朝>", "2 1 0.50 3 0 \"$<ＭＳ 明朝>", "2", "0.50", 0, "ＭＳ 明朝", false},
        {"2 1 0.5 0 1", "", "2", "0.50", 0, "", false},
        {"2 1 0.5 0 0 \"$<ＭＳ ゴシック", "", "2", "0.50", 0, "", false},
        {"2 1 0.5 0 0    \"$<IPA Pゴシック> /", "2 1 0.50 0 0 \"$<IPA Pゴシック>/", "2", "0.50", 0, "IPA Pゴシック", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        backend.messages.clear();
        setRead("S_STR1", c.start);
        setWritten("S_STR1", "");
        edit<Editor>("S_STR1", [&](Editor& e) {
            EXPECT_EQ(e.L初期値.caption(), c.kind);
            // A kind with a leading '-' ticks the minus box: "-3" and "-12" give 1, and "2" or
            // "11" give 0.
            EXPECT_EQ(e.Chー値指定.value(), c.kind[0] == '-' ? 1 : 0);
            EXPECT_EQ(e.L値離.caption(), c.gap);
            EXPECT_EQ(e.Ch寸法の単位.value(), c.unit);
            EXPECT_EQ(e.Ch寸法の単位.caption(), c.unit ? "1　寸法の単位　ｍ" : "0　寸法の単位　mm");
            EXPECT_EQ(e.Lフォント.caption(), c.face);
            EXPECT_EQ(e.Ch_斜体.value(), c.italic ? 1 : 0);
            EXPECT_EQ(e.Lsmp.font().italic, c.italic);
            if (*c.face) { EXPECT_EQ(e.Lsmp.font().name, c.face); }  // the sample shows the face at once
            // The first end-edit button is enabled exactly when the case expects a written value,
            // that is, when a face was read.
            EXPECT_EQ(e.Cm編集終了[0].enabled(), *c.written != '\0');
            EXPECT_EQ(written("S_STR1"), c.written);
            // Closes with the first button when something was written and with the second
            // otherwise, because the first is disabled without a face.
            e.Cm編集終了[*c.written ? 0 : 1].click();
        });
        // An opening without a face posts exactly one missing-face message, and one with a face
        // posts none.
        EXPECT_EQ(missingFaceMessages(), *c.written ? 0 : 1);
        if (!*c.written && !backend.messages.empty()) { EXPECT_EQ(backend.messages.back().title, "■　[ S_STR1 ]"); }
    }
}

// Every control change writes the whole value at once, provided a face is chosen.
TEST_F(SStr1EditorTest, ControlsWriteAtOnce) {
    setRead("S_STR1", "2 1 0.5 0 0");
    setWritten("S_STR1", "");
    edit<Editor>("S_STR1", [&](Editor& e) {
        EXPECT_EQ(written("S_STR1"), "");
        // The size bar writes too, and while no face is chosen it asks for one again.
        e.Sfサイズ.scrollTo(30);
        // Two messages so far: one from opening without a face and one from the size bar.
        EXPECT_EQ(missingFaceMessages(), 2);
        EXPECT_EQ(e.Lsmp.font().size, 30);

        // Index 3 of the first font list is the face "MS UI Gothic", and choosing it makes the
        // value writable and enables the first end-edit button.
        e.Listフォント[0].select(3);
        EXPECT_EQ(written("S_STR1"), "2 1 0.50 0 0 \"$<MS UI Gothic>");
        EXPECT_EQ(m.L書出値.caption(), "2 1 0.50 0 0 \"$<MS UI Gothic>");
        EXPECT_TRUE(e.Listフォント[0].hasFocus());  // the list keeps the focus
        EXPECT_TRUE(e.Cm編集終了[0].enabled());
        EXPECT_EQ(state.SelIndex, 0);

        e.Chー値指定.click();
        EXPECT_EQ(written("S_STR1"), "-2 1 0.50 0 0 \"$<MS UI Gothic>");
        // A checkbox click moves the focus to List1, unlike the font list, which keeps it.
        EXPECT_TRUE(e.List1.hasFocus());
        e.Sc初期値.scrollTo(10);
        e.Sc桁数.scrollTo(3);
        e.Sc値離.scrollTo(2000);
        e.Ch寸法の単位.click();
        e.Ch単位表示.click();
        EXPECT_EQ(e.Ch単位表示.caption(), "1　単位表示　有");
        e.Ch_斜体.click();
        // Traced from the clicks above: the kind 10 made negative gives -10, 3 digits, a gap bar
        // of 2000 shown as 20.00, unit 1 and unit display 1, and the italic box adds the trailing
        // "/".
        EXPECT_EQ(written("S_STR1"), "-10 3 20.00 1 1 \"$<MS UI Gothic>/");
        e.Chー値指定.click();
        e.Ch単位表示.click();
        EXPECT_EQ(e.Ch単位表示.caption(), "0　単位表示　無");
        EXPECT_EQ(written("S_STR1"), "10 3 20.00 1 0 \"$<MS UI Gothic>/");

        // The marker is replaced when the size bar moves, which shows that the bar writes again.
        // No new missing-face message follows, because a face is now chosen.
        setWritten("S_STR1", "mark");
        e.Sfサイズ.scrollTo(40);
        EXPECT_EQ(written("S_STR1"), "10 3 20.00 1 0 \"$<MS UI Gothic>/");
        EXPECT_EQ(missingFaceMessages(), 2);
        e.Cm編集終了[0].click();
    });
    EXPECT_EQ(written("S_STR1"), "10 3 20.00 1 0 \"$<MS UI Gothic>/");
}

// A start text that stops early gets the defaults 1, 0.50, 0 and 0 for the missing fields once a
// face is picked. A refused kind, such as 11 or a single NUL character, is kept exactly as read.
TEST_F(SStr1EditorTest, AGapNotReadIsWrittenAsTheDefaultOnceAFaceIsPicked) {
    const struct {
        std::string start;
        std::string written;
    } cases[] = {
        {"2 1", "2 1 0.50 0 0 \"$<MS UI Gothic>"},
        {"3", "3 1 0.50 0 0 \"$<MS UI Gothic>"},
        {"11 1 0.5 0 0", "11 1 0.50 0 0 \"$<MS UI Gothic>"},  // the refused kind stays as read
        {std::string(1, '\0'), std::string(1, '\0') + " 1 0.50 0 0 \"$<MS UI Gothic>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start);
        setRead("S_STR1", c.start);
        setWritten("S_STR1", "");
        edit<Editor>("S_STR1", [&](Editor& e) {
            e.Listフォント[0].select(3);
            e.Cm編集終了[0].click();
        });
        EXPECT_EQ(written("S_STR1"), c.written);
        // What the editor wrote, its next opening writes again.
        EXPECT_EQ(writtenAtOpening<Editor>("S_STR1", c.written), c.written);
    }
}

// A held field's box moved before a face is picked has ended its hold when the value is
// written at last.
TEST_F(SStr1EditorTest, ABoxMovedWhileNoFaceIsChosenEndsItsHold) {
    // Unit 3 and unit display 4 are held as read. Clicking the unit box before a face exists ends
    // only its own hold, so 1 is written for it while 4 stays.
    setRead("S_STR1", "2 1 0.5 3 4");
    setWritten("S_STR1", "");
    edit<Editor>("S_STR1", [&](Editor& e) {
        e.Ch寸法の単位.click();
        // Nothing is written yet, because no face is chosen.
        EXPECT_EQ(written("S_STR1"), "");
        e.Listフォント[0].select(3);
        EXPECT_EQ(written("S_STR1"), "2 1 0.50 1 4 \"$<MS UI Gothic>");
        e.Cm編集終了[0].click();
    });
}

// A file may hold a text kind that is no number at all; once the user moves the kind's bar and
// picks a face, every field is written, and the next opening writes the same text.
TEST_F(SStr1EditorTest, AKindThatIsNoNumberEndsItsHoldWhenTheBarMoves) {
    setRead("S_STR1", std::string(1, '\0'));
    setWritten("S_STR1", "");
    edit<Editor>("S_STR1", [&](Editor& e) {
        EXPECT_EQ(e.L初期値.caption(), std::string(1, '\0'));
        // Moving the kind bar to 9 ends the hold on the NUL kind, so 9 replaces it in the written
        // value.
        e.Sc初期値.scrollTo(9);
        e.Listフォント[0].select(0);
        EXPECT_EQ(written("S_STR1"), "9 1 0.50 0 0 \"$<ＭＳ ゴシック>");
        e.Cm編集終了[0].click();
    });
    EXPECT_EQ(writtenAtOpening<Editor>("S_STR1", "9 1 0.50 0 0 \"$<ＭＳ ゴシック>"), "9 1 0.50 0 0 \"$<ＭＳ ゴシック>");
}

// At opening, the written value is reformatted ("0.5" becomes "0.50"). The second end-edit button
// puts back the earlier written text unformatted and clears header cell 13.
TEST_F(SStr1EditorTest, CancelPutsBackWhatWasThere) {
    setRead("S_STR1", "2 1 0.5 0 0 \"$<ＭＳ ゴシック>");
    setWritten("S_STR1", "3 1 0.5 0 0 \"$<ＭＳ 明朝>");
    edit<Editor>("S_STR1", [&](Editor& e) {
        EXPECT_EQ(written("S_STR1"), "3 1 0.50 0 0 \"$<ＭＳ 明朝>");
        EXPECT_EQ(headerCell(13), "◎寸法設定");
        e.Sc桁数.scrollTo(0);
        EXPECT_EQ(written("S_STR1"), "3 0 0.50 0 0 \"$<ＭＳ 明朝>");
        e.Cm編集終了[1].click();
    });
    EXPECT_EQ(written("S_STR1"), "3 1 0.5 0 0 \"$<ＭＳ 明朝>");
    EXPECT_EQ(headerCell(13), "");
}

TEST_F(SStr1EditorTest, HintsAndExplanation) {
    setRead("S_STR1", "");
    expectNotice();
    openAndKeep<Editor>("S_STR1", [&](Editor& e) {
        e.Chー値指定.mouseMove(10, 10);
        EXPECT_TRUE(e.StBar.panelText().starts_with("－値の時、長さ寸法値を寸法線の下に"));
        e.Label5.mouseMove(10, 10);
        EXPECT_EQ(e.StBar.panelText(), "表示のみ、設定とは関係ありません。");
        e.mouseMove(10, 10);
        EXPECT_EQ(e.StBar.panelText(), "");
        EXPECT_EQ(e.Label2.name(), "Label2");
        EXPECT_EQ(e.Label2.caption(), "欧文フォント");
        EXPECT_EQ(e.Label5.caption(), "フォントサイズ：");
        EXPECT_EQ(e.Listフォント[1].toolTipText(), " - Zo_dovでは無効のFontです。 - ");
        EXPECT_EQ(e.Cm編集終了[1].toolTipText(), " 大項目：◎寸法設定 ");
        e.Cm解説.click();
    });
    const auto& lines = lastNotice().lines;
    ASSERT_EQ(lines.size(), 21u);
    EXPECT_EQ(lines[1], "◎寸法設定");
    EXPECT_EQ(lines[10], "S_STR1 = 2         1           0.5         0          0     \"$<ＭＳ ゴシック>");
    EXPECT_EQ(lines[20], "");
    EXPECT_EQ(lastNotice().selected, 1);
    EXPECT_EQ(lastNotice().caption, "◎寸法設定　クリックで消えます");
}

}  // namespace
}  // namespace pelko
