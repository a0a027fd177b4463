#include "editors/commands/T02_GCOM.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "editors/editor_fixture.h"
#include "editors/framework/highlight.h"

namespace pelko {
namespace {

namespace fs = std::filesystem;

using Editor = T02_GCOM;
constexpr int kItem = 24;

std::string gcomKey(int r) { return "GCOM_1" + std::to_string(r) + "0"; }

class GcomEditorTest : public testing::EditorFixture {
protected:
    std::array<std::string, 10> writtenAll() {
        std::array<std::string, 10> out;
        for (int r = 0; r < 10; ++r) out[static_cast<std::size_t>(r)] = written(gcomKey(r));
        return out;
    }
    void clearAll() {
        for (int r = 0; r < 10; ++r) {
            setRead(gcomKey(r), "");
            setWritten(gcomKey(r), "");
        }
    }
    // An empty batch file in a folder of the test's own.
    fs::path batchFile(const std::string& folder, const std::string& name) {
        const fs::path p = dir / folder / name;
        writeBytes(p, "@echo off\r\n");
        return p;
    }
    std::string program() const { return dir.string(); }
};

TEST_F(GcomEditorTest, StartTextsAndRowsWrittenAtOpening) {
    struct Case {
        const char* start;
        const char* written;
    };
    const Case cases[] = {
        {"", ",,,,,,,,,,C:\\Zo_dov"},
        // The blank after a comma goes; the first field is taken as it stands.
        {"a.bat, b.bat", "a.bat,b.bat,,,,,,,,,"},
        // Two fields are two names: the path is not the folder.
        {"x.bat,/opt/batch", "x.bat,/opt/batch,,,,,,,,,"},
        {"only.bat", "only.bat,,,,,,,,,,"},
        // Twelve fields: the eleventh is the folder, the twelfth is not read.
        {"a,b,c,d,e,f,g,h,i,j,/opt/f,extra", "a,b,c,d,e,f,g,h,i,j,/opt/f"},
        {",,,,,,,,,,C:\\JWW", ",,,,,,,,,,C:\\JWW"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        EXPECT_EQ(writtenAtOpening<Editor>("GCOM_100", c.start), c.written);
        clearAll();
    }
}

TEST_F(GcomEditorTest, OpeningOnEmptyRowsWritesTheDefaultsAndCancelEmptiesThem) {
    edit<Editor>("GCOM_100", [&](Editor& e) {
        std::array<std::string, 10> expected;
        expected.fill(",,,,,,,,,,");
        expected[0] = ",,,,,,,,,,C:\\Zo_dov";
        expected[9] = ",,,,,,,,,JWW_SMPL,";
        EXPECT_EQ(writtenAll(), expected);
        EXPECT_EQ(e.TFB[0].text(), "C:\\Zo_dov");
        EXPECT_EQ(headerCell(kItem), state.ItemHeaders[kItem]);
        // The main window's item list is covered by the key and its text.
        EXPECT_FALSE(m.List1.visible());
        EXPECT_EQ(m.LLL[0].caption(), "[GCOM_100]");
        EXPECT_EQ(m.LLL[1].caption(), ",,,,,,,,,,C:\\Zo_dov");
        e.Cm編集終了[1].click();
    });
    EXPECT_EQ(writtenAll(), (std::array<std::string, 10>{}));
    EXPECT_EQ(headerCell(kItem), "");
    EXPECT_TRUE(m.List1.visible());
    EXPECT_FALSE(m.LLL[0].visible());
    // キャンセル leaves the external-command tables as they were.
    EXPECT_EQ(state.ExtCmdFolders[0], "未登録");
}

TEST_F(GcomEditorTest, RowsAndSlotsShowAndTypingWrites) {
    setRead("GCOM_150", "p.bat,q.bat,,,,,,,,,/opt/five");
    edit<Editor>("GCOM_150", [&](Editor& e) {
        EXPECT_TRUE(e.OpC[5].value());
        EXPECT_EQ(e.LLRD.caption(), "[GCOM_150]");
        EXPECT_EQ(e.Lmes.caption(), "GCOM_150 内の登録済みバッチファイル名一覧：");
        EXPECT_EQ(e.TFB[0].text(), "/opt/five");
        EXPECT_EQ(e.TFB[1].text(), "p.bat");
        EXPECT_EQ(e.Lバッチ名[1].caption(), "q.bat");
        e.Lバッチ名[7].mouseMove(10, 10);
        EXPECT_EQ(e.StBar.panelText(), "現在、外部変形番号 150 を設定中です");

        e.Opw[3].click();
        EXPECT_TRUE(e.TFB[1].hasFocus());
        e.Lバッチ名[0].mouseMove(10, 10);
        EXPECT_EQ(e.StBar.panelText(), "現在、外部変形番号 153 を設定中です");
        e.TFB[1].edit("r.bat");
        EXPECT_EQ(written("GCOM_150"), "p.bat,q.bat,,r.bat,,,,,,,/opt/five");
        EXPECT_EQ(m.L書出値.caption(), "p.bat,q.bat,,r.bat,,,,,,,/opt/five");
        EXPECT_EQ(e.Lバッチ名[3].caption(), "r.bat");
        EXPECT_EQ(e.TFB[1].toolTipText(), "r.bat");
        EXPECT_EQ(m.LLL[1].caption(), "p.bat,q.bat,,r.bat,,,,,,,/opt/five");

        // A "," would shift the later fields on the next read; Shift-JIS must hold the text.
        e.TFB[1].edit("s,t.bat");
        EXPECT_EQ(e.TFB[1].text(), "r.bat");
        EXPECT_EQ(e.StBar.panelText(), "「,」は区切り記号なので入力できません");
        e.TFB[0].edit("/opt/😀");
        EXPECT_EQ(e.TFB[0].text(), "/opt/five");
        EXPECT_EQ(e.StBar.panelText(), "「😀」は環境設定ファイルに書けない文字なので入力できません");
        EXPECT_EQ(written("GCOM_150"), "p.bat,q.bat,,r.bat,,,,,,,/opt/five");

        // Another row keeps the slot; its folder is typed.
        TintValueCells(m.MSFlexGrid1);
        e.OpC[2].mouseDown(10, 10);
        e.OpC[2].click();
        EXPECT_TRUE(rowShownWhite("GCOM_120"));
        EXPECT_EQ(state.SelIndex2, 3);
        e.TFB[0].edit("/opt/two");
        EXPECT_EQ(written("GCOM_120"), ",,,,,,,,,,/opt/two");
        EXPECT_EQ(m.LLL[0].caption(), "[GCOM_120]");
        e.Cm編集終了[0].click();
    });
    EXPECT_EQ(state.ExtCmdNames[150], "p.bat");
    EXPECT_EQ(state.ExtCmdNames[153], "r.bat");
    EXPECT_EQ(state.ExtCmdNames[152], "未登録");
    EXPECT_EQ(state.ExtCmdFolders[5], "/opt/five");
    EXPECT_EQ(state.ExtCmdFolders[2], "/opt/two");
    EXPECT_EQ(state.ExtCmdFolders[0], "C:\\Zo_dov");
    EXPECT_EQ(state.ExtCmdNames[199], "JWW_SMPL");
    EXPECT_EQ(state.ExtCmdNames[200], "");
}

TEST_F(GcomEditorTest, BatchFileFromTheOpenDialog) {
    const fs::path here = batchFile("bat", "here.bat");
    const fs::path there = batchFile("other", "there.bat");
    setRead("GCOM_110", "old.bat,,,,,,,,,," + (dir / "bat").string());
    edit<Editor>("GCOM_110", [&](Editor& e) {
        e.Opw[1].click();
        backend.openFileAnswers.push_back(std::nullopt);  // cancelled: nothing changes
        e.Cmバッチ.click();
        ASSERT_EQ(backend.openFileRequests.size(), 1u);
        EXPECT_EQ(backend.openFileRequests[0].title, "外部変形用バッチファイルを選択");
        EXPECT_EQ(backend.openFileRequests[0].initialDir, (dir / "bat").string());
        ASSERT_EQ(backend.openFileRequests[0].filters.size(), 1u);
        EXPECT_EQ(backend.openFileRequests[0].filters[0].pattern, "*.bat");
        EXPECT_EQ(written("GCOM_110"), "old.bat,,,,,,,,,," + (dir / "bat").string());

        // A file of the row's folder: its name goes into the slot.
        backend.openFileAnswers.push_back(here.string());
        e.Cmバッチ.click();
        EXPECT_EQ(written("GCOM_110"), "old.bat,here.bat,,,,,,,,," + (dir / "bat").string());

        // A file of another folder would run from the wrong folder: refused while the row
        // holds other names.
        e.Opw[2].click();
        backend.openFileAnswers.push_back(there.string());
        e.Cmバッチ.click();
        ASSERT_EQ(backend.messages.size(), 1u);
        EXPECT_EQ(backend.messages[0].title, "■　外部変形用バッチファイルの登録");
        EXPECT_EQ(written("GCOM_110"), "old.bat,here.bat,,,,,,,,," + (dir / "bat").string());

        // A name that no file has leaves the slot empty.
        e.Opw[1].click();
        backend.openFileAnswers.push_back((dir / "bat" / "gone.bat").string());
        e.Cmバッチ.click();
        EXPECT_EQ(written("GCOM_110"), "old.bat,,,,,,,,,," + (dir / "bat").string());

        // A row without other names moves to the file's folder.
        e.OpC[4].click();
        e.Opw[5].click();
        backend.openFileAnswers.push_back(there.string());
        e.Cmバッチ.click();
        EXPECT_EQ(written("GCOM_140"), ",,,,,there.bat,,,,," + (dir / "other").string());
        EXPECT_EQ(e.TFB[0].text(), (dir / "other").string());
        e.Cm編集終了[0].click();
    });
}

TEST_F(GcomEditorTest, FolderFromTheFolderDialog) {
    const fs::path fol = dir / "ini" / "Fol.ini";
    edit<Editor>("GCOM_130", [&](Editor& e) {
        // Cancelled: nothing changes, Fol.ini is not written.
        backend.folderAnswers.push_back(std::nullopt);
        e.CmOpf.click();
        ASSERT_EQ(backend.folderRequests.size(), 1u);
        EXPECT_EQ(backend.folderRequests[0].title, "保存フォルダを指定");
        EXPECT_EQ(backend.folderRequests[0].startFolder, program());
        EXPECT_FALSE(fs::exists(fol));

        // A root is refused and the dialog opens again.
        backend.folderAnswers.push_back("/");
        backend.folderAnswers.push_back("/data/バッチ");
        e.CmOpf.click();
        ASSERT_EQ(backend.messages.size(), 1u);
        EXPECT_EQ(backend.messages[0].text, "自動保存フォルダはルートを指定出来ません");
        EXPECT_EQ(backend.folderRequests.size(), 3u);
        EXPECT_EQ(written("GCOM_130"), ",,,,,,,,,,/data/バッチ");
        EXPECT_EQ(readBytes(fol), platform::text::toCp932("/data/バッチ\r\n"));

        // The next dialog starts there.
        backend.folderAnswers.push_back(std::nullopt);
        e.CmOpf.click();
        EXPECT_EQ(backend.folderRequests.back().startFolder, "/data/バッチ");
        e.Cm編集終了[0].click();
    });
}

// Under the compatibility layer Zo_dov runs the batch files: every folder the editor takes from
// a dialog or the program folder is written and shown as Zo_dov names it, and the dialogs start
// in our own form of a row's folder.
TEST_F(GcomEditorTest, FoldersAreWrittenAndShownAsZodovNamesThem) {
    backend.zodovFake.drive = "Z:";
    auto zodovForm = [](std::string p) {
        std::replace(p.begin(), p.end(), '/', '\\');
        return "Z:" + p;
    };
    const fs::path fol = dir / "ini" / "Fol.ini";
    const fs::path there = batchFile("設定 バッチ", "there.bat");
    edit<Editor>("GCOM_130", [&](Editor& e) {
        backend.folderAnswers.push_back("/data/バッチ");
        e.CmOpf.click();
        EXPECT_EQ(e.TFB[0].text(), "Z:\\data\\バッチ");
        EXPECT_EQ(written("GCOM_130"), ",,,,,,,,,,Z:\\data\\バッチ");
        // The dialog itself starts in our form next time.
        EXPECT_EQ(readBytes(fol), platform::text::toCp932("/data/バッチ\r\n"));

        // A batch file: its folder in Zo_dov's form; the dialog started in the row's folder.
        e.Opw[2].click();
        backend.openFileAnswers.push_back(there.string());
        e.Cmバッチ.click();
        EXPECT_EQ(backend.openFileRequests.back().initialDir, "/data/バッチ");
        EXPECT_EQ(written("GCOM_130"), ",,there.bat,,,,,,,," + zodovForm(there.parent_path().string()));

        // Another file of the same folder keeps the row where it is.
        const fs::path second = batchFile("設定 バッチ", "second.bat");
        e.Opw[3].click();
        backend.openFileAnswers.push_back(second.string());
        e.Cmバッチ.click();
        EXPECT_TRUE(backend.messages.empty());
        EXPECT_EQ(written("GCOM_130"), ",,there.bat,second.bat,,,,,,," + zodovForm(there.parent_path().string()));

        // The launcher's folder is the program folder as Zo_dov names it.
        e.OpC[1].click();
        e.Opw[0].click();
        e.ChPelkob.click();
        EXPECT_EQ(written("GCOM_110"), "Pelko.bat,,,,,,,,,," + zodovForm(program()));
        e.Opw[1].click();
        e.Opw[0].click();
        EXPECT_TRUE(e.ChPelkob.enabled());
        EXPECT_EQ(e.ChPelkob.value(), 1);
        e.Cm編集終了[0].click();
    });

    // A row written earlier with our form of the program folder still counts as that folder,
    // and a file of the folder it names does not move it.
    setWritten("GCOM_110", "Pelko.bat,,,,,,,,,," + program());
    setWritten("GCOM_150", "old.bat,,,,,,,,,," + there.parent_path().string());
    edit<Editor>("GCOM_110", [&](Editor& e) {
        EXPECT_TRUE(e.ChPelkob.enabled());
        EXPECT_EQ(e.ChPelkob.value(), 1);
        e.OpC[5].click();
        e.Opw[1].click();
        backend.openFileAnswers.push_back(there.string());
        e.Cmバッチ.click();
        EXPECT_TRUE(backend.messages.empty());
        EXPECT_EQ(written("GCOM_150"), "old.bat,there.bat,,,,,,,,," + there.parent_path().string());
        e.Cm編集終了[0].click();
    });
}

// A folder the row cannot hold is refused before anything is kept: no message about Fol.ini,
// the hint in the status bar, the row and Fol.ini as they were.
TEST_F(GcomEditorTest, AFolderTheRowCannotHoldIsRefusedBeforeFolIniIsWritten) {
    const fs::path fol = dir / "ini" / "Fol.ini";
    struct Case {
        const char* folder;
        const char* hint;
    };
    const Case cases[] = {
        {"/data/café", "「é」は環境設定ファイルに書けない文字なので入力できません"},
        {"/data/a,b", "「,」は区切り記号なので入力できません"},
        {"/data/line\nbreak", "改行は入力できません"},
        {"/data/line\rbreak", "改行は入力できません"},
    };
    edit<Editor>("GCOM_120", [&](Editor& e) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.folder);
            backend.folderAnswers.push_back(std::string(c.folder));
            e.CmOpf.click();
            EXPECT_TRUE(backend.messages.empty());
            EXPECT_EQ(e.StBar.panelText(), c.hint);
            EXPECT_FALSE(fs::exists(fol));
            EXPECT_EQ(e.TFB[0].text(), "");
            EXPECT_EQ(written("GCOM_120"), ",,,,,,,,,,");
        }
        e.Cm編集終了[0].click();
    });
}

