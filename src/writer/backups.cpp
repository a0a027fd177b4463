#include "writer/backups.h"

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
    const fs::path oldest = dir_ / JwfBackupName(n);
    std::error_code ec;
    if (fs::exists(oldest, ec)) {
        // Kept aside, not deleted, until the new file is in place.
        setAside_ = dir_ / ("." + JwfBackupName(n) + ".replaced");
        fs::remove(setAside_, ec);
        if (!move(oldest, setAside_)) {
            setAside_.clear();
            return false;
        }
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
    fs::path fresh = target;
    fresh += ".new";
    auto written = platform::text::writeCp932Lines(fresh, lines);
    std::error_code ec;
    if (!written.ok) {
        fs::remove(fresh, ec);
        return written;
    }
    JwfBackupRotate rotation(target.parent_path());
    if (!rotation.run()) {
        fs::remove(fresh, ec);
        return {false, rotation.error()};
    }
    fs::rename(fresh, target, ec);
    if (ec) {
        rotation.undo();
        std::error_code ignored;
        fs::remove(fresh, ignored);
        return {false, platform::text::writeErrorReason(ec.value())};
    }
    rotation.keep();
    return {true, {}};
}

}  // namespace pelko
