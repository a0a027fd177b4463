#include "editors/features/Y01_JWW_USER.h"

#include <gtest/gtest.h>

#include <cctype>

#include "editors/editor_fixture.h"
#include "editors/framework/highlight.h"

namespace pelko {
namespace {

using Editor = Y01_JWW_USER;
constexpr int kUserItem = 30;
constexpr int kRefItem = 31;

class UserNameEditorTest : public testing::EditorFixture {
protected:
    const std::string admin{Editor::adminName()};

    // Both keys read as given, nothing to write; opened on `key` and kept.
    std::pair<std::string, std::string> writtenAtOpening(const std::string& user, const std::string& ref,
                                                          const std::string& key = "JWW_USER",
                                                          const std::function<void(Editor&)>& check = {}) {
        setRead("JWW_USER", user);
        setRead("REF_FILE", ref);
        setWritten("JWW_USER", "");
        setWritten("REF_FILE", "");
        openAndKeep<Editor>(key, check);
        return {written("JWW_USER"), written("REF_FILE")};
    }
};

TEST_F(UserNameEditorTest, StartTextsAndWrittenTexts) {
    struct Case {
        std::string user, ref, writtenUser, writtenRef, nameBox, extensionBox;
    };
    const Case cases[] = {
        {"", "", "", "", "", "txt"},
        {"tanaka,suzuki", "ref", "tanaka,suzuki", "ref", "ref", ""},  // no "." keeps the text
        {"  a b ", "ref.", "  a b ", "ref.", "ref", ""},              // nor does an empty extension drop it
        {"x", ".dat", "x", ".dat", "", "dat"},
        {"x", "ref.txt", "x", "ref.txt", "ref", "txt"},
        {"x", "C:\\dir\\a.b.c", "x", "C:\\dir\\a.b.c", "C:\\dir\\a", "b.c"},  // joined again with one "."
        {"x", "ref.  csv ", "x", "ref.csv", "ref", "csv"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.user + " / " + c.ref);
        const auto [user, ref] = writtenAtOpening(c.user, c.ref, "JWW_USER", [&](Editor& e) {
            EXPECT_EQ(e.T参照.text(), c.nameBox);
            EXPECT_EQ(e.T拡張子.text(), c.extensionBox);
            EXPECT_EQ(e.Chユーザ.value(), 0);
        });
        EXPECT_EQ(user, c.writtenUser);
        EXPECT_EQ(ref, c.writtenRef);
    }
}

TEST_F(UserNameEditorTest, AdministratorBoxBothWays) {
    // Read in any case, it ticks the box and is written back in its own case; there is no
    // user name to put back.
    std::string lower = admin;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    setRead("JWW_USER", lower);
    edit<Editor>("JWW_USER", [&](Editor& e) {
        EXPECT_EQ(e.Chユーザ.value(), 1);
        EXPECT_EQ(e.Tユーザ.text(), lower);
        EXPECT_EQ(written("JWW_USER"), lower);
        EXPECT_EQ(e.keptUserName(), "");
        e.Chユーザ.click();
        EXPECT_EQ(e.Tユーザ.text(), "");
        EXPECT_EQ(written("JWW_USER"), "");
        e.Cm編集終了[0].click();
    });

    setRead("JWW_USER", "tanaka");
    setWritten("JWW_USER", "");
    edit<Editor>("JWW_USER", [&](Editor& e) {
        e.Chユーザ.click();
        EXPECT_TRUE(e.Tユーザ.hasFocus());
        EXPECT_EQ(written("JWW_USER"), admin);
        EXPECT_EQ(e.keptUserName(), "tanaka");
        e.Chユーザ.click();
        EXPECT_EQ(written("JWW_USER"), "tanaka");
        // Typing the administrator name does not tick the box.
        e.Tユーザ.edit(admin);
        EXPECT_EQ(e.Chユーザ.value(), 0);
        EXPECT_EQ(written("JWW_USER"), admin);
        // Typing while it is ticked keeps it ticked; the typed text is what unticking restores.
        e.Tユーザ.edit("sato");
        e.Chユーザ.click();
        e.Tユーザ.edit("sato2");
        EXPECT_EQ(e.Chユーザ.value(), 1);
        EXPECT_EQ(written("JWW_USER"), "sato2");
        e.Chユーザ.click();
        EXPECT_EQ(e.Chユーザ.value(), 0);
        EXPECT_EQ(written("JWW_USER"), "sato2");
        e.Chユーザ.click();
        EXPECT_EQ(written("JWW_USER"), admin);
        EXPECT_EQ(e.keptUserName(), "sato2");
        e.Cm編集終了[0].click();
    });
}

TEST_F(UserNameEditorTest, TypingWritesBothRowsAndRefusesLineBreaksAndUnwritableCharacters) {
    setRead("REF_FILE", "ref");
    edit<Editor>("REF_FILE", [&](Editor& e) {
        EXPECT_TRUE(e.T参照.hasFocus());
        EXPECT_EQ(m.L書出値.caption(), "ref");
        // The focus starts in the double-clicked key's box; the user coming back to the window
        // from another program finds it where the user left it, so that typing goes on there.
        e.Tユーザ.setFocus();
        e.userDeactivates();
        e.userActivates();
        EXPECT_TRUE(e.Tユーザ.hasFocus());
        e.Tユーザ.edit("山田,佐藤");
        EXPECT_EQ(written("JWW_USER"), "山田,佐藤");  // "," may join several names
        EXPECT_EQ(written("REF_FILE"), "ref");
        // Editing a box ends the text kept as read: a name without an extension stands alone.
        e.T参照.edit("refs");
        EXPECT_EQ(written("REF_FILE"), "refs");
        e.T拡張子.edit("txt");
        EXPECT_EQ(written("REF_FILE"), "refs.txt");
        EXPECT_EQ(m.L書出値.caption(), "refs.txt");  // the row shown is the one double-clicked

        e.Tユーザ.edit("山田\r\n佐藤");
        EXPECT_EQ(e.Tユーザ.text(), "山田,佐藤");
        EXPECT_EQ(e.StBar.panelText(), "改行は入力できません");
        e.T拡張子.edit("t\xF0\x9F\x98\x80");
        EXPECT_EQ(e.T拡張子.text(), "txt");
        EXPECT_NE(e.StBar.panelText().find("環境設定ファイルに書けない文字"), std::string::npos);
        EXPECT_EQ(written("JWW_USER"), "山田,佐藤");
        EXPECT_EQ(written("REF_FILE"), "refs.txt");
        e.Cm編集終了[0].click();
    });

    // Opened on JWW_USER, the focus is in the user box.
    edit<Editor>("JWW_USER", [&](Editor& e) {
        EXPECT_TRUE(e.Tユーザ.hasFocus());
        e.Cm編集終了[0].click();
    });
}

TEST_F(UserNameEditorTest, TheBoxesShowWhatAnEditWrites) {
    // Each start text, an edit of one box, what it writes, and that the next opening keeps it.
    struct Case {
        const char* ref;
        platform::TextBox Editor::*box;
        const char* typed;
        const char* written;
    };
    const Case cases[] = {
        {"ref", &Editor::T参照, "refs", "refs"},
        {"ref.", &Editor::T参照, "refs", "refs"},
        {"", &Editor::T参照, "r", "r.txt"},
        {"ref.txt", &Editor::T拡張子, " csv", "ref.csv"},  // blanks round name and extension are not kept
        {"ref.txt", &Editor::T参照, " refs ", "refs.txt"},
        {"ref.txt", &Editor::T参照, "", ".txt"},           // only two empty boxes empty the key
        {".txt", &Editor::T拡張子, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.ref) + " / " + c.typed);
        setRead("REF_FILE", c.ref);
        setWritten("REF_FILE", "");
        edit<Editor>("REF_FILE", [&](Editor& e) {
            (e.*c.box).edit(c.typed);
            EXPECT_EQ(written("REF_FILE"), c.written);
            e.Cm編集終了[0].click();
        });
        EXPECT_EQ(writtenAtOpening("", c.written, "REF_FILE").second, c.written);
    }
}

TEST_F(UserNameEditorTest, CancelRestoresBothRowsAndTheirHeaders) {
    setRead("REF_FILE", "ref.txt");
    setWritten("JWW_USER", "old");
    edit<Editor>("JWW_USER", [&](Editor& e) {
        EXPECT_FALSE(headerCell(kUserItem).empty());
        EXPECT_FALSE(headerCell(kRefItem).empty());
        e.Tユーザ.edit("new");
        e.T参照.edit("other");
        EXPECT_EQ(written("REF_FILE"), "other.txt");
        e.Cm編集終了[1].click();
    });
    EXPECT_EQ(written("JWW_USER"), "old");
    EXPECT_EQ(written("REF_FILE"), "");
    EXPECT_EQ(headerCell(kUserItem), "");
    EXPECT_EQ(headerCell(kRefItem), "");
}

TEST_F(UserNameEditorTest, HoverOverAFrameShowsItsRowOncePerEntry) {
    setRead("JWW_USER", "u");
    setRead("REF_FILE", "r.txt");
    openAndKeep<Editor>("JWW_USER", [&](Editor& e) {
        TintValueCells(m.MSFlexGrid1);
        e.Fr[1].mouseMove(10, 10);
        EXPECT_FALSE(rowShownWhite("REF_FILE"));  // not armed yet
        e.Lab[1]->mouseMove(10, 10);
        e.Fr[1].mouseMove(10, 10);
        EXPECT_TRUE(rowShownWhite("REF_FILE"));
        EXPECT_EQ(m.L書出値.caption(), "r.txt");
        e.mouseMove(10, 10);
        e.Fr[0].mouseMove(10, 10);
        EXPECT_TRUE(rowShownWhite("JWW_USER"));
        EXPECT_FALSE(rowShownWhite("REF_FILE"));
    });
}

TEST_F(UserNameEditorTest, Explanation) {
    expectNotice();
    openAndKeep<Editor>("JWW_USER", [](Editor& e) { e.Cm解説.click(); });
    ASSERT_EQ(lastNotice().lines.size(), 36u);
    EXPECT_EQ(lastNotice().lines[1], "◎指定フォルダー内のデータの上書きを制限する設定");
    EXPECT_EQ(lastNotice().lines[13], "　環境設定ファイルの記載を「JWW_USER=" + admin + "」にすると、管理者の指定になり");
    EXPECT_EQ(lastNotice().lines[35], "");
}

}  // namespace
}  // namespace pelko
