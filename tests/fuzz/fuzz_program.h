#pragma once
// The program started headless for one fuzz input: a fresh context over a backend that answers
// every question the way a cautious user does (いいえ / キャンセル, dialogs cancelled), in a
// program folder of this process that is emptied before each input.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "app/A00_MAIN.h"
#include "platform/forms/form.h"
#include "platform/headless/headless_backend.h"
#include "state/context.h"

namespace pelko::fuzz {

class CautiousBackend : public platform::HeadlessBackend {
public:
    CautiousBackend();
    platform::MsgResult messageBox(const platform::MessageRequest& request) override;
    std::optional<std::string> openFileDialog(const platform::OpenFileRequest& request) override;
    std::optional<std::string> folderDialog(const platform::FolderRequest& request) override;
};

class FuzzProgram {
public:
    FuzzProgram();
    ~FuzzProgram();
    FuzzProgram(const FuzzProgram&) = delete;
    FuzzProgram& operator=(const FuzzProgram&) = delete;

    // Loads the main window (the start-up reads "RuV.ini" and "Mfs.ini" of the ini folder).
    A00_MAIN& start() { return forms->get<A00_MAIN>(ctx); }

    // The program folder, emptied for this input.
    const std::filesystem::path& dir() const { return dir_; }
    // Writes raw bytes as a file of the program folder (folders made as needed).
    void writeBytes(const std::filesystem::path& relative, std::string_view bytes) const;

    CautiousBackend backend;
    ProgramState state;
    std::unique_ptr<platform::Forms> forms;
    Context ctx;

private:
    std::filesystem::path dir_;
};

// The input as text of a file: bytes of code page 932 made UTF-8, as the readers see them.
std::string decoded(std::string_view bytes);

inline std::string_view asBytes(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace pelko::fuzz
