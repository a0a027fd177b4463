#pragma once
// The program started headless for one fuzz input: a fresh context over a backend that answers
// every question the way a cautious user does (いいえ / キャンセル, dialogs cancelled) unless the
// input is given the say, in a program folder of this process that is emptied before each
// input. The program folder lies a few folders deep in the process's folder, so that a file
// written beside it, or a few levels above it, is still found by checkWritten.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "app/A00_MAIN.h"
#include "platform/forms/form.h"
#include "platform/headless/headless_backend.h"
#include "state/context.h"

namespace pelko::fuzz {

// The bytes of an input, read from the front; an exhausted input reads as zeros.
class Input {
public:
    explicit Input(std::string_view bytes) : rest_(bytes) {}
    bool empty() const { return rest_.empty(); }
    std::uint8_t byte();
    std::string_view take(std::size_t n);

private:
    std::string_view rest_;
};

// Texts a user may type or paste: line breaks, separators, "..", "&", "%", characters code
// page 932 cannot hold, blanks at the edges, numbers at and beyond the limits, 200-character
// names; or a few bytes of the input read as code page 932. No text from the input holds "/",
// so that a file name typed cannot climb out of the program folder's surroundings: the
// table's "../x" and "x/y" are the only ways a "/" gets in.
std::string awkwardText(Input& in);
// Names a folder or file can have here and that the program has to cope with.
std::string awkwardName(Input& in);

class CautiousBackend : public platform::HeadlessBackend {
public:
    CautiousBackend();
    platform::MsgResult messageBox(const platform::MessageRequest& request) override;
    std::optional<std::string> openFileDialog(const platform::OpenFileRequest& request) override;
    std::optional<std::string> folderDialog(const platform::FolderRequest& request) override;

    // While set, a question with a choice and the file and folder dialogs take their answers
    // from it: folders and files chosen are made in the program folder (dir), with awkward
    // names, and remembered in planted so that checkWritten leaves them alone.
    Input* answers = nullptr;
    std::filesystem::path dir;
    std::set<std::filesystem::path> planted;

protected:
    // A box under the input hold fails the input, as the tests' reporter fails a test.
    void heldInputFault(const std::string& fault) override;

private:
    std::filesystem::path plant(const std::string& name, bool folder);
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

    // Every file and folder around the program folder, with the content of the files.
    using Snapshot = std::map<std::filesystem::path, std::string>;
    Snapshot snapshot() const;
    // Fails on what the program wrote since the snapshot: a file or folder outside the program
    // folder, a name holding a control character or a character code page 932 cannot hold,
    // a file whose bytes code page 932 cannot read or that holds a CR or LF other than in
    // CR LF line ends. Folders and files the backend planted as dialog answers are left out.
    void checkWritten(const Snapshot& before) const;

    // The message boxes shown since the index, with this title.
    bool messageShown(std::string_view title, std::size_t since = 0) const;

    CautiousBackend backend;
    ProgramState state;
    std::unique_ptr<platform::Forms> forms;
    Context ctx;

private:
    std::filesystem::path root_;
    std::filesystem::path dir_;
};

// The input as text of a file: bytes of code page 932 made UTF-8, as the readers see them.
std::string decoded(std::string_view bytes);

inline std::string_view asBytes(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace pelko::fuzz
