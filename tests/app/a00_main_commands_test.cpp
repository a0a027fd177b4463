/*
 * Tests the main window's commands through an AppFixture: the key-help popup that hovering over
 * List2 opens and that moving elsewhere closes, the help and web buttons, the clipboard exports of
 * major item captions and of the calendar, and minimising. Each test drives controls of A00_MAIN,
 * then checks what the fake backend recorded (messages, clipboard, opened help files and URLs) and
 * the shared program state. Hover tests first call selectKey so that a key is current and no popup
 * is open when the checks begin.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/A00_MAIN.h"
#include "editors/framework/A00_mes.h"
#include "state/build_config.h"
#include "support/app_fixture.h"

namespace pelko {
namespace {

// Splits at every occurrence of sep and always keeps the text after the last one, so a trailing
// separator yields a final empty element: "a\nb\n" split on "\n" gives {"a", "b", ""}, and an
// empty text gives one empty string.
std::vector<std::string> split(const std::string& text, const std::string& sep) {
    std::vector<std::string> out;
    std::size_t from = 0;
    // from moves past the whole separator, so a multi-character sep such as "\r\n" never leaves a
    // stray "\n" at the start of the next piece.
    for (std::size_t p; (p = text.find(sep, from)) != std::string::npos; from = p + sep.size())
        out.push_back(text.substr(from, p - from));
    out.push_back(text.substr(from));
    return out;
}

class MainCommandsTest : public testing::AppFixture {
protected:
    // The main window is fetched once, before any test body runs, and bound to the fixture's
    // context.
    MainCommandsTest() : m(forms->get<A00_MAIN>(ctx)) {}
    A00_mes* popup() const { return forms->find<A00_mes>(); }
    // Selects a key in List2 and takes the popup that the selection may have opened away again.
    void selectKey(int index) {
        m.List2.select(index);
        // Moving the pointer onto the popup is what closes it
        // (PopupReopensAtTheMainWindowsNewPlace relies on this too).
        if (A00_mes* p = popup()) p->mouseMove(10, 10);
        ASSERT_EQ(popup(), nullptr);
    }
    A00_MAIN& m;
};

TEST_F(MainCommandsTest, HoverWithoutSelectionOnlyShowsTheHint) {
    m.List2.mouseMove(100, 100);
    EXPECT_EQ(m.StBar.panelText(), "コマンドをダブルクリックで編集モード・少し右をクリックでエリア拡大");
    EXPECT_EQ(state.CurKey, "");
    EXPECT_EQ(popup(), nullptr);
}

TEST_F(MainCommandsTest, HoverOpensThePopupLeftOfTheEdgeAndClosesItFromThere) {
    selectKey(3);  // COM_RV01; the pointer may rest on any entry
    struct Step {
        double x;
        bool open;
    };
    // The closing edge lies between 1399.9 and 1400: any x below it keeps or reopens the popup,
    // and 1400 or more closes it. The step at x 0 shows that a popup closed at the edge opens
    // again on return.
    const Step steps[] = {{1399.9, true}, {1400, false}, {0, true}, {1399, true}, {1700, false}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.x);
        m.List2.mouseMove(s.x, 1500);
        // ASSERT rather than EXPECT, so that a step with no popup never goes on to dereference a
        // null popup().
        ASSERT_EQ(popup() != nullptr, s.open);
        if (!s.open) continue;
        EXPECT_TRUE(popup()->visible());
        EXPECT_EQ(popup()->Lmes[0].caption(), "COM_RV01 の設定内容");
        EXPECT_EQ(state.CurKey, "COM_RV01");
    }
}

TEST_F(MainCommandsTest, PopupReopensAtTheMainWindowsNewPlace) {
    selectKey(0);
    m.List2.mouseMove(100, 100);
    ASSERT_NE(popup(), nullptr);
    popup()->mouseMove(50, 50);  // the pointer reaches the popup
    ASSERT_EQ(popup(), nullptr);
    m.move(500, 2500);
    m.List2.mouseMove(100, 100);
    ASSERT_NE(popup(), nullptr);
    // The popup is placed relative to the moved window: left 500 + 1700 = 2200, and top 200 above
    // the grid's top inside the window.
    EXPECT_EQ(popup()->left(), 500 + 1700);
    EXPECT_EQ(popup()->top(), 2500 + m.MSFlexGrid1.top() - 200);
}

TEST_F(MainCommandsTest, MajorItemWithoutKeysOpensNoPopup) {
    m.List1.select(26);
    // Selecting the comment entry shows the major item's comment in the notice window.
    backend.onModal("A00_k", [](platform::Form& f) { f.unload(); });
    selectKey(0);
    EXPECT_EQ(state.CurKey, "コメント");
    m.List2.mouseMove(100, 100);
    EXPECT_EQ(popup(), nullptr);
}

TEST_F(MainCommandsTest, PointerElsewhereClosesThePopupOrLeavesItOpen) {
    selectKey(0);
    struct Case {
        const char* where;
        std::function<void()> move;
        bool closes;
    };
    const Case cases[] = {
        {"List1", [&] { m.List1.mouseMove(100, 100); }, true},
        {"grid", [&] { m.MSFlexGrid1.mouseMove(100, 100); }, true},
        {"Label3", [&] { m.Label3.mouseMove(10, 10); }, true},
        {"background", [&] { m.mouseMove(5000, 3300); }, true},
        {"L既定値", [&] { m.L既定値.mouseMove(10, 10); }, false},
        {"Cm最小化", [&] { m.Cm最小化.mouseMove(10, 10); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        // Each case reopens the popup first, because the case before it may have closed it.
        m.List2.mouseMove(100, 100);
        ASSERT_NE(popup(), nullptr);
        c.move();
        EXPECT_EQ(popup() == nullptr, c.closes);
    }
}

TEST_F(MainCommandsTest, MajorItemListHoverWithoutPopupOnlySetsTheHint) {
    const int before = backend.doEventsCalls;
    m.List1.mouseMove(100, 100);
    EXPECT_EQ(m.StBar.panelText(), "大項目選択・少し上の空いてる場所をクリックでエリア拡大");
    // doEventsCalls stays the same, so hovering List1 with no popup open runs no message pump.
    EXPECT_EQ(backend.doEventsCalls, before);
}

TEST_F(MainCommandsTest, HelpButtonOpensAndClosesByItsOwnFlag) {
    const int closedBefore = backend.helpClosedAll;
    m.ComHLP.click();
    ASSERT_EQ(backend.helpOpened.size(), 1u);
    EXPECT_EQ(backend.helpOpened[0], (dir / "pkhelp.chm").string());
    EXPECT_EQ(state.HelpOpen, kTrue);
    EXPECT_TRUE(m.List1.hasFocus());
    // The user closed the help window himself: the next click still only closes.
    m.ComHLP.click();
    // The second click only closes: helpClosedAll rises by one, nothing new opens, and the flag
    // drops. The third click opens again, so the HelpOpen flag, not whether a window is showing,
    // decides the action.
    EXPECT_EQ(backend.helpClosedAll, closedBefore + 1);
    EXPECT_EQ(backend.helpOpened.size(), 1u);
    EXPECT_EQ(state.HelpOpen, kFalse);
    m.ComHLP.click();
    EXPECT_EQ(backend.helpOpened.size(), 2u);
}

TEST_F(MainCommandsTest, MissingHelpFileStillTogglesTheFlag) {
    // With helpOpens false the backend reports that opening failed; the flag still turns on and no
    // message is shown.
    backend.helpOpens = false;
    m.ComHLP.click();
    EXPECT_EQ(state.HelpOpen, kTrue);
    EXPECT_TRUE(backend.messages.empty());
}

TEST_F(MainCommandsTest, MajorItemCaptionsGoToTheClipboard) {
    m.List1.doubleClick();
    const auto lines = split(backend.clipboard, "\r\n");
    // 32 pieces, one per major item; the last one being a caption shows there is no trailing CRLF.
    ASSERT_EQ(lines.size(), 32u);
    EXPECT_EQ(lines.front(), "◎一般設定");
    EXPECT_EQ(lines.back(), "◎文字のファイル参照変換機能（環境設定ファイルへの書出は行われない）");
    ASSERT_EQ(backend.messages.size(), 1u);
    EXPECT_EQ(backend.messages[0].title, "■　 To Clipboard ");
    EXPECT_EQ(backend.messages[0].text,
              "全大項目名をクリップボードに送りました。\n\n　　　　　　　　　　　　　　　by Pelko");
}

// "Web" opens the address the build names, or else the README beside the executable; when
// nothing opens it (no README, no viewer) the status bar says so.
TEST_F(MainCommandsTest, WebButtonOpensTheReadmeUnlessTheBuildNamesAnAddress) {
    // kWebPageUrl is a build constant, so each build runs only one of the two branches.
    if (!kWebPageUrl.empty()) {
        m.Cmtulvo.click();
        ASSERT_EQ(backend.urlsOpened.size(), 1u);
        EXPECT_EQ(backend.urlsOpened[0], kWebPageUrl);
        EXPECT_TRUE(backend.helpOpened.empty());
        return;
    }
    const std::filesystem::path readme = dir / kReadmeName;
    writeBytes(readme, "# Pelko\n");
    m.StBar.setPanelText("");
    m.Cmtulvo.click();
    ASSERT_EQ(backend.helpOpened.size(), 1u);
    EXPECT_EQ(backend.helpOpened[0], readme.string());
    EXPECT_TRUE(backend.urlsOpened.empty());
    EXPECT_TRUE(m.List1.hasFocus());
    // A successful open leaves the status bar as it was.
    EXPECT_EQ(m.StBar.panelText(), "");

    // No program to show it.
    backend.helpOpens = false;
    m.Cmtulvo.click();
    EXPECT_EQ(backend.helpOpened.size(), 2u);
    EXPECT_EQ(m.StBar.panelText(), readme.string() + " を開けませんでした。");

    // No README: nothing is handed to the desktop.
    backend.helpOpens = true;
    std::filesystem::remove(readme);
    m.StBar.setPanelText("");
    m.Cmtulvo.click();
    // The count stays at 2, so a missing README hands nothing over, yet the status text is the
    // same as for a failed open.
    EXPECT_EQ(backend.helpOpened.size(), 2u);
    EXPECT_EQ(m.StBar.panelText(), readme.string() + " を開けませんでした。");
}

TEST_F(MainCommandsTest, MinimiseButtonMinimisesTheMainWindow) {
    m.Cm最小化.click();
    EXPECT_TRUE(m.minimized());
    EXPECT_TRUE(m.List1.hasFocus());
}

TEST_F(MainCommandsTest, CalendarOnTheClipboardAcrossEraBoundaries) {
    struct Case {
        platform::DateTime when;
        const char* eraDate;
        const char* weekday;
    };
    // The cases lie on each side of two era changes: 30 April 2019 is still Heisei and 1 May 2019
    // is Reiwa's first year (元年); 7 January 1989 is still Showa and 8 January 1989 is Heisei's
    // first year.
    const Case cases[] = {
        {{2019, 4, 30, 10, 5, 9}, "平成31年4月30日", "火曜日"},
        {{2019, 5, 1, 0, 0, 0}, "令和元年5月1日", "水曜日"},
        {{1989, 1, 7, 23, 59, 59}, "昭和64年1月7日", "土曜日"},
        {{1989, 1, 8, 7, 30, 0}, "平成元年1月8日", "日曜日"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.eraDate);
        backend.clock = c.when;
        backend.messages.clear();
        m.StBar.clickPanel(2);
        // The clipboard text uses bare "\n" endings, which the '\r' check further down confirms.
        // It has six lines, the fifth of them empty.
        const auto lines = split(backend.clipboard, "\n");
        ASSERT_EQ(lines.size(), 6u);
        EXPECT_EQ(lines[0], std::string("■ ") + c.eraDate);
        EXPECT_EQ(lines[3], std::string("■ ") + c.weekday + " " + c.weekday);
        EXPECT_EQ(lines[4], "");
        EXPECT_EQ(backend.clipboard.find('\r'), std::string::npos);
        ASSERT_EQ(backend.messages.size(), 1u);
        EXPECT_EQ(backend.messages[0].title, "■　今日のカレンダ ( To Clipboard )");
    }
    backend.clock = {2019, 4, 30, 10, 5, 9};
    backend.messages.clear();
    // Panel 1 copies the same calendar. The clipboard pads the month and weekday lines with
    // spaces, while the message draws rules there and adds a signature.
    m.StBar.clickPanel(1);
    EXPECT_EQ(backend.clipboard,
              "■ 平成31年4月30日\n■ 2019/04/30\n■ 4月 　　4月\n■ 火曜日 火曜日\n\n■ 現在時刻 10:05:09");
    EXPECT_EQ(backend.messages[0].text,
              "■ 平成31年4月30日\n■ 2019/04/30\n■ 4月 ───── 4月\n■ 火曜日 ──── 火曜日\n\n■ 現在時刻 10:05:09"
              "\n\n　　　　　　　　　　　　　　　　　　　　by Pelko");
}

}  // namespace
}  // namespace pelko
