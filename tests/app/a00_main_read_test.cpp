#include <gtest/gtest.h>

#include <map>

#include "catalogue/major_items.h"
#include "catalogue/value_set.h"
#include "editors/framework/edit_dispatch.h"
#include "editors/framework/editor_form.h"
#include "editors/framework/highlight.h"
#include "editors/general/A04_S_COMM_1.h"
#include "jwf/import_jwf.h"
#include "support/main_window_fixture.h"
#include "writer/A00_WRIT.h"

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
        EXPECT_EQ(state.Read.EditState, c.editState);
        EXPECT_EQ(m.Cm値セット.enabled(), c.answer == 0);
        EXPECT_EQ(m.Lmes.visible(), c.answer == 0);
        EXPECT_EQ(state.LoadingFlag, kFalse);
        // The question's third button is the read's alone: a later question shows two.
        EXPECT_EQ(state.AskCancel, kFalse);
        if (c.answer == 0) {
            EXPECT_EQ(m.StBar.toolTipText(), " - pelko.jwfを編集中 - ");
            EXPECT_EQ(state.Read.JwfName, "pelko.jwf");
            EXPECT_EQ(state.Read.JwfDir, (dir / "").string());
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
    EXPECT_EQ(state.Read.EditState, "");
    EXPECT_EQ(state.Read.JwfName, "");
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
    EXPECT_EQ(state.Read.EditState, " - 読込無しで編集中 - ");
    EXPECT_EQ(m.StBar.toolTipText(), " - 読込無しで編集中 - ");
}

TEST_F(ReadCommandTest, DialogReadThenCancelledReadsKeepTheFile) {
    A00_MAIN& m = start();
    const fs::path a = writeJwf("a.jwf", {"ZOOM = 9"});
    answerNext(0);
    backend.openFileAnswers.push_back(a.string());
    m.Cm読込.click();
    EXPECT_EQ(cell(m, "ZOOM", kColRead), "9");
    EXPECT_EQ(state.Read.EditState, " - " + a.string() + " を編集中 - ");
    EXPECT_EQ(m.StBar.toolTipText(), state.Read.EditState);
    EXPECT_EQ(readBytes(tkf()), a.string() + "\r\n");
    EXPECT_EQ(m.List2.listIndex(), -1);
    EXPECT_TRUE(m.Cm値セット.enabled());
    EXPECT_FALSE(m.Cm書出.enabled());
    EXPECT_EQ(m.Cm書出.backColor(), platform::kWhite);
    EXPECT_EQ(state.HasWriteValues, kFalse);
    EXPECT_EQ(state.Read.JwfPath, a.string());

    // The next dialog starts at the last file; cancelling it keeps a.jwf.
    answerNext(0);
    backend.openFileAnswers.push_back(std::nullopt);
    m.Cm読込.click();
    EXPECT_EQ(backend.openFileRequests.back().initialFile, "a.jwf");
    EXPECT_EQ(backend.openFileRequests.back().initialDir, dir.string());
    EXPECT_EQ(m.StBar.toolTipText(), " - " + a.string() + " 編集継続中 - ");
    EXPECT_EQ(cell(m, "ZOOM", kColRead), "9");
    EXPECT_EQ(state.Read.JwfPath, a.string());

    // キャンセル in the pelko.jwf question says the same as the cancelled dialog.
    writePelkoJwf();
    answerNext(2);
    m.Cm読込.click();
    EXPECT_EQ(state.Read.EditState, " - " + a.string() + " 編集継続中 - ");
    EXPECT_EQ(m.StBar.toolTipText(), state.Read.EditState);
    EXPECT_EQ(cell(m, "ZOOM", kColRead), "9");
    EXPECT_TRUE(m.Lmes.visible());

    // A file that vanished between the dialog and the read is reported; a.jwf stays.
    answerNext(1);
    backend.openFileAnswers.push_back((dir / "vanished.jwf").string());
    m.Cm読込.click();
    EXPECT_EQ(backend.messages.size(), 1u);
    EXPECT_EQ(cell(m, "ZOOM", kColRead), "9");
    EXPECT_EQ(state.Read.EditState, " - " + a.string() + " 編集継続中 - ");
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
    // The line of the unknown key is named as such, not among the keys with unreadable values.
    EXPECT_EQ(notice.title, "■　読込のお知らせ");
    EXPECT_NE(notice.text.find("\nZOOM、S_COMM_3\n"), std::string::npos) << notice.text;
    EXPECT_NE(notice.text.find("\nNO_SUCH_KEY (4 行目)\n"), std::string::npos) << notice.text;
    EXPECT_EQ(notice.text.find("NO_SUCH_KEY"), notice.text.rfind("NO_SUCH_KEY"));
    EXPECT_EQ(notice.text.find("\xEF\xBF\xBD"), std::string::npos);
    EXPECT_EQ(m.StBar.panelText(), "bad.jwf の ZOOM、S_COMM_3 に Shift-JIS として読めない文字があり、置き換えて取り込みました。");

    // Bytes only in comments and unknown keys: the status bar says so, the notice names only the
    // line of the unknown key.
    writeBytes(dir / "comments.jwf", "# \x81\x20\r\nNO_SUCH_KEY = \x81\r\nZOOM = 1\r\n");
    drop(m, dir / "comments.jwf");
    ASSERT_EQ(backend.messages.size(), 2u);
    EXPECT_EQ(backend.messages[1].title, "■　取り込まなかった行のお知らせ");
    EXPECT_EQ(m.StBar.panelText(), "comments.jwf には Shift-JIS として読めない文字があり、置き換えて取り込みました。");
}

