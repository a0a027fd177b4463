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
#include <random>
#include <string>

#include "app/A00_MAIN.h"
#include "catalogue/catalogue.h"
#include "catalogue/value_set.h"
#include "editors/framework/A00_k.h"
#include "platform/headless/headless_backend.h"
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
    explicit BigFileWrite(benchmark::State& s) : state_(s) {
        dir_ = fs::temp_directory_path() / ("pelko-bench-k-" + std::to_string(std::random_device{}()));
        fs::create_directories(dir_ / "ini");
        st_.programDir = dir_;
        st_.IniDir = dir_ / "ini";
        st_.RuVIniPath = st_.IniDir / "RuV.ini";
        bytes_ = bigFileBytes();
        // The start-up question: no file.
        backend_.onModalAlways("A00_k", [](platform::Form& f) { static_cast<pelko::A00_k&>(f).Com[1].click(); });
        main_ = &forms_.get<pelko::A00_MAIN>(ctx_);
        s.counters["bytes"] = static_cast<double>(bytes_.size());
    }
    ~BigFileWrite() {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    // Writes the big file as "pelko.jwf", reads it in as a dropped file, edits one key and opens
    // the write window on the file read.
    pelko::A00_WRIT& readEditAndOpen() {
        if (forms_.isLoaded("A00_WRIT")) forms_.find<pelko::A00_WRIT>()->unload();
        writeRaw(file(), bytes_);
        main_->MSFlexGrid1.dropFiles({file().string()});
        const int zoom = pelko::findKeyRow(main_->MSFlexGrid1, "ZOOM");
        main_->MSFlexGrid1.setTextMatrix(zoom, pelko::kColWrite, "1 2");
        backend_.messages.clear();
        return forms_.get<pelko::A00_WRIT>(ctx_, main_->MSFlexGrid1);
    }

    // 書出開始 with the question answered; false (and the benchmark stopped) when the question
    // did not come.
    bool write(pelko::A00_WRIT& w, platform::MsgResult answer) {
        backend_.messageAnswers = {answer};
        backend_.messages.clear();
        w.Cm書出.click();
        if (backend_.messages.empty() || backend_.messages.front().title != "上書き保存の確認") {
            state_.SkipWithError("the write did not ask about the keys left out");
            return false;
        }
        return true;
    }

    fs::path file() const { return dir_ / "pelko.jwf"; }

    void touch() { fs::last_write_time(file(), fs::last_write_time(file()) + std::chrono::seconds(2)); }

private:
    static void writeRaw(const fs::path& p, const std::string& bytes) {
        FILE* f = std::fopen(p.c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }

    benchmark::State& state_;
    fs::path dir_;
    std::string bytes_;
    platform::HeadlessBackend backend_;
    platform::Forms forms_{backend_};
    pelko::ProgramState st_;
    pelko::Context ctx_{forms_, backend_, st_};
    pelko::A00_MAIN* main_ = nullptr;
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
