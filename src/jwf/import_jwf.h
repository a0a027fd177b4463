#pragma once
// Reading a .jwf settings file: the settings it makes, and the A-Read state, creator and memo
// of its comment header (jwf_header.h). What was read is handed to the caller; nothing of the
// program is touched here.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "jwf/jwf_header.h"
#include "platform/text/cp932.h"
#include "platform/text/textfile.h"
#include "state/a_read.h"

namespace pelko {

struct JwfSetting {
    std::string key;
    std::string value;  // normalised as it goes into the catalogue
    int line = 0;       // its line in the file (for JWW_USER, the first of its lines)
    // The line is the header's A-Read line as well (an active A-Read line holds "="): its key
    // is the marker, no setting anybody forgot.
    bool aReadLine = false;
};

// The longest value, in characters, that a setting line may carry, counted as
// settingValueChars counts it. The longest values Zo_dov keeps (a layer group's names, paths of
// batch files, the JWW_USER list) stay within a few thousand characters; eight times that is
// still far from what a line of garbage or a runaway file holds, costs the grid, the labels and
// the editors' field cutting no more than milliseconds, and stays below the 32767 characters
// that a one-line text box of the Qt backend holds, so that no editor shows a value cut (the
// catalogue keeps a colour value at most six characters longer: its first three fields aligned).
inline constexpr std::size_t kMaxJwfValueChars = 32000;

// Whether the value is longer than kMaxJwfValueChars.
bool isOverlongJwfValue(std::string_view value);

// The characters of a setting's value as a read bounds it: its fields and one blank between
// each two, as the file holds them. Blanks at its ends and the further blanks of a run are
// layout, which a read drops (and a comment-mode write adds under the template's columns); the
// catalogue's alignment of the colour fields is the read's own. So a value read can be written
// back in every way, and what is written reads again. charCount counts the characters of a text.
std::size_t settingValueChars(std::string_view value,
                              std::size_t (*charCount)(std::string_view) = platform::text::charCount);
// Whether a setting's value goes beyond kMaxJwfValueChars, as settingValueChars counts it.
bool isOverlongSettingValue(std::string_view value,
                            std::size_t (*charCount)(std::string_view) = platform::text::charCount);

// What the reader refuses a settings file for in one of its lines, n counted from 1: the key of a
// setting line beyond isOverlongSettingValue's bound, or within the header's lines the author or
// the memo (jwf_header.h) longer than kMaxJwfValueChars. Empty where the line is taken so far as
// its length goes; a JWW_USER line counts by itself here, where a read counts the lines together.
// The writer holds every line it writes to it, so that what it writes reads again.
struct JwfLineRefusal {
    std::string_view name;  // the key, a view of the line; for the header, its label without the colon
    const HeaderText* header = nullptr;  // the header's text refused, null for a setting line
    std::size_t chars = 0;               // the length counted, beyond kMaxJwfValueChars
};
JwfLineRefusal jwfLineRefusal(std::string_view line, int n,
                              std::size_t (*charCount)(std::string_view) = platform::text::charCount);

// A setting whose value goes beyond kMaxJwfValueChars: the file is no settings file to take.
struct JwfOverlongValue {
    std::string key;
    int line = 0;
};

// The keys whose settings a read keeps (those of the catalogue); an empty filter keeps them all.
using JwfKeyFilter = std::function<bool(std::string_view key)>;

// A setting line whose key the filter does not keep.
struct JwfUnknownLine {
    std::string key;
    int line = 0;
};
// How many of those a read names, the first ones in the file.
inline constexpr std::size_t kJwfUnknownLinesKept = 5;

// What one file says, before anything of the program is touched.
struct JwfContent {
    // In file order; the JWW_USER lines joined into the first. With a key filter only the keys it
    // keeps, each once: at its first line, with the value of its last (as the catalogue takes it).
    std::vector<JwfSetting> settings;
    AReadSetting aReadState = kNoARead;     // the last A-Read line within the first ten lines
    // The author and the memo of the header: of the first kLinesSearchedForHeaderTexts lines, the
    // last that carries each (headerTextOf), every text on the line of its own label.
    std::optional<std::string> creator;
    std::string memo;
    // Keys whose value held bytes that code page 932 cannot decode (read as U+FFFD), each once,
    // in file order: such a value cannot be written back until it is mended. With a key filter
    // only the keys it keeps.
    std::vector<std::string> unreadableKeys;
    // With a key filter: the setting lines of the keys it does not keep (an A-Read line aside),
    // which are not kept: how many, and the first kJwfUnknownLinesKept of them. A file of any
    // number of such lines costs no more than reading them.
    std::size_t unknownLineCount = 0;
    std::vector<JwfUnknownLine> firstUnknownLines;
    // Set when a value went beyond kMaxJwfValueChars; the lines after it were not classified.
    std::optional<JwfOverlongValue> overlong;
};

// A text the user typed (a name, a folder, the author, the memo) as a header comment line carries
// it: the hyphen of "A-Read" written as U+2010, which code page 932 holds, so that neither this
// reader nor Zo_dov takes the text for the auto-read marker within the first ten lines.
std::string withAReadMarkerHidden(std::string_view text);
// The text as typed again, for the author and memo read from a header.
std::string withAReadMarkerRestored(std::string_view text);

// Classifies the lines of a settings file.
JwfContent parseJwfLines(const std::vector<std::string>& lines);

// The key a line sets as parseJwfLines reads it: the text before its first "=" without the
// blanks (of either width) and tabs around it; "" for a comment line, a line without "=" and a
// line with nothing before its "=".
std::string_view settingLineKey(std::string_view line);

// A value as the catalogue keeps it: runs of blanks made single, the three colour fields of
// the colour keys right-aligned to three characters, line-type patterns in lower case.
std::string normaliseJwfValue(std::string_view key, std::string_view value);
// A colour field as the catalogue keeps it: right-aligned to three characters.
std::string rightAlign3(std::string_view field);

// How the bytes of a file were taken. Zo_dov writes Shift-JIS without a byte-order mark; a text
// editor may have saved the file otherwise.
enum class JwfEncoding {
    ShiftJis,
    Utf8Bom,  // a UTF-8 byte-order mark began the file: skipped, the rest read as Shift-JIS
    Utf16,    // UTF-16 (a text editor's "Unicode"): not read at all, the content is empty
};

// A whole file read and classified; a file that cannot be read gives ok false and the reason,
// and so does a value beyond kMaxJwfValueChars (the reason names its key and line).
struct JwfRead {
    bool ok = false;
    std::string error;
    JwfContent content;
    bool hadInvalidBytes = false;  // bytes outside code page 932 were read as U+FFFD
    JwfEncoding encoding = JwfEncoding::ShiftJis;
    // After a UTF-8 byte-order mark: bytes beyond ASCII follow, most likely UTF-8 text that
    // reads as other characters in Shift-JIS.
    bool beyondAsciiAfterBom = false;
    // The file as it was read, to tell later whether it is still the same.
    platform::text::FileIdentity identity;
};
JwfRead readJwfFile(const std::filesystem::path& path, const JwfKeyFilter& known = {});

// The keys a settings file sets, of those `wanted` accepts, each once in file order, as
// readJwfFile reads them; told from the bytes of the key parts alone, so that a file at the read
// bound costs one pass over its bytes. Values are not looked at: a file that readJwfFile refuses
// for an overlong value still gives its keys.
struct JwfKeysRead {
    bool ok = false;
    std::string error;
    std::vector<std::string> keys;
};
JwfKeysRead readJwfKeys(const std::filesystem::path& path, const std::function<bool(std::string_view)>& wanted);

// The encoding the leading bytes of a file show.
JwfEncoding detectJwfEncoding(std::string_view bytes);

}  // namespace pelko
