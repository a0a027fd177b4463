// A settings file of arbitrary bytes, read the way the read command reads it into the main
// window's grid. The values taken over for writing are written as the plain-mode body and read
// back: each key must read back exactly what was to be written.
#include <map>
#include <string>
#include <vector>

#include "catalogue/catalogue.h"
#include "fuzz_program.h"
#include "fuzz_target.h"
#include "jwf/import_jwf.h"
#include "platform/text/cp932.h"
#include "writer/jwf_writer.h"

using namespace pelko;
using namespace pelko::fuzz;

PELKO_FUZZ_TARGET(jwf_read) {
    FuzzProgram p;
    A00_MAIN& m = p.start();
    p.writeBytes("in.jwf", asBytes(data, size));
    p.state.Read.JwfPath = (p.dir() / "in.jwf").string();
    if (!ImportJwf(p.ctx, m)) {
        // Refused as a whole (no line of a known key, a value beyond the longest taken, UTF-16):
        // then nothing of it is taken.
        if (p.state.Imported == kTrue || !p.state.Read.JwfName.empty()) fail("a refused settings file was taken");
        return 0;
    }
    m.Cm値セット.click();

    const platform::FlexGrid& grid = m.MSFlexGrid1;
    std::vector<std::string> lines;
    PlainModeBody(grid, lines);
    for (const std::string& line : lines) {
        // A character code page 932 cannot hold (a byte the reader replaced) is refused by the
        // writer with a hint; such a file has no round trip to check.
        if (!platform::text::canEncodeCp932(line)) return 0;
        if (line.find('\n') != std::string::npos) fail("a written line holds a line feed", line);
    }
    std::map<std::string, std::string> readBack;
    for (JwfSetting& s : parseJwfLines(lines).settings) readBack[s.key] = std::move(s.value);
    for (int r = 1; r < grid.rows(); ++r) {
        if (isHeaderRow(grid, r) || !grid.textMatrix(r, kColMark).empty()) continue;
        const std::string& key = grid.textMatrix(r, kColKey);
        const std::string& toWrite = grid.textMatrix(r, kColWrite);
        auto it = readBack.find(key);
        const std::string got = it == readBack.end() ? std::string() : it->second;
        if (got != toWrite) fail("value written and read back differ for " + key, toWrite + "\" -> \"" + got);
    }
    return 0;
}
