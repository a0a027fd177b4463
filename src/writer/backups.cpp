#include "writer/backups.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <iterator>
#include <map>
#include <optional>
#include <system_error>

#include "platform/text/folder_lock.h"

namespace pelko {

namespace fs = std::filesystem;
namespace text = platform::text;

namespace {

fs::path slot(const fs::path& dir, int n) { return n < 0 ? dir / kJwWinJwf : dir / JwfBackupName(n); }

// Where a rotation stands, recorded in its marker's name, ".pelko-XXXXXX" and then
//   ".k<top>s<step>" (a full chain: the marker keeps the old backup of slot top) or
//   ".g<top>s<step>" (slot top was the gap the move fills): the slots above step hold their new
//     file (each a second name of the one below it was), those below it their old one, and slot
//     step is being moved (it holds either). Putting a move back keeps the same record, from
//     the bottom up: the slots below step hold their old file again, those above not yet.
//   ".k<top>n<XXXXXX>" (or ".g…"): every slot holds its new file, and the new "jw_win.jwf" is
//     ".pelko-XXXXXX.tmp" until it takes its name.
// So the next start knows what to put back from the names alone, whatever the files hold.
struct Record {
    bool keeps = false;
    int top = 0;
    int step = 0;
    std::string newFile;  // the random part of the new file's name, once every slot has moved

