#include "fuzz_program.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>

#include "editors/framework/A00_k.h"
#include "fuzz_target.h"
#include "platform/text/cp932.h"

namespace pelko::fuzz {

namespace fs = std::filesystem;

void fail(std::string_view what, std::string_view detail) {
    std::cerr << "FUZZ FAILURE: " << what;
    if (!detail.empty()) std::cerr << " \"" << detail << '"';
    std::cerr << std::endl;
    std::abort();
}

namespace {

// One folder for the whole process, removed when it ends.
const fs::path& processDir() {
    static const fs::path dir = [] {
        fs::path d = fs::temp_directory_path() / ("pelko-fuzz-" + std::to_string(::getpid()));
        std::atexit([] {
            std::error_code ec;
            fs::remove_all(fs::temp_directory_path() / ("pelko-fuzz-" + std::to_string(::getpid())), ec);
        });
        return d;
    }();
    return dir;
}

}  // namespace

CautiousBackend::CautiousBackend() {
    // The notice window: the start-up question (no "pelko.jwf") and any other question are
    // answered いいえ where there is such a button; a notice without one closes by a click.
    onModalAlways("A00_k", [](platform::Form& f) {
        auto& notice = dynamic_cast<A00_k&>(f);
        if (notice.Com[1].visible()) notice.Com[1].click();
        else if (notice.Com[2].visible()) notice.Com[2].click();
        else notice.Listコメント.mouseDown(10, 10);
    });
}

platform::MsgResult CautiousBackend::messageBox(const platform::MessageRequest& request) {
    messages.push_back(request);
    switch (request.buttons) {
        case platform::MsgButtons::Ok: return platform::MsgResult::Ok;
        case platform::MsgButtons::YesNo: return platform::MsgResult::No;
        default: return platform::MsgResult::Cancel;
    }
}

std::optional<std::string> CautiousBackend::openFileDialog(const platform::OpenFileRequest& request) {
    if (!openFileAnswers.empty()) return HeadlessBackend::openFileDialog(request);
    openFileRequests.push_back(request);
    return std::nullopt;
}

std::optional<std::string> CautiousBackend::folderDialog(const platform::FolderRequest& request) {
    if (!folderAnswers.empty()) return HeadlessBackend::folderDialog(request);
    folderRequests.push_back(request);
    return std::nullopt;
}

FuzzProgram::FuzzProgram()
    : forms(std::make_unique<platform::Forms>(backend)), ctx{*forms, backend, state}, dir_(processDir()) {
    std::error_code ec;
    fs::remove_all(dir_, ec);
    fs::create_directories(dir_);
    state.programDir = dir_;
}

FuzzProgram::~FuzzProgram() { forms.reset(); }

void FuzzProgram::writeBytes(const fs::path& relative, std::string_view bytes) const {
    const fs::path p = dir_ / relative;
    fs::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string decoded(std::string_view bytes) { return platform::text::fromCp932(bytes).text; }

}  // namespace pelko::fuzz
