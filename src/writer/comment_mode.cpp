#include "writer/comment_mode.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <deque>
#include <optional>
#include <unordered_map>
#include <utility>

#include "catalogue/catalogue.h"
#include "jwf/glyph_line.h"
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

// SP調整 appended to out.
void appendLaidOut(std::string& out, std::string_view templateText, bool leadingBlank, std::string_view value);

// The key's setting line built from the template line that names it.
std::string keyLineFrom(std::string_view templateLine, std::string_view key, std::string_view value) {
    const std::size_t eq = templateLine.find('=');
    std::string line = keyPartOf(templateLine);
    const std::string_view templateText = templateLine.substr(eq + 1);
    if (contains(line, "S_SET5")) return line + " " + std::string(value);
    if (contains(line, "LAYNAM_")) return line + (key == "LAYNAM_N" ? " " : "") + std::string(value);
    const bool colour = contains(key, "PCOLLOR_") || contains(key, "LCOLLOR_");
    const bool leadingBlank = !templateText.empty() && templateText.front() == ' ';
    // The value, often long, laid out straight after the key part.
    const std::string rejoined = colour ? ColourRejoin(value) : std::string();
    appendLaidOut(line, templateText, leadingBlank, colour ? std::string_view(rejoined) : value);
    return line;
}

// Each word of the line's key part (the text up to its first "="): a run of letters, digits and
// "_", so that a key is told from a longer one that begins with it.
template <class Each>
void eachKeyPartWord(std::string_view line, Each each) {
    const std::string_view part = line.substr(0, line.find('='));
    for (std::size_t at = 0; at < part.size();) {
        if (!isWordByte(part[at])) {
            ++at;
            continue;
        }
        const std::size_t from = at;
        while (at < part.size() && isWordByte(part[at])) ++at;
        each(part.substr(from, at - from));
    }
}

// The glyph field of `fields` that begins at `at`, as the glyph editor cuts glyph fields
// (separateGlyphCells): its end (the next blank, a "-" after a digit, or the end of fields) and its
// characters as charCount counts them, in one walk. ASCII and characters of three bytes (every
// Japanese one) are counted on the way; a field with any other byte is counted by charCount. A byte
// that continues a character is never a blank or a "-", so that a character of three bytes found
// whole lies within the field.
struct Field {
    std::size_t end;
    std::size_t chars;
};
Field glyphFieldAt(std::string_view fields, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(fields[i]); };
    const auto ends = [&](std::size_t i) {
        return fields[i] == ' ' || (i > at && glyphFieldsSplitAt(fields[i - 1], fields[i]));
    };
    std::size_t end = at;
    std::size_t n = 0;
    for (; end < fields.size(); ++n) {
        const unsigned char b = byte(end);
        if (b < 0x80) {
            if (ends(end)) return {end, n};
            ++end;
        } else if (b >= 0xE1 && b <= 0xEF && b != 0xED && end + 2 < fields.size() && (byte(end + 1) & 0xC0) == 0x80 &&
                   (byte(end + 2) & 0xC0) == 0x80) {
            end += 3;
        } else {
            while (end < fields.size() && !ends(end)) ++end;
            return {end, charCount(fields.substr(at, end - at))};
        }
    }
    return {end, n};
}

// Whether a glyph field may follow the character `before`, the end of the field before it, with
// no blank between them: the glyph editor cuts them apart again (separateGlyphCells).
bool joinsGlyphCell(char before, std::string_view field) { return glyphFieldsSplitAt(before, field.front()); }

// Where each key goes: the state of one comment-mode write. Each line is looked at once, when it
// comes in: a setting line is filed under every word of its key part and a line holding a
// marker under that marker, so that a key's line is found by a look-up instead of a walk over
// the template for every key. The lines placed are filed too, since the search for a later key
// meets them as well.
class Placement {
public:
    // The lines already in out (the A-Read line and the header) come first; they take part in
    // the search only when no template line starts it.
    Placement(std::vector<std::string>& out, bool removeTemplateLines, std::vector<std::string>* keys)
        : out_(out), remove_(removeTemplateLines), keys_(keys) {
        for (std::string& line : out_) add(std::move(line));
    }

    void addTemplateLine(const std::string& line) {
        // The last line of S_COMM_0 starts the search; without one it starts at the first line.
        if (contains(line, "S_COMM_0 = ")) start_ = lines_.size();
        add(line);
    }

    void place(int row, std::string_view key, std::string_view value) {
        if (contains(key, "R_CROSS_ST")) {
            placeGlyph(row, key, value);
            return;
        }
        const MarkerRule* rule = markerRuleOf(key);
        const std::optional<std::size_t> at = firstLine(key, rule);
        if (!at) return;
        const std::string_view line = lines_[*at].text;
        if (rule && contains(line, rule->marker)) {
            insertAfter(*at, std::string(key) + " =" + std::string(value), row);
            return;
        }
        insertAfter(*at, keyLineFrom(line, key, value), row);
        if (remove_) lines_[*at].removed = true;
    }

