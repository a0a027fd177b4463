// Every editor window on arbitrary start texts, driven by a user. The first byte picks the
// editor (among every editor the dispatch can show, so a new editor joins by its line in the
// registry), the second the key that is double-clicked (its top bit: the read values were
// first taken over as values to write), the third how the user closes it (top bit: キャンセル,
// else 編集終了) and how many lines follow (the low bits, at most one a key): those lines are the values read for
// the group's keys in catalogue order. The bytes after them are the user's actions on the
// editor's controls and the answers to its questions (FormDriver).
//
// キャンセル must leave every row of the catalogue as it was. After 編集終了, what the editor
// wrote is read again as a settings file would give it, and a second opening on that must
// write the same texts for every key it wrote; キャンセル then leaves the values to write as
// they were. Whatever the user did, no value holds a line break or (unless read so) a
// character code page 932 cannot hold, and every file the editor wrote is sound
// (FuzzProgram::checkWritten).
#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/catalogue.h"
#include "editors/framework/edit_dispatch.h"
#include "editors/framework/editor_form.h"
#include "form_driver.h"
#include "fuzz_program.h"
#include "fuzz_target.h"
#include "jwf/import_jwf.h"
#include "platform/text/cp932.h"
#include "writer/jwf_writer.h"

using namespace pelko;
using namespace pelko::fuzz;

namespace {

struct Editor {
    std::string form;
    std::vector<std::string> keys;  // the group's keys in catalogue order
    std::vector<int> items;         // the major item of each key
};

const std::vector<Editor>& editors() {
    static const std::vector<Editor> all = [] {
        std::vector<Editor> list;
        std::map<std::string, std::size_t> byForm;
        for (int k = 0; k < kMajorItemCount; ++k) {
            for (std::string_view key : majorItemKeys(k)) {
                const std::string form(editorFormOf(key));
                if (form.empty() || !builtInEditor(form)) continue;
                auto [it, fresh] = byForm.try_emplace(form, list.size());
                if (fresh) list.push_back({form, {}, {}});
                list[it->second].keys.emplace_back(key);
                list[it->second].items.push_back(k);
            }
        }
        return list;
    }();
    return all;
}

// The value a settings file gives for the key when its line holds this text after "=".
std::string readAs(const std::string& key, const std::string& text) {
    const JwfContent c = parseJwfLines({key + "=" + text});
    return c.settings.empty() ? std::string() : c.settings.back().value;
}

class Session {
public:
    explicit Session(const Editor& e) : e_(e), m_(p_.start()), grid_(m_.MSFlexGrid1) {}

    void setRead(const std::vector<std::string>& values) {
        for (std::size_t i = 0; i < e_.keys.size(); ++i) {
            const int row = findKeyRow(grid_, e_.keys[i]);
            grid_.setTextMatrix(row, kColRead, values[i]);
            grid_.setTextMatrix(row, kColWrite, "");
        }
    }
    void setWritten(const std::vector<std::string>& values) {
        for (std::size_t i = 0; i < e_.keys.size(); ++i)
            grid_.setTextMatrix(findKeyRow(grid_, e_.keys[i]), kColWrite, values[i]);
    }
    // The value-set command: every read value becomes a value to write.
    void takeReadValuesOver() {
        m_.Cm値セット.setEnabled(true);
        m_.Cm値セット.click();
    }
    std::vector<std::string> written() const {
        std::vector<std::string> out;
        for (const std::string& key : e_.keys) out.push_back(grid_.textMatrix(findKeyRow(grid_, key), kColWrite));
        return out;
    }

    // Every text of every row, to see that キャンセル restores them all.
    std::vector<std::string> allRows() const {
        std::vector<std::string> out;
        for (int r = 0; r < grid_.rows(); ++r)
            for (int c = 0; c < grid_.cols(); ++c) out.push_back(grid_.textMatrix(r, c));
        return out;
    }

    // Double-clicks the key, lets the user work the editor while the input lasts (none when
    // actions is null), and closes it with the button (0 編集終了, 1 キャンセル). An editor that
    // refuses what it shows keeps 編集終了 disabled: then it closes with キャンセル, as a user
    // has to, and this returns false.
    bool open(std::size_t keyIndex, int button, Input* actions = nullptr) {
        bool ran = false;
        bool kept = false;
        const std::size_t messagesBefore = p_.backend.messages.size();
        p_.backend.onModal(e_.form, [&](platform::Form& f) {
            ran = true;
            auto& e = dynamic_cast<EditorForm&>(f);
            if (actions) {
                p_.backend.answers = actions;
                driver_.drive(f, *actions, {&e.Cm編集終了[0], &e.Cm編集終了[1]});
                p_.backend.answers = nullptr;
                if (!p_.forms->isLoaded(f)) fail(e_.form + " closed itself while the user worked it", driver_.log());
            }
            kept = button == 0 && e.Cm編集終了[0].enabled();
            try {
                e.Cm編集終了[kept ? 0 : 1].click();
            } catch (const std::exception& x) {
                fail("an exception escaped " + e_.form + (kept ? " 編集終了" : " キャンセル") + " after\n" + driver_.log(), x.what());
            }
        });
        m_.List1.select(e_.items[keyIndex]);
        for (int i = 0; i < m_.List2.listCount(); ++i)
            if (m_.List2.list(i) == e_.keys[keyIndex]) m_.List2.select(i);
        m_.List2.doubleClick();
        if (!ran || p_.messageShown("■　ウィンドウを開けませんでした", messagesBefore))
            fail("the editor did not open", e_.form);
        return kept;
    }

