/*
 * Tests the A12_ASDir_OVSave editor, which edits the AutoSaveDir folder key (a folder, optionally
 * followed by '*' and a count) together with the OldVerSave version key. The fixture makes JWW/sub
 * under dir so that folders read from the key can exist on this machine. A text a control cannot
 * take is held as read until that control is moved. A folder in the form the Zo_dov fake names it
 * is written back in that form. Folder names the key cannot hold are refused with a hint, and the
 * frame the pointer enters picks the highlighted row and its font size.
 */
#include "editors/general/A12_ASDir_OVSave.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "editors/editor_fixture.h"
#include "editors/framework/highlight.h"

namespace pelko {
namespace {

using Editor = A12_ASDir_OVSave;
namespace fs = std::filesystem;
constexpr const char* kNoCount = "起動回数を指定しない";
constexpr const char* kCount = "起動回数を指定する";
constexpr const char* kMaxCount = "起動回数を最大に固定";

class AutoSaveDirEditorTest : public testing::EditorFixture {
protected:
    // Real folders are needed because the folder list moves only to a folder that exists.
    AutoSaveDirEditorTest() { fs::create_directories(dir / "JWW" / "sub"); }
    // "{dir}" stands for the program folder of the test.
    std::string local(std::string text) const {
        // Only the first "{dir}" is replaced, 5 being its length, which is enough because each
        // text holds at most one.
        if (auto at = text.find("{dir}"); at != std::string::npos) text.replace(at, 5, dir.string());
        return text;
    }
};

TEST_F(AutoSaveDirEditorTest, AutoSaveDirStartTexts) {
    struct Case {
        const char* start;
        const char* written;
        const char* mode;
        const char* count;  // L回数
        // When true, Dir1 is expected at the folder part of the written text; otherwise it stays
        // at the current folder.
        bool listsMove;     // the folder list ends at the folder read
    };
    // A bare trailing '*' selects the maximum count, shown as 99, and '*' with digits selects a
    // given count. "050" is written as "50", and "C:\\A*B*" is cut to "C:\\A*" at the first '*'. A
    // folder of this machine is written in its normal form: "{dir}/JWW/sub/.." becomes
    // "{dir}/JWW", and the separator before '*' is dropped.
    const Case cases[] = {
        {"", "{dir}", kNoCount, "", false},  // the program's folder
        {"C:\\JWW", "C:\\JWW", kNoCount, "", false},
        {"C:\\JWW*", "C:\\JWW*", kMaxCount, "99", false},
        {"C:\\JWW*50", "C:\\JWW*50", kCount, "50", false},
        {"C:\\JWW*050", "C:\\JWW*50", kCount, "50", false},
        {"C:\\A*B*", "C:\\A*", kMaxCount, "99", false},
        // A count the slider cannot take stays as read, and so does the folder.
        {"C:\\JWW*3", "C:\\JWW*3", kCount, "3", false},
        {"C:\\JWW*100", "C:\\JWW*100", kCount, "100", false},
        {"C:\\JWW*x", "C:\\JWW*x", kCount, "x", false},
        {"C:\\JWW*20.5", "C:\\JWW*20.5", kCount, "20.5", false},
        {"*20", "*20", kCount, "20", false},
        {"{dir}/JWW/*20", "{dir}/JWW*20", kCount, "20", true},  // a folder of this machine
        {"{dir}/JWW/sub/..", "{dir}/JWW", kNoCount, "", true},
        {"{dir}/missing*", "{dir}/missing*", kMaxCount, "99", false},
    };
    // Taken before any opening, as the place the lists stay when the folder read is not on this
    // machine.
    const std::string startFolder = fs::current_path().string();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        setRead("AutoSaveDir", local(c.start));
        // OldVerSave is seeded so that each case also checks it is written unchanged beside
        // AutoSaveDir.
        setRead("OldVerSave", "1");
        edit<Editor>("AutoSaveDir", [&](Editor& e) {
            EXPECT_EQ(e.Cb指定.caption(), c.mode);
            EXPECT_EQ(e.L回数.caption(), c.count);
            // The slider is enabled only in the count mode.
            EXPECT_EQ(e.Sc回数.enabled(), std::string(c.mode) == kCount);
            EXPECT_EQ(e.Dir1.path(), c.listsMove ? local(c.written).substr(0, local(c.written).find('*')) : startFolder);
            // The drive list always follows the folder list's path.
            EXPECT_EQ(e.Drive1.drive(), e.Drive1.driveOf(e.Dir1.path()));
            e.Cm編集終了[0].click();
        });
        EXPECT_EQ(written("AutoSaveDir"), local(c.written));
        EXPECT_EQ(written("OldVerSave"), "1");
        setWritten("AutoSaveDir", "");
        setWritten("OldVerSave", "");
    }
}

TEST_F(AutoSaveDirEditorTest, MovingTheSliderEndsTheHoldOfACountReadAsIs) {
    setRead("AutoSaveDir", "C:\\JWW*3");
    edit<Editor>("AutoSaveDir", [&](Editor& e) {
        // The held 3 is below the slider's range, so the slider sits at 5 while the key keeps "*3"
        // until the slider moves.
        EXPECT_EQ(e.Sc回数.value(), 5);  // the step nearest the count held: the bar's lower end
        EXPECT_EQ(written("AutoSaveDir"), "C:\\JWW*3");
        e.Sc回数.scrollTo(70);
        EXPECT_EQ(written("AutoSaveDir"), "C:\\JWW*70");
        e.Cm編集終了[0].click();
    });
    EXPECT_EQ(written("AutoSaveDir"), "C:\\JWW*70");
}

// Zo_dov, under the compatibility layer, reads the folder: it is written as Zo_dov names it, a
// folder in that form that names one of ours moves the lists to it, and any other is kept.
TEST_F(AutoSaveDirEditorTest, TheFolderIsWrittenAsZodovNamesIt) {
    // The Zo_dov fake names the program folder on drive "Z:".
    backend.zodovFake.drive = "Z:";
    // "{z}" stands for the program folder as Zo_dov names it.
    const auto zodovForm = [&](std::string text) {
        // Builds the Zo_dov form of dir: "Z:" in front and every '/' turned into '\\'.
        std::string z = "Z:" + dir.string();
        std::replace(z.begin(), z.end(), '/', '\\');
        if (auto at = text.find("{z}"); at != std::string::npos) text.replace(at, 3, z);
        return local(text);
    };
    struct Case {
        const char* start;
        const char* written;
        const char* listsAt;  // "" when the lists stay where they started
    };
    // A folder in Zo_dov's form that names an existing folder of ours moves the lists there and is
    // written back in that form. Our own form is rewritten into Zo_dov's. Other drives, missing
    // folders and relative texts are written as read, and the lists stay where they started.
    const Case cases[] = {
        {"", "{z}", ""},
        {"{z}\\JWW*20", "{z}\\JWW*20", "{dir}/JWW"},
        {"{z}\\JWW\\sub", "{z}\\JWW\\sub", "{dir}/JWW/sub"},
        {"{dir}/JWW*", "{z}\\JWW*", "{dir}/JWW"},  // our own form, as written before
        {"C:\\Zo_dov*50", "C:\\Zo_dov*50", ""},
        {"Z:\\pelko-no-such-folder*", "Z:\\pelko-no-such-folder*", ""},
        {"{z}\\missing", "{z}\\missing", ""},
        {"JWW*20", "JWW*20", ""},  // relative to Zo_dov's folder, not ours
    };
    const std::string startFolder = fs::current_path().string();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        setRead("AutoSaveDir", zodovForm(c.start));
        edit<Editor>("AutoSaveDir", [&](Editor& e) {
            EXPECT_EQ(e.Dir1.path(), *c.listsAt ? local(c.listsAt) : startFolder);
            // The label shows the folder part only, the text before any '*'.
            EXPECT_EQ(e.L_自動保存フォルダ.caption(), zodovForm(c.written).substr(0, zodovForm(c.written).find('*')));
            e.Cm編集終了[0].click();
        });
        EXPECT_EQ(written("AutoSaveDir"), zodovForm(c.written));
        setWritten("AutoSaveDir", "");
    }

