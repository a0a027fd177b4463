#include "writer/A00_WRIT.h"

#include <gtest/gtest.h>

#include "editors/framework/A00_k.h"
#include "jwf/import_jwf.h"
#include "support/golden_files.h"
#include "writer/backups.h"
#include "writer/jwf_writer.h"
#include "writer_fixture.h"

namespace pelko {
namespace {

namespace fs = std::filesystem;

class WriteWindowTest : public testing::WriterFixture {
protected:
    std::string dirText() const { return dir.string() + "/"; }
    // The small catalogue of the golden files.
    void fillCatalogue() {
        markHeader(0);
        setValue("S_COMM_0", "1 0 5");
        setValue("S_COMM_1", "1 1", "#");
        setValue("AutoSaveDir", "D:\\JWW*50");
        setValue("OldVerSave", "1");
        markHeader(3);
        setValue("R_CROSS_ST1", "0 -20 5");
        setValue("R_CROSS_ST10", "1 2 3");
        setValue("ZOOM", "1 2");
        setValue("LCOLLOR_1", "  0 192 192");
        setValue("LAYNAM_N", "壁グループ");
        setValue("LAYNAM_3", "◎壁");
        setValue("GCOM_110", "ext1");
        setValue("JWW_USER", "taro,hanako");
    }
    void installGoldenTemplate() {
        const std::string bytes = testing::testDataBytes("writer/template.jwf");
        writeBytes(state.IniDir / "Sample.jwf", bytes);
        state.SampleJwfCrc = Crc32Bytes(bytes);
    }
    const platform::MessageRequest* lastMessage() const {
        return backend.messages.empty() ? nullptr : &backend.messages.back();
    }
};

TEST_F(WriteWindowTest, OpeningWithNoFileImported) {
    A00_WRIT& w = open();
    EXPECT_TRUE(w.Op0.value());
    EXPECT_EQ(w.T保存F.text(), "pelko");
    EXPECT_FALSE(w.T保存F.enabled());
    EXPECT_FALSE(w.Cm保存パス.enabled());
    EXPECT_TRUE(w.Cm書出.enabled());
    EXPECT_EQ(w.L保存パス.caption(), dirText());
    EXPECT_EQ(w.Lrm.caption(), "ファイルは読み込まれていません。");
    EXPECT_EQ(w.Lrd.caption(), "#A-Read0");
    EXPECT_EQ(w.ChRead.value(), 1);
    EXPECT_EQ(w.ChRead.caption(), "#A-Read0 （変更がないとき自動読込を行なわない。）");
    EXPECT_TRUE(w.OComent.value());
    EXPECT_FALSE(w.ChZodov.enabled());
    EXPECT_EQ(w.L02.caption(), "Pelkoと同フォルダにZo_dov本体はありません");
    EXPECT_FALSE(w.Chs.enabled());  // the hints of the comment-mode area: TemplateRecognisedByItsCrcOnly
    EXPECT_EQ(w.caption(), "Zo_dov　環境設定ファイルの書出  PelkoVer 7.00a-a");
    EXPECT_EQ(w.width(), 7660);
    EXPECT_EQ(w.height(), 5700);
    EXPECT_EQ(readBytes(state.RuVIniPath), "A00_WRIT,1000,1000\r\n");
    EXPECT_EQ(state.StartJwAfter, kFalse);
    EXPECT_TRUE(backend.messages.empty());
    // The position is kept for the next opening.
    w.move(300, 200);
    w.Command1.click();
    EXPECT_EQ(readBytes(state.RuVIniPath), "A00_WRIT,200,300\r\n");
    EXPECT_EQ(open().left(), 300);
}

TEST_F(WriteWindowTest, ZodovBesideTheProgramAllowsStartingIt) {
    writeBytes(dir / "Jw_win.exe", "MZ");
    A00_WRIT& w = open();
    EXPECT_TRUE(w.ChZodov.enabled());
    EXPECT_EQ(w.L02.caption(), "Pelkoと同フォルダにZo_dov本体があります");
    EXPECT_EQ(state.JwExePath, dir / "Jw_win.exe");
}

TEST_F(WriteWindowTest, AReadControlsFollowTheImportedFile) {
    struct Case {
        AReadSetting state;
        const char* lrm;
        const char* lrd;
        int ticked;
        bool comment;
    };
    const Case cases[] = {
        {kNoARead, "取り込んだファイルに A-Read の記載はありません。", "#A-Read0", 1, true},
        {kARead0Commented, "取り込んだファイルに #A-Read0 の記載がありました。", "#A-Read0", 1, true},
        {kARead0, "取り込んだファイルに A-Read0 の記載がありました。", "A-Read0", 1, false},
        {kAReadCommented, "取り込んだファイルに #A-Read の記載がありました。", "#A-Read", 0, true},
        {kARead, "取り込んだファイルに A-Read の記載がありました。", "A-Read", 0, false},
    };
    for (const Case& c : cases) {
        state.Imported = kTrue;
        state.AReadState = c.state;
        A00_WRIT& w = open();
        EXPECT_EQ(w.Lrm.caption(), c.lrm) << c.state;
        EXPECT_EQ(w.Lrd.caption(), c.lrd) << c.state;
        EXPECT_EQ(w.ChRead.value(), c.ticked) << c.state;
        EXPECT_EQ(w.ChRead.caption(), c.ticked ? "#A-Read0 （変更がないとき自動読込を行なわない。）"
                                               : "#A-Read （自動読込を行う。）")
            << c.state;
        EXPECT_EQ(w.OComent.value(), c.comment) << c.state;
        // The "#" toggle works on the token the opening chose.
        w.OComent.mouseUp(0, 0);
        w.OComent.mouseUp(0, 0);
        EXPECT_EQ(w.Lrd.caption(), c.lrd) << c.state;
        w.Command1.click();
    }
}

TEST_F(WriteWindowTest, AReadTokenToggles) {
    A00_WRIT& w = open();
    w.OComent.mouseUp(0, 0);
    EXPECT_EQ(w.Lrd.caption(), "A-Read0");
    EXPECT_FALSE(w.OComent.value());
    EXPECT_TRUE(w.List書出.hasFocus());
    w.ChRead.click();  // clear: "#" comes back
    EXPECT_EQ(w.Lrd.caption(), "#A-Read");
    EXPECT_EQ(w.ChRead.caption(), "#A-Read （自動読込を行う。）");
    EXPECT_TRUE(w.OComent.value());
    w.OComent.mouseUp(0, 0);
    EXPECT_EQ(w.Lrd.caption(), "A-Read");
    w.ChRead.click();
    EXPECT_EQ(w.Lrd.caption(), "#A-Read0");
}

TEST_F(WriteWindowTest, TargetFromTheImportedName) {
    struct Case {
        const char* name;
        const char* option;
        const char* file;
    };
    const Case cases[] = {
        {"PELKO.Jwf", "Op0", "pelko"},
        {"Jw_Win.JWF", "Op2", "jw_win"},
        // The extension is what follows the last dot.
        {"my.settings.jwf", "Op1", "my.settings"},
        {".hidden.JWF", "Op1", ".hidden"},
        {"noext", "Op1", "noext"},
    };
    for (const Case& c : cases) {
        state.Read.JwfName = c.name;
        state.Read.JwfDir = "/elsewhere/settings/";
        A00_WRIT& w = open();
        const std::string on = w.Op0.value() ? "Op0" : w.Op1.value() ? "Op1" : "Op2";
        EXPECT_EQ(on, c.option) << c.name;
        EXPECT_EQ(w.T保存F.text(), c.file) << c.name;
        EXPECT_EQ(w.L保存パス.caption(), on == "Op1" ? "/elsewhere/settings/" : dirText()) << c.name;
        EXPECT_EQ(w.T保存F.enabled(), on == "Op1") << c.name;
        w.Command1.click();
    }
}

TEST_F(WriteWindowTest, FileNameAndTargetOptions) {
    A00_WRIT& w = open();
    w.Op1.click();
    EXPECT_EQ(w.T保存F.text(), "");
    EXPECT_FALSE(w.Cm書出.enabled());
    EXPECT_TRUE(w.Cm保存パス.enabled());
    EXPECT_EQ(w.L03.caption(), "\n\n\n\nフォルダ＆ファイル名を指定して書出保存します");
    w.T保存F.edit("mine");
    EXPECT_TRUE(w.Cm書出.enabled());
    w.T保存F.edit("");
    EXPECT_FALSE(w.Cm書出.enabled());
    w.Op2.mouseDown(0, 0);
    EXPECT_TRUE(w.Op2.value());
    EXPECT_TRUE(w.Cm書出.enabled());
    EXPECT_EQ(w.T保存F.text(), "jw_win");
    w.Op0.click();
    EXPECT_EQ(w.T保存F.text(), "pelko");
    EXPECT_TRUE(w.Cm書出.enabled());

    // Starting Zo_dov afterwards means writing its own file; clearing leaves the target.
    writeBytes(dir / "Jw_win.exe", "MZ");
    w.Command1.click();
    A00_WRIT& w2 = open();
    w2.ChZodov.click();
    EXPECT_TRUE(w2.Op2.value());
    EXPECT_EQ(state.StartJwAfter, kTrue);
    w2.ChZodov.click();
    EXPECT_TRUE(w2.Op2.value());
    EXPECT_EQ(state.StartJwAfter, kFalse);

    w2.Chs.setEnabled(true);
    w2.Chs.click();
    EXPECT_EQ(w2.Chs.caption(), "コメント付加する");
    EXPECT_EQ(w2.Chs.toolTipText(), "　無効書出は反映されません。");
    EXPECT_TRUE(w2.Ch既定値.enabled());
    w2.Ch既定値.click();
    EXPECT_EQ(w2.Ch既定値.caption(), "既定値を消す");
    w2.Chs.click();
    EXPECT_EQ(w2.Chs.caption(), "コメント付加しない");
    EXPECT_FALSE(w2.Ch既定値.enabled());
}

TEST_F(WriteWindowTest, BackupPreviewOfTheJwWinTarget) {
    const std::string s1 = "Pelkoのあるフォルダ内に Zo_dov 自動読込ファイル jw_win.jwf として書出保存します。";
    struct Case {
        bool file;
        int backups;  // backups 0 to backups-1 present
        std::string l03;
        bool red;
    };
    const Case cases[] = {
        {false, 0, "\n\nPelkoのあるフォルダ内に jw_win.jwf はありません、" + s1, false},
        {true, 0, s1 + "\n", false},
        {true, 2, s1 + "\n他のファイルは 2_jw_win.jwf まで順次 リネーム します。", false},
        {true, 9, s1 + "\n他のファイルは 9_jw_win.jwf まで順次 リネーム します。", false},
        {true, 10,
         "バックファイルの空きがありません。現在の 9_jw_win.jwf は削除、\n他のファイル名は順次繰り上がった名前にリネームされます。",
         true},
    };
    for (const Case& c : cases) {
        if (c.file) writeBytes(dir / "jw_win.jwf", "old");
        for (int n = 0; n < c.backups; ++n) writeBytes(dir / JwfBackupName(n), "b");
        A00_WRIT& w = open();
        w.Op2.click();
        EXPECT_EQ(w.L03.caption(), c.l03) << c.backups;
        EXPECT_EQ(w.L03.foreColor(), c.red ? platform::rgb(255, 0, 0) : platform::rgb(0, 0, 255)) << c.backups;
        EXPECT_EQ(w.Op2.foreColor(), c.red ? platform::rgb(255, 0, 0) : platform::kBlack) << c.backups;
        // A preview only: the file read stays the one read.
        EXPECT_EQ(state.Read.JwfPath, "");
        w.Op0.click();
        EXPECT_EQ(w.L03.foreColor(), platform::rgb(0, 0, 255));
        w.Command1.click();
    }
}

TEST_F(WriteWindowTest, AuthorListAndItsLimit) {
    writeBytes(state.IniDir / "Use.ini", platform::text::toCp932("佐藤\r\n山田\r\n鈴木\r\n"));
    state.Creator = std::string(40, 'a') + std::string("あいうえおかきくけこさしすせそたちつてとなにぬねの");
    A00_WRIT& w = open();
    EXPECT_EQ(w.Cmb作成者.items(), (std::vector<std::string>{"佐藤", "山田", "鈴木"}));
    // 40 one-byte and 20 two-byte characters make 80 bytes.
    EXPECT_EQ(w.Cmb作成者.text(), std::string(40, 'a') + "あいうえおかきくけこさしすせそたちつてと");
    w.Cmb作成者.edit(std::string(79, 'b') + "あ");
    EXPECT_EQ(w.Cmb作成者.text(), std::string(79, 'b'));
    w.Cmb作成者.edit(std::string(80, 'c'));
    EXPECT_EQ(w.Cmb作成者.text(), std::string(80, 'c'));
    w.Command1.click();

    // The longest author a read takes is cut at once.
    state.Creator.clear();
    for (std::size_t i = 0; i < kMaxJwfValueChars; ++i) state.Creator += "山";
    std::string forty;
    for (int i = 0; i < 40; ++i) forty += "山";
    EXPECT_EQ(open().Cmb作成者.text(), forty);
}

TEST_F(WriteWindowTest, WritingKeepsEachAuthorOnceAndLast) {
    writeBytes(state.IniDir / "Use.ini", platform::text::toCp932("山田\r\n佐藤\r\n山田\r\n鈴木\r\n山田\r\n"));
    A00_WRIT& w = open();
    w.Cmb作成者.edit("山田");
    w.Cm書出.click();
    EXPECT_EQ(readBytes(state.IniDir / "Use.ini"), platform::text::toCp932("佐藤\r\n鈴木\r\n山田\r\n"));

    // An empty author leaves the list alone.
    writeBytes(state.IniDir / "Use.ini", "x\r\nx\r\n");
    A00_WRIT& w2 = open();
    w2.Cmb作成者.edit("");
    w2.Cm書出.click();
    EXPECT_EQ(readBytes(state.IniDir / "Use.ini"), "x\r\nx\r\n");
    EXPECT_EQ(readLines(dir / "pelko.jwf")[9], "# 作 成 者：");

    // No list yet: created with the author alone.
    fs::remove(state.IniDir / "Use.ini");
    A00_WRIT& w3 = open();
    w3.Cmb作成者.edit("鈴木");
    w3.Cm書出.click();
    EXPECT_EQ(readBytes(state.IniDir / "Use.ini"), platform::text::toCp932("鈴木\r\n"));
}

TEST_F(WriteWindowTest, TheAuthorListNeverBlocksAWrite) {
    // A line that is not code page 932 is left out of the list and of the list written back.
    writeBytes(state.IniDir / "Use.ini", platform::text::toCp932("佐藤\r\n") + "x\x81\r\n" + platform::text::toCp932("鈴木\r\n"));
    A00_WRIT& w = open();
    EXPECT_EQ(w.Cmb作成者.items(), (std::vector<std::string>{"佐藤", "鈴木"}));
    w.Cmb作成者.edit("山田");
    w.Cm書出.click();
    EXPECT_EQ(readLines(dir / "pelko.jwf")[9], "# 作 成 者：山田");
    EXPECT_EQ(readBytes(state.IniDir / "Use.ini"), platform::text::toCp932("佐藤\r\n鈴木\r\n山田\r\n"));
    ASSERT_EQ(backend.messages.size(), 1u);
    EXPECT_EQ(backend.messages[0].title, "■　保存完了のお知らせ");

    // A list that cannot be updated: the settings file is written all the same, then a warning.
    fs::remove(dir / "pelko.jwf");
    fs::permissions(state.IniDir / "Use.ini", fs::perms::owner_write, fs::perm_options::remove);
    A00_WRIT& w2 = open();
    w2.Cmb作成者.edit("田中");
    w2.Cm書出.click();
    EXPECT_EQ(readLines(dir / "pelko.jwf")[9], "# 作 成 者：田中");
    EXPECT_EQ(readBytes(state.IniDir / "Use.ini"), platform::text::toCp932("佐藤\r\n鈴木\r\n山田\r\n"));
    ASSERT_EQ(backend.messages.size(), 3u);
    EXPECT_EQ(backend.messages[1].title, "■　保存完了のお知らせ");
    EXPECT_EQ(backend.messages[2].title, "■　作成者リストの更新");
    EXPECT_NE(backend.messages[2].text.find((state.IniDir / "Use.ini").string()), std::string::npos);
    EXPECT_NE(backend.messages[2].text.find("読み取り専用です"), std::string::npos);
    EXPECT_FALSE(forms->isLoaded("A00_WRIT"));
}

TEST_F(WriteWindowTest, AReadOnlyTargetIsNotReplaced) {
    const auto makeReadOnly = [](const fs::path& p) {
        fs::permissions(p, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::remove);
    };
    writeBytes(dir / "mine.jwf", "old\r\n");
    makeReadOnly(dir / "mine.jwf");
    A00_WRIT& w = open();
    w.Op1.click();
    w.T保存F.edit("mine");
    w.Cmb作成者.edit("山田");
    w.Cm書出.click();
    ASSERT_EQ(backend.messages.size(), 1u);
    EXPECT_EQ(backend.messages[0].title, "上書き保存の確認");
    EXPECT_NE(backend.messages[0].text.find(dirText() + "mine.jwf\nは読み取り専用のファイルです。"), std::string::npos);
    EXPECT_EQ(backend.messages[0].buttons, platform::MsgButtons::Ok);  // nothing to agree to
    EXPECT_TRUE(w.T保存F.hasFocus());
    EXPECT_EQ(readBytes(dir / "mine.jwf"), "old\r\n");
    EXPECT_FALSE(fs::exists(state.IniDir / "Use.ini"));
    EXPECT_TRUE(forms->isLoaded("A00_WRIT"));

    // The fixed targets are refused with the reason; jw_win.jwf's backups stay as they are.
    writeBytes(dir / "pelko.jwf", "old pelko\r\n");
    writeBytes(dir / "jw_win.jwf", "old jw_win\r\n");
    makeReadOnly(dir / "pelko.jwf");
    makeReadOnly(dir / "jw_win.jwf");
    for (platform::OptionButton* target : {&w.Op0, &w.Op2}) {
        target->click();
        w.Cm書出.click();
        EXPECT_EQ(backend.messages.back().title, "■　ファイルの書込・読込エラー");
        EXPECT_NE(backend.messages.back().text.find("読み取り専用です"), std::string::npos);
    }
    EXPECT_EQ(backend.messages.size(), 3u);
    EXPECT_EQ(readBytes(dir / "pelko.jwf"), "old pelko\r\n");
    EXPECT_EQ(readBytes(dir / "jw_win.jwf"), "old jw_win\r\n");
    EXPECT_FALSE(fs::exists(dir / "0_jw_win.jwf"));
    EXPECT_TRUE(forms->isLoaded("A00_WRIT"));
}

TEST_F(WriteWindowTest, FolderChoiceRefusesTheRootAndRemembersTheFolder) {
    A00_WRIT& w = open();
    w.Op1.click();
    backend.folderAnswers = {std::string("/"), std::string("/data/設定")};
    w.Cm保存パス.click();
    ASSERT_EQ(backend.folderRequests.size(), 2u);
    EXPECT_EQ(backend.folderRequests[0].title, "保存フォルダパスを指定");
    EXPECT_EQ(backend.folderRequests[0].startFolder, dir.string());
    EXPECT_EQ(backend.folderRequests[1].startFolder, dir.string());
    ASSERT_EQ(backend.messages.size(), 1u);
    EXPECT_EQ(backend.messages[0].text, "自動保存フォルダはルートを指定出来ません");
    EXPECT_TRUE(backend.messages[0].title.starts_with("■　"));
    EXPECT_EQ(w.L保存パス.caption(), "/data/設定/");
    EXPECT_EQ(readBytes(state.IniDir / "jFo.ini"), platform::text::toCp932("/data/設定\r\n"));
    EXPECT_TRUE(w.T保存F.hasFocus());

    backend.folderAnswers = {std::nullopt};
    w.Cm保存パス.click();
    EXPECT_EQ(backend.folderRequests[2].startFolder, "/data/設定");
    EXPECT_EQ(w.L保存パス.caption(), "/data/設定/");
}

// jFo.ini holds one line: a folder whose name holds a line break is refused, and one it cannot
// hold in code page 932 is taken without being kept (no error about the file).
TEST_F(WriteWindowTest, FolderChoiceKeepsOnlyWhatItsOneLineFileCanHold) {
    A00_WRIT& w = open();
    w.Op1.click();
    const std::string before = w.L保存パス.caption();
    backend.folderAnswers = {std::string("/data/a\r\nS_COMM_1 = 9")};
    w.Cm保存パス.click();
    ASSERT_EQ(backend.messages.size(), 1u);
    EXPECT_EQ(backend.messages[0].text, "改行は入力できません");
    EXPECT_EQ(backend.messages[0].title, "■　保存フォルダパスを指定");
    EXPECT_EQ(w.L保存パス.caption(), before);
    EXPECT_FALSE(fs::exists(state.IniDir / "jFo.ini"));

    backend.folderAnswers = {std::string("/data/café")};
    w.Cm保存パス.click();
    EXPECT_EQ(backend.messages.size(), 1u);
    EXPECT_EQ(w.L保存パス.caption(), "/data/café/");
    EXPECT_FALSE(fs::exists(state.IniDir / "jFo.ini"));
    // The user is told, in the status bar, why the folder will not be offered next time.
    EXPECT_EQ(w.StBar.panelText(), "フォルダ名の「é」は Shift-JIS にない文字なので、次回のために記憶しません");

    // A folder that is kept clears that hint.
    backend.folderAnswers = {std::string("/data/cafe")};
    w.Cm保存パス.click();
    EXPECT_EQ(w.StBar.panelText(), "");
    EXPECT_EQ(readLines(state.IniDir / "jFo.ini"), std::vector<std::string>{"/data/cafe"});
}

TEST_F(WriteWindowTest, AReadExplanationInTheNoticeWindow) {
    A00_WRIT& w = open();
    std::vector<std::string> lines;
    std::string caption;
    backend.onModal("A00_k", [&](platform::Form& f) {
        auto& k = dynamic_cast<A00_k&>(f);
        lines = k.Listコメント.items();
        caption = k.caption();
        EXPECT_EQ(k.Listコメント.listIndex(), -1);
        f.unload();
    });
    w.Comt.click();
    ASSERT_EQ(lines.size(), 22u);
    EXPECT_EQ(lines[2], "通常、Zo_dovで環境設定ファイルを部分的に修正・変更したあとすぐに確認したい時は・・・");
    EXPECT_EQ(lines[14], "3）Zo_dovに戻る・・・で即Zo_dovに反映される");
    EXPECT_EQ(lines[18], "※「A-Read0」の場合は、内容に変更があり上書きされたときのみ読込まれます。");
    EXPECT_EQ(lines[21], "");
    EXPECT_EQ(caption, "Zo_dov　環境設定ファイルの書出  PelkoVer 7.00a-a　クリックで消えます");
}

TEST_F(WriteWindowTest, TemplateRecognisedByItsCrcOnly) {
    installGoldenTemplate();
    // Same content under another name is recognised too; other files and extensions are not.
    writeBytes(state.IniDir / "other.jwf", "S_COMM_0 = 9\r\n");
    writeBytes(state.IniDir / "Sample.txt", testing::testDataBytes("writer/template.jwf"));
    A00_WRIT& w = open();
    EXPECT_TRUE(w.Chs.enabled());
    EXPECT_EQ(w.Chs.toolTipText(), "　無効書出があれば反映されます。");
    EXPECT_EQ(w.Lk.toolTipText(), "Zo_dov Ver 7.00a 同梱の Sample.jwf がiniフォルダ内に見つかりました。");
    ASSERT_EQ(w.Lists.listCount(), 19);
    EXPECT_EQ(w.Lists.list(3), "#S_COMM_0 = 1 0  0");
    EXPECT_EQ(w.Lists.list(6), "#");
    w.Command1.click();

    // Any other expected CRC: no template, comment mode stays off.
    state.SampleJwfCrc = "00000000";
    A00_WRIT& w2 = open();
    EXPECT_FALSE(w2.Chs.enabled());
    EXPECT_EQ(w2.Lists.listCount(), 0);
    EXPECT_EQ(w2.Lk.toolTipText(), "Zo_dov Ver 7.00a 同梱の Sample.jwf がiniフォルダ内にありません。");
    w2.Command1.click();

    // No expected CRC in this build: the hint says so, not that the file is missing.
    state.SampleJwfCrc = "";
    A00_WRIT& w3 = open();
    EXPECT_FALSE(w3.Chs.enabled());
    EXPECT_EQ(w3.Lists.listCount(), 0);
    EXPECT_EQ(w3.Lk.toolTipText(),
              "Zo_dov Ver 7.00a 同梱の Sample.jwf を見分ける CRC-32 の値がこのビルドに設定されていないため、"
              "コメント付加は使えません。");
}

class GoldenTest : public WriteWindowTest {
protected:
    // Writes "pelko.jwf" from the golden catalogue and compares it byte for byte.
    void writeAndCompare(bool comment, bool remove, const char* goldenName) {
        installGoldenTemplate();
        fillCatalogue();
        backend.clock = {2026, 12, 14, 9, 5, 0};
        A00_WRIT& w = open();
        w.Cmb作成者.edit("山田");
        w.Tメモ.setText("テスト用");
        if (comment) w.Chs.click();
        if (remove) w.Ch既定値.click();
        w.Cm書出.click();
        // The golden file names the test's folder, which differs from run to run, "{FOLDER}".
        constexpr std::string_view kFolder = "{FOLDER}";
        const std::string written = readBytes(dir / "pelko.jwf");
        std::string asGolden = written;
        if (const std::size_t at = asGolden.find(dirText()); at != std::string::npos)
            asGolden.replace(at, dirText().size(), kFolder);
        std::string expected = testing::golden(fs::path("writer") / goldenName, asGolden);
        if (const std::size_t at = expected.find(kFolder); at != std::string::npos)
            expected.replace(at, kFolder.size(), dirText());
        EXPECT_EQ(written, expected);
        ASSERT_NE(lastMessage(), nullptr);
        EXPECT_EQ(lastMessage()->title, "■　保存完了のお知らせ");
    }
};

TEST_F(GoldenTest, PlainMode) {
    writeAndCompare(false, false, "plain.jwf");
    EXPECT_EQ(lastMessage()->text, "保存は完了しました、保存情報は以下のとおりです。\n\n"
                                    "■ 保存フォルダ名 ： " + dirText() + "\n"
                                    "■ 保存ファイル名 ： pelko.jwf\n"
                                    "■ 保存更新日時 ： 2026/12/14\n"
                                    "■ コメント ：付加しない。\n\n"
                                    "　　　　　　　　　　　　　　　by Pelko");
    // The file written is not the file read.
    EXPECT_EQ(state.Read.JwfPath, "");
    EXPECT_FALSE(forms->isLoaded("A00_WRIT"));
}

TEST_F(GoldenTest, CommentModeKeepingTheTemplateValues) {
    writeAndCompare(true, false, "comment_keep.jwf");
    EXPECT_TRUE(lastMessage()->text.find("■ コメント ：付加する。\n■ コメント既定値 ：残す。\n\n") != std::string::npos);
}

TEST_F(GoldenTest, CommentModeRemovingTheTemplateValues) {
    writeAndCompare(true, true, "comment_remove.jwf");
    EXPECT_TRUE(lastMessage()->text.find("■ コメント ：付加する。\n■ コメント既定値 ：消す。\n\n") != std::string::npos);
}

TEST_F(WriteWindowTest, CommentModeShowsItsProgress) {
    installGoldenTemplate();
    A00_WRIT& w = open();
    w.Chs.click();
    std::string shown;
    backend.pending.push_back([&] { shown = w.Lmes.caption() + "|" + (w.Fmes.visible() ? "visible" : "hidden"); });
    w.Cm書出.click();
    EXPECT_EQ(shown, "コメント既定値を残して、\r\nコメント付加で書出中|visible");
}

TEST_F(WriteWindowTest, RoundTripThroughTheReader) {
    const char* tokens[] = {"#A-Read0", "A-Read0", "#A-Read", "A-Read"};
    fillCatalogue();
    for (int i = 0; i < 4; ++i) {
        A00_WRIT& w = open();
        // Reach each token through the controls, as a user does.
        if (i >= 2) w.ChRead.click();
        if (i % 2 == 1) w.OComent.mouseUp(0, 0);
        ASSERT_EQ(w.Lrd.caption(), tokens[i]);
        w.Cmb作成者.edit("作者 名");
        w.Tメモ.setText("メモ：続き");
        w.Cm書出.click();
        const JwfContent back = parseJwfLines(readLines(dir / "pelko.jwf"));
        EXPECT_EQ(back.aReadState, i + 1) << tokens[i];
        EXPECT_EQ(back.creator, "作者 名");
        EXPECT_EQ(back.memo, "メモ：続き");
        std::vector<JwfSetting> expected;
        for (int r = 1; r < grid.rows(); ++r) {
            const std::string& value = grid.textMatrix(r, kColWrite);
            if (value.empty() || isHeaderRow(grid, r) || !grid.textMatrix(r, kColMark).empty()) continue;
            expected.push_back({grid.textMatrix(r, kColKey), normaliseJwfValue(grid.textMatrix(r, kColKey), value)});
        }
        // An active A-Read line reads as a setting of no catalogue key, which the reader drops.
        std::vector<JwfSetting> keys;
        for (const JwfSetting& s : back.settings)
            if (findKeyRow(grid, s.key) != 0) keys.push_back(s);
        ASSERT_EQ(keys.size(), expected.size());
        for (std::size_t k = 0; k < expected.size(); ++k) {
            EXPECT_EQ(keys[k].key, expected[k].key);
            EXPECT_EQ(keys[k].value, expected[k].value) << expected[k].key;
        }
    }
}

TEST_F(WriteWindowTest, TypedTextsInTheHeaderNeverReadAsTheAReadMarker) {
    // The folder, file name and author lines lie within the first ten lines, where "A-Read"
    // anywhere sets the auto-read state for this reader and for Zo_dov.
    const fs::path folder = dir / "A-Read";
    fs::create_directory(folder);
    const char* tokens[] = {"#A-Read0", "A-Read0", "#A-Read", "A-Read"};
    const struct {
        const char* author;
        const char* memo;
    } typed[] = {
        {"A-Read0", "#A-Read"},
        {"#A-Read", "A-Read0"},
        {"x A-Read y A-Read0", "A-Read A-Read"},
    };
    for (const auto& t : typed) {
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(std::string(tokens[i]) + " / " + t.author);
            A00_WRIT& w = open();
            if (i >= 2) w.ChRead.click();
            if (i % 2 == 1) w.OComent.mouseUp(0, 0);
            ASSERT_EQ(w.Lrd.caption(), tokens[i]);
            w.Op1.click();
            backend.folderAnswers = {folder.string()};
            w.Cm保存パス.click();
            w.T保存F.edit("A-Read0");
            w.Cmb作成者.edit(t.author);
            w.Tメモ.edit(t.memo);
            fs::remove(folder / "A-Read0.jwf");
            w.Cm書出.click();
            ASSERT_FALSE(forms->isLoaded("A00_WRIT"));
            const std::vector<std::string> lines = readLines(folder / "A-Read0.jwf");
            EXPECT_EQ(lines[0], *AReadLine(tokens[i]));
            const JwfContent back = parseJwfLines(lines);
            EXPECT_EQ(back.aReadState, i + 1);
            // What the user typed comes back as typed.
            EXPECT_EQ(back.creator, t.author);
            EXPECT_EQ(back.memo, t.memo);
        }
    }
}

TEST_F(WriteWindowTest, OverwritingAChosenFileIsAsked) {
    writeBytes(dir / "mine.jwf", "old\r\n");
    A00_WRIT& w = open();
    w.Op1.click();
    w.T保存F.edit("mine");
    w.Cmb作成者.edit("山田");
    backend.messageAnswers = {platform::MsgResult::No};
    w.Cm書出.click();
    ASSERT_EQ(backend.messages.size(), 1u);
    EXPECT_EQ(backend.messages[0].title, "上書き保存の確認");
    EXPECT_EQ(backend.messages[0].text, dirText() + "mine.jwf\nは同名ファイルが存在します。 \n\n 上書きで保存しますか？ ");
    EXPECT_EQ(backend.messages[0].buttons, platform::MsgButtons::YesNo);
    EXPECT_EQ(backend.messages[0].icon, platform::MsgIcon::Exclamation);
    EXPECT_EQ(readBytes(dir / "mine.jwf"), "old\r\n");
    EXPECT_FALSE(fs::exists(state.IniDir / "Use.ini"));
    ASSERT_TRUE(forms->isLoaded("A00_WRIT"));
    EXPECT_TRUE(w.T保存F.hasFocus());

    backend.messageAnswers = {platform::MsgResult::Yes};
    w.Cm書出.click();
    EXPECT_EQ(readLines(dir / "mine.jwf")[6], "# ﾌｧｲﾙ  名：mine.jwf");
    EXPECT_EQ(backend.messages.back().title, "■　保存完了のお知らせ");
}

// Writing over the very file that was read, with keys it holds left out, takes those keys out
// of it: asked first. Another target, or every key of the file written, asks nothing.
TEST_F(WriteWindowTest, LeavingKeysOfTheFileReadOutIsAsked) {
    const std::string held = "# 作 成 者：山田\r\nZOOM = 9\r\nS_COMM_0 = 1 0 5\r\nS_COMM_1 = 1 1\r\n"
                             "JWW_USER = a\r\nJWW_USER = b\r\nNO_SUCH_KEY = 1\r\nEND\r\n";
    auto readFrom = [&](const std::string& name) {
        writeBytes(dir / name, held);
        state.Imported = kTrue;
        state.Read.JwfName = name;
        state.Read.JwfDir = dirText();
    };
    readFrom("jw_win.jwf");
    setValue("ZOOM", "1 2");
    setValue("S_COMM_1", "1 1", "#");  // written as a comment: not a key of the new file
    A00_WRIT& w = open();
    ASSERT_TRUE(w.Op2.value());
    backend.messageAnswers = {platform::MsgResult::No};
    w.Cm書出.click();
    ASSERT_EQ(backend.messages.size(), 1u);
    EXPECT_EQ(backend.messages[0].title, "上書き保存の確認");
    EXPECT_EQ(backend.messages[0].text,
              dirText() + "jw_win.jwf\nは読み込んだファイルです。 \n\n 書き出すキーは 1 個、このファイルにあるキーは 4 個です。\n"
                          " 書き出さない次の 3 個のキーは、このファイルから消えます。 \n\n ■ 書出値のないキー（2 個）\n"
                          " 　S_COMM_0、JWW_USER\n ■ 無効にしたキー（1 個：コメント行として書き出します）\n 　S_COMM_1"
                          "\n\n このまま書き出しますか？ ");
    EXPECT_EQ(backend.messages[0].buttons, platform::MsgButtons::YesNo);
    EXPECT_EQ(backend.messages[0].icon, platform::MsgIcon::Exclamation);
    // No: back in the write window, nothing written, no backup moved.
    ASSERT_TRUE(forms->isLoaded("A00_WRIT"));
    EXPECT_EQ(readBytes(dir / "jw_win.jwf"), held);
    EXPECT_FALSE(fs::exists(dir / "0_jw_win.jwf"));
    EXPECT_FALSE(fs::exists(state.IniDir / "Use.ini"));

    // Yes: written as it stands.
    backend.messageAnswers = {platform::MsgResult::Yes};
    w.Cm書出.click();
    EXPECT_FALSE(forms->isLoaded("A00_WRIT"));
    EXPECT_EQ(readBytes(dir / "0_jw_win.jwf"), held);
    const JwfContent written = parseJwfLines(readLines(dir / "jw_win.jwf"));
    ASSERT_EQ(written.settings.size(), 1u);
    EXPECT_EQ(written.settings[0].key, "ZOOM");
    EXPECT_EQ(backend.messages.back().title, "■　保存完了のお知らせ");

    // Every key of the file written (the unknown one cannot be): no question, for the file read
    // and for another target alike.
    for (const char* name : {"jw_win.jwf", "pelko.jwf"}) {
        SCOPED_TRACE(name);
        readFrom(name);
        setValue("S_COMM_0", "1 0 5");
        setValue("S_COMM_1", "1 1");
        setValue("JWW_USER", "a,b");
        backend.messages.clear();
        open().Cm書出.click();
        EXPECT_EQ(messageTitles(), std::vector<std::string>{"■　保存完了のお知らせ"});
        EXPECT_EQ(parseJwfLines(readLines(dir / name)).settings.size(), 4u);
    }
    // Few keys, but another file than the one read: no question either.
    setValue("S_COMM_0", "");
    backend.messages.clear();
    A00_WRIT& other = open();
    other.Op1.click();
    other.T保存F.edit("other");
    other.Cm書出.click();
    EXPECT_EQ(messageTitles(), std::vector<std::string>{"■　保存完了のお知らせ"});
}

TEST_F(WriteWindowTest, BackupsAreDecidedWhenWriting) {
    // Chosen while there was no jw_win.jwf; it exists by the time of writing.
    A00_WRIT& w = open();
    w.Op2.click();
    const std::string noJwWin = "\n\nPelkoのあるフォルダ内に jw_win.jwf はありません、";
    EXPECT_EQ(w.L03.caption().substr(0, noJwWin.size()), noJwWin);
    writeBytes(dir / "jw_win.jwf", "old\r\n");
    w.Cm書出.click();
    EXPECT_EQ(readBytes(dir / "0_jw_win.jwf"), "old\r\n");
    EXPECT_EQ(readLines(dir / "jw_win.jwf")[6], "# ﾌｧｲﾙ  名：jw_win.jwf");

    // Chosen while it existed, then another target: nothing rotates.
    A00_WRIT& w2 = open();
    w2.Op2.click();
    EXPECT_NE(w2.L03.caption().substr(0, noJwWin.size()), noJwWin);
    w2.Op0.click();
    w2.Cm書出.click();
    EXPECT_FALSE(fs::exists(dir / "1_jw_win.jwf"));
    EXPECT_EQ(readBytes(dir / "0_jw_win.jwf"), "old\r\n");

    // Decided for a write that fails (another instance moves the chain): nothing moves, chosen
    // while there was no jw_win.jwf or not.
    fs::remove(dir / "jw_win.jwf");
    A00_WRIT& w3 = open();
    w3.Op2.click();
    writeBytes(dir / "jw_win.jwf", "older\r\n");
    platform::text::FolderLock other;
    ASSERT_EQ(other.acquire(dir), platform::text::LockState::Taken);
    backend.messages.clear();
    platform::text::setFolderLockPatience(std::chrono::milliseconds(0));
    w3.Cm書出.click();
    platform::text::setFolderLockPatience(platform::text::kFolderLockPatience);
    ASSERT_EQ(messageTitles(), std::vector<std::string>{"■　ファイルの書込・読込エラー"});
    EXPECT_EQ(readBytes(dir / "jw_win.jwf"), "older\r\n");
    EXPECT_EQ(readBytes(dir / "0_jw_win.jwf"), "old\r\n");
    EXPECT_FALSE(fs::exists(dir / "1_jw_win.jwf"));
}

TEST_F(WriteWindowTest, FailedWriteChangesNothingAndSaysWhy) {
    writeBytes(dir / "Jw_win.exe", "MZ");
    writeBytes(dir / "blocker", "a file, not a folder");
    installGoldenTemplate();
    A00_WRIT& w = open();
    w.Chs.click();
    w.ChZodov.click();  // Zo_dov is to start after writing: it must not, the write fails
    w.Op1.click();
    backend.folderAnswers = {(dir / "blocker").string()};
    w.Cm保存パス.click();
    w.T保存F.edit("mine");
    const std::string before = w.caption();
    w.Cm書出.click();
    ASSERT_TRUE(forms->isLoaded("A00_WRIT"));
    ASSERT_EQ(backend.messages.size(), 1u);
    EXPECT_EQ(backend.messages[0].title, "■　ファイルの書込・読込エラー");
    EXPECT_NE(backend.messages[0].text.find((dir / "blocker").string() + "/mine.jwf"), std::string::npos);
    EXPECT_TRUE(backend.zodovFake.readRequests.empty());
    EXPECT_FALSE(w.Fmes.visible());
    EXPECT_TRUE(w.L03.visible());
    EXPECT_EQ(w.caption(), before);
    EXPECT_EQ(readBytes(dir / "blocker"), "a file, not a folder");

    // jw_win.jwf with a full chain and a value code page 932 cannot hold: every file stays.
    writeBytes(dir / "jw_win.jwf", "old\r\n");
    for (int n = 0; n < 10; ++n) writeBytes(dir / JwfBackupName(n), "b" + std::to_string(n));
    setValue("LAYNAM_1", "😀");
    w.Chs.click();
    w.Op2.click();
    w.Cm書出.click();
    ASSERT_EQ(backend.messages.size(), 2u);
    EXPECT_NE(backend.messages[1].text.find(dirText() + "jw_win.jwf"), std::string::npos);
    EXPECT_EQ(readBytes(dir / "jw_win.jwf"), "old\r\n");
    for (int n = 0; n < 10; ++n) EXPECT_EQ(readBytes(dir / JwfBackupName(n)), "b" + std::to_string(n));
    EXPECT_TRUE(backend.zodovFake.readRequests.empty());
    EXPECT_TRUE(forms->isLoaded("A00_WRIT"));
}

TEST_F(WriteWindowTest, MemoAndAuthorRefuseLineBreaksAndUnwritableCharacters) {
    A00_WRIT& w = open();
    const struct {
        const char* typed;
        const char* hint;
    } cases[] = {
        {"memo line 1\r\nS_COMM_1 = 9 9 9 9 9 9 9 9 9\r\nA-Read", "改行は入力できません"},
        {"a\nb", "改行は入力できません"},
        {"a\rb", "改行は入力できません"},
        {"😀", "「😀」は環境設定ファイルに書けない文字なので入力できません"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        w.Tメモ.edit("kept memo");
        w.Tメモ.edit(c.typed);
        EXPECT_EQ(w.Tメモ.text(), "kept memo");
        EXPECT_EQ(w.StBar.panelText(), c.hint);
        w.Cmb作成者.edit("kept author");
        w.StBar.setPanelText("");
        w.Cmb作成者.edit(c.typed);
        EXPECT_EQ(w.Cmb作成者.text(), "kept author");
        EXPECT_EQ(w.StBar.panelText(), c.hint);
    }
    w.Cm書出.click();
    const std::vector<std::string> lines = readLines(dir / "pelko.jwf");
    EXPECT_EQ(lines[9], "# 作 成 者：kept author");
    EXPECT_EQ(lines[10], "# メ　　モ：kept memo");
}

TEST_F(WriteWindowTest, TheWriterNeverBreaksALineInsideACommentOrAValue) {
    // Texts that reach the writer without passing the boxes' checks.
    state.Memo = "memo line 1\r\nS_COMM_1 = 9 9 9 9 9 9 9 9 9\r\nA-Read";
    state.Creator = "taro\nS_COMM_2 = 1";
    setValue("S_COMM_0", "1 0 5");
    A00_WRIT& w = open();
    w.Cm書出.click();
    const std::vector<std::string> lines = readLines(dir / "pelko.jwf");
    EXPECT_EQ(lines[9], "# 作 成 者：taro S_COMM_2 = 1");
    EXPECT_EQ(lines[10], "# メ　　モ：memo line 1  S_COMM_1 = 9 9 9 9 9 9 9 9 9  A\u2010Read");
    EXPECT_EQ(lines.size(), 14u + 2u + 5u);  // A-Read line and header, one key and its "#", trailer
    EXPECT_EQ(readBytes(state.IniDir / "Use.ini"), "taro S_COMM_2 = 1\r\n");

    // A value holding a line break, a character that cannot be written, or more characters than
    // the reader takes, is refused with its key; nothing is written, "temp.jwf" included.
    const struct {
        std::string value;
        std::string reason;
    } cases[] = {
        {"1 2\r\nA-Read", "「S_COMM_1」の書出値に改行があります。"},
        {std::string(kMaxJwfValueChars + 1, '1'),
         "「S_COMM_1」の書出値が長すぎます。32001 文字あり、書き出せるのは 32000 文字までです。"},
        // Counted as the reader counts it: a run of blanks as one.
        {" 1" + std::string(10, ' ') + std::string(kMaxJwfValueChars - 1, '2') + "  ",
         "「S_COMM_1」の書出値が長すぎます。32001 文字（並んだ空白は 1 文字と数えて）あり、"},
        {"1 \xEF\xBF\xBD 3", "「S_COMM_1」の書出値に、読み込んだときに Shift-JIS として読めなかった文字があります。"},
        {"1 😀", "「S_COMM_1」の書出値に Shift-JIS で書けない文字「😀」があります。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        writeBytes(dir / "pelko.jwf", "old\r\n");
        setValue("S_COMM_1", c.value);
        backend.messages.clear();
        A00_WRIT& again = open();
        again.Cm書出.click();
        ASSERT_EQ(backend.messages.size(), 1u);
        EXPECT_EQ(backend.messages[0].title, "■　書出中止のお知らせ");
        EXPECT_NE(backend.messages[0].text.find(c.reason), std::string::npos) << backend.messages[0].text;
        EXPECT_NE(backend.messages[0].text.find("何も書き出していません。"), std::string::npos);
        EXPECT_EQ(readBytes(dir / "pelko.jwf"), "old\r\n");
        again.Co反映.setEnabled(true);
        again.Co反映.click();
        EXPECT_FALSE(fs::exists(again.TempJwfPath));
        // The apply refuses the same value for the same reason, as a failed apply: Zo_dov was
        // asked to read nothing. "temp.jwf", which the user never chose, goes unnamed.
        ASSERT_EQ(backend.messages.size(), 2u);
        EXPECT_EQ(backend.messages[1].title, "■　反映作業失敗のお知らせ");
        EXPECT_EQ(backend.messages[1].text.rfind("反映は失敗しました。\n" + c.reason, 0), 0u) << backend.messages[1].text;
        EXPECT_NE(backend.messages[1].text.find("\nZo_dov には何も読み込ませていません。\n"), std::string::npos)
            << backend.messages[1].text;
        EXPECT_EQ(backend.messages[1].text.find("temp.jwf"), std::string::npos) << backend.messages[1].text;
        again.Command1.click();
    }
}

// The conversion that writes the comment-mode file tells as well whether code page 932 holds
// the values it carries. A value the file leaves out is checked on its own, and so is a glyph
// value of broken characters, whose fields stay apart in its line; a NUL, which no check of
// values refuses, stops the write where the file is written.
TEST_F(WriteWindowTest, CommentModeRefusesWhatItsFileDoesNotCarryAsItIs) {
    installGoldenTemplate();
    setValue("S_COMM_0", "1 0 5");  // a value the file carries
    const struct {
        const char* key;
        std::string value;
        std::string reason;
        const char* title;
    } cases[] = {
        {"ZOOM", "1 😀", "「ZOOM」の書出値に Shift-JIS で書けない文字「😀」があります。", "■　書出中止のお知らせ"},
        // Set against "\xE3\x81", the field "\x82ab" would complete it into "あ".
        {"R_CROSS_ST1", "\xE3\x81 \x82" "ab", "「R_CROSS_ST1」の書出値に Shift-JIS で書けない文字「\xE3\x81」があります。",
         "■　書出中止のお知らせ"},
        {"S_COMM_1", std::string("1 \0 2", 5), "行の中に NUL 文字があります", "■　ファイルの書込・読込エラー"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        writeBytes(dir / "pelko.jwf", "old\r\n");
        setValue(c.key, c.value);
        backend.messages.clear();
        A00_WRIT& w = open();
        w.Chs.click();
        w.Cm書出.click();
        ASSERT_EQ(messageTitles(), std::vector<std::string>{c.title});
        EXPECT_NE(backend.messages[0].text.find(c.reason), std::string::npos) << backend.messages[0].text;
        EXPECT_EQ(readBytes(dir / "pelko.jwf"), "old\r\n");
        setValue(c.key, "");
        w.Command1.click();
    }
}

// The header tells the minute the user let the write go, whichever question was answered last:
// the overwrite question, the question about keys left out of the file read, or both, each
// answered in a later minute, even of the next day. Only that line differs from the file a write
// let go at that minute without a question makes.
TEST_F(WriteWindowTest, TheHeaderTellsTheMinuteTheWriteWasLetGo) {
    using platform::text::DateTime;
    struct Case {
        const char* name;
        bool overwrite;         // "mine.jwf" is there already
        bool keysLeftOut;       // the file written over is the one read, holding a key not written
        std::vector<DateTime> answeredAt;  // the clock as each question is shown
        const char* header;
        const char* noticeDate;
    };
    const Case cases[] = {
        {"overwrite", true, false, {{2026, 12, 15, 0, 0, 10}},
         "# 更新日時：令和8年 2026/12/15 (12月) 火曜日(火曜日) 00:00", "2026/12/15"},
        {"keys left out", false, true, {{2026, 12, 15, 0, 1, 0}},
         "# 更新日時：令和8年 2026/12/15 (12月) 火曜日(火曜日) 00:01", "2026/12/15"},
        {"both", true, true, {{2026, 12, 14, 23, 59, 59}, {2026, 12, 15, 0, 2, 30}},
         "# 更新日時：令和8年 2026/12/15 (12月) 火曜日(火曜日) 00:02", "2026/12/15"},
    };
    setValue("S_COMM_0", "1 0 5");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const char* name = c.overwrite ? "mine.jwf" : "pelko.jwf";
        const fs::path target = dir / name;
        writeBytes(target, c.keysLeftOut ? "S_COMM_1 = 1 1\r\n" : "old\r\n");
        state.Imported = c.keysLeftOut ? kTrue : kFalse;
        state.Read.JwfName = c.keysLeftOut ? name : "";
        state.Read.JwfDir = c.keysLeftOut ? dirText() : "";
        auto write = [&] {
            A00_WRIT& w = open();
            if (c.overwrite && !c.keysLeftOut) {
                w.Op1.click();
                w.T保存F.edit("mine");
            }
            backend.messages.clear();
            w.Cm書出.click();
            return readBytes(target);
        };

        backend.clock = {2026, 12, 14, 23, 59, 50};
        std::size_t asked = 0;
        backend.onMessage = [&](const platform::MessageRequest&) {
            if (asked < c.answeredAt.size()) backend.clock = c.answeredAt[asked++];
        };
        backend.messageAnswers.assign(c.answeredAt.size(), platform::MsgResult::Yes);
        const std::string written = write();
        ASSERT_EQ(asked, c.answeredAt.size());
        ASSERT_EQ(backend.messages.size(), c.answeredAt.size() + 1);
        EXPECT_EQ(backend.messages.back().title, "■　保存完了のお知らせ");
        EXPECT_NE(backend.messages.back().text.find(std::string("■ 保存更新日時 ： ") + c.noticeDate),
                  std::string::npos);
        EXPECT_EQ(readLines(target)[7], c.header);

        // The same write let go at that minute without a question (but the overwrite's).
        backend.onMessage = nullptr;
        backend.messageAnswers.assign(c.overwrite ? 1 : 0, platform::MsgResult::Yes);
        EXPECT_EQ(write(), written);
        fs::remove(target);
    }
}

TEST_F(WriteWindowTest, AFolderNameCodePage932CannotHoldBecomesAQuestionMarkInTheHeader) {
    const fs::path cafe = dir / "café";
    fs::create_directory(cafe);
    setValue("AutoSaveDir", "D:\\JWW");
    // The folder of the file read, the target's folder when writing under a name.
    state.Read.JwfName = "mine.jwf";
    state.Read.JwfDir = cafe.string() + "/";
    A00_WRIT& w = open();
    ASSERT_TRUE(w.Op1.value());
    w.Cm書出.click();
    ASSERT_EQ(messageTitles(), std::vector<std::string>{"■　保存完了のお知らせ"});
    const std::vector<std::string> lines = readLines(cafe / "mine.jwf");
    EXPECT_EQ(lines[5], "# ﾌｫﾙﾀﾞ 名：" + dir.string() + "/caf?/");
    EXPECT_EQ(lines[6], "# ﾌｧｲﾙ  名：mine.jwf");
    // The message names the folder as it is.
    EXPECT_NE(backend.messages[0].text.find(cafe.string() + "/"), std::string::npos);
}

TEST_F(WriteWindowTest, AFileNameThatIsNoPlainWindowsNameIsRefused) {
    A00_WRIT& w = open();
    w.Op1.click();
    w.T保存F.edit("mine");
    const struct {
        const char* typed;
        const char* hint;
    } cases[] = {
        {"../escaped", "「/」はフォルダーの区切りなので入力できません"},
        {"a\\b", "「\\」はフォルダーの区切りなので入力できません"},
        {"x\ny", "改行や制御文字は入力できません"},
        {"x\ty", "改行や制御文字は入力できません"},
        {"..", "「..」は上のフォルダーを指すので入力できません"},
        {"a..b", "「..」は上のフォルダーを指すので入力できません"},
        {"a<b", "「<」は Windows のファイル名に使えない文字なので入力できません"},
        {"a:b", "「:」は Windows のファイル名に使えない文字なので入力できません"},
        {"a\"b", "「\"」は Windows のファイル名に使えない文字なので入力できません"},
        {"a|b", "「|」は Windows のファイル名に使えない文字なので入力できません"},
        {"a?b", "「?」は Windows のファイル名に使えない文字なので入力できません"},
        {"a*b", "「*」は Windows のファイル名に使えない文字なので入力できません"},
        {"café", "「é」は Shift-JIS にない文字なので入力できません"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        w.T保存F.edit(c.typed);
        EXPECT_EQ(w.T保存F.text(), "mine");
        EXPECT_EQ(w.StBar.panelText(), c.hint);
    }
    // Ordinary names, a single dot and full-width characters among them, are taken.
    for (const char* name : {"my.settings", "設定 (2)", "a-b_c"}) {
        w.T保存F.edit(name);
        EXPECT_EQ(w.T保存F.text(), name);
    }
    w.Command1.click();

    // A name taken from the file read is checked when writing: nothing is written, the window
    // stays and says why.
    state.Read.JwfName = "café.jwf";
    state.Read.JwfDir = dirText();
    A00_WRIT& w2 = open();
    ASSERT_TRUE(w2.Op1.value());
    EXPECT_EQ(w2.T保存F.text(), "café");
    w2.Cm書出.click();
    EXPECT_TRUE(forms->isLoaded("A00_WRIT"));
    EXPECT_TRUE(backend.messages.empty());
    EXPECT_EQ(w2.StBar.panelText(), "「é」は Shift-JIS にない文字なので入力できません");
    EXPECT_FALSE(fs::exists(dir / "café.jwf"));
}

// A refusal stays in the status bar only while its field is wrong: the field's next accepted
// change takes it away, a change of another field does not.
TEST_F(WriteWindowTest, ARefusalHintGoesOnceItsFieldIsPutRight) {
    A00_WRIT& w = open();
    w.Tメモ.edit("a\nb");
    ASSERT_EQ(w.StBar.panelText(), "改行は入力できません");
    w.Cmb作成者.edit("taro");
    EXPECT_EQ(w.StBar.panelText(), "改行は入力できません");
    w.Tメモ.edit("ab");
    EXPECT_EQ(w.StBar.panelText(), "");
    w.Cmb作成者.edit("taro😀");
    ASSERT_NE(w.StBar.panelText(), "");
    w.Cmb作成者.edit("taro jiro");
    EXPECT_EQ(w.StBar.panelText(), "");
    w.Command1.click();

    // A name from the file read, refused when writing, is wrong until all of it is put right.
    state.Read.JwfName = "café.jwf";
    state.Read.JwfDir = dirText();
    A00_WRIT& w2 = open();
    w2.Cm書出.click();
    const std::string refusal = "「é」は Shift-JIS にない文字なので入力できません";
    ASSERT_EQ(w2.StBar.panelText(), refusal);
    w2.T保存F.edit("café2");
    EXPECT_EQ(w2.StBar.panelText(), refusal);
    w2.T保存F.edit("cafe2");
    EXPECT_EQ(w2.StBar.panelText(), "");
    // A refusal while typing goes with the next character taken.
    w2.T保存F.edit("cafe2?");
    ASSERT_NE(w2.StBar.panelText(), "");
    w2.T保存F.edit("cafe23");
    EXPECT_EQ(w2.StBar.panelText(), "");
}

}  // namespace
}  // namespace pelko
