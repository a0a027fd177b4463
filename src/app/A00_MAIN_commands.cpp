// The main window's small commands: the key-help popup over the key list, the help file, the
// maker's web page, minimising, the clipboard texts, the version window, and the buttons that open
// the write window and end the program.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/A00_MAIN.h"
#include "app/A00_VER.h"
#include "editors/framework/A00_mes.h"
#include "editors/framework/highlight.h"
#include "platform/text/era_date.h"
#include "state/build_config.h"
#include "state/messages.h"
#include "writer/A00_WRIT.h"

namespace pelko {

namespace {

// Pointer positions in the key list from here rightwards close the popup instead of showing it.
constexpr double kKeyListHelpEdge = 1400;
// The cover of the version window's hidden picture moves this far per gesture event.
constexpr int kCoverStep = 16;

// Today's date and time in six lines joined by LF, the fifth empty. The clock is read afresh for
// every line, as each line is formatted on its own.
std::string calendarText(platform::Backend& backend, const char* monthPattern, const char* weekdayPattern) {
    using platform::text::formatDate;
    const std::vector<std::string> lines{
        "■ " + formatDate(backend.now(), "ggge年m月d日"),
        "■ " + formatDate(backend.now(), "yyyy/mm/dd"),
        "■ " + formatDate(backend.now(), monthPattern),
        "■ " + formatDate(backend.now(), weekdayPattern),
        "",
        "■ 現在時刻 " + formatDate(backend.now(), "hh:mm:ss"),
    };
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) text += (i ? "\n" : "") + lines[i];
    return text;
}

void okBox(platform::Backend& backend, std::string title, std::string text) {
    platform::MessageRequest m;
    m.title = std::move(title);
    m.text = std::move(text);
    m.buttons = platform::MsgButtons::Ok;
    backend.messageBox(m);
}

}  // namespace

void A00_MAIN::List2_MouseMove(int, int, double x, double) {
    StBar.setPanelText("コマンドをダブルクリックで編集モード・少し右をクリックでエリア拡大");
    // The help follows the selected entry, not the one under the pointer.
    st_.CurKey = List2.text();
    if (x >= kKeyListHelpEdge) {
        CloseKeyHelp(ctx_);
        return;
    }
    if (st_.CurKey.empty() || st_.CurKey == "コメント") return;
    A00_mes& popup = ctx_.forms.get<A00_mes>(ctx_);
    popup.メッセージset();
    popup.show();
}

void A00_MAIN::List1_MouseMove(int, int, double, double) {
    CloseKeyHelp(ctx_);
    StBar.setPanelText("大項目選択・少し上の空いてる場所をクリックでエリア拡大");
}

void A00_MAIN::ComHLP_Click() {
    List1.setFocus();
    // Whether the user closed the help window himself is not asked: the flag alone decides.
    if (st_.HelpOpen != kFalse) ctx_.backend.closeAllHelp();
    else ctx_.backend.openHelp(st_.HelpPath.string());
    st_.HelpOpen = static_cast<short>(~st_.HelpOpen);
}

void A00_MAIN::List1_DblClick() {
    std::string text;
    for (int i = 0; i < List1.listCount(); ++i) text += (i ? "\r\n" : "") + List1.list(i);
    ctx_.backend.setClipboardText(text);
    okBox(ctx_.backend, "■　 To Clipboard ", signedText("全大項目名をクリップボードに送りました。", 15));
}

void A00_MAIN::Cmtulvo_Click() {
    std::string page(kWebPageUrl);
    bool opened = false;
    if (!page.empty()) {
        opened = ctx_.backend.openUrl(page);
    } else {
        const std::filesystem::path readme = st_.programDir / kReadmeName;
        page = readme.string();
        std::error_code ec;
        opened = std::filesystem::is_regular_file(readme, ec) && ctx_.backend.openHelp(page);
    }
    List1.setFocus();
    // Without a browser or a viewer the desktop opens nothing, and says nothing either.
    if (!opened) StBar.setPanelText(page + " を開けませんでした。");
}

void A00_MAIN::Cm最小化_Click() {
    setMinimized(true);
    List1.setFocus();
}

void A00_MAIN::StBar_PanelClick(int) {
    ctx_.backend.setClipboardText(calendarText(ctx_.backend, "m月 　　mmmm", "aaaa dddd"));
    okBox(ctx_.backend, "■　今日のカレンダ ( To Clipboard )",
          signedText(calendarText(ctx_.backend, "m月 ───── mmmm", "aaaa ──── dddd"), 20));
}

void A00_MAIN::Image1_Click() {
    // A second click while the window is open lets it close at its next tick.
    if (ctx_.forms.find("A00_VER")) {
        st_.VerCountdown = 0;
        return;
    }
    ctx_.forms.get<A00_VER>(ctx_).show();
}

void A00_MAIN::Cm最小化_MouseMove(int button, int, double x, double y) {
    StBar.setPanelText("最小化");
    if (button != (platform::kLeftButton | platform::kRightButton)) return;
    auto* ver = ctx_.forms.find<A00_VER>();
    if (!ver) return;
    // Both buttons held over the minimise button steer the version window's cover, by the
    // pointer's place measured against the grid's size.
    const int gridWidth = MSFlexGrid1.width();
    const int gridHeight = MSFlexGrid1.height();
    platform::Label& cover = ver->Lm;
    int left = cover.left() + (x >= gridWidth / 2.0 ? kCoverStep : -kCoverStep);
    int top = cover.top() + (y >= gridHeight / 2.0 ? kCoverStep : -kCoverStep);
    top = std::max(std::min(top, gridHeight - 180), -850);
    left = std::max(std::min(left, gridWidth - 100), 400 - cover.width());
    cover.move(left, top, cover.width(), cover.height());
    st_.VerGameSolved = kTrue;
    ver->LLL.setToolTipText(A00_VER::kHintSolved);
    cover.setToolTipText(A00_VER::kCoverCaptionSolved);
}

void A00_MAIN::Cm終了_Click() { unload(); }

void A00_MAIN::Cm書出_Click() {
    List1.setFocus();
    // The key help a key chosen from the keyboard has shown would stay over the write window.
    CloseKeyHelp(ctx_);
    openWindow(ctx_.backend, "A00_WRIT", [&] { ctx_.forms.get<A00_WRIT>(ctx_, MSFlexGrid1).showModal(); });
}

void A00_MAIN::Formchck() { CloseKeyHelp(ctx_); }

}  // namespace pelko
