// Every key of the catalogue opened on the texts a user's file may hold: a full settings file's
// value with one field varied (a negative number, a number past a bar's end, more decimals than
// the label shows, a surplus field, lower case or a full-width character in a code field, a
// non-digit or a sign in a packed digit field), plus texts met in users' files. Each is read as
// the reader keeps it, opened through the real dispatch (a double-click in the key list) with
// no value to write and closed with 編集終了: the text written must be the text read, but for
// the changes that keep its meaning (kKeepsMeaning). Texts that an editor still changes are
// listed in kStillChanging, which must stay true both ways.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "catalogue/major_items.h"
#include "editors/framework/edit_dispatch.h"
#include "editors/framework/editor_form.h"
#include "jwf/import_jwf.h"
#include "jwf/key_text.h"
#include "support/main_window_fixture.h"

namespace pelko {
namespace {

// ---- What may change without changing the meaning.

// One field of the start text and the field at the same place of the written text. Texts are
// compared field by field, so runs of blanks made single and colour rows padded with blanks
// change nothing.
struct FieldPair {
    std::optional<std::string> start;
    std::optional<std::string> written;
    std::size_t index;
    std::size_t fullCount;  // how many fields the key's full value has
};

// A plain decimal number: optional "-", digits, optional "." and digits.
std::optional<std::pair<bool, std::string>> decimalDigits(std::string_view text) {
    bool negative = false;
    if (text.starts_with('-')) {
        negative = true;
        text.remove_prefix(1);
    }
    const std::size_t dot = text.find('.');
    std::string whole(text.substr(0, dot));
    std::string fraction(dot == std::string_view::npos ? std::string_view{} : text.substr(dot + 1));
    if (whole.empty() && fraction.empty()) return std::nullopt;
    for (char c : whole + fraction)
        if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
    whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size()));
    fraction.erase(fraction.find_last_not_of('0') + 1);
    if (whole.empty() && fraction.empty()) negative = false;
    return std::pair{negative, whole + "." + fraction};
}
bool sameNumber(const FieldPair& p) {
    if (!p.start || !p.written) return false;
    const auto a = decimalDigits(*p.start), b = decimalDigits(*p.written);
    return a && b && *a == *b;
}

struct Normalisation {
    std::string_view name;
    bool (*keeps)(const FieldPair&);
};
constexpr Normalisation kKeepsMeaning[] = {
    {"missing last fields filled with defaults",
     [](const FieldPair& p) { return !p.start && p.written && p.index < p.fullCount; }},
    {"a surplus field after the last one dropped",
     [](const FieldPair& p) { return p.start && !p.written && p.index >= p.fullCount; }},
    {"packed digit field written at its width",
     [](const FieldPair& p) {
         return p.start && p.written && allDigits(*p.start) && allDigits(*p.written) &&
                p.written->size() > p.start->size() && sameNumber(p);
     }},
    {"number written with the decimals its label shows",
     [](const FieldPair& p) {
         return p.start && p.written && (p.start->find('.') != std::string::npos || p.written->find('.') != std::string::npos) &&
                sameNumber(p);
     }},
};

// Keys that an editor writes only when they are empty or changed: kept unchanged, they have no
// value to write and the file keeps the text read.
const std::set<std::string, std::less<>> kWrittenOnlyWhenChanged = {"P_dpi"};

// Whether the written text keeps the meaning of the start text of a key whose full value has
// `full` fields.
bool keepsMeaning(std::string_view key, const std::string& start, const std::string& written, std::size_t full) {
    if (written == start) return true;
    if (written.empty() && kWrittenOnlyWhenChanged.contains(key)) return true;
    const std::vector<std::string> a = valueFields(start), b = valueFields(written);
    for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
        FieldPair p{i < a.size() ? std::optional(a[i]) : std::nullopt, i < b.size() ? std::optional(b[i]) : std::nullopt, i,
                    full};
        if (p.start == p.written) continue;
        if (std::none_of(std::begin(kKeepsMeaning), std::end(kKeepsMeaning), [&](const Normalisation& n) { return n.keeps(p); }))
            return false;
    }
    return true;
}

// ---- The start texts.

// Where the blank-separated fields of a text stand: [begin, end) of each.
std::vector<std::pair<std::size_t, std::size_t>> fieldSpans(std::string_view text) {
    std::vector<std::pair<std::size_t, std::size_t>> spans;
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == ' ') {
            ++i;
            continue;
        }
        const std::size_t end = std::min(text.find(' ', i), text.size());
        spans.emplace_back(i, end);
        i = end;
    }
    return spans;
}

