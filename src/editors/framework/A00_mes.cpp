#include "editors/framework/A00_mes.h"

#include <string>

#include "editors/framework/key_help_table.h"
#include "editors/framework/main_window.h"

namespace pelko {

namespace {
constexpr platform::Color kPopupBack = platform::rgb(128, 128, 255);
// The outline's corners are ellipses 80 by 80 pixels.
constexpr int kCornerRadiusPx = 40;
}  // namespace

A00_mes::A00_mes(Context& ctx) : Form(ctx.forms, "A00_mes"), ctx_(ctx) {
    setBorderStyle(platform::BorderStyle::None);
    setControlBox(false);
    setShowInTaskbar(false);
    setTopMost(true);
    // The arrow keys go on moving through the main window's lists while the popup is up.
    setNoActivate(true);
    setCornerRadius(kCornerRadiusPx);
    setBackColor(kPopupBack);
    setWidth(kDesignWidth);
    setHeight(kDesignHeight);

    platform::Label& title = Lmes[0];
    title.move(kTitleLeft, 120, 5000, 500);
    title.setFont({"ＭＳ ゴシック", 12, false});
    title.setForeColor(platform::rgb(255, 192, 255));
    title.setBackColor(kPopupBack);
    platform::Label& body = Lmes[1];
    body.move(120, 960, 5000, 495);
    body.setFont({"ＭＳ ゴシック", 9, false});
    body.setForeColor(platform::kWhite);
    body.setBackColor(kPopupBack);
    for (platform::Label& l : Lmes) {
        l.setAlignment(platform::Alignment::Left);
        l.setWordWrap(false);
        l.setUseMnemonic(false);
    }

    for (platform::Label& l : Lmes)
        l.onMouseMove = [this, i = l.index()](int b, int s, double x, double y) { Lmes_MouseMove(i, b, s, x, y); };
}

void A00_mes::Form_Load() {
    // The body fills the popup below the title; it keeps this size for every key shown until
    // the popup unloads, except where a key's row resizes it.
    platform::Label& body = Lmes[1];
    body.move(200, Lmes[0].height(), width() - 200, height() - Lmes[0].height());

    // Over the main window, at the right end of the key list, just above the grid.
    if (auto* main = ctx_.forms.find<MainWindow>())
        move(main->window.left() + 1700, main->window.top() + main->MSFlexGrid1.top() - 200);
}

void A00_mes::Form_Activate() { setTopMost(true); }

void A00_mes::メッセージset() {
    Lmes[0].setLeft(kTitleLeft);
    const std::string& key = ctx_.state.CurKey;
    const KeyHelpRow* row = findKeyHelp(key);
    if (!row) return;
    setWidth(row->width);
    setHeight(row->height);
    if (row->bodyResize == BodyResize::Width) Lmes[1].setWidth(width());
    if (row->bodyResize == BodyResize::Height) Lmes[1].setHeight(height());
    Lmes[0].setLeft(row->titleLeft);
    Lmes[0].setCaption(key + " の設定内容");
    Lmes[1].setCaption(std::string(row->body));
}

void A00_mes::Form_MouseMove(int, int, double, double) { unload(); }

void A00_mes::Lmes_MouseMove(int, int, int, double, double) { unload(); }

}  // namespace pelko
