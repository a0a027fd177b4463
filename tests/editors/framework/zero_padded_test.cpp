/*
 * Checks zeroPadded to width 3. A single number, with its spaces trimmed, is rounded and padded
 * after any minus sign: 2.5 gives 003. Longer numbers and any other text, including empty text,
 * stay unchanged.
 */
#include <gtest/gtest.h>

#include "editors/framework/fields.h"

namespace pelko {
namespace {

TEST(ZeroPaddedTest, NumbersGetLeadingZerosOtherTextsStay) {
    struct Case {
        const char* text;
        const char* padded;
    };
    const Case cases[] = {
        {"50", "050"}, {"0", "000"}, {"1192", "1192"}, {"  7 ", "007"}, {"2.5", "003"},
        {"-5", "-005"}, {"-0.4", "000"}, {"abc", "abc"}, {"", ""}, {"1 2", "1 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(zeroPadded(c.text, 3), c.padded);
    }
}

}  // namespace
}  // namespace pelko
