#include "writer/backups.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <system_error>

namespace pelko {

namespace fs = std::filesystem;
namespace text = platform::text;

namespace {

// The marker of a rotation under way: ".k<n>" when it keeps the old backup n (a full chain), ".g<n>"
// when slot n was the gap the move fills.
std::string markerSuffix(bool keeps, int slot) { return (keeps ? ".k" : ".g") + std::to_string(slot); }

std::optional<std::pair<bool, int>> markerOf(const std::string& name) {
    for (int slot = 0; slot < kBackupCount; ++slot)
        for (bool keeps : {true, false})
            if (text::isTemporaryName(name, markerSuffix(keeps, slot))) return std::pair{keeps, slot};
    return std::nullopt;
}

struct FileId {
    dev_t dev = 0;
    ino_t ino = 0;
    bool operator==(const FileId&) const = default;
};

std::optional<FileId> idOf(const fs::path& p) {
    struct stat st {};
    if (::lstat(p.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    return FileId{st.st_dev, st.st_ino};
}

bool sameBytes(const fs::path& a, const fs::path& b) {
    const text::BytesRead x = text::readFileBytes(a), y = text::readFileBytes(b);
    return x.ok && y.ok && x.bytes == y.bytes;
}

bool taken(const fs::path& p) {
    struct stat st {};
    return ::lstat(p.c_str(), &st) == 0 || errno != ENOENT;
}

// A new name for the file in its folder: a hard link under a temporary name, or where the file
// system has none, a copy with the file's permissions and times. The file itself stays. The errno
// of a failure, 0 when made.
int duplicate(const fs::path& from, fs::path& made) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        // mkostemp picks a name no one holds; the link takes it once it is free again, and a name
        // planted in between only makes the link fail (link never follows or replaces).
        const text::TemporaryFile name = text::createTemporaryBeside(from);
        if (name.fd < 0) return name.error;
        ::close(name.fd);
        text::passFileCallGate("unlink");
        ::unlink(name.path.c_str());
        text::passFileCallGate("link");
        if (::link(from.c_str(), name.path.c_str()) == 0) {
            made = name.path;
            return 0;
        }
        if (errno == EEXIST) continue;
        if (errno != EPERM && errno != EOPNOTSUPP && errno != EMLINK && errno != ENOSYS) return errno;
        break;
    }
    // No hard links here: a copy.
    const text::BytesRead read = text::readFileBytes(from);
    struct stat st {};
    if (!read.ok || ::stat(from.c_str(), &st) != 0) return EIO;
    const text::TemporaryFile copy = text::createTemporaryBeside(from);
    if (copy.fd < 0) return copy.error;
    int err = 0;
    text::passFileCallGate("write");
    for (std::size_t done = 0; !err && done < read.bytes.size();) {
        const ssize_t n = ::write(copy.fd, read.bytes.data() + done, read.bytes.size() - done);
        if (n > 0) done += static_cast<std::size_t>(n);
        else if (n == 0) err = ENOSPC;
        else if (errno != EINTR) err = errno;
    }
    text::passFileCallGate("fsync");
    if (!err && ::fsync(copy.fd) != 0) err = errno;
    text::passFileCallGate("fchmod");
    if (!err && ::fchmod(copy.fd, st.st_mode & 07777) != 0) err = errno;
    const timespec times[2] = {st.st_atim, st.st_mtim};
    if (!err) (void)::futimens(copy.fd, times);
    text::passFileCallGate("close");
    if (::close(copy.fd) != 0 && !err) err = errno;
    if (err) {
        ::unlink(copy.path.c_str());
        return err;
    }
    made = copy.path;
    return 0;
}

// "to" becomes a second name of "from" (or a copy of it) in one rename: at no moment is either
// name missing.
int copyOver(const fs::path& from, const fs::path& to) {
    fs::path made;
    if (const int err = duplicate(from, made)) return err;
    text::passFileCallGate("rename");
    if (::rename(made.c_str(), to.c_str()) != 0) {
        const int err = errno;
        ::unlink(made.c_str());
        return err;
    }
    return 0;
}

fs::path slot(const fs::path& dir, int n) { return n < 0 ? dir / kJwWinJwf : dir / JwfBackupName(n); }

// Puts back a move that filled slots top down to `from` (each a second name of the one below):
// each of them again takes the file above it, and the top slot its old file (kept under the
// marker) or its gap. The marker goes last, so that a kill in between leaves it for the next
// start to finish the same way; a step that fails stops there for the same reason, since the
// marker may then be the only copy of the oldest backup.
void putBack(const fs::path& dir, int from, int top, const fs::path& marker, bool keeps) {
    for (int j = from; j < top; ++j)
        if (copyOver(slot(dir, j + 1), slot(dir, j)) != 0) return;
    if (from <= top) {
        text::passFileCallGate(keeps ? "rename" : "unlink");
        if (keeps) {
            if (::rename(marker.c_str(), slot(dir, top).c_str()) != 0) return;
        } else {
            ::unlink(slot(dir, top).c_str());
        }
    }
    text::passFileCallGate("unlink");
    ::unlink(marker.c_str());
    text::syncFolder(dir);
}

// An earlier version set the oldest backup aside as ".n_jw_win.jwf.tmpXXXXXX" while it rotated.
void recoverOldAside(const fs::path& dir, const std::string& name) {
    for (int n = 0; n < kBackupCount; ++n) {
        const std::string prefix = "." + JwfBackupName(n);
        if (name.size() != prefix.size() + 10 || !name.starts_with(prefix) || name.substr(prefix.size(), 4) != ".tmp")
            continue;
        const fs::path aside = dir / name;
        const auto id = idOf(aside);
        if (!id) return;
        const text::BytesRead bytes = text::readFileBytes(aside);
        if (!taken(slot(dir, n))) {
            if (!bytes.ok || !bytes.bytes.empty()) (void)::rename(aside.c_str(), slot(dir, n).c_str());
            else ::unlink(aside.c_str());
            return;
        }
        // Empty (made, never filled) or another name of a file of the chain: nothing is lost.
        bool twin = bytes.ok && bytes.bytes.empty();
        for (int i = -1; i < kBackupCount && !twin; ++i)
            twin = idOf(slot(dir, i)) == id || sameBytes(slot(dir, i), aside);
        if (twin) ::unlink(aside.c_str());
        return;
    }
}

}  // namespace

std::string JwfBackupName(int n) { return std::to_string(n) + "_" + kJwWinJwf; }

int JwfBackupFirstFree(const fs::path& dir) {
    for (int n = 0; n < kBackupCount; ++n) {
        std::error_code ec;
        if (!fs::exists(dir / JwfBackupName(n), ec)) return n;
    }
    return -1;
}

JwfBackupRotate::JwfBackupRotate(fs::path dir) : dir_(std::move(dir)) {}

JwfBackupRotate::~JwfBackupRotate() {
    if (!settled_) undo();
}

bool JwfBackupRotate::run() {
    // The first gap among backups 0 to 8 absorbs the shift; with none, backup 9 gives way.
    int n = 9;
    for (int i = 0; i < 9; ++i) {
        std::error_code ec;
        if (!fs::exists(dir_ / JwfBackupName(i), ec)) {
            n = i;
            break;
        }
    }
    // A folder under a backup's name can neither move nor be replaced by a file: nothing moves,
    // and the user learns which one is in the way.
    for (int i = 0; i <= n; ++i) {
        std::error_code ec;
        if (!fs::is_directory(dir_ / JwfBackupName(i), ec)) continue;
        error_ = "バックアップの " + JwfBackupName(i) + " がフォルダーなので、" + kJwWinJwf +
                 " をバックアップに回せません。このフォルダーを移すか名前を変えてから、もう一度書き出してください。";
        return false;
    }
    auto fail = [&](const fs::path& to, int err) {
        error_ = to.filename().string() + ": " + text::writeErrorReason(err);
        undo();
        return false;
    };

    // The marker: the oldest backup kept under a second name, or an empty file naming the gap.
    top_ = n;
    done_ = n + 1;
    const fs::path oldest = slot(dir_, n);
    const bool keeps = taken(oldest);
    if (keeps) {
        fs::path made;
        if (const int err = duplicate(oldest, made)) return fail(oldest, err);
        const fs::path marker = made.parent_path() / (made.stem().string() + markerSuffix(true, n));
        text::passFileCallGate("rename");
        if (::rename(made.c_str(), marker.c_str()) != 0) {
            const int err = errno;
            ::unlink(made.c_str());
            return fail(oldest, err);
        }
        marker_ = marker;
    } else {
        const text::TemporaryFile made = text::createTemporaryBeside(oldest, markerSuffix(false, n));
        if (made.fd < 0) return fail(oldest, made.error);
        ::close(made.fd);
        marker_ = made.path;
    }
    settled_ = false;
    text::syncFolder(dir_);

    for (int i = n; i >= 0; --i) {
        if (const int err = copyOver(slot(dir_, i - 1), slot(dir_, i))) return fail(slot(dir_, i), err);
        done_ = i;
    }
    // The chain is durable before the new file takes the old one's name.
    text::syncFolder(dir_);
    return true;
}

void JwfBackupRotate::undo() {
    if (!settled_ && !marker_.empty()) {
        const bool keeps = markerOf(marker_.filename().string()).value_or(std::pair{false, 0}).first;
        putBack(dir_, done_, top_, marker_, keeps);
    }
    marker_.clear();
    settled_ = true;
}

void JwfBackupRotate::keep() {
    if (!settled_ && !marker_.empty()) {
        text::passFileCallGate("unlink");
        ::unlink(marker_.c_str());
    }
    marker_.clear();
    settled_ = true;
}

platform::text::WriteResult JwfCommit(const fs::path& target, const std::vector<std::string>& lines,
                                      bool rotateBackups) {
    // A read-only file is neither replaced nor moved into the backups.
    if (text::isReadOnlyFile(target)) return {false, text::kReadOnlyReason};
    if (!rotateBackups) return text::writeCp932Lines(target, lines);

    // The new text goes to disk first; only then does the chain move and the file take its name.
    JwfBackupRotate rotation(target.parent_path());
    auto written = text::writeCp932Lines(target, lines, [&]() -> text::WriteResult {
        if (!rotation.run()) return {false, rotation.error()};
        return {true, {}};
    });
    if (!written.ok) {
        rotation.undo();
        return written;
    }
    rotation.keep();
    return {true, {}};
}

std::vector<fs::path> JwfRecoverRotation(const fs::path& dir) {
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        names.push_back(it->path().filename().string());
    for (const std::string& name : names) {
        const auto marker = markerOf(name);
        if (!marker) {
            recoverOldAside(dir, name);
            continue;
        }
        const auto [keeps, top] = *marker;
        // Where the move stopped, two neighbouring names hold one file (the same bytes, where it
        // was copied); with none, the move either never began or had ended (the new file in
        // place), and only the marker is left over. Putting back only ever replaces a name whose
        // text another name holds at that moment, so even neighbours that were alike before the
        // move lose nothing by it.
        int stopped = top + 1;
        for (const bool sameFile : {true, false}) {
            for (int i = 0; i <= top && stopped > top; ++i) {
                const auto below = idOf(slot(dir, i - 1));
                if (!below || !idOf(slot(dir, i))) continue;
                if (sameFile ? below == idOf(slot(dir, i)) : sameBytes(slot(dir, i - 1), slot(dir, i))) stopped = i;
            }
        }
        putBack(dir, stopped, top, dir / name, keeps);
    }
    return text::removeLeftoverTemporaries(dir);
}

}  // namespace pelko
