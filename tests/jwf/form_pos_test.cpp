#include "jwf/form_pos.h"

#include <gtest/gtest.h>

#include "platform/forms/form.h"
#include "support/app_fixture.h"

namespace pelko {
namespace {

class FormPosTest : public testing::AppFixture {
protected:
    void SetUp() override {
        state.IniDir = dir / "ini";
        state.RuVIniPath = state.IniDir / "RuV.ini";
    }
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
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        writeBytes(state.RuVIniPath, std::string(c.line) + "\r\n");
        load("X");
        EXPECT_EQ(state.FormPosTop, c.top);
        EXPECT_EQ(state.FormPosLeft, c.left);
    }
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

TEST_F(FormPosTest, KeepOnScreenMovesWindowsBackIntoView) {
    platform::Form f(*forms, "A01");
    f.setWidth(6000);
    f.setHeight(4000);
    const platform::ScreenInfo screen{28800, 16200, 15, 15};
    struct Case {
        int left, top, wantLeft, wantTop;
    };
    const Case cases[] = {
        {1000, 1000, 1000, 1000},     // on screen: untouched
        {-3000, 500, 0, 500},         // left of the screen
        {40000, 20000, 22800, 12200}, // right of and below the screen
        {100, -200, 100, 0},
    };
    for (const Case& c : cases) {
        f.move(c.left, c.top);
        keepOnScreen(f, screen);
        EXPECT_EQ(f.left(), c.wantLeft);
        EXPECT_EQ(f.top(), c.wantTop);
    }
}

}  // namespace
}  // namespace pelko
