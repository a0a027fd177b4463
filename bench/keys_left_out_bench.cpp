// Measures writing over the settings file that was read when the write would leave keys of it
// out, so that the write window asks first: a file at the read bound (every key of the
// catalogue followed by unknown keys up to 16 MB) read into a headless main window, one key
// edited, 書出開始 pressed in the write window.
// - AnsweredNo: the question answered いいえ, the file unchanged since it was read;
// - FileChangedSinceRead: the same after the file was touched, so that what the read kept
//   cannot be trusted and the file is looked at again;
// - AnsweredYes: the question answered はい and the file written (read anew, untimed, before
//   each write).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "app/A00_MAIN.h"
#include "catalogue/catalogue.h"
#include "catalogue/value_set.h"
#include "headless_program.h"
#include "platform/text/textfile.h"
#include "writer/A00_WRIT.h"

namespace {

namespace fs = std::filesystem;

// Every key of the catalogue with its full value, then lines of unknown keys up to the bound.
std::string bigFileBytes() {
    std::string text = "#A-Read0 ====\r\n# 作 成 者：bench\r\n";
    for (int k = 0; k < pelko::kMajorItemCount; ++k)
        for (std::string_view key : pelko::majorItemKeys(k)) {
            const std::string_view value = pelko::OldValueDefaults(key);
            text += std::string(key) + " = " + std::string(value.empty() ? "1 2  3" : value) + "\r\n";
        }
    std::string bytes = platform::text::toCp932(text);
    for (int i = 0;; ++i) {
        const std::string line = "UNKNOWN_" + std::to_string(i) + " = 12\r\n";
        if (bytes.size() + line.size() + 5 > platform::text::kMaxReadBytes) break;
        bytes += line;
    }
    return bytes + "END\r\n";
}

class BigFileWrite {
public:
    explicit BigFileWrite(benchmark::State& s)
        : state_(s), p_([](bench::HeadlessProgram& p) {
              std::filesystem::create_directories(p.dir / "ini");
              p.state.IniDir = p.dir / "ini";
              p.state.RuVIniPath = p.state.IniDir / "RuV.ini";
          }) {
        bytes_ = bigFileBytes();
        s.counters["bytes"] = static_cast<double>(bytes_.size());
    }

    // Writes the big file as "pelko.jwf", reads it in as a dropped file, edits one key and opens
    // the write window on the file read.
    pelko::A00_WRIT& readEditAndOpen() {
        if (p_.forms.isLoaded("A00_WRIT")) p_.forms.find<pelko::A00_WRIT>()->unload();
        writeRaw(file(), bytes_);
        auto& grid = p_.main().MSFlexGrid1;
        grid.dropFiles({file().string()});
        grid.setTextMatrix(pelko::findKeyRow(grid, "ZOOM"), pelko::kColWrite, "1 2");
        p_.backend.messages.clear();
        return p_.forms.get<pelko::A00_WRIT>(p_.ctx, grid);
    }

    // 書出開始 with the question answered; false (and the benchmark stopped) when the question
    // did not come.
    bool write(pelko::A00_WRIT& w, platform::MsgResult answer) {
        p_.backend.messageAnswers = {answer};
        p_.backend.messages.clear();
        w.Cm書出.click();
        if (p_.backend.messages.empty() || p_.backend.messages.front().title != "上書き保存の確認") {
            state_.SkipWithError("the write did not ask about the keys left out");
            return false;
        }
        return true;
    }

    fs::path file() const { return p_.dir / "pelko.jwf"; }

    void touch() { fs::last_write_time(file(), fs::last_write_time(file()) + std::chrono::seconds(2)); }

private:
    static void writeRaw(const fs::path& p, const std::string& bytes) {
        FILE* f = std::fopen(p.c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }

    benchmark::State& state_;
    bench::HeadlessProgram p_;
    std::string bytes_;
};

void BM_WriteOverBigFileReadAnsweredNo(benchmark::State& s) {
    BigFileWrite big(s);
    pelko::A00_WRIT& w = big.readEditAndOpen();
    for (auto _ : s)
        if (!big.write(w, platform::MsgResult::No)) break;
}
BENCHMARK(BM_WriteOverBigFileReadAnsweredNo)->Unit(benchmark::kMillisecond);

void BM_WriteOverBigFileChangedSinceRead(benchmark::State& s) {
    BigFileWrite big(s);
    pelko::A00_WRIT& w = big.readEditAndOpen();
    big.touch();
    for (auto _ : s)
        if (!big.write(w, platform::MsgResult::No)) break;
}
BENCHMARK(BM_WriteOverBigFileChangedSinceRead)->Unit(benchmark::kMillisecond);

void BM_WriteOverBigFileReadAnsweredYes(benchmark::State& s) {
    BigFileWrite big(s);
    for (auto _ : s) {
        s.PauseTiming();
        pelko::A00_WRIT& w = big.readEditAndOpen();
        s.ResumeTiming();
        if (!big.write(w, platform::MsgResult::Yes)) break;
    }
}
BENCHMARK(BM_WriteOverBigFileReadAnsweredYes)->Unit(benchmark::kMillisecond)->Iterations(4);

}  // namespace
