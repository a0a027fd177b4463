#include "catalogue/value_set.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <map>
#include <optional>

#include "catalogue/catalogue.h"
#include "jwf/import_jwf.h"
#include "jwf/key_text.h"
#include "platform/forms/grid.h"
#include "state/context.h"

namespace pelko {

namespace {

constexpr std::string_view kUnregistered = "未登録";
constexpr int kGcomRows = 10;

constexpr std::array<OldValueDefault, 108> kOldValueDefaults{{
    {"S_COMM_0", "00 35 A0 1 1 900 0 0 0"},
    {"LD2_RV", "1 1 1 1 1 1 1 1 1 1 1 1"},
    {"RD2_RV", "1 1 1 1 1 1 1 1 1 1 1 1"},
    {"COM_RV01", "0 3 3 3 3 3 3 3 3 3"},
    {"COM_RV11", "3 0 0 3 0 3 3 3 3 3"},
    {"COM_RV21", "3 3 3 3 0 3 0 0 3 0"},
    {"COM_RV31", "0 0 0 0 3 0 0 3 0 0"},
    {"COM_RV41", "0 3 3"},
    {"COM_RV_C", "23"},
    {"S_COMM_1", "30 0 0 0 0 0 0 0 1"},
    {"S_COMM_2", "0 100 0 0 0 0 0 0 0"},
    {"S_COMM_3", "0 0 0 6 0 0 1.00 0 0"},
    {"S_COMM_4", "0 0 0 0 1 0 0 0 10"},
    {"S_COMM_5", "0 0 0 0 0 0 0 0 0"},
    {"S_COMM_6", "100 0 0 0 60 0 0 0 0"},
    {"S_COMM_7", "0 0 0 50 100 20 1 0 0"},
    {"S_COMM_8", "0 0 11 0 0 0 0 0 0"},
    {"S_COMM_9", "0 9 1192"},
    {"R_STR0_00", "1000 0 0 0 0 ,ｍ,"},
    {"R_CROSS_SET", "1 1 1 3 6 0"},
    {"S_MESH_0", "0 0 5 5 15 0"},
    {"ZOOM", "0 0 0 0 10 0.5 1.5 100 0"},
    {"LAYSCALE", "0 0 0 0 0 0 0 0 0 0 0 0 0 0 100 1"},
    {"LTYPE_02", "99999999 4 1 10"},
    {"LTYPE_03", "c3c3c3c3 8 1 10"},
    {"LTYPE_04", "e7e7e7e7 8 1 10"},
    {"LTYPE_05", "f99ff99f 16 1 10"},
    {"LTYPE_06", "fff99fff 32 1 10"},
    {"LTYPE_07", "f24ff24f 16 1 10"},
    {"LTYPE_08", "fff24fff 32 1 10"},
    {"LTYPE_09", "22222222 4 1"},
    {"LTYPE_R1", "ccb2b32a 1 3 1 5"},
    {"LTYPE_R2", "ccb2b32a 1 4 1 10"},
    {"LTYPE_R3", "ccb2b32a 2 5 2 15"},
    {"LTYPE_R4", "ccb2b32a 2 6 2 20"},
    {"LTYPE_R5", "ccb2b32a 2 7 2 25"},
    {"LTYPE_L1", "fff99fff 32 2 20"},
    {"LTYPE_L2", "fff24fff 32 2 20"},
    {"LTYPE_L3", "fffe7fff 32 2 20"},
    {"LTYPE_L4", "fffe7fff 32 4 40"},
    {"LTYPE_HC", "1 1 0 2 1 0"},
    {"LCOLLOR_1", "0 192 192 1"},
    {"LCOLLOR_2", "0 0 0 1"},
    {"LCOLLOR_3", "0 192 0 1"},
    {"LCOLLOR_4", "192 192 0 1"},
    {"LCOLLOR_5", "192 0 192 1"},
    {"LCOLLOR_6", "0 0 255 2"},
    {"LCOLLOR_7", "0 128 128 3"},
    {"LCOLLOR_8", "255 0 128 5"},
    {"LCOLLOR_G", "192 192 192 0"},
    {"LCOLLOR_H", "255 128 255 1"},
    {"LCOLLOR_S", "255 0 255"},
    {"LCOLLOR_K", "255 0 0"},
    {"LCOLLOR_B", "255 255 255"},
    {"LCOLLOR_Z", "128 128 128"},
    {"LCOLLOR_M", "200 200 200"},
    {"PCOLLOR_1", "0 255 255 1 0.2"},
    {"PCOLLOR_2", "0 0 0 2 0.3"},
    {"PCOLLOR_3", "0 255 0 3 0.4"},
    {"PCOLLOR_4", "255 255 0 4 0.5"},
    {"PCOLLOR_5", "255 0 255 5 0.5"},
    {"PCOLLOR_6", "0 0 255 6 0.5"},
    {"PCOLLOR_7", "0 128 128 7 0.5"},
    {"PCOLLOR_8", "255 0 0 8 0.5"},
    {"PCOLLOR_G", "128 128 128 0"},
    {"MSET", "3 1 4 700 48 100 0 0 0"},
    {"MHEN", "-1 \"$<ＭＳ ゴシック>"},
    {"MWIDE", "2.0 2.5 3.0 4.0 5.0 6.0 7.0 8.0 9.0 10.0"},
    {"MHIGH", "2.0 2.5 3.0 4.0 5.0 6.0 7.0 8.0 9.0 10.0"},
    {"MDIST", "0 0 0.5 0.5 0.5 1.0 1.0 1.0 1.0 1.0"},
    {"MPEN", "1 1 2 2 3 3 4 4 5 5"},
    {"MOFST", "0 -1.0 0.0 0.0 -1.0 0.0 1.0 0"},
    {"S_STR1", "2 1 0.5 0 0 \"$<ＭＳ ゴシック>"},
    {"S_STR2", "1 0 0 1 0"},
    {"S_STR3", "0 0 0 0 0"},
    {"S_SET1", "2 1 1 0 0.0"},
    {"S_SET2", "3.0 15.0 0 0.75 0"},
    {"S_SET3", "5.0 10.0 0.0 5.0 3.0 0.0"},
    {"S_SET4", "0 0 4 0 0 0"},
    {"S_SET5", "30 45 -30 -45"},
    {"ZF_SET", "3 -1 0 0 0 0"},
    {"SL_SET", "111 0 11 0 0 0"},
    {"CU_SET", "1 0 3 2 1 1 0 1 0"},
    {"MS_SET", "2 0 0 0 0 0 ,[, ,],"},
    {"HATCH_0", "1"},
    {"HATCH_1", "45.00 10.00 1.00 0"},
    {"HATCH_2", "45.00 10.00 1.00 0"},
    {"HATCH_3", "45.00 10.00 1.00 0"},
    {"HATCH_4", "0.00 3.00 6.00 0"},
    {"HATCH_5", "0.00 10.00 10.00 0"},
    {"COM_LAY00", "1 1 0"},
    {"COM_LAY01", "00 00 00 00 00 00 00 00 00 00"},
    {"COM_LAY11", "00 00 00 00 00 00 00 00 00 00"},
    {"COM_LAY21", "00 00 00 00 00 00 00 00 00 00"},
    {"COM_LAY31", "00 00 00 00 00 00 00 00 00 00"},
    {"COM_LAY41", "F1 00 00"},
    {"LD_AM", "5 27 4 25 16 0 0 7 13 1 15 9"},
    {"LD_PM", "30 2 3 10 17 6 18 19 8 12 26 11"},
    {"RD_AM", "0 21 22 0 0 0 0 29 28 0 15 20"},
    {"RD_PM", "14 2 3 23 24 14 -10 -26 -13 -15 -27 -11"},
    {"LD2_AM", "0 0 0 0 0 0 0 0 0 1 0 0"},
    {"LD2_PM", "0 0 0 0 0 0 0 0 0 0 0 0"},
    {"RD2_AM", "0 89 90 0 0 0 0 93 95 0 87 88"},
    {"RD2_PM", "199 0 0 0 0 0 0 0 0 0 0 0"},
    {"N_KEY", "0 0 0 0"},
    {"WD_COM", "0 0 0 0 0 0 0"},
    {"AC_COM", "0 240 240 240 80 80 80 0"},
    {"TNKZ_SET", "25 1 0 3 2 20 11 1 100"},
}};

constexpr std::array<std::string_view, 9> kOldVerSaveValues{"0", "1", "220", "223", "225", "230", "300", "351", "420"};

// How many valueFields the text has, counted up to `bound` at most: a value read may hold
// thousands of fields where a completion needs to know only whether it has a dozen.
std::size_t fieldCountUpTo(std::string_view text, std::size_t bound) {
    std::size_t count = 0;
    bool blank = true;
    for (std::size_t i = 0; i < text.size() && count < bound; ++i) {
        if (blank && text[i] != ' ') ++count;
        blank = text[i] == ' ';
    }
    return count;
}

// The fields of a built-in value from its n-th on (counted from 0), as they are written: the
// built-in values are single-blanked already.
std::string_view fieldsFrom(std::string_view builtIn, std::size_t n) {
    std::size_t at = 0;
    for (std::size_t i = 0; i < n && at != std::string_view::npos; ++i) {
        at = builtIn.find(' ', at);
        if (at != std::string_view::npos) ++at;
    }
    return at == std::string_view::npos ? std::string_view() : builtIn.substr(at);
}

// The fields the key's built-in value has beyond those of the value, "" where it has none.
std::string_view missingFields(std::string_view key, std::string_view value) {
    const std::string_view builtIn = OldValueDefaults(key);
    if (builtIn.empty()) return {};
    const std::size_t want = valueFieldCount(builtIn);
    const std::size_t have = fieldCountUpTo(value, want);
    return have >= want ? std::string_view() : fieldsFrom(builtIn, have);
}

// What the value set puts into the value to write of a key row, from its read value; the GCOM
// rows take theirs as read, as CompleteOldValue leaves them.
std::string takenOverValue(std::string_view key, const std::string& read) {
    if (!valueSetKeepsReadValue(key, read)) return "0";
    return read.empty() ? read : CompleteOldValue(key, read);
}

// The next blank-separated field of the text, taken off its front; nothing after the last. Runs of
// blanks separate fields and blanks at the ends make none, as the reader's single blanks keep them.
std::optional<std::string_view> nextField(std::string_view& rest) {
    const std::size_t at = rest.find_first_not_of(' ');
    if (at == std::string_view::npos) {
        rest = {};
        return std::nullopt;
    }
    rest.remove_prefix(at);
    const std::size_t end = std::min(rest.find(' '), rest.size());
    const std::string_view field = rest.substr(0, end);
    rest.remove_prefix(end);
    return field;
}

bool hasField(std::string_view text) { return text.find_first_not_of(' ') != std::string_view::npos; }

// How many bytes two texts share from their start: blocks by memcmp, which takes many bytes an
// instruction, then eight bytes at a time to the first that differs.
std::size_t commonPrefix(std::string_view a, std::string_view b) {
    constexpr std::size_t kBlock = 256;
    const std::size_t n = std::min(a.size(), b.size());
    std::size_t i = 0;
    while (i + kBlock <= n && std::memcmp(a.data() + i, b.data() + i, kBlock) == 0) i += kBlock;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t x = 0, y = 0;
        std::memcpy(&x, a.data() + i, 8);
        std::memcpy(&y, b.data() + i, 8);
        if (x == y) continue;
        const std::uint64_t differ = x ^ y;
        if constexpr (std::endian::native == std::endian::little) return i + static_cast<std::size_t>(std::countr_zero(differ)) / 8;
        else return i + static_cast<std::size_t>(std::countl_zero(differ)) / 8;
    }
    while (i < n && a[i] == b[i]) ++i;
    return i;
}

// A field that is a plain decimal number, by the digits that tell its value: its sign (none for
// zero), the whole part without leading zeros and the fraction without trailing ones.
struct DecimalDigits {
    bool negative = false;
    std::string_view whole;
    std::string_view fraction;
    bool operator==(const DecimalDigits&) const = default;
};
std::optional<DecimalDigits> decimalDigits(std::string_view field) {
    DecimalDigits d;
    if (field.starts_with('-')) {
        d.negative = true;
        field.remove_prefix(1);
    }
    const std::size_t point = field.find('.');
    std::string_view whole = field.substr(0, point);
    std::string_view fraction = point == std::string_view::npos ? std::string_view() : field.substr(point + 1);
    const auto digits = [](std::string_view t) {
        return std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    if ((whole.empty() && fraction.empty()) || !digits(whole) || !digits(fraction)) return std::nullopt;
    whole.remove_prefix(std::min(whole.find_first_not_of('0'), whole.size()));
    fraction = fraction.substr(0, fraction.find_last_not_of('0') + 1);
    d.whole = whole;
    d.fraction = fraction;
    if (whole.empty() && fraction.empty()) d.negative = false;
    return d;
}

// Keys whose values are names, folders or texts: a field of digits there is a name, not a number.
bool holdsTexts(std::string_view key) {
    for (const std::string_view k : {"AutoSaveDir", "JWW_USER", "REF_FILE", "TNK3_NM1", "TNK3_NM2", "TNKN_SET"})
        if (key == k) return true;
    return key.starts_with("GCOM_") || key.starts_with("LAYNAM_");
}

// Whether two fields of the key read as one: the same text as the reader keeps it, or the same
// decimal number.
bool sameField(std::string_view key, std::string_view a, std::string_view b) {
    if (a == b) return true;
    if (!holdsTexts(key)) {
        const std::optional<DecimalDigits> x = decimalDigits(a), y = decimalDigits(b);
        if (x && y) return *x == *y;
    }
    return normaliseJwfValue(key, a) == normaliseJwfValue(key, b);
}

// Passes over the fields `a` shares with `b`, front to front, as sameField compares them: false at
// the first pair that differs, or where `a` has no field left for one of `b`; true once `b` has no
// field left, with `a` then holding the rest of it (fields `b` lacks, or blanks). Stretches of the
// same bytes in both are passed over whole, fields and blanks alike: only a field the two texts
// part in is compared as a field, so that a value compared with the value it was made from costs
// about one walk of memcmp over it, whatever the number of its fields.
bool passCommonFields(std::string_view key, std::string_view& a, std::string_view b) {
    for (;;) {
        const std::size_t same = commonPrefix(a, b);
        if (same == b.size() && (same == a.size() || a[same] == ' ')) {
            a.remove_prefix(same);
            return true;
        }
        // Back to the start of the field in which the texts part: the bytes before are whole fields
        // and blanks, the same in both.
        std::size_t at = same;
        while (at > 0 && a[at - 1] != ' ') --at;
        a.remove_prefix(at);
        b.remove_prefix(at);
        const std::string_view aBefore = a;
        const std::optional<std::string_view> x = nextField(a), y = nextField(b);
        if (!y) {
            a = aBefore;
            return true;
        }
        if (!x || !sameField(key, *x, *y)) return false;
    }
}

// sameValueAsRead, told without making either reader's form.
bool sameFields(std::string_view key, std::string_view a, std::string_view b) {
    return passCommonFields(key, a, b) && !hasField(a);
}

// Whether the value is what the value set would put there from the value read, as read:
// sameValueAsRead(value, takenOverValue(key, read)), told without making the taken-over value:
// the questions before a read and a value set ask this of every key, whose values may be megabytes
// long.
bool sameAsTakenOver(std::string_view key, std::string_view read, std::string_view value) {
    if (!valueSetKeepsReadValue(key, read)) return sameFields(key, value, "0");
    const std::string_view missing = read.empty() ? std::string_view() : missingFields(key, read);
    return passCommonFields(key, value, read) && passCommonFields(key, value, missing) && !hasField(value);
}

// Whether `is` holds for the value, or for a text an editor made it from: an editor's own form
// of a value stands for that value.
template <class Is>
bool standsFor(const ReadState& read, const std::string& key, std::string_view value, Is is) {
    if (is(value)) return true;
    const auto known = read.EditorRewrites.find(key);
    if (known == read.EditorRewrites.end()) return false;
    return std::any_of(known->second.begin(), known->second.end(), [&](const EditorRewrite& r) {
        return sameValueAsRead(key, value, r.form) && is(r.of);
    });
}

// Whether two values stand for one value: either as it is, or as a text an editor made it from.
bool sameUpToEditorForms(const ReadState& read, const std::string& key, std::string_view a, std::string_view b) {
    return standsFor(read, key, a, [&](std::string_view x) {
        return standsFor(read, key, b, [&](std::string_view y) { return sameValueAsRead(key, x, y); });
    });
}

}  // namespace

std::string_view OldValueDefaults(std::string_view key) {
    for (const OldValueDefault& d : kOldValueDefaults)
        if (d.key == key) return d.value;
    return {};
}

std::string CompleteOldValue(std::string_view key, std::string_view value) {
    const std::string_view missing = missingFields(key, value);
    if (missing.empty()) return std::string(value);
    return trimBlanks(value) + " " + std::string(missing);
}

bool isAcceptedOldVerSave(std::string_view value) {
    return std::find(kOldVerSaveValues.begin(), kOldVerSaveValues.end(), value) != kOldVerSaveValues.end();
}

bool valueSetKeepsReadValue(std::string_view key, std::string_view read) {
    return key != "OldVerSave" || isAcceptedOldVerSave(read);
}

bool valueSetEmpties(std::string_view key, std::string_view read) { return read.empty() && valueSetKeepsReadValue(key, read); }

void ExtCmdTableFill(ProgramState& st, const std::array<std::string, 10>& rowTexts) {
    auto orUnregistered = [](std::string_view s) { return std::string(s.empty() ? kUnregistered : s); };
    for (int r = 0; r < kGcomRows; ++r) {
        const int base = 100 + 10 * r;
        // A row is filled afresh: a shorter text leaves no name of an earlier one behind.
        for (int s = 0; s < 10; ++s) st.ExtCmdNames[static_cast<std::size_t>(base + s)] = kUnregistered;
        std::string_view rest = rowTexts[static_cast<std::size_t>(r)];
        // Ten names, then the folder: a folder whose name holds "," stays the folder.
        for (int s = 0; s < 10; ++s) {
            const std::size_t comma = rest.find(',');
            if (comma == std::string_view::npos) break;
            st.ExtCmdNames[static_cast<std::size_t>(base + s)] = orUnregistered(rest.substr(0, comma));
            rest.remove_prefix(comma + 1);
        }
        st.ExtCmdFolders[static_cast<std::size_t>(r)] = orUnregistered(rest);
    }
    st.ExtCmdNames[200].clear();
}

void takeReadValuesOver(platform::FlexGrid& grid, ProgramState& st) {
    for (int r = 1; r < grid.rows(); ++r) {
        st.CurKey = grid.textMatrix(r, kColKey);
        const std::string& read = grid.textMatrix(r, kColRead);
        if (isHeaderRow(grid, r)) {
            grid.setTextMatrix(r, kColWrite, read);
        } else if (st.CurKey == "GCOM_100" && r + kGcomRows <= grid.rows()) {
            std::array<std::string, 10> texts;
            for (int i = 0; i < kGcomRows; ++i) {
                texts[static_cast<std::size_t>(i)] = grid.textMatrix(r + i, kColRead);
                grid.setTextMatrix(r + i, kColWrite, grid.textMatrix(r + i, kColRead));
            }
            ExtCmdTableFill(st, texts);
            r += kGcomRows - 1;
        } else {
            grid.setTextMatrix(r, kColWrite, takenOverValue(st.CurKey, read));
        }
    }
    if (!st.Read.LastWrite) return;
    auto& wrote = *st.Read.LastWrite;
    for (auto at = wrote.begin(); at != wrote.end();) {
        if (at->second.held == WrittenKey::Held::Comment || at->second.held == WrittenKey::Held::Mark) {
            at->second = {"", WrittenKey::Held::Mark};
            ++at;
        } else {
            at = wrote.erase(at);
        }
    }
}

bool sameValueAsRead(std::string_view key, std::string_view a, std::string_view b) { return sameFields(key, a, b); }

std::vector<int> rowsValueSetReplaces(const platform::FlexGrid& grid, const ReadState& read) {
    std::vector<int> rows;
    for (int r = 1; r < grid.rows(); ++r) {
        const std::string& value = grid.textMatrix(r, kColWrite);
        if (value.empty() || isHeaderRow(grid, r)) continue;
        const std::string& key = grid.textMatrix(r, kColKey);
        const std::string& readValue = grid.textMatrix(r, kColRead);
        if (!standsFor(read, key, value, [&](std::string_view v) { return sameAsTakenOver(key, readValue, v); }))
            rows.push_back(r);
    }
    return rows;
}

std::vector<int> rowsValueSetRestores(const platform::FlexGrid& grid, const ReadState& read) {
    std::vector<int> rows;
    for (int r = 1; r < grid.rows(); ++r)
        if (valueEmptied(grid, r, read) && !valueSetEmpties(grid.textMatrix(r, kColKey), grid.textMatrix(r, kColRead)))
            rows.push_back(r);
    return rows;
}

bool valueEmptied(const platform::FlexGrid& grid, int row, const ReadState& read) {
    if (isHeaderRow(grid, row) || !grid.textMatrix(row, kColWrite).empty()) return false;
    const std::string& key = grid.textMatrix(row, kColKey);
    if (read.ValuesSet == kTrue && !valueSetEmpties(key, grid.textMatrix(row, kColRead))) return true;
    if (!read.LastWrite) return false;
    const auto written = read.LastWrite->find(key);
    return written != read.LastWrite->end() && !written->second.value.empty() &&
           (written->second.held == WrittenKey::Held::Setting || written->second.held == WrittenKey::Held::Comment);
}

void recordWrite(const platform::FlexGrid& grid, const std::vector<std::string>& written,
                 const std::vector<int>& commentRows, ReadState& read) {
    using Held = WrittenKey::Held;
    std::map<std::string, WrittenKey> wrote;
    for (const std::string& key : written)
        if (const int row = findKeyRow(grid, key)) wrote[key] = {grid.textMatrix(row, kColWrite), Held::Setting};
    for (const int row : commentRows)
        if (!isHeaderRow(grid, row) && !grid.textMatrix(row, kColMark).empty())
            wrote[grid.textMatrix(row, kColKey)] = {grid.textMatrix(row, kColWrite), Held::Comment};
    // A key left out is held by the file read where it held what the value set gives it: a template
    // without its line leaves out a key nobody touched. Before the values were set, an empty value
    // to write is the file read's too.
    for (int r = 1; r < grid.rows(); ++r) {
        if (isHeaderRow(grid, r)) continue;
        const std::string& key = grid.textMatrix(r, kColKey);
        if (wrote.contains(key)) continue;
        const std::string& value = grid.textMatrix(r, kColWrite);
        const std::string& readValue = grid.textMatrix(r, kColRead);
        const bool heldByRead =
            value.empty() ? read.ValuesSet != kTrue || valueSetEmpties(key, readValue)
                          : standsFor(read, key, value, [&](std::string_view v) { return sameAsTakenOver(key, readValue, v); });
        if (!heldByRead) wrote[key] = {value, Held::Nothing};
    }
    read.LastWrite = std::move(wrote);
}

ReadLosses rowsReadWouldLose(const platform::FlexGrid& grid, const ReadState& read) {
    using Held = WrittenKey::Held;
    ReadLosses losses;
    for (int r = 1; r < grid.rows(); ++r) {
        if (isHeaderRow(grid, r)) continue;
        const std::string& key = grid.textMatrix(r, kColKey);
        const std::string& value = grid.textMatrix(r, kColWrite);
        const std::string& readValue = grid.textMatrix(r, kColRead);
        // What the last write put into its file for the key, where the file read does not hold it.
        const WrittenKey* written = nullptr;
        if (read.LastWrite)
            if (const auto at = read.LastWrite->find(key); at != read.LastWrite->end()) written = &at->second;
        const bool byRead = !written || written->held == Held::Mark;
        if (value.empty()) {
            const bool held = byRead ? read.ValuesSet == kTrue && !valueSetEmpties(key, readValue)
                                     : written->held != Held::Nothing && !written->value.empty();
            if (held) losses.deletions.push_back(r);
            continue;
        }
        bool same = false;
        if (byRead)
            same = standsFor(read, key, value, [&](std::string_view v) { return sameAsTakenOver(key, readValue, v); });
        else if (written->held != Held::Nothing)
            same = sameUpToEditorForms(read, key, value, written->value);
        if (!same) {
            // The value the write left out, as it stands: the user edited it, and no file holds it.
            const bool leftOut = written && written->held == Held::Nothing && !written->value.empty() &&
                                 sameUpToEditorForms(read, key, value, written->value);
            (leftOut ? losses.leftOut : losses.values).push_back(r);
        }
        // Marks both ways: one set that no file holds as a comment, and one taken off a key the
        // last write wrote as a comment, which no file holds as a setting.
        const bool marked = !grid.textMatrix(r, kColMark).empty();
        const bool markHeld = written && (written->held == Held::Comment || written->held == Held::Mark);
        if (marked && !markHeld) losses.marks.push_back(r);
        else if (!marked && written && written->held == Held::Comment && same) losses.unmarked.push_back(r);
    }
    return losses;
}

}  // namespace pelko
