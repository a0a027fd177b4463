#pragma once
// The numbered backups of Zo_dov's own settings file, "0_jw_win.jwf" (newest) to
// "9_jw_win.jwf" (oldest), and writing that file so that the chain moves only when the new
// file is in place.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/text/textfile.h"

namespace pelko {

inline constexpr const char* kJwWinJwf = "jw_win.jwf";
inline constexpr int kBackupCount = 10;

// "n_jw_win.jwf".
std::string JwfBackupName(int n);

// The first backup number 0 to 9 that is free in the folder, or -1 when all ten exist.
int JwfBackupFirstFree(const std::filesystem::path& dir);

// One rotation of the chain: "jw_win.jwf" becomes backup 0 and every backup below the first
// gap moves one number up (with no gap, backup 9 gives way). The moves are kept so that a
// write that fails afterwards can put every file back.
class JwfBackupRotate {
public:
    explicit JwfBackupRotate(std::filesystem::path dir);
    ~JwfBackupRotate();
    JwfBackupRotate(const JwfBackupRotate&) = delete;
    JwfBackupRotate& operator=(const JwfBackupRotate&) = delete;

    // Runs the moves; on a failure the moves made so far are undone and false returned.
    bool run();
    // Puts every file back where it was.
    void undo();
    // The new file is in place: the oldest backup that gave way is deleted for good.
    void keep();
    const std::string& error() const { return error_; }

private:
    struct Move {
        std::filesystem::path from, to;
    };
    bool move(const std::filesystem::path& from, const std::filesystem::path& to);

    std::filesystem::path dir_;
    std::vector<Move> done_;
    std::filesystem::path setAside_;  // the oldest backup while it may still be needed
    std::string error_;
    bool settled_ = false;
};

// Writes the settings file whole. With rotateBackups the existing "jw_win.jwf" in its folder
// moves into the backup chain, but only once the new text is safely on disk beside it; on any
// failure the old file and every backup stay as they were.
platform::text::WriteResult JwfCommit(const std::filesystem::path& target, const std::vector<std::string>& lines,
                                      bool rotateBackups);

}  // namespace pelko
