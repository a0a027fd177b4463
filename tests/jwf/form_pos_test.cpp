#include "jwf/form_pos.h"

#include <gtest/gtest.h>

#include "platform/forms/form.h"
#include "platform/text/folder_lock.h"
#include "support/app_fixture.h"
#include "support/held_by_a_child.h"

namespace pelko {
namespace {

class FormPosTest : public testing::AppFixture {
protected:
    void SetUp() override {
        state.IniDir = dir / "ini";
        state.RuVIniPath = state.IniDir / "RuV.ini";
    }
    // A test that meets a lock held elsewhere shortens the wait for it.
    void TearDown() override { platform::text::setFolderLockPatience(platform::text::kFolderLockPatience); }
    std::string file() const { return readBytes(state.RuVIniPath); }
    void load(const std::string& name) {
        state.FormPosName = name;
        ASSERT_TRUE(FormPosLoad(state).ok);
    }
    void save(const std::string& name, int top, int left) {
        state.FormPosName = name;
        state.FormPosTop = top;
        state.FormPosLeft = left;
        ASSERT_TRUE(FormPosSave(state).ok);
    }
};

TEST_F(FormPosTest, LoadTakesTheLineAndSaveRewritesOnlyIt) {
    writeBytes(state.RuVIniPath, "A00_MAIN,1200,800\r\nA00_WRIT,300,-450\r\n");
    load("A00_WRIT");
    EXPECT_EQ(state.FormPosTop, 300);
    EXPECT_EQ(state.FormPosLeft, -450);
    EXPECT_EQ(file(), "A00_MAIN,1200,800\r\nA00_WRIT,300,-450\r\n");
    save("A00_MAIN", 1500, 300);
    EXPECT_EQ(file(), "A00_MAIN,1500,300\r\nA00_WRIT,300,-450\r\n");
}

TEST_F(FormPosTest, MissingLineIsAppendedWithDefaults) {
    writeBytes(state.RuVIniPath, "A00_MAIN,1200,800\r\n");
    load("a00_main");  // case matters
    EXPECT_EQ(state.FormPosTop, 1000);
    EXPECT_EQ(state.FormPosLeft, 1000);
    EXPECT_EQ(file(), "A00_MAIN,1200,800\r\na00_main,1000,1000\r\n");
}

TEST_F(FormPosTest, DuplicateNamesLoadFirstAndSaveBoth) {
    writeBytes(state.RuVIniPath, "A00_k,10,20\r\nA00_MAIN,1,2\r\nA00_k,30,40\r\n");
    load("A00_k");
    EXPECT_EQ(state.FormPosTop, 10);
    EXPECT_EQ(state.FormPosLeft, 20);
    save("A00_k", -15, 7);
    EXPECT_EQ(file(), "A00_k,-15,7\r\nA00_MAIN,1,2\r\nA00_k,-15,7\r\n");
    load("A00_k");
    EXPECT_EQ(state.FormPosTop, -15);
}

TEST_F(FormPosTest, FieldsAreReadAsLeadingNumbers) {
    struct Case {
        const char* line;
        int top, left;
    };
    const Case cases[] = {
        {"X,abc,12xyz", 0, 12},
        {"X,1000.5,999.5", 1000, 1000},  // halves go to the even neighbour
        {"X, 2 0,-3", 20, -3},
        {"X,,", 0, 0},
        // A number beyond 32 bits is no position: the window takes the default one.
        {"X,1e999,12", 1000, 1000},
        {"X,5,&H100000000", 1000, 1000},
        {"X,3e9,0", 1000, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        writeBytes(state.RuVIniPath, std::string(c.line) + "\r\n");
        load("X");
        EXPECT_EQ(state.FormPosTop, c.top);
        EXPECT_EQ(state.FormPosLeft, c.left);
    }
}

TEST_F(FormPosTest, LinesEndAtCrLfLfOrCrAndAnUnendedLastLineStaysALine) {
    writeBytes(state.RuVIniPath, "A00_MAIN,1,2\rA00_k,5,6\nA00_WRIT,7,8");
    load("A00_k");
    EXPECT_EQ(state.FormPosTop, 5);
    load("A01_S_COMM_0_RV_C");  // appended on a line of its own
    EXPECT_EQ(file(), "A00_MAIN,1,2\rA00_k,5,6\nA00_WRIT,7,8\r\nA01_S_COMM_0_RV_C,1000,1000\r\n");
    load("A00_WRIT");
    EXPECT_EQ(state.FormPosTop, 7);
    save("A00_MAIN", 10, 20);  // every line kept, each now ending in CR LF
    EXPECT_EQ(file(), "A00_MAIN,10,20\r\nA00_k,5,6\r\nA00_WRIT,7,8\r\nA01_S_COMM_0_RV_C,1000,1000\r\n");
}

TEST_F(FormPosTest, MalformedLinesAreSkippedAndKept) {
    // A line without commas and a matching line with only one comma cannot be read: the first
    // readable one wins, or a new line is appended; saving keeps the odd lines.
    writeBytes(state.RuVIniPath, "\r\ngarbage\r\nA00_k,500\r\n");
    load("A00_k");
    EXPECT_EQ(state.FormPosTop, 1000);
    EXPECT_EQ(file(), "\r\ngarbage\r\nA00_k,500\r\nA00_k,1000,1000\r\n");
    save("A00_k", 1, 2);
    EXPECT_EQ(file(), "\r\ngarbage\r\nA00_k,1,2\r\nA00_k,1,2\r\n");
}

TEST_F(FormPosTest, UnwritableFileIsReported) {
    state.RuVIniPath = dir / "no-such-folder" / "RuV.ini";
    state.FormPosName = "A00_k";
    auto r = FormPosLoad(state);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(state.FormPosTop, 1000);
    EXPECT_FALSE(FormPosSave(state).ok);
}

// While another instance holds the ini folder's lock past the wait, a window with a line takes its
// place as ever; one without gets the default place and the reason, and a save changes nothing.
TEST_F(FormPosTest, WhileAnotherInstanceHoldsTheIniFolderPlacesAreReadButNotWritten) {
    writeBytes(state.RuVIniPath, "A00_MAIN,1200,800\r\n");
    platform::text::setFolderLockPatience(std::chrono::milliseconds(0));
    testing::HeldByAChild other(
        [&] { return (new platform::text::FolderLock)->acquire(state.IniDir) == platform::text::LockState::Taken; });
    ASSERT_TRUE(other.took());
    load("A00_MAIN");
    EXPECT_EQ(state.FormPosTop, 1200);
    EXPECT_EQ(state.FormPosLeft, 800);
    state.FormPosName = "A00_k";
    EXPECT_EQ(FormPosLoad(state).error, platform::text::kFolderBusyReason);
    EXPECT_EQ(state.FormPosTop, 1000);
    EXPECT_EQ(state.FormPosLeft, 1000);
    state.FormPosName = "A00_MAIN";
    EXPECT_EQ(FormPosSave(state).error, platform::text::kFolderBusyReason);
    EXPECT_EQ(file(), "A00_MAIN,1200,800\r\n");
    other.end(false);
    save("A00_MAIN", 5, 6);
    EXPECT_EQ(file(), "A00_MAIN,5,6\r\n");
}

TEST_F(FormPosTest, KeepOnScreenMovesOnlyWindowsThatNoScreenShowsWhole) {
    platform::Form f(*forms, "A01");
    f.setWidth(6000);
    f.setHeight(4000);
    using Screens = std::vector<platform::ScreenArea>;
    const platform::ScreenArea primary{0, 0, 28800, 16200};
    // A monitor left of the primary one, lower and shorter, and one below it.
    const platform::ScreenArea left{-19200, 1800, 19200, 10800};
    const platform::ScreenArea below{0, 16200, 28800, 16200};
    struct Case {
        const char* what;
        Screens screens;
        int left, top, wantLeft, wantTop;
    };
    const Case cases[] = {
        {"on the only screen", {primary}, 1000, 1000, 1000, 1000},
        {"left of the only screen", {primary}, -3000, 500, 0, 500},
        {"right of and below it", {primary}, 40000, 20000, 22800, 12200},
        {"above it", {primary}, 100, -200, 100, 0},
        {"on the left monitor", {primary, left}, -15000, 3000, -15000, 3000},
        {"across both monitors", {primary, left}, -3000, 3000, -3000, 3000},
        {"above the left monitor", {primary, left}, -15000, 0, -15000, 1800},
        {"partly above the left one, mostly on the primary", {primary, left}, -1000, 1000, 0, 1000},
        {"the left monitor unplugged", {primary}, -15000, 3000, 0, 3000},
        {"far left of every screen", {primary, left}, -90000, 5000, -19200, 5000},
        {"on the screen below", {primary, below}, 500, 20000, 500, 20000},
        {"below every screen", {primary, below}, 500, 90000, 500, 32400 - 4000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        f.move(c.left, c.top);
        keepOnScreen(f, c.screens);
        EXPECT_EQ(f.left(), c.wantLeft);
        EXPECT_EQ(f.top(), c.wantTop);
    }
    f.move(-15000, 3000);
    EXPECT_EQ(screenOf(f, {primary, left}), left);
    f.move(-90000, 3000);  // on no screen: the nearest
    EXPECT_EQ(screenOf(f, {primary, left}), left);
}

}  // namespace
}  // namespace pelko
