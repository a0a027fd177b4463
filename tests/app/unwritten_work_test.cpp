// The user's work that no file holds, whichever step made it: the read's question (読込の確認) names
// it and the value set's names what the value set would undo, and いいえ to either keeps it all.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "catalogue/major_items.h"
#include "editors/framework/edit_dispatch.h"
#include "editors/framework/editor_form.h"
#include "editors/general/A01_S_COMM_0_RV_C.h"
#include "editors/general/A12_ASDir_OVSave.h"
#include "editors/units_cursor/D01_R_CROSS_ST.h"
#include "support/key_questions.h"
#include "support/main_window_fixture.h"
#include "writer/A00_WRIT.h"

namespace pelko {
namespace {

namespace fs = std::filesystem;
using platform::MsgResult;
using testing::deletedForARead;
using testing::deletedForTheValueSet;
using testing::editedForARead;
using testing::editedForTheValueSet;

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
    // jw_win.jwf) and 書出開始 pressed.
    void write(bool toPelkoJwf = false) {
        backend.onModal("A00_WRIT", [toPelkoJwf](platform::Form& f) {
            auto& w = dynamic_cast<A00_WRIT&>(f);
            (toPelkoJwf ? w.Op0 : w.Op2).click();
            w.Cm書出.click();
            if (f.forms().isLoaded(f)) w.unload();
        });
        m.Cm書出.click();
    }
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
        // The value set's question, then the read button's, both answered いいえ.
        backend.messages.clear();
        backend.messageAnswers = {MsgResult::No, MsgResult::No};
        m.Cm値セット.setEnabled(true);
        m.Cm値セット.click();
        m.Cm値セット.setEnabled(valueSetOffered);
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

}  // namespace
}  // namespace pelko
