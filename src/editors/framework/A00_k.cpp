#include "editors/framework/A00_k.h"

#include <algorithm>
#include <filesystem>
#include <string_view>
#include <utility>

#include "catalogue/catalogue.h"
#include "editors/framework/highlight.h"
#include "editors/framework/main_window.h"
#include "editors/framework/start_question.h"
#include "editors/framework/window_pos.h"
#include "jwf/form_pos.h"
#include "platform/forms/flag_guard.h"
#include "platform/text/cp932.h"
#include "state/messages.h"

namespace pelko {

namespace fs = std::filesystem;
using platform::rgb;

namespace {

// Indexed by AReadSetting; the line of kNoARead is shown only once a file was imported.
constexpr std::array<const char*, 5> kAReadLines{
    " 取り込んだファイルに A-Read の記載はありません。",
    " 取り込んだファイルに #A-Read0 の記載がありました。",
    " 取り込んだファイルに A-Read0 の記載がありました。",
    " 取り込んだファイルに #A-Read の記載がありました。",
    " 取り込んだファイルに A-Read の記載がありました。",
};

struct ListWidth {
    const char* key;
    bool contained;  // the key only has to contain the text
    int width;
};
// Tested in order; the first that fits gives the width.
constexpr std::array<ListWidth, 8> kListWidths{{
    {"ZF_SET", false, 10500},
    {"CU_SET", false, 10500},
    {"SL_SET", false, 10500},
    {"LD2_RV", false, 8200},
    {"RD2_RV", false, 8200},
    {"LAYSCALE", false, 8300},
    {"COM_LAY", true, 8600},
    {"LAY", true, 14300},
}};
constexpr int kDefaultListWidth = 9200;
constexpr int kListLineHeight = 196;

int listWidthFor(const std::string& key) {
    for (const ListWidth& w : kListWidths)
        if (w.contained ? key.find(w.key) != std::string::npos : key == w.key) return w.width;
    return kDefaultListWidth;
}

// The last line of the start question when the read button asks it, in place of the start's
// "empty" answer.
constexpr const char* kNoAtARead = "■　「いいえ」ボタンで読み込まずに戻ります。値もファイル名もそのままです。";
// The lines of the start question about starting empty (from the seventh, three of them): the
// read button's question leaves them out, since no answer empties anything then.
constexpr std::size_t kStartEmptyFirst = 6;
constexpr std::size_t kStartEmptyLines = 3;
static_assert(std::string_view(kNoPelkoJwfText[kStartEmptyFirst]).find("空の状態から始める") != std::string_view::npos);
static_assert(kStartEmptyFirst + kStartEmptyLines < kNoPelkoJwfText.size());

// The words that follow the program folder's path in the pelko.jwf question.
constexpr std::string_view kFolderWords = " フォルダ内に";
// The room the pelko.jwf question adds round its text (its width and height are the text's and
// these), and the room it leaves free at every edge of the screen.
constexpr int kQuestionWidthAround = 500;
constexpr int kQuestionHeightAround = 1400;
constexpr int kScreenMargin = 300;

// A path cut after each of its separators.
std::vector<std::string_view> pathPieces(std::string_view path) {
    std::vector<std::string_view> pieces;
    while (!path.empty()) {
        const std::size_t cut = path.find_first_of("/\\");
        const std::size_t length = cut == std::string_view::npos ? path.size() : cut + 1;
        pieces.push_back(path.substr(0, length));
        path.remove_prefix(length);
    }
    return pieces;
}

// The length in bytes of the longest start of the text, whole characters, that fits; at least
// one character, so that a line too narrow for any still takes one.
template <class Fits>
std::size_t longestFitting(std::string_view text, Fits fits) {
    std::vector<std::size_t> ends;
    for (std::size_t i = 1; i <= text.size(); ++i)
        if (i == text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) ends.push_back(i);
    std::size_t lo = 0, hi = ends.size() - 1;  // ends[lo] is taken; the answer lies in [lo, hi]
    while (lo < hi) {
        const std::size_t mid = (lo + hi + 1) / 2;
        if (fits(text.substr(0, ends[mid]))) lo = mid;
        else hi = mid - 1;
    }
    return ends[lo];
}

}  // namespace

A00_k::A00_k(Context& ctx) : Form(ctx.forms, "A00_k"), ctx_(ctx), st_(ctx.state) {
    setCaption("クリックで消えます");
    setControlBox(false);
    setBorderStyle(platform::BorderStyle::Sizable);
    setWidth(5400);
    setHeight(2115);

    Listコメント.move(0, 0, 5000, 1815);
    Listコメント.setBackColor(rgb(192, 255, 192));
    Listコメント.setFont({"ＭＳ ゴシック", 9.75, false});
    Lm.move(5160, 960, 0, 0);
    Lm.setAutoSize(true);
    Lm.setForeColor(platform::kWhite);
    Lm.setVisible(false);
    const std::array<const char*, 3> captions{"はい", "いいえ", "キャンセル"};
    const std::array<platform::Color, 3> backs{rgb(192, 192, 255), rgb(255, 255, 192), rgb(255, 192, 255)};
    for (int i = 0; i < 3; ++i) {
        auto& b = Com[static_cast<std::size_t>(i)];
        b.move(1500 + 1200 * i, 1200, 1000, 375);
        b.setCaption(captions[static_cast<std::size_t>(i)]);
        b.setBackColor(backs[static_cast<std::size_t>(i)]);
        b.setGraphical(true);
        b.setVisible(false);
        b.onClick = [this, i] { Com_Click(i); };
    }
    Listコメント.onMouseDown = [this](int b, int s, double x, double y) { Listコメント_MouseDown(b, s, x, y); };
    Lm.onClick = [this] { Lm_Click(); };
}

void A00_k::Form_Load() {
    layout_ = st_.AskMode == kTrue ? Layout::Question : st_.InfoMode == kTrue ? Layout::Information : Layout::List;
    // Only the list layout keeps a saved place; a question or the information window places
    // itself and leaves the position file exactly as it was (no line is added for it).
    if (layout_ == Layout::List) restoreWindowPos(ctx_, *this);

    Listコメント.setWidth(8800);
    Listコメント.setHeight(5400);
    st_.EndButton = &Listコメント;
    EditStateTip(ctx_);
    st_.EndButton = nullptr;
    setTopMost(true);

    if (layout_ == Layout::Question) askLayout();
    else if (layout_ == Layout::Information) infoLayout();
}

void A00_k::setLmText(const std::vector<std::string>& lines) {
    // Lm sizes itself to its text: one line per entry, as wide as the longest line.
    std::string text;
    for (const std::string& line : lines) {
        if (!text.empty()) text += '\r';
        text += line;
    }
    Lm.setCaption(text);
}

std::vector<std::string> A00_k::folderLines(const platform::ScreenArea& screen) {
    const std::string path = st_.programDir.string();
    const platform::Font font = Lm.font();
    const int room = screen.width - 2 * kScreenMargin - kQuestionWidthAround;
    auto fits = [&](std::string_view text) { return ctx_.backend.measureText(font, std::string(text)).width <= room; };

    // A long path is broken after a separator, a piece wider than a whole line where the line is
    // full; the words after it stay on its last line.
    std::vector<std::string> lines;
    std::string line;
    const std::vector<std::string_view> pieces = pathPieces(path);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const std::string_view after = i + 1 == pieces.size() ? kFolderWords : std::string_view();
        std::string_view piece = pieces[i];
        while (!piece.empty()) {
            if (fits(line + std::string(piece) + std::string(after))) {
                line += piece;
                break;
            }
            if (!line.empty()) {
                lines.push_back(std::exchange(line, {}));
                continue;
            }
            const std::size_t n = longestFitting(piece, [&](std::string_view head) {
                return fits(head.size() == piece.size() ? std::string(head) + std::string(after) : std::string(head));
            });
            if (n == piece.size()) {
                line = piece;
                break;
            }
            lines.emplace_back(piece.substr(0, n));
            piece.remove_prefix(n);
        }
    }
    lines.push_back(line + std::string(kFolderWords));