    FuzzProgram& program() { return p_; }
    const std::string& log() const { return driver_.log(); }

private:
    const Editor& e_;
    FuzzProgram p_;
    FormDriver driver_{p_};
    A00_MAIN& m_;
    platform::FlexGrid& grid_;
};

[[noreturn]] void differ(const Editor& e, const std::string& what, const std::vector<std::string>& first,
                         const std::vector<std::string>& second, const std::string& log) {
    std::string detail;
    for (std::size_t i = 0; i < e.keys.size(); ++i)
        if (first[i] != second[i]) detail += e.keys[i] + ": \"" + first[i] + "\" then \"" + second[i] + "\"; ";
    fail(e.form + ": " + what, detail + "\nafter\n" + log);
}

}  // namespace

PELKO_FUZZ_TARGET(editors) {
    if (size < 3 || editors().empty()) return 0;
    const Editor& e = editors()[data[0] % editors().size()];
    const std::size_t keyIndex = (data[1] & 0x7f) % e.keys.size();
    const bool valuesSet = (data[1] & 0x80) != 0;
    const int closeButton = (data[2] & 0x80) != 0 ? 1 : 0;
    const std::size_t lines = std::min<std::size_t>(data[2] & 0x7f, e.keys.size());

    std::vector<std::string> start(e.keys.size());
    std::string_view rest = asBytes(data + 3, size - 3);
    bool encodable = true;
    for (std::size_t i = 0; i < lines && !rest.empty(); ++i) {
        // A line ends at CR LF, LF or a lone CR, as the lines of a settings file do.
        const std::size_t end = rest.find_first_of("\r\n");
        const std::string_view line = rest.substr(0, end);
        const std::size_t next = end == std::string_view::npos ? rest.size() : end + (rest.substr(end, 2) == "\r\n" ? 2 : 1);
        rest.remove_prefix(next);
        const platform::text::Decoded d = platform::text::fromCp932(line);
        encodable = encodable && !d.hadInvalidBytes;
        start[i] = readAs(e.keys[i], d.text);
    }
    Input actions(rest);

    Session s(e);
    s.setRead(start);
    if (valuesSet) s.takeReadValuesOver();
    const std::vector<std::string> before = s.written();
    const std::vector<std::string> rowsBefore = s.allRows();
    const FuzzProgram::Snapshot files = s.program().snapshot();
    const bool kept = s.open(keyIndex, closeButton, &actions);
    s.program().checkWritten(files);
    if (!kept) {
        if (s.allRows() != rowsBefore) {
            if (s.written() != before) differ(e, "キャンセル did not restore the values to write", before, s.written(), s.log());
            const std::vector<std::string> after = s.allRows();
            std::string detail;
            for (std::size_t i = 0; i < after.size() && i < rowsBefore.size(); ++i)
                if (after[i] != rowsBefore[i]) detail += "cell " + std::to_string(i) + ": \"" + rowsBefore[i] + "\" then \"" + after[i] + "\"; ";
            fail(e.form + ": キャンセル did not restore every row", detail + "\nafter\n" + s.log());
        }
        return 0;
    }
    const std::vector<std::string> first = s.written();
    std::vector<std::string> reread(first.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        if (first[i].find_first_of("\r\n") != std::string::npos) fail(e.form + " wrote a line break", first[i] + "\n" + s.log());
        if (encodable && !platform::text::canEncodeCp932(first[i]))
            fail(e.form + " wrote a character code page 932 cannot hold", first[i] + "\n" + s.log());
        // Unwritten values are missing from the file; written ones are read from their line.
        if (!first[i].empty()) {
            const JwfContent c = parseJwfLines({JwfKeyLine("", e.keys[i], first[i])});
            reread[i] = c.settings.empty() ? std::string() : c.settings.back().value;
        }
    }

    // Opened again on what it wrote, read and to be written, as after reading the new file and
    // taking its values over: a key the editor leaves as it is keeps its text.
    s.setRead(reread);
    s.setWritten(reread);
    if (!s.open(keyIndex, 0)) fail(e.form + ": opened on what it wrote, it refuses it", s.log());
    const std::vector<std::string> second = s.written();
    // Reading normalises some texts (blank runs, colour fields right-aligned); the second
    // opening must write what was read, or leave the key without a value to write so that the
    // value read stands (P_dpi is written at opening only when it was empty).
    for (std::size_t i = 0; i < first.size(); ++i)
        if (!first[i].empty() && (second[i].empty() ? reread[i] : second[i]) != reread[i])
            differ(e, "opened on what it wrote, it writes otherwise", reread, second, s.log());

    s.open(keyIndex, 1);
    if (s.written() != second) differ(e, "キャンセル changed the values to write", second, s.written(), s.log());
    return 0;
}
