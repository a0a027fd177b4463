/*
 * Turns the grid's values to write into bare setting lines for Zo_dov. It also drives Zo_dov
 * through the backend to read a settings file, to start it first where needed, and to bring its
 * window forward. Each read and each activation runs while a HeldInput lives, so the user's input
 * waits.
 */
#include "writer/zodov_control.h"

#include "catalogue/catalogue.h"
#include "platform/forms/grid.h"

namespace pelko {

namespace {

// Matches by substring, so any key containing a part counts. LAYNAM also matches LAYNAM_N, which
// BareKeyList excludes before asking.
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
        // Each comma-separated piece gets its own line. "a,b" gives "JWW_USER =a" and "JWW_USER
        // =b". A trailing comma, as in "a,", leaves an empty last piece, so its line is "JWW_USER
        // =".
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

namespace {

platform::ZodovReadResult readAndBringForward(platform::Backend& backend, const platform::ZodovReadRequest& request,
                                              const platform::ZodovSought& sought) {
    // From the look for Zo_dov to its coming forward: no click slips in between.
    const platform::HeldInput hold(backend);
    const platform::ZodovReadResult result = backend.zodov().readFile(request);
    // Activation follows only a successful read. An empty sought leaves the choice of window
    // unrestricted.
    if (result.read()) backend.zodov().activate(kZodovTitle, sought);
    return result;
}

}  // namespace

platform::ZodovReadResult JwApply(platform::Backend& backend, const std::string& linuxPath) {
    return readAndBringForward(backend, {linuxPath, {}}, {});
}

platform::ZodovReadResult JwStartAndRead(platform::Backend& backend, const std::filesystem::path& exe,
                                         const std::string& linuxPath) {
    // The exe in the request lets the reader start Zo_dov. The same exe narrows which window is
    // activated afterwards.
    return readAndBringForward(backend, {linuxPath, exe}, {exe});
}

bool JwStillShown(platform::Backend& backend, const platform::ZodovReadResult& result,
                  const std::filesystem::path& exe) {
    namespace zr = platform::zodov_reader;
    // A report saying Zo_dov is gone answers at once. Otherwise the backend's check for a running
    // window decides.
    if (result.run == platform::ZodovReaderRun::Reported && zr::factsOf(result.report.outcome).noZodov) return false;
    return backend.zodov().isRunning(kZodovTitle, {exe});
}

void JwBringForward(platform::Backend& backend, const std::filesystem::path& exe) {
    const platform::HeldInput hold(backend);
    // Windows settle inside the hold, before activation, so no click slips in between.
    backend.settleWindows();
    backend.zodov().activate(kZodovTitle, {exe});
}

}  // namespace pelko
