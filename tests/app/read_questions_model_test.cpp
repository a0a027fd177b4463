// Sequences of a user's steps, made from a seed, run through the main window against a model of
// their own: reads and drops (their question answered either way), the value set, editors opened
// with their moves and clearing buttons and closed either way, grid deletions, 無効 marks set and
// taken off, writes plain and into the comment template, writes that fail and writes the user
// stops at the question about the keys left out. After every step the read's question (読込の確認)
// is asked through the read button and answered いいえ, and the value set's question where the
// button is offered; each must name exactly what the model says no file holds, and いいえ must
// change nothing.
//
// The model does not compare texts. It follows what each step means: a value to write is what the
// read holds, an editor's default given to a key that had none, either with the check boxes the
// user turned, or nothing; a write holds what each key meant when it was written. A check box
// turned twice means what it meant before, however the editors lay the value out.
//
// PELKO_MODEL_SEQUENCES sets how many seeded sequences run (by default a few thousand in the
// normal build, fewer under the sanitizers, so that either stays within a minute).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "catalogue/major_items.h"
#include "catalogue/value_set.h"
#include "editors/framework/edit_dispatch.h"
#include "editors/framework/editor_form.h"
#include "editors/general/A01_S_COMM_0_RV_C.h"
#include "editors/general/A04_S_COMM_1.h"
#include "editors/general/A12_ASDir_OVSave.h"
#include "editors/units_cursor/D01_R_CROSS_ST.h"
#include "editors/units_cursor/F01_ZOOM.h"
#include "jwf/import_jwf.h"
#include "jwf/key_text.h"
#include "platform/text/textfile.h"
#include "support/key_questions.h"
#include "support/main_window_fixture.h"
#include "writer/A00_WRIT.h"
#include "writer/crc32.h"

namespace pelko {
namespace {

namespace fs = std::filesystem;
using platform::MsgResult;

// ---- The steps.

enum class Act : std::uint8_t {
    Read,           // a file dropped on the grid (its question answered by `yes`)
    ValueSet,       // 値セット, where offered (its question answered by `yes`)
    Edit,           // the editor of `key` opened, `move` made, closed by 編集終了 (`yes`) or キャンセル
    Delete,         // the value to write of `key` deleted on the grid
    Mark,           // 無効書出 clicked on `key`
    Write,          // written to jw_win.jwf, plain or (`comment`) into the template; `yes` answers the
                    // question about the keys left out
    FailingWrite,   // a write whose target cannot be replaced
};

enum class Move : std::uint8_t {
    None,
    Flip,        // the editor's check box of the key turned (ZOOM, S_COMM_1; S_COMM_0's "-" of field 6)
    FlipTwice,   // the same, twice in one opening
    SamePaper,   // S_COMM_0's paper size picked again
    Clear,       // AutoSaveDir's クリアー
    UnitText,    // the glyph editor's "ｍ": no glyph lines
    NewGlyph,    // the glyph editor's "線文字作成": an empty glyph to draw
};

struct Step {
    Act act;
    std::string key = {};  // the edited, deleted or marked key; the file read
    Move move = Move::None;
    bool yes = true;
    bool comment = false;
};

// The editors the sequences open, the key that opens each and the moves each offers.
struct ModelEditor {
    const char* key;
    std::vector<Move> moves;
};
const std::vector<ModelEditor> kEditors = {
    {"ZOOM", {Move::None, Move::Flip, Move::FlipTwice}},
    {"S_COMM_1", {Move::None, Move::Flip, Move::FlipTwice}},
    {"S_COMM_0", {Move::None, Move::Flip, Move::SamePaper}},
    {"AutoSaveDir", {Move::None, Move::Clear}},
    {"R_CROSS_ST1", {Move::None, Move::UnitText, Move::NewGlyph}},
    {"LAYNAM_0", {Move::None}},
};

// ---- The model.

// What a value to write means: nothing, the value read or an editor's default for a key the file
// lacks, with the check boxes the user turned since (one bit each).
struct Meaning {
    enum Base : std::uint8_t { None, Read, Given } base = None;
    unsigned flips = 0;
    bool operator==(const Meaning&) const = default;
};

// What the last write's file holds of a key, where the file read does not hold it as the value set
// gives it: a setting, a comment line, nothing (the write left out what the key meant then), or
// the mark of a comment line whose value the value set replaced since.
struct Written {
    enum Held : std::uint8_t { Setting, Comment, Nothing, Mark } held;
    Meaning meaning = {};
};

class Model {
public:
    explicit Model(const std::vector<std::string>& keys) : keys_(keys) {
        for (std::size_t i = 0; i < keys.size(); ++i) at_[keys[i]] = i;
        value.resize(keys.size());
        mark.resize(keys.size());
        readHolds.resize(keys.size());
    }

