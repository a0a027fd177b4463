/*
 * Tests the editor over the five COM_RV keys, each a row of command values, with one option button
 * per command and the slider sc for the selected command's value. Opening on any key writes all
 * five rows with defaults filled in and stores five cancel entries, so cancel takes every row
 * back. Selecting a command moves the slider and shows that key's row without writing anything.
 * Only moving the slider writes the selected command's field.
 */
#include "editors/general/A03_COM_RV01_TO_COM_RV41.h"

#include <gtest/gtest.h>

#include "editors/editor_fixture.h"
#include "editors/framework/highlight.h"

namespace pelko {
namespace {

using Editor = A03_COM_RV01_TO_COM_RV41;
// The five keys, in the order writtenAll reports them.
const std::array<std::string, 5> kKeys{"COM_RV01", "COM_RV11", "COM_RV21", "COM_RV31", "COM_RV41"};

class ComRvEditorTest : public testing::EditorFixture {
protected:
    // Snapshot of all five written rows, compared as a whole to catch any write.
    std::array<std::string, 5> writtenAll() {
        std::array<std::string, 5> out;
        for (std::size_t i = 0; i < 5; ++i) out[i] = written(kKeys[i]);
        return out;
    }
};

TEST_F(ComRvEditorTest, StartTextsAndWrittenTexts) {
    struct Case {
        const char* key;
        const char* start;
        const char* written;
    };
    // Missing fields take each key's defaults, so "0 2" on COM_RV01 becomes "0 2 3 3 3 3 3 3 3 3".
    // COM_RV41 has three fields, so "0 3 3 1 1" is cut to "0 3 3".
    const Case cases[] = {
        {"COM_RV01", "0 2", "0 2 3 3 3 3 3 3 3 3"},
        {"COM_RV01", "3 3 3 3 3 3 3 3 3 3", "3 3 3 3 3 3 3 3 3 3"},  // command 1 is fixed: its text stays as read
        {"COM_RV01", "3   1  2", "3 1 2 3 3 3 3 3 3 3"},
        {"COM_RV01", "0 3 3 3 4 3 3 3 3 3", "0 3 3 3 4 3 3 3 3 3"},  // 文字 takes 4
        {"COM_RV01", "0 7 x", "0 7 x 3 3 3 3 3 3 3"},                // tokens are taken as they stand
        {"COM_RV11", "3 3 3 3", "3 3 3 3 0 3 3 3 3 3"},
        {"COM_RV11", "3 -1 0.5 3 10 3 3 3 3 3", "3 -1 0.5 3 10 3 3 3 3 3"},
        {"COM_RV41", "0 3 3 1 1", "0 3 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.start);
        setRead(c.key, c.start);
        edit<Editor>(c.key, [](Editor& e) { e.Cm編集終了[0].click(); });
        EXPECT_EQ(written(c.key), c.written);
        setRead(c.key, "");
        // Clears every written row, since each opening writes all five.
        for (const std::string& k : kKeys) setWritten(k, "");
    }
}

// With COM_RV21 read as "3  3  3", every row gets its full default-filled text. Cancel empties all
// five rows again. In the second part, cancel after a slider move restores "3  3" with its
// spacing.
TEST_F(ComRvEditorTest, OpeningWritesAllFiveAndCancelTakesThemBack) {
    setRead("COM_RV21", "3  3  3");
    edit<Editor>("COM_RV01", [&](Editor& e) {
        EXPECT_EQ(writtenAll(), (std::array<std::string, 5>{"0 3 3 3 3 3 3 3 3 3", "3 0 0 3 0 3 3 3 3 3",
                                                            "3 3 3 3 0 3 0 0 3 0", "0 0 0 0 3 0 0 3 0 0", "0 3 3"}));
        EXPECT_EQ(state.CancelBuffer.size(), 5u);
        e.Cm編集終了[1].click();
    });
    EXPECT_EQ(writtenAll(), (std::array<std::string, 5>{}));
    EXPECT_EQ(headerCell(0), "");

    setWritten("COM_RV11", "3  3");
    edit<Editor>("COM_RV11", [&](Editor& e) {
        e.sc.scrollTo(1);
        e.Cm編集終了[1].click();
    });
    EXPECT_EQ(written("COM_RV11"), "3  3");
    EXPECT_EQ(written("COM_RV01"), "");
}

TEST_F(ComRvEditorTest, SelectingAndSettingCommands) {
    setRead("COM_RV31", "0 0 0 0 2 0 0 3 0 0");
    setRead("COM_RV01", "0 3 3 3 4 3 3 3 3 3");
    setRead("COM_RV11", "7");
    edit<Editor>("COM_RV31", [&](Editor& e) {
        // The double-clicked key preselects its first free command: ハッチ.
        EXPECT_EQ(e.selectedCommand(), 34);
        EXPECT_TRUE(e.Option1[34].value());
        EXPECT_EQ(e.sc.value(), 2);
        EXPECT_EQ(m.L書出値.caption(), "0 0 0 0 2 0 0 3 0 0");

        TintValueCells(m.MSFlexGrid1);
        // Moving the slider writes the selected field, 2 becoming 1, and highlights only that
        // key's row.
        e.sc.scrollTo(1);
        EXPECT_EQ(written("COM_RV31"), "0 0 0 0 1 0 0 3 0 0");
        EXPECT_TRUE(rowShownWhite("COM_RV31"));
        EXPECT_FALSE(rowShownWhite("COM_RV01"));

        // 文字 reaches 4; 線 is limited to 3 again. Selecting changes no value.
        e.Option1[4].mouseDown(10, 10);
        EXPECT_EQ(e.sc.max(), 4);
        EXPECT_EQ(e.sc.value(), 4);
        EXPECT_TRUE(rowShownWhite("COM_RV01"));
        EXPECT_EQ(state.ShowRow, findKeyRow(m.MSFlexGrid1, "COM_RV01"));
        EXPECT_TRUE(e.List1.hasFocus());
        e.Option1[1].mouseDown(10, 10);
        EXPECT_EQ(e.sc.max(), 3);
        EXPECT_EQ(e.sc.value(), 3);
        EXPECT_EQ(written("COM_RV01"), "0 3 3 3 4 3 3 3 3 3");

        // A value the slider cannot show stays until the slider moves.
        e.Option1[10].mouseDown(10, 10);
        EXPECT_EQ(e.Label2[10].caption(), "7");
        EXPECT_EQ(written("COM_RV11"), "7 0 0 3 0 3 3 3 3 3");
        e.sc.scrollTo(2);
        EXPECT_EQ(written("COM_RV11"), "2 0 0 3 0 3 3 3 3 3");

        // A fixed command cannot be selected.
        e.Option1[11].mouseDown(10, 10);
        EXPECT_EQ(e.selectedCommand(), 10);
        EXPECT_FALSE(e.Label2[11].enabled());
        e.Cm編集終了[0].click();
    });
    EXPECT_EQ(written("COM_RV11"), "2 0 0 3 0 3 3 3 3 3");
}

TEST_F(ComRvEditorTest, Explanation) {
    expectNotice();
    edit<Editor>("COM_RV41", [](Editor& e) {
        EXPECT_EQ(e.selectedCommand(), 41);
        e.Cm解説.click();
        e.Cm編集終了[0].click();
    });
    ASSERT_EQ(lastNotice().lines.size(), 27u);
    EXPECT_EQ(lastNotice().lines[1], "◎一般設定");
    EXPECT_EQ(lastNotice().lines[24], "COM_RV41=  0     3        3     ");
    EXPECT_EQ(lastNotice().lines[26], "");
}

// Each key preselects its first free command, and the slider's value matches that command's label.
TEST_F(ComRvEditorTest, EachKeyPreselectsItsFirstFreeCommand) {
    const std::pair<const char*, int> cases[] = {
        {"COM_RV01", 1}, {"COM_RV11", 10}, {"COM_RV21", 20}, {"COM_RV31", 34}, {"COM_RV41", 41},
    };
    setRead("COM_RV01", "0 2");
    setRead("COM_RV11", "1");
    setRead("COM_RV21", "3 3 3 3 3 3 3 3 3 3");
    setRead("COM_RV31", "0 0 0 0 0");
    setRead("COM_RV41", "0 3");
    for (const auto& [key, command] : cases) {
        SCOPED_TRACE(key);
        edit<Editor>(key, [&, command = command](Editor& e) {
            EXPECT_EQ(e.selectedCommand(), command);
            EXPECT_TRUE(e.Option1[static_cast<std::size_t>(command)].value());
            EXPECT_EQ(std::to_string(e.sc.value()), e.Label2[static_cast<std::size_t>(command)].caption());
            e.Cm編集終了[1].click();
        });
    }
}

// Pressing every option on each key must leave all five rows as they were just after opening, even
// with values such as 7, -1, 9, 5 or 12.
TEST_F(ComRvEditorTest, SelectingNeverChangesAValue) {
    // Values no slider can show, on the preselected commands and elsewhere.
    setRead("COM_RV01", "0 7 3 3 4 x");
    setRead("COM_RV11", "-1 0 0 3 0 3 3 3 3 3");
    setRead("COM_RV21", "9 3 3 3 3 3 3 3 3 3");
    setRead("COM_RV31", "0 0 0 0 5");
    setRead("COM_RV41", "0 12 3");
    for (const std::string& key : kKeys) {
        SCOPED_TRACE(key);
        edit<Editor>(key, [&](Editor& e) {
            const auto opened = writtenAll();
            for (platform::OptionButton& option : e.Option1) option.mouseDown(10, 10);
            EXPECT_EQ(writtenAll(), opened);
            e.Cm編集終了[1].click();
        });
    }
}

}  // namespace
}  // namespace pelko
