#include "writer/keys_left_out.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <deque>
#include <fstream>
#include <functional>
#include <utility>

#include "editors/framework/editor_form.h"
#include "support/main_window_fixture.h"
#include "writer/A00_WRIT.h"
#include "write_inputs.h"

namespace pelko {
namespace {

namespace fs = std::filesystem;
using platform::MsgResult;

// Writing over the file that was read, after what a user does in the main window: the question
// names the keys the file would lose and why, and advises the value set only where it loses no
// edit.
class KeysLeftOutTest : public testing::MainWindowFixture {
public:  // for the table's actions
    static constexpr const char* kFileText =
        "#A-Read0 ====\r\nS_COMM_0 = 00 35 A0 1 1 900 0 0 0\r\nS_COMM_1 = 30 0 0 0 0 0 0 0 1\r\n"
        "ZOOM = 0 0 0 0 10 0.5 1.5 100 0\r\nMHEN = -1 \"$<ＭＳ ゴシック>\r\nJWW_USER = taro\r\nEND\r\n";

    fs::path file() const { return dir / "pelko.jwf"; }

    // The file written afresh and read as a dropped file: whatever an earlier read left (values
    // to write, marks, deleted values, the value set used) goes.
    void read(A00_MAIN& m) {
        writeCp932(file(), kFileText);
        backend.messageAnswers = {MsgResult::Yes};  // reading over an earlier case's edits
        drop(m, file());
        backend.messageAnswers.clear();
        ASSERT_TRUE(m.Cm値セット.enabled());
    }
    // A comment template the write window recognises, with a setting line for each of the keys.
    void installTemplate(const std::vector<std::string>& lines) { testing::installCommentTemplate(state, dir / "ini", lines); }
    void deleteValue(A00_MAIN& m, int item, const std::string& key) {
        selectKey(m, item, key);
        backend.messageAnswers = {MsgResult::Yes};
        m.MSFlexGrid1.doubleClickCell(5, 2);
        ASSERT_EQ(cell(m, key.c_str(), kColWrite), "") << key;
    }
    // The values to write written into "jw_win.jwf" of the program folder, not the file read.
    void writeElsewhere(A00_MAIN& m) {
        backend.onModal("A00_WRIT", [](platform::Form& f) {
            auto& w = dynamic_cast<A00_WRIT&>(f);
            w.Op2.click();
            w.Cm書出.click();
        });
        m.Cm書出.setEnabled(true);
        m.Cm書出.click();
        ASSERT_TRUE(fs::exists(dir / "jw_win.jwf"));
    }
    void disable(A00_MAIN& m, int item, const std::string& key) {
        selectKey(m, item, key);
        m.Ch無効.click();
        ASSERT_EQ(cell(m, key.c_str(), kColMark), "#") << key;
    }
    // 書出開始 answered いいえ: the question's text, "" when none came. Nothing may be written.
    std::string questionOnWriting(A00_MAIN& m, const std::function<void(A00_WRIT&)>& choose = {},
                                  const std::string& bytes = platform::text::toCp932(kFileText)) {
        A00_WRIT& w = forms->get<A00_WRIT>(ctx, m.MSFlexGrid1);
        if (choose) choose(w);
        backend.messages.clear();
        backend.messageAnswers = {MsgResult::No};
        w.Cm書出.click();
        backend.messageAnswers.clear();
        EXPECT_EQ(readBytes(file()), bytes);
        if (backend.messages.empty()) return {};
        EXPECT_EQ(backend.messages.size(), 1u);
        EXPECT_EQ(backend.messages[0].title, "上書き保存の確認");
        EXPECT_EQ(backend.messages[0].buttons, platform::MsgButtons::YesNo);
        EXPECT_EQ(backend.messages[0].defaultButton, 2);  // いいえ: a Return too many keeps the keys
        EXPECT_TRUE(forms->isLoaded("A00_WRIT"));
        w.unload();
        return backend.messages[0].text;
    }
    // The kernel stamps a change with its clock as of its last tick, which may still be that of
    // the file's own writing: a test's edit waits for a tick past it, as a person's edit comes
    // later.
    void afterTheNextClockTick(const fs::path& p) const {
        auto changeTime = [](const fs::path& f) {
            struct stat st {};
            EXPECT_EQ(::stat(f.c_str(), &st), 0) << f;
            return std::pair(st.st_ctim.tv_sec, st.st_ctim.tv_nsec);
        };
        const fs::path probe = dir / "clock.probe";
        const auto changed = changeTime(p);
        do writeBytes(probe, "x");
        while (changeTime(probe) <= changed);
        fs::remove(probe);
    }
    std::string opening(int written, int left) const {
        return file().string() + "\nは読み込んだファイルです。 \n\n 書き出すキーは " + std::to_string(written) +
               " 個、このファイルにあるキーは 5 個です。\n 書き出さない次の " + std::to_string(left) +
               " 個のキーは、このファイルから消えます。 \n";
    }
};

constexpr const char* kAsk = "\n\n このまま書き出しますか？ ";

TEST_F(KeysLeftOutTest, TheQuestionNamesTheKeysByWhyTheyAreNotWritten) {
    struct Case {
        const char* what;
        std::function<void(KeysLeftOutTest&, A00_MAIN&)> act;
        std::function<void(A00_WRIT&)> choose;
        int written;  // keys the new text sets (after the value set OldVerSave too, as "0")
        int left;
        std::string named;   // the keys, by reason
        std::string advice;  // after the keys
    };
    const Case cases[] = {
        {"an edit, the value set still offered: it would replace the edit",
         [](KeysLeftOutTest&, A00_MAIN& m) { setCell(m, "MHEN", kColWrite, "3 \"$<ＭＳ 明朝>"); },
         {}, 1, 4,
         "\n ■ 書出値のないキー（4 個）\n 　S_COMM_0、S_COMM_1、ZOOM、\n 　JWW_USER",
         "\n\n 「値セット」で取り込むと、編集した 1 個のキーの書出値も、\n 読み込んだ値に置き換わります。 "},
        {"a key written as read, the value set still offered: it loses nothing",
         [](KeysLeftOutTest&, A00_MAIN& m) { setCell(m, "MHEN", kColWrite, "-1 \"$<ＭＳ ゴシック>"); },
         {}, 1, 4,
         "\n ■ 書出値のないキー（4 個）\n 　S_COMM_0、S_COMM_1、ZOOM、\n 　JWW_USER",
         "\n\n 読み込んだ値をすべて書き出すには、\n 先に「値セット」で取り込んでください。 "},
        {"a value deleted after a write that wrote it, the value set still offered: following the advice would "
         "bring it back",
         [](KeysLeftOutTest& t, A00_MAIN& m) {
             setCell(m, "MHEN", kColWrite, "-1 \"$<ＭＳ ゴシック>");
             setCell(m, "ZOOM", kColWrite, "0 0 0 0 10 0.5 1.5 100 0");
             t.writeElsewhere(m);
             t.deleteValue(m, item::Zoom, "ZOOM");
         },
         {}, 1, 4,
         "\n ■ 書出値のないキー（3 個）\n 　S_COMM_0、S_COMM_1、JWW_USER"
         "\n ■ 書出値を削除したキー（1 個）\n 　ZOOM",
         ""},
        {"a value deleted before any value set or write: no more than a value never given",
         [](KeysLeftOutTest& t, A00_MAIN& m) {
             setCell(m, "MHEN", kColWrite, "-1 \"$<ＭＳ ゴシック>");
             setCell(m, "ZOOM", kColWrite, "0 0 0 0 10 0.5 1.5 100 0");
             t.deleteValue(m, item::Zoom, "ZOOM");
         },
         {}, 1, 4,
         "\n ■ 書出値のないキー（4 個）\n 　S_COMM_0、S_COMM_1、ZOOM、\n 　JWW_USER",
         "\n\n 読み込んだ値をすべて書き出すには、\n 先に「値セット」で取り込んでください。 "},
        {"a key marked 無効, the value set still offered: its read value would stay out all the same",
         [](KeysLeftOutTest& t, A00_MAIN& m) {
             setCell(m, "MHEN", kColWrite, "-1 \"$<ＭＳ ゴシック>");
             setCell(m, "S_COMM_1", kColWrite, "30 0 0 0 0 0 0 0 1");
             t.disable(m, item::General, "S_COMM_1");
         },
         {}, 1, 4,
         "\n ■ 書出値のないキー（3 個）\n 　S_COMM_0、ZOOM、JWW_USER"
         "\n ■ 無効にしたキー（1 個：コメント行として書き出します）\n 　S_COMM_1",
         ""},
        {"after the value set (greyed), a value deleted and a key marked 無効",
         [](KeysLeftOutTest& t, A00_MAIN& m) {
             m.Cm値セット.click();
             t.deleteValue(m, item::Zoom, "ZOOM");
             t.disable(m, item::General, "S_COMM_1");
         },
         {}, 4, 2,
         "\n ■ 書出値を削除したキー（1 個）\n 　ZOOM"
         "\n ■ 無効にしたキー（1 個：コメント行として書き出します）\n 　S_COMM_1",
         ""},
        {"edits, one of a key the file holds no value for: the value set would empty it",
         [](KeysLeftOutTest&, A00_MAIN& m) {
             setCell(m, "MHEN", kColWrite, "3 \"$<ＭＳ 明朝>");
             setCell(m, "P_dpi", kColWrite, "5");
         },
         {}, 2, 4,
         "\n ■ 書出値のないキー（4 個）\n 　S_COMM_0、S_COMM_1、ZOOM、\n 　JWW_USER",
         "\n\n 「値セット」で取り込むと、編集した 1 個のキーの書出値も、\n 読み込んだ値に置き換わります。 "
         "\n 読み込んだファイルにない、編集した 1 個のキーは、\n 書出値がなくなります。 "},
        {"values deleted after a write that wrote them, another edit kept",
         [](KeysLeftOutTest& t, A00_MAIN& m) {
             setCell(m, "ZOOM", kColWrite, "1 0 0 0 10 0.5 1.5 100 0");
             setCell(m, "JWW_USER", kColWrite, "hanako");
             setCell(m, "S_COMM_1", kColWrite, "30 0 0 0 0 0 0 0 1");
             t.writeElsewhere(m);
             t.deleteValue(m, item::OverwriteLimit, "JWW_USER");
             t.deleteValue(m, item::General, "S_COMM_1");
         },
         {}, 1, 4,
         "\n ■ 書出値のないキー（2 個）\n 　S_COMM_0、MHEN"
         "\n ■ 書出値を削除したキー（2 個）\n 　S_COMM_1、JWW_USER",
         "\n\n 「値セット」で取り込むと、編集した 1 個のキーの書出値も、\n 読み込んだ値に置き換わります。 "},
        {"comment mode: keys the template has no line for",
         [](KeysLeftOutTest& t, A00_MAIN& m) {
             t.installTemplate({"S_COMM_0 = 0", "ZOOM = 0"});
             m.Cm値セット.click();
         },
         [](A00_WRIT& w) { w.Chs.click(); }, 2, 3,
         "\n ■ コメント付加の見本にないキー（3 個）\n 　S_COMM_1、MHEN、JWW_USER",
         ""},
    };
    A00_MAIN& m = start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(dir / "ini" / "Sample.jwf");
        read(m);
        c.act(*this, m);
        EXPECT_EQ(questionOnWriting(m, c.choose), opening(c.written, c.left) + c.named + c.advice + kAsk);
    }
}

// The value set is advised only where following it writes every read value of the keys named as
// without a value to write: not where comment mode's template has no line for some of them (named
// for that, whatever their value), nor where the value set would put "0" for an OldVerSave that
// Zo_dov does not offer.
TEST_F(KeysLeftOutTest, TheValueSetIsAdvisedOnlyWhereItWritesEveryReadValueNamed) {
    const std::string advice = "\n\n 読み込んだ値をすべて書き出すには、\n 先に「値セット」で取り込んでください。 ";
    struct Case {
        const char* what;
        const char* oldVerSave;  // its line in the file, or none
        std::vector<std::string> commentTemplate;  // comment mode where given
        int written;
        std::string named;
        std::string advice;
    };
    const Case cases[] = {
        {"an OldVerSave Zo_dov offers", "420", {}, 1,
         "\n ■ 書出値のないキー（5 個）\n 　S_COMM_0、S_COMM_1、OldVerSave、\n 　ZOOM、JWW_USER", advice},
        {"an OldVerSave Zo_dov does not offer, which the value set writes as 0", "999", {}, 1,
         "\n ■ 書出値のないキー（5 個）\n 　S_COMM_0、S_COMM_1、OldVerSave、\n 　ZOOM、JWW_USER", ""},
        {"comment mode, the template with a line for every key", nullptr,
         {"S_COMM_0 = 0", "S_COMM_1 = 0", "ZOOM = 0", "MHEN = 0", "JWW_USER = 0"}, 1,
         "\n ■ 書出値のないキー（4 個）\n 　S_COMM_0、S_COMM_1、ZOOM、\n 　JWW_USER", advice},
        {"comment mode, keys without a value the template has no line for", nullptr,
         {"S_COMM_0 = 0", "ZOOM = 0", "MHEN = 0"}, 1,
         "\n ■ 書出値のないキー（2 個）\n 　S_COMM_0、ZOOM"
         "\n ■ コメント付加の見本にないキー（2 個）\n 　S_COMM_1、JWW_USER",
         ""},
    };
    A00_MAIN& m = start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(dir / "ini" / "Sample.jwf");
        if (!c.commentTemplate.empty()) installTemplate(c.commentTemplate);
        std::string text = kFileText;
        if (c.oldVerSave) text.insert(text.find("END"), std::string("OldVerSave = ") + c.oldVerSave + "\r\n");
        writeCp932(file(), text);
        backend.messageAnswers = {MsgResult::Yes};  // reading over an earlier case's edits
        drop(m, file());
        backend.messageAnswers.clear();
        setCell(m, "MHEN", kColWrite, "-1 \"$<ＭＳ ゴシック>");  // written as read
        const int inFile = c.oldVerSave ? 6 : 5;
        const std::size_t left = static_cast<std::size_t>(inFile - c.written);
        EXPECT_EQ(questionOnWriting(m, c.commentTemplate.empty() ? std::function<void(A00_WRIT&)>{}
                                                                : [](A00_WRIT& w) { w.Chs.click(); },
                                    platform::text::toCp932(text)),
                  file().string() + "\nは読み込んだファイルです。 \n\n 書き出すキーは " + std::to_string(c.written) +
                      " 個、このファイルにあるキーは " + std::to_string(inFile) + " 個です。\n 書き出さない次の " +
                      std::to_string(left) + " 個のキーは、このファイルから消えます。 \n" + c.named + c.advice + kAsk);
    }
}

