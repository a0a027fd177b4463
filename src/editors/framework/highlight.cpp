#include "editors/framework/highlight.h"

#include <string>

#include "catalogue/catalogue.h"
#include "editors/framework/main_window.h"
#include "state/context.h"

namespace pelko {

void TintValueCells(platform::FlexGrid& grid) {
    grid.setRedraw(false);
    for (int r = 1; r < grid.rows(); ++r) {
        grid.setRow(r);
        grid.setCol(kColRead);
        grid.setCellBackColor(kValueTint);
        grid.setCol(kColWrite);
        grid.setCellBackColor(kValueTint);
    }
}

void HighlightEditRow(Context& ctx) {
    ProgramState& st = ctx.state;
    if (st.LoadingFlag == kTrue) return;
    auto* main = ctx.forms.find<MainWindow>();
    if (!main) return;
    platform::FlexGrid& grid = main->MSFlexGrid1;
    TintValueCells(grid);
    if (st.ShowRow >= 1 && st.ShowRow < grid.rows()) {
        grid.setRow(st.ShowRow);
        grid.setCol(kColRead);
        grid.setCellBackColor(platform::qbColor(15));
        main->L既定値.setCaption(grid.text());
        grid.setCol(kColWrite);
        grid.setCellBackColor(platform::qbColor(15));
        main->L書出値.setCaption(grid.text());
    }
    grid.setRedraw(true);
}

void CloseKeyHelp(Context& ctx) {
    for (platform::Form* f : ctx.forms.loaded()) {
        if (f->name() == "A00_MAIN") continue;
        if (platform::Form* popup = ctx.forms.find("A00_mes")) ctx.forms.unload(*popup);
        ctx.forms.doEvents();
        return;
    }
}

std::string editStateTipText(const ProgramState& st) {
    static const std::string kUnread = " - 読込無しで編集中 - ";
    if (st.Read.ValuesSet == kTrue || st.Read.EditState == kUnread) return st.Read.EditState;
    return " - 値セットせずに編集中 - ";
}

void EditStateTip(Context& ctx) {
    if (ctx.state.EndButton) ctx.state.EndButton->setToolTipText(editStateTipText(ctx.state));
}

}  // namespace pelko
