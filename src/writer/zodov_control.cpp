#include "writer/zodov_control.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <system_error>

#include "catalogue/catalogue.h"
#include "platform/forms/form.h"
#include "platform/forms/grid.h"
#include "platform/system/wine_paths.h"

namespace pelko {

namespace fs = std::filesystem;
using platform::KeyStroke;

namespace {

// The strokes that make Zo_dov read a file, sent and watched: the menu keys, then, once the file
// dialog they open is in front, the name box's key and the path, and Enter once the name box
// has taken the path and while the dialog is still in front; split sends every menu key on its
// own.
class ReadKeys {
public:
    ReadKeys(platform::Backend& backend, const std::string& linuxPath, bool split)
        : backend_(backend),
          zodov_(backend.zodov()),
          keys_(JwReadKeys(zodov_.zodovPath(linuxPath))),
          split_(split) {}

    JwReadOutcome run();

private:
    // The strokes from one place of keys_ to another; went_ counts the keys that went out.
    platform::SendResult send(std::size_t from, std::size_t to);
    platform::SendResult send(std::size_t key) { return send(key, key + 1); }
    // The backend's sleep keeps the program's windows painting but lets no click through: a
    // click meanwhile must not start a second send.
    template <class Done>
    bool waitFor(int ms, Done done);
    bool dialogComesToTheFront();
    std::optional<JwReadOutcome> pastePath();
    JwReadOutcome stop(JwReadResult why, JwKeysSent sent);