// The value set no longer to be had is not advised: after it, the editor of S_COMM_0 empties
// COM_RV_C, which means nothing while the AUTO distance is positive, and the key would go: a value
// the value set gave, emptied, named among the deleted ones.
TEST_F(KeysLeftOutTest, AGreyedValueSetIsNotAdvised) {
    A00_MAIN& m = start();
    const std::string text = "S_COMM_0 = 00 35 A0 1 1 900 0 0 0\r\nCOM_RV_C = 23\r\nEND\r\n";
    writeCp932(file(), text);
    drop(m, file());
    m.Cm値セット.click();
    ASSERT_FALSE(m.Cm値セット.enabled());
    backend.onModal("A01_S_COMM_0_RV_C", [](platform::Form& f) { dynamic_cast<EditorForm&>(f).Cm編集終了[0].click(); });
    selectKey(m, item::General, "S_COMM_0");
    m.List2.doubleClick();
    ASSERT_EQ(cell(m, "COM_RV_C", kColWrite), "");
    EXPECT_EQ(questionOnWriting(m, {}, platform::text::toCp932(text)),
              file().string() + "\nは読み込んだファイルです。 \n\n 書き出すキーは 2 個、このファイルにあるキーは 2 個です。\n"
                                " 書き出さない次の 1 個のキーは、このファイルから消えます。 \n"
                                "\n ■ 書出値を削除したキー（1 個）\n 　COM_RV_C" +
                  kAsk);
}

