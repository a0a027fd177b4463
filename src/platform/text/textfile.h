#pragma once

// Whole-file text I/O in code page 932 with CR LF line ends. Every file the program reads or
// writes goes through here: reads open without blocking and take regular files of a sensible
// size only; writes go to a temporary file of an unpredictable name beside the target, which
// then takes the target's place.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/cp932.h"
#include "platform/text/folder_lock.h"

namespace platform::text {

// The largest file the program reads. A full settings file is about 10 KB; anything far larger
// is no file of ours (or a device behind a link) and would only eat memory.
inline constexpr std::uintmax_t kMaxReadBytes = 16u * 1024u * 1024u;

// Which file a path named and how it stood: the same device, inode, size and times mean the file
// has not been replaced or changed since (a rename over it makes a new inode). The modification
// time alone would not tell: any program may put it back after an edit in place (touch -r,
// cp -p, rsync -t), through any hard link of the file. The status-change time is the kernel's
// own, set by every write and by no program.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uint64_t size = 0;
    std::int64_t modifiedNs = 0;
    std::int64_t changedNs = 0;
    bool operator==(const FileIdentity&) const = default;
};

// The identity of the file the path names now (through links), or nothing when it cannot be
// looked at.
std::optional<FileIdentity> fileIdentity(const std::filesystem::path& path);

struct BytesRead {
    bool ok = false;
    std::string bytes;
    std::string error;      // short reason when !ok
    FileIdentity identity;  // the file as it was opened, when ok
};

// The raw bytes of a regular file. A FIFO, a device, a socket or a folder is refused without
// waiting for it, and so is a file larger than kMaxReadBytes.
BytesRead readFileBytes(const std::filesystem::path& path);

// What a text editor may put before the text of a file saved as UTF-8.
inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

struct ReadResult {
    bool ok = false;
    std::vector<std::string> lines;  // UTF-8, without line ends
    bool hadInvalidBytes = false;    // some bytes were not code page 932 (shown as U+FFFD)
    std::string error;               // short reason when !ok
};

// Reads the whole file (as readFileBytes), past a UTF-8 byte-order mark at its start, and splits
// it into lines. LF, CR LF and a lone CR each
// end a line, and CRs before an LF end it together with the LF (CR CR LF is one line end); a
// last line without a line end is still a line, and a final line end adds no empty line.
ReadResult readCp932Lines(const std::filesystem::path& path);

// Reads as readCp932Lines, for a file that is read to be written again: a line that cannot be
// written back as it was read (bytes that are not code page 932, a NUL) is left out, so that a
// damaged line is dropped by the next rewrite instead of failing every one.
ReadResult readRewritableCp932Lines(const std::filesystem::path& path);

// The text of a file's bytes as readCp932Lines decodes it: code page 932, where a NUL (which no
// text holds) reads as an undecodable byte does, as U+FFFD and flagged.
Decoded decodeFileText(std::string_view bytes);

// The lines of a text, split as readCp932Lines splits a file.
std::vector<std::string> splitLines(std::string_view text);

// Whether the text holds a CR or an LF, either of which ends a line.
bool holdsLineBreak(std::string_view text);

// Walks the lines of a text as splitLines cuts them, each a view of the text, in one pass
// whatever the text holds (a file of lone CRs too).
//
//     std::string_view line;
//     for (LineWalk lines(text); lines.next(line);) ...
class LineWalk {
public:
    explicit LineWalk(std::string_view text) : text_(text) {}
    // The next line; false after the last one.
    bool next(std::string_view& line);

private:
    std::size_t nextBreak(std::size_t at);

    std::string_view text_;
    std::size_t at_ = 0;
    // The end of the run of CRs last met, so that a run of lone CRs is looked through once.
    std::size_t crRunEnd_ = 0;
    // The first LF and the first CR that a search through a long line found (the text's size for
    // none), so that a text of one kind of line end is searched through once for the other kind.
    std::size_t lf_ = 0;
    std::size_t cr_ = 0;
};

