// Opening a general-settings editor on what it wrote writes the same text again: a key that
// a user opens and closes twice must not drift.
#include <gtest/gtest.h>

#include <map>

#include "editors/editor_fixture.h"
#include "editors/framework/editor_form.h"

namespace pelko {
namespace {

class ReopenTest : public testing::EditorFixture {
protected:
    // The values to write of every key of "◎一般設定".
    std::map<std::string, std::string> writtenKeys() {
        std::map<std::string, std::string> out;
        // All keys of group 0 are captured so that a change to any of them, not only to the key
        // opened, shows up as drift.
        for (std::string_view key : majorItemKeys(0)) out[std::string(key)] = written(std::string(key));
        return out;
    }
    void openAndClose(const std::string& key) {
        // Closes with Cm編集終了[0], so every opening keeps what it wrote.
        edit<EditorForm>(key, [](EditorForm& e) { e.Cm編集終了[0].click(); });
    }
};

TEST_F(ReopenTest, AnEditorOpenedOnItsOwnOutputWritesItUnchanged) {
    struct Case {
        const char* key;
        const char* text;
        // Set only for editors that read a second key; such a case reads both texts before the
        // first opening.
        const char* otherKey = nullptr;  // a second key of the same editor, read as `otherText`
        const char* otherText = nullptr;
    };
    // Most texts here are ones the editors pad, cut, fill, or keep as read because a control
    // refuses them, for example "00 035" or "0 9 1192x". Those are the texts whose output could
    // change on a second opening.
    const Case cases[] = {
        // S_COMM_0 and COM_RV_C
        {"S_COMM_0", ""},
        {"S_COMM_0", "0a 35 A0 1 1 900 0 0 000 8"},
        {"S_COMM_0", "5"},
        {"S_COMM_0", "G7   35"},
        {"S_COMM_0", "00 -35"},
        {"S_COMM_0", "00 035"},
        {"S_COMM_0", "00 -1035"},
        {"S_COMM_0", "00 -10035"},
        {"S_COMM_0", "00 11035"},
        {"S_COMM_0", "00 1010"},
        {"S_COMM_0", "00 10010 A0"},
        {"S_COMM_0", "00 19 A3 0 0 500 1 2 123 12"},
        {"S_COMM_0", "00 500"},
        {"S_COMM_0", "00 1035 A0 1 1 60"},
        {"S_COMM_0", "00 35 A0 2 0"},
        {"S_COMM_0", "00 35 A0 3 0"},
        {"S_COMM_0", "00 35 A3 0 1 100 0 7 5 12"},
        {"S_COMM_0", "00 35 A0 1 1 900 0 0 1234 9"},
        {"S_COMM_0", "00 35 A0 1 1 900 0 0 050 12"},
        {"S_COMM_0", "00 35 A0 1 1 900 0 0 12x 12"},
        {"S_COMM_0", "00 35 A0 1 1 900 0 0 000 8 9"},
        {"S_COMM_0", "00 35 A0 1 1 900 0 0 000 x"},
        {"S_COMM_0", "00 35 A0 1 1 -900", "COM_RV_C", "41"},
        {"COM_RV_C", "4", "S_COMM_0", "00 35 A0 1 1 -900"},
        {"COM_RV_C", "7", "S_COMM_0", "00 35 A0 1 1 -900"},
        {"COM_RV_C", "41", "S_COMM_0", "00 1035 A0 1 1 -900"},
        // LD2_RV and RD2_RV
        {"LD2_RV", ""},
        {"LD2_RV", "0 1 0", "RD2_RV", "1   0  1"},
        {"LD2_RV", "1 1 1 1 1 1 1 1 1 1 1 1 0 0"},
        {"RD2_RV", " 0 1"},
        {"RD2_RV", "1 x 0"},
        {"LD2_RV", "2 0", "RD2_RV", "3"},
        // COM_RV01 to COM_RV41
        {"COM_RV01", ""},
        {"COM_RV01", "0 2"},
        {"COM_RV01", "3 3 3 3 3 3 3 3 3 3"},
        {"COM_RV01", "3   1  2"},
        {"COM_RV01", "0 2 3 3 4 7 x 3 3 3 3 3"},
        {"COM_RV11", "3 3 3 3"},
        {"COM_RV41", "0 3 3 1 1"},
        // S_COMM_1
        {"S_COMM_1", ""},
        {"S_COMM_1", "45 1 0 1 0 21 101 011 -3"},
        {"S_COMM_1", "60 1"},
        {"S_COMM_1", "30 0 0 0 0 2"},
        {"S_COMM_1", "30 0 0 0 0 00 10 0101"},
        {"S_COMM_1", "1001"},
        {"S_COMM_1", "30 0 0 0 0 00 000 000 12"},
        {"S_COMM_1", "30 0 0 0 0 00 000 000 1 5"},
        {"S_COMM_1", "30 0 0 0 0 00 000 000 03"},
        {"S_COMM_1", "30 0 0 0 0 00 000 000 x"},
        // S_COMM_2
        {"S_COMM_2", ""},
        {"S_COMM_2", "1 -25 71 1 0 1 0 1 1"},
        {"S_COMM_2", "0 100 1 0 0 0 0 0 0"},
        {"S_COMM_2", "0 -0"},
        {"S_COMM_2", "0 100 15"},
        {"S_COMM_2", "1 50"},
        {"S_COMM_2", "0 100 00 0 0 0 0 0 0 1"},
        {"S_COMM_2", "0 100 00 0 0 0 0 0 1 0"},
        // S_COMM_3
        {"S_COMM_3", ""},
        {"S_COMM_3", "0 0 0 6 0 0 1.234"},
        {"S_COMM_3", "0 0 0 6 0 0 0.4"},
        {"S_COMM_3", "0 0 0 1001"},
        {"S_COMM_3", "0 0 0 6 0 0 1.00 0 1"},
        {"S_COMM_3", "0 0 0 6 0 0 1.00 0 30"},
        {"S_COMM_3", "0 0 0 6 0 0 1.00 0 35"},
        {"S_COMM_3", "0 0 0 6 0 0 1.00 0 71"},
        {"S_COMM_3", "0 0 0 6 0 0 1.00 0 21 5"},
        {"S_COMM_3", "0 0 0 6 0 0 1.00 0 3x"},
        // S_COMM_4
        {"S_COMM_4", ""},
        {"S_COMM_4", "0 0 0 0 1 0 3"},
        {"S_COMM_4", "0 0 0 0 1 0 23 0 10.5"},
        {"S_COMM_4", "0 0 0 0 1 0 33 1 5"},
        {"S_COMM_4", "0 0 0 0 1 0 130 0 4"},
        {"S_COMM_4", "0 0 0 0 1 0 00 0 12 5"},
        {"S_COMM_4", "4 0 0 0 4"},
        // S_COMM_5
        {"S_COMM_5", ""},
        {"S_COMM_5", "1 2"},
        {"S_COMM_5", "0 3 0 0 0 00 5 0 0"},
        {"S_COMM_5", "0.6 0 2.5 x -1"},
        {"S_COMM_5", "0 0 0 0 0 0 0 0 1 1"},
        // S_COMM_6
        {"S_COMM_6", ""},
        {"S_COMM_6", "50"},
        {"S_COMM_6", "101"},
        {"S_COMM_6", "100 3 0 0 5"},
        {"S_COMM_6", "100 1 0 0 60.5 0 2 123"},
        {"S_COMM_6", "100 0 0 0 60 0 0 6"},
        {"S_COMM_6", "100 0 0 0 60 0 0 50 1"},
        {"S_COMM_6", "100 0 0 0 60 0 0 00 1 0"},
        // S_COMM_7
        {"S_COMM_7", ""},
        {"S_COMM_7", "1"},
        {"S_COMM_7", "0 3"},
        {"S_COMM_7", "0 1 0 5"},
        {"S_COMM_7", "0 00 0 50 50.6 5 2 0 1"},
        {"S_COMM_7", "0 00 0 50 100 20 1 0 10 5"},
        // S_COMM_8 and S_COMM_9
        {"S_COMM_8", "", "S_COMM_9", ""},
        {"S_COMM_8", "1 5 11 3 101 1 0 1 1"},
        {"S_COMM_8", "0000 0 0"},
        {"S_COMM_8", "0 0 11 0 0 0 0 0"},
        {"S_COMM_8", "0 0 11 0 0 0 0 1 1 1"},
        {"S_COMM_8", "2 0 11 12 2"},
        {"S_COMM_9", "15 3 50"},
        {"S_COMM_9", "0 9 1300"},
        {"S_COMM_9", "0 5"},
        {"S_COMM_9", "5"},
        {"S_COMM_9", "300 9 1192"},
        {"S_COMM_9", "0 9 1192x"},
        {"S_COMM_9", "0 9 12345"},
        {"S_COMM_9", "0 9 x"},
        {"S_COMM_9", "0 9 192x"},
        {"S_COMM_9", "0 9 -5"},
        {"S_COMM_9", "0 9 1abc"},
        {"S_COMM_9", "0 9 1192 5"},
        // AutoSaveDir and OldVerSave
        {"AutoSaveDir", "", "OldVerSave", ""},
        {"AutoSaveDir", "C:\\Zo_dov*", "OldVerSave", "400"},
        {"AutoSaveDir", "C:\\Zo_dov*050", "OldVerSave", " 1"},
        {"AutoSaveDir", "C:\\A*B*"},
        {"AutoSaveDir", "C:\\Zo_dov*3"},
        {"AutoSaveDir", "C:\\Zo_dov*x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.text);
        // Every key of the group is cleared, both read and written, so no case inherits values
        // from the one before.
        for (std::string_view key : majorItemKeys(0)) {
            setRead(std::string(key), "");
            setWritten(std::string(key), "");
        }
        setRead(c.key, c.text);
        if (c.otherKey) setRead(c.otherKey, c.otherText);
        // The first opening starts from the read texts alone.
        openAndClose(c.key);
        const auto first = writtenKeys();
        // The second opening starts with the first opening's written values still in place, and
        // all keys must come out identical.
        openAndClose(c.key);
        EXPECT_EQ(writtenKeys(), first);
    }
}

}  // namespace
}  // namespace pelko
