#include "platform/forms/flag_guard.h"

#include <gtest/gtest.h>

#include "platform/forms/control.h"
#include "platform/forms/form.h"
#include "platform/headless/headless_backend.h"
#include "state/context.h"

namespace pelko {
namespace {

using platform::FlagGuard;

// A box whose handler writes unless SetGuard is up, as every editor's handlers do.
TEST(FlagGuardTest, HandlersWriteAgainAfterAGuardedSetterThrowsAndAfterNestedGuards) {
    platform::HeadlessBackend backend;
    platform::Forms forms(backend);
    platform::Form form(forms, "F");
    platform::CheckBox box(form, "Ch");
    ProgramState st;
    int writes = 0;
    box.onClick = [&] {
        if (st.SetGuard != kTrue) ++writes;
    };

    // A value the box refuses leaves the scope by an exception: the flag comes down all the same.
    EXPECT_THROW(
        {
            FlagGuard guard(st.SetGuard);
            box.setValue(1);
            box.setValue(5);
        },
        platform::InvalidValue);
    EXPECT_EQ(writes, 0);
    EXPECT_EQ(st.SetGuard, kFalse);
    box.click();
    EXPECT_EQ(writes, 1);

    // An inner guard keeps the outer one up when it ends.
    {
        FlagGuard outer(st.SetGuard);
        { FlagGuard inner(st.SetGuard); }
        box.setValue(box.value() == 1 ? 0 : 1);
        EXPECT_EQ(st.SetGuard, kTrue);
    }
    EXPECT_EQ(writes, 1);
    EXPECT_EQ(st.SetGuard, kFalse);
}

// A window's own flag is a bool, and a depth counts guards inside guards: each is back as it was
// when its scope ends, an exception or not.
TEST(FlagGuardTest, ABoolFlagAndADepthComeBackAsTheyWere) {
    bool selecting = false;
    int depth = 0;
    try {
        FlagGuard outer(selecting);
        FlagGuard first(depth, depth + 1);
        {
            FlagGuard inner(selecting);
            FlagGuard second(depth, depth + 1);
            EXPECT_TRUE(selecting);
            EXPECT_EQ(depth, 2);
        }
        EXPECT_TRUE(selecting);
        EXPECT_EQ(depth, 1);
        throw std::runtime_error("out");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(selecting);
    EXPECT_EQ(depth, 0);
}

}  // namespace
}  // namespace pelko
