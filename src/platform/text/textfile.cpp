#include "platform/text/textfile.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <system_error>

#include "platform/text/byte_scan.h"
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
constexpr const char* kNulInLine = "行の中に NUL 文字があります";
constexpr const char* kLinkLoop = "リンクが循環しているか、たどれないリンクです";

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
        case ELOOP:
            return kLinkLoop;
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

std::int64_t nanoseconds(const timespec& t) { return static_cast<std::int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec; }

FileIdentity identityOf(const struct stat& st) {
    return {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
            static_cast<std::uint64_t>(st.st_size), nanoseconds(st.st_mtim), nanoseconds(st.st_ctim)};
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

// A rewritten file stays its owner's and its group's where this user may give it to them (root
// may; a member of the group may keep the group); otherwise it becomes this user's, as any file
// this user writes anew. Ownership is never worth failing a write for.
void keepOwner(int fd, const struct stat& old) {
    struct stat now {};
    if (::fstat(fd, &now) != 0 || (now.st_uid == old.st_uid && now.st_gid == old.st_gid)) return;
    passFileCallGate("fchown");
    if (::fchown(fd, old.st_uid, old.st_gid) == 0 || now.st_gid == old.st_gid) return;
    passFileCallGate("fchown");
    (void)::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
}

std::chrono::milliseconds gFolderLockPatience = kFolderLockPatience;

// The folder a path lies in, "." for a bare name.
fs::path folderOf(const fs::path& path) { return path.has_parent_path() ? path.parent_path() : fs::path("."); }

// The new text, whole on the disk under a name no one could have prepared, takes the target's
// place; the temporary file is readable by the owner alone until its text is whole.
WriteResult replaceWithBytes(const fs::path& target, const std::string& bytes, const BeforeReplace& beforeReplace,
                             const FolderLock* heldLock) {
    std::error_code ec;
    if (fs::is_directory(target, ec)) return {false, kIsFolder};
    if (isReadOnlyFile(target)) return {false, kReadOnlyReason};
    // Held until the temporary file has taken the target's place or is gone again.
    FolderLock lock;
    if (!heldLock && lockFolderForWrite(lock, folderOf(target)) == LockState::HeldElsewhere)
        return {false, kFolderBusyReason};

    // The permissions, owner and group of the file being replaced, or those of a new file.
    mode_t mode = newFileMode();
    struct stat old {};
    const bool replacing = ::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode);
    if (replacing) mode = old.st_mode & 07777;

    const TemporaryFile created = createTemporaryBeside(target);
    if (created.fd < 0) return {false, writeErrorReason(created.error)};
    Fd fd(created.fd);
    const fs::path& tmp = created.path;
    auto fail = [&](int err) {
        ::unlink(tmp.c_str());
        return WriteResult{false, writeErrorReason(err)};
    };
    passFileCallGate("write");
    int err = writeAll(fd.get(), bytes);
    // The disk may refuse the bytes only here (a full disk, a quota).
    if (!err) passFileCallGate("fsync");
    if (!err && ::fsync(fd.get()) != 0) err = errno;
    if (!err && replacing) keepOwner(fd.get(), old);
    if (!err) passFileCallGate("fchmod");
    if (!err && ::fchmod(fd.get(), mode) != 0) err = errno;
    if (!err) passFileCallGate("close");
    if (const int closed = fd.close(); !err) err = closed;
    if (err) return fail(err);

    if (beforeReplace.run) {
        WriteResult before = beforeReplace.run(tmp);
        if (!before.ok) {
            ::unlink(tmp.c_str());
            return before;
        }
    }
    passFileCallGate("rename");
    if (::rename(tmp.c_str(), target.c_str()) != 0) {
        const int renameError = errno;
        // What ran before the replace is put back while the new file still shows how far it got.
        if (beforeReplace.undo) beforeReplace.undo();
        // The folder is there, the new file is not: something that does not respect the folder's
        // lock took it away.
        struct stat st {};
        if (renameError == ENOENT && ::lstat(tmp.c_str(), &st) != 0 && errno == ENOENT &&
            fs::is_directory(folderOf(target), ec))
            return {false, kTemporaryGoneReason};
        return fail(renameError);
    }
    syncFolder(target.parent_path());
    return {true, {}};
}

