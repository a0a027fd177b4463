// A window that fails to open in a test fails that test, although the program catches the
// failure and only tells the user in a message box.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "editors/editor_fixture.h"
#include "editors/units_cursor/B01_R_STR0_00.h"
#include "editors/units_cursor/C01_R_CROSS_SET.h"

namespace pelko {
namespace {

class OpenFailureTest : public testing::EditorFixture {
public:
    // The gtest-spi checks run a statement that sees no locals, only this.
    static OpenFailureTest* self;
    using EditorFixture::doubleClick;
    using EditorFixture::edit;

protected:
    OpenFailureTest() { self = this; }
    ~OpenFailureTest() override { self = nullptr; }
    static inline int checksRun = 0;
};
OpenFailureTest* OpenFailureTest::self = nullptr;

TEST_F(OpenFailureTest, AnEditorShownWithoutAScriptFailsTheTest) {
    EXPECT_NONFATAL_FAILURE(self->doubleClick("R_STR0_00"), "no script for the modal show of B01_R_STR0_00");
    // The program itself only told the user.
    ASSERT_EQ(messagesStartingWith("B01_R_STR0_00 を開けませんでした。"), 1);
}

TEST_F(OpenFailureTest, AScriptForAnotherEditorTypeFailsTheTestWithoutRunningItsChecks) {
    checksRun = 0;
    EXPECT_NONFATAL_FAILURE(self->edit<C01_R_CROSS_SET>("R_STR0_00",
                                                        [](C01_R_CROSS_SET& e) {
                                                            ++checksRun;
                                                            e.Cm編集終了[0].click();
                                                        }),
                            "the script for B01_R_STR0_00 threw");
    EXPECT_EQ(checksRun, 0);
    EXPECT_EQ(messagesStartingWith("B01_R_STR0_00 を開けませんでした。"), 1);

    // The right type runs the script and opens without a fault.
    edit<B01_R_STR0_00>("R_STR0_00", [](B01_R_STR0_00& e) {
        ++checksRun;
        e.Cm編集終了[0].click();
    });
    EXPECT_EQ(checksRun, 1);
}

}  // namespace
}  // namespace pelko