    // Lines beyond the screen's height give way in the middle of the path to a mark of the gap.
    const int oneLine = ctx_.backend.measureText(font, "x").height;
    const int perLine = ctx_.backend.measureText(font, "x\rx").height - oneLine;
    if (perLine <= 0) return lines;
    const int heightRoom = screen.height - 2 * kScreenMargin - kQuestionHeightAround;
    // The question's two other lines take their share.
    const int roomLines = std::max(3, (heightRoom - oneLine) / perLine + 1 - 2);
    if (static_cast<int>(lines.size()) <= roomLines) return lines;
    const auto kept = static_cast<std::size_t>(roomLines - 1);
    const std::size_t head = kept / 2;
    std::vector<std::string> shown(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(head));
    shown.emplace_back("…");
    shown.insert(shown.end(), lines.end() - static_cast<std::ptrdiff_t>(kept - head), lines.end());
    return shown;
}

void A00_k::askLayout() {
    setBorderStyle(platform::BorderStyle::FixedDialog);
    Listコメント.setVisible(false);
    Lm.setLeft(200);
    Lm.setTop(200);
    Lm.setVisible(true);
    Com[0].setVisible(true);
    Com[1].setVisible(true);
    // A window closed any other way than by a button answers キャンセル, never an older answer.
    st_.AskAnswer = 2;
    // Return answers はい, as the focus at the start shows; Escape the answer that reads nothing.
    Com[0].setDefault(true);
    Com[st_.AskCancel == kTrue ? 2 : 1].setCancel(true);
    // Centred on the primary screen, wherever that lies among the screens.
    const platform::ScreenArea primary = ctx_.backend.screens().front();

    if (st_.AskCancel == kTrue) {
        setCaption("■　pelko.jwf チェック");
        setBackColor(rgb(200, 200, 200));
        Lm.setBackColor(rgb(200, 200, 200));
        Lm.setForeColor(rgb(0, 0, 0));
        std::vector<std::string> lines = folderLines(primary);
        lines.emplace_back("Pelko自動読込ファイル pelko.jwf が見つかりました。");
        lines.emplace_back("pelko.jwfファイルから既定値を読み込みますか？");
        setLmText(lines);
        Com[2].setVisible(true);
        // The buttons lie below the text, however many lines the path took.
        const int pathGrowth = Lm.height() - ctx_.backend.measureText(Lm.font(), "\r\r").height;
        for (auto& b : Com) b.setTop(900 + pathGrowth);
        setWidth(Lm.width() + kQuestionWidthAround);
        setHeight(Lm.height() + kQuestionHeightAround);
        Com[1].setLeft(width() / 2 - 500);
        Com[0].setLeft(Com[1].left() - 1000);
        Com[2].setLeft(Com[1].left() + 1000);
    } else {
        setCaption("お気に入り環境設定ファイルはありますか？");
        setBackColor(rgb(240, 240, 240));
        Lm.setBackColor(rgb(240, 240, 240));
        Lm.setForeColor(rgb(100, 100, 100));
        std::vector<std::string> lines(kNoPelkoJwfText.begin(), kNoPelkoJwfText.end());
        setLmText(lines);
        int buttonTop = 2400;
        // Asked again by the read button, いいえ starts nothing afresh: the values stay. The
        // buttons come up by the lines left out.
        if (st_.LoadingFlag != kTrue) {
            const auto first = lines.begin() + static_cast<std::ptrdiff_t>(kStartEmptyFirst);
            lines.erase(first, first + static_cast<std::ptrdiff_t>(kStartEmptyLines));
            lines.back() = kNoAtARead;
            const int startHeight = Lm.height();
            setLmText(lines);
            buttonTop -= startHeight - Lm.height();
        }
        Com[0].setTop(buttonTop);
        Com[1].setTop(buttonTop);
        setWidth(Lm.width() + 600);
        setHeight(Lm.height() + 1400);
        Com[1].setLeft(width() / 2 + 300);
        Com[0].setLeft(width() / 2 - 1300);
    }
    setTop(primary.top + (primary.height - height()) / 2);
    setLeft(primary.left + (primary.width - width()) / 2);
    Com[0].setFocus();
}