FileCallGate gFileCallGate = nullptr;

// Whether a name is that of a temporary file of a write: the prefix, six characters that mkostemp
// chose, and the suffix.
bool isTemporaryName(std::string_view name, std::string_view prefix, std::string_view suffix) {
    if (name.size() != prefix.size() + 6 + suffix.size() || !name.starts_with(prefix) || !name.ends_with(suffix))
        return false;
    const std::string_view random = name.substr(prefix.size(), 6);
    return std::all_of(random.begin(), random.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    });
}

constexpr std::string_view kEarlierTemporaryInfix = ".tmp";
constexpr std::size_t kEarlierTemporaryTail = kEarlierTemporaryInfix.size() + 6;

bool isEarlierTemporaryOfAny(std::string_view name, std::span<const std::string_view> targets) {
    return std::ranges::any_of(targets, [&](std::string_view t) { return isEarlierTemporaryOf(name, t); });
}

}  // namespace

TemporaryFile createTemporaryBeside(const fs::path& target, std::string_view suffix) {
    passFileCallGate("create");
    TemporaryFile made;
    std::string name = (target.parent_path() / (std::string(kTemporaryPrefix) + "XXXXXX")).string();
    name += suffix;
    made.fd = ::mkostemps(name.data(), static_cast<int>(suffix.size()), O_CLOEXEC | O_NOFOLLOW);
    if (made.fd < 0) made.error = errno;
    else made.path = name;
    return made;
}

bool isTemporaryName(std::string_view name, std::string_view suffix) {
    return isTemporaryName(name, kTemporaryPrefix, suffix);
}

bool isEarlierTemporaryOf(std::string_view name, std::string_view target) {
    return name.size() == target.size() + kEarlierTemporaryTail && name.starts_with(target) &&
           isTemporaryName(name.substr(target.size()), kEarlierTemporaryInfix, "");
}

void syncFolder(const fs::path& folder) {
    passFileCallGate("fsync folder");
    // Some file systems cannot sync a folder; the renames then are as safe as that system makes
    // them, and the write has still succeeded.
    const Fd fd(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() >= 0) (void)::fsync(fd.get());
}

void setFileCallGate(FileCallGate gate) { gFileCallGate = gate; }

LockState lockFolderForWrite(FolderLock& lock, const fs::path& folder) { return lock.acquire(folder, gFolderLockPatience); }

void setFolderLockPatience(std::chrono::milliseconds patience) { gFolderLockPatience = patience; }

int passFileCallGate(const char* call) { return gFileCallGate ? gFileCallGate(call) : 0; }

std::vector<std::string> leftoverNames(const fs::path& folder, std::span<const std::string_view> ours) {
    std::vector<std::string> names;
    DIR* d = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!d) return names;
    // A folder of drawings holds thousands of names: each is looked at by its name alone.
    while (const dirent* e = ::readdir(d)) {
        const std::string_view n = e->d_name;
        if (n.starts_with(kTemporaryPrefix) || isEarlierTemporaryOfAny(n, ours)) names.emplace_back(n);
    }
    ::closedir(d);
    return names;
}

