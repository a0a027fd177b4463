#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <map>
#include <string>

#include "support/key_questions.h"
#include "support/kill_points.h"
#include "support/main_window_fixture.h"
#include "platform/text/textfile.h"
#include "writer/A00_WRIT.h"
#include "writer/backups.h"

namespace pelko {
namespace {

namespace fs = std::filesystem;

class MainWriteButtonTest : public testing::MainWindowFixture {};

TEST_F(MainWriteButtonTest, OpensTheWriteWindowOverTheCatalogue) {
    A00_MAIN& m = start();
    setCell(m, "S_COMM_1", kColWrite, "1 0");
    m.Cm書出.setEnabled(true);
    backend.onModal("A00_WRIT", [](platform::Form& f) { dynamic_cast<A00_WRIT&>(f).Cm書出.click(); });
    m.Cm書出.click();
    EXPECT_EQ(backend.modalShows.back(), "A00_WRIT");
    const auto lines = platform::text::readCp932Lines(dir / "pelko.jwf").lines;
    EXPECT_NE(std::find(lines.begin(), lines.end(), "S_COMM_1 = 1 0"), lines.end());
    EXPECT_FALSE(forms->isLoaded("A00_WRIT"));
    EXPECT_TRUE(m.List1.hasFocus());
}

// The key help that a key chosen with the arrow keys shows (no pointer crosses the main window
// to take it away) goes when the write window opens from the keyboard, as it goes when an editor
// opens: it would stay over the write window and its questions.
TEST_F(MainWriteButtonTest, OpeningTheWriteWindowClosesTheKeyHelp) {
    A00_MAIN& m = start();
    setCell(m, "S_COMM_1", kColWrite, "1 0");
    m.Cm書出.setEnabled(true);
    selectKey(m, 0, "S_COMM_2");
    ASSERT_TRUE(forms->isLoaded("A00_mes"));
    bool helpWhileOpen = true;
    backend.onModal("A00_WRIT", [&](platform::Form& f) {
        helpWhileOpen = forms->isLoaded("A00_mes");
        dynamic_cast<A00_WRIT&>(f).Command1.click();
    });
    m.Cm書出.click();
    EXPECT_EQ(backend.modalShows.back(), "A00_WRIT");
    EXPECT_FALSE(helpWhileOpen);
    EXPECT_FALSE(forms->isLoaded("A00_mes"));
}

// A write of jw_win.jwf killed while it moved the backups, then a start that cannot take the
// single-instance lock (one error box; the start puts nothing back), then a write of jw_win.jwf
// from the write window: the write puts the cut-short move back before its own, so every backup
// is there once, moved by one, and the next start, with the lock, finds nothing to do.
TEST_F(MainWriteButtonTest, AJwWinWriteAfterAStartWithoutTheLockPutsAMoveCutShortBackFirst) {
    auto b = [](int n) { return "B" + std::to_string(n) + "\r\n"; };
    ASSERT_TRUE(testing::stopWhereTheMarkerRecords(
        dir, ".k9s3",
        [&] {
            for (const auto& e : fs::directory_iterator(dir)) fs::remove_all(e.path());
            writeBytes(dir / "jw_win.jwf", "OLDJW\r\n");
            for (int n = 0; n <= 9; ++n) writeBytes(dir / JwfBackupName(n), b(n));
        },
        [&] { (void)JwfCommit(dir / "jw_win.jwf", {"NEW1"}, true); }));

    backend.instanceLockError = EACCES;
    A00_MAIN& m = start();
    ASSERT_EQ(backend.messages.size(), 1u);  // the lock's
    EXPECT_EQ(testing::markerRecord(dir), ".k9s3");
    setCell(m, "S_COMM_1", kColWrite, "1 0");
    m.Cm書出.setEnabled(true);
    backend.onModal("A00_WRIT", [](platform::Form& f) {
        auto& w = dynamic_cast<A00_WRIT&>(f);
        w.Op2.click();
        w.Cm書出.click();
    });
    m.Cm書出.click();
    ASSERT_EQ(backend.messages.size(), 2u);
    EXPECT_EQ(backend.messages[1].title, "■　保存完了のお知らせ");
    // The files of the program folder, hidden ones too where asked.
    auto files = [&](bool hidden) {
        std::map<std::string, std::string> found;
        for (const auto& e : fs::directory_iterator(dir))
            if (const std::string name = e.path().filename().string(); e.is_regular_file() && (hidden || name[0] != '.'))
                found[name] = readBytes(e.path());
        return found;
    };
    const auto lines = platform::text::readCp932Lines(dir / "jw_win.jwf").lines;
    EXPECT_NE(std::find(lines.begin(), lines.end(), "S_COMM_1 = 1 0"), lines.end());
    std::map<std::string, std::string> expected{{"jw_win.jwf", readBytes(dir / "jw_win.jwf")},
                                                {"Pelko.bat", readBytes(dir / "Pelko.bat")},
                                                {"0_jw_win.jwf", "OLDJW\r\n"}};
    for (int n = 1; n <= 9; ++n) expected[JwfBackupName(n)] = b(n - 1);
    EXPECT_EQ(files(false), expected);
    EXPECT_EQ(testing::markerRecord(dir), "");

    // What is left is the first write's unfinished new file, which the start removes.
    m.Cm終了.click();
    backend.instanceLockError = 0;
    backend.messages.clear();
    start();
    EXPECT_TRUE(backend.messages.empty());
    EXPECT_EQ(files(true), expected);
}

// A read asks about edited values only where the last write did not write them as they stand:
// those are in a file. A value marked 無効, which a write makes a comment line of, is there with its
// mark; the mark taken off after, it is not.
TEST_F(MainWriteButtonTest, AReadAsksOnlyAboutEditsTheLastWriteDidNotWrite) {
    using testing::editedForARead;
    A00_MAIN& m = start();
    const fs::path a = writeJwf("a.jwf", {"ZOOM = 1 0 0 0 10 0.5 1.5 100 0"});
    const fs::path b = writeJwf("b.jwf", {"S_MESH_0 = 5"});
    drop(m, a);
    m.Cm値セット.click();
    auto write = [&] {
        backend.onModal("A00_WRIT", [](platform::Form& f) {
            auto& w = dynamic_cast<A00_WRIT&>(f);
            w.Op2.click();
            w.Cm書出.click();
        });
        m.Cm書出.click();
        ASSERT_TRUE(fs::exists(dir / "jw_win.jwf"));
    };
    // The read's question, answered いいえ: nothing is read.
    auto asked = [&] {
        backend.messages.clear();
        backend.messageAnswers = {platform::MsgResult::No};
        drop(m, b);
        backend.messageAnswers.clear();
        EXPECT_EQ(cell(m, "S_MESH_0", kColRead), "");
        return backend.messages.empty() ? std::string() : backend.messages[0].text;
    };
    setCell(m, "ZOOM", kColWrite, "2 0 0 0 10 0.5 1.5 100 0");
    EXPECT_EQ(asked(), testing::readQuestion({editedForARead({"ZOOM"})}));
    write();
    setCell(m, "P_dpi", kColWrite, "5");
    EXPECT_EQ(asked(), testing::readQuestion({editedForARead({"P_dpi"})}));

    setCell(m, "ZOOM", kColMark, "#");
    write();
    setCell(m, "ZOOM", kColMark, "");
    setCell(m, "P_dpi", kColWrite, "6");
    EXPECT_EQ(asked(), testing::readQuestion({editedForARead({"P_dpi"}), testing::unmarkedForARead({"ZOOM"})}));

    // Both as written again, ZOOM's value and mark in a comment line: the read asks nothing.
    setCell(m, "ZOOM", kColMark, "#");
    setCell(m, "P_dpi", kColWrite, "5");
    backend.messages.clear();
    drop(m, b);
    EXPECT_EQ(backend.messages.size(), 0u);
    EXPECT_EQ(cell(m, "S_MESH_0", kColRead), "5");
    EXPECT_EQ(cell(m, "ZOOM", kColWrite), "");
}

}  // namespace
}  // namespace pelko
