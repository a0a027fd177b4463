#include "writer/comment_mode.h"

#include <array>
#include <cstddef>

#include "catalogue/catalogue.h"
#include "jwf/import_jwf.h"
#include "jwf/key_text.h"
#include "platform/forms/grid.h"
#include "platform/text/cp932.h"

namespace pelko {

namespace {

using platform::text::charCount;

constexpr std::size_t kMeasuredColumns = 21;
constexpr std::size_t kMaxKeyChars = 12;
constexpr std::size_t kGlyphCell = 3;

bool contains(std::string_view s, std::string_view part) { return s.find(part) != std::string_view::npos; }

bool isWordByte(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

// The line up to and including its first "=", every "#" turned into a blank.
std::string keyPartOf(std::string_view line) {
    std::string part(line.substr(0, line.find('=') + 1));
    for (char& c : part)
        if (c == '#') c = ' ';
    return part;
}

// Keys placed under a fixed explanatory line of the template rather than under a setting line.
struct MarkerRule {
    std::string_view key;
    std::string_view marker;
};
constexpr std::array<MarkerRule, 3> kMarkers{{
    {"AutoSaveDir", "記述例「AutoSaveDir=C:\\JWW*50」"},
    {"OldVerSave", "一つ前のバージョンとなる"},
    {"JWW_USER", "#の操作に対しては何の意味も持たない。"},
}};

bool isMarkerLineFor(std::string_view key, std::string_view line) {
    for (const MarkerRule& m : kMarkers)
        if (key == m.key && contains(line, m.marker)) return true;
    return false;
}

// The key's setting line built from the template line that names it.
std::string keyLineFrom(std::string_view templateLine, std::string_view key, std::string_view value) {
    const std::size_t eq = templateLine.find('=');
    std::string line = keyPartOf(templateLine);
    const std::string_view templateText = templateLine.substr(eq + 1);
    if (contains(line, "S_SET5")) return line + " " + std::string(value);
    if (contains(line, "LAYNAM_")) return line + (key == "LAYNAM_N" ? " " : "") + std::string(value);
    const bool colour = contains(key, "PCOLLOR_") || contains(key, "LCOLLOR_");
    const bool leadingBlank = !templateText.empty() && templateText.front() == ' ';
    return line + SP調整(templateText, leadingBlank, colour ? ColourRejoin(value) : std::string(value));
}

// Where each key goes: the state of one comment-mode write.
class Placement {
public:
    Placement(std::vector<std::string>& out, std::size_t startLine, bool removeTemplateLines,
              std::vector<std::string>* keys)
        : out_(out), start_(startLine), remove_(removeTemplateLines), keys_(keys) {
        settingLine_.reserve(out_.size());
        for (const std::string& line : out_) settingLine_.push_back(isSettingLine(line));
    }

    void place(std::string_view key, std::string_view value) {
        const bool glyph = contains(key, "R_CROSS_ST");
        const std::string glyphLine = glyph ? GlyphLine(key, value) : std::string();
        const std::size_t last = out_.size() - 1;
        for (std::size_t i = start_; i <= last; ++i) {
            const std::string& line = out_[i];
            if (isMarkerLineFor(key, line)) {
                insertAfter(i, std::string(key) + " =" + std::string(value));
                return;
            }
            if (!settingLine_[i]) continue;
            if (glyph) {
                // The glyph lines form one block under R_CROSS_ST6's line, in catalogue order.
                if (glyphBegun_) {
                    insertAfter(writeCursor_, glyphLine);
                    ++writeCursor_;
                    return;
                }
                if (!keyPartNames(line, "R_CROSS_ST6")) continue;
                insertAfter(i, glyphLine);
                writeCursor_ = i + 1;
                glyphBegun_ = true;
                return;
            }
            if (!keyPartNames(line, key)) continue;
            insertAfter(i, keyLineFrom(line, key, value));
            if (remove_) {
                out_.erase(out_.begin() + static_cast<std::ptrdiff_t>(i));
                settingLine_.erase(settingLine_.begin() + static_cast<std::ptrdiff_t>(i));
            }
            return;
        }
    }

private:
    // Every line placed is a key's line: the key it sets is the key its text names to a reader.
    void insertAfter(std::size_t i, std::string line) {
        if (const std::string_view key = settingLineKey(line); keys_ && !key.empty()) keys_->emplace_back(key);
        const bool setting = isSettingLine(line);
        out_.insert(out_.begin() + static_cast<std::ptrdiff_t>(i + 1), std::move(line));
        settingLine_.insert(settingLine_.begin() + static_cast<std::ptrdiff_t>(i + 1), setting);
    }

    std::vector<std::string>& out_;
    // Whether each line of out_ is a setting line, told once a line: a line never changes, and
    // the lines of long values are searched once, not once for every key placed after them.
    std::vector<bool> settingLine_;
    std::size_t start_;
    bool remove_;
    std::vector<std::string>* keys_;
    std::size_t writeCursor_ = 0;
    bool glyphBegun_ = false;
};

}  // namespace

std::string TemplateLine(std::string_view fileLine) {
    if (fileLine.starts_with('#')) return std::string(fileLine);
    std::string line(fileLine);
    const std::size_t eq = line.find('=');
    if (eq != std::string::npos) {
        const std::size_t blank = line.find(' ', eq + 1);
        if (blank != std::string::npos) line.erase(blank, 1);
    }
    return "#" + line;
}

bool isSettingLine(std::string_view line) {
    if (contains(line, "「") || contains(line, "｢")) return false;
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos) return false;
    return charCount(trimmedBlanks(line.substr(0, eq))) <= kMaxKeyChars;
}

bool keyPartNames(std::string_view line, std::string_view key) {
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos || key.empty()) return false;
    const std::string_view part = line.substr(0, eq);
    for (std::size_t at = part.find(key); at != std::string_view::npos; at = part.find(key, at + 1)) {
        const bool startsWord = at == 0 || !isWordByte(part[at - 1]);
        const std::size_t end = at + key.size();
        const bool endsWord = end == part.size() || !isWordByte(part[end]);
        if (startsWord && endsWord) return true;
    }
    return false;
}

