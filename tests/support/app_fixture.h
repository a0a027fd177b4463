#pragma once
// A program context over the headless backend in a fresh temporary program folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "editors/framework/A00_k.h"
#include "platform/forms/form.h"
#include "platform/headless/headless_backend.h"
#include "platform/text/cp932.h"
#include "state/context.h"
#include "support/test_folder.h"

namespace pelko::testing {

class AppFixture : public ::testing::Test {
protected:
    AppFixture() {
        dir = freshTestFolder("pelko-test-");
        state.programDir = dir;
        // The start-up asks whether a settings file is to be chosen (no "pelko.jwf" in a fresh
        // folder): answer いいえ and start with an empty catalogue. Any other notice window needs
        // a script of its own (a one-shot onModal comes first; onModalAlways replaces this).
        backend.onModalAlways("A00_k", [](platform::Form& f) {
            auto& notice = dynamic_cast<A00_k&>(f);
            if (!notice.Com[1].visible() || notice.Com[2].visible())
                throw platform::ScriptError("no script for the notice window \"" + notice.caption() + "\"");
            notice.Com[1].click();
        });
    }
    ~AppFixture() override {
        forms.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    // Moves the program folder onto a memory file system where there is one: every editor saves
    // its window's position at closing, a synced write that over thousands of openings would keep
    // a test waiting on the disk for minutes. True where it moved.
    bool programFolderInMemory() {
        const std::filesystem::path memory = "/dev/shm";
        std::error_code ec;
        if (!std::filesystem::is_directory(memory, ec)) return false;
        const std::filesystem::path moved = memory / dir.filename();
        if (!std::filesystem::create_directories(moved, ec)) return false;
        std::filesystem::remove_all(dir, ec);
        dir = moved;
        state.programDir = dir;
        return true;
    }

    // Raw bytes of a file, or "" when missing.
    std::string readBytes(const std::filesystem::path& p) const {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    void writeBytes(const std::filesystem::path& p, const std::string& bytes) const {
        std::filesystem::create_directories(p.parent_path());
        std::ofstream out(p, std::ios::binary);
        out << bytes;
    }
    // Writes UTF-8 text as code page 932.
    void writeCp932(const std::filesystem::path& p, const std::string& utf8) const {
        writeBytes(p, platform::text::toCp932(utf8));
    }

    std::filesystem::path dir;
    platform::HeadlessBackend backend;
    ProgramState state;
    std::unique_ptr<platform::Forms> forms = std::make_unique<platform::Forms>(backend);
    Context ctx{*forms, backend, state};
};

}  // namespace pelko::testing