    std::size_t at(const std::string& key) const { return at_.at(key); }
    const std::vector<std::string>& keys() const { return keys_; }

    // A read took a file: holds[k], the file holds a value of key k.
    void read(std::vector<bool> holds) {
        readHolds = std::move(holds);
        std::fill(value.begin(), value.end(), Meaning{});
        std::fill(mark.begin(), mark.end(), false);
        valuesSet = false;
        lastWrite.reset();
    }
    Meaning taken(std::size_t k) const { return readHolds[k] ? Meaning{Meaning::Read} : Meaning{}; }
    // The value set: every value is the file read's again, and of the last write only the marks of
    // its comment lines count.
    void valueSet() {
        for (std::size_t k = 0; k < keys_.size(); ++k) value[k] = taken(k);
        valuesSet = true;
        if (!lastWrite) return;
        for (std::optional<Written>& w : *lastWrite)
            if (w && (w->held == Written::Comment || w->held == Written::Mark)) w = Written{Written::Mark};
            else w.reset();
    }
    // A write: the file holds each key the way `held` says (from the file written), with what its
    // value meant then. A key left out holds nothing, unless the key meant what the file read
    // gives it (or, before the values were set, nothing).
    void written(const std::function<std::optional<bool>(std::size_t)>& heldAsComment) {
        lastWrite.emplace(keys_.size());
        for (std::size_t k = 0; k < keys_.size(); ++k) {
            if (const std::optional<bool> comment = heldAsComment(k))
                (*lastWrite)[k] = Written{*comment ? Written::Comment : Written::Setting, value[k]};
            else if (value[k] != taken(k) && (valuesSet || value[k].base != Meaning::None))
                (*lastWrite)[k] = Written{Written::Nothing, value[k]};
        }
    }

    // What 読込の確認 must name.
    std::vector<testing::NamedKeys> readLosses() const {
        std::vector<std::string> values, leftOut, deletions, marks, unmarked;
        for (std::size_t k = 0; k < keys_.size(); ++k) {
            const Written* w = lastWrite && (*lastWrite)[k] ? &*(*lastWrite)[k] : nullptr;
            const bool byRead = !w || w->held == Written::Mark;
            if (value[k].base == Meaning::None) {
                const bool held = byRead ? valuesSet && readHolds[k] : w->held != Written::Nothing;
                if (held) deletions.push_back(keys_[k]);
                continue;
            }
            const Meaning held = byRead ? taken(k) : w->held == Written::Nothing ? Meaning{} : w->meaning;
            const bool same = value[k] == held;
            if (!same) (w && w->held == Written::Nothing && value[k] == w->meaning ? leftOut : values).push_back(keys_[k]);
            const bool markHeld = w && (w->held == Written::Comment || w->held == Written::Mark);
            if (mark[k] && !markHeld) marks.push_back(keys_[k]);
            else if (!mark[k] && w && w->held == Written::Comment && same) unmarked.push_back(keys_[k]);
        }
        return {testing::editedForARead(values), testing::leftOutForARead(leftOut), testing::deletedForARead(deletions),
                testing::markedForARead(marks), testing::unmarkedForARead(unmarked)};
    }
    // What 値セットの確認 must name.
    std::vector<testing::NamedKeys> valueSetLosses() const {
        std::vector<std::string> replaced, restored;
        bool noneRead = false;
        for (std::size_t k = 0; k < keys_.size(); ++k) {
            if (value[k].base != Meaning::None) {
                if (value[k] != taken(k)) {
                    replaced.push_back(keys_[k]);
                    noneRead = noneRead || !readHolds[k];
                }
                continue;
            }
            const bool written = lastWrite && (*lastWrite)[k] &&
                                 ((*lastWrite)[k]->held == Written::Setting || (*lastWrite)[k]->held == Written::Comment);
            if (readHolds[k] && (valuesSet || written)) restored.push_back(keys_[k]);
        }
        return {testing::editedForTheValueSet(replaced, noneRead), testing::deletedForTheValueSet(restored)};
    }

