#include <gtest/gtest.h>

#include "catalogue/navigation.h"
#include "editors/framework/highlight.h"
#include "support/main_window_fixture.h"

namespace pelko {
namespace {

namespace fs = std::filesystem;
using platform::MsgResult;

class NavigationTest : public testing::MainWindowFixture {
protected:
    // Reads a file, takes its values over and returns the window.
    A00_MAIN& startWithValues(const std::vector<std::string>& lines) {
        A00_MAIN& m = start();
        drop(m, writeJwf("v.jwf", lines));
        m.Cm値セット.click();
        return m;
    }
    int headerOf(int item) const { return headerRowOf(item); }
};

TEST_F(NavigationTest, MajorItemsAndKeys) {
    A00_MAIN& m = start();
    drop(m, writeJwf("n.jwf", {"P_dpi = 600", "MWIDE = 1 2", "MSET = 3"}));
    selectKey(m, 0, "S_COMM_1");
    EXPECT_EQ(state.KeyRow, 11);

    m.List1.select(3);
    EXPECT_EQ(m.MSFlexGrid1.topRow(), 26);
    EXPECT_EQ(m.List2.listCount(), 30);
    EXPECT_EQ(m.L既定値.caption(), "");
    EXPECT_EQ(state.KeyRow, 11);

    // The printer resolution is shown at once, with its help.
    if (platform::Form* help = forms->find("A00_mes")) forms->unload(*help);  // a change of major item may have closed it
    m.List1.select(9);
    EXPECT_EQ(state.CurKey, "P_dpi");
    EXPECT_EQ(state.KeyRow, 99);
    EXPECT_EQ(m.L既定値.caption(), "600");
    EXPECT_TRUE(forms->isLoaded("A00_mes"));
    EXPECT_FALSE(m.Ch無効.enabled());
    // The next item, as the arrow keys reach it, takes the help of P_dpi away.
    m.List1.select(10);
    EXPECT_FALSE(forms->isLoaded("A00_mes"));

    selectKey(m, 25, "KEY_Z");
    EXPECT_EQ(m.List2.topIndex(), 23);
    EXPECT_EQ(m.MSFlexGrid1.row(), state.KeyRow);
    EXPECT_EQ(m.MSFlexGrid1.col(), kColWrite);

    selectKey(m, 12, "MWIDE");
    EXPECT_EQ(m.L既定値.font().size, 10);
    EXPECT_EQ(m.L書出値.font().size, 10);
    EXPECT_EQ(m.L既定値.caption(), "1 2");
    EXPECT_EQ(m.L既定値.toolTipText(), "1 2");
    selectKey(m, 11, "MSET");
    EXPECT_EQ(m.L既定値.font().size, 20);
}

TEST_F(NavigationTest, CommentEntry) {
    A00_MAIN& m = start();
    selectKey(m, 4, "S_MESH_0");
    const int keyRow = state.KeyRow;
    m.List1.select(26);
    ASSERT_EQ(m.List2.list(0), "コメント");
    std::vector<std::string> lines;
    int selected = -1;
    std::string caption;
    backend.onModal("A00_k", [&](platform::Form& f) {
        auto& k = dynamic_cast<A00_k&>(f);
        lines = k.Listコメント.items();
        selected = k.Listコメント.listIndex();
        caption = k.caption();
        k.Listコメント.mouseDown(10, 10);
    });
    if (platform::Form* help = forms->find("A00_mes")) forms->unload(*help);  // a change of major item may have closed it
    m.List2.select(0);
    ASSERT_EQ(lines.size(), 17u);
    EXPECT_EQ(lines[1], "◎キーによる外部変形の直接実行");
    EXPECT_EQ(lines[14], "  バッチファイル名をNULL「\"」にしてください。");
    EXPECT_EQ(selected, 1);
    EXPECT_EQ(caption, m.caption() + "　クリックで消えます");
    EXPECT_FALSE(forms->isLoaded("A00_mes"));
    EXPECT_FALSE(forms->isLoaded("A00_k"));
    EXPECT_EQ(state.KeyRow, keyRow);
    EXPECT_FALSE(m.Ch無効.enabled());
}

TEST_F(NavigationTest, DisableMarkFollowsTheSelectedKey) {
    A00_MAIN& m = startWithValues({"ZOOM = 0 0 0 0 10 0.5 1.5 100 0"});
    setCell(m, "ZOOM", kColMark, "#");
    selectKey(m, 5, "ZOOM");
    EXPECT_TRUE(m.Ch無効.enabled());
    EXPECT_EQ(m.Ch無効.value(), 1);
    EXPECT_EQ(m.MSFlexGrid1.toolTipText(), "ダブルクリックで選択行 ZOOM の書出値を削除");
    // Every value cell is tinted, the selected key's two are white.
    EXPECT_EQ(m.MSFlexGrid1.shownBackColor(60, kColRead), platform::kWhite);
    EXPECT_EQ(m.MSFlexGrid1.shownBackColor(62, kColWrite), kValueTint);

    m.Ch無効.click();
    EXPECT_EQ(cell(m, "ZOOM", kColMark), "");
    m.Ch無効.click();
    EXPECT_EQ(cell(m, "ZOOM", kColMark), "#");

    selectKey(m, 4, "S_MESH_0");  // read nothing, so nothing to write
    EXPECT_FALSE(m.Ch無効.enabled());
    EXPECT_EQ(m.Ch無効.value(), 0);
    EXPECT_EQ(m.MSFlexGrid1.toolTipText(), "");
    EXPECT_EQ(m.L書出値.caption(), "");

    // The editors' refresh runs without the popup.
    if (platform::Form* help = forms->find("A00_mes")) forms->unload(*help);  // a change of major item may have closed it
    state.Refreshing = kTrue;
    m.List2_Click();
    state.Refreshing = kFalse;
    EXPECT_FALSE(forms->isLoaded("A00_mes"));
}

TEST_F(NavigationTest, DeletingGlyphLinesGoesBottomUp) {
    A00_MAIN& m = startWithValues({"R_CROSS_ST5 = a", "R_CROSS_ST6 = b"});
    selectKey(m, 3, "R_CROSS_ST5");
    m.MSFlexGrid1.doubleClickCell(5, 2);
    ASSERT_EQ(backend.messages.size(), 1u);
    EXPECT_EQ(backend.messages[0].title, "■　[ R_CROSS_ST ]");
    EXPECT_EQ(backend.messages[0].text,
              "下にデータがある場合削除出来ません\n\n下から順に削除してください\n\n　　　　　　　　　by Pelko");
    EXPECT_EQ(cell(m, "R_CROSS_ST5", kColWrite), "a");

    backend.messageAnswers = {MsgResult::Yes, MsgResult::Yes};
    selectKey(m, 3, "R_CROSS_ST6");
    m.MSFlexGrid1.doubleClickCell(5, 2);
    EXPECT_EQ(backend.messages.back().title, "書出値データ削除の確認");
    EXPECT_EQ(backend.messages.back().text, "書出値データ R_CROSS_ST6 = b\n\nを本当に削除してもいいですか？");
    EXPECT_EQ(backend.messages.back().buttons, platform::MsgButtons::YesNo);
    EXPECT_EQ(m.MSFlexGrid1.textMatrix(headerOf(3), kColWrite), kMajorItemTable[3].caption);
    selectKey(m, 3, "R_CROSS_ST5");
    m.MSFlexGrid1.doubleClickCell(5, 2);
    EXPECT_EQ(cell(m, "R_CROSS_ST5", kColWrite), "");
    EXPECT_EQ(m.MSFlexGrid1.textMatrix(headerOf(3), kColWrite), "");  // the item's last value went
}

TEST_F(NavigationTest, TheLastGlyphLineIsNeverRefused) {
    A00_MAIN& m = startWithValues({"R_CROSS_ST30 = z"});
    ASSERT_EQ(m.MSFlexGrid1.textMatrix(57, kColWrite), "◎目盛り設定");  // the next row is a header
    backend.messageAnswers = {MsgResult::Yes};
    selectKey(m, 3, "R_CROSS_ST30");
    m.MSFlexGrid1.doubleClickCell(5, 2);
    EXPECT_EQ(cell(m, "R_CROSS_ST30", kColWrite), "");
}

TEST_F(NavigationTest, DeletionKeepsOrEmptiesTheHeader) {
    A00_MAIN& m = startWithValues({"S_COMM_0 = 00 35 A0 1 1 900 0 0 0", "COM_RV_C = 23", "S_COMM_1 = 30 0 0 0 0 0 0 0 1",
                                   "LAYNAM_0 = ◎壁", "LAYNAM_1 = 室"});
    setCell(m, "COM_RV_C", kColMark, "#");

    // No: nothing changes.
    backend.messageAnswers = {MsgResult::No};
    setCell(m, "LAYNAM_1", kColMark, "#");
    selectKey(m, 19, "LAYNAM_1");
    m.MSFlexGrid1.doubleClickCell(5, 2);
    EXPECT_EQ(cell(m, "LAYNAM_1", kColWrite), "室");
    EXPECT_EQ(cell(m, "LAYNAM_1", kColMark), "#");

    // One of two values: the header keeps its caption; a value beginning with "◎" is a value.
    backend.messageAnswers = {MsgResult::Yes};
    m.MSFlexGrid1.doubleClickCell(5, 2);
    EXPECT_EQ(cell(m, "LAYNAM_1", kColWrite), "");
    EXPECT_EQ(cell(m, "LAYNAM_1", kColMark), "");
    EXPECT_EQ(m.L書出値.caption(), "");
    EXPECT_EQ(m.Ch無効.value(), 1);  // shown until the next selection
    EXPECT_EQ(cell(m, "LAYNAM_0", kColWrite), "◎壁");
    EXPECT_EQ(m.MSFlexGrid1.textMatrix(headerOf(19), kColWrite), kMajorItemTable[19].caption);

    // S_COMM_0 takes COM_RV_C and the item's header with it; S_COMM_1 keeps its value.
    backend.messageAnswers = {MsgResult::Yes};
    selectKey(m, 0, "S_COMM_0");
    m.MSFlexGrid1.doubleClickCell(5, 2);
    EXPECT_EQ(cell(m, "S_COMM_0", kColWrite), "");
    EXPECT_EQ(cell(m, "COM_RV_C", kColWrite), "");
    EXPECT_EQ(cell(m, "COM_RV_C", kColMark), "");
    EXPECT_EQ(cell(m, "S_COMM_1", kColWrite), "30 0 0 0 0 0 0 0 1");
    EXPECT_EQ(m.MSFlexGrid1.textMatrix(headerOf(0), kColWrite), "");
    EXPECT_TRUE(m.Cm書出.enabled());
}

TEST_F(NavigationTest, DeletingTheLastValueDisablesWriting) {
    // After the value set only OldVerSave (always set) and REF_FILE hold key values.
    A00_MAIN& m = startWithValues({"REF_FILE = x"});
    backend.messageAnswers = {MsgResult::Yes, MsgResult::Yes};
    selectKey(m, 0, "OldVerSave");
    m.MSFlexGrid1.doubleClickCell(5, 2);
    EXPECT_TRUE(m.Cm書出.enabled());
    EXPECT_EQ(state.HasWriteValues, kTrue);

    // REF_FILE rescans like any other key: skipping it would leave 書出 enabled with nothing to write.
    selectKey(m, 31, "REF_FILE");
    m.MSFlexGrid1.doubleClickCell(5, 2);
    EXPECT_EQ(cell(m, "REF_FILE", kColWrite), "");
    EXPECT_EQ(m.MSFlexGrid1.textMatrix(headerOf(31), kColWrite), "");
    EXPECT_EQ(state.HasWriteValues, kFalse);
    EXPECT_FALSE(m.Cm書出.enabled());
    EXPECT_EQ(m.Cm書出.backColor(), platform::kWhite);
    EXPECT_EQ(m.L既定値.toolTipText(), "");
    EXPECT_EQ(m.List2.backColor(), kValueTint);  // the tint stays
    // Items that never had a key value keep their captions.
    EXPECT_EQ(m.MSFlexGrid1.textMatrix(headerOf(5), kColWrite), kMajorItemTable[5].caption);

    // The mark cannot be set on a key without a value.
    ASSERT_TRUE(m.Ch無効.enabled());  // the deletion leaves the box as it was
    m.Ch無効.click();
    EXPECT_EQ(m.Ch無効.value(), 0);
    EXPECT_EQ(cell(m, "REF_FILE", kColMark), "");
}

TEST_F(NavigationTest, DeletionAfterTheCommentEntryDoesNothing) {
    A00_MAIN& m = startWithValues({"ZOOM = 0 0 0 0 10 0.5 1.5 100 0"});
    selectKey(m, 5, "ZOOM");
    m.List1.select(26);
    backend.onModal("A00_k", [](platform::Form& f) { dynamic_cast<A00_k&>(f).Listコメント.mouseDown(0, 0); });
    m.List2.select(0);
    m.MSFlexGrid1.doubleClickCell(5, 2);
    EXPECT_TRUE(backend.messages.empty());
    EXPECT_EQ(cell(m, "ZOOM", kColWrite), "0 0 0 0 10 0.5 1.5 100 0");
}

TEST_F(NavigationTest, HoverHints) {
    A00_MAIN& m = start();
    struct Case {
        platform::Control* control;
        const char* hint;  // nullptr: the panel keeps its text
        bool closesPopup;
    };
    const Case cases[] = {
        {&m.Cm終了, "Pelkoを終わります", false},
        {&m.Cm書出, "書き出すデータがあります", false},
        {&m.Cm値セット, "読みこんだデータを書き込み用データへセットします", false},
        {&m.Cm読込, "*.jwfファイルを開くダイアログを表示", false},
        {&m.Com情報, "各種情報をお知らせします。", false},
        {&m.L既定値, "編集モードの時に読みこんだ値又は既定値を表示します", false},
        {&m.L書出値, "編集モードの時に現在の値を表示します", false},
        {&m.MSFlexGrid1, "データ一覧エリア　　 *.jwfファイルをDrag&Dropでも読込ます", true},
        {&m.Cmtulvo, "一度は遊びに来てねm(_ _)m", false},
        {&m.Image1, "*** ハージョン情報 ***　復活祭の卵（イースターエッグ）在り升。(^^;)", false},
        {&m.ComHLP, "Pelkoのあるフォルダに「Pelkoへるぷ pkhelp.chm」がないのでヘルプが使えません。", false},
        {&m.Label3, nullptr, true},
        {&m.Label4, nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control->name());
        selectKey(m, 0, "S_COMM_2");  // opens the key help
        ASSERT_TRUE(forms->isLoaded("A00_mes"));
        m.StBar.setPanelText("before");
        c.control->mouseMove(10, 10);
        EXPECT_EQ(m.StBar.panelText(), c.hint ? c.hint : "before");
        EXPECT_EQ(forms->isLoaded("A00_mes"), !c.closesPopup);
    }
    m.List1.select(4);
    m.Cm書出.mouseMove(1, 1);
    m.mouseMove(100, 100);
    EXPECT_EQ(m.StBar.panelText(), "◎目盛り設定");

    // The help file is looked for on every move: once it is there, the hint offers to open it.
    writeBytes(dir / "pkhelp.chm", "help");
    m.ComHLP.mouseMove(5, 5);
    EXPECT_NE(m.StBar.panelText().find("「Pelkoヘルプ」"), std::string::npos) << m.StBar.panelText();
    EXPECT_EQ(m.StBar.panelText().find("使えません"), std::string::npos);
}

}  // namespace
}  // namespace pelko