    // Whether place() would find a line for the key, before any key is placed.
    bool hasLineFor(std::string_view key) {
        if (contains(key, "R_CROSS_ST")) return firstLine("R_CROSS_ST6", nullptr).has_value();
        return firstLine(key, markerRuleOf(key)).has_value();
    }

    // The lines in their order into out; the rows of the lines placed that stay go to rows.
    void finish(std::vector<int>* rows) {
        out_.clear();
        for (std::size_t i = 0; i < given_; ++i) {
            if (!lines_[i].removed) out_.push_back(std::move(lines_[i].text));
            for (const std::size_t p : placedUnder_[i]) {
                Line& line = lines_[p];
                if (line.removed) continue;
                out_.push_back(std::move(line.text));
                if (rows) rows->push_back(line.row);
            }
        }
    }

private:
    struct Line {
        std::string text;
        // A line placed: the line of out or of the template it stands under, among the lines
        // placed there, and the row whose value it carries, every character of it as the value
        // reads it (a field is never joined to a byte of the one before it).
        std::size_t under = 0;
        int row = 0;
        bool removed = false;
        // For a line placed, whether it is a setting line (isSettingLine), told when a search
        // first meets it.
        std::optional<bool> setting = std::nullopt;
    };

    static const MarkerRule* markerRuleOf(std::string_view key) {
        for (const MarkerRule& m : kMarkers)
            if (key == m.key) return &m;
        return nullptr;
    }

    void add(std::string line) {
        lines_.push_back({std::move(line)});
        placedUnder_.emplace_back();
        ++given_;
        file(lines_.size() - 1);
    }

    // Files the line under the words of its key part and, for a line given, the markers it holds.
    // A line placed carries a value, often long: it is looked through for a marker only when a
    // key placed after a marker comes (the three such keys are few), and whether it is a setting
    // line at all only when a search meets it (isSettingLine looks through the whole line, and a
    // line placed is met only by a later key that its key part names as well, which is rare).
    void file(std::size_t i) {
        const std::string_view text = lines_[i].text;
        if (i < given_) {
            for (std::size_t m = 0; m < kMarkers.size(); ++m)
                if (contains(text, kMarkers[m].marker)) marked_[m].push_back(i);
            if (!isSettingLine(text)) return;
        } else if (text.find('=') == std::string_view::npos) {
            return;
        }
        eachKeyPartWord(text, [&](std::string_view word) { named_[word].push_back(i); });
    }

    // Whether a line filed under a word is a setting line.
    bool isSettingLineFiled(std::size_t i) {
        if (i < given_) return true;
        std::optional<bool>& setting = lines_[i].setting;
        if (!setting) setting = isSettingLine(lines_[i].text);
        return *setting;
    }

    // Where a line stands: the line of out or of the template, then the lines placed under it.
    std::pair<std::size_t, std::size_t> position(std::size_t i) const {
        if (i < given_) return {i, 0};
        const std::vector<std::size_t>& placed = placedUnder_[lines_[i].under];
        const auto at = std::find(placed.begin(), placed.end(), i);
        return {lines_[i].under, 1 + static_cast<std::size_t>(at - placed.begin())};
    }

    // The first line from the start line on that names the key in its key part or, for a key
    // placed after a marker, holds the marker. Keys are single words, as every key of the
    // catalogue is.
    std::optional<std::size_t> firstLine(std::string_view key, const MarkerRule* rule) {
        std::optional<std::size_t> first;
        auto consider = [&](std::size_t i) {
            if (lines_[i].removed || i < start_) return;
            if (!first || position(i) < position(*first)) first = i;
        };
        if (const auto named = named_.find(key); named != named_.end())
            for (const std::size_t i : named->second)
                if (isSettingLineFiled(i)) consider(i);
        if (rule) {
            for (const std::size_t i : marked_[static_cast<std::size_t>(rule - kMarkers.data())]) consider(i);
            for (std::size_t i = given_; i < lines_.size(); ++i)
                if (contains(lines_[i].text, rule->marker)) consider(i);
        }
        return first;
    }

    void placeGlyph(int row, std::string_view key, std::string_view value) {
        // The glyph lines form one block under R_CROSS_ST6's line, in catalogue order: each goes
        // after the one placed before it (the glyph keys are consecutive rows).
        if (!glyphBegun_) {
            const std::optional<std::size_t> at = firstLine("R_CROSS_ST6", nullptr);
            if (!at) return;
            glyphCursor_ = *at;
            glyphBegun_ = true;
        }
        glyphCursor_ = insertAfter(glyphCursor_, GlyphLine(key, value), row);
    }

