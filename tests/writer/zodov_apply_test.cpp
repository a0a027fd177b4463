#include "writer/zodov_control.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "writer_fixture.h"

namespace pelko {
namespace {

namespace fs = std::filesystem;
namespace zr = platform::zodov_reader;

// The Win32 reader's report of a read that went so.
platform::ZodovReadResult reported(zr::Outcome outcome, zr::Step step = zr::Step::None, std::string title = {},
                                   std::string text = {}, bool menuLeftOpen = false) {
    platform::ZodovReadResult r;
    r.report = {outcome, step, false, menuLeftOpen, std::move(title), std::move(text)};
    return r;
}

// The line a notice ends with where Wine cannot name the paths in the locale the reader ran in.
constexpr const char* kLocaleNote =
    "UTF-8 でないロケールでは、wine は日本語などの名前のフォルダにあるファイルを扱えません。このプログラムと Zo_dov "
    "を、ja_JP.UTF-8 などの UTF-8 のロケールで起動してください。";

// A run of the reader that ended so, without a report of Zo_dov's.
platform::ZodovReadResult readerRan(platform::ZodovReaderRun run, int exitCode = 0, bool localeCannotNamePaths = false) {
    platform::ZodovReadResult r;
    r.run = run;
    r.exitCode = exitCode;
    r.reader = "/opt/pelko/pelko_zodov_reader.exe";
    r.localeCannotNamePaths = localeCannotNamePaths;
    return r;
}

// A result with one of its fields changed.
template <typename F>
platform::ZodovReadResult changed(platform::ZodovReadResult r, F change) {
    change(r);
    return r;
}

class ZodovTest : public testing::WriterFixture {
protected:
    ZodovTest() { zodov().drive = "Z:"; }
    platform::HeadlessZodov& zodov() { return backend.zodovFake; }
    // What happened, in order: the program's windows settled, Zo_dov read, a notice, Zo_dov
    // brought forward; each with whether the input was held then.
    std::vector<std::string> events;
    void recordEvents() {
        zodov().onRead = [&](const platform::ZodovReadRequest&) {
            events.push_back(std::string("read") + (backend.inputHolds > 0 ? " held" : "") +
                             (backend.windowSettles > 0 ? " settled" : ""));
        };
        zodov().onActivate = [&] { events.push_back(std::string("forward") + (backend.inputHolds > 0 ? " held" : "")); };
        backend.onMessage = [&](const platform::MessageRequest&) { events.push_back("notice"); };
    }
    // "設定を即反映" in the write window, opened and activated for it; the window stays open.
    A00_WRIT& applyInWriteWindow() {
        A00_WRIT& w = open();
        w.Form_Activate();
        w.Co反映.click();
        return w;
    }
    std::string temp() const { return (dir / "temp.jwf").string(); }
    // A path of ours as Zo_dov sees it.
    std::string zodovPath(const std::string& ours) { return zodov().zodovPath(ours); }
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

// 設定を即反映 writes "temp.jwf" and has the running Zo_dov read it through its own windows, under
// the input hold and with the program's windows settled; once Zo_dov has read it, it comes to the
// front. Nothing is typed and the clipboard is not touched.
TEST_F(ZodovTest, ApplyingToARunningZodov) {
    zodov().running = true;
    backend.clipboard = "利用者の文字";
    markHeader(0);
    setValue("S_COMM_1", "1 0");
    setValue("JWW_USER", "a,b");
    recordEvents();
    A00_WRIT& w = open();
    w.Form_Activate();
    ASSERT_TRUE(w.Co反映.enabled());
    EXPECT_TRUE(zodov().activations.empty());  // finding it is enough to enable the button
    w.Co反映.click();
    EXPECT_EQ(readBytes(dir / "temp.jwf"), "S_COMM_1 = 1 0\r\nJWW_USER =a\r\nJWW_USER =b\r\n");
    ASSERT_EQ(zodov().readRequests.size(), 1u);
    EXPECT_EQ(zodov().readRequests[0].file, temp());
    EXPECT_EQ(zodov().readRequests[0].startExecutable, fs::path());
    EXPECT_EQ(events, (std::vector<std::string>{"read held settled", "forward held"}));
    EXPECT_EQ(zodov().activationsSought.size(), 1u);
    EXPECT_EQ(zodov().activationsSought[0].executable, fs::path());
    EXPECT_EQ(backend.inputHolds, 0);
    EXPECT_TRUE(backend.messages.empty());
    EXPECT_TRUE(w.Co反映.enabled());
    EXPECT_EQ(w.List書出.listCount(), 0);
    EXPECT_EQ(backend.clipboard, "利用者の文字");
    // Zo_dov has read the file; it goes when the window closes.
    EXPECT_TRUE(fs::exists(temp()));
    w.Command1.click();
    EXPECT_FALSE(fs::exists(temp()));
}

TEST_F(ZodovTest, NothingIsReadWithoutAVerifiedZodovWindow) {
    for (bool running : {false, true}) {
        zodov().running = running;
        zodov().verified = false;  // a window with the title, but not Zo_dov's
        A00_WRIT& w = open();
        w.Co反映.setEnabled(true);
        w.Co反映.click();
        EXPECT_TRUE(zodov().readRequests.empty());
        EXPECT_TRUE(zodov().activations.empty());
        EXPECT_TRUE(fs::exists(temp()));
        EXPECT_FALSE(w.Co反映.enabled());
        ASSERT_FALSE(backend.messages.empty());
        EXPECT_EQ(backend.messages.back().title, "■　反映作業失敗のお知らせ");
        EXPECT_EQ(backend.messages.back().text,
                  "反映は失敗しました。\n起動中の Zo_dov が見つからないため、設定ファイルの読込操作は行っていません。"
                  "\n\n　　　　　by Pelko");
        w.Command1.click();
    }
}

// Each way the reader can end, and what the notice then says (its lines between the first and
// the signature), and whether Zo_dov comes forward once the notice is answered.
struct ReadEnding {
    const char* what;
    platform::ZodovReadResult result;
    std::vector<std::string> lines;
    bool comesForward;
};

// The lines that tell where the user reads the file by hand in Zo_dov's read dialog, open or
// still to open; for "設定を即反映", how long "temp.jwf" stays.
std::vector<std::string> readItThere(const std::string& zodovPath, bool temporary) {
    std::vector<std::string> lines{"ダイアログで次のファイルを読み込むか、キャンセルしてください。", zodovPath};
    if (temporary) {
        lines.push_back("このファイルは、書出のウィンドウを閉じるまで残ります。");
        lines.push_back("キャンセルして、「設定を即反映」をもう一度押しても構いません。");
    }
    return lines;
}

// A Windows path of 272 characters.
const std::string longPath = "Z:\\" + std::string(260, 'd') + "\\temp.jwf";

std::vector<ReadEnding> readEndings(const std::string& zodovPath, bool temporary) {
    using O = zr::Outcome;
    using S = zr::Step;
    using Run = platform::ZodovReaderRun;
    const auto with = [](std::vector<std::string> a, const std::vector<std::string>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const std::vector<std::string> there = readItThere(zodovPath, temporary);
    const std::string esc = "開いたメニューは Esc キーで閉じてください。";
    const std::string notRead = "設定ファイルは読み込んでいません。";
    return {
        {"no Zo_dov window in the prefix", reported(O::NoZodov),
         {"起動中の Zo_dov のウィンドウが、このプログラムの使う Wine の環境に見つからないため、設定ファイルの読込操作は行っ"
          "ていません。",
          "Zo_dov を、このプログラムと同じ Wine の環境（WINEPREFIX）で起動してから、もう一度お試しください。"},
         false},
        {"Zo_dov does not answer", reported(O::NotAnswering),
         {"Zo_dov が応答しないため、設定ファイルの読込操作は行っていません。"}, true},
        {"a window of Zo_dov's own disables it", reported(O::Blocked, S::None, "線属性"),
         {"Zo_dov で次のウィンドウが開いているため、設定ファイルの読込操作は行っていません。", "「線属性」",
          "そのウィンドウを閉じてから、もう一度お試しください。"},
         true},
        {"a message of Zo_dov's own disables it", reported(O::Blocked, S::None, "jw_win", "図面を保存しますか？"),
         {"Zo_dov で次のウィンドウが開いているため、設定ファイルの読込操作は行っていません。", "「jw_win」",
          "図面を保存しますか？", "そのウィンドウを閉じてから、もう一度お試しください。"},
         true},
        {"a menu of Zo_dov's is open", reported(O::MenuOpen),
         {"Zo_dov のメニューが開いているため、設定ファイルの読込操作は行っていません。",
          "メニューを閉じてから、もう一度お試しください。"},
         true},
        {"the menu does not open", reported(O::MenuNotOpened, S::Menu),
         {"Zo_dov のメニュー「設定」が開かないため、読込操作を止めました。" + notRead}, true},
        {"the submenu does not open, and the menu stays open", reported(O::MenuNotOpened, S::Submenu, {}, {}, true),
         {"Zo_dov のメニュー「設定」→「環境設定ファイル」が開かないため、読込操作を止めました。" + notRead, esc}, true},
        {"the read dialog does not open", reported(O::NoDialog, S::Dialog),
         with({"Zo_dov の読込ダイアログが 30 秒待っても開かないため、ファイル名は入れていません。",
               "読込ダイアログがこのあと開いたときは、" + there[0]},
              {there.begin() + 1, there.end()}),
         true},
        {"the menu keeps closing on the way", reported(O::MenuKeptClosing, S::Submenu),
         {"Zo_dov のメニュー「設定」が、開き直しても「読込み」を選ぶ前に閉じるため、読込操作を止めました。" + notRead,
          "メニューが開いている間はクリックせずに、もう一度お試しください。"},
         true},
        {"another window opens instead", reported(O::OtherWindow, S::Dialog, "印刷", "プリンタがありません。"),
         {"Zo_dov は、読込ダイアログではなく次のウィンドウを開きました。" + notRead, "「印刷」",
          "プリンタがありません。"},
         true},
        {"the read dialog has no name box", reported(O::NoNameBox, S::Dialog, "開く"),
         with({"Zo_dov の読込ダイアログ「開く」にファイル名の欄が見つからないため、ファイル名は入れていません。"}, there),
         true},
        {"the read dialog has no OK button", reported(O::NoOkButton, S::Dialog, "開く"),
         with({"Zo_dov の読込ダイアログ「開く」に OK ボタンが見つからないため、ファイル名は入れていません。"}, there),
         true},
        {"the name box stays empty", reported(O::NameNotTaken, S::Name),
         with({"Zo_dov の読込ダイアログのファイル名の欄が、ファイル名を受け取りませんでした。OK は押していません。",
               "欄は空のままです。"},
              there),
         true},
        {"the name box holds another name", reported(O::NameNotTaken, S::Name, {}, "C:\\JWW\\other.jwf"),
         with({"Zo_dov の読込ダイアログのファイル名の欄が、ファイル名を受け取りませんでした。OK は押していません。",
               "欄の内容：C:\\JWW\\other.jwf"},
              there),
         true},
        {"a message instead of a read", reported(O::Message, S::Ok, "環境設定ファイル読込み", "ファイルが見つかりません。"),
         with({"Zo_dov は、ファイルを読み込まずに次のメッセージを出しました。", "「環境設定ファイル読込み」",
               "ファイルが見つかりません。", "メッセージを閉じてから、" + there[0]},
              {there.begin() + 1, there.end()}),
         true},
        {"the dialog stays open after OK", reported(O::DialogStaysOpen, S::Ok),
         with({"Zo_dov の読込ダイアログが、OK を押した後も閉じません。"}, there), true},
        {"Zo_dov ends as its menu opens", reported(O::Ended, S::Submenu),
         {"読込の途中で Zo_dov が終了しました。",
          "Zo_dov は、読込のメニューを開いている間に終了し、設定ファイルは読み込んでいません。",
          "Zo_dov を起動し直してから、もう一度お試しください。"},
         false},
        {"Zo_dov ends before its dialog opens", reported(O::Ended, S::Dialog),
         {"読込の途中で Zo_dov が終了しました。",
          "Zo_dov は、読込ダイアログが開くのを待つ間に終了し、設定ファイルは読み込んでいません。",
          "Zo_dov を起動し直してから、もう一度お試しください。"},
         false},
        {"Zo_dov ends as its dialog takes the name", reported(O::Ended, S::Name),
         {"読込の途中で Zo_dov が終了しました。",
          "Zo_dov は、読込ダイアログにファイル名を入れている間に終了し、設定ファイルは読み込んでいません。",
          "Zo_dov を起動し直してから、もう一度お試しください。"},
         false},
        {"Zo_dov ends after OK, its dialog open", reported(O::Ended, S::Ok),
         {"読込の途中で Zo_dov が終了しました。",
          "Zo_dov は、読込ダイアログの OK を押した後、ダイアログが閉じる前に終了し、設定ファイルは読み込んでいません。",
          "Zo_dov を起動し直してから、もう一度お試しください。"},
         false},
        {"Zo_dov ends as its dialog closes", reported(O::EndedAsDialogClosed, S::Ok),
         {"Zo_dov の読込ダイアログが閉じるのと同時に、Zo_dov が終了しました。",
          "設定ファイルを読み込んだかどうかはわかりません。",
          "Zo_dov を起動し直してから、もう一度お試しください。"},
         false},
        // The dialog closed, but Zo_dov never opened the file (it refused the name): the user
        // reads it by hand, where the locale lets Zo_dov name it.
        {"the dialog closes without Zo_dov opening the file", readerRan(Run::NotOpened),
         with({"Zo_dov は、設定ファイルを読み込まずに読込ダイアログを閉じました。" + notRead,
               "Zo_dov のメニュー「設定」→「環境設定ファイル」→「読込み」で、次のファイルを読み込んでください。", zodovPath},
              temporary ? std::vector<std::string>{"このファイルは、書出のウィンドウを閉じるまで残ります。",
                                                   "「設定を即反映」をもう一度押しても構いません。"}
                        : std::vector<std::string>{}),
         true},
        {"the dialog closes without Zo_dov opening the file, in a locale that cannot name it",
         readerRan(Run::NotOpened, 0, true),
         {"Zo_dov は、設定ファイルを読み込まずに読込ダイアログを閉じました。" + notRead, kLocaleNote},
         true},
        {"the reader is not beside a program built without it", readerRan(Run::Missing),
         {"Zo_dov に設定ファイルを読み込ませるプログラムが、このプログラムと同じフォルダにありません。",
          "/opt/pelko/pelko_zodov_reader.exe",
          "このプログラムは、MinGW のクロスコンパイラ（x86_64-w64-mingw32-g++）のないところでビルドされたため、そのプログ"
          "ラムを作っていません。",
          "このプログラムのソースのフォルダで次のコマンドを実行すると、クロスコンパイラを入れてビルドし直し、このフォルダに"
          "入れ直します。",
          "scripts/install /opt/pelko"},
         true},
        {"the reader was moved away from a folder whose name the shell takes quoted",
         changed(readerRan(Run::Missing),
              [](auto& r) {
                  r.readerBuilt = true;
                  r.reader = "/home/u/Zo_dov's 図面/pelko_zodov_reader.exe";
              }),
         {"Zo_dov に設定ファイルを読み込ませるプログラムが、このプログラムと同じフォルダにありません。",
          "/home/u/Zo_dov's 図面/pelko_zodov_reader.exe",
          "そのプログラムはこのプログラムと一緒にビルドされていますが、このフォルダから移されたか、消されています。",
          "このプログラムのソースのフォルダで次のコマンドを実行すると、このフォルダに入れ直します。",
          "scripts/install '/home/u/Zo_dov'\\''s 図面'"},
         true},
        {"a path too long for Windows", changed(readerRan(Run::PathTooLong), [](auto& r) { r.path = longPath; }),
         {"Windows のプログラムは、260 文字以上のパスのファイルを開けません。次のパスは 272 文字あるため、設定ファイルの"
          "読込操作は行っていません。",
          longPath, "フォルダの名前を短くするか、浅いフォルダに移して、パスを 259 文字以内にしてください。"},
         true},
        {"characters Windows does not allow in a path",
         changed(readerRan(Run::PathCharacters), [](auto& r) { r.path = "Z:\\tmp\\\"a\"*?\t\\temp.jwf"; }),
         {"次のパスには Windows のパスに使えない文字（\" * ? と改行などの制御文字）があるため、設定ファイルの読込操作は"
          "行っていません。",
          "Z:\\tmp\\\"a\"*?\t\\temp.jwf", "フォルダやファイルの名前からその文字を除いてください。"},
         true},
        {"a message of Zo_dov's in a locale that cannot name the file",
         changed(reported(O::Message, S::Ok, "開く", "Path does not exist"), [](auto& r) { r.localeCannotNamePaths = true; }),
         {"Zo_dov は、ファイルを読み込まずに次のメッセージを出しました。", "「開く」", "Path does not exist",
          "メッセージを閉じてから、ダイアログをキャンセルしてください。", kLocaleNote},
         true},
        {"no wine", readerRan(Run::NoWine),
         {"wine が見つからないため、Zo_dov に設定ファイルを読み込ませることができませんでした。"}, true},
        {"wine does not start", readerRan(Run::NotRun),
         {"Zo_dov に設定ファイルを読み込ませるプログラムを wine で起動できませんでした。",
          "/opt/pelko/pelko_zodov_reader.exe"},
         true},
        {"the reader ends without a report in a locale that cannot name the paths", readerRan(Run::NoReport, 53, true),
         {"Zo_dov に設定ファイルを読み込ませるプログラムが、結果を伝えずに終了しました（終了コード 53）。",
          "/opt/pelko/pelko_zodov_reader.exe", kLocaleNote},
         true},
        {"the reader overruns its bound", readerRan(Run::Overran),
         {"Zo_dov に設定ファイルを読み込ませるプログラムが " + std::to_string(zr::kRunBoundMs / 1000) +
          " 秒たっても終わらないため、止めました。"},
         true},
    };
}

// The lines of a notice as one text.
std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += (text.empty() ? "" : "\n") + line;
    return text;
}

const std::string kComesForward = "このお知らせを閉じると、Zo_dov を前面に出します。";

// Each way the read can end says what happened in the notice of "設定を即反映"; Zo_dov, where it
// may still show a window, comes forward once the notice is answered, never under it.
TEST_F(ZodovTest, AFailedApplySaysWhatHappened) {
    for (const ReadEnding& c : readEndings(zodovPath(temp()), true)) {
        SCOPED_TRACE(c.what);
        backend.zodovFake = {};
        zodov().drive = "Z:";
        zodov().running = true;
        zodov().readResults = {c.result};
        backend.messages.clear();
        events.clear();
        recordEvents();
        A00_WRIT& w = applyInWriteWindow();
        ASSERT_EQ(backend.messages.size(), 1u);
        EXPECT_EQ(backend.messages[0].title, "■　反映作業失敗のお知らせ");
        std::vector<std::string> lines = c.lines;
        if (c.comesForward) lines.push_back(kComesForward);
        EXPECT_EQ(backend.messages[0].text, "反映は失敗しました。\n" + joined(lines) + "\n\n　　　　　by Pelko");
        std::vector<std::string> want{"read held settled", "notice"};
        if (c.comesForward) want.push_back("forward held");
        EXPECT_EQ(events, want);
        EXPECT_FALSE(w.Co反映.enabled());
        EXPECT_EQ(backend.inputHolds, 0);
        w.Command1.click();
    }
}

class StartAfterWriteTest : public ZodovTest {
protected:
    StartAfterWriteTest() { writeBytes(dir / "Jw_win.exe", "MZ"); }
    // Writes jw_win.jwf with "start afterwards" ticked.
    void writeAndStart() {
        A00_WRIT& w = open();
        w.ChZodov.click();
        w.Cm書出.click();
    }
    std::string exe() const { return (dir / "Jw_win.exe").string(); }
    std::string written() const { return (dir / "jw_win.jwf").string(); }
};

// After the write, this folder's Zo_dov reads the written file (the reader starts it where none
// runs): once the closed write window has handed the front back, under the input hold; then it
// comes forward, and nothing is said but the write.
TEST_F(StartAfterWriteTest, ThisFoldersZodovReadsTheWrittenFileAndComesForward) {
    recordEvents();
    writeAndStart();
    ASSERT_EQ(zodov().readRequests.size(), 1u);
    EXPECT_EQ(zodov().readRequests[0].file, written());
    EXPECT_EQ(zodov().readRequests[0].startExecutable, exe());
    EXPECT_EQ(events, (std::vector<std::string>{"notice", "read held settled", "forward held"}));
    ASSERT_EQ(zodov().activationsSought.size(), 1u);
    EXPECT_EQ(zodov().activationsSought[0].executable, exe());
    EXPECT_EQ(messageTitles(), std::vector<std::string>{"■　保存完了のお知らせ"});
    EXPECT_EQ(backend.inputHolds, 0);
    EXPECT_EQ(state.StartJwAfter, kFalse);
}

// The notice after the start says, as the one of "設定を即反映" does, why Zo_dov did not read the
// file and where the user can read it, then that the file was written; Zo_dov, where it may still
// show a window, comes forward after it.
TEST_F(StartAfterWriteTest, AFailedReadAfterTheStartSaysWhatHappened) {
    std::vector<ReadEnding> endings = readEndings(zodovPath(written()), false);
    endings.push_back({"the executable does not start",
                       reported(zr::Outcome::NotStarted, zr::Step::Start, {}, "ファイルが見つかりません。"),
                       {exe(), "を起動できませんでした。", "ファイルが見つかりません。"},
                       false});
    // What Wine tells of a folder of Japanese names in a locale that is not a UTF-8 one.
    platform::ZodovReadResult inPlainLocale =
        reported(zr::Outcome::NotStarted, zr::Step::Start, {}, "Directory name invalid.");
    inPlainLocale.localeCannotNamePaths = true;
    endings.push_back({"the executable does not start in a locale that cannot name its folder", inPlainLocale,
                       {exe(), "を起動できませんでした。", "Directory name invalid.", kLocaleNote},
                       false});
    endings.push_back({"no window of the Zo_dov started", reported(zr::Outcome::NoWindow, zr::Step::Start),
                       {"Zo_dov を起動しましたが、そのウィンドウが 30 秒待っても現れないため、設定ファイルの読込操作は行"
                        "っていません。"},
                       true});
    endings.push_back({"Zo_dov ends as it starts", reported(zr::Outcome::Ended, zr::Step::Start),
                       {"読込の途中で Zo_dov が終了しました。",
                        "Zo_dov は起動した直後に終了し、設定ファイルは読み込んでいません。",
                        "Zo_dov を起動し直してから、もう一度お試しください。"},
                       false});
    for (const ReadEnding& c : endings) {
        SCOPED_TRACE(c.what);
        backend.zodovFake = {};
        zodov().drive = "Z:";
        // This folder's Zo_dov runs after the start (or ran before it).
        zodov().running = true;
        zodov().executable = exe();
        zodov().readResults = {c.result};
        backend.messages.clear();
        events.clear();
        recordEvents();
        writeAndStart();
        ASSERT_EQ(messageTitles(), (std::vector<std::string>{"■　保存完了のお知らせ", "■　Zo_dov 起動のお知らせ"}));
        std::vector<std::string> lines = c.lines;
        if (c.comesForward) lines.push_back(kComesForward);
        EXPECT_EQ(backend.messages[1].text, joined(lines) + "\n\n" + written() +
                                                "\nは書き出されています。\n\n　　　　　　　　　　　　　　　by Pelko");
        std::vector<std::string> want{"notice", "read held settled", "notice"};
        if (c.comesForward) want.push_back("forward held");
        EXPECT_EQ(events, want);
        for (const platform::ZodovSought& sought : zodov().activationsSought) EXPECT_EQ(sought.executable, exe());
    }
}

// A reader that could not run starts no Zo_dov: where none of this folder runs, nothing comes
// forward after the notice, and the notice does not say that it will.
TEST_F(StartAfterWriteTest, NothingComesForwardWhereNoZodovRunsAfterAFailedStart) {
    zodov().readResults = {readerRan(platform::ZodovReaderRun::NoReport, 53, true)};
    recordEvents();
    writeAndStart();
    ASSERT_EQ(backend.messages.size(), 2u);
    EXPECT_EQ(backend.messages[1].text.find(kComesForward), std::string::npos) << backend.messages[1].text;
    EXPECT_EQ(events, (std::vector<std::string>{"notice", "read held settled", "notice"}));
    // Another folder's Zo_dov running is not the one to bring forward.
    backend.messages.clear();
    events.clear();
    zodov().running = true;
    zodov().executable = dir / "他のフォルダ" / "Jw_win.exe";
    zodov().readResults = {readerRan(platform::ZodovReaderRun::NoReport, 53, true)};
    writeAndStart();
    ASSERT_EQ(backend.messages.size(), 2u);
    EXPECT_EQ(backend.messages[1].text.find(kComesForward), std::string::npos) << backend.messages[1].text;
    EXPECT_EQ(events, (std::vector<std::string>{"notice", "read held settled", "notice"}));
}

TEST_F(ZodovTest, UnwritableTempFileReadsNothing) {
    zodov().running = true;
    fs::create_directories(dir / "temp.jwf" / "inside");
    A00_WRIT& w = open();
    w.Form_Activate();
    w.Co反映.click();
    EXPECT_TRUE(zodov().activations.empty());
    EXPECT_TRUE(zodov().readRequests.empty());
    ASSERT_EQ(backend.messages.size(), 1u);
    EXPECT_EQ(backend.messages[0].title, "■　ファイルの書込・読込エラー");
    EXPECT_NE(backend.messages[0].text.find(temp()), std::string::npos);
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
        zodov().readResults = {reported(zr::Outcome::Blocked, zr::Step::None, "線属性")};
        w.Co反映.click();
        ASSERT_EQ(backend.messages.size(), 1u);
        EXPECT_FALSE(w.Co反映.enabled());
        comeBack();
        EXPECT_TRUE(w.Co反映.enabled());
        zodov().running = false;
        comeBack();
        EXPECT_FALSE(w.Co反映.enabled());

        zodov().running = true;
        comeBack();
        zodov().readResults = {reported(zr::Outcome::Ended, zr::Step::Name)};
        zodov().onRead = [&](const platform::ZodovReadRequest&) {
            zodov().running = false;
            comeBack();
        };
        w.Co反映.click();
        ASSERT_EQ(backend.messages.size(), 2u);
        EXPECT_TRUE(backend.messages[1].text.starts_with("反映は失敗しました。\n読込の途中で Zo_dov が終了しました。"))
            << backend.messages[1].text;
        EXPECT_FALSE(w.Co反映.enabled());
        w.Command1.click();
    });
    open().showModal();
}

}  // namespace
}  // namespace pelko
