#pragma once
// The program started headless in a program folder of its own: the folder under the temporary
// folder (removed again at the end), the backend, the forms and the main window. The start-up
// question is answered いいえ (no file) unless `beforeStart`, which runs just before the main
// window is made, scripts it otherwise or fills the program state first.
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <system_error>

#include "app/A00_MAIN.h"
#include "editors/framework/A00_k.h"
#include "platform/headless/headless_backend.h"

namespace bench {

class HeadlessProgram {
public:
    explicit HeadlessProgram(const std::function<void(HeadlessProgram&)>& beforeStart = {})
        : dir(std::filesystem::temp_directory_path() / ("pelko-bench-" + std::to_string(std::random_device{}()))) {
        std::filesystem::create_directories(dir);
        state.programDir = dir;
        backend.onModalAlways("A00_k", [](platform::Form& f) { static_cast<pelko::A00_k&>(f).Com[1].click(); });
        if (beforeStart) beforeStart(*this);
        main_ = &forms.get<pelko::A00_MAIN>(ctx);
    }
    ~HeadlessProgram() {
        while (!forms.loaded().empty()) forms.unload(*forms.loaded().back());
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    HeadlessProgram(const HeadlessProgram&) = delete;
    HeadlessProgram& operator=(const HeadlessProgram&) = delete;

    pelko::A00_MAIN& main() { return *main_; }

    const std::filesystem::path dir;
    platform::HeadlessBackend backend;
    platform::Forms forms{backend};
    pelko::ProgramState state;
    pelko::Context ctx{forms, backend, state};

private:
    pelko::A00_MAIN* main_ = nullptr;
};

}  // namespace bench
