// Every editor window on arbitrary start texts. The first byte picks the editor (among every
// editor the dispatch can show, so a new editor joins by its line in the registry), the second
// the key that is double-clicked (its top bit: the read values were first taken over as values
// to write), and the rest, split at line feeds, are the values read for the group's keys in
// catalogue order. The editor opens and closes with 編集終了; what it wrote is read again as a
// settings file would give it, and a second opening on that must write the same texts for
// every key it wrote. キャンセル must leave the values to write as they were.
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/catalogue.h"
#include "editors/framework/edit_dispatch.h"
#include "editors/framework/editor_form.h"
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

    // Double-clicks the key and closes the editor with the button (0 編集終了, 1 キャンセル).
    // An editor that refuses what it shows keeps 編集終了 disabled: then it closes with
    // キャンセル, as a user has to, and this returns false.
    bool open(std::size_t keyIndex, int button) {
        bool ran = false;
        bool kept = false;
        p_.backend.onModal(e_.form, [&ran, &kept, button](platform::Form& f) {
            ran = true;
            auto& e = dynamic_cast<EditorForm&>(f);
            kept = button == 0 && e.Cm編集終了[0].enabled();
            e.Cm編集終了[kept ? 0 : 1].click();
        });
        m_.List1.select(e_.items[keyIndex]);
        for (int i = 0; i < m_.List2.listCount(); ++i)
            if (m_.List2.list(i) == e_.keys[keyIndex]) m_.List2.select(i);
        m_.List2.doubleClick();
        if (!ran) fail("the editor did not open", e_.form);
        return kept;
    }

private:
    const Editor& e_;
    FuzzProgram p_;
    A00_MAIN& m_;
    platform::FlexGrid& grid_;
};

[[noreturn]] void differ(const Editor& e, const std::string& what, const std::vector<std::string>& first,
                         const std::vector<std::string>& second) {
    std::string detail;
    for (std::size_t i = 0; i < e.keys.size(); ++i)
        if (first[i] != second[i]) detail += e.keys[i] + ": \"" + first[i] + "\" then \"" + second[i] + "\"; ";
    fail(e.form + ": " + what, detail);
}

}  // namespace

PELKO_FUZZ_TARGET(editors) {
    if (size < 2 || editors().empty()) return 0;
    const Editor& e = editors()[data[0] % editors().size()];
    const std::size_t keyIndex = (data[1] & 0x7f) % e.keys.size();
    const bool valuesSet = (data[1] & 0x80) != 0;

    std::vector<std::string> start(e.keys.size());
    std::string_view rest = asBytes(data + 2, size - 2);
    bool encodable = true;
    for (std::size_t i = 0; i < e.keys.size() && !rest.empty(); ++i) {
        const std::size_t lf = rest.find('\n');
        std::string_view line = rest.substr(0, lf);
        rest = lf == std::string_view::npos ? std::string_view() : rest.substr(lf + 1);
        if (line.ends_with('\r')) line.remove_suffix(1);
        const platform::text::Decoded d = platform::text::fromCp932(line);
        encodable = encodable && !d.hadInvalidBytes;
        start[i] = readAs(e.keys[i], d.text);
    }

    Session s(e);
    s.setRead(start);
    if (valuesSet) s.takeReadValuesOver();
    const std::vector<std::string> before = s.written();
    if (!s.open(keyIndex, 0)) {
        if (s.written() != before) differ(e, "キャンセル did not restore the values to write", before, s.written());
        return 0;
    }
    const std::vector<std::string> first = s.written();
    std::vector<std::string> reread(first.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        if (first[i].find('\n') != std::string::npos) fail(e.form + " wrote a line break", first[i]);
        if (encodable && !platform::text::canEncodeCp932(first[i]))
            fail(e.form + " wrote a character code page 932 cannot hold", first[i]);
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
    if (!s.open(keyIndex, 0)) fail(e.form + ": opened on what it wrote, it refuses it");
    const std::vector<std::string> second = s.written();
    // Reading normalises some texts (blank runs, colour fields right-aligned); the second
    // opening must write what was read, or leave the key without a value to write so that the
    // value read stands (P_dpi is written at opening only when it was empty).
    for (std::size_t i = 0; i < first.size(); ++i)
        if (!first[i].empty() && (second[i].empty() ? reread[i] : second[i]) != reread[i])
            differ(e, "opened on what it wrote, it writes otherwise", reread, second);

    s.open(keyIndex, 1);
    if (s.written() != second) differ(e, "キャンセル changed the values to write", second, s.written());
    return 0;
}