    // A folder chosen in the list, and one refused there, keep Zo_dov's form.
    fs::create_directories(dir / "JWW" / "a*b");
    setRead("AutoSaveDir", zodovForm("{z}\\JWW*20"));
    edit<Editor>("AutoSaveDir", [&](Editor& e) {
        // Finds a folder entry's index by name, or -1 if absent.
        const auto entry = [&](const char* name) {
            for (std::size_t i = 0; i < e.Dir1.entries().size(); ++i)
                if (e.Dir1.entries()[i].name == name) return static_cast<int>(i);
            return -1;
        };
        e.Dir1.open(entry("a*b"));
        // Opening the refused folder raises one message and leaves both the list and the key as
        // they were.
        ASSERT_EQ(backend.messages.size(), 1u);
        EXPECT_EQ(e.Dir1.path(), local("{dir}/JWW"));
        EXPECT_EQ(written("AutoSaveDir"), zodovForm("{z}\\JWW*20"));
        e.Dir1.open(entry("sub"));
        EXPECT_EQ(e.L_自動保存フォルダ.caption(), zodovForm("{z}\\JWW\\sub"));
        // The label keeps Zo_dov's form while its tooltip gives our path, and the key keeps the
        // count 20 after the new folder.
        EXPECT_EQ(e.L_自動保存フォルダ.toolTipText(), local("{dir}/JWW/sub"));
        EXPECT_EQ(written("AutoSaveDir"), zodovForm("{z}\\JWW\\sub*20"));
        e.Cm編集終了[0].click();
    });
}

