#include "platform/text/textfile.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "platform/text/cp932.h"

namespace platform::text {
namespace fs = std::filesystem;
namespace {

constexpr const char* kNotFound = "ファイルが見つかりません";
constexpr const char* kIsFolder = "フォルダーです";
constexpr const char* kNotRegular = "通常のファイルではありません（パイプやデバイスは読みません）";
constexpr const char* kTooLarge = "ファイルが大きすぎます（読めるのは 16 MB まで）";
constexpr const char* kCannotRead = "読み込めません";
constexpr const char* kCannotWrite = "書き込めません";
constexpr const char* kLineBreakInLine = "行の中に改行があります";

// Closes a descriptor when it goes out of scope.
class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    // Closes now; the errno of a failed close, or 0.
    int close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) != 0 ? errno : 0;
    }

private:
    int fd_;
};

std::string readErrorReason(int err) {
    switch (err) {
        case ENOENT:
            return kNotFound;
        case EISDIR:
            return kIsFolder;
        case EACCES:
        case EPERM:
            return "読み込みの権限がありません";
        default:
            return kCannotRead;
    }
}

// Why a file of this kind and size is not read, or "".
std::string refusalOf(const struct stat& st) {
    if (S_ISDIR(st.st_mode)) return kIsFolder;
    if (!S_ISREG(st.st_mode)) return kNotRegular;
    if (static_cast<std::uintmax_t>(st.st_size) > kMaxReadBytes) return kTooLarge;
    return {};
}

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

std::string unencodableMessage(const EncodeError& e) {
    return "Shift-JIS で書けない文字があります: 「" + e.character() + "」";
}

// The permissions a file created now gets: what open(…, 0666) leaves after the umask.
mode_t newFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// The new text, whole on the disk under a name no one could have prepared, takes the target's
// place; the temporary file is readable by the owner alone until its text is whole.
WriteResult replaceWithBytes(const fs::path& target, const std::string& bytes, const BeforeReplace& beforeReplace) {
    std::error_code ec;
    if (fs::is_directory(target, ec)) return {false, kIsFolder};
    if (isReadOnlyFile(target)) return {false, kReadOnlyReason};

    // The permissions of the file being replaced, or those of a new file.
    mode_t mode = newFileMode();
    if (struct stat old {}; ::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode)) mode = old.st_mode & 07777;

    const TemporaryFile created = createTemporaryBeside(target);
    if (created.fd < 0) return {false, writeErrorReason(created.error)};
    Fd fd(created.fd);
    const fs::path& tmp = created.path;
    auto fail = [&](int err) {
        ::unlink(tmp.c_str());
        return WriteResult{false, writeErrorReason(err)};
    };
    int err = writeAll(fd.get(), bytes);
    // The disk may refuse the bytes only here (a full disk, a quota).
    if (!err && ::fsync(fd.get()) != 0) err = errno;
    if (!err && ::fchmod(fd.get(), mode) != 0) err = errno;
    if (const int closed = fd.close(); !err) err = closed;
    if (err) return fail(err);

    if (beforeReplace) {
        WriteResult before = beforeReplace();
        if (!before.ok) {
            ::unlink(tmp.c_str());
            return before;
        }
    }
    if (::rename(tmp.c_str(), target.c_str()) != 0) return fail(errno);
    return {true, {}};
}

}  // namespace

TemporaryFile createTemporaryBeside(const fs::path& target) {
    TemporaryFile made;
    std::string name = target.string() + ".tmpXXXXXX";
    made.fd = ::mkostemp(name.data(), O_CLOEXEC | O_NOFOLLOW);
    if (made.fd < 0) made.error = errno;
    else made.path = name;
    return made;
}

