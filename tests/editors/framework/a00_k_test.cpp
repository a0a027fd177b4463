#include "editors/framework/A00_k.h"

#include <gtest/gtest.h>

#include "platform/forms/flag_guard.h"
#include "support/main_window_fixture.h"

namespace pelko {
namespace {

namespace fs = std::filesystem;

class NoticeWindowTest : public testing::MainWindowFixture {
protected:
    // Opens the information window, returns its lines and closes it by a click on its text.
    std::vector<std::string> information(A00_MAIN& m) {
        std::string text;
        backend.onModal("A00_k", [&](platform::Form& f) {
            auto& k = dynamic_cast<A00_k&>(f);
            text = k.Lm.caption();
            EXPECT_EQ(k.caption(), "現在の情報　　クリックで消えます。");
            EXPECT_EQ(k.top(), m.top() + 300 + 700);
            EXPECT_EQ(k.left(), m.left() + 120 + 2025);
            k.Lm.click();
        });
        m.Com情報.click();
        EXPECT_EQ(state.InfoMode, kFalse);
        std::vector<std::string> lines;
        std::size_t start = 0;
        for (std::size_t cr; (cr = text.find('\r', start)) != std::string::npos; start = cr + 1)
            lines.push_back(text.substr(start, cr - start));
        lines.push_back(text.substr(start));
        return lines;
    }

