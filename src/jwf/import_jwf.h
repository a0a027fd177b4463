#pragma once
// Reading a .jwf settings file: the settings it makes, and the A-Read state, creator and memo
// of its comment header. What was read is handed to the caller; nothing of the program is
// touched here.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pelko {

struct JwfSetting {
    std::string key;
    std::string value;  // normalised as it goes into the catalogue
};

// What one file says, before anything of the program is touched.
struct JwfContent {
    std::vector<JwfSetting> settings;    // in file order; the JWW_USER lines joined into the first
    int aReadState = 0;                  // 0 none, 1 "#A-Read0", 2 "A-Read0", 3 "#A-Read", 4 "A-Read"
    std::optional<std::string> creator;  // the last creator line within the first twelve lines
    std::string memo;                    // the last memo line within the first twelve lines
    // Keys whose value held bytes that code page 932 cannot decode (read as U+FFFD), each once,
    // in file order: such a value cannot be written back until it is mended.
    std::vector<std::string> unreadableKeys;
};

// A text the user typed (a name, a folder, the author, the memo) as a header comment line carries
// it: the hyphen of "A-Read" written as U+2010, which code page 932 holds, so that neither this
// reader nor Zo_dov takes the text for the auto-read marker within the first ten lines.
std::string withAReadMarkerHidden(std::string_view text);
// The text as typed again, for the author and memo read from a header.
std::string withAReadMarkerRestored(std::string_view text);

// Classifies the lines of a settings file.
JwfContent parseJwfLines(const std::vector<std::string>& lines);

// A value as the catalogue keeps it: runs of blanks made single, the three colour fields of
// the colour keys right-aligned to three characters, line-type patterns in lower case.
std::string normaliseJwfValue(std::string_view key, std::string_view value);
// A colour field as the catalogue keeps it: right-aligned to three characters.
std::string rightAlign3(std::string_view field);

// A whole file read and classified; a file that cannot be read gives ok false and the reason.
struct JwfRead {
    bool ok = false;
    std::string error;
    JwfContent content;
    bool hadInvalidBytes = false;  // bytes outside code page 932 were read as U+FFFD
};
JwfRead readJwfFile(const std::filesystem::path& path);

}  // namespace pelko