    platform::Backend& backend_;
    platform::ZodovWindow& zodov_;
    const std::vector<KeyStroke> keys_;
    const bool split_;
    std::size_t went_ = 0;
    // The dialog's name box asked for the path: it holds it.
    bool pathTaken_ = false;
};

JwReadOutcome ReadKeys::run() {
    // The path goes over through the clipboard, whose contents are read whole before anything is
    // sent: what cannot be given back afterwards is not taken.
    if (!zodov_.keepClipboard()) return {JwReadResult::NotPasted};
    // Given back by the window control that took the clipboard, once Zo_dov has had the path:
    // it alone can take it again at once, ahead of its own hold.
    struct GiveBack {
        platform::ZodovWindow& zodov;
        ~GiveBack() { zodov.restoreClipboard(); }
    } giveBack{zodov_};
    if (!send(kJwAltS, kJwNameBox))
        return stop(JwReadResult::Refused, went_ ? JwKeysSent::SomeMenuKeys : JwKeysSent::Nothing);
    if (!dialogComesToTheFront() || !zodov_.stillRunning()) return stop(JwReadResult::NoDialog, JwKeysSent::MenuKeys);
    if (std::optional<JwReadOutcome> stopped = pastePath()) return *stopped;
    // Another window may have taken the front since the path went in, and with it the keys:
    // then Enter stays unsent.
    if (!zodov_.dialogActive()) return stop(JwReadResult::NoDialog, JwKeysSent::Path);
    if (!send(kJwEnter)) return stop(JwReadResult::Refused, JwKeysSent::Path);
    // An Enter the dialog did not take leaves it open with the path in its name box; a dialog
    // that closed as Zo_dov ended read nothing.
    if (!waitFor(kZodovDialogCloseWaitMs, [&] { return !zodov_.dialogOpen(); }) || !zodov_.stillRunning())
        return stop(JwReadResult::DialogStaysOpen, JwKeysSent::Enter);
    return {JwReadResult::Sent, JwKeysSent::Enter};
}

platform::SendResult ReadKeys::send(std::size_t from, std::size_t to) {
    went_ = 0;
    const auto at = [&](std::size_t i) { return keys_.begin() + static_cast<std::ptrdiff_t>(i); };
    if (!split_) {
        const platform::SendResult r = zodov_.sendKeys({at(from), at(to)});
        went_ = r.keys;
        return r;
    }
    for (std::size_t i = from; i < to; ++i) {
        const platform::SendResult r = zodov_.sendKeys({keys_[i]});
        went_ += r.keys;
        if (!r) return {r.end, went_};
    }
    return {platform::SendEnd::Sent, went_};
}

template <class Done>
bool ReadKeys::waitFor(int ms, Done done) {
    const long long deadline = backend_.elapsedMs() + ms;
    while (!done()) {
        if (backend_.elapsedMs() >= deadline) return false;
        backend_.sleep(kZodovDialogPollMs);
    }
    return true;
}

// Until the dialog that "R" opens is in front, or Zo_dov has ended. The window manager gives a
// new window the front a moment after it shows, unless the user clicked another window after
// the new one was asked for: such a dialog shows behind that window, and would wait there to
// the end. Once it has been open a while without the front, it is brought forward, and again
// each time it has been without the front that long (the window manager may refuse, or the
// user's next click take the front again), so that the user's next click goes where the user
// wants.
bool ReadKeys::dialogComesToTheFront() {
    constexpr long long kNotOpen = -1;
    long long withoutTheFrontSince = kNotOpen;
    return waitFor(kZodovDialogWaitMs, [&] {
        if (zodov_.dialogActive() || !zodov_.stillRunning()) return true;
        if (!zodov_.dialogOpen()) {
            withoutTheFrontSince = kNotOpen;
            return false;
        }
        const long long now = backend_.elapsedMs();
        if (withoutTheFrontSince == kNotOpen) withoutTheFrontSince = now;
        if (now - withoutTheFrontSince < kZodovDialogFrontGraceMs) return false;
        withoutTheFrontSince = now;
        return zodov_.bringDialogForward();
    });
}

// The path into the dialog's name box; nothing when the box asked for it, else the outcome where
// the keys stopped. The dialog's keyboard focus may be elsewhere (a click into the file list as
// the dialog showed moves it there), where nothing asks for a paste. So the name box's own key
// goes first: it gives the box the focus with its text selected, and the path replaces that
// text. A paste that nothing asked for all the same (the focus moved off the box again while the
// paste waited for the layer to take note of the clipboard, or the dialog has no such key) goes
// once more after the key; no other key goes, since one that selects text in a box moves the
// selection of a file list that has the focus.
std::optional<JwReadOutcome> ReadKeys::pastePath() {
    for (int attempt = 0;; ++attempt) {
        // Before the first paste nothing of the path has gone; before the second one, a paste
        // that nothing took.
        const JwKeysSent before = attempt == 0 ? JwKeysSent::MenuKeys : JwKeysSent::Path;
        if (attempt > 0 && !zodov_.dialogActive()) return stop(JwReadResult::NoDialog, before);
        if (!send(kJwNameBox)) return stop(JwReadResult::Refused, before);
        const platform::SendResult pasted = send(kJwPath);
        switch (pasted.end) {
            case platform::SendEnd::Sent:
                pathTaken_ = true;
                return std::nullopt;
            case platform::SendEnd::LeftTheFront:
                return stop(JwReadResult::Refused, pasted.keys ? JwKeysSent::Path : before);
            case platform::SendEnd::ClipboardTaken:
                return stop(JwReadResult::ClipboardTaken, pasted.keys ? JwKeysSent::Path : before);
            case platform::SendEnd::ClipboardUnusable:
                return stop(JwReadResult::NotPasted, before);
            case platform::SendEnd::NotAskedFor:
                if (attempt > 0) return stop(JwReadResult::NameNotTaken, JwKeysSent::Path);
                break;
        }
    }
}

// Where the keys stopped: what the dialog holds, if "R" has opened it, and whether it comes in
// front of the program's windows, which the notice to come will cover. A Zo_dov that has ended
// took its dialog with it, and that is why the keys stopped.
JwReadOutcome ReadKeys::stop(JwReadResult why, JwKeysSent sent) {
    if (!zodov_.stillRunning()) return JwReadOutcome{JwReadResult::ZodovEnded, sent};
    JwReadOutcome out{why, sent};
    if (sent >= JwKeysSent::MenuKeys && zodov_.dialogOpen()) {
        // The name box holds the path only where it asked for it.
        out.dialog = pathTaken_                    ? JwDialogLeft::OpenWithPath
                     : sent == JwKeysSent::MenuKeys ? JwDialogLeft::OpenEmpty
                                                    : JwDialogLeft::OpenNameNotTaken;
        out.dialogComesForward = zodov_.bringDialogForward();
    } else if (sent == JwKeysSent::MenuKeys) {
        // "R" has asked for the dialog, which may come after all, however late.
        out.dialog = JwDialogLeft::NotOpenYet;
    }
    return out;
}

bool takesValueVerbatim(std::string_view key) {
    for (std::string_view part :
         {"REF_FILE", "TNKN_SET", "JWW_USER", "TNK3_NM", "GCOM_", "LAYNAM", "OldVerSave", "AutoSaveDir"})
        if (key.find(part) != std::string_view::npos) return true;
    return false;
}

}  // namespace

std::vector<std::string> BareKeyList(const platform::FlexGrid& grid) {
    std::vector<std::string> lines;
    const int rows = grid.rows();
    for (int r = 1; r < rows; ++r) {
        const std::string& value = grid.textMatrix(r, kColWrite);
        if (value.empty() || isHeaderRow(grid, r)) continue;
        const std::string& key = grid.textMatrix(r, kColKey);
        const std::string& mark = grid.textMatrix(r, kColMark);
        const std::string prefix = mark.empty() ? std::string() : mark + " ";
        if (key == "JWW_USER") {
            std::size_t from = 0;
            for (;;) {
                const std::size_t comma = value.find(',', from);
                lines.push_back(prefix + key + " =" + value.substr(from, comma - from));
                if (comma == std::string::npos) break;
                from = comma + 1;
            }
            continue;
        }
        const bool verbatim = key != "LAYNAM_N" && takesValueVerbatim(key);
        lines.push_back(prefix + key + (verbatim ? " =" : " = ") + value);
    }
    return lines;
}

std::vector<KeyStroke> JwReadKeys(const std::string& zodovPath) {
    std::vector<KeyStroke> keys(kJwReadKeyCount);
    keys[kJwAltS] = KeyStroke::press("s", platform::kAltMask);
    keys[kJwF] = KeyStroke::press("f");
    keys[kJwR] = KeyStroke::press("r");
    keys[kJwNameBox] = JwNameBoxKey();
    keys[kJwPath] = KeyStroke::pasted(zodovPath);
    keys[kJwEnter] = KeyStroke::press("Return");
    return keys;
}

KeyStroke JwNameBoxKey() { return KeyStroke::press("n", platform::kAltMask); }

JwReadOutcome JwReadKeysSplit(platform::Backend& backend, const std::string& linuxPath) {
    const platform::HeldInput hold(backend);
    backend.sleep(kZodovActivatePauseMs);
    return ReadKeys(backend, linuxPath, true).run();
}

std::optional<fs::path> findOnPath(std::string_view name, std::string_view pathList) {
    while (true) {
        const std::size_t colon = pathList.find(':');
        const std::string_view dir = pathList.substr(0, colon);
        if (!dir.empty()) {
            const fs::path candidate = fs::path(dir) / name;
            std::error_code ec;
            if (fs::is_regular_file(candidate, ec) && access(candidate.c_str(), X_OK) == 0) return candidate;
        }
        if (colon == std::string_view::npos) return std::nullopt;
        pathList.remove_prefix(colon + 1);
    }
}

JwStartOutcome JwStartAndRead(platform::Backend& backend, platform::Forms& forms, const fs::path& exe,
                              const std::string& linuxPath) {
    // From the start to the last key: the events that run while Zo_dov starts are no user's.
    const platform::HeldInput hold(backend);
    platform::ZodovWindow& zodov = backend.zodov();
    const auto readOutcome = [](const JwReadOutcome& read, bool started) {
        return JwStartOutcome{read.result == JwReadResult::Sent ? JwStartResult::Sent : JwStartResult::ReadFailed, read,
                              started};
    };
    // A second Zo_dov of this folder would only stand beside the first: the one running reads
    // the file. One started from another folder is another installation, with settings of its own.
    const platform::ZodovSought ofThisFolder{0, exe};
    if (zodov.isRunning(kZodovTitle, ofThisFolder)) {
        if (!zodov.activate(kZodovTitle, ofThisFolder)) return {JwStartResult::NotActivated, {}, false};
        return readOutcome(JwReadKeysSplit(backend, linuxPath), false);
    }

    // Zo_dov is a Windows program: run it through the compatibility layer when there is one,
    // in the prefix that holds its folder (the one the paths are converted with).
    const char* pathEnv = std::getenv("PATH");
    const auto wine = findOnPath("wine", pathEnv ? pathEnv : "");
    const fs::path prefix = platform::winePrefixFor(exe.parent_path());
    std::vector<std::string> env;
    if (!prefix.empty()) env.push_back("WINEPREFIX=" + prefix.string());
    const std::string folder = exe.parent_path().string();
    const platform::ProcessId process = wine ? backend.startProcess(wine->string(), {exe.string()}, folder, env)
                                             : backend.startProcess(exe.string(), {}, folder, env);
    if (!process) return {JwStartResult::NotStarted, {}, false};

    // Only a window of the process just started: another Zo_dov that the user opens meanwhile
    // is not the one to type into.
    const platform::ZodovSought started{process, exe};
    const long long deadline = backend.elapsedMs() + kZodovStartWaitMs;
    bool appeared = false;
    for (;;) {
        forms.doEvents();
        if (zodov.isRunning(kZodovTitle, started)) {
            appeared = true;
            if (zodov.activate(kZodovTitle, started))
                return readOutcome(ReadKeys(backend, linuxPath, false).run(), true);
        }
        const long long left = deadline - backend.elapsedMs();
        if (left <= 0) break;
        backend.sleep(static_cast<int>(std::min<long long>(kZodovStartPollMs, left)));
    }
    return {appeared ? JwStartResult::NotActivated : JwStartResult::NoWindow, {}, true};
}

}  // namespace pelko