    // Shows the list layout for the key with the number of lines; returns the window's
    // height, top, width and left as it was shown.
    std::array<int, 4> showList(const std::string& key, int lines) {
        state.CurKey = key;
        A00_k& k = forms->get<A00_k>(ctx);
        for (int i = 0; i < lines; ++i) k.Listコメント.addItem("line");
        std::array<int, 4> shown{};
        backend.onModal("A00_k", [&](platform::Form& f) {
            auto& w = dynamic_cast<A00_k&>(f);
            shown = {w.height(), w.top(), w.width(), w.left()};
            EXPECT_EQ(w.Listコメント.height(), w.height());
            w.Listコメント.mouseDown(1, 1, platform::kRightButton);
        });
        k.showModal();
        return shown;
    }
};

TEST_F(NoticeWindowTest, InformationWithoutAFile) {
    A00_MAIN& m = start();
    EXPECT_EQ(information(m), (std::vector<std::string>{
                                  "読込ファイル：読み込まれた環境設定ファイルはありません。",
                                  " 値セット状態： -",
                                  " 読み込まれたコマンド数： -",
                                  " 書出値にあるコマンド数： 0 個",
                                  " Pelkoと同フォルダにZo_dov本体はありません。",
                                  " 現在、Zo_dovは起動していません。",
                              }));
    EXPECT_TRUE(backend.zodovFake.activations.empty());
}

TEST_F(NoticeWindowTest, InformationAfterAReadAndAValueSet) {
    A00_MAIN& m = start();
    answerNext(0);
    const fs::path file = writeJwf("f.jwf", {"# header", "ZOOM = 1", "LAYNAM_0 = ◎壁", "P_dpi = 600"});
    backend.openFileAnswers.push_back(file.string());
    m.Cm読込.click();
    auto lines = information(m);
    EXPECT_EQ(lines[0], " 読込ファイル： - " + file.string() + " を編集中 - ");
    EXPECT_EQ(lines[1], " 値セット状態：値セットされていません。");
    EXPECT_EQ(lines[2], " 読み込まれたコマンド数： 3 個");
    EXPECT_EQ(lines[3], " 書出値にあるコマンド数： 0 個");
    EXPECT_EQ(lines[5], " 取り込んだファイルに A-Read の記載はありません。");

    m.Cm値セット.click();
    writeBytes(dir / "Jw_win.exe", "");
    backend.zodovFake.running = true;
    drop(m, writeJwf("g.jwf", {"#A-Read0 ====", "ZOOM = 1"}));
    m.Cm値セット.click();
    lines = information(m);
    EXPECT_EQ(lines[1], " 値セット状態：値セットされています。");
    EXPECT_EQ(lines[3], " 書出値にあるコマンド数： 2 個");  // ZOOM and OldVerSave; captions do not count
    EXPECT_EQ(lines[4], " Pelkoと同フォルダにZo_dov本体があります。");
    EXPECT_EQ(lines[5], " 取り込んだファイルに #A-Read0 の記載がありました。");
    EXPECT_EQ(lines[6], " 現在、Zo_dovが起動しています。");
}

TEST_F(NoticeWindowTest, ListLayoutGeometry) {
    start();
    struct Case {
        const char* key;
        int lines;
        int height, top, width;
    };
    const Case cases[] = {
        {"ZOOM", 17, 17 * 196 + 260, (16200 - 3592) / 2, 9300},
        {"S_COMM_0", 10, 10 * 196 + 260 - 100, (16200 - 2220) / 2, 9300},
        {"CU_SET", 1, 456, (16200 - 456) / 2, 10600},
        {"RD2_RV", 1, 456, (16200 - 456) / 2, 8300},
        {"LAYSCALE", 1, 456, (16200 - 456) / 2, 8400},
        {"COM_LAY01", 1, 456, (16200 - 456) / 2, 8700},
        {"LAYNAM_0", 1, 456, (16200 - 456) / 2, 14400},
        {"S_MESH_0", 100, 16200, 10, 9300},  // more lines than the screen holds
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        auto [h, t, w, l] = showList(c.key, c.lines);
        EXPECT_EQ(h, c.height);
        EXPECT_EQ(t, c.top);
        EXPECT_EQ(w, c.width);
        EXPECT_EQ(l, 1000);
    }
}

// The list layout places the window as it first becomes active; where the user moved it and how
// tall the user made it stays when the user comes back to it from another program.
TEST_F(NoticeWindowTest, AListWindowStaysWhereTheUserPutItWhenTheUserComesBack) {
    start();
    state.CurKey = "ZOOM";
    A00_k& k = forms->get<A00_k>(ctx);
    for (int i = 0; i < 17; ++i) k.Listコメント.addItem("line");
    backend.onModal("A00_k", [&](platform::Form& f) {
        auto& w = dynamic_cast<A00_k&>(f);
        EXPECT_EQ(w.top(), (16200 - 3592) / 2);
        w.move(2000, 300);
        w.setHeight(5000);
        w.userDeactivates();
        w.userActivates();
        EXPECT_EQ(w.top(), 300);
        EXPECT_EQ(w.left(), 2000);
        EXPECT_EQ(w.height(), 5000);
        EXPECT_EQ(w.Listコメント.height(), 5000);
        w.Listコメント.mouseDown(1, 1, platform::kRightButton);
    });
    k.showModal();
}

TEST_F(NoticeWindowTest, ListPositionIsSavedOnlyByTheListLayout) {
    A00_MAIN& m = start();
    const fs::path ruv = dir / "ini" / "RuV.ini";
    EXPECT_EQ(readBytes(ruv), "A00_MAIN,1000,1000\r\n");  // the start-up question added no line
    information(m);
    EXPECT_EQ(readBytes(ruv), "A00_MAIN,1000,1000\r\n");

    writeBytes(ruv, "A00_MAIN,1000,1000\r\nA00_k,500,25000\r\n");
    auto [h, t, w, l] = showList("LAYNAM_0", 3);
    EXPECT_EQ(l, 28800 - 14300 - 100);  // moved left to end inside the screen
    EXPECT_EQ(readBytes(ruv), "A00_MAIN,1000,1000\r\nA00_k," + std::to_string(t) + "," + std::to_string(l) + "\r\n");
    (void)h;
    (void)w;
}

// The pelko.jwf question names the program folder. However long its path, the question fits a
// screen of 1024 x 768 pixels: the path is broken after its separators (a name longer than a
// line where the line is full) and the words after it stay on its last line; a path longer than
// the screen's height gives up lines in its middle, marked "…".
TEST_F(NoticeWindowTest, ThePelkoJwfQuestionFitsTheScreenWhateverThePath) {
    start();
    backend.screenInfo = {15360, 11520, 15.0, 15.0};
    const std::string folders = "/home/user/Program_Files_Zo_dov_settings/Pelko_environment_editor_for_CAD_users"
                                "/a_rather_deep_folder_tree/shared_projects_2024/department_of_design/pelko"
                                "/Pelko_for_every_user_2025";
    ASSERT_EQ(folders.size(), 179u);
    struct Case {
        const char* name;
        std::string path;
        std::size_t pathLines;  // 0: as many as the screen holds, the middle given up
        bool atSeparators;
    };
    const Case cases[] = {
        {"short", "/opt/pelko", 1, true},
        {"179 characters", folders, 2, true},
        {"long names", "/home/user/設定/" + std::string(400, 'n') + "/pelko", 4, false},
        {"longer than the screen", "/" + std::string(9000, 'p'), 0, false},
    };
    int designedGap = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        state.programDir = c.path;
        state.AskMode = kTrue;
        state.AskCancel = kTrue;
        std::vector<std::string> lines;
        std::array<int, 4> box{};
        int buttonsTop = 0, textBottom = 0;
        backend.onModal("A00_k", [&](platform::Form& f) {
            auto& k = dynamic_cast<A00_k&>(f);
            const std::string& text = k.Lm.caption();
            std::size_t start = 0;
            for (std::size_t cr; (cr = text.find('\r', start)) != std::string::npos; start = cr + 1)
                lines.push_back(text.substr(start, cr - start));
            lines.push_back(text.substr(start));
            box = {k.left(), k.top(), k.width(), k.height()};
            buttonsTop = k.Com[0].top();
            textBottom = k.Lm.top() + k.Lm.height();
            k.Com[1].click();
        });
        forms->get<A00_k>(ctx).showModal();
        state.AskMode = kFalse;
        ASSERT_GE(lines.size(), 3u);
        EXPECT_EQ(lines[lines.size() - 2], "Pelko自動読込ファイル pelko.jwf が見つかりました。");
        EXPECT_EQ(lines.back(), "pelko.jwfファイルから既定値を読み込みますか？");
        const std::vector<std::string> path(lines.begin(), lines.end() - 2);
        const std::string words = " フォルダ内に";
        ASSERT_TRUE(path.back().ends_with(words)) << path.back();
        std::string joined;
        for (const std::string& l : path) joined += l;
        joined.resize(joined.size() - words.size());
        if (c.pathLines == 1) {
            EXPECT_EQ(buttonsTop, 900);
        }
        if (c.pathLines > 0) {
            EXPECT_EQ(path.size(), c.pathLines);
            EXPECT_EQ(joined, c.path);
        } else {
            const auto gap = std::find(path.begin(), path.end(), "…");
            ASSERT_NE(gap, path.end());
            EXPECT_TRUE(c.path.starts_with(joined.substr(0, joined.find("…"))));
            EXPECT_TRUE(c.path.ends_with(joined.substr(joined.find("…") + std::string("…").size())));
        }
        if (c.atSeparators) {
            for (std::size_t i = 0; i + 1 < path.size(); ++i) {
                EXPECT_TRUE(path[i].ends_with("/")) << path[i];
            }
        }
        // Whole on the screen, the buttons below the text.
        auto [left, top, width, height] = box;
        EXPECT_GE(left, 0);
        EXPECT_LE(left + width, 15360);
        EXPECT_GE(top, 0);
        EXPECT_LE(top + height, 11520);
        // As far below the text as below the three lines of a short path, at the designed 900.
        if (c.path.size() < 20) designedGap = buttonsTop - textBottom;
        EXPECT_EQ(buttonsTop - textBottom, designedGap);
    }
}

TEST_F(NoticeWindowTest, ClicksCloseOnlyTheirLayout) {
    start();
    // The question ignores clicks on its background and text.
    state.AskMode = kTrue;
    backend.onModal("A00_k", [](platform::Form& f) {
        auto& k = dynamic_cast<A00_k&>(f);
        k.mouseUp(10, 10);
        k.Lm.click();
        k.Listコメント.mouseDown(1, 1);
        EXPECT_TRUE(f.forms().isLoaded(f));
        k.Com[1].click();
    });
    forms->get<A00_k>(ctx).showModal();
    state.AskMode = kFalse;
    EXPECT_EQ(state.AskAnswer, 1);

    // The information window closes on a click on its background.
    state.InfoMode = kTrue;
    backend.onModal("A00_k", [](platform::Form& f) { f.mouseUp(10, 10); });
    forms->get<A00_k>(ctx).showModal();
    state.InfoMode = kFalse;
    EXPECT_FALSE(forms->isLoaded("A00_k"));
}

// The questions answer the keyboard as a message box does: the focus starts on はい, the default
// button, which Return answers (or the button the focus was moved to); Escape answers the choice
// that reads nothing, いいえ at the start question and キャンセル at the pelko.jwf question.
TEST_F(NoticeWindowTest, TheQuestionsAnswerReturnAndEscape) {
    struct Case {
        const char* what;
        bool pelkoJwf;
        int focusMovedTo;  // -1: where the question put it
        int key;
        int answer;
    };
    const Case cases[] = {
        {"start question, Return", false, -1, platform::kKeyReturn, 0},
        {"start question, Escape", false, -1, platform::kKeyEscape, 1},
        {"start question, Return on いいえ", false, 1, platform::kKeyReturn, 1},
        {"pelko.jwf question, Return", true, -1, platform::kKeyReturn, 0},
        {"pelko.jwf question, Escape", true, -1, platform::kKeyEscape, 2},
        {"pelko.jwf question, Escape on はい", true, 0, platform::kKeyEscape, 2},
        {"pelko.jwf question, Return on キャンセル", true, 2, platform::kKeyReturn, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        state.AskAnswer = 5;
        const platform::FlagGuard asking(state.AskMode);
        const platform::FlagGuard cancel(state.AskCancel, c.pelkoJwf ? kTrue : kFalse);
        backend.onModal("A00_k", [&](platform::Form& f) {
            auto& k = dynamic_cast<A00_k&>(f);
            EXPECT_TRUE(k.Com[0].hasFocus());
            EXPECT_TRUE(k.Com[0].isDefault());
            EXPECT_TRUE(k.Com[c.pelkoJwf ? 2 : 1].isCancel());
            if (c.focusMovedTo >= 0) k.Com[static_cast<std::size_t>(c.focusMovedTo)].setFocus();
            k.activeControl()->keyDown(c.key);
        });
        forms->get<A00_k>(ctx).showModal();
        EXPECT_EQ(state.AskAnswer, c.answer);
        EXPECT_FALSE(forms->isLoaded("A00_k"));
    }
}

// Asked again by the read button over values being edited, the start question says what いいえ
// does then: nothing is read, and nothing changes. Its lines about starting empty are the start's
// alone; the buttons stay below the text, as far below it as at the start.
TEST_F(NoticeWindowTest, TheStartQuestionSaysWhatNoDoesAtARead) {
    struct Shown {
        std::vector<std::string> lines;
        int gapBelowText;     // from the text's foot to the buttons' top
        int roomBelowButtons; // from the buttons' foot to the window's
    };
    auto shown = [&](bool atStart) {
        const platform::FlagGuard loading(state.LoadingFlag, atStart ? kTrue : kFalse);
        const platform::FlagGuard asking(state.AskMode);
        Shown s;
        backend.onModal("A00_k", [&](platform::Form& f) {
            auto& k = dynamic_cast<A00_k&>(f);
            const std::string text = k.Lm.caption();
            std::size_t start = 0;
            for (std::size_t cr; (cr = text.find('\r', start)) != std::string::npos; start = cr + 1)
                s.lines.push_back(text.substr(start, cr - start));
            s.lines.push_back(text.substr(start));
            EXPECT_EQ(k.Com[0].top(), k.Com[1].top());
            s.gapBelowText = k.Com[0].top() - (k.Lm.top() + k.Lm.height());
            s.roomBelowButtons = k.height() - (k.Com[0].top() + k.Com[0].height());
            f.unload();
        });
        forms->get<A00_k>(ctx).showModal();
        return s;
    };
    const Shown atStart = shown(true), atRead = shown(false);
    ASSERT_EQ(atStart.lines.size(), 11u);
    EXPECT_EQ(atStart.lines.back(), "■　「いいえ」ボタンをクリックすると空の状態で起動します。");
    std::vector<std::string> expected = atStart.lines;
    expected.erase(expected.begin() + 6, expected.begin() + 9);
    expected.back() = "■　「いいえ」ボタンで読み込まずに戻ります。値もファイル名もそのままです。";
    EXPECT_EQ(atRead.lines, expected);
    for (const std::string& line : atRead.lines) EXPECT_EQ(line.find("空の状態"), std::string::npos) << line;
    EXPECT_EQ(atRead.gapBelowText, atStart.gapBelowText);
    EXPECT_EQ(atRead.roomBelowButtons, atStart.roomBelowButtons);
}

}  // namespace
}  // namespace pelko
