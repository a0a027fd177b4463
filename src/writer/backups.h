#pragma once
// The numbered backups of Zo_dov's own settings file, "0_jw_win.jwf" (newest) to
// "9_jw_win.jwf" (oldest), and writing that file so that the chain moves only when the new
// file is whole on the disk.
//
// The chain moves by copies, never by taking a file away: each slot from the first gap down to
// 0 receives a hard link of the file below it (a copy where the file system has no hard links),
// which then takes the slot's name in one rename. So a "jw_win.jwf" is in place at every moment,
// the chain never has a hole, and a kill at any point leaves every text of the old state under a
// visible name (one text twice, where the move stopped). The oldest backup that a full chain
// gives up is kept, as a hard link under a hidden name (the marker), until the new file is in
// place. The marker's name records how far the move has got, step by step;
// JwfRecoverRotation puts a move cut short back from that record alone.
//
// Every move of the chain, and every put-back, runs under an exclusive lock of the folder itself
// (platform::text::FolderLock), which every write into the folder holds as well. A lock goes with
// its process, so a marker found under it is always one of a rotation cut short, never of one
// another instance has under way; and the lock does not depend on the single-instance lock of the
// "ini" folder, which a start may fail to take. A write settles any rotation cut short before its
// own moves the chain.
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/textfile.h"

namespace pelko {

inline constexpr const char* kJwWinJwf = "jw_win.jwf";
inline constexpr int kBackupCount = 10;

// "n_jw_win.jwf".
std::string JwfBackupName(int n);

// The first backup number 0 to 9 that is free in the folder, or -1 when all ten exist.
int JwfBackupFirstFree(const std::filesystem::path& dir);

// One rotation of the chain: backup 0 becomes a copy of "jw_win.jwf" (which stays) and every
// backup below the first gap moves one number up (with no gap, backup 9 gives way once the new
// file is in place).
class JwfBackupRotate {
public:
    explicit JwfBackupRotate(std::filesystem::path dir);
    ~JwfBackupRotate();
    JwfBackupRotate(const JwfBackupRotate&) = delete;
    JwfBackupRotate& operator=(const JwfBackupRotate&) = delete;

    // Runs the moves, for the new "jw_win.jwf" that is whole on the disk as newFile (the
    // temporary file of its write); on a failure the moves made so far are undone and false
    // returned.
    bool run(const std::filesystem::path& newFile);
    // Puts every file back where it was.
    void undo();
    // The new file is in place: the oldest backup that gave way is deleted for good.
    void keep();
    const std::string& error() const { return error_; }

private:
    std::filesystem::path dir_;
    int done_ = -1;   // the lowest slot that has received its new file so far (the top + 1: none)
    std::filesystem::path marker_;  // its name records how far the move has got
    std::string error_;
    bool settled_ = true;
};

// Writes the settings file whole. With rotateBackups the existing "jw_win.jwf" in its folder
// moves into the backup chain, but only once the new text is safely on disk beside it, and only
// after a rotation that a kill cut short has been settled (as JwfRecoverRotation does); where that
// cannot be done, or another instance keeps the folder's lock past the wait of every write
// (platform::text::kFolderBusyReason), nothing is written and the reason is given. On any failure
// the old file and every backup stay as they were.
platform::text::WriteResult JwfCommit(const std::filesystem::path& target, const platform::text::Cp932Lines& lines,
                                      bool rotateBackups);
platform::text::WriteResult JwfCommit(const std::filesystem::path& target, const std::vector<std::string>& lines,
                                      bool rotateBackups);

// Run at start-up, before the program writes to the folder: a rotation that a kill cut short is
// put back from the step its marker records (the chain and "jw_win.jwf" hold the old state again,
// the oldest backup in its slot), or, where the new file had already taken its name, its marker
// goes. A record older than the chain in the folder (a rotation of an earlier version ran over
// it) is never put back: its marker goes, and the chain stays as it is. What an earlier version's
// rotation left under a hidden name goes back to its slot when that is free, and otherwise stays.
// Then the temporary files of writes cut short are cleaned up (platform::text::cleanLeftovers,
// with `ours`, the files the program writes in that folder under fixed names). The folder is read
// once, and synced only when something changed. While another instance holds the folder's lock (it
// writes there or moves the chain), nothing in the folder is touched; where the file system keeps
// no locks, temporary files stay (platform::text::cleanLeftovers). The files recovered under their
// own name are returned.
std::vector<std::filesystem::path> JwfRecoverRotation(const std::filesystem::path& dir,
                                                      std::span<const std::string_view> ours);

}  // namespace pelko
