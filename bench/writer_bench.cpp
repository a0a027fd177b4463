// Measures writing a settings file with a value for every one of the 257 keys, in plain mode
// and merged into a comment template that names every key, and the bare key list of "temp.jwf".
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

#include "catalogue/catalogue.h"
#include "catalogue/major_items.h"
#include "platform/forms/form.h"
#include "platform/forms/grid.h"
#include "platform/headless/headless_backend.h"
#include "writer/backups.h"
#include "writer/comment_mode.h"
#include "writer/jwf_writer.h"
#include "writer/zodov_control.h"

namespace {

// Members are built in the order they are declared, so the backend exists before the forms, and
// the form before the grid and list placed on it; reordering them would hand a control a form not
// yet made.
struct FullCatalogue {
    platform::HeadlessBackend backend;
    platform::Forms forms{backend};
    platform::Form form{forms, "A00_MAIN"};
    platform::FlexGrid grid{form, "MSFlexGrid1"};
    platform::ListBox list{form, "List1"};
    std::vector<std::string> templateLines;

    FullCatalogue() {
        pelko::buildCatalogue(grid, list);
        // Row 0 is skipped. Header rows keep their read-column text as their write value. Every
        // key row gets the same six-number write value, plus a comment line and a key line for the
        // template, so the template names every key once with a value of its own.
        for (int r = 1; r < grid.rows(); ++r) {
            if (pelko::isHeaderRow(grid, r)) {
                grid.setTextMatrix(r, pelko::kColWrite, grid.textMatrix(r, pelko::kColRead));
                continue;
            }
            const std::string& key = grid.textMatrix(r, pelko::kColKey);
            grid.setTextMatrix(r, pelko::kColWrite, "1 0 12 -3 100 7");
            templateLines.push_back(pelko::TemplateLine("# explanation of " + key));
            templateLines.push_back(pelko::TemplateLine(key + " =  0 0  1  2  3  4"));
        }
    }
    std::vector<std::string> file(bool comment) const {
        // The header fields are fixed, so every iteration writes the same lines; only the body
        // differs between the two modes.
        std::vector<std::string> lines{*pelko::AReadLine("#A-Read0")};
        for (auto& l : pelko::JwfHeaderBlock({"/opt/zo/", "pelko.jwf", {2026, 12, 14, 9, 5, 0}, "author", "memo"}))
            lines.push_back(std::move(l));
        if (comment)
            pelko::CommentModeBody(templateLines, grid, false, lines);
        else
            pelko::PlainModeBody(grid, lines);
        for (auto& l : pelko::JwfTrailer()) lines.push_back(std::move(l));
        return lines;
    }
};

void writeFile(benchmark::State& s, bool comment) {
    FullCatalogue cat;
    const auto dir = std::filesystem::temp_directory_path() / ("pelko-bench-w-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(dir);
    for (auto _ : s) {
        // The lines are assembled inside the loop, so each iteration times building them as well
        // as committing them to pelko.jwf in the temporary folder.
        auto lines = cat.file(comment);
        auto r = pelko::JwfCommit(dir / "pelko.jwf", lines, false);
        if (!r.ok) s.SkipWithError(r.error.c_str());
        benchmark::DoNotOptimize(lines.size());
    }
    std::filesystem::remove_all(dir);
}

void BM_WritePlainMode257Keys(benchmark::State& s) { writeFile(s, false); }
BENCHMARK(BM_WritePlainMode257Keys);

void BM_WriteCommentMode257Keys(benchmark::State& s) { writeFile(s, true); }
BENCHMARK(BM_WriteCommentMode257Keys);

void BM_BareKeyList257Keys(benchmark::State& s) {
    FullCatalogue cat;
    // Only the grid is read, so nothing is written to disk here.
    for (auto _ : s) benchmark::DoNotOptimize(pelko::BareKeyList(cat.grid).size());
}
BENCHMARK(BM_BareKeyList257Keys);

}  // namespace
