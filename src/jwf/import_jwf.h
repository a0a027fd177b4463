#pragma once
// Reading a .jwf settings file into the catalogue: the read values of every known key, and the
// A-Read state, creator and memo of the file's comment header.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class FlexGrid;
}

namespace pelko {

struct Context;
class A00_MAIN;

struct JwfSetting {
    std::string key;
    std::string value;  // normalised as it goes into the catalogue
};

// What one file says, before anything of the program is touched.
struct JwfContent {
    std::vector<JwfSetting> settings;    // in file order; the JWW_USER lines joined into the last
    int aReadState = 0;                  // 0 none, 1 "#A-Read0", 2 "A-Read0", 3 "#A-Read", 4 "A-Read"
    std::optional<std::string> creator;  // the last creator line within the first twelve lines
    std::string memo;                    // the last memo line within the first twelve lines
};

// Classifies the lines of a settings file.
JwfContent parseJwfLines(const std::vector<std::string>& lines);

// A value as the catalogue keeps it: runs of blanks made single, the three colour fields of
// the colour keys right-aligned to three characters, line-type patterns in lower case.
std::string normaliseJwfValue(std::string_view key, std::string_view value);

// Empties the read values of the key rows, the values to write and the disable marks, and
// paints the value cells white. Header rows keep their caption.
void ClearGridValues(platform::FlexGrid& grid);

// Puts each setting into column 2 of its key's row; keys no row has are dropped.
void storeSettings(platform::FlexGrid& grid, const std::vector<JwfSetting>& settings);

// Reads the file JwfPath into the catalogue and sets the import results. The file is read
// whole first: a file that cannot be read is reported in a message box and changes nothing
// (the result is then false).
bool ImportJwf(Context& ctx, A00_MAIN& main);

}  // namespace pelko
