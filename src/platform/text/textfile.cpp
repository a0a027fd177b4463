#include "platform/text/textfile.h"

#include <atomic>
#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/text/cp932.h"

namespace platform::text {
namespace fs = std::filesystem;
namespace {

constexpr const char* kNotFound = "ファイルが見つかりません";
constexpr const char* kIsFolder = "フォルダーです";
constexpr const char* kCannotRead = "読み込めません";
constexpr const char* kCannotWrite = "書き込めません";

std::string unencodableMessage(const EncodeError& e) {
    return "Shift-JIS で書けない文字があります: 「" + e.character() + "」";
}

std::vector<std::string> splitLines(const std::string& text, LoneCr loneCr) {
    const char* const ends = loneCr == LoneCr::EndsLine ? "\r\n" : "\n";
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t at = text.find_first_of(ends, start);
        if (at == std::string::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        std::size_t end = at;
        std::size_t next = at + 1;
        if (text[at] == '\r') {
            if (next < text.size() && text[next] == '\n') ++next;
        } else if (end > start && text[end - 1] == '\r') {
            --end;
        }
        lines.push_back(text.substr(start, end - start));
        start = next;
    }
    return lines;
}

// A name beside the target that no other writer in this process picks.
fs::path temporaryBeside(const fs::path& target) {
    static std::atomic<unsigned> counter{0};
    fs::path tmp = target;
    tmp += ".tmp" + std::to_string(counter++);
    return tmp;
}

WriteResult replaceWithBytes(const fs::path& target, const std::string& bytes) {
    std::error_code ec;
    if (fs::is_directory(target, ec)) return {false, kIsFolder};

    const fs::path tmp = temporaryBeside(target);
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) return {false, kCannotWrite};
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (!out) {
            fs::remove(tmp, ec);
            return {false, kCannotWrite};
        }
    }
    // Keep the permissions of the file being replaced.
    const fs::file_status old = fs::status(target, ec);
    if (!ec && fs::exists(old)) fs::permissions(tmp, old.permissions(), ec);

    fs::rename(tmp, target, ec);
    if (ec) {
        fs::remove(tmp, ec);
        return {false, kCannotWrite};
    }
    return {true, {}};
}

}  // namespace

ReadResult readCp932Lines(const fs::path& path, LoneCr loneCr) {
    ReadResult result;
    std::error_code ec;
    const fs::file_status st = fs::status(path, ec);
    if (st.type() == fs::file_type::not_found) {
        result.error = kNotFound;
        return result;
    }
    if (st.type() == fs::file_type::none) {  // stat failed for another reason
        result.error = kCannotRead;
        return result;
    }
    if (fs::is_directory(st)) {
        result.error = kIsFolder;
        return result;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        result.error = kCannotRead;
        return result;
    }
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) {
        result.error = kCannotRead;
        return result;
    }
    Decoded decoded = fromCp932(bytes);
    result.ok = true;
    result.lines = splitLines(decoded.text, loneCr);
    result.hadInvalidBytes = decoded.hadInvalidBytes;
    return result;
}

WriteResult writeCp932Lines(const fs::path& path, const std::vector<std::string>& lines) {
    std::string joined;
    for (const std::string& line : lines) {
        joined += line;
        joined += "\r\n";
    }
    return writeCp932Text(path, joined);
}

WriteResult writeCp932Text(const fs::path& path, const std::string& utf8) {
    std::string bytes;
    try {
        bytes = toCp932(utf8);
    } catch (const EncodeError& e) {
        return {false, unencodableMessage(e)};
    }
    return replaceWithBytes(path, bytes);
}

WriteResult appendCp932Line(const fs::path& path, const std::string& line) {
    std::string bytes;
    try {
        bytes = toCp932(line) + "\r\n";
    } catch (const EncodeError& e) {
        return {false, unencodableMessage(e)};
    }
    std::error_code ec;
    if (fs::is_directory(path, ec)) return {false, kIsFolder};
    {
        std::ifstream in(path, std::ios::binary | std::ios::ate);
        if (in && in.tellg() > 0) {
            in.seekg(-1, std::ios::end);
            const int last = in.get();
            if (last != '\n' && last != '\r') bytes.insert(0, "\r\n");
        }
    }
    std::ofstream out(path, std::ios::binary | std::ios::app);
    if (!out) return {false, kCannotWrite};
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) return {false, kCannotWrite};
    return {true, {}};
}

}  // namespace platform::text