    std::string suffix() const {
        return std::string(keeps ? ".k" : ".g") + std::to_string(top) +
               (newFile.empty() ? "s" + std::to_string(step) : "n" + newFile);
    }
};

constexpr std::size_t kRandomChars = 6;
constexpr std::size_t kMarkerStem = text::kTemporaryPrefix.size() + kRandomChars;  // ".pelko-XXXXXX"

std::optional<Record> recordOf(std::string_view name) {
    if (name.size() < kMarkerStem + 4 || !name.starts_with(text::kTemporaryPrefix)) return std::nullopt;
    std::string_view rest = name.substr(kMarkerStem);
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    if (rest[0] != '.' || (rest[1] != 'k' && rest[1] != 'g') || !digit(rest[2])) return std::nullopt;
    Record r{rest[1] == 'k', rest[2] - '0', 0, {}};
    if (rest.size() == 5 && rest[3] == 's' && digit(rest[4]) && rest[4] - '0' <= r.top) {
        r.step = rest[4] - '0';
    } else if (rest.size() == 4 + kRandomChars && rest[3] == 'n') {
        r.newFile = rest.substr(4);
    } else {
        return std::nullopt;
    }
    // The random part, as mkostemp chooses it.
    const std::string stem(name.substr(0, kMarkerStem));
    return text::isTemporaryName(stem, "") && (r.newFile.empty() || text::isTemporaryName(".pelko-" + r.newFile, ""))
               ? std::optional<Record>(r)
               : std::nullopt;
}

std::string newFileOf(const fs::path& newFile) {
    const std::string n = newFile.filename().string();
    return text::isTemporaryName(n, text::kTemporarySuffix) ? n.substr(text::kTemporaryPrefix.size(), kRandomChars)
                                                            : std::string();
}

struct FileId {
    dev_t dev = 0;
    ino_t ino = 0;
    bool operator==(const FileId&) const = default;
};

std::optional<FileId> idOf(const fs::path& p) {
    struct stat st {};
    if (::lstat(p.c_str(), &st) != 0) return std::nullopt;
    return FileId{st.st_dev, st.st_ino};
}

bool taken(const fs::path& p) {
    struct stat st {};
    return ::lstat(p.c_str(), &st) == 0 || errno != ENOENT;
}

// A new name for the file in its folder: a hard link under a temporary name, or where the file
// system has none, a copy with the file's permissions and times. The file itself stays (a link
// is linked as a link). The errno of a failure, 0 when made.
int duplicate(const fs::path& from, fs::path& made) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        // mkostemp picks a name no one holds; the link takes it once it is free again, and a name
        // planted in between only makes the link fail (link never follows or replaces).
        const text::TemporaryFile name = text::createTemporaryBeside(from);
        if (name.fd < 0) return name.error;
        ::close(name.fd);
        text::passFileCallGate("unlink");
        ::unlink(name.path.c_str());
        int err = text::passFileCallGate("link");
        if (err == 0) err = ::link(from.c_str(), name.path.c_str()) == 0 ? 0 : errno;
        if (err == 0) {
            made = name.path;
            return 0;
        }
        if (err == EEXIST) continue;
        if (err != EPERM && err != EOPNOTSUPP && err != EMLINK && err != ENOSYS) return err;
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
// name missing. Two names of one file already are.
int copyOver(const fs::path& from, const fs::path& to) {
    if (const auto id = idOf(from); id && id == idOf(to)) return 0;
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

// The marker of a rotation: its path and the record its name holds.
struct Marker {
    fs::path path;
    Record record;

    // The marker takes the name of a new record (one rename).
    bool note(const Record& next) {
        if (next.suffix() == record.suffix()) return true;
        const fs::path renamed = path.parent_path() / (path.filename().string().substr(0, kMarkerStem) + next.suffix());
        text::passFileCallGate("rename");
        if (::rename(path.c_str(), renamed.c_str()) != 0) return false;
        path = renamed;
        record = next;
        return true;
    }
};

// The errno of the call that just failed (never 0).
int lastError() { return errno != 0 ? errno : EIO; }

// Puts a move back from slot `from` up (the slots below it hold their old file): each slot again
// takes the file above it, and the top slot its old file (kept under the marker) or its gap. The
// marker records each step before it is taken and goes last, so that a kill in between leaves the
// next start to go on from there; a step that fails stops there, the marker kept, since it may
// hold the only copy of the oldest backup. 0 when everything is back, else the errno.
int putBack(const fs::path& dir, Marker& marker, int from) {
    const Record at = marker.record;
    for (int j = std::max(from, 0); j < at.top; ++j) {
        if (!marker.note({at.keeps, at.top, j, {}})) return lastError();
        // A slot taken away since (by hand) has no file to give back: the one below stays as it is.
        if (!taken(slot(dir, j + 1))) continue;
        if (const int err = copyOver(slot(dir, j + 1), slot(dir, j))) return err;
    }
    if (!marker.note({at.keeps, at.top, at.top, {}})) return lastError();
    if (at.keeps) {
        // Renaming onto a second name of the same file leaves both: the unlink below takes it.
        text::passFileCallGate("rename");
        if (::rename(marker.path.c_str(), slot(dir, at.top).c_str()) != 0) return lastError();
    } else {
        text::passFileCallGate("unlink");
        if (::unlink(slot(dir, at.top).c_str()) != 0 && errno != ENOENT) return lastError();
    }
    text::passFileCallGate("unlink");
    ::unlink(marker.path.c_str());
    return 0;
}

enum class Same { Yes, No, Unknown };

// Whether two files hold one text: one file, or the same bytes (copies, where the file system has
// no hard links). An empty path holds none; a file that cannot be read leaves it unknown.
Same sameText(const fs::path& a, const fs::path& b) {
    if (a.empty() || b.empty()) return Same::No;
    if (a == b) return Same::Yes;
    if (const auto id = idOf(a); id && id == idOf(b)) return Same::Yes;
    const text::BytesRead x = text::readFileBytes(a), y = text::readFileBytes(b);
    if (!x.ok || !y.ok) return Same::Unknown;
    return x.bytes == y.bytes ? Same::Yes : Same::No;
}

// The chain as put-backs would leave it, worked out without touching the folder: each name (a
// slot, "jw_win.jwf", a marker) stands for the file that it would hold, named by that file's path
// in the folder as it is now ("" for none). With nothing put back, every name holds its own file.
class ChainView {
public:
    fs::path at(const fs::path& name) const {
        if (const auto it = moved_.find(name); it != moved_.end()) return it->second;
        return taken(name) ? name : fs::path();
    }
    // The files after putting the marker's move back from slot `from`, as putBack does it.
    void putBack(const fs::path& dir, const Marker& marker, int from) {
        const Record& r = marker.record;
        for (int j = std::max(from, 0); j < r.top; ++j)
            if (fs::path above = at(slot(dir, j + 1)); !above.empty()) moved_[slot(dir, j)] = std::move(above);
        moved_[slot(dir, r.top)] = r.keeps ? at(marker.path) : fs::path();
        moved_[marker.path] = fs::path();
    }

private:
    std::map<fs::path, fs::path> moved_;
};

enum class Verdict {
    PutBack,  // the record is that of the chain in the folder
    Older,    // the chain has moved on since: putting it back would overwrite a text held nowhere else
    Unknown,  // a file it depends on cannot be read
};

// Whether a marker's record belongs to the chain in the folder. Putting a move back overwrites, of
// all the texts the folder holds, at most the one in the slot it starts from: each later step
// overwrites a slot whose text the step before has copied one slot down, and the top slot's text
// is in the slot below it by then. On the chain that the record's own rotation left, that first
// slot's text is also in a neighbour, whatever the step the kill came at: in the slot above it
// (at the top, the kept oldest backup under the marker) until the slot has moved, in the slot
// below it (below slot 0, "jw_win.jwf") once it has; and a put-back stopped short leaves the same.
// Where it is in neither, a rotation has run over this one since (an earlier version's, which
// did not look for the marker): the record is older than the chain, and putting it back would
// lose that text. A missing slot loses nothing.
Verdict verdictOf(const fs::path& dir, const Marker& marker, const ChainView& view = {}) {
    const Record& r = marker.record;
    const int from = r.newFile.empty() ? r.step : 0;
    const fs::path at = view.at(slot(dir, from));
    if (at.empty()) return Verdict::PutBack;
    fs::path above;
    if (from < r.top) {
        above = view.at(slot(dir, from + 1));
        // The put-back leaves a slot as it is when the one above it is missing.
        if (above.empty()) return Verdict::PutBack;
    } else if (r.keeps) {
        above = view.at(marker.path);
    }
    const Same below = sameText(at, view.at(slot(dir, from - 1)));
    const Same up = sameText(at, above);
    if (below == Same::Yes || up == Same::Yes) return Verdict::PutBack;
    if (below == Same::Unknown || up == Same::Unknown) return Verdict::Unknown;
    return Verdict::Older;
}

// What settling the markers of a folder left.
struct Settled {
    bool changed = false;
    std::vector<std::string> stillNamed;  // new files that a marker left in place still names
    std::string refusal;                  // why a marker stays, for the first one that does
};

constexpr const char* kCutShortMove = "前回途中で終わった書き出しで入れ替え中だったバックアップを";
constexpr const char* kNothingWritten = "jw_win.jwf は書き換えていません。";

// Settles every rotation that the markers among the names record, with the folder lock held, so
// that each was cut short (a rotation under way holds the lock): one whose new file has taken its
// name is complete and its marker goes; one that belongs to the chain is put back; one older than
// the chain is not applied and its marker goes, since the rotation that ran over it has moved the
// chain on past it. Markers of two rotations can lie one over the other (an earlier version's
// rotation cut short over one cut short): the later one goes back first, and that makes the chain
// of the earlier one.
Settled settleMarkers(const fs::path& dir, const std::vector<std::string>& names) {
    Settled settled;
    struct Found {
        Marker marker;
        std::string newFile;  // the new file its record names, or ""
    };
    std::vector<Found> found;
    for (const std::string& name : names) {
        const auto record = recordOf(name);
        if (!record) continue;
        std::string newFile;
        if (!record->newFile.empty()) {
            newFile = std::string(text::kTemporaryPrefix) + record->newFile + std::string(text::kTemporarySuffix);
            if (std::ranges::find(names, newFile) == names.end()) {
                // The new file has taken its name: the move is complete.
                text::passFileCallGate("unlink");
                if (::unlink((dir / name).c_str()) == 0) settled.changed = true;
                continue;
            }
        }
        found.push_back({Marker{dir / name, *record}, std::move(newFile)});
    }
    auto refuse = [&](const Found& f, std::string why) {
        if (settled.refusal.empty()) settled.refusal = std::move(why);
        // While its marker names it, the new file tells the next start how far the move had got.
        if (!f.marker.record.newFile.empty()) settled.stillNamed.push_back(f.newFile);
    };
    auto gone = [&](const Found& f) {
        settled.changed = true;
        // Its marker gone, the new file is a leftover of an unfinished write.
        if (f.newFile.empty()) return;
        text::passFileCallGate("unlink");
        ::unlink((dir / f.newFile).c_str());
    };
    // The markers go back one at a time, each on the chain that the ones before it have left. The
    // latest rotation's record fits the chain, since nothing has run over it; an earlier one's may
    // fit too, where the later move has not yet reached the slot it starts from, but putting that
    // back first would carry the later move's half-moved slots down under the earlier record. So of
    // several that fit, the first to go back is one after which the others still fit, and of those
    // the one that starts highest: a later move cut short before it reached an earlier one's start
    // lies wholly above it.
    auto startOf = [](const Found& f) { return f.marker.record.newFile.empty() ? f.marker.record.step : 0; };
    while (!found.empty()) {
        std::vector<std::size_t> fitting;
        for (std::size_t i = 0; i < found.size(); ++i)
            if (verdictOf(dir, found[i].marker) == Verdict::PutBack) fitting.push_back(i);
        if (fitting.empty()) break;
        auto othersFitAfter = [&](std::size_t i) {
            ChainView after;
            after.putBack(dir, found[i].marker, startOf(found[i]));
            return std::ranges::all_of(fitting, [&](std::size_t j) {
                return j == i || verdictOf(dir, found[j].marker, after) == Verdict::PutBack;
            });
        };
        std::vector<std::size_t> first;
        if (fitting.size() > 1) std::ranges::copy_if(fitting, std::back_inserter(first), othersFitAfter);
        if (first.empty()) first = fitting;
        const std::size_t next =
            *std::ranges::max_element(first, {}, [&](std::size_t i) { return startOf(found[i]); });
        Found f = std::move(found[next]);
        found.erase(found.begin() + static_cast<std::ptrdiff_t>(next));
        if (const int err = putBack(dir, f.marker, startOf(f))) {
            settled.changed = true;
            refuse(f, std::string(kCutShortMove) + "元に戻せませんでした（" + text::writeErrorReason(err) + "）。" +
                          kNothingWritten);
        } else {
            gone(f);
        }
    }
    for (const Found& f : found) {
        if (verdictOf(dir, f.marker) == Verdict::Unknown) {
            refuse(f, std::string(kCutShortMove) + "読めないため、確かめられません。" + kNothingWritten);
            continue;
        }
        text::passFileCallGate("unlink");
        if (::unlink(f.marker.path.c_str()) != 0) {
            refuse(f, std::string(kCutShortMove) + "片付けられませんでした（" + text::writeErrorReason(lastError()) + "）。" +
                          kNothingWritten);
            continue;
        }
        gone(f);
    }
    return settled;
}

// An earlier version set the oldest backup of a full chain aside as ".9_jw_win.jwf.tmpXXXXXX"
// while it rotated. It goes back to its slot when that is free; otherwise it stays as it is.
const std::string& oldAsideName() {
    static const std::string name = "." + JwfBackupName(kBackupCount - 1);
    return name;
}

bool recoverOldAside(const fs::path& dir, const std::string& name) {
    if (!text::isEarlierTemporaryOf(name, oldAsideName())) return false;
    const fs::path aside = dir / name;
    const fs::path oldest = slot(dir, kBackupCount - 1);
    struct stat st {};
    // Empty, it was made and never filled.
    if (::lstat(aside.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size == 0 || taken(oldest)) return false;
    return ::rename(aside.c_str(), oldest.c_str()) == 0;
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

bool JwfBackupRotate::run(const fs::path& newFile) {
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
    done_ = n + 1;
    const fs::path oldest = slot(dir_, n);
    const Record first{taken(oldest), n, n, {}};
    if (first.keeps) {
        fs::path made;
        if (const int err = duplicate(oldest, made)) return fail(oldest, err);
        const fs::path marker = made.parent_path() / (made.filename().string().substr(0, kMarkerStem) + first.suffix());
        text::passFileCallGate("rename");
        if (::rename(made.c_str(), marker.c_str()) != 0) {
            const int err = errno;
            ::unlink(made.c_str());
            return fail(oldest, err);
        }
        marker_ = marker;
    } else {
        const text::TemporaryFile made = text::createTemporaryBeside(oldest, first.suffix());
        if (made.fd < 0) return fail(oldest, made.error);
        ::close(made.fd);
        marker_ = made.path;
    }
    settled_ = false;
    text::syncFolder(dir_);

    Marker marker{marker_, first};
    auto noted = [&](const Record& next) {
        const bool ok = marker.note(next);
        marker_ = marker.path;
        return ok;
    };
    for (int i = n; i >= 0; --i) {
        if (!noted({first.keeps, n, i, {}})) return fail(slot(dir_, i), errno);
        if (const int err = copyOver(slot(dir_, i - 1), slot(dir_, i))) return fail(slot(dir_, i), err);
        done_ = i;
    }
    // From here a start after a kill tells by the new file whether it took its name.
    Record moved = marker.record;
    moved.newFile = newFileOf(newFile);
    if (moved.newFile.empty()) return fail(newFile, EINVAL);
    if (!noted(moved)) return fail(slot(dir_, 0), errno);
    // The chain is durable before the new file takes the old one's name.
    text::syncFolder(dir_);
    return true;
}

void JwfBackupRotate::undo() {
    if (!settled_ && !marker_.empty()) {
        if (const auto record = recordOf(marker_.filename().string())) {
            Marker marker{marker_, *record};
            if (putBack(dir_, marker, done_) == 0) text::syncFolder(dir_);
        }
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
    return JwfCommit(target, text::Cp932Lines::encode(lines), rotateBackups);
}

platform::text::WriteResult JwfCommit(const fs::path& target, const text::Cp932Lines& lines, bool rotateBackups) {
    // A read-only file is neither replaced nor moved into the backups.
    if (text::isReadOnlyFile(target)) return {false, text::kReadOnlyReason};
    if (!rotateBackups) return text::writeConvertedLines(target, lines);

    // The chain moves only under the folder's lock (where its file system keeps locks at all), so
    // that a marker found now is one of a rotation cut short, never one under way; and a rotation
    // never starts over one cut short: that is settled first. The write of the new file holds the
    // same lock on to its end.
    const fs::path dir = target.parent_path();
    text::FolderLock lock;
    if (text::lockFolderForWrite(lock, dir) == text::LockState::HeldElsewhere) return {false, text::kFolderBusyReason};
    const Settled settled = settleMarkers(dir, text::leftoverNames(dir, {}));
    if (settled.changed) text::syncFolder(dir);
    if (!settled.refusal.empty()) return {false, settled.refusal};

    // The new text goes to disk first; only then does the chain move and the file take its name.
    JwfBackupRotate rotation(dir);
    text::BeforeReplace moveChain{[&](const fs::path& newFile) -> text::WriteResult {
                                      if (!rotation.run(newFile)) return {false, rotation.error()};
                                      return {true, {}};
                                  },
                                  [&] { rotation.undo(); }};
    auto written = text::writeConvertedLines(target, lines, moveChain, &lock);
    if (!written.ok) {
        rotation.undo();
        return written;
    }
    rotation.keep();
    return {true, {}};
}

std::vector<fs::path> JwfRecoverRotation(const fs::path& dir, std::span<const std::string_view> ours) {
    // Another instance's write under way: its files are not leftovers. The next start looks again.
    text::FolderLock lock;
    const text::LockState locked = lock.acquire(dir);
    if (locked == text::LockState::HeldElsewhere) return {};

    std::vector<std::string_view> names = {ours.begin(), ours.end()};
    names.push_back(oldAsideName());
    const std::vector<std::string> found = text::leftoverNames(dir, names);
    Settled settled = settleMarkers(dir, found);
    std::vector<std::string> leftovers;
    for (const std::string& name : found) {
        if (recordOf(name)) continue;
        if (recoverOldAside(dir, name)) settled.changed = true;
        else if (std::ranges::find(settled.stillNamed, name) == settled.stillNamed.end()) leftovers.push_back(name);
    }
    text::LeftoversCleaned cleaned = text::cleanLeftovers(dir, leftovers, ours, locked == text::LockState::Taken);
    if (settled.changed || cleaned.changed) text::syncFolder(dir);
    return std::move(cleaned.recovered);
}

}  // namespace pelko