TEST_F(AutoSaveDirEditorTest, OldVerSaveTextsAreComparedWhole) {
    struct Case {
        const char* start;
        const char* item;
        const char* written;
    };
    // Only the exact texts "", "1", "420" and "223" select an item. Any other text, even " 1" or
    // "01", selects 無効 and is written as read.
    const Case cases[] = {
        {"", "現バージョン(V6.00)", "0"}, {"1", "一つ前のバージョン(V4.20)", "1"}, {"420", "V4.20", "420"},
        {"223", "V2.23", "223"},
        // A text no item writes selects none and stays as read.
        {"400", "無効", "400"}, {"-1", "無効", "-1"}, {" 1", "無効", " 1"}, {"01", "無効", "01"}, {"2", "無効", "2"},
        {"1.5", "無効", "1.5"}, {"10", "無効", "10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        setRead("OldVerSave", c.start);
        edit<Editor>("OldVerSave", [&](Editor& e) {
            EXPECT_EQ(e.Cm旧.text(), c.item);
            e.Cm編集終了[0].click();
        });
        EXPECT_EQ(written("OldVerSave"), c.written);
        // With AutoSaveDir read empty, its written value is the program folder, dir.
        EXPECT_EQ(written("AutoSaveDir"), dir.string());
        setWritten("OldVerSave", "");
    }
}

TEST_F(AutoSaveDirEditorTest, PickingAVersionEndsTheHoldOfATextReadAsIs) {
    setRead("OldVerSave", "400");
    edit<Editor>("OldVerSave", [&](Editor& e) {
        EXPECT_EQ(written("OldVerSave"), "400");
        // Item 3 writes "220" and item 0 writes an empty text, and each pick ends the hold of
        // "400".
        e.Cm旧.select(3);
        EXPECT_EQ(written("OldVerSave"), "220");
        e.Cm旧.select(0);
        EXPECT_EQ(written("OldVerSave"), "");
        e.Cm編集終了[0].click();
    });
    EXPECT_EQ(written("OldVerSave"), "");
}

TEST_F(AutoSaveDirEditorTest, CountModeClearAndVersionList) {
    setRead("AutoSaveDir", "C:\\JWW*30");
    setWritten("OldVerSave", "300");
    edit<Editor>("AutoSaveDir", [&](Editor& e) {
        // From the count mode read, each Cb指定 click moves to the next mode: maximum ("*"), none
        // (no '*'), then count again with the 30 kept.
        const char* steps[][2] = {{kMaxCount, "C:\\JWW*"}, {kNoCount, "C:\\JWW"}, {kCount, "C:\\JWW*30"}};
        for (const auto& step : steps) {
            e.Cb指定.click();
            EXPECT_EQ(e.Cb指定.caption(), step[0]);
            EXPECT_EQ(written("AutoSaveDir"), step[1]);
        }
        // After the clicks the focus rests on List1.
        EXPECT_TRUE(e.List1.hasFocus());
        e.Sc回数.scrollTo(70);
        EXPECT_EQ(written("AutoSaveDir"), "C:\\JWW*70");
        // Cb_クリア empties the key and disables the slider.
        e.Cb_クリア.click();
        EXPECT_EQ(written("AutoSaveDir"), "");
        EXPECT_FALSE(e.Sc回数.enabled());
        // After clearing, the modes go on without a folder. The count mode brings back the 70 last
        // set, then the maximum mode gives a bare "*".
        e.Cb指定.click();
        EXPECT_EQ(written("AutoSaveDir"), "*70");
        e.Cb指定.click();
        EXPECT_EQ(written("AutoSaveDir"), "*");
        e.Cm旧.select(0);
        EXPECT_EQ(written("OldVerSave"), "");
        EXPECT_EQ(m.L書出値.caption(), "");
        e.Cm編集終了[0].click();
    });
    // Neither a value read nor one to write: the current version is selected again.
    edit<Editor>("OldVerSave", [&](Editor& e) {
        EXPECT_EQ(e.Cm旧.listIndex(), 2);
        e.Cm旧.select(7);
        EXPECT_EQ(written("OldVerSave"), "300");
        e.Cm編集終了[1].click();
    });
    // The cancel brings back the empty text written before this opening, while AutoSaveDir keeps
    // the first opening's "*".
    EXPECT_EQ(written("OldVerSave"), "");
    EXPECT_EQ(written("AutoSaveDir"), "*");
    EXPECT_EQ(headerCell(0), "◎一般設定");  // written by the first opening, which was kept
}

TEST_F(AutoSaveDirEditorTest, FolderAndDriveLists) {
    fs::create_directories(dir / "usb" / "photos");
    setRead("AutoSaveDir", local("{dir}/JWW*"));
    // The editor is opened on OldVerSave, yet the folder list is placed by the AutoSaveDir read.
    edit<Editor>("OldVerSave", [&](Editor& e) {
        TintValueCells(m.MSFlexGrid1);
        // The entry after the current one is the first subfolder, here "sub".
        const int sub = e.Dir1.currentEntry() + 1;
        ASSERT_EQ(e.Dir1.entries()[static_cast<std::size_t>(sub)].name, "sub");
        e.Dir1.open(sub);
        EXPECT_EQ(e.L_自動保存フォルダ.caption(), local("{dir}/JWW/sub"));
        EXPECT_EQ(e.L_自動保存フォルダ.toolTipText(), local("{dir}/JWW/sub"));
        // Opening a folder writes it straight away, keeping the '*' of the maximum mode, and
        // selects the AutoSaveDir row with font size 10.
        EXPECT_EQ(written("AutoSaveDir"), local("{dir}/JWW/sub*"));
        EXPECT_TRUE(rowShownWhite("AutoSaveDir"));
        EXPECT_EQ(m.L書出値.font().size, 10);

        // A drive that cannot be read: the lists and the key stay as they were.
        e.Drive1.setDrives({"/", local("{dir}/usb"), "/mnt/pelko-no-such-drive"});
        // Entry 2 cannot be read, so the drive stays "/" and the key is unchanged.
        e.Drive1.select(2);
        EXPECT_EQ(e.Drive1.drive(), "/");
        EXPECT_EQ(written("AutoSaveDir"), local("{dir}/JWW/sub*"));
        // Another drive: the folder list moves to its root; walking above it moves the drive.
        e.Drive1.select(1);
        EXPECT_EQ(e.Dir1.path(), local("{dir}/usb"));
        EXPECT_EQ(written("AutoSaveDir"), local("{dir}/usb*"));
        // The entry before the current one is its parent. Going above the usb root switches the
        // drive to "/" and writes "{dir}*".
        e.Dir1.open(e.Dir1.currentEntry() - 1);
        EXPECT_EQ(e.Drive1.drive(), "/");
        EXPECT_EQ(written("AutoSaveDir"), local("{dir}*"));
        e.Cm編集終了[0].click();
    });
}

// A folder the key cannot hold is refused with its hint, as a typed one would be; the label,
// the key and the folder list stay where they were.
TEST_F(AutoSaveDirEditorTest, AFolderTheKeyCannotHoldIsRefused) {
    struct Case {
        const char* name;
        const char* hint;
    };
    // Each name is refused with its own hint: '*' because it separates the count, line breaks of
    // either kind, and a character the settings file cannot hold.
    const Case cases[] = {
        {"a*b", "「*」は区切り記号なので入力できません"},
        {"line\nbreak", "改行は入力できません"},
        {"cr\rhere", "改行は入力できません"},
        {"café", "「é」は環境設定ファイルに書けない文字なので入力できません"},
    };
    for (const Case& c : cases) fs::create_directories(dir / "JWW" / c.name);
    setRead("AutoSaveDir", local("{dir}/JWW*20"));
    edit<Editor>("AutoSaveDir", [&](Editor& e) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            // Messages are cleared per case so that exactly one message per refused folder can be
            // checked.
            backend.messages.clear();
            int entry = -1;
            for (std::size_t i = 0; i < e.Dir1.entries().size(); ++i)
                if (e.Dir1.entries()[i].name == c.name) entry = static_cast<int>(i);
            ASSERT_GE(entry, 0);
            e.Dir1.open(entry);
            ASSERT_EQ(backend.messages.size(), 1u);
            EXPECT_EQ(backend.messages[0].text, c.hint);
            EXPECT_EQ(backend.messages[0].title, "◎一般設定");
            EXPECT_EQ(e.L_自動保存フォルダ.caption(), local("{dir}/JWW"));
            EXPECT_EQ(e.Dir1.path(), local("{dir}/JWW"));
            // The label, the list and the key with its count stay at "{dir}/JWW*20" after each
            // refusal.
            EXPECT_EQ(written("AutoSaveDir"), local("{dir}/JWW*20"));
        }
        // A folder it can hold is still taken.
        backend.messages.clear();
        int sub = -1;
        for (std::size_t i = 0; i < e.Dir1.entries().size(); ++i)
            if (e.Dir1.entries()[i].name == "sub") sub = static_cast<int>(i);
        ASSERT_GE(sub, 0);
        e.Dir1.open(sub);
        EXPECT_TRUE(backend.messages.empty());
        // A name the key can hold is still taken afterwards, with no message and with the count
        // kept.
        EXPECT_EQ(written("AutoSaveDir"), local("{dir}/JWW/sub*20"));
        e.Cm編集終了[0].click();
    });
}

