#pragma once
// The write window over the headless backend: a full catalogue grid on a stand-in main
// window, values put straight into it, and helpers for the files around the window.
#include <filesystem>
#include <string>
#include <vector>

#include "catalogue/catalogue.h"
#include "platform/forms/control.h"
#include "platform/forms/grid.h"
#include "platform/text/cp932.h"
#include "platform/text/textfile.h"
#include "support/app_fixture.h"
#include "writer/A00_WRIT.h"
#include "writer/crc32.h"
#include "write_inputs.h"

namespace pelko::testing {

class WriterFixture : public AppFixture {
protected:
    WriterFixture() {
        state.IniDir = dir / "ini";
        state.RuVIniPath = state.IniDir / "RuV.ini";
        std::filesystem::create_directories(state.IniDir);
        grid.setWidth(8565);
        buildCatalogue(grid, list1);
    }

    A00_WRIT& open() { return forms->get<A00_WRIT>(ctx, grid); }

    void setValue(std::string_view key, std::string value, std::string mark = {}) {
        const int row = findKeyRow(grid, key);
        ASSERT_NE(row, 0) << key;
        grid.setTextMatrix(row, kColWrite, std::move(value));
        grid.setTextMatrix(row, kColMark, std::move(mark));
    }
    // Marks major item k's header row as edited (its caption in the value to write).
    void markHeader(int k) {
        const int row = headerRowOf(k);
        grid.setTextMatrix(row, kColWrite, grid.textMatrix(row, kColRead));
    }

    // Writes the lines as a template file in the ini folder and makes its CRC the expected one.
    void installTemplate(const std::vector<std::string>& fileLines, const std::string& name = "Sample.jwf") {
        installCommentTemplate(state, state.IniDir, fileLines, name);
    }

    std::vector<std::string> readLines(const std::filesystem::path& p) const {
        auto r = platform::text::readCp932Lines(p);
        EXPECT_TRUE(r.ok) << p;
        return r.lines;
    }

    // Names of the message boxes shown, in order.
    std::vector<std::string> messageTitles() const {
        std::vector<std::string> titles;
        for (const auto& m : backend.messages) titles.push_back(m.title);
        return titles;
    }

    // A stand-in for the main window: only its grid is read by the write window.
    platform::Form host{*forms, "A00_MAIN"};
    platform::FlexGrid grid{host, "MSFlexGrid1"};
    platform::ListBox list1{host, "List1"};
};

}  // namespace pelko::testing