bool isAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
// A field of letters and digits with a letter: a paper size, a line pattern, a command code.
bool isCodeField(std::string_view f) {
    return std::any_of(f.begin(), f.end(), isAsciiLetter) &&
           std::all_of(f.begin(), f.end(), [](char c) { return isAsciiLetter(c) || std::isdigit(static_cast<unsigned char>(c)); });
}
// The full-width form of an ASCII letter or digit, in UTF-8 (U+FF10..U+FF5A).
std::string fullWidth(char c) {
    const unsigned cp = 0xFF00u + static_cast<unsigned char>(c) - 0x20u;
    return {static_cast<char>(0xE0 | (cp >> 12)), static_cast<char>(0x80 | ((cp >> 6) & 0x3F)),
            static_cast<char>(0x80 | (cp & 0x3F))};
}

// The variations of one field, by the rules a user's file shows, each with the rule's word.
std::vector<std::pair<std::string, std::string_view>> fieldVariations(const std::string& f) {
    std::vector<std::pair<std::string, std::string_view>> out;
    if (decimalDigits(f)) {
        const bool negative = f.starts_with('-');
        const std::string magnitude = negative ? f.substr(1) : f;
        const std::size_t dot = magnitude.find('.');
        const std::string whole = magnitude.substr(0, dot), fraction = dot == std::string::npos ? "" : magnitude.substr(dot);
        if (!negative) out.emplace_back(decimalDigits(f)->second == "." ? "-1" + fraction : "-" + f, "negative");
        // One digit more than the field has: just past the end of a bar that the field's width holds.
        out.emplace_back((negative ? "-1" : "1") + std::string(std::max<std::size_t>(whole.size(), 1), '0') + fraction,
                         "past-end");
        // One step outwards from a whole number, at the field's width: just past the end of a
        // bar whose end the full value stands at (a ticked box, the highest choice).
        if (fraction.empty() && whole.size() <= 4) {
            const std::string next = std::to_string(std::stoi(whole) + 1);
            out.emplace_back((negative ? "-" : "") + std::string(whole.size() > next.size() ? whole.size() - next.size() : 0, '0') + next,
                             "step");
        }
        out.emplace_back(f + (fraction.empty() ? ".5" : "5"), "decimals");
    } else if (isCodeField(f)) {
        std::string other = f;
        const bool hasUpper = std::any_of(f.begin(), f.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
        for (char& c : other) c = static_cast<char>(hasUpper ? std::tolower(static_cast<unsigned char>(c)) : std::toupper(static_cast<unsigned char>(c)));
        out.emplace_back(other, "case");
        out.emplace_back(fullWidth(f[0]) + f.substr(1), "full-width");
    }
    return out;
}

// The packed digit fields (one digit per option) of the keys that have them, by field index
// from 0. Each also gets a non-digit and a sign where the digits stand: a file may hold one,
// and no digit may be read out of it.
const std::map<std::string, std::vector<std::size_t>, std::less<>> kPackedDigitFields = {
    {"COM_RV_C", {0}}, {"CU_SET", {8}},       {"SL_SET", {0, 2}}, {"S_COMM_0", {8}}, {"S_COMM_1", {5, 6, 7}},
    {"S_COMM_2", {2}}, {"S_COMM_3", {8}},     {"S_COMM_4", {6}},  {"S_COMM_6", {7}}, {"S_COMM_7", {1, 8}},
    {"S_COMM_8", {0, 2, 4}}, {"S_COMM_9", {2}}, {"S_SET4", {0}}, {"ZOOM", {8}},
};
std::vector<std::string> packedVariations(const std::string& f) {
    return {"a" + f.substr(1), f.substr(0, f.size() - 1) + "-", "-a" + f.substr(1)};
}

struct Case {
    std::string key;
    std::string start;
    std::string_view rule;
    std::vector<std::pair<std::string, std::string>> alsoRead{};  // other keys' read values for this case
};

// Texts met in users' files, beyond what the rules make from the full values.
const std::vector<Case> kHandCases = {
    {"HATCH_1", "45.005 10.00 1.00 0", "decimals"},
    {"KEY76", "-1 90", "odd"},
    {"KEY76", "01 90", "odd"},
    {"KEY76", "163 90", "odd"},
    {"LAYNAM_0", "◎壁,外壁", "short", {{"LAYNAM_N", "1"}}},
    {"MSET", "11 1 4 700 48 100 1 1 1", "past-end"},
    {"MS_SET", "2 1 1 1 1 1 ,[, ,], 1", "surplus"},
    {"PCOLLOR_2", " -1 1 1 2 0.3", "negative"},
    {"R_STR0_00", "303.03 1 -1 1 0 ,尺,", "negative"},
    {"R_STR0_00", "5.05 1 1 1 0 ,Km, 1", "surplus"},
    {"S_COMM_0", "11 35 a0 1 1 -500 1 1 111 8", "case"},
    {"S_COMM_3", "0 0 0 6 0 0 1.005 0 0", "decimals"},
    {"S_COMM_5", "-1 1 1 1 1 1 1 1 1", "negative"},
    {"S_COMM_7", "-1 1 1 50 100 20 1 1 1", "negative"},
    {"S_SET1", "2 1 1 0 0.05", "decimals"},
    {"S_SET2", "3.05 15.0 0 0.75 0", "decimals"},
    {"S_SET3", "5.05 10.05 0.05 5.05 3.05 0.05", "decimals"},
    {"S_SET4", "-1 0 4 0 0 0", "packed"},
    {"S_STR1", "2 1 0.125 0 0 \"$<ＭＳ ゴシック>", "decimals"},
    {"TNKN_SET", "測定点,適合建築物,計画建築物", "long"},
    {"ZOOM", "0 0 0 0 10 0.5 1.5 100 -a", "packed"},
    {"ZOOM", "0 0 0 0 10 0.55 1.55 100 0", "decimals"},
    {"ZOOM", "1 1 1 1 51 0.5 1.5 100 1", "past-end"},
};

// The case's start text as the catalogue holds it once a file is read (the reader's own
// normalisation, such as LTYPE's line patterns in lower case): what the editor opens on.
std::string asRead(const Case& c) { return normaliseJwfValue(c.key, c.start); }

// Every case of a key: its full value as read, each field varied by the rules, a surplus field.
std::vector<Case> casesOf(const std::string& key, const std::string& full) {
    std::vector<Case> cases{{key, full, "as-read"}};
    const std::vector<std::pair<std::size_t, std::size_t>> spans = fieldSpans(full);
    for (const auto& [begin, end] : spans)
        for (auto& [field, rule] : fieldVariations(full.substr(begin, end - begin)))
            cases.push_back({key, full.substr(0, begin) + field + full.substr(end), rule});
    if (const auto packed = kPackedDigitFields.find(key); packed != kPackedDigitFields.end())
        for (std::size_t i : packed->second) {
            const auto [begin, end] = spans.at(i);
            for (const std::string& field : packedVariations(full.substr(begin, end - begin)))
                cases.push_back({key, full.substr(0, begin) + field + full.substr(end), "packed"});
        }
    // A surplus field after the last of a text of fields; a list of names cut by commas has none.
    if (valueFields(full).size() > 1) cases.push_back({key, full + " 1", "surplus"});
    return cases;
}

// ---- Texts that still change: each listed case must change exactly so today.

struct StillChanging {
    std::string_view key;
    std::string_view start;
    std::string_view written;
    std::string_view reason;
};
// Sorted by key and start text, one case per line.
const std::vector<StillChanging> kStillChanging = {
    {"COM_LAY41", "f1 11 11", "F1 11 11", "case: a hexadecimal code, which Zo_dov reads case-blind (the key diagram writes 00～ff); choosing its command puts it on the slider, which writes every code in upper case"},
    {"TNKN_SET", "測定点,適合建築物,計画建築物", "測定点,適合建築物,計画建築物,,,,,", "long: a text the key leaves out is read as an empty box and written as an empty text; every write of TNKN_SET gives its eight texts (seven commas)"},
};

// ---- The sweep.

class KeyTextSweepTest : public testing::MainWindowFixture {
protected:
    bool inMemory = programFolderInMemory();
    A00_MAIN& m = start();

    // The keys of the catalogue in grid order, with their major item.
    static std::vector<std::pair<int, std::string>> allKeys() {
        std::vector<std::pair<int, std::string>> keys;
        for (int k = 0; k < kMajorItemCount; ++k)
            for (std::string_view key : majorItemKeys(k)) keys.emplace_back(k, std::string(key));
        return keys;
    }

    // Outcome of one opening: what the key's row holds to write, and what else a user would
    // see changed (another key of the group written otherwise, a box shown).
    struct Outcome {
        bool opened = false;
        std::string written;
        std::string also;
    };

    // Every key's full value as the settings file holds it, read through the main window.
    std::map<std::string, std::string, std::less<>> full;
    // The keys of each editor form.
    std::map<std::string, std::vector<std::string>, std::less<>> groups;
    std::map<std::string, int, std::less<>> itemOfKey;
    int scriptsRun = 0;
    bool refusedToClose = false;

    void readFullFile() {
        drop(m, std::filesystem::path(PELKO_TEST_DATA) / "jwf" / "full.jwf");
        for (const auto& [item, key] : allKeys()) {
            full[key] = cell(m, key.c_str(), kColRead);
            itemOfKey[key] = item;
            groups[std::string(editorFormOf(key))].push_back(key);
        }
        // Notices an editor shows on the way are closed; a box or notice counts as a change.
        backend.onModalAlways("A00_k", [](platform::Form& f) { f.unload(); });
        for (const auto& [form, keys] : groups)
            backend.onModalAlways(form, [this, form = form](platform::Form& f) {
                ++scriptsRun;
                auto* editor = dynamic_cast<EditorForm*>(&f);
                if (!editor) {
                    ADD_FAILURE() << f.name() << " opened for " << form;
                    f.unload();
                    return;
                }
                editor->Cm編集終了[0].click();
                // An editor that refuses to close (nothing it could write) is cancelled, and
                // the refusal counts as a change.
                if (f.forms().isLoaded(f) && f.visible()) {
                    refusedToClose = true;
                    editor->Cm編集終了[1].click();
                }
            });
    }

    void setRead(const std::string& key, const std::string& v) {
        setCell(m, key.c_str(), kColRead, v);
        setCell(m, key.c_str(), kColWrite, "");
    }

    // Opens the case's key with its start text read and every key of its group read as the
    // full file holds it, none with a value to write, and keeps what the editor wrote.
    Outcome open(const Case& c) {
        const std::string form(editorFormOf(c.key));
        const std::vector<std::string>& group = groups.at(form);
        for (const std::string& k : group) setRead(k, full.at(k));
        for (const auto& [k, v] : c.alsoRead) setRead(k, v);
        setRead(c.key, asRead(c));

        const int ran = scriptsRun;
        refusedToClose = false;
        const std::size_t shown = backend.modalShows.size(), boxes = backend.messages.size();
        selectKey(m, itemOfKey.at(c.key), c.key);
        m.List2.doubleClick();

        Outcome o;
        o.opened = scriptsRun == ran + 1 &&
                   std::count(backend.modalShows.begin() + static_cast<std::ptrdiff_t>(shown), backend.modalShows.end(), form) == 1;
        o.written = cell(m, c.key.c_str(), kColWrite);
        for (const std::string& k : group) {
            if (k == c.key) continue;
            const std::string& start = cell(m, k.c_str(), kColRead);
            const std::string& written = cell(m, k.c_str(), kColWrite);
            if (!keepsMeaning(k, start, written, valueFields(full.at(k)).size())) o.also += " " + k + "=" + written;
        }
        for (std::size_t i = boxes; i < backend.messages.size(); ++i) o.also += " box:" + backend.messages[i].title;
        if (refusedToClose) o.also += " refused to close";
        if (std::count(backend.modalShows.begin() + static_cast<std::ptrdiff_t>(shown), backend.modalShows.end(), "A00_k"))
            o.also += " notice";
        for (const auto& [k, v] : c.alsoRead) setRead(k, full.count(k) ? full.at(k) : "");
        return o;
    }
};

// A text as a C++ string literal, for a line of kStillChanging.
std::string literal(std::string_view s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}
std::string listLine(std::string_view key, std::string_view start, std::string_view written, std::string_view reason) {
    return "    {" + literal(key) + ", " + literal(start) + ", " + literal(written) + ", " + literal(reason) + "},";
}

TEST_F(KeyTextSweepTest, EveryKeyKeepsWhatTheFileSaysThroughItsEditor) {
    readFullFile();
    for (const auto& [key, value] : full) EXPECT_FALSE(value.empty()) << key << " has no value in the full file";
    for (const auto& [key, fields] : kPackedDigitFields)
        for (std::size_t i : fields) {
            const std::vector<std::string> f = valueFields(full.at(key));
            ASSERT_TRUE(i < f.size() && allDigits(f[i])) << key << " field " << i << " is no packed digit field in the full file";
        }

    std::vector<Case> cases;
    for (const auto& [item, key] : allKeys())
        for (Case& c : casesOf(key, full.at(key))) cases.push_back(std::move(c));
    cases.insert(cases.end(), kHandCases.begin(), kHandCases.end());
    std::set<std::pair<std::string, std::string>> seen;
    std::erase_if(cases, [&](const Case& c) { return !seen.emplace(c.key, c.start).second; });

    struct Changed {
        std::string written;
        std::string_view reason;
    };
    std::map<std::pair<std::string, std::string>, Changed> changed;
    std::map<std::string, std::pair<int, int>> perForm;  // tried, still changing
    std::vector<std::string> unopened;
    for (const Case& c : cases) {
        const Outcome o = open(c);
        const std::string form(editorFormOf(c.key));
        ++perForm[form].first;
        if (!o.opened) {
            unopened.push_back("    " + form + " for " + c.key + " = " + c.start);
            continue;
        }
        if (keepsMeaning(c.key, asRead(c), o.written, valueFields(full.at(c.key)).size()) && o.also.empty()) continue;
        changed[{c.key, c.start}] = {o.written + (o.also.empty() ? "" : " ‖" + o.also), c.rule};
        ++perForm[form].second;
    }

    // The list against today's outcomes, both ways.
    std::vector<std::string> unlisted, mended, otherwise, untried, unsorted;
    std::set<std::pair<std::string, std::string>> listed;
    for (std::size_t i = 0; i < kStillChanging.size(); ++i) {
        const StillChanging& s = kStillChanging[i];
        if (i > 0 && std::tie(kStillChanging[i - 1].key, kStillChanging[i - 1].start) >= std::tie(s.key, s.start))
            unsorted.push_back(listLine(s.key, s.start, s.written, s.reason));
        const std::pair<std::string, std::string> id{std::string(s.key), std::string(s.start)};
        listed.insert(id);
        if (!seen.contains(id))
            untried.push_back(listLine(s.key, s.start, s.written, s.reason));
        else if (!changed.contains(id))
            mended.push_back(listLine(s.key, s.start, s.written, s.reason));
        else if (changed.at(id).written != s.written)
            otherwise.push_back(listLine(s.key, s.start, changed.at(id).written, s.reason));
    }
    for (const auto& [id, c] : changed)
        if (!listed.contains(id)) unlisted.push_back(listLine(id.first, id.second, c.written, c.reason));

    // The still-changing cases per editor form, for the engineers who mend them.
    if (const char* path = std::getenv("PELKO_SWEEP_REPORT"); path && *path) {
        std::ofstream out(path);
        out << "Opened with one field varied and closed with 編集終了: texts written changed, per editor form\n"
            << "(form: cases tried, still changing; then key | start | written | rule)\n";
        for (const auto& [form, n] : perForm) {
            out << "\n" << form << ": " << n.first << " tried, " << n.second << " still changing\n";
            for (const auto& [id, c] : changed)
                if (editorFormOf(id.first) == form) out << "  " << id.first << " | " << id.second << " | " << c.written << " | " << c.reason << "\n";
        }
    }

    std::ostringstream report;
    auto section = [&](const char* title, const std::vector<std::string>& lines) {
        if (lines.empty()) return;
        report << title << " (" << lines.size() << "):\n";
        for (const std::string& l : lines) report << l << "\n";
    };
    section("Editor windows that did not open or did not run their script", unopened);
    section("Texts written changed that kStillChanging does not list (key, start, written, rule)", unlisted);
    section("Listed texts now kept: remove their lines", mended);
    section("Listed texts written otherwise today: their lines as they are now", otherwise);
    section("Listed texts no case tries any more", untried);
    section("Lines out of order (kStillChanging is sorted by key and start text)", unsorted);
    if (!report.str().empty()) {
        report << "Cases tried, still changing, per editor form:\n";
        for (const auto& [form, n] : perForm) report << "  " << form << ": " << n.first << ", " << n.second << "\n";
        ADD_FAILURE() << report.str();
    }
}

}  // namespace
}  // namespace pelko
