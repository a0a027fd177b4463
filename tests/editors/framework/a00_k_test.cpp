#include "editors/framework/A00_k.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace pelko
