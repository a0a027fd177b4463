#include <gtest/gtest.h>

#include "editors/framework/highlight.h"
#include "support/main_window_fixture.h"

namespace pelko {
namespace {

namespace fs = std::filesystem;
using platform::rgb;

class ReadCommandTest : public testing::MainWindowFixture {
protected:
    fs::path tkf() const { return dir / "ini" / "Tkf.ini"; }
    void writePelkoJwf() { writeJwf("pelko.jwf", {"#A-Read0 ====", "ZOOM = 1 2 3"}); }
};

TEST_F(ReadCommandTest, StartUpWithPelkoJwf) {
    struct Case {
        int answer;
        bool dialogShown;
        const char* zoom;
        const char* editState;
    };
    const Case cases[] = {
        {0, false, "1 2 3", " - pelko.jwfを編集中 - "},
        {1, true, "", " - 読込無しで編集中 - "},  // いいえ, then the dialog is cancelled
        {2, false, "", " - 読込無しで編集中 - "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        forms = std::make_unique<platform::Forms>(backend);
        state = ProgramState{};
        state.programDir = dir;
        Context local{*forms, backend, state};
        backend.openFileRequests.clear();
        writePelkoJwf();
        std::string caption;
        std::vector<bool> buttons;
        backend.onModal("A00_k", [&](platform::Form& f) {
            auto& k = dynamic_cast<A00_k&>(f);
            caption = k.caption();
            for (auto& b : k.Com) buttons.push_back(b.visible());
            k.Com[c.answer].click();
        });
        if (c.dialogShown) backend.openFileAnswers.push_back(std::nullopt);
        A00_MAIN& m = forms->get<A00_MAIN>(local);

        EXPECT_EQ(caption, "■　pelko.jwf チェック");
        EXPECT_EQ(buttons, (std::vector<bool>{true, true, true}));
        EXPECT_EQ(backend.openFileRequests.size(), c.dialogShown ? 1u : 0u);
        EXPECT_EQ(cell(m, "ZOOM", kColRead), c.zoom);
        EXPECT_EQ(state.EditState, c.editState);
        EXPECT_EQ(m.Cm値セット.enabled(), c.answer == 0);
        EXPECT_EQ(m.Lmes.visible(), c.answer == 0);
        EXPECT_EQ(state.LoadingFlag, kFalse);
        if (c.answer == 0) {
            EXPECT_EQ(m.StBar.toolTipText(), " - pelko.jwfを編集中 - ");
            EXPECT_EQ(state.JwfName, "pelko.jwf");
            EXPECT_EQ(state.JwfDir, (dir / "").string());
            EXPECT_EQ(m.Lmes.caption(), "pelko.jwf を取込済み");
            EXPECT_EQ(state.AReadState, 1);
        }
        forms->unload(m);
    }
}

TEST_F(ReadCommandTest, StartUpKeepsTheWarningOfBytesOutsideTheCodePage) {
    // 0x81 0x20 is no character of code page 932.
    writeBytes(dir / "pelko.jwf", "ZOOM = 1 \x81\x20 3\r\n");
    answerNext(0);
    A00_MAIN& m = start();
    EXPECT_NE(cell(m, "ZOOM", kColRead), "");
    EXPECT_EQ(m.StBar.panelText(), state.ReadWarning);
    EXPECT_NE(state.ReadWarning.find("pelko.jwf"), std::string::npos);
}

TEST_F(ReadCommandTest, StartUpWithoutPelkoJwf) {
    // いいえ starts with an empty catalogue and no dialog.
    std::string caption;
    backend.onModal("A00_k", [&](platform::Form& f) {
        auto& k = dynamic_cast<A00_k&>(f);
        caption = k.caption();
        EXPECT_FALSE(k.Com[2].visible());
        EXPECT_EQ(std::count(k.Lm.caption().begin(), k.Lm.caption().end(), '\r'), 10);
        k.Com[1].click();
    });
    A00_MAIN& m = start();
    EXPECT_EQ(caption, "お気に入り環境設定ファイルはありますか？");
    EXPECT_TRUE(backend.openFileRequests.empty());
    EXPECT_EQ(state.EditState, "");
    EXPECT_EQ(state.JwfName, "");
    EXPECT_FALSE(m.Cm値セット.enabled());

    // はい opens the dialog in the program folder.
    answerNext(0);
    backend.openFileAnswers.push_back(std::nullopt);
    m.Cm読込.click();
    ASSERT_EQ(backend.openFileRequests.size(), 1u);
    const auto& req = backend.openFileRequests[0];
    EXPECT_EQ(req.title, "環境設定ファイルを選択");
    ASSERT_EQ(req.filters.size(), 1u);
    EXPECT_EQ(req.filters[0].description, "環境設定 File(*.jwf)");
    EXPECT_EQ(req.filters[0].pattern, "*.jwf");
    EXPECT_EQ(req.initialDir, dir.string());
    EXPECT_EQ(state.EditState, " - 読込無しで編集中 - ");
    EXPECT_EQ(m.StBar.toolTipText(), " - 読込無しで編集中 - ");
}

TEST_F(ReadCommandTest, DialogReadThenCancelledReadsKeepTheFile) {
    A00_MAIN& m = start();
    const fs::path a = writeJwf("a.jwf", {"ZOOM = 9"});
    answerNext(0);
    backend.openFileAnswers.push_back(a.string());
    m.Cm読込.click();
    EXPECT_EQ(cell(m, "ZOOM", kColRead), "9");
    EXPECT_EQ(state.EditState, " - " + a.string() + " を編集中 - ");
    EXPECT_EQ(m.StBar.toolTipText(), state.EditState);
    EXPECT_EQ(readBytes(tkf()), a.string() + "\r\n");
    EXPECT_EQ(m.List2.listIndex(), -1);
    EXPECT_TRUE(m.Cm値セット.enabled());
    EXPECT_FALSE(m.Cm書出.enabled());
    EXPECT_EQ(m.Cm書出.backColor(), platform::kWhite);
    EXPECT_EQ(state.HasWriteValues, kFalse);
    EXPECT_EQ(state.JwfPath, a.string());

    // The next dialog starts at the last file; cancelling it keeps a.jwf.
    answerNext(0);
    backend.openFileAnswers.push_back(std::nullopt);
    m.Cm読込.click();
    EXPECT_EQ(backend.openFileRequests.back().initialFile, a.string());
    EXPECT_EQ(backend.openFileRequests.back().initialDir, dir.string());
    EXPECT_EQ(m.StBar.toolTipText(), " - " + a.string() + " 編集継続中 - ");
    EXPECT_EQ(cell(m, "ZOOM", kColRead), "9");
    EXPECT_EQ(state.JwfPath, a.string());

    // キャンセル in the pelko.jwf question.
    writePelkoJwf();
    answerNext(2);
    m.Cm読込.click();
    EXPECT_EQ(state.EditState, a.string() + " 編集継続");
    EXPECT_EQ(cell(m, "ZOOM", kColRead), "9");
    EXPECT_FALSE(m.Lmes.visible());

    // A file that vanished between the dialog and the read is reported; a.jwf stays.
    answerNext(1);
    backend.openFileAnswers.push_back((dir / "vanished.jwf").string());
    m.Cm読込.click();
    EXPECT_EQ(backend.messages.size(), 1u);
    EXPECT_EQ(cell(m, "ZOOM", kColRead), "9");
    EXPECT_EQ(state.EditState, " - " + a.string() + " 編集継続中 - ");
    EXPECT_EQ(readBytes(tkf()), a.string() + "\r\n");
}

TEST_F(ReadCommandTest, AFolderNameCodePage932CannotHoldIsRememberedWithAQuestionMark) {
    A00_MAIN& m = start();
    fs::create_directory(dir / "café");
    const fs::path a = dir / "café" / "a.jwf";
    writeBytes(a, "ZOOM = 9\r\n");
    answerNext(0);
    backend.openFileAnswers.push_back(a.string());
    m.Cm読込.click();
    EXPECT_EQ(cell(m, "ZOOM", kColRead), "9");
    EXPECT_TRUE(backend.messages.empty()) << backend.messages[0].text;
    EXPECT_EQ(readBytes(tkf()), dir.string() + "/caf?/a.jwf\r\n");
    // "caf?" names no folder: the next dialog starts in the program folder.
    answerNext(0);
    backend.openFileAnswers.push_back(std::nullopt);
    m.Cm読込.click();
    EXPECT_EQ(backend.openFileRequests.back().initialDir, dir.string());
    EXPECT_EQ(backend.openFileRequests.back().initialFile, "");
    EXPECT_TRUE(backend.messages.empty());
}

TEST_F(ReadCommandTest, KeysWithUnreadableBytesAreNamedAtTheRead) {
    A00_MAIN& m = start();
    // 0x81 0x20 and a lone 0x81 are no characters of code page 932.
    writeBytes(dir / "bad.jwf", "# \x81\x20 comment\r\nZOOM = 1 \x81\x20 3\r\nS_COMM_1 = 1\r\nNO_SUCH_KEY = \x81\r\n"
                                "S_COMM_3 = 2 \x81\r\nZOOM = 4 \x81\x20\r\n");
    drop(m, dir / "bad.jwf");
    ASSERT_EQ(backend.messages.size(), 1u);
    const platform::MessageRequest& notice = backend.messages[0];
    EXPECT_EQ(notice.title, "■　読めない文字のお知らせ");
    EXPECT_NE(notice.text.find("\nZOOM、S_COMM_3\n"), std::string::npos) << notice.text;
    EXPECT_EQ(notice.text.find("NO_SUCH_KEY"), std::string::npos);
    EXPECT_EQ(notice.text.find("\xEF\xBF\xBD"), std::string::npos);
    EXPECT_EQ(m.StBar.panelText(), "bad.jwf の ZOOM、S_COMM_3 に Shift-JIS として読めない文字があり、置き換えて取り込みました。");

    // Bytes only in comments and unknown keys: the status bar says so, no notice.
    writeBytes(dir / "comments.jwf", "# \x81\x20\r\nNO_SUCH_KEY = \x81\r\nZOOM = 1\r\n");
    drop(m, dir / "comments.jwf");
    EXPECT_EQ(backend.messages.size(), 1u);
    EXPECT_EQ(m.StBar.panelText(), "comments.jwf には Shift-JIS として読めない文字があり、置き換えて取り込みました。");
}

TEST_F(ReadCommandTest, QuestionClosedWithoutAButtonReadsNothing) {
    A00_MAIN& m = start();
    writePelkoJwf();
    state.AskAnswer = 0;  // an older answer must not count
    backend.onModal("A00_k", [](platform::Form& f) { f.unload(); });
    m.Cm読込.click();
    EXPECT_EQ(state.AskAnswer, 2);
    EXPECT_EQ(cell(m, "ZOOM", kColRead), "");
    EXPECT_TRUE(backend.openFileRequests.empty());
}

TEST_F(ReadCommandTest, DragOverTheGrid) {
    A00_MAIN& m = start();
    EXPECT_EQ(m.MSFlexGrid1.dragFiles({}, platform::kDragEnter), 0);  // text, not files
    EXPECT_EQ(m.List1.backColor(), rgb(255, 255, 192));
    EXPECT_EQ(m.MSFlexGrid1.dragFiles({"x.jwf"}, platform::kDragEnter), 1);
    EXPECT_EQ(m.List1.backColor(), rgb(255, 200, 200));
    EXPECT_EQ(m.List2.backColor(), rgb(255, 200, 200));
    state.HasWriteValues = kTrue;
    m.MSFlexGrid1.dragFiles({"x.jwf"}, platform::kDragLeave);
    EXPECT_EQ(m.List1.backColor(), rgb(255, 255, 192));
    EXPECT_EQ(m.List2.backColor(), kValueTint);
    EXPECT_FALSE(m.Lmes.visible());  // nothing read yet
}

TEST_F(ReadCommandTest, Drops) {
    A00_MAIN& m = start();
    drop(m, writeJwf("a.jwf", {"P_dpi = 1", "S_MESH_0 = 2"}));
    m.Cm値セット.click();
    ASSERT_TRUE(m.Cm書出.enabled());

    // Refused: other names, upper-case extension, folders. Nothing changes.
    fs::create_directories(dir / "folder.jwf");
    for (const fs::path& p : {writeJwf("B.JWF", {"P_dpi = 7"}), writeJwf("c.txt", {"P_dpi = 7"}), dir / "folder.jwf"}) {
        drop(m, p);
        EXPECT_EQ(m.Lmes.caption(), "取込不可");
        EXPECT_EQ(cell(m, "P_dpi", kColWrite), "1");
    }

    drop(m, writeJwf("b.jwf", {"S_MESH_0 = 5"}));
    EXPECT_EQ(cell(m, "S_MESH_0", kColRead), "5");
    EXPECT_EQ(cell(m, "P_dpi", kColRead), "");
    for (int r = 1; r < m.MSFlexGrid1.rows(); ++r) EXPECT_EQ(m.MSFlexGrid1.textMatrix(r, kColWrite), "");
    EXPECT_FALSE(m.Cm書出.enabled());
    EXPECT_TRUE(m.Cm値セット.enabled());
    EXPECT_EQ(m.List2.backColor(), platform::kWhite);
    EXPECT_EQ(m.MSFlexGrid1.shownBackColor(60, kColRead), platform::kWhite);
    EXPECT_EQ(m.Lmes.caption(), "b.jwf を取込済み");
    EXPECT_EQ(state.EditState, " - " + (dir / "b.jwf").string() + " を編集中 - ");
    EXPECT_EQ(state.ValuesSet, kFalse);
    EXPECT_EQ(m.List2.listIndex(), 0);
    EXPECT_FALSE(fs::exists(tkf()));
}

}  // namespace
}  // namespace pelko
