#include "writer/backups.h"

#include <unistd.h>

#include <system_error>

namespace pelko {

namespace fs = std::filesystem;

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

bool JwfBackupRotate::move(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    fs::rename(from, to, ec);
    if (ec) {
        error_ = from.filename().string() + " → " + to.filename().string() + ": " +
                 platform::text::writeErrorReason(ec.value());
        return false;
    }
    done_.push_back({from, to});
    return true;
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
    const fs::path oldest = dir_ / JwfBackupName(n);
    std::error_code ec;
    if (fs::exists(oldest, ec)) {
        // Kept aside, not deleted, until the new file is in place; under a name of its own, so
        // that nothing prepared in the folder is overwritten or followed.
        const platform::text::TemporaryFile aside = platform::text::createTemporaryBeside(dir_ / ("." + JwfBackupName(n)));
        if (aside.fd < 0) {
            error_ = JwfBackupName(n) + ": " + platform::text::writeErrorReason(aside.error);
            return false;
        }
        ::close(aside.fd);
        if (!move(oldest, aside.path)) {
            fs::remove(aside.path, ec);
            return false;
        }
        setAside_ = aside.path;
    }
    for (int i = n; i >= 0; --i) {
        const fs::path from = i == 0 ? dir_ / kJwWinJwf : dir_ / JwfBackupName(i - 1);
        if (!move(from, dir_ / JwfBackupName(i))) {
            undo();
            return false;
        }
    }
    return true;
}

void JwfBackupRotate::undo() {
    for (auto it = done_.rbegin(); it != done_.rend(); ++it) {
        std::error_code ec;
        fs::rename(it->to, it->from, ec);
    }
    done_.clear();
    setAside_.clear();
    settled_ = true;
}

void JwfBackupRotate::keep() {
    if (!setAside_.empty()) {
        std::error_code ec;
        fs::remove(setAside_, ec);
    }
    done_.clear();
    settled_ = true;
}

platform::text::WriteResult JwfCommit(const fs::path& target, const std::vector<std::string>& lines,
                                      bool rotateBackups) {
    // A read-only file is neither replaced nor moved into the backups.
    if (platform::text::isReadOnlyFile(target)) return {false, platform::text::kReadOnlyReason};
    if (!rotateBackups) return platform::text::writeCp932Lines(target, lines);

    // The new text goes to disk first; only then does the chain move and the file take its name.
    JwfBackupRotate rotation(target.parent_path());
    auto written = platform::text::writeCp932Lines(target, lines, [&]() -> platform::text::WriteResult {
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

}  // namespace pelko
