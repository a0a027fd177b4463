// The comment template, of arbitrary bytes, merged with values to write as the write window
// does in comment mode. The input is the template, then a NUL byte, then values for the keys in
// catalogue order, one a line (the first byte of this part also says whether the template's own
// setting lines are dropped). Read back, the written file must give every key exactly the value
// that was to be written, and no other key of the catalogue a value.
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/catalogue.h"
#include "fuzz_program.h"
#include "fuzz_target.h"
#include "jwf/import_jwf.h"
#include "platform/text/cp932.h"
#include "writer/comment_mode.h"

using namespace pelko;
using namespace pelko::fuzz;

namespace {

// Lines as the text-file reader splits them: at LF, a CR before it dropped.
std::vector<std::string> linesOf(std::string_view bytes) {
    std::vector<std::string> lines;
    while (!bytes.empty()) {
        const std::size_t lf = bytes.find('\n');
        std::string_view line = bytes.substr(0, lf);
        bytes = lf == std::string_view::npos ? std::string_view() : bytes.substr(lf + 1);
        if (line.ends_with('\r') && lf != std::string_view::npos) line.remove_suffix(1);
        lines.push_back(platform::text::fromCp932(line).text);
    }
    return lines;
}

std::string withoutBlanks(std::string s) {
    std::erase(s, ' ');
    return s;
}

}  // namespace

PELKO_FUZZ_TARGET(comment_template) {
    const std::string_view input = asBytes(data, size);
    const std::size_t nul = input.find('\0');
    std::vector<std::string> templateLines;
    for (const std::string& line : linesOf(input.substr(0, nul))) templateLines.push_back(TemplateLine(line));
    std::string_view values = nul == std::string_view::npos ? std::string_view() : input.substr(nul + 1);
    const bool removeTemplateLines = !values.empty() && (values[0] & 1);
    if (!values.empty()) values.remove_prefix(1);

    FuzzProgram p;
    platform::FlexGrid& grid = p.start().MSFlexGrid1;
    std::map<std::string, std::string> toWrite;
    std::set<std::string> keys;
    const std::vector<std::string> valueLines = linesOf(values);
    std::size_t next = 0;
    for (int r = 1; r < grid.rows(); ++r) {
        if (isHeaderRow(grid, r)) continue;
        const std::string key = grid.textMatrix(r, kColKey);
        keys.insert(key);
        if (next == valueLines.size()) continue;
        const JwfContent c = parseJwfLines({key + "=" + valueLines[next++]});
        const std::string value = c.settings.empty() ? std::string() : c.settings.back().value;
        grid.setTextMatrix(r, kColWrite, value);
        if (!value.empty()) toWrite[key] = value;
    }

    std::vector<std::string> out;
    CommentModeBody(templateLines, grid, removeTemplateLines, out);
    for (const std::string& line : out)
        if (line.find('\n') != std::string::npos) fail("a written line holds a line feed", line);
    for (const JwfSetting& s : parseJwfLines(out).settings) {
        // A line of a key the catalogue does not know is dropped when read.
        if (!keys.contains(s.key)) continue;
        auto it = toWrite.find(s.key);
        if (it == toWrite.end()) fail("the written file sets a key that had no value to write", s.key);
        // A glyph line sets its cells three characters wide with nothing between them, so
        // "0 -20" reads back as "0-20": only its characters can be compared.
        if (s.key.starts_with("R_CROSS_ST")) {
            if (withoutBlanks(it->second) != withoutBlanks(s.value))
                fail("glyph line written and read back differ for " + s.key, it->second + "\" -> \"" + s.value);
            continue;
        }
        if (it->second != s.value) fail("value written and read back differ for " + s.key, it->second + "\" -> \"" + s.value);
    }
    return 0;
}
