// The user's work that no file holds, whichever step made it: the read's question (読込の確認) names
// it and the value set's names what the value set would undo, and いいえ to either keeps it all.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "catalogue/major_items.h"
#include "catalogue/value_set.h"
#include "editors/framework/edit_dispatch.h"
#include "editors/framework/editor_form.h"
#include "editors/general/A01_S_COMM_0_RV_C.h"
#include "editors/general/A12_ASDir_OVSave.h"
#include "editors/units_cursor/D01_R_CROSS_ST.h"
#include "editors/units_cursor/F01_ZOOM.h"
#include "support/key_questions.h"
#include "support/main_window_fixture.h"
#include "writer/A00_WRIT.h"
#include "writer/crc32.h"

namespace pelko {
namespace {

namespace fs = std::filesystem;
using platform::MsgResult;
using testing::deletedForARead;
using testing::deletedForTheValueSet;
using testing::editedForARead;
using testing::editedForTheValueSet;
using testing::leftOutForARead;
using testing::unmarkedForARead;

class UnwrittenWorkTest : public testing::MainWindowFixture {
public:  // for the table's steps
    A00_MAIN& m = start();
    fs::path full = fs::path(PELKO_TEST_DATA) / "jwf" / "full.jwf";

    // The key's editor opened by a double-click in the key list; `act` works it before 編集終了.
    template <class Editor = EditorForm>
    void edit(const std::string& key, std::function<void(Editor&)> act = {}) {
        backend.onModal(std::string(editorFormOf(key)), [act](platform::Form& f) {
            auto& e = dynamic_cast<Editor&>(f);
            if (act) act(e);
            e.Cm編集終了[0].click();
        });
        selectKey(m, key);
        m.List2.doubleClick();
    }
    void deleteValue(const std::string& key) {
        selectKey(m, key);
        backend.messageAnswers = {MsgResult::Yes};
        m.MSFlexGrid1.doubleClickCell(5, 2);
        backend.messageAnswers.clear();
        ASSERT_EQ(cell(m, key.c_str(), kColWrite), "") << key;
    }
    // The write window opened from the main window, the target chosen (Op0 pelko.jwf, Op2
    // jw_win.jwf), plain or into the comment template, and 書出開始 pressed.
    void write(bool toPelkoJwf = false, bool comment = false) {
        backend.onModal("A00_WRIT", [toPelkoJwf, comment](platform::Form& f) {
            auto& w = dynamic_cast<A00_WRIT&>(f);
            (toPelkoJwf ? w.Op0 : w.Op2).click();
            if (comment) w.Chs.click();
            w.Cm書出.click();
            if (f.forms().isLoaded(f)) w.unload();
        });
        m.Cm書出.click();
    }
    void mark(const std::string& key) {
        selectKey(m, key);
        m.Ch無効.click();
    }
    // 値セット, its question answered はい.
    void valueSet() {
        backend.messageAnswers = {MsgResult::Yes};
        m.Cm値セット.click();
        backend.messageAnswers.clear();
    }
    void flipZoom() { edit<F01_ZOOM>("ZOOM", [](F01_ZOOM& e) { e.Ch範囲表示.click(); }); }
    // A write that fails: "pelko.jwf" is a folder, which no file can take the place of.
    void failingWrite() {
        fs::create_directory(dir / "pelko.jwf");
        const std::size_t said = backend.messages.size();
        write(true);
        ASSERT_GT(backend.messages.size(), said);
        EXPECT_EQ(backend.messages.back().title, "■　ファイルの書込・読込エラー");
        fs::remove(dir / "pelko.jwf");
    }
};

std::vector<std::string> glyphKeys(int from, int to) {
    std::vector<std::string> keys;
    for (int i = from; i <= to; ++i) keys.push_back("R_CROSS_ST" + std::to_string(i));
    return keys;
}
std::vector<std::string> layerKeys() {
    std::vector<std::string> keys{"LAYNAM_N"};
    for (const char* kind : {"LAYNAM_", "LAYCOL_", "LAYWID_", "LAYTYP_"})
        for (const char* n : {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "A", "B", "C", "D", "E", "F"})
            keys.push_back(std::string(kind) + n);
    return keys;
}

// Each way of the user's that the program once lost at a read or a value set without a word: a
// key given back the value the last write left out, values an editor's own buttons empty, keys the
// file lacks given a value by their editor, and COM_RV_C, which S_COMM_0's editor empties while
// the AUTO distance is positive. Both questions are answered いいえ first, which must change
// nothing, then the read is let go.
TEST_F(UnwrittenWorkTest, EveryWayAStepLeavesWhatAFileHoldsIsNamed) {
    const std::vector<std::string> few{"S_COMM_0 = 00 35 A0 1 1 900 0 0 0", "COM_RV_C = 23",
                                       "S_MESH_0 = 0 0 5 5 15 0", "ZOOM = 0 0 0 0 10 0.5 1.5 100 0"};
    using Steps = std::function<void(UnwrittenWorkTest&)>;
    auto clearAutoSaveDir = [](UnwrittenWorkTest& t) {
        t.edit<A12_ASDir_OVSave>("AutoSaveDir", [](A12_ASDir_OVSave& e) { e.Cb_クリア.click(); });
        ASSERT_EQ(cell(t.m, "AutoSaveDir", kColWrite), "");
    };
    auto pickSamePaper = [](UnwrittenWorkTest& t) {
        t.edit<A01_S_COMM_0_RV_C>("S_COMM_0", [](A01_S_COMM_0_RV_C& e) { e.Cm用紙サイズ.select(e.Cm用紙サイズ.listIndex()); });
        ASSERT_EQ(cell(t.m, "COM_RV_C", kColWrite), "");
    };
    struct Case {
        const char* what;
        bool fewKeys;   // the file of four keys, else a full settings file
        bool valueSet;  // 値セット after the read
        Steps steps;
        testing::NamedKeys read;                    // what 読込の確認 names
        std::vector<testing::NamedKeys> valueSet_;  // what 値セットの確認 names
    };
    const Case cases[] = {
        {"ZOOM given back after the write that left it out", false, true,
         [](UnwrittenWorkTest& t) {
             t.deleteValue("ZOOM");
             t.write();
             t.edit("ZOOM");
         },
         editedForARead({"ZOOM"}), {}},
        {"ZOOM given back after that write and a write that failed", false, true,
         [](UnwrittenWorkTest& t) {
             t.deleteValue("ZOOM");
             t.write();
             t.failingWrite();
             t.edit("ZOOM");
         },
         editedForARead({"ZOOM"}), {}},
        {"AutoSaveDir cleared in its editor", false, true, clearAutoSaveDir, deletedForARead({"AutoSaveDir"}),
         {deletedForTheValueSet({"AutoSaveDir"})}},
        {"AutoSaveDir cleared after a write", false, true,
         [&](UnwrittenWorkTest& t) {
             t.write();
             clearAutoSaveDir(t);
         },
         deletedForARead({"AutoSaveDir"}), {deletedForTheValueSet({"AutoSaveDir"})}},
        {"AutoSaveDir written without the value set, then cleared", false, false,
         [&](UnwrittenWorkTest& t) {
             t.edit("AutoSaveDir");
             t.write();
             clearAutoSaveDir(t);
         },
         deletedForARead({"AutoSaveDir"}), {deletedForTheValueSet({"AutoSaveDir"})}},
        {"the glyph lines emptied by ｍ", false, true,
         [](UnwrittenWorkTest& t) { t.edit<D01_R_CROSS_ST>("R_CROSS_ST1", [](D01_R_CROSS_ST& e) { e.Op自動[1].click(); }); },
         deletedForARead(glyphKeys(1, 30)), {deletedForTheValueSet(glyphKeys(1, 30))}},
        {"the glyph lines emptied by 線文字作成 after a write", false, true,
         [](UnwrittenWorkTest& t) {
             t.write();
             t.edit<D01_R_CROSS_ST>("R_CROSS_ST2", [](D01_R_CROSS_ST& e) { e.Op自動[0].click(); });
         },
         deletedForARead(glyphKeys(1, 30)), {deletedForTheValueSet(glyphKeys(1, 30))}},
        {"S_COMM_1, which the file lacks, given a value by its editor", true, true,
         [](UnwrittenWorkTest& t) { t.edit("S_COMM_1"); }, editedForARead({"S_COMM_1"}),
         {editedForTheValueSet({"S_COMM_1"}, true)}},
        {"S_COMM_1 given a value before the value set", true, false, [](UnwrittenWorkTest& t) { t.edit("S_COMM_1"); },
         editedForARead({"S_COMM_1"}),
         {editedForTheValueSet({"S_COMM_1"}, true)}},
        {"the layer keys, which the file lacks, given values by their editor", true, true,
         [](UnwrittenWorkTest& t) { t.edit("LAYNAM_0"); }, editedForARead(layerKeys()),
         {editedForTheValueSet(layerKeys(), true)}},
        {"COM_RV_C emptied by a press in S_COMM_0's editor", true, true, pickSamePaper, deletedForARead({"COM_RV_C"}),
         {deletedForTheValueSet({"COM_RV_C"})}},
        {"COM_RV_C emptied after a write", true, true,
         [&](UnwrittenWorkTest& t) {
             t.write();
             pickSamePaper(t);
         },
         deletedForARead({"COM_RV_C"}), {deletedForTheValueSet({"COM_RV_C"})}},
    };
    const fs::path other = writeJwf("other.jwf", {"P_dpi = 400"});
    const fs::path fewFile = writeJwf("few.jwf", few);
    backend.onModalAlways("A00_k", [](platform::Form& f) { f.unload(); });  // notices on the way
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(dir / "jw_win.jwf");
        backend.messageAnswers = {MsgResult::Yes};  // over the last case's work
        drop(m, c.fewKeys ? fewFile : full);
        backend.messageAnswers.clear();
        if (c.valueSet) m.Cm値セット.click();
        c.steps(*this);
        if (::testing::Test::HasFatalFailure()) return;

        auto column = [&](int col) {
            std::vector<std::string> texts;
            for (int r = 0; r < m.MSFlexGrid1.rows(); ++r) texts.push_back(m.MSFlexGrid1.textMatrix(r, col));
            return texts;
        };
        const auto written = column(kColWrite), marks = column(kColMark), read = column(kColRead);
        const ReadState readState = state.Read;
        const bool valueSetOffered = m.Cm値セット.enabled();
        // The value set's question, then the read button's, both answered いいえ. Where the value
        // set would ask nothing, it would set the values: it is not pressed then.
        backend.messages.clear();
        backend.messageAnswers = {MsgResult::No, MsgResult::No};
        if (!c.valueSet_.empty()) {
            m.Cm値セット.setEnabled(true);
            m.Cm値セット.click();
            m.Cm値セット.setEnabled(valueSetOffered);
        } else {
            EXPECT_TRUE(rowsValueSetReplaces(m.MSFlexGrid1, state.Read).empty());
            EXPECT_TRUE(rowsValueSetRestores(m.MSFlexGrid1, state.Read).empty());
        }
        m.Cm読込.click();
        backend.messageAnswers.clear();
        std::vector<std::string> asked;
        for (const platform::MessageRequest& r : backend.messages) asked.push_back(r.title + ":" + r.text);
        std::vector<std::string> expected;
        if (!c.valueSet_.empty()) expected.push_back("値セットの確認:" + testing::valueSetQuestion(c.valueSet_));
        expected.push_back("読込の確認:" + testing::readQuestion({c.read}));
        EXPECT_EQ(asked, expected);
        EXPECT_EQ(column(kColWrite), written);
        EXPECT_EQ(column(kColMark), marks);
        EXPECT_EQ(column(kColRead), read);
        EXPECT_TRUE(state.Read == readState);
        EXPECT_TRUE(m.Lmes.visible());

        // はい reads the other file.
        backend.messages.clear();
        backend.messageAnswers = {MsgResult::Yes};
        answerNext(0);
        backend.openFileAnswers.push_back(other.string());
        m.Cm読込.click();
        EXPECT_EQ(cell(m, "P_dpi", kColRead), "400");
    }
}

// What a file still holds as it stands is no work to lose: a key the last write left out while it
// held what the value set gives it from the file read (the project's small template lacks 218
// keys), every key after a value set that came after the write, a key marked 無効 that the write
// wrote as a comment line of its value. What no file holds is named, for what is true of it: an
// edit the template left out, an edit made after the write, a mark taken off after it.
TEST_F(UnwrittenWorkTest, WhatAFileStillHoldsIsNotNamed) {
    std::ifstream in(fs::path(PELKO_TEST_DATA) / "writer" / "template.jwf", std::ios::binary);
    const std::string templateBytes{std::istreambuf_iterator<char>(in), {}};
    fs::create_directories(dir / "ini");
    writeBytes(dir / "ini" / "Sample.jwf", templateBytes);
    state.SampleJwfCrc = Crc32Bytes(templateBytes);
    struct Case {
        const char* what;
        bool valueSet;  // 値セット after the read
        std::function<void(UnwrittenWorkTest&)> steps;
        std::vector<testing::NamedKeys> read;  // what 読込の確認 names, nothing where it asks nothing
    };
    const Case cases[] = {
        {"the template leaves out keys nobody touched", true, [](UnwrittenWorkTest& t) { t.write(false, true); }, {}},
        {"a plain write, then the template's", true,
         [](UnwrittenWorkTest& t) {
             t.write();
             t.write(false, true);
         },
         {}},
        {"the template leaves out ZOOM, edited", true,
         [](UnwrittenWorkTest& t) {
             t.flipZoom();
             t.write(false, true);
         },
         {leftOutForARead({"ZOOM"})}},
        {"ZOOM edited, written alone, then the value set", false,
         [](UnwrittenWorkTest& t) {
             t.flipZoom();
             t.write();
             t.valueSet();
         },
         {}},
        {"ZOOM's editor closed without a change, written alone, then the value set", false,
         [](UnwrittenWorkTest& t) {
             t.edit("ZOOM");
             t.write();
             t.valueSet();
         },
         {}},
        {"ZOOM edited, written, edited back", true,
         [](UnwrittenWorkTest& t) {
             t.flipZoom();
             t.write();
             t.flipZoom();
         },
         {editedForARead({"ZOOM"})}},
        {"ZOOM edited, marked 無効, written as a comment line", true,
         [](UnwrittenWorkTest& t) {
             t.flipZoom();
             t.mark("ZOOM");
             t.write();
         },
         {}},
        {"that mark taken off after the write", true,
         [](UnwrittenWorkTest& t) {
             t.flipZoom();
             t.mark("ZOOM");
             t.write();
             t.mark("ZOOM");
         },
         {unmarkedForARead({"ZOOM"})}},
    };
    backend.onModalAlways("A00_k", [](platform::Form& f) { f.unload(); });  // notices on the way
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(dir / "jw_win.jwf");
        backend.messageAnswers = {MsgResult::Yes};  // over the last case's work
        drop(m, full);
        backend.messageAnswers.clear();
        if (c.valueSet) valueSet();
        c.steps(*this);
        if (::testing::Test::HasFatalFailure()) return;
        ASSERT_TRUE(fs::exists(dir / "jw_win.jwf"));

        backend.messages.clear();
        if (c.read.empty()) answerNext(1);  // the read button's own question: いいえ reads nothing
        backend.messageAnswers = {MsgResult::No};
        m.Cm読込.click();
        backend.messageAnswers.clear();
        std::string asked;
        for (const platform::MessageRequest& r : backend.messages)
            if (r.title == "読込の確認") asked = r.text;
        EXPECT_EQ(asked, testing::readQuestion(c.read));
    }
}

}  // namespace
}  // namespace pelko