TEST_F(GcomEditorTest, LauncherRegistration) {
    const fs::path bat = dir / "Pelko.bat";
    fs::remove(bat);
    setRead("GCOM_120", ",,,,,,,,,,/opt/other");
    setRead("GCOM_130", "keep.bat,,,,,,,,,,");
    edit<Editor>("GCOM_110", [&](Editor& e) {
        EXPECT_TRUE(e.ChPelkob.enabled());
        EXPECT_EQ(e.ChPelkob.value(), 0);
        e.Opw[3].click();
        e.ChPelkob.click();
        EXPECT_EQ(written("GCOM_110"), ",,,Pelko.bat,,,,,,," + program());
        EXPECT_EQ(e.ChPelkob.value(), 1);
        EXPECT_TRUE(e.List1.hasFocus());
        // The launcher it names is there, written as at start-up.
        EXPECT_EQ(readBytes(bat), platform::text::toCp932("@REM Pelko起動\r\n@echo off\r\nREM #jww\r\nREM #cd\r\n"
                                                          "REM #e\r\ndel jwc_temp.txt\r\ncd /d \"%~dp0\"\r\n"
                                                          "if exist pelko start \"\" /unix pelko\r\n"));
        // Another slot of the program folder's row: enabled, not checked.
        e.Opw[4].click();
        EXPECT_TRUE(e.ChPelkob.enabled());
        EXPECT_EQ(e.ChPelkob.value(), 0);
        e.Opw[3].click();
        EXPECT_EQ(e.ChPelkob.value(), 1);

        // A row of another folder cannot take it; emptying the folder allows it.
        e.OpC[2].click();
        EXPECT_FALSE(e.ChPelkob.enabled());
        EXPECT_EQ(e.ChPelkob.value(), 0);
        e.TFB[0].edit("");
        EXPECT_TRUE(e.ChPelkob.enabled());

        // A row without a folder whose other names lie in Zo_dov's folder keeps its folder.
        e.OpC[3].click();
        e.ChPelkob.click();
        EXPECT_EQ(e.ChPelkob.value(), 0);
        ASSERT_EQ(backend.messages.size(), 1u);
        EXPECT_EQ(written("GCOM_130"), "keep.bat,,,,,,,,,,");
        e.Cm編集終了[0].click();
    });
    EXPECT_EQ(state.ExtCmdNames[113], "Pelko.bat");
    EXPECT_EQ(state.ExtCmdFolders[1], program());

    // Unchecking takes the launcher out; the folder stays while other names need it.
    writeBytes(bat, "my own\r\n");
    setWritten("GCOM_110", "mine.bat,,,Pelko.bat,,,,,,," + program());
    edit<Editor>("GCOM_110", [&](Editor& e) {
        e.Opw[3].click();
        EXPECT_EQ(e.ChPelkob.value(), 1);
        e.ChPelkob.click();
        EXPECT_EQ(written("GCOM_110"), "mine.bat,,,,,,,,,," + program());
        e.ChPelkob.click();
        e.Opw[0].click();
        e.TFB[1].edit("");
        e.Opw[3].click();
        e.ChPelkob.click();
        EXPECT_EQ(written("GCOM_110"), ",,,,,,,,,,");
        e.Cm編集終了[0].click();
    });
    EXPECT_EQ(readBytes(bat), "my own\r\n");
}