LeftoversCleaned cleanLeftovers(const fs::path& folder, const std::vector<std::string>& names,
                                std::span<const std::string_view> ours, bool locked) {
    LeftoversCleaned cleaned;
    for (const std::string& n : names) {
        const fs::path path = folder / n;
        if (isTemporaryName(n, kTemporaryPrefix, kTemporarySuffix)) {
            // Under the folder's lock, a write of ours that was cut short: its target still holds
            // the text it had, whole. unlink takes a link away as a link and leaves a folder alone.
            if (locked && ::unlink(path.c_str()) == 0) cleaned.changed = true;
            continue;
        }
        if (!isEarlierTemporaryOfAny(n, ours)) continue;
        struct stat st {};
        // Empty, it was made and never filled.
        if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size == 0) continue;
        const fs::path target = folder / n.substr(0, n.size() - kEarlierTemporaryTail);
        struct stat t {};
        // The only copy of the file: a write was cut short after the old file had moved away.
        // Where the target is in place, the leftover may be anyone's and stays.
        if (::lstat(target.c_str(), &t) != 0 && errno == ENOENT && ::rename(path.c_str(), target.c_str()) == 0) {
            cleaned.recovered.push_back(target);
            cleaned.changed = true;
        }
    }
    return cleaned;
}

std::vector<fs::path> removeLeftoverTemporaries(const fs::path& folder, std::span<const std::string_view> ours) {
    FolderLock lock;
    const LockState state = lock.acquire(folder);
    // Another instance writes there: its files are not leftovers. The next start looks again.
    if (state == LockState::HeldElsewhere) return {};
    LeftoversCleaned cleaned = cleanLeftovers(folder, leftoverNames(folder, ours), ours, state == LockState::Taken);
    if (cleaned.changed) syncFolder(folder);
    return std::move(cleaned.recovered);
}

std::optional<FileIdentity> fileIdentity(const fs::path& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return std::nullopt;
    return identityOf(st);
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
    // Taken before the bytes: a change while they are read makes the file differ from it.
    result.identity = identityOf(st);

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

Decoded decodeFileText(std::string_view bytes) {
    // A NUL is no character of any text we read: it reads as an undecodable byte does, so that
    // it is named and never written back.
    return fromCp932(bytes, NulBytes::Unreadable);
}

bool holdsLineBreak(std::string_view text) {
    return text.find('\n') != std::string_view::npos || text.find('\r') != std::string_view::npos;
}

// The place of the first CR or LF at or after `at`, or the text's size. Most lines are short: their
// first bytes are looked through eight at a time, and the rest of a long line is searched by
// memchr, for each kind of line end.
inline std::size_t LineWalk::nextBreak(std::size_t at) {
    const std::size_t size = text_.size();
    for (const std::size_t words = std::min(size, at + 32); at + 8 <= words; at += 8) {
        const std::uint64_t w = eightBytes(text_.data() + at);
        if (const std::uint64_t breaks = bytesEqual(w, '\n') | bytesEqual(w, '\r')) return at + firstMarked(breaks);
    }
    if (size - at < 8) {
        while (at < size && text_[at] != '\n' && text_[at] != '\r') ++at;
        return at;
    }
    const auto find = [&](char c) {
        const void* found = std::memchr(text_.data() + at, c, size - at);
        return found ? static_cast<std::size_t>(static_cast<const char*>(found) - text_.data()) : size;
    };
    if (lf_ < at) lf_ = find('\n');
    if (cr_ < at) cr_ = find('\r');
    return std::min(lf_, cr_);
}

bool LineWalk::next(std::string_view& line) {
    const std::size_t size = text_.size();
    if (at_ >= size) return false;
    const std::size_t end = nextBreak(at_);
    line = text_.substr(at_, end - at_);
    at_ = end + 1;
    if (end < size && text_[end] == '\r') {
        // CRs that an LF follows end the line together with it.
        if (crRunEnd_ <= end) {
            crRunEnd_ = end;
            while (crRunEnd_ < size && text_[crRunEnd_] == '\r') ++crRunEnd_;
        }
        if (crRunEnd_ < size && text_[crRunEnd_] == '\n') at_ = crRunEnd_ + 1;
    }
    return true;
}

std::vector<std::string> splitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::string_view line;
    for (LineWalk walk(text); walk.next(line);) lines.emplace_back(line);
    return lines;
}

