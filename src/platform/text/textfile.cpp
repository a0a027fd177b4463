#include "platform/text/textfile.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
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

// Writes the bytes whole; the errno of the failure, 0 when every byte was written.
int writeAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (n == 0) return ENOSPC;
        done += static_cast<std::size_t>(n);
    }
    return 0;
}

// Writes the bytes to the file (flags O_TRUNC or O_APPEND) and waits until they are on the
// disk, where a full disk or a quota may only show; the errno of the failure, or 0.
int writeFileBytes(const fs::path& path, const std::string& bytes, int flags) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | flags, 0666);
    if (fd < 0) return errno;
    int err = writeAll(fd, bytes);
    // EINVAL: a pipe or device file that has nothing to flush.
    if (!err && ::fsync(fd) != 0 && errno != EINVAL) err = errno;
    if (::close(fd) != 0 && !err) err = errno;
    return err;
}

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
    if (isReadOnlyFile(target)) return {false, kReadOnlyReason};

    // The old file is replaced only once the whole new text is on the disk.
    const fs::path tmp = temporaryBeside(target);
    if (const int err = writeFileBytes(tmp, bytes, O_TRUNC)) {
        fs::remove(tmp, ec);
        return {false, writeErrorReason(err)};
    }
    // Keep the permissions of the file being replaced.
    const fs::file_status old = fs::status(target, ec);
    if (!ec && fs::exists(old)) fs::permissions(tmp, old.permissions(), ec);

    if (::rename(tmp.c_str(), target.c_str()) != 0) {
        const int err = errno;
        fs::remove(tmp, ec);
        return {false, writeErrorReason(err)};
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
    if (isReadOnlyFile(path)) return {false, kReadOnlyReason};
    {
        std::ifstream in(path, std::ios::binary | std::ios::ate);
        if (in && in.tellg() > 0) {
            in.seekg(-1, std::ios::end);
            const int last = in.get();
            if (last != '\n' && last != '\r') bytes.insert(0, "\r\n");
        }
    }
    if (const int err = writeFileBytes(path, bytes, O_APPEND)) return {false, writeErrorReason(err)};
    return {true, {}};
}

bool isReadOnlyFile(const fs::path& path) {
    std::error_code ec;
    const fs::file_status st = fs::status(path, ec);
    if (ec || !fs::is_regular_file(st)) return false;
    // The owner's write permission is what a user takes away to protect a file; access()
    // answers for files of other owners.
    return (st.permissions() & fs::perms::owner_write) == fs::perms::none || ::access(path.c_str(), W_OK) != 0;
}

std::string writeErrorReason(int err) {
    switch (err) {
        case ENOSPC:
        case EDQUOT:
            return "ディスクの空きがありません";
        case EROFS:
            return kReadOnlyReason;
        case EACCES:
        case EPERM:
            return "書き込みの権限がありません";
        case EFBIG:
            return "ファイルが大きすぎます";
        case ENOENT:
        case ENOTDIR:
            return "フォルダーが見つかりません";
        case ENAMETOOLONG:
            return "名前が長すぎます";
        case EIO:
            return "ディスクの読み書きに失敗しました";
        default:
            return std::string(kCannotWrite) + "（エラー番号 " + std::to_string(err) + "）";
    }
}

}  // namespace platform::text