struct WriteResult {
    bool ok = false;
    std::string error;  // short reason when !ok; names the character that cp932 cannot hold
};

// What a write does around the moment its new file takes the target's place: `run` after the new
// text is whole on the disk (under the temporary name newFile) and before it takes the target's
// place, a failure of which ends the write, leaving the target as it is; `undo` when, after `run`
// succeeded, the new file could not take the target's place, before the new file is removed.
struct BeforeReplace {
    std::function<WriteResult(const std::filesystem::path& newFile)> run;
    std::function<void()> undo;
};

// Lines converted to code page 932 as a file holds them, each followed by CR LF, or why they
// cannot be written: a line holding a line break or a NUL of its own, or a character the code
// page cannot hold. The one conversion serves both to tell whether a text can be written, before
// anything is asked or changed, and to write it.
class Cp932Lines {
public:
    static Cp932Lines encode(const std::vector<std::string>& lines);
    // Puts `line`, converted alone, in place of line `index` (from 0), every other byte as it
    // was: a text that differs in one line is not converted again whole. A line that cannot be
    // written gives the text its error; an index past the last line is a fault
    // (std::out_of_range).
    void replaceLine(std::size_t index, const std::string& line);
    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    const std::string& bytes() const { return bytes_; }

private:
    std::string bytes_;
    std::string error_;
};

// Writes every line followed by CR LF. The text is encoded first (nothing is written when a
// character cannot be held, or when a line holds a line break of its own), then written to a
// temporary file beside the target, created afresh under an unpredictable name (never through a
// link), and renamed over the target once it is whole on the disk, so a failure (a full disk, a
// short write) leaves the old file as it was. The new file takes the old file's permissions, or
// those a new file gets. A read-only target is refused.
//
// Every write holds the lock of the target's folder while its temporary file exists (waiting for
// it a while, lockFolderForWrite), so that the start-up of another instance never takes that file
// for the leftover of a write cut short; where the folder's file system keeps no locks, the write
// goes on as the only one.
WriteResult writeCp932Lines(const std::filesystem::path& path, const std::vector<std::string>& lines,
                            const BeforeReplace& beforeReplace = {});
// Same, for lines converted already; their error, when they have one, is the write's. heldLock:
// the folder's lock where the caller has tried it already (JwfCommit, which moves the backups
// under it), which the write then neither takes nor waits for.
WriteResult writeConvertedLines(const std::filesystem::path& path, const Cp932Lines& lines,
                                const BeforeReplace& beforeReplace = {}, const FolderLock* heldLock = nullptr);

// Same, for text whose line ends are already in place (written as given).
WriteResult writeCp932Text(const std::filesystem::path& path, const std::string& utf8);

// Adds one line and CR LF at the end of the file, creating it when missing. A last line without a
// line end gets CR LF first, so the new line never runs into it. The file is read and written
// whole, as writeCp932Lines writes; heldLock as for writeConvertedLines (a caller that read the
// file under its folder's lock).
WriteResult appendCp932Line(const std::filesystem::path& path, const std::string& line,
                            const FolderLock* heldLock = nullptr);

// A new empty file in the target's folder, created with O_EXCL and O_NOFOLLOW, so that no file or
// link prepared under that name is ever opened, and readable by the owner alone. Its name is
// short, whatever the target's ("." "pelko-", six random characters and the suffix), so that a
// target of any length can be written. fd is open for writing and the caller closes it; fd -1 and
// the errno in error when no such file could be made.
inline constexpr std::string_view kTemporaryPrefix = ".pelko-";
inline constexpr std::string_view kTemporarySuffix = ".tmp";
struct TemporaryFile {
    int fd = -1;
    std::filesystem::path path;
    int error = 0;
};
TemporaryFile createTemporaryBeside(const std::filesystem::path& target, std::string_view suffix = kTemporarySuffix);
// Whether a file name is one that createTemporaryBeside makes with this suffix.
bool isTemporaryName(std::string_view name, std::string_view suffix);