    // Every line placed is a key's line: the key it sets is the key its text names to a reader.
    std::size_t insertAfter(std::size_t i, std::string text, int row) {
        if (const std::string_view key = settingLineKey(text); keys_ && !key.empty()) keys_->emplace_back(key);
        const std::size_t under = i < given_ ? i : lines_[i].under;
        std::vector<std::size_t>& placed = placedUnder_[under];
        const auto at = i < given_ ? placed.begin() : std::find(placed.begin(), placed.end(), i) + 1;
        const std::size_t added = lines_.size();
        placed.insert(at, added);
        lines_.push_back({std::move(text), under, row});
        file(added);
        return added;
    }

    std::vector<std::string>& out_;
    bool remove_;
    std::vector<std::string>* keys_;
    // The lines of out and of the template, then the lines placed in the order placed; a deque,
    // so that the words filed keep pointing into the texts.
    std::deque<Line> lines_;
    std::size_t given_ = 0;  // the lines of out and of the template
    std::size_t start_ = 0;  // the line the search starts at; placed lines all lie after it
    std::vector<std::vector<std::size_t>> placedUnder_;  // for each line given, the lines placed under it in order
    std::unordered_map<std::string_view, std::vector<std::size_t>> named_;
    std::array<std::vector<std::size_t>, kMarkers.size()> marked_;
    std::size_t glyphCursor_ = 0;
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
    // The short key part first: the brackets are looked for through the whole line.
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos || charCount(trimmedBlanks(line.substr(0, eq))) > kMaxKeyChars) return false;
    return !contains(line, "「") && !contains(line, "｢");
}

bool keyPartNames(std::string_view line, std::string_view key) {
    if (line.find('=') == std::string_view::npos) return false;
    bool named = false;
    eachKeyPartWord(line, [&](std::string_view word) { named = named || word == key; });
    return named;
}

std::string SP調整(std::string_view templateText, bool leadingBlank, std::string_view value) {
    std::string out;
    appendLaidOut(out, templateText, leadingBlank, value);
    return out;
}

namespace {

void appendLaidOut(std::string& out, std::string_view templateText, bool leadingBlank, std::string_view value) {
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
    // Each field takes at most its column's width of blanks before it, or one.
    std::size_t widths = 0;
    for (std::size_t w : width) widths += w;
    out.reserve(out.size() + value.size() + widths + 2);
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
}

}  // namespace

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
    const std::string_view fields = trimmedBlanks(value);
    // Written in place, the fields cut in one walk over the value, which may be long: runs of
    // blanks between them, none at its ends. The cells are the fields the glyph editor takes ("0-20"
    // two of them), so that a value read from such a line is written as it was. A field takes at most
    // two blanks before it, and is at least one byte of the value: at most three bytes for each.
    const std::size_t head = line.size();
    line.resize(head + 3 * fields.size());
    char* o = line.data() + head;
    for (std::size_t at = 0; at < fields.size();) {
        const auto [end, n] = glyphFieldAt(fields, at);
        const std::string_view field = fields.substr(at, end - at);
        // A field that fills its cell or runs beyond it touches the one before it only where the
        // reader splits the two again: at a "-" after a digit ("0-20" for 0 -20). Anywhere else it
        // keeps one blank before it, or it would read back as another number ("0.5 1.5" as
        // "0.51.5"), and never joins a byte to the end of the field before.
        const std::size_t blanks = n < kGlyphCell ? kGlyphCell - n : at > 0 && !joinsGlyphCell(o[-1], field) ? 1 : 0;
        o[0] = o[1] = ' ';
        o += blanks;
        std::memcpy(o, field.data(), field.size());
        o += field.size();
        for (at = end; at < fields.size() && fields[at] == ' ';) ++at;
    }
    line.resize(static_cast<std::size_t>(o - line.data()));
    return line;
}

void CommentModeBody(const std::vector<std::string>& templateLines, const platform::FlexGrid& grid,
                     bool removeTemplateLines, std::vector<std::string>& out, std::vector<std::string>* keys,
                     std::vector<int>* rows) {
    Placement placement(out, removeTemplateLines, keys);
    for (const std::string& line : templateLines) placement.addTemplateLine(line);
    const int gridRows = grid.rows();
    for (int r = 1; r < gridRows; ++r) {
        const std::string& value = grid.textMatrix(r, kColWrite);
        if (value.empty() || isHeaderRow(grid, r)) continue;
        placement.place(r, grid.textMatrix(r, kColKey), value);
    }
    placement.finish(rows);
}

std::vector<std::string> keysWithoutTemplateLine(const std::vector<std::string>& templateLines,
                                                 const std::vector<std::string>& keys) {
    std::vector<std::string> none;
    Placement placement(none, false, nullptr);
    for (const std::string& line : templateLines) placement.addTemplateLine(line);
    std::vector<std::string> lacking;
    for (const std::string& key : keys)
        if (!placement.hasLineFor(key)) lacking.push_back(key);
    return lacking;
}

}  // namespace pelko