    std::vector<Meaning> value;
    std::vector<bool> mark;
    std::vector<bool> readHolds;
    bool valuesSet = false;
    std::optional<std::vector<std::optional<Written>>> lastWrite;

private:
    std::vector<std::string> keys_;
    std::map<std::string, std::size_t, std::less<>> at_;
};

// ---- The sequences.

struct Sequence {
    const char* what;
    std::vector<Step> steps;
};

// The steps as a failure names them: "Read full / Edit ZOOM Flip / Write comment no ...".
std::string described(const std::vector<Step>& steps) {
    static const char* const kActs[] = {"Read", "ValueSet", "Edit", "Delete", "Mark", "Write", "FailingWrite"};
    static const char* const kMoves[] = {"", " Flip", " FlipTwice", " SamePaper", " Clear", " UnitText", " NewGlyph"};
    std::string text;
    for (const Step& st : steps) {
        if (!text.empty()) text += " / ";
        text += kActs[static_cast<int>(st.act)];
        if (!st.key.empty()) text += " " + st.key;
        text += kMoves[static_cast<int>(st.move)];
        if (st.comment) text += " comment";
        if (!st.yes) text += " no";
    }
    return text;
}

// The ways of losing a step first, each as the user took it.
const std::vector<Sequence> kFixedSequences = {
    {"ZOOM given back after the write that left it out",
     {{Act::Read, "full"}, {Act::ValueSet}, {Act::Delete, "ZOOM"}, {Act::Write}, {Act::Edit, "ZOOM"}}},
    {"ZOOM given back after that write and one that failed",
     {{Act::Read, "full"}, {Act::ValueSet}, {Act::Delete, "ZOOM"}, {Act::Write}, {Act::FailingWrite}, {Act::Edit, "ZOOM"}}},
    {"AutoSaveDir cleared, with and without a write before",
     {{Act::Read, "full"}, {Act::ValueSet}, {Act::Edit, "AutoSaveDir", Move::Clear}, {Act::Write},
      {Act::Edit, "AutoSaveDir"}, {Act::Edit, "AutoSaveDir", Move::Clear}}},
    {"the glyph lines emptied by ｍ and 線文字作成",
     {{Act::Read, "full"}, {Act::ValueSet}, {Act::Edit, "R_CROSS_ST1", Move::UnitText}, {Act::Write},
      {Act::Edit, "R_CROSS_ST1"}, {Act::Edit, "R_CROSS_ST1", Move::NewGlyph}}},
    {"keys the file lacks given values by their editors",
     {{Act::Read, "few"}, {Act::ValueSet}, {Act::Edit, "S_COMM_1"}, {Act::Edit, "LAYNAM_0"}, {Act::Write, "", Move::None, true, true}}},
    {"COM_RV_C emptied by S_COMM_0's editor, after the value set and after a write",
     {{Act::Read, "few"}, {Act::ValueSet}, {Act::Edit, "S_COMM_0", Move::SamePaper}, {Act::ValueSet}, {Act::Write},
      {Act::Edit, "S_COMM_0", Move::Flip}, {Act::Edit, "S_COMM_0", Move::Flip}}},
    // Seed 741: a value the value set gave back against an editor's own form of it that a write
    // wrote (S_COMM_0 "… 0 0 0" against "… 0 0 000 8"): the form stands for the value both ways.
    {"an editor's form written, then the value it stands for set again",
     {{Act::Read, "few"}, {Act::Edit, "S_COMM_0"}, {Act::Write}, {Act::ValueSet}}},
    // Keys the last write left out, or wrote as a comment line, that the file read or the write
    // still holds as they stand: none is named; ZOOM's edit that no file holds is.
    {"a template write over nothing touched", {{Act::Read, "full"}, {Act::ValueSet}, {Act::Write, "", Move::None, true, true}}},
    {"a template write that leaves out edited ZOOM",
     {{Act::Read, "full"}, {Act::ValueSet}, {Act::Edit, "ZOOM", Move::Flip}, {Act::Write, "", Move::None, true, true}}},
    {"ZOOM edited, written alone, then the value set",
     {{Act::Read, "full"}, {Act::Edit, "ZOOM", Move::Flip}, {Act::Write}, {Act::ValueSet}}},
    {"ZOOM edited, written, edited back",
     {{Act::Read, "full"}, {Act::ValueSet}, {Act::Edit, "ZOOM", Move::Flip}, {Act::Write}, {Act::Edit, "ZOOM", Move::Flip}}},
    {"a plain write, then a template write",
     {{Act::Read, "full"}, {Act::ValueSet}, {Act::Write}, {Act::Write, "", Move::None, true, true}}},
    {"ZOOM edited and marked 無効, written as a comment line",
     {{Act::Read, "full"}, {Act::ValueSet}, {Act::Edit, "ZOOM", Move::Flip}, {Act::Mark, "ZOOM"}, {Act::Write}}},
    {"いいえ at each question",
     {{Act::Read, "full"}, {Act::Edit, "ZOOM", Move::Flip}, {Act::ValueSet, "", Move::None, false}, {Act::Read, "few", Move::None, false},
      {Act::Mark, "ZOOM"}, {Act::Write}, {Act::Read, "jw_win", Move::None, false}, {Act::Read, "jw_win"},
      {Act::Delete, "OldVerSave"}, {Act::Write, "", Move::None, false}}},
};

// The files a sequence may read, by name: "full" holds every key, "few" five of them, "none" no
// key the catalogue knows; the seeded files hold keys picked by the seed.
class ReadQuestionsModelTest : public testing::MainWindowFixture {
protected:
    bool inMemory = programFolderInMemory();
    A00_MAIN& m = start();
    std::vector<std::string> keys = [] {
        std::vector<std::string> all;
        for (int k = 0; k < kMajorItemCount; ++k)
            for (const std::string_view key : majorItemKeys(k)) all.emplace_back(key);
        return all;
    }();
    std::map<std::string, std::string, std::less<>> fullValues;

