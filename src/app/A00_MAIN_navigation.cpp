// The main window's major-item and key selection, the deletion of a value to write, the disable
// mark and the hover hints.
#include <filesystem>
#include <system_error>

#include "app/A00_MAIN.h"
#include "catalogue/catalogue.h"
#include "catalogue/navigation.h"
#include "editors/framework/A00_k.h"
#include "editors/framework/A00_mes.h"
#include "editors/framework/highlight.h"
#include "platform/forms/flag_guard.h"
#include "state/messages.h"

namespace pelko {


namespace {
// Sole entry List1_Click puts in List2 for a major item that has no keys. Selecting it opens the
// notice window instead of showing a grid row, and it never gets the key help.
constexpr const char* kComment = "コメント";

// Status-bar hints, each shown by the MouseMove handler of one control below.
constexpr const char* kHintEnd = "Pelkoを終わります";
constexpr const char* kHintWrite = "書き出すデータがあります";
constexpr const char* kHintReadLabel = "編集モードの時に読みこんだ値又は既定値を表示します";
constexpr const char* kHintWriteLabel = "編集モードの時に現在の値を表示します";
constexpr const char* kHintGrid = "データ一覧エリア　　 *.jwfファイルをDrag&Dropでも読込ます";
constexpr const char* kHintWeb = "一度は遊びに来てねm(_ _)m";
constexpr const char* kHintHelp = "クリックで「Pelkoヘルプ」を開きます";
constexpr const char* kHintNoHelp = "Pelkoのあるフォルダに「Pelkoへるぷ pkhelp.chm」がないのでヘルプが使えません。";
constexpr const char* kHintVersion = "*** ハージョン情報 ***　復活祭の卵（イースターエッグ）在り升。(^^;)";
}  // namespace

// Shows the selected key. It finds the key's grid row, copies the row's read and write columns
// into L既定値 and L書出値, whites those two cells, and sets the disable box and the grid's double-click
// hint from the row. The method does nothing while LoadingFlag is set, so a caller that changes
// List2's index under that flag has to call it afterwards.
void A00_MAIN::List2_Click() {
    if (st_.LoadingFlag == kTrue) return;
    st_.CurKey = List2.text();
    const double size = keyLabelFontSize(st_.CurKey);
    L既定値.setFontSize(size);
    L書出値.setFontSize(size);

    // While Refreshing is set, the key help and the notice are left alone and only the grid part
    // below runs.
    if (st_.Refreshing != kTrue) {
        if (!ctx_.forms.isLoaded("A00_mes") && st_.CurKey != kComment) ctx_.forms.get<A00_mes>(ctx_).show();
        if (!st_.CurKey.empty() && st_.CurKey != kComment) ctx_.forms.get<A00_mes>(ctx_).メッセージset();
        // A first entry of "コメント" marks an item with no keys. The notice window lists
        // kDirectExtCmdComment, and the method returns before the labels or the grid are touched.
        if (List2.list(0) == kComment) {
            openWindow(ctx_.backend, "A00_k", [&] {
                A00_k& notice = ctx_.forms.get<A00_k>(ctx_);
                for (std::string_view line : kDirectExtCmdComment) notice.Listコメント.addItem(std::string(line));
                notice.Listコメント.setListIndex(1);
                notice.setCaption(caption() + "　クリックで消えます");
                notice.showModal();
            });
            return;
        }
        keepVisible(List2);
    }

    // Both labels are blanked first, so a key with no grid row shows nothing.
    L既定値.setCaption("");
    L書出値.setCaption("");
    platform::FlexGrid& grid = MSFlexGrid1;
    // Redraw stays off through the cell changes and is turned back on near the end, on every path
    // past this point.
    grid.setRedraw(false);
    if (st_.HasWriteValues == kTrue) 色付け();

    // A result of 0 means the key was not found. Row 0 is the heading row, so it can never be a
    // key row.
    if (const int r = findKeyRow(grid, st_.CurKey)) {
        L既定値.setCaption(grid.textMatrix(r, kColRead));
        st_.KeyRow = r;
        // The grid scrolls to the item's heading row, which List1_Click records in ItemRow, and
        // not to the key row. An out-of-range ItemRow leaves the scroll where it is.
        if (st_.ItemRow >= 1 && st_.ItemRow < grid.rows()) grid.setTopRow(st_.ItemRow);
        grid.setRow(r);
        grid.setCol(kColRead);
        // The current cell moves to the read column and then to the write column, so each
        // setCellBackColor whites one of the selected key's two cells.
        grid.setCellBackColor(platform::kWhite);
        grid.setCol(kColWrite);
        grid.setCellBackColor(platform::kWhite);
        L書出値.setCaption(grid.textMatrix(r, kColWrite));
        const bool hasValue = !grid.textMatrix(r, kColWrite).empty();
        {
            // Under MarkGuard, Ch無効_Click returns at once, so setting the box here is not taken as
            // the user's toggle.
            platform::FlagGuard guard(MarkGuard);
            // The box is checked only when the row has both a value to write and a mark. A mark
            // with no value gives 0.
            Ch無効.setValue(hasValue && !grid.textMatrix(r, kColMark).empty() ? 1 : 0);
        }
        grid.setToolTipText(hasValue ? "ダブルクリックで選択行 " + grid.textMatrix(r, kColKey) + " の書出値を削除"
                                     : std::string());
    }

    // Row 0 holds the headings: before the first key is found there is no current key row.
    if (st_.KeyRow >= 1 && st_.KeyRow < grid.rows()) {
        // If the key was not found, KeyRow still names the previous key's row, and that row's
        // write cell decides whether the box is enabled.
        grid.setRow(st_.KeyRow);
        grid.setCol(kColWrite);
        Ch無効.setEnabled(!grid.text().empty());
    } else {
        Ch無効.setEnabled(false);
    }
    grid.setRedraw(true);
    L既定値.setToolTipText(L既定値.caption());
    L書出値.setToolTipText(L書出値.caption());
}

// Deletes the selected key's value to write once the user answers yes. It then empties the item's
// heading value when no key of the item keeps one, and rechecks the whole grid to set
// HasWriteValues and the write button.
void A00_MAIN::MSFlexGrid1_DblClick() {
    List2.setFocus();
    platform::FlexGrid& grid = MSFlexGrid1;
    const std::string key = List2.text();
    const int row = st_.KeyRow;
    // Nothing is deleted without a key, a key row inside the grid and a value to write.
    if (key.empty() || row < 1 || row >= grid.rows()) return;
    // After "コメント" KeyRow still names a key of another item: delete only the key in view.
    if (grid.textMatrix(row, kColKey) != key) return;
    const std::string value = grid.textMatrix(row, kColWrite);
    if (value.empty()) return;
    // The item's key rows lie between this heading row and the next one, and the scans below are
    // limited to that range.
    const int header = headerRowAbove(grid, row);

    // Glyph lines are deleted from the bottom up, so the lines that are written stay contiguous.
    if (key.find("R_CROSS_ST") != std::string::npos && key != "R_CROSS_ST30" && row + 1 < grid.rows() &&
        !grid.textMatrix(row + 1, kColWrite).empty()) {
        platform::MessageRequest refuse;
        refuse.text = signedText("下にデータがある場合削除出来ません\n\n下から順に削除してください", 9);
        refuse.title = "■　[ R_CROSS_ST ]";
        ctx_.backend.messageBox(refuse);
        return;
    }

    platform::MessageRequest confirm;
    confirm.text = "書出値データ " + key + " = " + value + "\n\nを本当に削除してもいいですか？";
    confirm.title = "書出値データ削除の確認";
    confirm.buttons = platform::MsgButtons::YesNo;
    confirm.icon = platform::MsgIcon::Exclamation;
    confirm.defaultButton = 1;
    if (ctx_.backend.messageBox(confirm) != platform::MsgResult::Yes) return;

    L書出値.setCaption("");
    grid.setTextMatrix(row, kColWrite, "");
    // The mark goes with the value, since Ch無効_Click lets only a key with a value to write keep a
    // mark.
    grid.setTextMatrix(row, kColMark, "");

    grid.setRedraw(false);
    const int nextHeader = nextHeaderRowBelow(grid, header);
    bool itemKeepsValues = false;
    for (int r = header + 1; r < nextHeader; ++r)
        if (!grid.textMatrix(r, kColWrite).empty()) itemKeepsValues = true;
    // If a key of the item still holds a value, the heading keeps its value; deleting the last one
    // empties it. A header of 0 (no heading found) is left alone.
    if (header >= 1 && !itemKeepsValues) grid.setTextMatrix(header, kColWrite, "");
    if (key == "S_COMM_0") {
        // COM_RV_C is written only together with S_COMM_0, as their editor writes them.
        for (int r = header + 1; r < nextHeader; ++r) {
            // Every COM_RV_C row in the item loses its value and its mark.
            if (grid.textMatrix(r, kColKey) != "COM_RV_C") continue;
            grid.setTextMatrix(r, kColWrite, "");
            grid.setTextMatrix(r, kColMark, "");
        }
        if (header >= 1) grid.setTextMatrix(header, kColWrite, "");
    }

    // A non-zero result means some row still has a value to write, so the write button stays
    // enabled and the cells are tinted again.
    if (firstWriteValueRow(grid)) {
        st_.HasWriteValues = kTrue;
        Cm書出.setEnabled(true);
        色付け();
        grid.setRow(row);
        grid.setCol(kColRead);
        grid.setCellBackColor(platform::kWhite);
        grid.setCol(kColWrite);
        grid.setCellBackColor(platform::kWhite);
        grid.setRedraw(true);
        Cm書出.setBackColor(kWriteReady);
        L既定値.setToolTipText(L既定値.caption());
        L書出値.setToolTipText(L書出値.caption());
    } else {
        // With nothing left to write, the write button is disabled and whited, and the label hints
        // are emptied.
        grid.setRedraw(true);
        st_.HasWriteValues = kFalse;
        Cm書出.setBackColor(platform::kWhite);
        Cm書出.setEnabled(false);
        L既定値.setToolTipText("");
        L書出値.setToolTipText("");
    }
}

// Writes "#" into the mark column of the current key row when the box is checked and empties it
// when unchecked. Only a key row that is not a heading and has a value to write takes a change.
void A00_MAIN::Ch無効_Click() {
    // Skips the box changes made by code under MarkGuard, so only user clicks change marks.
    if (MarkGuard) return;
    List2.setFocus();
    platform::FlexGrid& grid = MSFlexGrid1;
    const int row = st_.KeyRow;
    if (row >= 1 && row < grid.rows() && !isHeaderRow(grid, row) && !grid.textMatrix(row, kColWrite).empty()) {
        grid.setTextMatrix(row, kColMark, Ch無効.value() == 1 ? "#" : "");
        return;
    }
    // A key without a value to write keeps no mark.
    platform::FlagGuard guard(MarkGuard);
    // The reset runs under the guard, so it does not re-enter this handler.
    Ch無効.setValue(0);
}

void A00_MAIN::Cm終了_MouseMove(int, int, double, double) { StBar.setPanelText(kHintEnd); }
void A00_MAIN::Cm書出_MouseMove(int, int, double, double) { StBar.setPanelText(kHintWrite); }
void A00_MAIN::L既定値_MouseMove(int, int, double, double) { StBar.setPanelText(kHintReadLabel); }
void A00_MAIN::L書出値_MouseMove(int, int, double, double) { StBar.setPanelText(kHintWriteLabel); }

void A00_MAIN::MSFlexGrid1_MouseMove(int, int, double, double) {
    StBar.setPanelText(kHintGrid);
    Formchck();
}

// Over the form itself, the status bar shows the caption of the selected major item.
void A00_MAIN::Form_MouseMove(int, int, double, double) {
    StBar.setPanelText(List1.text());
    Formchck();
}

void A00_MAIN::Label3_MouseMove(int, int, double, double) { Formchck(); }
void A00_MAIN::Label4_MouseMove(int, int, double, double) { Formchck(); }
void A00_MAIN::Cmtulvo_MouseMove(int, int, double, double) { StBar.setPanelText(kHintWeb); }

void A00_MAIN::ComHLP_MouseMove(int, int, double, double) {
    // The help command reports nothing itself: this hint is where a missing help file shows.
    std::error_code ec;
    // The error_code overload does not throw; any error counts as no file and shows the no-help
    // hint.
    StBar.setPanelText(std::filesystem::is_regular_file(st_.HelpPath, ec) ? kHintHelp : kHintNoHelp);
}

void A00_MAIN::Image1_MouseMove(int, int, double, double) { StBar.setPanelText(kHintVersion); }

// Switches the major item. It scrolls the grid to the item's heading row, records that row in
// ItemRow for List2_Click, refills List2 with the item's keys (or the comment entry when it has
// none) and blanks the two labels.
void A00_MAIN::List1_Click() {
    // The key help of the item left behind would stand over the grid until the pointer touched
    // it: a walk with the arrow keys never passes over the list of keys that closes it.
    if (ctx_.forms.isLoaded("A00_mes")) CloseKeyHelp(ctx_);
    shrinkList1();
    const std::string caption = List1.text();
    MSFlexGrid1.setRedraw(false);
    MSFlexGrid1.setCol(kColRead);
    // A result of 0 means no heading was found, and ItemRow then keeps the previous item's row.
    if (int row = findHeaderRow(MSFlexGrid1, caption)) {
        MSFlexGrid1.setTopRow(row);
        st_.ItemRow = row;
    }
    MSFlexGrid1.setRedraw(true);
    List2.clear();
    List2.setToolTipText("");
    StBar.setPanelText(caption);
    const int k = List1.listIndex();
    const auto keys = majorItemKeys(k);
    if (keys.empty()) {
        List2.addItem("コメント");
        {
            platform::FlagGuard guard(MarkGuard);
            Ch無効.setValue(0);
        }
        Ch無効.setEnabled(false);
    } else {
        for (std::string_view key : keys) List2.addItem(std::string(key));
        // Setting index 0 runs List2_Click, which fills the labels itself, so the blanking below
        // is skipped.
        if (keys.size() == 1 && keys[0] == "P_dpi") {
            // The printer resolution is the item's only key: show it at once.
            List2.setListIndex(0);
            return;
        }
    }
    for (platform::Label* l : {&L既定値, &L書出値}) {
        l->setCaption("");
        l->setToolTipText("");
    }
}

void A00_MAIN::List1_MouseUp(int, int, double, double) { shrinkList1(); }

void A00_MAIN::List1_KeyUp(int keyCode, int) {
    // Only Enter (key code 13) moves focus on to the key list.
    if (keyCode != 13) return;
    shrinkList1();
    List2.setFocus();
}

}  // namespace pelko