// A question of the write that ends without the user's answer (its box never seen) is no
// いいえ: the user is told that nothing was written, and the window stays for another try.
TEST_F(KeysLeftOutTest, AQuestionLeftWithoutAnAnswerSaysNothingWasWritten) {
    A00_MAIN& m = start();
    const struct {
        const char* what;
        std::deque<MsgResult> answers;
    } cases[] = {
        {"the question whether to overwrite the file", {MsgResult::NoAnswer}},
        {"the question about the keys left out", {MsgResult::Yes, MsgResult::NoAnswer}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        read(m);
        setCell(m, "MHEN", kColWrite, "3 \"$<ＭＳ 明朝>");
        A00_WRIT& w = forms->get<A00_WRIT>(ctx, m.MSFlexGrid1);
        w.Op1.click();  // the file read, by its name
        backend.messages.clear();
        backend.messageAnswers = c.answers;
        w.Cm書出.click();
        EXPECT_TRUE(backend.messageAnswers.empty());
        ASSERT_EQ(backend.messages.size(), c.answers.size() + 1);
        const platform::MessageRequest& said = backend.messages.back();
        EXPECT_EQ(said.title, "上書き保存の確認");
        EXPECT_EQ(said.buttons, platform::MsgButtons::Ok);
        EXPECT_EQ(said.text, file().string() + "\nは書き出していません。 \n\n 確認の問い合わせが、答えのないまま閉じました。 \n"
                                               " 書き出すには、もう一度「書出開始」を押してください。 ");
        EXPECT_EQ(readBytes(file()), platform::text::toCp932(kFileText));
        ASSERT_TRUE(forms->isLoaded("A00_WRIT"));
        w.unload();
    }
}

// The keys of the file read are kept from the read while the file stays as it was read (the same
// file, size and times): then it is not read again, and what the read kept is what counts. Changed
// since, it is read again, also where the edit put the modification time back (touch -r, cp -p,
// rsync -t), through this name or another hard link of the file: the time of the status change,
// which no program sets, has moved on.
TEST_F(KeysLeftOutTest, TheKeysOfTheReadServeWhileTheFileIsAsItWasRead) {
    const std::string advice =
        "\n\n 「値セット」で取り込むと、編集した 1 個のキーの書出値も、\n 読み込んだ値に置き換わります。 ";
    const std::string readAgain =
        file().string() + "\nは読み込んだファイルです。 \n\n 書き出すキーは 1 個、このファイルにあるキーは 4 個です。\n"
                          " 書き出さない次の 3 個のキーは、このファイルから消えます。 \n"
                          "\n ■ 書出値のないキー（3 個）\n 　S_COMM_0、S_COMM_1、ZOOM" +
        advice + kAsk;
    // JWW_USER's line made a comment in place, the same size.
    std::string edited = platform::text::toCp932(kFileText);
    edited.replace(edited.find("JWW_USER"), 1, "#");
    const fs::path link = dir / "link.jwf";
    auto editInPlace = [&](const fs::path& name) {
        std::ofstream out(name, std::ios::binary | std::ios::in);
        out << edited;
    };
    struct Case {
        const char* what;
        std::function<void()> change;
        bool readAgain;
    };
    const Case cases[] = {
        {"as read", [] {}, false},
        {"edited, the modification time put back",
         [&] {
             const auto modified = fs::last_write_time(file());
             editInPlace(file());
             fs::last_write_time(file(), modified);
         },
         true},
        {"edited through another hard link, the modification time put back",
         [&] {
             const auto modified = fs::last_write_time(link);
             editInPlace(link);
             fs::last_write_time(link, modified);
         },
         true},
        {"edited, a later modification time",
         [&] {
             const auto modified = fs::last_write_time(file());
             editInPlace(file());
             fs::last_write_time(file(), modified + std::chrono::seconds(1));
         },
         true},
    };
    A00_MAIN& m = start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(link);
        writeCp932(file(), kFileText);
        fs::create_hard_link(file(), link);
        setCell(m, "MHEN", kColWrite, "");  // the last case's edit, which the read would ask about
        drop(m, file());
        setCell(m, "MHEN", kColWrite, "3 \"$<ＭＳ 明朝>");
        // What the read kept, told apart from what the file holds: ZOOM left out.
        std::erase(state.Read.ReadFileKeys, "ZOOM");
        afterTheNextClockTick(file());
        c.change();
        if (c.readAgain) {
            EXPECT_EQ(questionOnWriting(m, {}, edited), readAgain);
        } else {
            EXPECT_EQ(questionOnWriting(m),
                      file().string() + "\nは読み込んだファイルです。 \n\n 書き出すキーは 1 個、このファイルにあるキーは 4 個です。\n"
                                        " 書き出さない次の 3 個のキーは、このファイルから消えます。 \n"
                                        "\n ■ 書出値のないキー（3 個）\n 　S_COMM_0、S_COMM_1、JWW_USER" +
                          advice + kAsk);
        }
    }
    fs::remove(link);
}