    void SetUp() override {
        for (const JwfSetting& s : readJwfFile(fs::path(PELKO_TEST_DATA) / "jwf" / "full.jwf").content.settings)
            fullValues[s.key] = s.value;
        std::vector<std::string> lines;
        for (std::size_t i = 0; i < keys.size(); ++i) lines.push_back(keys[i] + " = " + fullValues.at(keys[i]));
        writeJwf("full.jwf", lines);
        writeJwf("few.jwf", {"S_COMM_0 = 00 35 A0 1 1 900 0 0 0", "COM_RV_C = 23", "S_MESH_0 = 0 0 5 5 15 0",
                             "ZOOM = 0 0 0 0 10 0.5 1.5 100 0"});
        writeJwf("none.jwf", {"NOT_A_KEY = 1"});
        // A comment template with a line for two keys of three, and none for ZOOM, which the
        // sequences edit.
        std::string text;
        for (std::size_t i = 0; i < keys.size(); ++i)
            if (i % 3 != 2 && keys[i] != "ZOOM") text += keys[i] + " = 0\r\n";
        const std::string bytes = platform::text::toCp932(text);
        writeBytes(dir / "ini" / "Sample.jwf", bytes);
        state.SampleJwfCrc = Crc32Bytes(bytes);
        backend.onModalAlways("A00_k", [](platform::Form& f) { f.unload(); });  // notices on the way
    }
    const std::string& grid(const std::string& key, int col) { return cell(m, key.c_str(), col); }

