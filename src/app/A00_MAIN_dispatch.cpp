// The main window's double-click on a key: the steps before the editor of the key's group
// opens and the refresh of the main window after it has closed.
#include "app/A00_MAIN.h"
#include "catalogue/catalogue.h"
#include "editors/framework/edit_dispatch.h"
#include "editors/framework/highlight.h"
#include "platform/forms/flag_guard.h"

namespace pelko {

namespace {
// List2's small size; the double-click takes it back from the enlarged list.
constexpr int kKeyListHeight = 1635;
constexpr int kKeyListWidth = 1700;

void paintValueCellsWhite(platform::FlexGrid& grid, int row) {
    grid.setRow(row);
    for (int col : {kColRead, kColWrite}) {
        grid.setCol(col);
        grid.setCellBackColor(platform::kWhite);
    }
}
}  // namespace

void A00_MAIN::List2_DblClick() {
    StBar.setPanelText(List1.text());
    List2.setHeight(kKeyListHeight);
    List2.setWidth(kKeyListWidth);
    CloseKeyHelp(ctx_);
    MSFlexGrid1.setRedraw(false);
    if (st_.HasWriteValues == kFalse) {
        色付け();
        if (st_.KeyRow >= 1 && st_.KeyRow < MSFlexGrid1.rows()) paintValueCellsWhite(MSFlexGrid1, st_.KeyRow);
    }
    st_.HeaderMarked.fill(kFalse);
    st_.MajorIndex = List1.listIndex();
    st_.PickIndex = 0;
    // Only the key-customisation editor reads PickFound; a mark left by the layer or hatch
    // group must not preselect a key there.
    st_.PickFound = kFalse;
    st_.EditKey = List2.text();

    EditDispatch(ctx_, MSFlexGrid1, st_.EditKey);

    // The editor has closed (or none opened): the key list, where the double-click came from,
    // has the focus again, whatever the editor did to the main window's focus; then refresh
    // from what the catalogue holds now.
    List2.setFocus();
    const platform::FlagGuard refreshing(st_.Refreshing);
    MSFlexGrid1.setRedraw(false);
    bool anyValue = false;
    for (int r = 1; r < MSFlexGrid1.rows() && !anyValue; ++r)
        anyValue = !MSFlexGrid1.textMatrix(r, kColWrite).empty();
    if (anyValue) {
        Cm書出.setEnabled(true);
        st_.HasWriteValues = kTrue;
        List2_Click();
        L既定値.setToolTipText(L既定値.caption());
        L書出値.setToolTipText(L書出値.caption());
        return;
    }
    for (int r = 1; r < MSFlexGrid1.rows(); ++r) paintValueCellsWhite(MSFlexGrid1, r);
    st_.HasWriteValues = kFalse;
    MSFlexGrid1.setRedraw(true);
    List2.setBackColor(platform::kWhite);
    Cm書出.setEnabled(false);
    L既定値.setToolTipText("");
    L書出値.setToolTipText("");
    Cm書出.setBackColor(platform::kWhite);
    List2_Click();
}

}  // namespace pelko
