/*
 * Exercises the main settings window from first start to shut-down against the scripted backend
 * and a scratch program folder (dir) supplied by AppFixture. Each test seeds files such as
 * ini/RuV.ini and ini/Mfs.ini, loads A00_MAIN through forms, then checks the window geometry, the
 * list contents, the shared state and the files and messages left behind. Tests that need several
 * fresh loads build a new platform::Forms and Context each time, so every load runs the start-up
 * again, and they unload the form at the end of the pass.
 */
#include "app/A00_MAIN.h"

#include <gtest/gtest.h>

#include <grp.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "support/app_fixture.h"

namespace pelko {
namespace {

namespace fs = std::filesystem;

// Adds two helpers to AppFixture: start loads or returns the main window through the fixture's
// forms and ctx, and ini builds a path inside the program's ini folder.
class MainWindowTest : public testing::AppFixture {
protected:
    // Loading through forms->get is what runs the start-up, so every file a test seeds must be
    // written before this is called.
    A00_MAIN& start() { return forms->get<A00_MAIN>(ctx); }
    fs::path ini(const char* name) const { return dir / "ini" / name; }
};

TEST_F(MainWindowTest, FirstStartInAnEmptyFolder) {
    A00_MAIN& m = start();
    EXPECT_TRUE(fs::is_directory(dir / "ini"));
    // With no RuV.ini the start-up writes a default line for itself; the fields are top and then
    // left, as the shut-down test below shows.
    EXPECT_EQ(readBytes(ini("RuV.ini")), "A00_MAIN,1000,1000\r\n");
    EXPECT_FALSE(fs::exists(ini("Mfs.ini")));
    // The launcher is compared after conversion to CP932 and with CRLF line ends, so a change to
    // its text or encoding changes these bytes.
    EXPECT_EQ(readBytes(dir / "Pelko.bat"),
              platform::text::toCp932("@REM Pelko起動\r\n@echo off\r\nREM #jww\r\nREM #cd\r\nREM #e\r\n"
                                      "del jwc_temp.txt\r\ncd /d \"%~dp0\"\r\nif exist pelko start \"\" /unix pelko\r\n"));
    EXPECT_EQ(m.top(), 1000);
    EXPECT_EQ(m.left(), 1000);
    // The design height of 8000 is the grid's 3500 plus 4500; every height case below keeps this
    // 4500 gap.
    EXPECT_EQ(m.width(), 8850);
    EXPECT_EQ(m.height(), 8000);
    EXPECT_EQ(m.MSFlexGrid1.height(), 3500);
    // The scroll bar sets the grid height, and its maximum is the screen height 16200 less 4200.
    EXPECT_EQ(m.HScroll1.max(), 16200 - 4200);
    EXPECT_EQ(m.caption(), "Zo_dov 環境設定支援　Pelko Ver 7.00a-a");
    EXPECT_FALSE(m.Cm書出.enabled());
    EXPECT_FALSE(m.Cm値セット.enabled());
    // Major item 0 is shown, no key is selected yet.
    EXPECT_EQ(m.List1.listIndex(), 0);
    EXPECT_EQ(m.List2.listCount(), 20);
    EXPECT_EQ(m.List2.list(0), "S_COMM_0");
    EXPECT_EQ(m.List2.listIndex(), -1);
    EXPECT_EQ(m.StBar.panelText(), "◎一般設定");
    // With major item 0 shown, ItemRow is 1 and KeyRow is 0 because no key is selected.
    EXPECT_EQ(state.ItemRow, 1);
    EXPECT_EQ(state.KeyRow, 0);
    EXPECT_EQ(state.GcomRow, 228);
    EXPECT_EQ(state.LoadingFlag, kFalse);
    EXPECT_EQ(state.ExtCmdNames[100], "未登録");
    EXPECT_EQ(state.ExtCmdNames[199], "未登録");
    // Names 100 to 199 are set to the unregistered text and 200 is not, so the filled range ends
    // at 199.
    EXPECT_EQ(state.ExtCmdNames[200], "");
    EXPECT_EQ(state.ExtCmdFolders[9], "未登録");
    EXPECT_EQ(state.HelpPath, dir / "pkhelp.chm");
    EXPECT_TRUE(backend.messages.empty());
}

TEST_F(MainWindowTest, SavedPositionIsUsedAndAMissingLineAppended) {
    writeBytes(ini("RuV.ini"), "A00_WRIT,10,20\r\n");
    A00_MAIN& m = start();
    // An existing file keeps its lines in order, and the missing A00_MAIN line is added at the end
    // with the default position rather than the saved one.
    EXPECT_EQ(readBytes(ini("RuV.ini")), "A00_WRIT,10,20\r\nA00_MAIN,1000,1000\r\n");
    EXPECT_EQ(m.top(), 1000);
}

TEST_F(MainWindowTest, PositionBeyondAnyNumberStartsAtTheDefaultPosition) {
    // Each field overflows in a different way: an exponent out of double range, a hex literal
    // wider than 32 bits, and 400 decimal digits.
    for (const std::string& field : std::vector<std::string>{"1e999", "&H100000000", std::string(400, '9')}) {
        SCOPED_TRACE(field);
        // A new Forms is needed because get on an already loaded form would not run the start-up
        // again for the next field.
        forms = std::make_unique<platform::Forms>(backend);
        Context local{*forms, backend, state};
        // The A00_k line carries the same field, so reading lines that belong to other forms must
        // not throw either.
        writeBytes(ini("RuV.ini"), "A00_MAIN," + field + ",1000\r\nA00_k," + field + ",0\r\n");
        A00_MAIN* m = nullptr;
        ASSERT_NO_THROW(m = &forms->get<A00_MAIN>(local));
        EXPECT_EQ(m->top(), 1000);
        EXPECT_EQ(m->left(), 1000);
        forms->unload(*m);
    }
}

TEST_F(MainWindowTest, OffScreenPositionIsMovedIntoView) {
    writeBytes(ini("RuV.ini"), "A00_MAIN,-5000,90000\r\n");
    A00_MAIN& m = start();
    EXPECT_EQ(m.top(), 0);
    // On the default screen, 28800 wide, the left edge is clamped to 28800 - 8850 = 19950 so the
    // whole window shows, and the negative top is raised to 0.
    EXPECT_EQ(m.left(), 28800 - 8850);
}

TEST_F(MainWindowTest, PositionOnAMonitorLeftOfThePrimaryIsKept) {
    // The second area spans -28800 to 0 horizontally, so a left of -20000 falls on it and is kept
    // rather than clamped onto the primary.
    backend.screenAreas = {{0, 0, 28800, 16200}, {-28800, 0, 28800, 16200}};
    writeBytes(ini("RuV.ini"), "A00_MAIN,1000,-20000\r\n");
    A00_MAIN& m = start();
    EXPECT_EQ(m.left(), -20000);
    EXPECT_EQ(m.top(), 1000);
}

TEST_F(MainWindowTest, TallWindowOnTheScreenBelowIsPushedUpToThatScreensBottom) {
    backend.screenAreas = {{0, 0, 28800, 16200}, {0, 16200, 28800, 16200}};
    writeBytes(ini("RuV.ini"), "A00_MAIN,26000,1000\r\n");
    writeBytes(ini("Mfs.ini"), "5000\r\n");
    A00_MAIN& m = start();
    EXPECT_EQ(m.height(), 9500);
    // Top 26000 lies on the lower screen (16200 to 32400); 26000 + 9500 would pass its bottom, so
    // top becomes 32400 - 9500 = 22900.
    EXPECT_EQ(m.top(), 32400 - 9500);
}

TEST_F(MainWindowTest, ExistingLauncherIsLeftAlone) {
    // The launcher is written only when it is missing; existing content of any kind is kept byte
    // for byte.
    writeBytes(dir / "Pelko.bat", "my own\n");
    start();
    EXPECT_EQ(readBytes(dir / "Pelko.bat"), "my own\n");
}

TEST_F(MainWindowTest, GridHeightFromMfsIni) {
    struct Case {
        const char* content;
        int grid, window;
    };
    // The grid height is the number read from the first line; when that read fails or is out of
    // range, the design 3500 is used and the window stays 8000.
    const Case cases[] = {
        {"5000\r\n", 5000, 9500},
        {"4000.5 twips\r\n", 4000, 8500},
        {"", 3500, 8000},          // empty file
        {"\r\n", 3500, 8000},
        {"abc\r\n", 3500, 8000},
        {"2000\r\n", 3500, 8000},  // below the bar's range
        {"99999\r\n", 3500, 8000}, // beyond the screen
        {"1e400\r\n", 3500, 8000}, // beyond any number: the start-up goes on with the design height
        {"&HFFFFFFFFF\r\n", 3500, 8000},
        {"\r4500\r", 3500, 8000},   // lone CR ends the first, empty line
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content);
        forms = std::make_unique<platform::Forms>(backend);
        Context local{*forms, backend, state};
        writeBytes(ini("Mfs.ini"), c.content);
        A00_MAIN& m = forms->get<A00_MAIN>(local);
        EXPECT_EQ(m.MSFlexGrid1.height(), c.grid);
        EXPECT_EQ(m.height(), c.window);
        forms->unload(m);
    }
}

TEST_F(MainWindowTest, TallWindowIsPushedUpToTheScreenBottom) {
    // Top 8000 plus height 9500 passes the screen bottom 16200, so top becomes 16200 - 9500 =
    // 6700.
    writeBytes(ini("RuV.ini"), "A00_MAIN,8000,1000\r\n");
    writeBytes(ini("Mfs.ini"), "5000\r\n");
    A00_MAIN& m = start();
    EXPECT_EQ(m.height(), 9500);
    EXPECT_EQ(m.top(), 16200 - 9500);
    // Scrolling to the maximum 12000 makes the window 12000 + 4500 = 16500, and the top becomes
    // 16200 - 16500 = -300.
    m.HScroll1.scrollTo(12000);
    EXPECT_EQ(m.height(), 16500);
    EXPECT_EQ(m.top(), -300);  // taller than the screen: the top goes above it
}

TEST_F(MainWindowTest, ShutDownSavesPositionAndGridHeight) {
    writeBytes(ini("RuV.ini"), "A00_MAIN,1000,1000\r\nA00_k,5,6\r\n");
    A00_MAIN& m = start();
    // Only the last scroll value is saved, so the second call shows that 3100, not the largest
    // 3200, reaches Mfs.ini.
    m.HScroll1.scrollTo(3200);
    m.HScroll1.scrollTo(3100);
    // After move(300, 1500) RuV.ini holds top 1500 then left 300, and the A00_k line is left
    // unchanged.
    m.move(300, 1500);
    m.Cm終了.click();
    EXPECT_FALSE(forms->isLoaded("A00_MAIN"));
    EXPECT_EQ(readBytes(ini("Mfs.ini")), "3100\r\n");
    EXPECT_EQ(readBytes(ini("RuV.ini")), "A00_MAIN,1500,300\r\nA00_k,5,6\r\n");
    // Shutting down closes every help window exactly once.
    EXPECT_EQ(backend.helpClosedAll, 1);
    EXPECT_TRUE(backend.messages.empty());
}

TEST_F(MainWindowTest, ShutDownUnloadsOnlyTheFirstOtherWindow) {
    A00_MAIN& m = start();
    struct Popup : platform::Form {
        explicit Popup(platform::Forms& f) : Form(f, "A00_mes") {}
    };
    struct Version : platform::Form {
        explicit Version(platform::Forms& f) : Form(f, "A00_VER") {}
    };
    // Two other windows are open; shutting down unloads A00_mes but leaves A00_VER, and it pumps
    // events once more.
    forms->get<Popup>(*forms);
    forms->get<Version>(*forms);
    const int before = backend.doEventsCalls;
    m.Cm終了.click();
    EXPECT_FALSE(forms->isLoaded("A00_MAIN"));
    EXPECT_FALSE(forms->isLoaded("A00_mes"));
    EXPECT_TRUE(forms->isLoaded("A00_VER"));
    EXPECT_EQ(backend.doEventsCalls, before + 1);
}

TEST_F(MainWindowTest, SecondInstanceEndsWithoutTouchingFiles) {
    // The scripted backend reports another instance as holding the lock.
    backend.otherInstanceRunning = true;
    A00_MAIN& m = start();
    EXPECT_TRUE(m.secondInstance());
    forms->unload(m);
    // The second instance creates neither the ini folder nor the launcher, even though its lock
    // key is a path inside ini.
    EXPECT_FALSE(fs::exists(dir / "ini"));
    EXPECT_FALSE(fs::exists(dir / "Pelko.bat"));
    ASSERT_EQ(backend.instanceKeys.size(), 1u);
    EXPECT_EQ(backend.instanceKeys[0], dir / "ini" / "pelko.lock");
}

// A lock that cannot be taken at all is said, and the program starts as it would; the first
// start makes the "ini" folder to hold the lock file.
TEST_F(MainWindowTest, ALockThatCannotBeTakenIsSaidAndTheProgramRuns) {
    // The lock attempt fails with EACCES, which is neither success nor another instance running.
    backend.instanceLockError = EACCES;
    A00_MAIN& m = start();
    EXPECT_FALSE(m.secondInstance());
    ASSERT_EQ(backend.messages.size(), 1u);
    EXPECT_EQ(backend.messages[0].title, "■　ファイルの書込・読込エラー");
    // The message names the lock file, the missing write permission, and the fact that another
    // running copy cannot be detected.
    EXPECT_NE(backend.messages[0].text.find((dir / "ini" / "pelko.lock").string()), std::string::npos);
    EXPECT_NE(backend.messages[0].text.find("書き込みの権限がありません"), std::string::npos);
    EXPECT_NE(backend.messages[0].text.find("ほかに動いていても分かりません"), std::string::npos);
    EXPECT_TRUE(fs::is_directory(dir / "ini"));
    EXPECT_EQ(readBytes(ini("RuV.ini")), "A00_MAIN,1000,1000\r\n");
    EXPECT_EQ(m.List2.listCount(), 20);
}

// At start only what the program's own writes left behind is recovered: a user's file whose name
// merely looks like the leftover of a write cut short stays as it is, the file it seems to stand
// for is not made, and no notice speaks of it.
TEST_F(MainWindowTest, AStartRecoversOnlyWhatItsOwnWritesLeftBehind) {
    struct Case {
        const char* file;       // in the program folder
        const char* standsFor;  // the file it would become
        bool recovered;
    };
    const Case cases[] = {
        {"lone.jwf.tmpBackup", "lone.jwf", false},
        {"run.bat.tmp000001", "run.bat", false},
        {"ini/Lone.ini.tmpAbC123", "ini/Lone.ini", false},
        {".3_jw_win.jwf.tmpABCDEF", "3_jw_win.jwf", false},
        {"Use.ini.tmpAbC123", "Use.ini", false},  // not in the folder the program keeps it in
        {"ini/Use.ini.tmpAbC123", "ini/Use.ini", true},
        {"jw_win.jwf.tmpAbC123", "jw_win.jwf", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Each case starts from an empty program folder, so the files a previous case left or
        // recovered cannot leak into it.
        for (const auto& e : fs::directory_iterator(dir)) fs::remove_all(e.path());
        backend.messages.clear();
        writeBytes(dir / "ini" / "RuV.ini", "A00_MAIN,1000,1000\r\n");
        writeBytes(dir / c.file, "a text of its own\r\n");
        A00_MAIN& m = start();
        // Only a leftover whose target is one of the program's own files, in the folder where it
        // keeps that file, is renamed back and reported; the other names stay untouched and no
        // message is shown.
        if (c.recovered) {
            EXPECT_FALSE(fs::exists(dir / c.file));
            EXPECT_EQ(readBytes(dir / c.standsFor), "a text of its own\r\n");
            ASSERT_EQ(backend.messages.size(), 1u);
            EXPECT_EQ(backend.messages[0].title, "■　書き出しの途中で終わったファイル");
            EXPECT_NE(backend.messages[0].text.find((dir / c.standsFor).string()), std::string::npos);
        } else {
            EXPECT_EQ(readBytes(dir / c.file), "a text of its own\r\n");
            EXPECT_FALSE(fs::exists(dir / c.standsFor));
            EXPECT_TRUE(backend.messages.empty());
        }
        m.Cm終了.click();
    }
}

// Names the start-up cannot even look at: each is reported in the error box and the program
// starts normally; nothing throws out of the load. (The lock file's own failures are the
// lock's: SingleInstanceTest and the scripted lock above.)
TEST_F(MainWindowTest, StartUpFileErrorsAreReportedAndTheProgramStarts) {
    struct Case {
        const char* what;
        std::function<void()> prepare;
        std::vector<std::string> named;  // files the error boxes name
    };
    const Case cases[] = {
        {"a link loop at ini", [&] { fs::create_symlink("ini", dir / "ini"); }, {"ini", "RuV.ini", "Mfs.ini"}},
        {"a file at ini", [&] { writeBytes(dir / "ini", "x"); }, {"ini", "RuV.ini"}},
        {"a link loop at RuV.ini",
         [&] {
             fs::create_directory(dir / "ini");
             fs::create_symlink("RuV.ini", ini("RuV.ini"));
         },
         {"RuV.ini"}},
        {"a link loop at Mfs.ini",
         [&] {
             fs::create_directory(dir / "ini");
             fs::create_symlink("Mfs.ini", ini("Mfs.ini"));
         },
         {"Mfs.ini"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& e : fs::directory_iterator(dir)) fs::remove_all(e.path());
        backend.messages.clear();
        c.prepare();
        A00_MAIN* m = nullptr;
        // Any failure must surface as a message, never as an exception out of the load.
        ASSERT_NO_THROW(m = &start());
        EXPECT_FALSE(m->secondInstance());
        EXPECT_EQ(m->List2.listCount(), 20);
        EXPECT_EQ(m->caption(), "Zo_dov 環境設定支援　Pelko Ver 7.00a-a");
        ASSERT_FALSE(backend.messages.empty());
        std::string texts;
        for (const auto& msg : backend.messages) {
            EXPECT_EQ(msg.title, "■　ファイルの書込・読込エラー");
            texts += msg.text;
        }
        // The messages are joined into one text, so each expected name only has to appear in one
        // of them.
        for (const std::string& name : c.named) EXPECT_NE(texts.find(name), std::string::npos) << name << "\n" << texts;
        EXPECT_NO_THROW(m->Cm終了.click());
        EXPECT_FALSE(forms->isLoaded("A00_MAIN"));
    }
}

// A shared program folder whose "ini" another user made 0700: this user may not search it.
TEST_F(MainWindowTest, AnIniFolderTheUserMayNotSearchIsReportedAndTheProgramStarts) {
    writeBytes(ini("RuV.ini"), "A00_MAIN,2000,2000\r\n");
    writeBytes(ini("Mfs.ini"), "4000\r\n");
    fs::permissions(dir / "ini", fs::perms::none);
    // The body runs in a child process, so changing the user there does not affect the test
    // runner; exit code 3 marks a failed drop and fails the expectation. The pattern requires the
    // RuV.ini error, then the Mfs.ini error, then 20 keys and the design grid height of 3500.
    EXPECT_EXIT(
        {
            // Root may search any folder: the start-up runs as another user.
            if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setresgid(65534, 65534, 65534) != 0 ||
                                     ::setresuid(65534, 65534, 65534) != 0))
                std::_Exit(3);
            A00_MAIN& m = start();
            for (const auto& msg : backend.messages) std::fprintf(stderr, "[%s]\n", msg.text.c_str());
            std::fprintf(stderr, "keys %d grid %d\n", m.List2.listCount(), m.MSFlexGrid1.height());
            std::fflush(stderr);
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0),
        "RuV.ini.*権限.*Mfs.ini.*権限.*keys 20 grid 3500");
    // Owner access is restored so the scratch folder can be listed and removed again afterwards.
    fs::permissions(dir / "ini", fs::perms::owner_all);
}

TEST_F(MainWindowTest, UnwritableProgramFolderIsReportedAndTheProgramRuns) {
    writeBytes(dir / "blocker", "x");
    // A regular file, blocker, sits where a folder would be needed, so nothing can be created
    // under this program folder.
    state.programDir = dir / "blocker" / "program";
    A00_MAIN& m = start();
    ASSERT_FALSE(backend.messages.empty());
    for (const auto& msg : backend.messages) {
        EXPECT_EQ(msg.title.rfind("■　", 0), 0u);
        EXPECT_NE(msg.text.find("by Pelko"), std::string::npos);
    }
    EXPECT_EQ(m.List2.listCount(), 20);
    m.Cm終了.click();
    EXPECT_FALSE(forms->isLoaded("A00_MAIN"));
}

TEST_F(MainWindowTest, BackgroundClicksEnlargeAndShrinkTheLists) {
    A00_MAIN& m = start();
    // A click at y 300 toggles the major-item list between 6300 and 1425 high and moves the focus
    // to whichever list is in use.
    m.mouseUp(100, 300);
    EXPECT_EQ(m.List1.height(), 6300);
    EXPECT_TRUE(m.List1.hasFocus());
    // Enlarged, it lies in front of what it reaches down over.
    for (const platform::Control* below : std::initializer_list<const platform::Control*>{&m.List2, &m.Ch無効, &m.HScroll1})
        EXPECT_GT(m.List1.stackRank(), below->stackRank()) << below->name();
    m.mouseUp(100, 300);
    EXPECT_EQ(m.List1.height(), 1425);
    EXPECT_EQ(m.List1.toolTipText(), "◎一般設定");
    EXPECT_TRUE(m.List2.hasFocus());

    // A click at y 600 enlarges the key list to the window height less 900, which is 8000 - 900 =
    // 7100, and 2050 wide.
    m.mouseUp(100, 600);
    EXPECT_EQ(m.List2.height(), 8000 - 900);
    EXPECT_EQ(m.List2.width(), 2050);
    // Enlarged, it lies in front of the grid it reaches down over; the major-item list
    // enlarged after it lies in front of both.
    for (const platform::Control* below : std::initializer_list<const platform::Control*>{&m.MSFlexGrid1, &m.Ch無効})
        EXPECT_GT(m.List2.stackRank(), below->stackRank()) << below->name();
    m.mouseUp(100, 300);
    EXPECT_GT(m.List1.stackRank(), m.List2.stackRank());
    m.mouseUp(100, 300);
    // Scrolling to 4000 makes the window 8500, and the enlarged list follows to 8500 - 900 = 7600.
    m.HScroll1.scrollTo(4000);
    EXPECT_EQ(m.List2.height(), 8500 - 900);  // the enlarged list follows the window
    // Clicking this label brings the key list back to its normal 1635 by 1700.
    m.L書出値.click();
    EXPECT_EQ(m.List2.height(), 1635);
    EXPECT_EQ(m.List2.width(), 1700);
}

TEST_F(MainWindowTest, MajorItemSelection) {
    A00_MAIN& m = start();
    // Major item 3 starts at grid row 26, which becomes both the grid's top row and ItemRow, and
    // it lists 30 keys.
    m.List1.select(3);
    EXPECT_EQ(m.MSFlexGrid1.topRow(), 26);
    EXPECT_EQ(state.ItemRow, 26);
    EXPECT_EQ(m.List2.listCount(), 30);
    EXPECT_EQ(m.List2.list(29), "R_CROSS_ST30");
    // Item 26 has a single comment entry, so the disable check box is cleared and turned off.
    m.List1.select(26);
    ASSERT_EQ(m.List2.listCount(), 1);
    EXPECT_EQ(m.List2.list(0), "コメント");
    EXPECT_EQ(m.Ch無効.value(), 0);
    EXPECT_FALSE(m.Ch無効.enabled());
    // 23 = 26 - 3 scrolls the list so that the selection appears three lines below the top.
    EXPECT_EQ(m.List1.topIndex(), 23);  // the selection stays the fourth line shown
}

}  // namespace
}  // namespace pelko
