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

// The menu keys, then, once the file dialog they open is in front, the path, and Enter when
// the dialog is still in front after it; split sends every stroke on its own.
JwReadResult sendReadKeys(platform::Backend& backend, const std::string& linuxPath, bool split) {
    platform::ZodovWindow& zodov = backend.zodov();
    const std::vector<KeyStroke> keys = JwReadKeys(zodov.zodovPath(linuxPath));
    constexpr std::size_t kMenuKeys = 3;
    const auto send = [&](std::size_t from, std::size_t to) {
        if (!split) return zodov.sendKeys({keys.begin() + static_cast<std::ptrdiff_t>(from),
                                           keys.begin() + static_cast<std::ptrdiff_t>(to)});
        for (std::size_t i = from; i < to; ++i)
            if (!zodov.sendKeys({keys[i]})) return false;
        return true;
    };
    if (!send(0, kMenuKeys)) return JwReadResult::Refused;
    // A short wait without running events: a click meanwhile must not start a second send.
    const long long deadline = backend.elapsedMs() + kZodovDialogWaitMs;
    while (!zodov.dialogActive()) {
        if (backend.elapsedMs() >= deadline) return JwReadResult::NoDialog;
        backend.sleep(kZodovDialogPollMs);
    }
    const std::size_t enter = keys.size() - 1;
    // A path that the keyboard cannot type goes over through the clipboard; the user's text is
    // put back once Zo_dov has the path and Enter.
    std::optional<std::string> usersClipboard;
    if (!zodov.typesText(keys[kMenuKeys].text)) usersClipboard = backend.clipboardText();
    // Given back by the window control that took the clipboard: it alone can take it again at
    // once, ahead of its own hold.
    struct GiveBack {
        platform::ZodovWindow& zodov;
        std::optional<std::string>& text;
        ~GiveBack() {
            if (text) zodov.restoreClipboard(*text);
        }
    } giveBack{zodov, usersClipboard};
    if (!send(kMenuKeys, enter)) return JwReadResult::Refused;
    // Another window may have taken the front while the path went out, and with it the keys:
    // then Enter stays unsent and the user is told that the dialog did not take the name.
    if (!zodov.dialogActive()) return JwReadResult::NoDialog;
    return send(enter, keys.size()) ? JwReadResult::Sent : JwReadResult::Refused;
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
    return {KeyStroke::press("s", platform::kAltMask), KeyStroke::press("f"), KeyStroke::press("r"),
            KeyStroke::literal(zodovPath), KeyStroke::press("Return")};
}

JwReadResult JwReadKeysSplit(platform::Backend& backend, const std::string& linuxPath) {
    backend.sleep(kZodovActivatePauseMs);
    return sendReadKeys(backend, linuxPath, true);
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

JwStartResult JwStartAndRead(platform::Backend& backend, platform::Forms& forms, const fs::path& exe,
                             const std::string& linuxPath) {
    // Zo_dov is a Windows program: run it through the compatibility layer when there is one,
    // in the prefix that holds its folder (the one the paths are converted with).
    const char* pathEnv = std::getenv("PATH");
    const auto wine = findOnPath("wine", pathEnv ? pathEnv : "");
    const fs::path prefix = platform::winePrefixFor(exe.parent_path());
    std::vector<std::string> env;
    if (!prefix.empty()) env.push_back("WINEPREFIX=" + prefix.string());
    const std::string folder = exe.parent_path().string();
    const bool started = wine ? backend.startProcess(wine->string(), {exe.string()}, folder, env)
                              : backend.startProcess(exe.string(), {}, folder, env);
    if (!started) return JwStartResult::NotStarted;

    platform::ZodovWindow& zodov = backend.zodov();
    const long long deadline = backend.elapsedMs() + kZodovStartWaitMs;
    bool appeared = false;
    for (;;) {
        forms.doEvents();
        if (zodov.isRunning(kZodovTitle)) {
            appeared = true;
            if (zodov.activate(kZodovTitle)) {
                switch (sendReadKeys(backend, linuxPath, false)) {
                    case JwReadResult::Sent:
                        return JwStartResult::Sent;
                    case JwReadResult::Refused:
                        return JwStartResult::NotSent;
                    case JwReadResult::NoDialog:
                        return JwStartResult::NoDialog;
                }
            }
        }
        const long long left = deadline - backend.elapsedMs();
        if (left <= 0) break;
        backend.sleep(static_cast<int>(std::min<long long>(kZodovStartPollMs, left)));
    }
    return appeared ? JwStartResult::NotActivated : JwStartResult::NoWindow;
}

}  // namespace pelko