std::string SP調整(std::string_view templateText, bool leadingBlank, std::string_view value) {
    // Pass 1: a column is a run of blanks and the token after it; trailing blanks are a
    // column of their own. Widths count characters.
    std::array<std::size_t, kMeasuredColumns> width{};
    std::size_t columns = 0;
    for (std::size_t i = 0; i < templateText.size() && columns < kMeasuredColumns;) {
        const std::size_t from = i;
        while (i < templateText.size() && templateText[i] == ' ') ++i;
        const std::size_t blanks = i - from;
        const std::size_t tokenFrom = i;
        while (i < templateText.size() && templateText[i] != ' ') ++i;
        if (i == tokenFrom) {
            width[columns++] = blanks;  // blanks at the end of the text
            break;
        }
        width[columns++] = blanks + charCount(templateText.substr(tokenFrom, i - tokenFrom));
    }
    auto widthOf = [&](std::size_t j) -> long { return j < kMeasuredColumns ? static_cast<long>(width[j]) : 0; };

    // Pass 2: each field ends where its column ends; a field that runs past its column leaves
    // a carry that the following shorter fields absorb.
    std::string out;
    // Each field takes at most its column's width of blanks before it, or one.
    std::size_t widths = 0;
    for (std::size_t w : width) widths += w;
    out.reserve(value.size() + widths + 2);
    long carry = 0;
    std::size_t j = 0;
    std::size_t from = 0;
    for (;; ++j) {
        if (j >= kMeasuredColumns) {
            // Beyond the measured columns every field takes one blank before it, whatever the
            // carry: the rest of the value goes as it is.
            out += ' ';
            out.append(value.substr(from));
            break;
        }
        std::size_t blank = from;
        while (blank < value.size() && value[blank] != ' ') ++blank;
        if (blank == value.size()) blank = std::string_view::npos;
        const std::string_view field = value.substr(from, blank == std::string_view::npos ? value.npos : blank - from);
        const long len = static_cast<long>(charCount(field));
        const long w = widthOf(j);
        long gap;
        if (len > w) {
            carry += len - w;
            gap = 1;
        } else if (len == w) {
            gap = 1;
            if (j > 0) ++carry;
        } else {
            const long spare = w - len;
            long counted = len;
            if (carry != 0 && carry <= spare) {
                counted = len + carry;
                carry = 0;
            } else if (carry > spare) {
                // The field cannot make up the whole carry: it stands as far right as it
                // reached, and only the spare room is taken off the carry.
                counted = len + carry;
                carry -= spare;
            }
            gap = w - counted;
            if (gap <= 0) {
                gap = 1;
                ++carry;
            }
        }
        if (j == 0 && !leadingBlank) gap = 0;
        out.append(static_cast<std::size_t>(gap), ' ');
        out.append(field);
        if (blank == std::string_view::npos) break;
        from = blank + 1;
    }
    out.append(static_cast<std::size_t>(widthOf(j + 1)), ' ');
    return out;
}

std::string ColourRejoin(std::string_view value) {
    std::string_view rest = trimmedBlanks(value);
    std::string out;
    for (int k = 0; k < 3 && !rest.empty(); ++k) {
        const std::size_t blank = rest.find(' ');
        const std::string_view field = rest.substr(0, blank);
        if (!out.empty()) out += ' ';
        out.append(field);
        rest = blank == std::string_view::npos ? std::string_view() : trimmedBlanks(rest.substr(blank + 1));
    }
    if (!rest.empty()) {
        out += ' ';
        out.append(rest);
    }
    return out;
}

std::string GlyphLine(std::string_view key, std::string_view value) {
    std::string line = " " + std::string(key) + (charCount(key) == 11 ? "  =" : " =");
    std::string_view rest = trimmedBlanks(value);
    while (!rest.empty()) {
        const std::size_t blank = rest.find(' ');
        const std::string_view field = rest.substr(0, blank);
        const std::size_t n = charCount(field);
        // A field wider than its cell keeps one blank before it: run into the previous cell it
        // would make another number ("5.00 5.00" read back as "5.005.00").
        const bool first = line.back() == '=';
        line.append(n < kGlyphCell ? kGlyphCell - n : n > kGlyphCell && !first ? 1 : 0, ' ');
        line.append(field);
        rest = blank == std::string_view::npos ? std::string_view() : trimmedBlanks(rest.substr(blank + 1));
    }
    return line;
}

void CommentModeBody(const std::vector<std::string>& templateLines, const platform::FlexGrid& grid,
                     bool removeTemplateLines, std::vector<std::string>& out, std::vector<std::string>* keys) {
    // Without a line of S_COMM_0 the search starts at the very first line of the file.
    std::size_t start = 0;
    for (const std::string& line : templateLines) {
        out.push_back(line);
        if (contains(line, "S_COMM_0 = ")) start = out.size() - 1;
    }
    if (out.empty()) return;
    Placement placement(out, start, removeTemplateLines, keys);
    const int rows = grid.rows();
    for (int r = 1; r < rows; ++r) {
        const std::string& value = grid.textMatrix(r, kColWrite);
        if (value.empty() || isHeaderRow(grid, r)) continue;
        placement.place(grid.textMatrix(r, kColKey), value);
    }
}

}  // namespace pelko