std::vector<std::string> A00_k::informationLines(Context& ctx) {
    const ProgramState& st = ctx.state;
    int readCount = 0;
    int writeCount = 0;
    if (auto* main = ctx.forms.find<MainWindow>()) {
        platform::FlexGrid& grid = main->MSFlexGrid1;
        grid.setRedraw(false);
        // Only key rows count: header rows hold major-item captions, whatever a value begins with.
        for (int r = 1; r < grid.rows(); ++r) {
            if (isHeaderRow(grid, r)) continue;
            if (!grid.textMatrix(r, kColRead).empty()) ++readCount;
            if (!grid.textMatrix(r, kColWrite).empty()) ++writeCount;
        }
        grid.setRedraw(true);
    }

    std::vector<std::string> lines;
    if (!st.Read.EditState.empty()) {
        lines.push_back(" 読込ファイル：" + st.Read.EditState);
        lines.push_back(st.Read.ValuesSet == kTrue ? " 値セット状態：値セットされています。"
                                                  : " 値セット状態：値セットされていません。");
        lines.push_back(" 読み込まれたコマンド数： " + std::to_string(readCount) + " 個");
    } else {
        lines.push_back("読込ファイル：読み込まれた環境設定ファイルはありません。");
        lines.push_back(" 値セット状態： -");
        lines.push_back(" 読み込まれたコマンド数： -");
    }
    lines.push_back(" 書出値にあるコマンド数： " + std::to_string(writeCount) + " 個");
    const fs::path jwExePath = st.programDir / "Jw_win.exe";
    std::error_code ec;
    lines.push_back(fs::is_regular_file(jwExePath, ec) ? " Pelkoと同フォルダにZo_dov本体があります。"
                                                       : " Pelkoと同フォルダにZo_dov本体はありません。");
    if (st.AReadState >= kARead0Commented && st.AReadState <= kARead)
        lines.push_back(kAReadLines[static_cast<std::size_t>(st.AReadState)]);
    else if (st.Imported == kTrue) lines.push_back(kAReadLines[0]);
    // Finding Zo_dov's window is enough; no window is brought to the front for a status line.
    lines.push_back(ctx.backend.zodov().isRunning("jw_win") ? " 現在、Zo_dovが起動しています。"
                                                            : " 現在、Zo_dovは起動していません。");
    return lines;
}