ReadResult readCp932Lines(const fs::path& path) {
    ReadResult result;
    BytesRead read = readFileBytes(path);
    if (!read.ok) {
        result.error = std::move(read.error);
        return result;
    }
    // A text editor may have saved the file with a UTF-8 byte-order mark: it is no part of the
    // first line.
    std::string_view bytes = read.bytes;
    if (bytes.starts_with(kUtf8ByteOrderMark)) bytes.remove_prefix(kUtf8ByteOrderMark.size());
    Decoded decoded = decodeFileText(bytes);
    result.ok = true;
    result.lines = splitLines(decoded.text);
    result.hadInvalidBytes = decoded.hadInvalidBytes;
    return result;
}

ReadResult readRewritableCp932Lines(const fs::path& path) {
    ReadResult result = readCp932Lines(path);
    std::erase_if(result.lines, [](const std::string& line) { return !canEncodeCp932(line); });
    return result;
}

Cp932Lines Cp932Lines::encode(const std::vector<std::string>& lines) {
    Cp932Lines encoded;
    std::size_t bytes = 0;
    for (const std::string& line : lines) {
        // A line break inside a line would make two lines of it, the second one read as a
        // line of its own (a key line, say).
        if (holdsLineBreak(line)) {
            encoded.error_ = kLineBreakInLine;
            return encoded;
        }
        // A NUL reads back as an undecodable byte: it is never written.
        if (line.find('\0') != std::string::npos) {
            encoded.error_ = kNulInLine;
            return encoded;
        }
        bytes += line.size() + 2;
    }
    // Each line converted straight into the file's bytes, which no character makes longer.
    encoded.bytes_.reserve(bytes);
    try {
        for (const std::string& line : lines) {
            appendCp932(encoded.bytes_, line);
            encoded.bytes_ += "\r\n";
        }
    } catch (const EncodeError& e) {
        encoded.bytes_.clear();
        encoded.error_ = unencodableMessage(e);
    }
    return encoded;
}

void Cp932Lines::replaceLine(std::size_t index, const std::string& line) {
    if (!ok()) return;
    const Cp932Lines replacement = encode({line});
    if (!replacement.ok()) {
        error_ = replacement.error_;
        return;
    }
    // Every line ends in CR LF, and no byte of code page 932 but a line end's is CR or LF.
    auto lineEnd = [&](std::size_t from) {
        const std::size_t end = bytes_.find("\r\n", from);
        if (end == std::string::npos)
            throw std::out_of_range("Cp932Lines::replaceLine: no line " + std::to_string(index));
        return end + 2;
    };
    std::size_t begin = 0;
    for (std::size_t i = 0; i < index; ++i) begin = lineEnd(begin);
    bytes_.replace(begin, lineEnd(begin) - begin, replacement.bytes_);
}

WriteResult writeCp932Lines(const fs::path& path, const std::vector<std::string>& lines,
                            const BeforeReplace& beforeReplace) {
    return writeConvertedLines(path, Cp932Lines::encode(lines), beforeReplace);
}

WriteResult writeConvertedLines(const fs::path& path, const Cp932Lines& lines, const BeforeReplace& beforeReplace,
                                const FolderLock* heldLock) {
    if (!lines.ok()) return {false, lines.error()};
    return replaceWithBytes(path, lines.bytes(), beforeReplace, heldLock);
}

WriteResult writeCp932Text(const fs::path& path, const std::string& utf8) {
    std::string bytes;
    try {
        bytes = toCp932(utf8);
    } catch (const EncodeError& e) {
        return {false, unencodableMessage(e)};
    }
    return replaceWithBytes(path, bytes, {}, nullptr);
}

WriteResult appendCp932Line(const fs::path& path, const std::string& line, const FolderLock* heldLock) {
    if (holdsLineBreak(line)) return {false, kLineBreakInLine};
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
    return replaceWithBytes(path, bytes + added, {}, heldLock);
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
        case ELOOP:
            return kLinkLoop;
        case EISDIR:
            return kIsFolder;
        case EIO:
            return "ディスクの読み書きに失敗しました";
        default:
            return std::string(kCannotWrite) + "（エラー番号 " + std::to_string(err) + "）";
    }
}

}  // namespace platform::text