// ASCII text as UTF-16, little-endian unless told otherwise.
std::string utf16(std::string_view ascii, bool bigEndian = false) {
    std::string out;
    for (char c : ascii) out += bigEndian ? std::string{'\0', c} : std::string{c, '\0'};
    return out;
}

// Text as UTF-16, little-endian.
std::string utf16(std::u16string_view text) {
    std::string out;
    for (char16_t c : text) out += std::string{static_cast<char>(c & 0xFF), static_cast<char>(c >> 8)};
    return out;
}

// A file from which nothing can be taken leaves everything as it was, the file being edited
// included, so that the next write does not empty the file just read; the notice says why.
TEST_F(ReadCommandTest, AFileWithoutALineOfAKnownKeyIsNotTaken) {
    A00_MAIN& m = start();
    const fs::path first = writeJwf("first.jwf", {"ZOOM = 9", "S_COMM_1 = 1"});
    answerNext(0);
    backend.openFileAnswers.push_back(first.string());
    m.Cm読込.click();
    m.Cm値セット.click();
    setCell(m, "ZOOM", kColWrite, "1 1 1");

    const std::string lines = "S_COMM_1 = 1\r\nZOOM = 1 2 3\r\n";
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<std::string> told;
    };
    const Case cases[] = {
        {"utf16.jwf", "\xFF\xFE" + utf16(lines), {"UTF-16（Unicode）で保存されています"}},
        {"utf16be.jwf", "\xFE\xFF" + utf16(lines, true), {"UTF-16（Unicode）"}},
        {"utf16nobom.jwf", utf16("#A-Read0 ====\r\n" + lines), {"UTF-16（Unicode）"}},
        // A header of Japanese text, longer than the look at the leading bytes: no zero byte there.
        {"utf16nobomjp.jwf", utf16(u"#" + std::u16string(300, u'＝') + u"\r\n# 作 成 者：山田\r\n") + utf16(lines),
         {"UTF-16（Unicode）"}},
        {"lower.jwf", "#A-Read0 ====\r\ns_comm_1 = 1\r\nzoom = 1 2 3\r\n",
         {"知っているキーの行がありません", "知らないキーの行が 2 行", "s_comm_1 (2 行目)、zoom (3 行目)", "大文字と小文字"}},
        {"bom.jwf", "\xEF\xBB\xBF# \xE8\xA8\xAD\xE5\xAE\x9A\r\nNoKey = 1\r\n",
         {"UTF-8 の BOM で始まり", "NoKey (2 行目)"}},
        {"empty.jwf", "", {"知っているキーの行がありません"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        backend.messages.clear();
        writeBytes(dir / c.name, c.bytes);
        // Reading over the edit is asked first.
        backend.messageAnswers = {platform::MsgResult::Yes};
        answerNext(0);
        backend.openFileAnswers.push_back((dir / c.name).string());
        m.Cm読込.click();
        ASSERT_EQ(backend.messages.size(), 2u);
        EXPECT_EQ(backend.messages[0].title, "読込の確認");
        const platform::MessageRequest& notice = backend.messages[1];
        EXPECT_EQ(notice.title, "■　取り込めないファイルのお知らせ");
        EXPECT_EQ(notice.text.rfind((dir / c.name).string() + "\n\n", 0), 0u) << notice.text;
        for (const std::string& part : c.told) EXPECT_NE(notice.text.find(part), std::string::npos) << notice.text;
        EXPECT_NE(notice.text.find("何も取り込んでいません。"), std::string::npos);
        EXPECT_EQ(m.StBar.panelText(), std::string(c.name) + " からは何も取り込めませんでした。");

        EXPECT_EQ(state.Read.JwfPath, first.string());
        EXPECT_EQ(state.Read.JwfName, "first.jwf");
        EXPECT_EQ(state.Read.EditState, " - " + first.string() + " 編集継続中 - ");
        EXPECT_EQ(cell(m, "ZOOM", kColRead), "9");
        EXPECT_EQ(cell(m, "ZOOM", kColWrite), "1 1 1");
        EXPECT_EQ(m.Lmes.caption(), "first.jwf を取込済み");
        EXPECT_TRUE(m.Cm書出.enabled());
        EXPECT_EQ(readBytes(tkf()), first.string() + "\r\n");
    }
}

// Setting lines of keys the catalogue does not know are counted and the first of them named:
// they are not kept in a file written afterwards. A UTF-8 mark before the first key line is
// skipped, and named when text beyond ASCII follows it.
TEST_F(ReadCommandTest, TheReadNoticeNamesWhatWasNotTaken) {
    A00_MAIN& m = start();
    struct Case {
        const char* name;
        std::string bytes;
        const char* title;  // nullptr: no notice
        std::vector<std::string> told;
        const char* status;
    };
    const Case cases[] = {
        {"own.jwf", "A-Read0 ====\r\nZOOM = 1\r\n# Lower = 1\r\n= 2\r\nEND\r\n", nullptr, {}, ""},
        {"bomascii.jwf", "\xEF\xBB\xBFZOOM = 1\r\n", nullptr, {}, ""},
        {"unknown.jwf",
         "#A-Read0 ====\r\ns_comm_1 = 1\r\nZOOM = 1\r\nA = 1\r\nB = 1\r\nC = 1\r\nD = 1\r\nE = 1\r\n" +
             std::string(60, 'K') + " = 1\r\n",
         "■　取り込まなかった行のお知らせ",
         {"次の 7 行は Pelko の知らないキーの行のため、取り込んでいません",
          "\ns_comm_1 (2 行目)、A (4 行目)、B (5 行目)、C (6 行目)、D (7 行目) ほか 2 件\n",
          "書き出すファイルには残りません"},
         "unknown.jwf の知らないキーの行 7 行は取り込んでいません。"},
        {"long.jwf", "ZOOM = 1\r\n" + std::string(60, 'K') + " = 1\r\n", "■　取り込まなかった行のお知らせ",
         {"\n" + std::string(40, 'K') + "… (2 行目)\n"}, "long.jwf の知らないキーの行 1 行は取り込んでいません。"},
        {"bomutf8.jwf", "\xEF\xBB\xBFZOOM = 1\r\n# \xE8\xA8\xAD\xE5\xAE\x9A\r\n", "■　文字コードのお知らせ",
         {"UTF-8 の BOM で始まります"}, "bomutf8.jwf には Shift-JIS として読めない文字があり、置き換えて取り込みました。"},
        {"bomvalid.jwf", "\xEF\xBB\xBFZOOM = 1\r\n# \xE3\x81\x82\xE3\x81\x84\r\n", "■　文字コードのお知らせ",
         {"UTF-8 の BOM で始まります"}, "bomvalid.jwf は UTF-8 の BOM で始まります。日本語の文字が化けているおそれがあります。"},
        {"both.jwf", "ZOOM = 1 \x81\x20\r\nzoom = 2\r\n", "■　読込のお知らせ",
         {"Shift-JIS として読めないバイト", "\nZOOM\n", "zoom (2 行目)"},
         "both.jwf の ZOOM に Shift-JIS として読めない文字があり、置き換えて取り込みました。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        backend.messages.clear();
        m.StBar.setPanelText("");
        writeBytes(dir / c.name, c.bytes);
        drop(m, dir / c.name);
        EXPECT_EQ(state.Read.JwfName, c.name);
        EXPECT_NE(cell(m, "ZOOM", kColRead), "");
        EXPECT_EQ(m.StBar.panelText(), c.status);
        if (!c.title) {
            EXPECT_TRUE(backend.messages.empty()) << backend.messages[0].text;
            continue;
        }
        ASSERT_EQ(backend.messages.size(), 1u);
        EXPECT_EQ(backend.messages[0].title, c.title);
        for (const std::string& part : c.told)
            EXPECT_NE(backend.messages[0].text.find(part), std::string::npos) << backend.messages[0].text;
    }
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
    EXPECT_EQ(state.Read.EditState, " - " + (dir / "b.jwf").string() + " を編集中 - ");
    EXPECT_EQ(state.Read.ValuesSet, kFalse);
    EXPECT_EQ(m.List2.listIndex(), 0);
    EXPECT_FALSE(fs::exists(tkf()));
}

// A read empties every value to write: where that empties values the user edited (values the
// value set would not put there as they are), the read button and a dropped file first name those
// keys and ask; いいえ changes nothing, not even what the read button resets before a read.
TEST_F(ReadCommandTest, AReadOverEditedValuesAsksFirst) {
    using platform::MsgResult;
    A00_MAIN& m = start();
    const fs::path a = writeJwf("a.jwf", {"ZOOM = 1 0 0 0 10 0.5 1.5 100 0", "S_COMM_1 = 30 0 0 0 0 0 0 0 1"});
    const fs::path b = writeJwf("b.jwf", {"S_MESH_0 = 5"});
    answerNext(0);
    backend.openFileAnswers.push_back(a.string());
    m.Cm読込.click();
    m.Cm値セット.click();
    ASSERT_TRUE(backend.messages.empty());
    const std::string question = " 読み込むと、編集して書き出していない次の 2 個のキーの\n 書出値がなくなります。 \n\n"
                                 " 　ZOOM、P_dpi\n\n 読み込みますか？ ";
    auto column = [&](int col) {
        std::vector<std::string> texts;
        for (int r = 0; r < m.MSFlexGrid1.rows(); ++r) texts.push_back(m.MSFlexGrid1.textMatrix(r, col));
        return texts;
    };
    for (const bool byButton : {true, false}) {
        for (const MsgResult answer : {MsgResult::No, MsgResult::Yes}) {
            SCOPED_TRACE(std::string(byButton ? "読込" : "drop") + (answer == MsgResult::Yes ? " / はい" : " / いいえ"));
            setCell(m, "ZOOM", kColWrite, "2 0 0 0 10 0.5 1.5 100 0");
            setCell(m, "P_dpi", kColWrite, "5");
            const std::vector<std::string> written = column(kColWrite), read = column(kColRead);
            const std::string editState = state.Read.EditState, path = state.Read.JwfPath, label = m.Lmes.caption();
            const short valuesSet = state.Read.ValuesSet;
            const std::string lastChosen = readBytes(tkf());
            const std::size_t dialogs = backend.openFileRequests.size();
            backend.messages.clear();
            backend.messageAnswers = {answer};
            if (answer == MsgResult::Yes && byButton) {
                answerNext(0);
                backend.openFileAnswers.push_back(b.string());
            }
            if (byButton) m.Cm読込.click();
            else drop(m, b);

            ASSERT_FALSE(backend.messages.empty());
            EXPECT_EQ(backend.messages[0].title, "読込の確認");
            EXPECT_EQ(backend.messages[0].text, question);
            EXPECT_EQ(backend.messages[0].buttons, platform::MsgButtons::YesNo);
            EXPECT_EQ(backend.messages[0].defaultButton, 2);
            if (answer == MsgResult::No) {
                EXPECT_EQ(column(kColWrite), written);
                EXPECT_EQ(column(kColRead), read);
                EXPECT_EQ(state.Read.EditState, editState);
                EXPECT_EQ(state.Read.JwfPath, path);
                EXPECT_EQ(state.Read.ValuesSet, valuesSet);
                EXPECT_TRUE(m.Lmes.visible());
                EXPECT_EQ(m.Lmes.caption(), label);
                EXPECT_TRUE(m.Cm書出.enabled());
                EXPECT_EQ(backend.openFileRequests.size(), dialogs);
                EXPECT_EQ(readBytes(tkf()), lastChosen);
                continue;
            }
            EXPECT_EQ(cell(m, "S_MESH_0", kColRead), "5");
            EXPECT_EQ(cell(m, "ZOOM", kColWrite), "");
            EXPECT_EQ(cell(m, "P_dpi", kColWrite), "");
            // Back to the first file for the next way.
            drop(m, a);
            m.Cm値セット.click();
        }
    }

    // Values the value set put there as they are ask nothing; many edited keys are named up to a
    // bound, then counted.
    backend.messages.clear();
    drop(m, b);
    EXPECT_TRUE(backend.messages.empty());
    std::vector<std::string> keys;
    for (int r = 1; r < m.MSFlexGrid1.rows() && keys.size() < 26; ++r)
        if (!isHeaderRow(m.MSFlexGrid1, r)) keys.push_back(m.MSFlexGrid1.textMatrix(r, kColKey));
    for (const std::string& key : keys) setCell(m, key.c_str(), kColWrite, "7");
    backend.messageAnswers = {MsgResult::No};
    drop(m, a);
    ASSERT_EQ(backend.messages.size(), 1u);
    const std::string& text = backend.messages[0].text;
    EXPECT_EQ(text.rfind(" 読み込むと、編集して書き出していない次の 26 個のキーの\n", 0), 0u) << text;
    EXPECT_NE(text.find(keys[23]), std::string::npos);
    EXPECT_EQ(text.find(keys[24]), std::string::npos);
    EXPECT_TRUE(text.ends_with("\n 　ほか 2 個\n\n 読み込みますか？ ")) << text;
}

// A read keeps the keys of the catalogue the file holds and the file as it was, so that a later
// write over it can tell without reading it again; a file that is not taken keeps what the
// last read kept.
TEST_F(ReadCommandTest, AReadKeepsTheKeysOfTheFileAndTheFileAsItWas) {
    A00_MAIN& m = start();
    const fs::path a = writeJwf("a.jwf", {"#A-Read0 ====", "ZOOM = 1", "JWW_USER = x", "UNKNOWN = 1", "JWW_USER = y",
                                          "# S_COMM_1 = 1", "P_dpi = 3", "ZOOM = 2"});
    drop(m, a);
    EXPECT_EQ(state.Read.ReadFileKeys, (std::vector<std::string>{"JWW_USER", "P_dpi", "ZOOM"}));
    EXPECT_EQ(state.Read.ReadFileIdentity, platform::text::fileIdentity(a));

    drop(m, writeJwf("none.jwf", {"UNKNOWN = 1"}));
    EXPECT_EQ(state.Read.ReadFileKeys, (std::vector<std::string>{"JWW_USER", "P_dpi", "ZOOM"}));
    EXPECT_EQ(state.Read.ReadFileIdentity, platform::text::fileIdentity(a));

    // The same name written anew is another file.
    writeJwf("a.jwf", {"ZOOM = 1"});
    EXPECT_NE(state.Read.ReadFileIdentity, platform::text::fileIdentity(a));
}

// A file named relative to a working folder deleted since is read through ".."; the folder it
// lies in is named as the path names it, since there is no absolute path to give.
TEST_F(ReadCommandTest, ARelativePathReadsAfterTheWorkingFolderWasDeleted) {
    A00_MAIN& m = start();
    writeJwf("a.jwf", {"ZOOM = 9"});
    const fs::path before = fs::current_path();
    struct BackToTheWorkingFolder {
        fs::path folder;
        ~BackToTheWorkingFolder() { fs::current_path(folder); }
    } back{before};
    fs::create_directory(dir / "gone");
    fs::current_path(dir / "gone");
    fs::remove(dir / "gone");

    drop(m, "../a.jwf");
    EXPECT_EQ(cell(m, "ZOOM", kColRead), "9");
    EXPECT_EQ(state.Read.EditState, " - ../a.jwf を編集中 - ");
    EXPECT_EQ(m.Lmes.caption(), "a.jwf を取込済み");
}

// A read names what it would lose that the last write did not put into a file as it stands: a
// value edited back to the one read after the write of its edit, a deleted value the write wrote,
// a 無効 mark the write did not write as a comment and one taken off a key it wrote as a comment. The key help is closed before the question, which it would cover; after the
// read the 無効書出 box shows that no key holds a mark.
TEST_F(ReadCommandTest, AReadNamesTheEditsAndMarksNoWriteWrote) {
    using platform::MsgResult;
    const fs::path full = fs::path(PELKO_TEST_DATA) / "jwf" / "full.jwf";
    const fs::path other = writeJwf("other.jwf", {"S_MESH_0 = 5"});
    constexpr const char* kRead = "11 35 A0 1 1 -900 1 1 111 8";
    constexpr const char* kEdited = "11 35 A0 1 1 -900 1 1 011 8";
    auto write = [this](A00_MAIN& m) {
        backend.onModal("A00_WRIT", [](platform::Form& f) {
            auto& w = dynamic_cast<A00_WRIT&>(f);
            w.Op2.click();  // "jw_win.jwf" of the program folder
            w.Cm書出.click();
        });
        m.Cm書出.click();
    };
    auto question = [](const std::string& kind, const std::string& happens, const std::string& key) {
        return " 読み込むと、" + kind + "次の 1 個のキーの\n " + happens + " \n\n 　" + key + "\n\n 読み込みますか？ ";
    };
    auto deleteValue = [this](A00_MAIN& m, const char* key) {
        selectKey(m, item::Zoom, key);
        backend.messageAnswers = {MsgResult::Yes};
        m.MSFlexGrid1.doubleClickCell(5, 2);
        backend.messageAnswers.clear();
        ASSERT_EQ(cell(m, key, kColWrite), "");
        selectKey(m, item::Zoom, key);
    };
    const std::string deletion =
        question("書出値を削除して書き出していない", "削除がなくなり、値セットすると読み込んだ値が戻ります。", "ZOOM");
    struct Case {
        const char* what;
        std::function<void(A00_MAIN&)> act;  // ends with a key selected, its help shown
        std::string question;                // "" for none
    };
    const Case cases[] = {
        {"a value edited back to the one read after the write of its edit",
         [&](A00_MAIN& m) {
             setCell(m, "S_COMM_0", kColWrite, kEdited);
             write(m);
             setCell(m, "S_COMM_0", kColWrite, kRead);
             selectKey(m, item::General, "S_COMM_0");
         },
         question("編集して書き出していない", "書出値がなくなります。", "S_COMM_0")},
        {"the edit as that write wrote it",
         [&](A00_MAIN& m) {
             setCell(m, "S_COMM_0", kColWrite, kEdited);
             write(m);
             selectKey(m, item::General, "S_COMM_0");
         },
         ""},
        {"a key marked 無効, not written",
         [&](A00_MAIN& m) {
             selectKey(m, item::General, "LD2_RV");
             m.Ch無効.click();
         },
         question("無効書出にして書き出していない", "無効書出の印がなくなります。", "LD2_RV")},
        {"a key marked 無効, written as a comment",
         [&](A00_MAIN& m) {
             selectKey(m, item::General, "LD2_RV");
             m.Ch無効.click();
             write(m);
             selectKey(m, item::General, "LD2_RV");
         },
         ""},
        {"the mark of a key written as a comment taken off",
         [&](A00_MAIN& m) {
             selectKey(m, item::General, "LD2_RV");
             m.Ch無効.click();
             write(m);
             selectKey(m, item::General, "LD2_RV");
             m.Ch無効.click();
         },
         question("無効書出を外して書き出していない", "書出値がなくなります。", "LD2_RV")},
        {"a value deleted, not written", [&](A00_MAIN& m) { deleteValue(m, "ZOOM"); }, deletion},
        {"a value deleted after the write that wrote it",
         [&](A00_MAIN& m) {
             write(m);
             deleteValue(m, "ZOOM");
         },
         deletion},
        {"a value deleted, then written without it",
         [&](A00_MAIN& m) {
             deleteValue(m, "ZOOM");
             write(m);
             selectKey(m, item::Zoom, "ZOOM");
         },
         ""},
    };
    A00_MAIN& m = start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        backend.messageAnswers = {MsgResult::Yes};  // reading over the last case's values
        drop(m, full);
        backend.messageAnswers.clear();
        m.Cm値セット.click();
        c.act(m);
        ASSERT_TRUE(forms->isLoaded("A00_mes"));
        bool helpOverTheQuestion = false;
        backend.onMessage = [&](const platform::MessageRequest&) { helpOverTheQuestion = forms->isLoaded("A00_mes"); };
        backend.messages.clear();
        if (!c.question.empty()) backend.messageAnswers = {MsgResult::Yes};
        answerNext(0);
        backend.openFileAnswers.push_back(other.string());
        m.Cm読込.click();
        backend.onMessage = nullptr;
        if (c.question.empty()) {
            EXPECT_TRUE(backend.messages.empty());
        } else {
            EXPECT_EQ(backend.messages.size(), 1u);
            EXPECT_EQ(backend.messages.empty() ? "" : backend.messages[0].text, c.question);
            EXPECT_FALSE(helpOverTheQuestion);
        }
        EXPECT_EQ(cell(m, "S_MESH_0", kColRead), "5");
        EXPECT_EQ(m.Ch無効.value(), 0);
        EXPECT_FALSE(m.Ch無効.enabled());
    }
}

// An editor opened and closed with 編集終了 writes its keys in its own form ("0" may become "00",
// S_COMM_0 gains its tenth field, TNKZ_SET its packed digits), which is no edit of the user's:
// neither the read nor the value set names such keys, whether the editor opened on the value
// set's value or, before the value set, on the value read. A field the
// user changed is an edit, also where the editor is opened again and left as it is.
TEST_F(ReadCommandTest, KeysAnEditorOnlyRewroteAreNoEdits) {
    using platform::MsgResult;
    A00_MAIN& m = start();
    backend.onModalAlways("A00_k", [](platform::Form& f) { f.unload(); });  // notices on the way
    // Every key at its built-in value, as the sample file holds them: values of fewer digits than
    // the editors write; the keys without one at their value of a full settings file.
    std::map<std::string, std::string, std::less<>> fullValues;
    for (const JwfSetting& s : readJwfFile(fs::path(PELKO_TEST_DATA) / "jwf" / "full.jwf").content.settings)
        fullValues[s.key] = s.value;
    std::vector<std::string> lines;
    for (int k = 0; k < kMajorItemCount; ++k)
        for (const std::string_view key : majorItemKeys(k)) {
            const std::string_view builtIn = OldValueDefaults(key);
            const auto full = fullValues.find(key);
            ASSERT_TRUE(!builtIn.empty() || full != fullValues.end()) << key;
            lines.push_back(std::string(key) + " = " + std::string(builtIn.empty() ? std::string_view(full->second) : builtIn));
        }
    const fs::path sample = writeJwf("sample.jwf", lines);
    auto openAndEnd = [&](int item, const std::string& key, const std::function<void(EditorForm&)>& change) {
        backend.onModal(std::string(editorFormOf(key)), [&](platform::Form& f) {
            auto& editor = dynamic_cast<EditorForm&>(f);
            if (change) change(editor);
            // An editor with nothing it could write yet (a font key without a face) is left by
            // キャンセル.
            editor.Cm編集終了[editor.Cm編集終了[0].enabled() ? 0 : 1].click();
        });
        selectKey(m, item, key);
        m.List2.doubleClick();
    };
    auto questions = [&] {
        std::vector<std::string> asked;
        backend.messages.clear();
        backend.messageAnswers = {MsgResult::No};
        m.Cm値セット.setEnabled(true);
        m.Cm値セット.click();
        backend.messageAnswers = {MsgResult::No};
        drop(m, sample);
        backend.messageAnswers.clear();
        for (const platform::MessageRequest& r : backend.messages) asked.push_back(r.title + ":" + r.text);
        return asked;
    };
    for (const bool valueSetFirst : {false, true}) {
        SCOPED_TRACE(valueSetFirst ? "after the value set" : "before the value set");
        backend.messageAnswers = {MsgResult::Yes};  // over the values of the pass before
        drop(m, sample);
        backend.messageAnswers.clear();
        if (valueSetFirst) m.Cm値セット.click();
        std::vector<std::string> rewritten;
        for (int k = 0; k < kMajorItemCount; ++k)
            for (const std::string_view key : majorItemKeys(k)) {
                const std::string before = cell(m, std::string(key).c_str(), kColWrite);
                const std::string read = cell(m, std::string(key).c_str(), kColRead);
                openAndEnd(k, std::string(key), {});
                if (cell(m, std::string(key).c_str(), kColWrite) != (before.empty() ? read : before))
                    rewritten.emplace_back(key);
            }
        ASSERT_NE(std::find(rewritten.begin(), rewritten.end(), "S_COMM_1"), rewritten.end());
        EXPECT_EQ(cell(m, "S_COMM_1", kColWrite), "30 0 0 0 0 00 000 000 1");  // widened, not changed
        // Nothing is named but, once the values were set, COM_RV_C: the editor of S_COMM_0 empties
        // it while the AUTO distance is positive, and a value emptied is no form of a value.
        std::vector<std::string> named;
        if (valueSetFirst)
            named = {"値セットの確認: 値セットすると、削除した次の 1 個のキーの書出値が、\n 読み込んだ値で戻ります。 \n\n 　COM_RV_C"
                     "\n\n 値セットしますか？ ",
                     "読込の確認: 読み込むと、書出値を削除して書き出していない次の 1 個のキーの\n 削除がなくなり、値セットすると"
                     "読み込んだ値が戻ります。 \n\n 　COM_RV_C\n\n 読み込みますか？ "};
        EXPECT_EQ(questions(), named) << rewritten.size() << " keys rewritten";
    }

    // S_COMM_1's first field changed by the user, then the editor opened and left once more.
    const std::string widened = cell(m, "S_COMM_1", kColWrite);
    openAndEnd(item::General, "S_COMM_1", [](EditorForm& e) {
        auto& s = dynamic_cast<A04_S_COMM_1&>(e).Scセーブ;
        s.scrollTo(s.value() + 1);
    });
    ASSERT_NE(cell(m, "S_COMM_1", kColWrite), widened);
    openAndEnd(item::General, "S_COMM_1", {});
    const std::vector<std::string> asked = questions();
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_NE(asked[0].find("編集した次の 1 個のキーの書出値が、\n 読み込んだ値に置き換わります。 \n\n 　S_COMM_1\n"),
              std::string::npos)
        << asked[0];
    EXPECT_NE(asked[1].find("編集して書き出していない次の 1 個のキーの\n 書出値がなくなります。 \n\n 　S_COMM_1\n"),
              std::string::npos)
        << asked[1];
}

// An editor writes a value in its own form (S_COMM_1 "30 0 0 0 0 0 0 0 1" as "… 00 000 000 1"),
// also where it opens on the value read because the key has no value to write yet: only a field
// the user changed is an edit, and one changed back in a later opening is none.
TEST_F(ReadCommandTest, OnlyWhatTheUserChangedInAnEditorIsAnEdit) {
    using platform::MsgResult;
    A00_MAIN& m = start();
    const fs::path file = writeJwf("s.jwf", {"S_COMM_1 = 30 0 0 0 0 0 0 0 1", "ZOOM = 0 0 0 0 10 0.5 1.5 100 0"});
    auto step = [](int by) {
        return [by](A04_S_COMM_1& e) { e.Scセーブ.scrollTo(e.Scセーブ.value() + by); };
    };
    const std::function<void(A04_S_COMM_1&)> leave = [](A04_S_COMM_1&) {};
    struct Case {
        const char* what;
        bool valueSetFirst;
        std::vector<std::function<void(A04_S_COMM_1&)>> openings;  // what the user does in each
        bool named;
    };
    const Case cases[] = {
        {"opened and left before the value set", false, {leave}, false},
        {"opened and left after the value set", true, {leave}, false},
        {"changed, then changed back in a later opening", true, {step(1), step(-1)}, false},
        {"changed and changed back before the value set", false, {step(1), leave, step(-1)}, false},
        {"changed and opened again", true, {step(1), leave}, true},
        {"changed before the value set", false, {step(1)}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        backend.messageAnswers = {MsgResult::Yes};  // over the last case's edits
        drop(m, file);
        backend.messageAnswers.clear();
        if (c.valueSetFirst) m.Cm値セット.click();
        for (const auto& opening : c.openings) {
            backend.onModal("A04_S_COMM_1", [&](platform::Form& f) {
                auto& e = dynamic_cast<A04_S_COMM_1&>(f);
                opening(e);
                e.Cm編集終了[0].click();
            });
            selectKey(m, item::General, "S_COMM_1");
            m.List2.doubleClick();
        }
        ASSERT_EQ(cell(m, "S_COMM_1", kColWrite).empty(), false);
        EXPECT_EQ(cell(m, "S_COMM_1", kColWrite) == "30 0 0 0 0 00 000 000 1", !c.named);

        // The value set's question, then the read's, both answered いいえ.
        backend.messages.clear();
        backend.messageAnswers = {MsgResult::No, MsgResult::No};
        m.Cm値セット.setEnabled(true);
        m.Cm値セット.click();
        drop(m, file);
        backend.messageAnswers.clear();
        if (!c.named) {
            EXPECT_TRUE(backend.messages.empty()) << backend.messages[0].text;
            continue;
        }
        ASSERT_EQ(backend.messages.size(), 2u);
        EXPECT_NE(backend.messages[0].text.find("編集した次の 1 個のキーの書出値が、\n 読み込んだ値に置き換わります。 \n\n 　S_COMM_1\n"),
                  std::string::npos)
            << backend.messages[0].text;
        EXPECT_NE(backend.messages[1].text.find("編集して書き出していない次の 1 個のキーの\n 書出値がなくなります。 \n\n 　S_COMM_1\n"),
                  std::string::npos)
            << backend.messages[1].text;
    }
}

// Every way the read button ends without reading a file keeps the file read last shown as read,
// and its values as set: its label stays, and the end button's tip does not say the values were
// never set.
TEST_F(ReadCommandTest, AReadThatReadsNothingKeepsTheLabelAndTheValueSet) {
    struct Case {
        const char* what;
        bool pelkoJwf;
        std::vector<int> answers;  // the notice window's questions, in turn
        bool dialog;               // the dialog opens
        const char* chosen;        // its answer: a file of the folder, nullptr to cancel it
    };
    const Case cases[] = {
        {"no pelko.jwf, はい, dialog cancelled", false, {0}, true, nullptr},
        {"no pelko.jwf, はい, a file without a known key", false, {0}, true, "other.jwf"},
        {"no pelko.jwf, はい, a file that is gone", false, {0}, true, "gone.jwf"},
        {"no pelko.jwf, いいえ", false, {1}, false, nullptr},
        {"pelko.jwf, キャンセル", true, {2}, false, nullptr},
        {"pelko.jwf, いいえ, dialog cancelled", true, {1}, true, nullptr},
        {"pelko.jwf without a known key, はい", true, {0}, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        forms = std::make_unique<platform::Forms>(backend);
        state = ProgramState{};
        state.programDir = dir;
        fs::remove(dir / "pelko.jwf");
        Context local{*forms, backend, state};
        A00_MAIN& m = forms->get<A00_MAIN>(local);
        const fs::path a = writeJwf("a.jwf", {"ZOOM = 9"});
        writeJwf("other.jwf", {"NOT_A_KEY = 1"});
        answerNext(0);
        backend.openFileAnswers.push_back(a.string());
        m.Cm読込.click();
        m.Cm値セット.click();
        ASSERT_EQ(state.Read.ValuesSet, kTrue);
        ASSERT_TRUE(m.Lmes.visible());
        const std::string set = cell(m, "ZOOM", kColWrite);
        if (c.pelkoJwf) writeJwf("pelko.jwf", {"NOT_A_KEY = 1"});
        backend.messages.clear();
        backend.messageAnswers.clear();
        for (const int answer : c.answers) answerNext(answer);
        const std::size_t dialogs = backend.openFileRequests.size();
        if (c.dialog) backend.openFileAnswers.push_back(c.chosen ? std::optional((dir / c.chosen).string()) : std::nullopt);
        m.Cm読込.click();
        EXPECT_EQ(backend.openFileRequests.size(), dialogs + (c.dialog ? 1 : 0));
        EXPECT_EQ(cell(m, "ZOOM", kColRead), "9");
        EXPECT_EQ(cell(m, "ZOOM", kColWrite), set);
        EXPECT_TRUE(m.Lmes.visible());
        EXPECT_EQ(m.Lmes.caption(), "a.jwf を取込済み");
        EXPECT_EQ(state.Read.ValuesSet, kTrue);
        EXPECT_EQ(state.Read.JwfName, "a.jwf");
        EXPECT_EQ(editStateTipText(state).find("値セットせず"), std::string::npos) << editStateTipText(state);
        forms->unload(m);
    }
}

// いいえ to the start question of the read button reads nothing and changes nothing: the file read
// last keeps its label and its information, and a write over it asks about the keys it leaves out
// as it would have before 読込 was pressed.
TEST_F(ReadCommandTest, NoAtTheStartQuestionOfAReadChangesNothing) {
    using platform::MsgResult;
    A00_MAIN& m = start();
    const std::string fileText = "S_COMM_0 = 00 35 A0 1 1 900 0 0 0\r\nZOOM = 0 0 0 0 10 0.5 1.5 100 0\r\nP_dpi = 600\r\n";
    const fs::path jwWin = dir / "jw_win.jwf";
    writeCp932(jwWin, fileText);
    answerNext(0);
    backend.openFileAnswers.push_back(jwWin.string());
    m.Cm読込.click();
    setCell(m, "S_COMM_0", kColWrite, "00 35 A0 1 1 900 0 0 1");

    auto information = [&] {
        std::string text;
        backend.onModal("A00_k", [&](platform::Form& f) {
            text = dynamic_cast<A00_k&>(f).Lm.caption();
            dynamic_cast<A00_k&>(f).Lm.click();
        });
        m.Com情報.click();
        return text;
    };
    struct Seen {
        std::string editState, path, name, folder, label, tip, information;
        bool labelShown;
        short valuesSet;
        bool operator==(const Seen&) const = default;
    };
    auto seen = [&] {
        return Seen{state.Read.EditState, state.Read.JwfPath,      state.Read.JwfName, state.Read.JwfDir, m.Lmes.caption(),
                    m.StBar.toolTipText(), information(), m.Lmes.visible(), state.Read.ValuesSet};
    };
    const Seen before = seen();
    ASSERT_TRUE(before.labelShown);
    ASSERT_EQ(before.label, "jw_win.jwf を取込済み");

    backend.messages.clear();
    backend.messageAnswers = {MsgResult::Yes};  // 読込の確認
    answerNext(1);
    m.Cm読込.click();
    ASSERT_EQ(backend.messages.size(), 1u);
    EXPECT_EQ(backend.messages[0].title, "読込の確認");
    EXPECT_EQ(backend.openFileRequests.size(), 1u);
    const Seen after = seen();
    EXPECT_EQ(after.editState, before.editState);
    EXPECT_EQ(after.name, before.name);
    EXPECT_EQ(after.folder, before.folder);
    EXPECT_TRUE(after == before) << after.information;
    EXPECT_EQ(cell(m, "S_COMM_0", kColWrite), "00 35 A0 1 1 900 0 0 1");

    // The write over the file leaves ZOOM and P_dpi out: it asks, and いいえ writes nothing.
    A00_WRIT& w = forms->get<A00_WRIT>(ctx, m.MSFlexGrid1);
    w.Op2.click();  // "jw_win.jwf" of the program folder
    backend.messages.clear();
    backend.messageAnswers = {MsgResult::No};
    w.Cm書出.click();
    ASSERT_EQ(backend.messages.size(), 1u);
    EXPECT_EQ(backend.messages[0].title, "上書き保存の確認");
    EXPECT_NE(backend.messages[0].text.find("ZOOM"), std::string::npos) << backend.messages[0].text;
    EXPECT_EQ(readBytes(jwWin), platform::text::toCp932(fileText));
}

}  // namespace
}  // namespace pelko