BytesRead readFileBytes(const fs::path& path) {
    BytesRead result;
    // A FIFO or device is turned away before it is opened at all; the check after the opening
    // catches one put in the file's place in between.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        result.error = readErrorReason(errno);
        return result;
    }
    if (result.error = refusalOf(st); !result.error.empty()) return result;
    Fd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0) {
        result.error = readErrorReason(errno);
        return result;
    }
    if (::fstat(fd.get(), &st) != 0) {
        result.error = readErrorReason(errno);
        return result;
    }
    if (result.error = refusalOf(st); !result.error.empty()) return result;

    // The file may still grow while it is read: never more than the limit is taken.
    std::string bytes(static_cast<std::size_t>(st.st_size) + 1, '\0');
    std::size_t have = 0;
    for (;;) {
        if (have == bytes.size()) {
            if (bytes.size() > kMaxReadBytes) {
                result.error = kTooLarge;
                return result;
            }
            bytes.resize(std::min<std::size_t>(bytes.size() * 2, kMaxReadBytes + 1));
        }
        const ssize_t n = ::read(fd.get(), bytes.data() + have, bytes.size() - have);
        if (n < 0) {
            if (errno == EINTR) continue;
            result.error = readErrorReason(errno);
            return result;
        }
        if (n == 0) break;
        have += static_cast<std::size_t>(n);
    }
    bytes.resize(have);
    result.ok = true;
    result.bytes = std::move(bytes);
    return result;
}

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t at = text.find_first_of("\r\n", start);
        if (at == std::string::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        std::size_t next = at + 1;
        if (text[at] == '\r') {
            // CRs that an LF follows end the line together with it.
            std::size_t lf = at;
            while (lf < text.size() && text[lf] == '\r') ++lf;
            if (lf < text.size() && text[lf] == '\n') next = lf + 1;
        }
        lines.push_back(text.substr(start, at - start));
        start = next;
    }
    return lines;
}

ReadResult readCp932Lines(const fs::path& path) {
    ReadResult result;
    BytesRead read = readFileBytes(path);
    if (!read.ok) {
        result.error = std::move(read.error);
        return result;
    }
    Decoded decoded = fromCp932(read.bytes);
    result.ok = true;
    result.lines = splitLines(decoded.text);
    result.hadInvalidBytes = decoded.hadInvalidBytes;
    return result;
}

WriteResult writeCp932Lines(const fs::path& path, const std::vector<std::string>& lines,
                            const BeforeReplace& beforeReplace) {
    std::string joined;
    for (const std::string& line : lines) {
        // A line break inside a line would make two lines of it, the second one read as a
        // line of its own (a key line, say).
        if (line.find_first_of("\r\n") != std::string::npos) return {false, kLineBreakInLine};
        joined += line;
        joined += "\r\n";
    }
    std::string bytes;
    try {
        bytes = toCp932(joined);
    } catch (const EncodeError& e) {
        return {false, unencodableMessage(e)};
    }
    return replaceWithBytes(path, bytes, beforeReplace);
}

WriteResult writeCp932Text(const fs::path& path, const std::string& utf8) {
    std::string bytes;
    try {
        bytes = toCp932(utf8);
    } catch (const EncodeError& e) {
        return {false, unencodableMessage(e)};
    }
    return replaceWithBytes(path, bytes, {});
}

WriteResult appendCp932Line(const fs::path& path, const std::string& line) {
    if (line.find_first_of("\r\n") != std::string::npos) return {false, kLineBreakInLine};
    std::string added;
    try {
        added = toCp932(line) + "\r\n";
    } catch (const EncodeError& e) {
        return {false, unencodableMessage(e)};
    }
    std::error_code ec;
    if (fs::is_directory(path, ec)) return {false, kIsFolder};
    if (isReadOnlyFile(path)) return {false, kReadOnlyReason};
    std::string bytes;
    if (fs::symlink_status(path, ec).type() != fs::file_type::not_found) {
        BytesRead read = readFileBytes(path);
        if (!read.ok) return {false, read.error};
        bytes = std::move(read.bytes);
    }
    if (!bytes.empty() && bytes.back() != '\n' && bytes.back() != '\r') bytes += "\r\n";
    return replaceWithBytes(path, bytes + added, {});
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