    // A file of some keys of the full one, as the seed picks them; the glyph lines and the
    // layer keys all or none.
    void writeSeededFile(std::mt19937& random, const std::string& name) {
        std::vector<std::string> lines;
        const bool glyphs = random() % 2, layers = random() % 2;
        for (const std::string& key : keys) {
            bool in = random() % 4 != 0;
            if (key.starts_with("R_CROSS_ST")) in = glyphs;
            if (key.starts_with("LAY") && !key.starts_with("LAYSCALE")) in = layers;
            if (!in) continue;
            // Where the catalogue knows a built-in value, the file may hold that form of it.
            const std::string_view builtIn = OldValueDefaults(key);
            lines.push_back(key + " = " + (!builtIn.empty() && random() % 3 == 0 ? std::string(builtIn) : fullValues.at(key)));
        }
        writeJwf(name + ".jwf", lines);
    }

    // The text of the question of that title among the boxes shown, "" where none was.
    std::string asked(std::string_view title) const {
        for (const platform::MessageRequest& r : backend.messages)
            if (r.title == title) return r.text;
        return {};
    }

    std::vector<std::string> column(int col) {
        std::vector<std::string> texts;
        for (int r = 0; r < m.MSFlexGrid1.rows(); ++r) texts.push_back(m.MSFlexGrid1.textMatrix(r, col));
        return texts;
    }

    // The model takes the write as the file written holds it: its setting lines, and in plain mode
    // its comment lines of keys marked 無効 (comment mode writes them as settings, and leaves out
    // a key its template has no line for). Every key with a value is written in plain mode.
    void writtenAsTheFileHoldsIt(Model& model, bool commentMode) {
        std::map<std::string, bool, std::less<>> inFile;  // key: a comment line
        for (const std::string& line : platform::text::readCp932Lines(dir / "jw_win.jwf").lines) {
            // " KEY   = value" (comment mode lays keys out in the template's columns), "# KEY = value".
            std::string_view rest = trimmedBlanks(line);
            const bool comment = rest.starts_with('#');
            if (comment) rest = trimmedBlanks(rest.substr(1));
            const std::size_t end = rest.find_first_of(" =");
            if (end == std::string_view::npos || (comment && commentMode)) continue;
            const std::string key(rest.substr(0, end));
            if (!trimmedBlanks(rest.substr(end)).starts_with('=')) continue;
            if (std::find(keys.begin(), keys.end(), key) != keys.end()) inFile.emplace(key, comment);
        }
        for (std::size_t k = 0; k < keys.size(); ++k) {
            const bool hasValue = model.value[k].base != Meaning::None;
            const auto at = inFile.find(keys[k]);
            ASSERT_TRUE(at == inFile.end() || hasValue) << keys[k] << " written without a value";
            ASSERT_TRUE(commentMode || !hasValue || at != inFile.end()) << keys[k] << " left out in plain mode";
            if (at != inFile.end()) {
                ASSERT_EQ(at->second, !commentMode && model.mark[k]) << keys[k];
            }
        }
        model.written([&](std::size_t k) -> std::optional<bool> {
            const auto at = inFile.find(keys[k]);
            if (at == inFile.end()) return std::nullopt;
            return at->second;
        });
    }

    // The model takes the file read: which keys it holds values of, as the grid shows them. The
    // value set gives OldVerSave "0" where the file holds none, which is also what its editor
    // opens on then.
    void modelRead(Model& model) {
        std::vector<bool> holds(keys.size());
        for (std::size_t k = 0; k < keys.size(); ++k) holds[k] = !grid(keys[k], kColRead).empty() || keys[k] == "OldVerSave";
        model.read(std::move(holds));
    }

    // The model against the grid: which keys hold a value and which are marked.
    void expectTheModelIsTheGrid(const Model& model) {
        for (std::size_t k = 0; k < keys.size(); ++k) {
            ASSERT_EQ(model.value[k].base == Meaning::None, grid(keys[k], kColWrite).empty()) << keys[k];
            ASSERT_EQ(model.mark[k], !grid(keys[k], kColMark).empty()) << keys[k];
        }
    }