TEST_F(AutoSaveDirEditorTest, EnteringAFrameSelectsItsRowWithItsFontSize) {
    expectNotice();
    edit<Editor>("AutoSaveDir", [&](Editor& e) {
        TintValueCells(m.MSFlexGrid1);
        e.Frame2.mouseMove(10, 10);
        // The first entry into Frame2 does not select its row. A move over the form itself must
        // come first.
        EXPECT_FALSE(rowShownWhite("OldVerSave"));  // not armed
        e.mouseMove(10, 10);
        e.Frame2.mouseMove(10, 10);
        EXPECT_TRUE(rowShownWhite("OldVerSave"));
        // OldVerSave's row is shown with font size 20 in both labels, while AutoSaveDir's row uses
        // 10.
        EXPECT_EQ(m.L書出値.font().size, 20);
        EXPECT_EQ(m.L既定値.font().size, 20);
        e.mouseMove(10, 10);
        e.Frame1.mouseMove(10, 10);
        EXPECT_TRUE(rowShownWhite("AutoSaveDir"));
        EXPECT_EQ(m.L書出値.font().size, 10);
        EXPECT_EQ(m.L書出値.caption(), dir.string());
        e.Cm解説.click();
        e.Cm編集終了[0].click();
    });
    const auto& lines = lastNotice().lines;
    // The explanation has 31 lines: the heading second, the AutoSaveDir title fourth, and an empty
    // line last.
    ASSERT_EQ(lines.size(), 31u);
    EXPECT_EQ(lines[1], "◎一般設定");
    EXPECT_EQ(lines[3], "「AutoSaveDir」自動保存のフォルダー指定");
    EXPECT_EQ(lines.back(), "");
}

}  // namespace
}  // namespace pelko
