#include "writer/zodov_control.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "support/scoped_env.h"
#include "support/test_folder.h"
#include "writer_fixture.h"

namespace pelko {
namespace {

namespace fs = std::filesystem;
using platform::KeyStroke;
using Strokes = std::vector<KeyStroke>;

// Runs the test with PATH set to the given list.
struct ScopedPath : testing::ScopedEnv {
    explicit ScopedPath(const std::string& list) : ScopedEnv("PATH", list) {}
};

class ZodovTest : public testing::WriterFixture {
protected:
    platform::HeadlessZodov& zodov() { return backend.zodovFake; }
    static Strokes readKeys(const std::string& path) {
        return {KeyStroke::press("s", platform::kAltMask), KeyStroke::press("f"), KeyStroke::press("r"),
                KeyStroke::press("n", platform::kAltMask), KeyStroke::pasted(path), KeyStroke::press("Return")};
    }
    // A Zo_dov as it is before anything was sent to it, and running unless said otherwise.
    platform::HeadlessZodov& freshZodov(bool running = true) {
        backend.zodovFake = {};
        backend.zodovFake.clipboard = &backend.clipboard;
        zodov().running = running;
        return zodov();
    }
    // "設定を即反映" in the write window, opened and activated for it; the window stays open.
    A00_WRIT& applyInWriteWindow() {
        A00_WRIT& w = open();
        w.Form_Activate();
        w.Co反映.click();
        return w;
    }
    void executable(const fs::path& p) {
        writeBytes(p, "#!/bin/sh\n");
        fs::permissions(p, fs::perms::owner_all);
    }
};

TEST_F(ZodovTest, BareKeyLines) {
    struct Case {
        const char* key;
        const char* value;
        const char* mark;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"JWW_USER", "taro,hanako,jiro", "", {"JWW_USER =taro", "JWW_USER =hanako", "JWW_USER =jiro"}},
        {"JWW_USER", "taro, hanako,", "", {"JWW_USER =taro", "JWW_USER = hanako", "JWW_USER ="}},
        {"JWW_USER", "taro,hanako", "#", {"# JWW_USER =taro", "# JWW_USER =hanako"}},
        {"LAYNAM_N", "x", "", {"LAYNAM_N = x"}},
        {"LAYNAM_3", "x", "", {"LAYNAM_3 =x"}},
        {"GCOM_150", "a.bat", "", {"GCOM_150 =a.bat"}},
        {"AutoSaveDir", "D:\\J", "", {"AutoSaveDir =D:\\J"}},
        {"OldVerSave", "1", "", {"OldVerSave =1"}},
        {"TNKN_SET", "1 2", "", {"TNKN_SET =1 2"}},
        {"TNK3_NM1", "a", "", {"TNK3_NM1 =a"}},
        {"REF_FILE", "f", "", {"REF_FILE =f"}},
        {"S_COMM_1", "1 0", "#", {"# S_COMM_1 = 1 0"}},
        {"LAYNAM_2", "◎壁", "", {"LAYNAM_2 =◎壁"}},
        {"ZOOM", "", "", {}},
    };
    for (const Case& c : cases) {
        for (int r = 1; r < grid.rows(); ++r) grid.setTextMatrix(r, kColWrite, "");
        markHeader(0);  // a header row with its caption gives no line
        setValue(c.key, c.value, c.mark);
        EXPECT_EQ(BareKeyList(grid), c.lines) << c.key << " " << c.value;
    }
}

TEST_F(ZodovTest, ApplyingToARunningZodov) {
    zodov().running = true;
    markHeader(0);
    setValue("S_COMM_1", "1 0");
    setValue("JWW_USER", "a,b");
    A00_WRIT& w = open();
    w.Form_Activate();
    ASSERT_TRUE(w.Co反映.enabled());
    EXPECT_TRUE(zodov().activations.empty());  // finding it is enough to enable the button
    int heldAtTheActivation = 0;
    zodov().onActivate = [&] { heldAtTheActivation = backend.inputHolds; };
    w.Co反映.click();
    const fs::path temp = dir / "temp.jwf";
    EXPECT_EQ(readBytes(temp), "S_COMM_1 = 1 0\r\nJWW_USER =a\r\nJWW_USER =b\r\n");
    EXPECT_EQ(zodov().activations, (std::vector<std::string>{"jw_win"}));
    EXPECT_EQ(backend.sleeps, (std::vector<int>{100}));
    // Zo_dov came forward, and the wait ran, under the input hold, which has ended.
    EXPECT_EQ(heldAtTheActivation, 1);
    EXPECT_EQ(backend.sleepsHeld, 1);
    EXPECT_EQ(backend.inputHolds, 0);
    const Strokes keys = readKeys(temp.string());
    ASSERT_EQ(zodov().sent.size(), 6u);
    for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(zodov().sent[i], Strokes{keys[i]}) << i;
    EXPECT_EQ(zodov().dialogReads, std::vector<std::string>{temp.string()});
    EXPECT_TRUE(backend.messages.empty());
    EXPECT_EQ(w.List書出.listCount(), 0);
    EXPECT_TRUE(fs::exists(temp));
    // Zo_dov reads the file later; it goes when the window closes.
    w.Command1.click();
    EXPECT_FALSE(fs::exists(temp));
}

TEST_F(ZodovTest, ThePathWaitsForTheDialogThatROpens) {
    zodov().running = true;
    zodov().dialogDelay = 3;  // in front at the fourth look
    A00_WRIT& w = open();
    w.Form_Activate();
    w.Co反映.click();
    EXPECT_EQ(zodov().sent.size(), 6u);
    EXPECT_EQ(backend.sleeps, (std::vector<int>{100, kZodovDialogPollMs, kZodovDialogPollMs, kZodovDialogPollMs}));
    EXPECT_TRUE(backend.messages.empty());
}

// A path the keyboard cannot type goes over through the clipboard; the user's clipboard is
// given back afterwards, also when Zo_dov did not take the path.
TEST_F(ZodovTest, AJapanesePathBorrowsTheClipboardAndGivesItBack) {
    state.programDir = dir / "設定フォルダ";
    fs::create_directories(state.programDir);
    zodov().running = true;
    zodov().pastesBeyondAscii = true;
    for (bool dialogStays : {true, false}) {
        backend.clipboard = "利用者の文字";
        std::string whilePasting;
        zodov().onSend = [&](const Strokes& s) {
            if (s.front().kind != KeyStroke::Kind::Paste) return;
            whilePasting = backend.clipboard;
            if (!dialogStays) zodov().dialogShown = false;
        };
        A00_WRIT& w = open();
        w.Form_Activate();
        w.Co反映.click();
        const std::string path = (state.programDir / "temp.jwf").string();
        EXPECT_EQ(whilePasting, path);
        EXPECT_EQ(backend.clipboard, "利用者の文字");
        EXPECT_EQ(zodov().sent.size(), dialogStays ? 6u : 5u);
        w.Command1.click();
        zodov().sent.clear();
    }
}

// A dialog that opens without the front (the window manager keeps it from the user's window
// clicked meanwhile) is brought forward once it has stood a while, and again each time it has
// stood without the front that long (the window manager refused, or the user's click took the
// front back), and takes the path once it has come.
TEST_F(ZodovTest, ADialogThatOpensWithoutTheFrontIsBroughtForwardUntilItComes) {
    for (const int refused : {0, 1, 3}) {
        SCOPED_TRACE(refused);
        backend.elapsed = 0;
        freshZodov().dialogBehind = true;
        zodov().bringsRefused = refused;
        A00_WRIT& w = applyInWriteWindow();
        EXPECT_EQ(zodov().sent.size(), 6u);
        EXPECT_EQ(zodov().dialogReads, std::vector<std::string>{(dir / "temp.jwf").string()});
        EXPECT_EQ(zodov().dialogsBroughtForward, refused + 1);
        const long long broughtAt = kZodovActivatePauseMs + (refused + 1) * kZodovDialogFrontGraceMs;
        EXPECT_GE(backend.elapsed, broughtAt);
        EXPECT_LE(backend.elapsed, broughtAt + 2 * kZodovDialogPollMs);
        EXPECT_TRUE(backend.messages.empty());
        w.Command1.click();
    }
}

// Enter goes once the name box has asked for the path, so that only Enter is left for the dialog
// to take: a dialog that a loaded desktop holds up closes a few seconds later, and that is no
// failure.
TEST_F(ZodovTest, ADialogThatClosesSecondsAfterEnterHasRead) {
    zodov().running = true;
    zodov().dialogTakesEnter = false;
    zodov().onSend = [&](const Strokes& s) {
        if (s.front().key != "Return") return;
        backend.onSleep = [&, closeAt = backend.elapsed + 5000] {
            if (backend.elapsed >= closeAt) zodov().dialogShown = false;
        };
    };
    applyInWriteWindow();
    EXPECT_EQ(zodov().sent.size(), 6u);
    EXPECT_TRUE(backend.messages.empty());
}

TEST_F(ZodovTest, WithoutTheDialogThePathIsNotTyped) {
    zodov().running = true;
    zodov().dialogOpens = false;
    A00_WRIT& w = open();
    w.Form_Activate();
    w.Co反映.click();
    // The menu keys only: the path would have gone to Zo_dov's main window as commands.
    ASSERT_EQ(zodov().sent.size(), 3u);
    EXPECT_EQ(zodov().sent[2], Strokes{KeyStroke::press("r")});
    EXPECT_GE(backend.elapsed, kZodovDialogWaitMs);
    EXPECT_LE(backend.elapsed, kZodovDialogWaitMs + 200);
    ASSERT_EQ(backend.messages.size(), 1u);
    EXPECT_EQ(backend.messages[0].title, "■　反映作業失敗のお知らせ");
}

TEST_F(ZodovTest, NothingIsSentWithoutAVerifiedZodovWindow) {
    for (bool running : {false, true}) {
        zodov().running = running;
        zodov().verified = false;  // a window with the title, but not Zo_dov's
        A00_WRIT& w = open();
        w.Co反映.setEnabled(true);
        w.Co反映.click();
        EXPECT_TRUE(zodov().sent.empty());
        EXPECT_TRUE(fs::exists(dir / "temp.jwf"));
        EXPECT_FALSE(w.Co反映.enabled());
        ASSERT_FALSE(backend.messages.empty());
        EXPECT_EQ(backend.messages.back().title, "■　反映作業失敗のお知らせ");
        EXPECT_EQ(backend.messages.back().text,
                  "反映は失敗しました。\n起動中の Zo_dov が見つからないため、設定ファイルの読込操作は送りませんでした。"
                  "\n\n　　　　　by Pelko");
        w.Command1.click();
    }
}

// The lines a failure notice adds, after its first: why the keys stopped, what went to Zo_dov,
// where its read dialog stands, and where the user finds it.
const std::string kNoKeys = "Zo_dov には何も送っていません。";
const std::string kSomeMenuKeys =
    "送ったのは、読込メニューのキー（Alt+S、F、R）の途中までです。開いたメニューは Esc キーで閉じてください。";
// A menu that went with Zo_dov needs no Esc.
const std::string kSomeMenuKeysZodovGone = "送ったのは、読込メニューのキー（Alt+S、F、R）の途中までです。";
const std::string kMenuKeys = "送ったのは、読込メニューのキー（Alt+S、F、R）までです。";
const std::string kPathNoEnter = "送ったのは、読込メニューのキーとファイル名までで、Enter は送っていません。";
const std::string kAllKeys = "読込メニューのキー、ファイル名、Enter をすべて送りました。";
const std::string kNotOpen = "Zo_dov の読込ダイアログは開いていません。";
const std::string kNotOpenYet =
    "Zo_dov の読込ダイアログはまだ開いていませんが、このあと開くことがあります。\n開いたときは、ダイアログで次のファイルを"
    "読み込むか、キャンセルしてください。";
const std::string kOpenEmpty = "Zo_dov の読込ダイアログは、ファイル名を入力しないまま開いています。";
const std::string kOpenWithPath = "Zo_dov の読込ダイアログは、ファイル名を入力したまま開いています。";
const std::string kOpenNameNotTaken = "Zo_dov の読込ダイアログは、ファイル名を受け取らないまま開いています。";
// Each sentence on a line of its own: the box breaks none inside a phrase.
const std::string kComesForward =
    "このお知らせを閉じると、読込ダイアログを前面に出します。\nダイアログで次のファイルを読み込むか、キャンセルしてください。";
const std::string kBehind =
    "読込ダイアログは、このプログラムのウィンドウの後ろにあります。\nダイアログで次のファイルを読み込むか、キャンセルしてく"
    "ださい。";
// After the file to read that "設定を即反映" wrote: how long it stays, and the way round the dialog.
const std::string kTempStays =
    "このファイルは、書出のウィンドウを閉じるまで残ります。\nキャンセルして、「設定を即反映」をもう一度押しても構いません。";
const std::string kZodovEnded = "読込の途中で Zo_dov が終了しました。";
const std::string kStaysOpen = "Zo_dov の読込ダイアログが、Enter の後も閉じません。";
const std::string kDialogLeftTheFront = "Zo_dov の読込ダイアログが前面から外れたため、Enter は送りませんでした。";
const std::string kNameNotTaken = "Zo_dov の読込ダイアログが、貼り付けたファイル名を受け取りませんでした。";
const std::string kClipboardTaken =
    "ファイル名を貼り付けている間に、ほかのプログラムがクリップボードを使ったため、貼り付けを止めました。クリップボード"
    "には、そのプログラムが置いたものが残っています。";

// How a read can stop short, and what its notice then says.
struct ShortRead {
    const char* what;
    std::function<void(platform::HeadlessZodov&)> setUp;
    std::vector<std::string> lines;
    // How often the dialog was asked to the front before the notice, and after it.
    std::pair<int, int> broughtForward;
    // What happens while the user reads the notice.
    std::function<void(platform::HeadlessZodov&)> whileTheNoticeIsRead = nullptr;
};

std::vector<ShortRead> shortReads() {
    using Z = platform::HeadlessZodov;
    const std::string notInFront = "Zo_dov のウィンドウが前面にないため、設定ファイルの読込操作は送りませんでした。";
    const std::string leftTheFront = "Zo_dov のウィンドウが前面から外れたため、読込操作を途中で止めました。";
    const std::string noDialog = "Zo_dov の読込ダイアログが前面に現れないため、ファイル名は送りませんでした。";
    // Zo_dov ends as its dialog takes the path, or as Enter closes the dialog.
    const auto endsAt = [](KeyStroke stroke) {
        return [stroke](Z& z) {
            z.onSend = [&z, stroke](const std::vector<KeyStroke>& s) {
                if (s.front().kind != stroke.kind || s.front().key != stroke.key) return;
                z.running = false;
                z.dialogShown = false;
            };
        };
    };
    return {
        {"another window in front from the first key", [](Z& z) { z.keysReach = 0; }, {notInFront, kNoKeys, kNotOpen}, {0, 0}},
        {"another window in front after Alt+S", [](Z& z) { z.keysReach = 1; },
         {leftTheFront, kSomeMenuKeys, kNotOpen}, {0, 0}},
        {"the dialog never opens", [](Z& z) { z.dialogOpens = false; }, {noDialog, kMenuKeys, kNotOpenYet}, {0, 0}},
        {"the dialog opens only while the notice is read", [](Z& z) { z.dialogOpens = false; },
         {noDialog, kMenuKeys, kNotOpenYet}, {0, 1}, [](Z& z) { z.dialogShown = true; }},
        {"the dialog opens behind another window and will not come forward",
         [](Z& z) {
             z.dialogBehind = true;
             z.dialogComesForward = false;
         },
         // Brought forward each time it has stood without the front a while, to the end of the wait.
         {noDialog, kMenuKeys, kOpenEmpty, kBehind}, {kZodovDialogWaitMs / kZodovDialogFrontGraceMs + 1, 0}},
        {"another window in front before the name box's key", [](Z& z) { z.keysReach = 3; },
         {leftTheFront, kMenuKeys, kOpenEmpty, kComesForward}, {1, 1}},
        {"another window in front between the name box's key and the path", [](Z& z) { z.keysReach = 4; },
         {leftTheFront, kMenuKeys, kOpenEmpty, kComesForward}, {1, 1}},
        // A first paste that nothing asked for (the dialog has no name box key to take the focus
        // off its file list), then a second fault: the name box holds no path.
        {"a paste nothing took, then another window in front at the name box's key",
         [](Z& z) {
             z.nameBoxFocused = false;
             z.nameBoxKeyFails = true;
             z.keysReach = 5;
         },
         {leftTheFront, kPathNoEnter, kOpenNameNotTaken, kComesForward}, {1, 1}},
        {"a paste nothing took, then the dialog loses the front",
         [](Z& z) {
             z.nameBoxFocused = false;
             z.nameBoxKeyFails = true;
             z.onSend = [&z](const std::vector<KeyStroke>& s) {
                 if (s.front().kind == KeyStroke::Kind::Paste) z.dialogBehind = true;
             };
         },
         {kDialogLeftTheFront, kPathNoEnter, kOpenNameNotTaken, kComesForward}, {1, 1}},
        {"another program takes the clipboard while the path is on offer",
         [](Z& z) { z.clipboardTakenWhilePasting = true; },
         {kClipboardTaken, kPathNoEnter, kOpenNameNotTaken, kComesForward}, {1, 1}},
        {"the dialog loses the front once the path went in",
         [](Z& z) {
             z.onSend = [&z](const std::vector<KeyStroke>& s) {
                 if (s.front().kind == KeyStroke::Kind::Paste) z.dialogBehind = true;
             };
         },
         {kDialogLeftTheFront, kPathNoEnter, kOpenWithPath, kComesForward}, {1, 1}},
        {"the dialog does not take Enter", [](Z& z) { z.dialogTakesEnter = false; },
         {kStaysOpen, kAllKeys, kOpenWithPath, kComesForward}, {1, 1}},
        {"the dialog does not take Enter and will not come forward",
         [](Z& z) {
             z.dialogTakesEnter = false;
             z.dialogComesForward = false;
         },
         {kStaysOpen, kAllKeys, kOpenWithPath, kBehind}, {1, 0}},
        {"Zo_dov ends as its menu opens",
         [](Z& z) {
             z.keysReach = 1;
             z.onSend = [&z](const std::vector<KeyStroke>&) { z.running = false; };
         },
         {kZodovEnded, kSomeMenuKeysZodovGone, kNotOpen}, {0, 0}},
        {"Zo_dov ends as its dialog takes the path", endsAt(KeyStroke::pasted("")),
         {kZodovEnded, kPathNoEnter, kNotOpen}, {0, 0}},
        {"Zo_dov ends as Enter closes its dialog", endsAt(KeyStroke::press("Return")),
         {kZodovEnded, kAllKeys, kNotOpen}, {0, 0}},
    };
}

// The failure notice of "設定を即反映" says why the keys stopped, what was sent, where Zo_dov's
// read dialog stands, and brings a dialog left open in front of the program's windows once the
// notice is answered (or says that it lies behind them).
TEST_F(ZodovTest, AFailedApplyingSaysWhatWasSentAndWhereTheDialogStands) {
    for (const ShortRead& c : shortReads()) {
        SCOPED_TRACE(c.what);
        c.setUp(freshZodov());
        backend.messages.clear();
        int broughtBeforeTheNotice = -1;
        backend.onMessage = [&](const platform::MessageRequest&) {
            broughtBeforeTheNotice = zodov().dialogsBroughtForward;
            if (c.whileTheNoticeIsRead) c.whileTheNoticeIsRead(zodov());
        };
        A00_WRIT& w = applyInWriteWindow();
        ASSERT_EQ(backend.messages.size(), 1u);
        EXPECT_EQ(backend.messages[0].title, "■　反映作業失敗のお知らせ");
        std::string want = "反映は失敗しました。";
        for (const std::string& line : c.lines) want += "\n" + line;
        // A dialog open, or still to open, is told the file to read, which goes with the window.
        if (c.lines.back() != kNotOpen) want += "\n" + (dir / "temp.jwf").string() + "\n" + kTempStays;
        EXPECT_EQ(backend.messages[0].text, want + "\n\n　　　　　by Pelko");
        EXPECT_EQ(broughtBeforeTheNotice, c.broughtForward.first);
        EXPECT_EQ(zodov().dialogsBroughtForward - broughtBeforeTheNotice, c.broughtForward.second);
        EXPECT_FALSE(w.Co反映.enabled());
        w.Command1.click();
    }
}

// With the dialog's keyboard focus on its file list (the user's click as it showed put it there),
// a typed path would select a file of the list and Enter would open that one: the path, of
// whatever characters, is pasted, which nothing there asks for, and the name box's key goes
// before it. A paste that nothing took all the same (the focus moved off the name box again, or
// the dialog has no such key) goes once more after the key; where that does not help, the
// notice says that the dialog did not take the name, and Enter stays unsent: no file of the
// list is read.
TEST_F(ZodovTest, ThePathGoesIntoTheNameBoxWhereverTheDialogsFocusWas) {
    using Z = platform::HeadlessZodov;
    const struct {
        const char* what;
        const char* folder;
        std::function<void(Z&)> setUp;
        std::vector<std::size_t> sent;  // the read keys sent one by one, by their place
    } cases[] = {
        {"a path of ASCII", "settings", [](Z&) {}, {0, 1, 2, 3, 4, 5}},
        {"a path beyond ASCII", "設定フォルダ", [](Z&) {}, {0, 1, 2, 3, 4, 5}},
        {"the focus off the name box again after its key", "設定フォルダ",
         [](Z& z) {
             z.onSend = [&z, moved = false](const Strokes& s) mutable {
                 if (moved || s.front().key != "n") return;
                 moved = true;
                 z.nameBoxFocused = false;
             };
         },
         {0, 1, 2, 3, 4, 3, 4, 5}},
        {"a dialog without the name box's key, a path of ASCII", "settings", [](Z& z) { z.nameBoxKeyFails = true; },
         {0, 1, 2, 3, 4, 3, 4}},
        {"a dialog without the name box's key, a path beyond ASCII", "設定フォルダ",
         [](Z& z) { z.nameBoxKeyFails = true; }, {0, 1, 2, 3, 4, 3, 4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        state.programDir = dir / c.folder;
        fs::create_directories(state.programDir);
        const std::string temp = (state.programDir / "temp.jwf").string();
        const Strokes keys = readKeys(temp);
        backend.messages.clear();
        freshZodov().nameBoxFocused = false;
        c.setUp(zodov());
        A00_WRIT& w = applyInWriteWindow();
        std::vector<Strokes> want;
        for (const std::size_t i : c.sent) want.push_back({keys[i]});
        EXPECT_EQ(zodov().sent, want);
        if (c.sent.back() == 5) {
            EXPECT_EQ(zodov().dialogReads, std::vector<std::string>{temp});
            EXPECT_TRUE(backend.messages.empty());
        } else {
            EXPECT_EQ(zodov().dialogReads, std::vector<std::string>{});
            ASSERT_EQ(backend.messages.size(), 1u);
            EXPECT_EQ(backend.messages[0].text, "反映は失敗しました。\n" + kNameNotTaken + "\n" + kPathNoEnter + "\n" +
                                                    kOpenNameNotTaken + "\n" + kComesForward + "\n" + temp + "\n" +
                                                    kTempStays + "\n\n　　　　　by Pelko");
        }
        w.Command1.click();
    }
}

// A clipboard that cannot be kept is not taken, and nothing is sent.
TEST_F(ZodovTest, AClipboardThatCannotBeKeptSendsNothing) {
    state.programDir = dir / "設定フォルダ";
    fs::create_directories(state.programDir);
    zodov().running = true;
    zodov().pastesBeyondAscii = true;
    zodov().clipboardKeepable = false;
    backend.clipboard = "利用者の文字";
    A00_WRIT& w = open();
    w.Form_Activate();
    w.Co反映.click();
    EXPECT_TRUE(zodov().sent.empty());
    EXPECT_EQ(backend.clipboard, "利用者の文字");
    ASSERT_EQ(backend.messages.size(), 1u);
    EXPECT_EQ(backend.messages[0].text,
              "反映は失敗しました。\nクリップボードの内容をすべて読み取って元に戻すことができないため、ファイル名を"
              "貼り付けられませんでした。クリップボードはそのままです。\n" +
                  kNoKeys + "\n" + kNotOpen + "\n\n　　　　　by Pelko");
}

TEST_F(ZodovTest, UnwritableTempFileSendsNothing) {
    zodov().running = true;
    fs::create_directories(dir / "temp.jwf" / "inside");
    A00_WRIT& w = open();
    w.Form_Activate();
    w.Co反映.click();
    EXPECT_TRUE(zodov().activations.empty());
    EXPECT_TRUE(zodov().sent.empty());
    ASSERT_EQ(backend.messages.size(), 1u);
    EXPECT_EQ(backend.messages[0].title, "■　ファイルの書込・読込エラー");
    EXPECT_NE(backend.messages[0].text.find((dir / "temp.jwf").string()), std::string::npos);
}

TEST_F(ZodovTest, RunningCheck) {
    backend.onModal("A00_WRIT", [&](platform::Form& f) {
        auto& w = dynamic_cast<A00_WRIT&>(f);
        EXPECT_FALSE(w.Co反映.enabled());
        w.Coチェック.click();
        ASSERT_EQ(backend.messages.size(), 1u);
        EXPECT_EQ(backend.messages[0].title, "■　起動されたZo_dov はありません。");
        EXPECT_EQ(backend.messages[0].text, "Zo_dov を起動してから再度チェックしてください。\n\n　　　　　by Pelko");
        zodov().running = true;
        w.Coチェック.click();
        EXPECT_EQ(backend.messages.size(), 1u);
        EXPECT_TRUE(w.Co反映.enabled());
        w.Command1.click();
    });
    open().showModal();
    EXPECT_TRUE(zodov().activations.empty());
}

// The window looks for Zo_dov each time the user comes back to it (from Zo_dov, another program
// or another window): "設定を即反映" is enabled again after a failed apply while Zo_dov runs, and
// disabled once it has gone. A look made while an apply runs (a Zo_dov that ends hands the front
// back to the window) leaves the apply's notice true.
TEST_F(ZodovTest, EachActivationOfTheWindowLooksForZodovAgain) {
    backend.onModal("A00_WRIT", [&](platform::Form& f) {
        auto& w = dynamic_cast<A00_WRIT&>(f);
        const auto comeBack = [&] {
            w.userDeactivates();
            w.userActivates();
        };
        EXPECT_FALSE(w.Co反映.enabled());
        zodov().running = true;
        comeBack();
        EXPECT_TRUE(w.Co反映.enabled());
        zodov().activatable = false;
        w.Co反映.click();
        ASSERT_EQ(backend.messages.size(), 1u);
        EXPECT_FALSE(w.Co反映.enabled());
        comeBack();
        EXPECT_TRUE(w.Co反映.enabled());
        zodov().running = false;
        comeBack();
        EXPECT_FALSE(w.Co反映.enabled());

        zodov().running = zodov().activatable = true;
        comeBack();
        zodov().onSend = [&](const std::vector<KeyStroke>&) {
            zodov().onSend = nullptr;
            zodov().running = false;
            comeBack();
        };
        w.Co反映.click();
        ASSERT_EQ(backend.messages.size(), 2u);
        EXPECT_TRUE(backend.messages[1].text.starts_with("反映は失敗しました。\n" + kZodovEnded)) << backend.messages[1].text;
        EXPECT_FALSE(w.Co反映.enabled());
        w.Command1.click();
    });
    open().showModal();
}

class StartAfterWriteTest : public ZodovTest {
protected:
    StartAfterWriteTest() {
        writeBytes(dir / "Jw_win.exe", "MZ");
        fs::create_directories(dir / "bin");
    }
    // The window of the Zo_dov started is there as soon as it is started, running the program
    // it was started on.
    void windowComesWithTheStart() {
        backend.onProcessStart = [&](platform::ProcessId id) {
            const auto& started = backend.processes.back();
            zodov().running = true;
            zodov().process = id;
            zodov().executable = started.args.empty() ? started.program : started.args[0];
        };
    }
    // Writes jw_win.jwf with "start afterwards" ticked.
    void writeAndStart() {
        A00_WRIT& w = open();
        w.ChZodov.click();
        w.Cm書出.click();
    }
    std::string exe() const { return (dir / "Jw_win.exe").string(); }
    // The menu keys in one send, the name box's key and the path once the dialog is in front,
    // Enter while it still is.
    static std::vector<Strokes> joinedSends(const std::string& path) {
        const Strokes keys = readKeys(path);
        return {Strokes(keys.begin(), keys.begin() + 3), Strokes{keys[3]}, Strokes{keys[4]}, Strokes{keys[5]}};
    }
    std::string lastMessage() const { return backend.messages.empty() ? "" : backend.messages.back().text; }
    std::string written() const { return (dir / "jw_win.jwf").string(); }
};

TEST_F(StartAfterWriteTest, StartsThroughWineAndTypesOnceTheWindowIsThere) {
    executable(dir / "bin" / "wine");
    ScopedPath path("/nonexistent:" + (dir / "bin").string());
    // Zo_dov's window appears while the program waits for it.
    backend.pending.push_back([&] {
        backend.pending.push_back([&] {
            zodov().running = true;
            zodov().process = backend.nextProcess - 1;
            zodov().executable = exe();
        });
    });
    writeAndStart();
    ASSERT_EQ(backend.processes.size(), 1u);
    EXPECT_EQ(backend.processes[0].program, (dir / "bin" / "wine").string());
    EXPECT_EQ(backend.processes[0].args, std::vector<std::string>{exe()});
    EXPECT_EQ(backend.processes[0].workDir, dir.string());
    EXPECT_EQ(zodov().activations, (std::vector<std::string>{"jw_win"}));
    EXPECT_EQ(zodov().sent, joinedSends(written()));
    // The closed write window had handed the front back before Zo_dov was started.
    EXPECT_EQ(backend.processes[0].settledBefore, 1);
    // The events that ran while Zo_dov started, and every wait, ran under the input hold.
    EXPECT_GT(backend.doEventsCalls, 0);
    EXPECT_EQ(backend.doEventsHeld, backend.doEventsCalls);
    EXPECT_EQ(backend.sleepsHeld, static_cast<int>(backend.sleeps.size()));
    EXPECT_EQ(backend.inputHolds, 0);
    ASSERT_EQ(backend.messages.size(), 1u);
    EXPECT_EQ(backend.messages[0].title, "■　保存完了のお知らせ");
    EXPECT_EQ(state.StartJwAfter, kFalse);
}

TEST_F(StartAfterWriteTest, WithoutWineTheExecutableIsStartedItself) {
    writeBytes(dir / "bin" / "wine", "not executable");
    ScopedPath path((dir / "bin").string());
    windowComesWithTheStart();
    writeAndStart();
    ASSERT_EQ(backend.processes.size(), 1u);
    EXPECT_EQ(backend.processes[0].program, exe());
    EXPECT_TRUE(backend.processes[0].args.empty());
    EXPECT_EQ(zodov().sent, joinedSends(written()));
}

// Zo_dov starts in the prefix that holds its folder, the one the paths are converted with;
// elsewhere in the environment's.
TEST_F(StartAfterWriteTest, ZodovStartsInThePrefixThatHoldsItsFolder) {
    ScopedPath path((dir / "bin").string());
    testing::ScopedEnv wine("WINEPREFIX", "/opt/prefix");
    const fs::path prefix = dir / "prefix";
    fs::create_directories(prefix / "dosdevices");
    fs::create_directories(prefix / "drive_c" / "JWW");
    windowComesWithTheStart();
    for (const fs::path& folder : {prefix / "drive_c" / "JWW", dir}) {
        backend.processes.clear();
        EXPECT_EQ(JwStartAndRead(backend, *forms, folder / "Jw_win.exe", written()).result, JwStartResult::Sent);
        zodov().running = false;
        ASSERT_EQ(backend.processes.size(), 1u);
        const std::string wanted = folder == dir ? "/opt/prefix" : prefix.string();
        EXPECT_EQ(backend.processes[0].env, std::vector<std::string>{"WINEPREFIX=" + wanted});
    }
}

TEST_F(StartAfterWriteTest, NoWindowWithinTheWaitMeansNoKeys) {
    ScopedPath path((dir / "bin").string());
    writeAndStart();
    EXPECT_EQ(backend.processes.size(), 1u);
    EXPECT_TRUE(zodov().sent.empty());
    int waited = 0;
    for (int ms : backend.sleeps) waited += ms;
    EXPECT_GE(waited, 19000);
    EXPECT_LE(waited, 21000);
    EXPECT_GE(backend.doEventsCalls, 40);
    ASSERT_EQ(backend.messages.size(), 2u);
    EXPECT_TRUE(backend.messages[1].title.starts_with("■　"));
    EXPECT_NE(backend.messages[1].text.find("ウィンドウが現れない"), std::string::npos);
    EXPECT_NE(backend.messages[1].text.find(written()), std::string::npos);
}

TEST_F(StartAfterWriteTest, TheWaitIsBoundedByTimeWhateverEachAttemptCosts) {
    ScopedPath path((dir / "bin").string());
    windowComesWithTheStart();
    zodov().activatable = false;                                    // there, but never in front
    zodov().onActivate = [&] { backend.elapsed += 1000; };          // each attempt takes a second
    writeAndStart();
    EXPECT_TRUE(zodov().sent.empty());
    EXPECT_GE(backend.elapsed, kZodovStartWaitMs);
    EXPECT_LE(backend.elapsed, kZodovStartWaitMs + 1500);
    EXPECT_LE(zodov().activations.size(), 17u);
    EXPECT_GE(backend.doEventsCalls, 16);
    ASSERT_EQ(backend.messages.size(), 2u);
    EXPECT_NE(lastMessage().find("現れましたが、前面に出せない"), std::string::npos);
    EXPECT_NE(lastMessage().find(written()), std::string::npos);
}

TEST_F(StartAfterWriteTest, ADialogThatNeverOpensIsReported) {
    ScopedPath path((dir / "bin").string());
    windowComesWithTheStart();
    zodov().dialogOpens = false;
    writeAndStart();
    ASSERT_EQ(zodov().sent.size(), 1u);  // the menu keys only
    ASSERT_EQ(backend.messages.size(), 2u);
    EXPECT_NE(lastMessage().find("読込ダイアログ"), std::string::npos);
    EXPECT_NE(lastMessage().find(written()), std::string::npos);
}

TEST_F(StartAfterWriteTest, ADialogThatLosesTheFrontWhileThePathGoesOutGetsNoEnter) {
    ScopedPath path((dir / "bin").string());
    windowComesWithTheStart();
    // Another window takes the front while the path is typed.
    zodov().onSend = [&](const Strokes& s) {
        if (s.front().kind == KeyStroke::Kind::Paste) zodov().dialogBehind = true;
    };
    writeAndStart();
    ASSERT_EQ(zodov().sent.size(), 3u);  // the menu keys, the name box's key and the path, no Enter
    EXPECT_EQ(zodov().sent[2], Strokes{KeyStroke::pasted(written())});
    ASSERT_EQ(backend.messages.size(), 2u);
    EXPECT_EQ(backend.messages[1].text, kDialogLeftTheFront + "\n" + kPathNoEnter + "\n" + kOpenWithPath + "\n" +
                                            kComesForward + "\n" + written() + "\n\n" + written() +
                                            "\nは書き出されています。\n\n　　　　　　　　　　　　　　　by Pelko");
}

TEST_F(StartAfterWriteTest, AProgramThatWillNotStartIsReported) {
    ScopedPath path((dir / "bin").string());
    backend.processesStart = false;
    windowComesWithTheStart();
    writeAndStart();
    EXPECT_TRUE(zodov().activations.empty());
    EXPECT_TRUE(zodov().sent.empty());
    ASSERT_EQ(backend.messages.size(), 2u);
    EXPECT_TRUE(backend.messages[1].title.starts_with("■　"));
    EXPECT_NE(backend.messages[1].text.find(exe()), std::string::npos);
}

// A Zo_dov already running reads the written file as "設定を即反映" makes it read one, and no
// second one is started; one that will not come to the front is said so.
TEST_F(StartAfterWriteTest, AZodovAlreadyRunningReadsTheFileAndNoneIsStarted) {
    ScopedPath path((dir / "bin").string());
    zodov().running = true;
    zodov().executable = exe();
    writeAndStart();
    EXPECT_TRUE(backend.processes.empty());
    EXPECT_EQ(zodov().activations, (std::vector<std::string>{"jw_win"}));
    const Strokes keys = readKeys(written());
    ASSERT_EQ(zodov().sent.size(), 6u);
    for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(zodov().sent[i], Strokes{keys[i]}) << i;
    EXPECT_EQ(backend.sleeps, (std::vector<int>{100}));
    ASSERT_EQ(backend.messages.size(), 1u);

    zodov().sent.clear();
    zodov().activatable = false;
    writeAndStart();
    EXPECT_TRUE(backend.processes.empty());
    EXPECT_TRUE(zodov().sent.empty());
    ASSERT_EQ(backend.messages.size(), 3u);
    EXPECT_EQ(lastMessage(), "起動中の Zo_dov を前面に出せないため、設定ファイルの読込操作は送りませんでした。\n" + written() +
                                 "\nは書き出されています。\n\n　　　　　　　　　　　　　　　by Pelko");
}

// A Zo_dov started from another program folder is another installation: this folder's is
// started and reads the file, and the other one is left alone.
TEST_F(StartAfterWriteTest, AZodovOfAnotherFolderIsNoReasonNotToStartThisOne) {
    ScopedPath path((dir / "bin").string());
    zodov().running = true;
    zodov().executable = dir / "他のフォルダ" / "Jw_win.exe";
    windowComesWithTheStart();
    writeAndStart();
    ASSERT_EQ(backend.processes.size(), 1u);
    EXPECT_EQ(backend.processes[0].program, exe());
    ASSERT_EQ(zodov().activationsSought.size(), 1u);
    EXPECT_EQ(zodov().activationsSought[0].executable, exe());
    EXPECT_EQ(zodov().activationsSought[0].process, backend.nextProcess - 1);
    EXPECT_EQ(zodov().sent, joinedSends(written()));
    EXPECT_EQ(backend.messages.size(), 1u);
}

// Only a window of the process started is typed into: another Zo_dov that appears meanwhile
// is left alone.
TEST_F(StartAfterWriteTest, AWindowOfAnotherProcessIsNotTypedInto) {
    ScopedPath path((dir / "bin").string());
    backend.pending.push_back([&] {
        zodov().running = true;
        zodov().process = 999;
    });
    writeAndStart();
    ASSERT_EQ(backend.processes.size(), 1u);
    EXPECT_TRUE(zodov().activations.empty());
    EXPECT_TRUE(zodov().sent.empty());
    EXPECT_NE(lastMessage().find("ウィンドウが現れない"), std::string::npos);
}

// An Enter the dialog does not take leaves it open with the path typed: the notice says so.
TEST_F(StartAfterWriteTest, ADialogLeftOpenAfterEnterIsSaidInFrontOfZodov) {
    ScopedPath path((dir / "bin").string());
    windowComesWithTheStart();
    zodov().dialogTakesEnter = false;
    writeAndStart();
    EXPECT_EQ(zodov().sent, joinedSends(written()));
    EXPECT_GE(backend.elapsed, kZodovDialogCloseWaitMs);
    ASSERT_EQ(backend.messages.size(), 2u);
    EXPECT_EQ(lastMessage(), kStaysOpen + "\n" + kAllKeys + "\n" + kOpenWithPath + "\n" + kComesForward + "\n" +
                                 written() + "\n\n" + written() +
                                 "\nは書き出されています。\n\n　　　　　　　　　　　　　　　by Pelko");
    EXPECT_EQ(zodov().dialogsBroughtForward, 2);
}

// The notice after starting Zo_dov says, as the one of "設定を即反映" does, why the keys stopped,
// what was sent and where the read dialog stands, and brings a dialog left open forward after it.
TEST_F(StartAfterWriteTest, AShortReadSaysWhatWasSentAndWhereTheDialogStands) {
    ScopedPath path((dir / "bin").string());
    for (const ShortRead& c : shortReads()) {
        SCOPED_TRACE(c.what);
        freshZodov(false);
        windowComesWithTheStart();
        c.setUp(zodov());
        backend.messages.clear();
        int broughtBeforeTheNotice = -1;
        backend.onMessage = [&](const platform::MessageRequest& m) {
            if (m.title != "■　Zo_dov 起動のお知らせ") return;
            broughtBeforeTheNotice = zodov().dialogsBroughtForward;
            if (c.whileTheNoticeIsRead) c.whileTheNoticeIsRead(zodov());
        };
        writeAndStart();
        ASSERT_EQ(backend.messages.size(), 2u);
        EXPECT_EQ(backend.messages[1].title, "■　Zo_dov 起動のお知らせ");
        std::string want;
        for (const std::string& line : c.lines) want += line + "\n";
        // The file to read in a dialog open, or still to open, stands apart from the written one.
        if (c.lines.back() != kNotOpen) want += written() + "\n\n";
        EXPECT_EQ(lastMessage(), want + written() + "\nは書き出されています。\n\n　　　　　　　　　　　　　　　by Pelko");
        EXPECT_EQ(broughtBeforeTheNotice, c.broughtForward.first);
        EXPECT_EQ(zodov().dialogsBroughtForward - broughtBeforeTheNotice, c.broughtForward.second);
    }
}

TEST(FindOnPath, FirstExecutableFileInTheList) {
    const fs::path base = pelko::testing::freshTestFolder("pelko-path-");
    fs::create_directories(base / "a" / "wine");  // a folder of that name does not count
    fs::create_directories(base / "b");
    fs::create_directories(base / "c");
    {
        std::ofstream(base / "b" / "wine") << "x";  // not executable
        std::ofstream(base / "c" / "wine") << "x";
    }
    fs::permissions(base / "c" / "wine", fs::perms::owner_all);
    const std::string list = (base / "a").string() + "::" + (base / "b").string() + ":" + (base / "c").string();
    EXPECT_EQ(findOnPath("wine", list), base / "c" / "wine");
    EXPECT_EQ(findOnPath("wine", (base / "b").string()), std::nullopt);
    EXPECT_EQ(findOnPath("wine", ""), std::nullopt);
    fs::remove_all(base);
}

}  // namespace
}  // namespace pelko