    // Both questions asked and answered いいえ: each names what the model says, and nothing changes.
    void expectTheQuestions(const Model& model) {
        const std::vector<std::string> written = column(kColWrite), marks = column(kColMark), read = column(kColRead);
        const ReadState before = state.Read;
        const std::string readAsked = testing::readQuestion(model.readLosses());
        const std::string valueSetAsked = testing::valueSetQuestion(model.valueSetLosses());
        backend.messages.clear();
        if (!readAsked.empty()) backend.messageAnswers = {MsgResult::No};
        else answerNext(1);  // the read button's own question: いいえ reads nothing
        m.Cm読込.click();
        backend.messageAnswers.clear();
        ASSERT_EQ(asked("読込の確認"), readAsked);
        if (m.Cm値セット.enabled() && !valueSetAsked.empty()) {
            backend.messages.clear();
            backend.messageAnswers = {MsgResult::No};
            m.Cm値セット.click();
            ASSERT_EQ(backend.messages.size(), 1u);
            ASSERT_EQ(backend.messages[0].text, valueSetAsked);
        }
        // Where the value set is not offered, what the write window's advice counts.
        std::vector<std::string> replaced, restored;
        for (const int r : rowsValueSetReplaces(m.MSFlexGrid1, state.Read)) replaced.push_back(m.MSFlexGrid1.textMatrix(r, kColKey));
        for (const int r : rowsValueSetRestores(m.MSFlexGrid1, state.Read)) restored.push_back(m.MSFlexGrid1.textMatrix(r, kColKey));
        const std::vector<testing::NamedKeys> expected = model.valueSetLosses();
        ASSERT_EQ(replaced, expected[0].keys);
        ASSERT_EQ(restored, expected[1].keys);
        ASSERT_EQ(column(kColWrite), written);
        ASSERT_EQ(column(kColMark), marks);
        ASSERT_EQ(column(kColRead), read);
        ASSERT_TRUE(state.Read == before);
    }

    // The keys an editor writes: those the dispatch opens the same window for.
    std::vector<std::size_t> groupOf(const Model& model, const std::string& key) {
        std::vector<std::size_t> group;
        for (std::size_t k = 0; k < keys.size(); ++k)
            if (editorFormOf(keys[k]) == editorFormOf(key)) group.push_back(k);
        (void)model;
        return group;
    }