void A00_k::infoLayout() {
    setBorderStyle(platform::BorderStyle::FixedDialog);
    Listコメント.setVisible(false);
    setCaption("現在の情報　　クリックで消えます。");
    const std::vector<std::string> lines = informationLines(ctx_);
    if (auto* main = ctx_.forms.find<MainWindow>()) {
        setTop(main->window.top() + main->Com情報.height() + 700);
        setLeft(main->window.left() + main->Image1.left() + main->Image1.width());
    }
    Lm.setLeft(200);
    Lm.setTop(200);
    Lm.setForeColor(rgb(0, 0, 255));
    Lm.setBackColor(platform::qbColor(15));
    setBackColor(platform::qbColor(15));
    Lm.setToolTipText("");
    setLmText(lines);
    Lm.setVisible(true);
    setWidth(Lm.width() + 500);
    setHeight(Lm.height() + 900);
}

void A00_k::Form_Activate() {
    if (st_.AskMode == kTrue || st_.InfoMode == kTrue) return;
    if (std::exchange(listPlaced_, true)) return;
    // The screen the saved place lies on (the nearest one when it lies on none).
    const platform::ScreenArea screen = screenOf(*this, ctx_.backend.screens());
    // The lines as the list draws them, below the window's frame; where the backend draws no
    // list, the designed pitch of the lines.
    const int drawn = ctx_.backend.listHeight(Listコメント.font(), Listコメント.listCount());
    const int h = drawn > 0 ? drawn + frameHeightTwips : Listコメント.listCount() * kListLineHeight + 260;
    if (screen.height > h) {
        setHeight(h);
        setTop(screen.top + (screen.height - height()) / 2);
    } else {
        setHeight(screen.height);
        setTop(screen.top + 10);
    }
    const int listWidth = listWidthFor(st_.CurKey);
    Listコメント.setWidth(listWidth);
    setWidth(listWidth + 100);
    if (listWidth + left() > screen.right()) {
        setLeft(screen.right() - listWidth - 100);
        if (left() < screen.left + 1) setLeft(screen.left + 1);
    }
    // The designed pitch leaves S_COMM_0's list 100 twips to spare; lines as drawn have none.
    if (st_.CurKey == "S_COMM_0" && drawn == 0) setHeight(height() - 100);
    Form_Resize();
}

void A00_k::Form_Resize() {
    if (layout_ != Layout::List || resizing_) return;
    const platform::FlagGuard resizing(resizing_);
    // The window's inside: a list as tall as the window itself ran below it by the frame.
    Listコメント.setHeight(height() - frameHeightTwips);
}

void A00_k::Form_QueryUnload(int&, int) {
    if (layout_ != Layout::List) return;
    keepWindowPos(ctx_, *this);
}

void A00_k::Form_MouseUp(int, int, double, double) { Form_Click(); }

void A00_k::Form_Click() {
    if (st_.InfoMode == kTrue) unload();
}

void A00_k::Lm_Click() {
    if (st_.InfoMode == kTrue) unload();
}

void A00_k::Com_Click(int index) {
    st_.AskAnswer = index;
    unload();
}

void A00_k::Listコメント_MouseDown(int, int, double, double) {
    if (st_.AskMode != kTrue) unload();
}

}  // namespace pelko