// A file of many keys: the keys are named three to a line up to a bound, then how many more on a
// line of their own, so that the box fits the screen without wrapping a line.
TEST_F(KeysLeftOutTest, ManyKeysAreNamedUpToABoundThenCounted) {
    A00_MAIN& m = start();
    std::string text = "#A-Read0 ====\r\n";
    std::vector<std::string> keys;
    for (int r = 1; r < m.MSFlexGrid1.rows(); ++r)
        if (!isHeaderRow(m.MSFlexGrid1, r)) keys.push_back(m.MSFlexGrid1.textMatrix(r, kColKey));
    for (const std::string& key : keys) text += key + " = 1\r\n";
    writeCp932(file(), text);
    drop(m, file());
    setCell(m, keys[0].c_str(), kColWrite, "2");
    A00_WRIT& w = forms->get<A00_WRIT>(ctx, m.MSFlexGrid1);
    backend.messages.clear();
    backend.messageAnswers = {MsgResult::No};
    w.Cm書出.click();
    ASSERT_EQ(backend.messages.size(), 1u);
    const std::string left = std::to_string(keys.size() - 1);
    std::string named = "\n ■ 書出値のないキー（" + left + " 個）\n";
    for (std::size_t i = 1; i <= 24; ++i) named += (i % 3 == 1 ? " 　" : "") + keys[i] + (i == 24 ? "" : i % 3 == 0 ? "、\n" : "、");
    named += "\n 　ほか " + std::to_string(keys.size() - 25) + " 個\n\n";
    EXPECT_NE(backend.messages[0].text.find(" 書き出さない次の " + left + " 個のキーは"), std::string::npos);
    EXPECT_NE(backend.messages[0].text.find(named), std::string::npos) << backend.messages[0].text;
}

}  // namespace
}  // namespace pelko