    void run(Model& model, const Step& s) {
        switch (s.act) {
            case Act::Read: {
                const std::string readAsked = testing::readQuestion(model.readLosses());
                backend.messages.clear();
                if (!readAsked.empty()) backend.messageAnswers = {s.yes ? MsgResult::Yes : MsgResult::No};
                const std::vector<std::string> written = column(kColWrite);
                const fs::path file = dir / (s.key + ".jwf");
                drop(m, file);
                backend.messageAnswers.clear();
                ASSERT_EQ(asked("読込の確認"), readAsked);
                if (!readAsked.empty() && !s.yes) {
                    ASSERT_EQ(column(kColWrite), written);
                    return;
                }
                // A file not there, or without a key the catalogue knows (a file written of comment
                // lines alone), is not taken.
                if (!asked("■　取り込めないファイルのお知らせ").empty() || !asked("■　ファイルの書込・読込エラー").empty()) return;
                modelRead(model);
                return;
            }
            case Act::ValueSet: {
                if (!m.Cm値セット.enabled()) return;
                const std::string asked = testing::valueSetQuestion(model.valueSetLosses());
                backend.messages.clear();
                if (!asked.empty()) backend.messageAnswers = {s.yes ? MsgResult::Yes : MsgResult::No};
                m.Cm値セット.click();
                backend.messageAnswers.clear();
                ASSERT_EQ(this->asked("値セットの確認"), asked);
                if (asked.empty() || s.yes) model.valueSet();
                return;
            }
            case Act::Edit: {
                const std::vector<std::size_t> group = groupOf(model, s.key);
                // What each key of the window opens on: its value to write, else the value read, else
                // the editor's default.
                std::vector<Meaning> start;
                for (const std::size_t k : group)
                    start.push_back(model.value[k].base != Meaning::None ? model.value[k]
                                    : model.readHolds[k]                 ? Meaning{Meaning::Read}
                                                                         : Meaning{Meaning::Given});
                backend.onModal(std::string(editorFormOf(s.key)), [&](platform::Form& f) {
                    auto& e = dynamic_cast<EditorForm&>(f);
                    const int turns = s.move == Move::FlipTwice ? 2 : s.move == Move::Flip ? 1 : 0;
                    for (int i = 0; i < turns; ++i) {
                        if (auto* zoom = dynamic_cast<F01_ZOOM*>(&e)) zoom->Ch範囲表示.click();
                        else if (auto* s1 = dynamic_cast<A04_S_COMM_1*>(&e)) s1->Ch仮点.click();
                        else dynamic_cast<A01_S_COMM_0_RV_C&>(e).Chー値.click();
                    }
                    if (s.move == Move::SamePaper) {
                        auto& a01 = dynamic_cast<A01_S_COMM_0_RV_C&>(e);
                        a01.Cm用紙サイズ.select(a01.Cm用紙サイズ.listIndex());
                    }
                    if (s.move == Move::Clear) dynamic_cast<A12_ASDir_OVSave&>(e).Cb_クリア.click();
                    if (s.move == Move::UnitText) dynamic_cast<D01_R_CROSS_ST&>(e).Op自動[1].click();
                    if (s.move == Move::NewGlyph) dynamic_cast<D01_R_CROSS_ST&>(e).Op自動[0].click();
                    e.Cm編集終了[s.yes ? 0 : 1].click();
                });
                selectKey(m, s.key);
                m.List2.doubleClick();
                if (!s.yes) return;  // キャンセル puts every row back
                const bool flipped = s.move == Move::Flip;
                for (std::size_t i = 0; i < group.size(); ++i) {
                    const std::size_t k = group[i];
                    Meaning meaning = start[i];
                    if (flipped && keys[k] == s.key) meaning.flips ^= 1u;
                    model.value[k] = grid(keys[k], kColWrite).empty() ? Meaning{} : meaning;
                }
                return;
            }
            case Act::Delete: {
                const std::size_t k = model.at(s.key);
                if (model.value[k].base == Meaning::None) return;
                selectKey(m, s.key);
                backend.messageAnswers = {MsgResult::Yes};
                m.MSFlexGrid1.doubleClickCell(5, 2);
                backend.messageAnswers.clear();
                model.value[k] = {};
                model.mark[k] = false;
                if (s.key == "S_COMM_0") {
                    // COM_RV_C goes with S_COMM_0.
                    model.value[model.at("COM_RV_C")] = {};
                    model.mark[model.at("COM_RV_C")] = false;
                }
                return;
            }
            case Act::Mark: {
                const std::size_t k = model.at(s.key);
                selectKey(m, s.key);
                m.Ch無効.click();
                if (model.value[k].base != Meaning::None) model.mark[k] = !model.mark[k];
                return;
            }
            case Act::Write:
            case Act::FailingWrite: {
                if (!m.Cm書出.enabled()) return;
                const bool failing = s.act == Act::FailingWrite;
                if (failing) fs::create_directory(dir / "pelko.jwf");
                backend.onModal("A00_WRIT", [&](platform::Form& f) {
                    auto& w = dynamic_cast<A00_WRIT&>(f);
                    (failing ? w.Op0 : w.Op2).click();
                    if (s.comment) w.Chs.click();
                    // The question about the keys left out of the file read, where it comes.
                    backend.messageAnswers = {s.yes ? MsgResult::Yes : MsgResult::No};
                    w.Cm書出.click();
                    backend.messageAnswers.clear();
                    if (f.forms().isLoaded(f)) w.unload();
                });
                backend.messages.clear();
                m.Cm書出.click();
                if (failing) fs::remove(dir / "pelko.jwf");
                const bool done = std::any_of(backend.messages.begin(), backend.messages.end(), [](const platform::MessageRequest& r) {
                    return r.title == "■　保存完了のお知らせ";
                });
                // Written unless it fails, or the user says いいえ to the question about the keys
                // a write over the file read leaves out.
                const bool stopped = !asked("上書き保存の確認").empty() && !s.yes;
                ASSERT_EQ(done, !failing && !stopped);
                if (done) writtenAsTheFileHoldsIt(model, s.comment);
                return;
            }
        }
    }

