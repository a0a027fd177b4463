#include <gtest/gtest.h>

#include <algorithm>

#include "support/main_window_fixture.h"
#include "platform/text/textfile.h"
#include "writer/A00_WRIT.h"

namespace pelko {
namespace {

class MainWriteButtonTest : public testing::MainWindowFixture {};

TEST_F(MainWriteButtonTest, OpensTheWriteWindowOverTheCatalogue) {
    A00_MAIN& m = start();
    setCell(m, "S_COMM_1", kColWrite, "1 0");
    m.Cm書出.setEnabled(true);
    backend.onModal("A00_WRIT", [](platform::Form& f) { dynamic_cast<A00_WRIT&>(f).Cm書出.click(); });
    m.Cm書出.click();
    EXPECT_EQ(backend.modalShows.back(), "A00_WRIT");
    const auto lines = platform::text::readCp932Lines(dir / "pelko.jwf").lines;
    EXPECT_NE(std::find(lines.begin(), lines.end(), "S_COMM_1 = 1 0"), lines.end());
    EXPECT_FALSE(forms->isLoaded("A00_WRIT"));
    EXPECT_TRUE(m.List1.hasFocus());
}

}  // namespace
}  // namespace pelko