TEST_F(GcomEditorTest, AProgramFolderTheRowCannotHoldRefusesTheWholeRegistration) {
    const struct {
        const char* folder;
        const char* hint;
    } cases[] = {
        {"a,b", "「,」は区切り記号なので入力できません"},
        {"café", "「é」は環境設定ファイルに書けない文字なので入力できません"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        state.programDir = dir / c.folder;
        fs::create_directories(state.programDir);
        setWritten("GCOM_110", "");
        edit<Editor>("GCOM_110", [&](Editor& e) {
            e.Opw[3].click();
            e.ChPelkob.click();
            EXPECT_EQ(e.ChPelkob.value(), 0);
            EXPECT_EQ(e.StBar.panelText(), c.hint);
            EXPECT_EQ(written("GCOM_110"), ",,,,,,,,,,");
            EXPECT_EQ(e.TFB[1].text(), "");
            e.Cm編集終了[0].click();
        });
        EXPECT_FALSE(fs::exists(state.programDir / "Pelko.bat"));
        EXPECT_EQ(state.ExtCmdNames[113], "未登録");
    }
}

TEST_F(GcomEditorTest, BlanksRoundATypedNameOrFolderAreNotWritten) {
    edit<Editor>("GCOM_120", [&](Editor& e) {
        e.Opw[1].click();
        e.TFB[1].edit(" b.bat ");
        e.TFB[0].edit(" /opt/two ");
        EXPECT_EQ(e.TFB[1].text(), " b.bat ");  // the box keeps what was typed
        EXPECT_EQ(e.Lバッチ名[1].caption(), "b.bat");
        EXPECT_EQ(written("GCOM_120"), ",b.bat,,,,,,,,,/opt/two");
        e.Opw[0].click();
        e.TFB[1].edit(" a.bat");
        EXPECT_EQ(written("GCOM_120"), "a.bat,b.bat,,,,,,,,,/opt/two");
        e.Cm編集終了[0].click();
    });
    // What was written reads back as itself.
    const std::string row = written("GCOM_120");
    EXPECT_EQ(writtenAtOpening<Editor>("GCOM_120", row), row);
}

TEST_F(GcomEditorTest, Explanation) {
    expectNotice();
    edit<Editor>("GCOM_190", [](Editor& e) {
        e.Cm解説.click();
        e.Cm編集終了[0].click();
    });
    const auto& lines = lastNotice().lines;
    ASSERT_EQ(lines.size(), 42u);
    EXPECT_EQ(lines[1], "◎AUTOモードのカスタマイズクロックメニューと外部変形用バッチファイルの設定");
    EXPECT_EQ(lines[37], "GCOM_190 =,,,,,,,,,JWW_SMPL,");
    EXPECT_EQ(lines[41], "");
    EXPECT_EQ(lastNotice().selected, 1);
}

}  // namespace
}  // namespace pelko