    // Runs the sequence; a failure names the step.
    void runSequence(const Sequence& sequence) {
        Model model(keys);
        // The full file read over whatever the sequence before left.
        backend.messageAnswers = {MsgResult::Yes};
        drop(m, dir / "full.jwf");
        backend.messageAnswers.clear();
        fs::remove(dir / "jw_win.jwf");
        modelRead(model);
        for (std::size_t i = 0; i < sequence.steps.size(); ++i) {
            SCOPED_TRACE("step " + std::to_string(i) + " of " + described(sequence.steps));
            run(model, sequence.steps[i]);
            if (HasFatalFailure()) return;
            expectTheModelIsTheGrid(model);
            if (HasFatalFailure()) return;
            expectTheQuestions(model);
            if (HasFatalFailure()) return;
        }
    }

    // A sequence made from the seed.
    Sequence seeded(std::uint32_t seed) {
        std::mt19937 random(seed);
        Sequence s{"seeded", {}};
        writeSeededFile(random, "seeded");
        const std::vector<std::string> files{"full", "few", "seeded", "jw_win", "none"};
        const int length = 4 + static_cast<int>(random() % 9);
        s.steps.push_back({Act::Read, random() % 2 ? "seeded" : "full"});
        for (int i = 0; i < length; ++i) {
            Step step{static_cast<Act>(random() % 7)};
            step.yes = random() % 4 != 0;
            switch (step.act) {
                case Act::Read: step.key = files[random() % files.size()]; break;
                case Act::Edit: {
                    // The layer editor, which writes 65 keys, now and then.
                    const ModelEditor& e = kEditors[random() % (random() % 8 == 0 ? kEditors.size() : kEditors.size() - 1)];
                    step.key = e.key;
                    step.move = e.moves[random() % e.moves.size()];
                    break;
                }
                case Act::Delete:
                case Act::Mark: {
                    static const char* const kTouched[] = {"ZOOM", "S_COMM_0", "S_COMM_1", "COM_RV_C", "AutoSaveDir",
                                                           "OldVerSave", "R_CROSS_ST30", "S_MESH_0", "LAYNAM_0"};
                    step.key = kTouched[random() % std::size(kTouched)];
                    break;
                }
                case Act::Write: step.comment = random() % 3 == 0; break;
                default: break;
            }
            s.steps.push_back(step);
        }
        return s;
    }
};

// The sequences, and the seeds that once found a fault, each a fixed row.
TEST_F(ReadQuestionsModelTest, FixedSequences) {
    for (const Sequence& s : kFixedSequences) {
        SCOPED_TRACE(s.what);
        runSequence(s);
        if (HasFatalFailure()) return;
    }
}

// The sanitizers' build runs the program several times slower.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PELKO_MODEL_UNDER_SANITIZERS 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define PELKO_MODEL_UNDER_SANITIZERS 1
#endif

std::uint32_t seededSequences() {
    if (const char* n = std::getenv("PELKO_MODEL_SEQUENCES")) return static_cast<std::uint32_t>(std::strtoul(n, nullptr, 10));
#ifdef PELKO_MODEL_UNDER_SANITIZERS
    return 400;
#else
    return 3000;
#endif
}

TEST_F(ReadQuestionsModelTest, SeededSequences) {
    const std::uint32_t n = seededSequences();
    for (std::uint32_t seed = 1; seed <= n; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        runSequence(seeded(seed));
        if (HasFatalFailure()) return;
    }
}

}  // namespace
}  // namespace pelko