// Takes the lock of the folder a write goes into, waiting while another instance holds it for
// a write or a clean-up of its own (up to a few seconds). HeldElsewhere after the wait: the write
// does not go on, with kFolderBusyReason.
LockState lockFolderForWrite(FolderLock& lock, const std::filesystem::path& folder);
inline constexpr const char* kFolderBusyReason =
    "ほかに動いている Pelko が、同じフォルダーのファイルを書き換えています。しばらくしてから、もう一度お試しください。";
// How long lockFolderForWrite waits; the program never changes it, a test shortens it.
inline constexpr std::chrono::milliseconds kFolderLockPatience{5000};
void setFolderLockPatience(std::chrono::milliseconds patience);

// A write whose temporary file was removed by someone else before it could take the target's
// place: the target is as it was.
inline constexpr const char* kTemporaryGoneReason =
    "書き出し中の一時ファイルが、書き終わる前にほかから消されました。ファイルは書き換えていません。もう一度お試しください。";

// Makes the renames in a folder durable (fsync of the folder); a folder that cannot be synced is
// left as its file system keeps it.
void syncFolder(const std::filesystem::path& folder);

// What a write that was killed leaves in a folder, cleaned up before the program writes there
// again. A temporary file of ours (".pelko-XXXXXX.tmp") is removed (the target still holds its
// previous text whole), a link under that name as a link. An earlier version named the temporary
// file of a write after its target, "name.tmpXXXXXX" (the six characters mkostemp chose); such a
// file of one of `ours`, the files the program writes in that folder under fixed names, takes the
// target's name when the target is missing, since it is then the only copy, unless it is empty
// (made and never filled). Anything else is left as it is: no file of another making is removed
// or renamed, whatever its name looks like.
//
// A write under way holds the folder's lock while its temporary file exists: the clean-up runs
// under that lock, taken without waiting. Where another holds it, the folder is left as it is
// for a later start; where the file system keeps no locks, nothing tells a temporary file of a
// write cut short from one of a write under way, and temporary files stay (an earlier version's
// file is still recovered, since the program no longer makes such names).
//
// leftoverNames reads the folder once and gives only the names that may be such leftovers (or the
// backup chain's own hidden names), without looking at any file; cleanLeftovers then acts on those
// of them that are temporary files, as said above (removing ours only when `locked`: the caller
// holds the folder's lock), and tells whether it changed the folder. removeLeftoverTemporaries
// takes the lock and does both, and makes a change durable. The files recovered under their own
// name are returned.
bool isEarlierTemporaryOf(std::string_view name, std::string_view target);
std::vector<std::string> leftoverNames(const std::filesystem::path& folder, std::span<const std::string_view> ours);
struct LeftoversCleaned {
    std::vector<std::filesystem::path> recovered;
    bool changed = false;
};
LeftoversCleaned cleanLeftovers(const std::filesystem::path& folder, const std::vector<std::string>& names,
                                std::span<const std::string_view> ours, bool locked);
std::vector<std::filesystem::path> removeLeftoverTemporaries(const std::filesystem::path& folder,
                                                             std::span<const std::string_view> ours);

// Every file-system call that changes a file during a write passes this gate first (the call's
// name is given). The program never sets it; a test sets it to end the process before a chosen
// call, as a kill at that moment would. The gate may also refuse a call as a file system that
// does not support it would, by returning that errno: a hard link ("link") honours it, which
// a copy then replaces; every other call runs when the gate returns.
using FileCallGate = int (*)(const char* call);
void setFileCallGate(FileCallGate gate);
int passFileCallGate(const char* call);

// A file without write permission is never replaced or appended to; the writers above refuse
// it with this reason.
inline constexpr const char* kReadOnlyReason = "読み取り専用です";
bool isReadOnlyFile(const std::filesystem::path& path);

// The reason shown for a failed write, from its errno ("ディスクの空きがありません", …).
std::string writeErrorReason(int err);

}  // namespace platform::text
