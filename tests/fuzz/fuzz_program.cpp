/*
 * Shared machinery for the fuzz targets. fail reports and aborts; Input hands out the input's
 * bytes; awkwardText and awkwardName draw troublesome texts and names. CautiousBackend answers
 * notices, message boxes and file and folder dialogs from queued answers or from input bytes, and
 * otherwise refuses. FuzzProgram clears a per-process temporary folder and builds a program folder
 * inside it; snapshot taken before an action and checkWritten afterwards compare the tree to judge
 * every file and folder the program made or changed.
 */
#include "fuzz_program.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <vector>

#include "editors/framework/A00_k.h"
#include "fuzz_target.h"
#include "platform/text/cp932.h"

namespace pelko::fuzz {

namespace fs = std::filesystem;

// The process aborts so the fuzzer records the input as a crash; detail is quoted only when it is
// nonempty.
void fail(std::string_view what, std::string_view detail) {
    std::cerr << "FUZZ FAILURE: " << what;
    if (!detail.empty()) std::cerr << " \"" << detail << '"';
    std::cerr << std::endl;
    std::abort();
}

// Past the end this yields 0 without failing, so loops must stop on empty() rather than on byte().
std::uint8_t Input::byte() {
    if (rest_.empty()) return 0;
    const auto b = static_cast<std::uint8_t>(rest_.front());
    rest_.remove_prefix(1);
    return b;
}

// Returns fewer than n bytes when the input ends first.
std::string_view Input::take(std::size_t n) {
    const std::string_view out = rest_.substr(0, n);
    rest_.remove_prefix(out.size());
    return out;
}

namespace {

// n copies of s; n of zero or less gives an empty string.
std::string repeated(std::string_view s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

const std::vector<std::string>& texts() {
    static const std::vector<std::string> table{
        "", "\r", "\n", "\r\n", "1\r\n2", "x\ny", "a\rb",
        "memo line 1\r\nS_COMM_1 = 9 9 9 9 9 9 9 9 9\r\nA-Read",
        ",", "1,2", ",,", "..", "../x", "x/y", "/", "&", "&&", "%", "%TEMP%", "#", "=", ";", "\"", "'",
        "*", "?", "<>:|", "\\", "C:\\Zo_dov", "\t", "~",
        "café", "😀", "한", "™", "\xEF\xBF\xBD", "①", "髙", "ｱｲｳ", "漢字", "あ", "　", "未登録",
        " ", "  ", " a", "a ", "-", "-1", "0", "1", "2", "5", "9", "10", "99", "100", "255", "256",
        "1000", "32767", "32768", "-32769", "99999", "1e999", "0.5", ".5", "1.", "1 2", "1  2",
        "1 2 3 4 5 6 7 8 9", "&H10", "A-Read", "#A-Read0", "END", "jw_win", "pelko", "Tkf.ini",
        std::string(200, 'a'), repeated("あ", 100), repeated("é", 200), repeated("9", 40),
    };
    return table;
}

// Names offered in dialogs: line breaks, separators, reserved characters, non-ASCII and very long
// names.
const std::vector<std::string>& names() {
    static const std::vector<std::string> table{
        "a\r\nb", "x\ny", "a\rb", "café", "😀", ",", "..x", "&", "%", "a b", " lead", "trail ", "#",
        "=", "*", "?", "<>:|", "\\", "\t", "漢字", "ｱｲｳ", "①", std::string(200, 'a'), repeated("あ", 80),
    };
    return table;
}

// One folder for the whole process, removed when it ends.
const fs::path& processDir() {
    // The folder name and the atexit handler both derive from the pid, so the handler removes the
    // same folder; the static makes it one folder and one handler per process.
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

std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    // A missing or unreadable file reads as an empty string.
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Whether a name holds a control character or a character code page 932 cannot hold.
bool awkwardInName(const std::string& name) {
    // Bytes below 0x20 and 0x7f count as control characters; anything else must survive the CP932
    // encoding check.
    for (unsigned char ch : name)
        if (ch < 0x20 || ch == 0x7f) return true;
    return !platform::text::canEncodeCp932(name);
}

// The text with its control characters as \xNN, for a failure report.
std::string visible(const std::string& text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char ch : text) {
        // Each control byte becomes a hex escape: CR turns into \x0D, so a report shows where
        // stray breaks sit.
        if (ch < 0x20 || ch == 0x7f) out += std::string("\\x") + kHex[ch >> 4] + kHex[ch & 15];
        else out += static_cast<char>(ch);
    }
    return out;
}

}  // namespace

// A byte below 0xE0 indexes the fixed table (b % size); 0xE0 to 0xFF takes (b & 0x1f) + 1 raw
// bytes, 1 to 32, and decodes them as CP932: 0xE3 takes 4 bytes. Slashes are replaced so the text
// holds none.
std::string awkwardText(Input& in) {
    const std::uint8_t b = in.byte();
    if (b < 0xE0) return texts()[b % texts().size()];
    std::string text = platform::text::fromCp932(in.take((b & 0x1f) + 1u)).text;
    for (char& ch : text)
        if (ch == '/') ch = '_';
    return text;
}

// One byte picks the name, modulo the table size.
std::string awkwardName(Input& in) { return names()[in.byte() % names().size()]; }

CautiousBackend::CautiousBackend() {
    // The notice window: the start-up question (no "pelko.jwf") and any other question are
    // answered いいえ where there is such a button; a notice without one closes by a click.
    onModalAlways("A00_k", [](platform::Form& f) {
        // Com[1] is clicked when shown, else Com[2]; only a notice with neither closes by the
        // mouse on its list.
        auto& notice = dynamic_cast<A00_k&>(f);
        if (notice.Com[1].visible()) notice.Com[1].click();
        else if (notice.Com[2].visible()) notice.Com[2].click();
        else notice.Listコメント.mouseDown(10, 10);
    });
}

void CautiousBackend::heldInputFault(const std::string& fault) { fail("a window under the input hold", fault); }

// Every request is recorded first, for messageShown. Answers come in order: Ok for a box with only
// OK, consuming nothing; then a queued messageAnswers entry; then a byte of the input, bit 0 for
// two-button boxes and b % 3 otherwise; and, with no input left, No for YesNo and Cancel for any
// other.
platform::MsgResult CautiousBackend::messageBox(const platform::MessageRequest& request) {
    messages.push_back(request);
    checkNoInputHold("message box", request.title);
    using platform::MsgButtons;
    using platform::MsgResult;
    if (request.buttons == MsgButtons::Ok) return MsgResult::Ok;
    if (!messageAnswers.empty()) {
        const MsgResult r = messageAnswers.front();
        messageAnswers.pop_front();
        return r;
    }
    if (answers && !answers->empty()) {
        const std::uint8_t b = answers->byte();
        switch (request.buttons) {
            case MsgButtons::OkCancel: return b & 1 ? MsgResult::Cancel : MsgResult::Ok;
            case MsgButtons::YesNo: return b & 1 ? MsgResult::No : MsgResult::Yes;
            default: return b % 3 == 0 ? MsgResult::Yes : b % 3 == 1 ? MsgResult::No : MsgResult::Cancel;
        }
    }
    switch (request.buttons) {
        case MsgButtons::YesNo: return MsgResult::No;
        default: return MsgResult::Cancel;
    }
}

// A file is created only when missing, and the path is recorded in planted either way so
// checkWritten does not judge what the test itself made.
fs::path CautiousBackend::plant(const std::string& name, bool folder) {
    const fs::path p = dir / name;
    std::error_code ec;
    if (folder) {
        fs::create_directories(p, ec);
    } else if (!fs::exists(p, ec)) {
        std::ofstream(p, std::ios::binary) << "@echo off\r\n";
    }
    planted.insert(p);
    return p;
}

// With queued answers the base dialog answers and the request is not recorded. Otherwise byte % 6
// picks no choice, a missing file, the folder itself, a fixed planted file, or (4 and 5) a planted
// file with an awkward name.
std::optional<std::string> CautiousBackend::openFileDialog(const platform::OpenFileRequest& request) {
    if (!openFileAnswers.empty()) return HeadlessBackend::openFileDialog(request);
    openFileRequests.push_back(request);
    checkNoInputHold("open dialog", request.title);
    if (!answers || answers->empty()) return std::nullopt;
    switch (answers->byte() % 6) {
        case 0: return std::nullopt;
        case 1: return (dir / "missing.bat").string();
        case 2: return dir.string();
        case 3: return plant("Pelko.bat", false).string();
        default: return plant(awkwardName(*answers) + ".bat", false).string();
    }
}

// byte % 7 picks no choice, the folder, a missing folder, a planted file, the request's start
// folder (none when it is empty), or (5 and 6) a planted folder with an awkward name.
std::optional<std::string> CautiousBackend::folderDialog(const platform::FolderRequest& request) {
    if (!folderAnswers.empty()) return HeadlessBackend::folderDialog(request);
    folderRequests.push_back(request);
    checkNoInputHold("folder dialog", request.title);
    if (!answers || answers->empty()) return std::nullopt;
    switch (answers->byte() % 7) {
        case 0: return std::nullopt;
        case 1: return dir.string();
        case 2: return (dir / "missing").string();
        case 3: return plant("file.txt", false).string();
        case 4: return request.startFolder.empty() ? std::nullopt : std::optional<std::string>(request.startFolder);
        default: return plant(awkwardName(*answers), true).string();
    }
}

// The whole per-process folder is cleared first, so each FuzzProgram starts on an empty tree; the
// program folder lies four levels below its root.
FuzzProgram::FuzzProgram()
    : forms(std::make_unique<platform::Forms>(backend)), ctx{*forms, backend, state}, root_(processDir()),
      dir_(root_ / "a" / "b" / "c" / "program") {
    std::error_code ec;
    fs::remove_all(root_, ec);
    fs::create_directories(dir_);
    state.programDir = dir_;
    backend.dir = dir_;
}

// The forms are released at the start of the destructor, while backend and state still exist.
FuzzProgram::~FuzzProgram() { forms.reset(); }

// The path is taken relative to the program folder, and missing parent folders are created.
void FuzzProgram::writeBytes(const fs::path& relative, std::string_view bytes) const {
    const fs::path p = dir_ / relative;
    fs::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Maps each path under the root to its bytes, with "->" for a symbolic link and "/" for a folder
// or any other entry; an iteration error ends the walk quietly with what was gathered.
FuzzProgram::Snapshot FuzzProgram::snapshot() const {
    Snapshot s;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(root_, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->is_symlink(ec)) s[it->path()] = "->";
        else if (it->is_regular_file(ec)) s[it->path()] = readAll(it->path());
        else s[it->path()] = "/";
    }
    return s;
}

// Planted paths and paths whose content is unchanged are skipped. Each new or changed path must
// lie inside the program folder, and each part of its name the program made must be control-free
// and CP932-encodable; earlier or planted parts are exempt. Files must decode as CP932 and break
// lines only with CR LF.
void FuzzProgram::checkWritten(const Snapshot& before) const {
    for (const auto& [path, content] : snapshot()) {
        if (backend.planted.contains(path)) continue;
        if (auto it = before.find(path); it != before.end() && it->second == content) continue;
        const fs::path relative = path.lexically_relative(dir_);
        // An empty relative path, or one starting with "..", means the path is not under the
        // program folder, such as the folders between the root and it.
        if (relative.empty() || *relative.begin() == "..") fail("a file written outside the program folder", path.string());
        // Only the names the program made: a folder chosen in a dialog may be named anyhow.
        fs::path prefix = dir_;
        for (const fs::path& part : relative) {
            prefix /= part;
            if (before.contains(prefix) || backend.planted.contains(prefix)) continue;
            if (awkwardInName(part.string()))
                fail("a file written under a name code page 932 cannot hold or holding a control character", visible(path.string()));
        }
        if (content == "/" || content == "->") continue;
        if (platform::text::fromCp932(content).hadInvalidBytes)
            fail("a file written with a character code page 932 cannot hold", path.string());
        for (std::size_t i = 0; i < content.size(); ++i) {
            // In "a\nb" the LF at index 1 has no CR before it and fails; in "a\r\nb" neither check
            // fires.
            const bool loneCr = content[i] == '\r' && (i + 1 == content.size() || content[i + 1] != '\n');
            const bool loneLf = content[i] == '\n' && (i == 0 || content[i - 1] != '\r');
            if (loneCr || loneLf) fail("a file written with a line break inside a line", visible(path.string() + ": " + content));
        }
    }
}

// Searches only messages from index since on, so a caller can note the count before an action and
// ask about that action alone.
bool FuzzProgram::messageShown(std::string_view title, std::size_t since) const {
    for (std::size_t i = since; i < backend.messages.size(); ++i)
        if (backend.messages[i].title == title) return true;
    return false;
}

// Only the decoded text is returned; whether invalid bytes were met is dropped.
std::string decoded(std::string_view bytes) { return platform::text::fromCp932(bytes).text; }

}  // namespace pelko::fuzz
