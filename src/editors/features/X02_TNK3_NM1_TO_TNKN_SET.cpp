/*
 * Edits three consecutive key rows from EditRow[1]: the two bracket names in Ts and the eight
 * comma-separated TNKN_SET texts in Tu. loadFields fills the boxes from EditValue[1..3] or the
 * defaults below, holding any text too long for its box. Each edit passes through limitText, which
 * cuts it to its byte limit and checks it as free text, and then writes live. コマンド書込 joins the Tu
 * texts with "," and writes all three rows together. A name edit also retitles the two frames of
 * its building, and hovering over a name box or Frame5 can select the matching row.
 */
#include "editors/features/X02_TNK3_NM1_TO_TNKN_SET.h"

#include <string>

#include "editors/framework/fields.h"
#include "platform/forms/flag_guard.h"
#include "platform/text/cp932.h"

namespace pelko {

namespace text = platform::text;

namespace {

constexpr std::string_view kCaption = "◎天空図関係の設定（環境設定ファイルへの書出は行われない）";
constexpr std::string_view kDefaultName1 = "基準建物用";
constexpr std::string_view kDefaultName2 = "計画建物用";
constexpr std::string_view kDefaultTexts = "{,},(,),[,],<,>";
// Byte limits in Shift-JIS: 20 bytes is ten double-byte characters. kTexts must equal the eight Tu
// boxes, since their Change handlers are bound by this count.
constexpr std::size_t kNameBytes = 20;
constexpr std::size_t kTextBytes = 6;
constexpr int kTexts = 8;

constexpr std::string_view kHintName = "(環境設定ファイルでのみ設定可)　漢字10文字(20バイト)以内";
constexpr std::string_view kHintText = "(環境設定ファイルでのみ設定可)　6バイト以内";

// Returned by keyDiagram; the sample TNKN_SET line lists the eight texts in the order the Tu boxes
// take them.
constexpr std::string_view kKeyDiagram[] = {
    "",
    "◎天空図関係の設定（環境設定ファイルへの書出は行われない）",
    "",
    " 【基準建物用】三斜計算の【】内の文字指定(環境設定ファイルでのみ設定可)",
    "                    「TNK3_NM1=」の後の文字は漢字10文字(20バイト)以内",
    "TNK3_NM1=基準建物用",
    "",
    " 《計画建物用》三斜計算の《》内の文字指定(環境設定ファイルでのみ設定可)",
    "                    「TNK3_NM2=」の後の文字は漢字10文字(20バイト)以内",
    "TNK3_NM2=計画建物用",
    "",
    "  建物位置番号、三角形番号の前後に追加する文字(環境設定ファイルでのみ設定可)",
    " 「TNKN_SET=」の後に半角カンマ「,」で区切って6バイト以内で記述する",
    "",
    "        【基準建物用】建物位置確認表の建物位置番号の前に追加する文字",
    "         |【基準建物用】建物位置確認表の建物位置番号の後に追加する文字",
    "         | |《計画建物用》建物位置確認表の建物位置番号の前に追加する文字",
    "         | | |《計画建物用》建物位置確認表の建物位置番号の後に追加する文字",
    "         | | | |",
    "         | | | |【基準建物用】三斜計算の三角形番号の前に追加する文字",
    "         | | | | |【基準建物用】三斜計算の三角形番号の後に追加する文字",
    "         | | | | | |《計画建物用》三斜計算の三角形番号の前に追加する文字",
    "         | | | | | | |《計画建物用》三斜計算の三角形番号の後に追加する文字",
    "         | | | | | | | |",
    "TNKN_SET={,},(,),[,],<,>",
    "",
    "        最大番号が99以下であれば下記の設定により、",
    "        建物位置番号が□内数値または○内数値になる。",
    "TNKN_SET=□^w,,○^w,,[,],<,>",
    "",
    "",
};

// One font for both the name boxes and the eight text boxes.
const platform::Font kBoxFont{"ＭＳ ゴシック", 11.25, false};

}  // namespace

X02_TNK3_NM1_TO_TNKN_SET::X02_TNK3_NM1_TO_TNKN_SET(Context& ctx)
    : EditorForm(ctx, "X02_TNK3_NM1_TO_TNKN_SET", std::string(kCaption), 6600, 5500) {
    auto title = [](platform::Label& label, int left, int top, int width, std::string_view caption) {
        label.move(left, top, width, 255);
        label.setAlignment(platform::Alignment::Right);
        label.setCaption(std::string(caption));
    };
    title(L1[0], 50, 240, 2400, "三斜計算の【】内の文字指定：");
    title(L1[1], 50, 600, 2400, "三斜計算の《》内の文字指定：");
    for (std::size_t i = 0; i < Ts.size(); ++i) {
        // Ts[0] sits at top 120 and Ts[1] at 480, each level with its L1 title at 240 and 600.
        Ts[i].move(2430, 120 + static_cast<int>(i) * 360, 2750, 330);
        Ts[i].setFont(kBoxFont);
    }
    designKeyName(La[0], 5280, 240, 1160, 255, "[TNK3_NM1]");
    designKeyName(La[1], 5280, 600, 1160, 255, "[TNK3_NM2]");
    designKeyName(Frame5, 120, 900, 6300, 3360, "[TNKN_SET]");

    // The frames follow the TNKN_SET order: the position table (reference, planned), then the
    // triangle numbers (reference, planned). So Tu[2f] is frame f's "before" text and Tu[2f+1] its
    // "after" text, and each Tu index equals its place in the key.
    platform::Frame* frames[] = {&Frame1, &Frame2, &Frame3, &Frame4};
    constexpr std::string_view kFrameCaptions[] = {"【基準建物用】", "《計画建物用》", "【基準建物用】", "《計画建物用》"};
    platform::Label* frameTitles[] = {&Label11, &Label12, &Label13, &Label14};
    constexpr std::string_view kFrameTitles[] = {"建物位置確認表の建物位置番号の", "建物位置確認表の建物位置番号の",
                                                 "三斜計算の三角形番号の", "三斜計算の三角形番号の"};
    platform::Label* boxTitles[] = {&Label2, &Label3, &Label5, &Label6, &Label7, &Label8, &Label9, &Label10};
    for (std::size_t f = 0; f < 4; ++f) {
        platform::Frame& frame = *frames[f];
        frame.setContainer(&Frame5);
        // This lays the frames out two by two: f=0 at (120,300), f=1 at (3200,300), f=2 at
        // (120,1860) and f=3 at (3200,1860).
        frame.move(f % 2 == 0 ? 120 : 3200, f < 2 ? 300 : 1860, 3000, 1400);
        frame.setCaption(std::string(kFrameCaptions[f]));
        platform::Label& frameTitle = *frameTitles[f];
        frameTitle.setContainer(&frame);
        frameTitle.move(f < 2 ? 100 : 200, 300, 2800, 255);
        frameTitle.setCaption(std::string(kFrameTitles[f]));
        for (std::size_t k = 0; k < 2; ++k) {
            platform::TextBox& box = Tu[2 * f + k];
            box.setContainer(&frame);
            box.move(1840, k == 0 ? 600 : 930, 800, 330);
            box.setFont(kBoxFont);
            platform::Label& boxTitle = *boxTitles[2 * f + k];
            boxTitle.setContainer(&frame);
            boxTitle.move(120, k == 1 ? 1040 : f == 0 ? 720 : 700, 1680, 255);
            boxTitle.setAlignment(platform::Alignment::Right);
            boxTitle.setCaption(k == 0 ? "前に追加する文字：" : "後に追加する文字：");
        }
    }

    Cm解説.move(1800, 4365, 1500, 375);
    Cm編集終了[0].move(3300, 4365, 1500, 375);
    Cm編集終了[1].move(4800, 4365, 1500, 375);
    StBar.move(0, 4845, 6510, 255);
    List1.setVisible(false);
    setFocusSink(nullptr);
    useStatusBar(StBar);
    useHoverArming();

    // A "," would split TNKN_SET on the next read; the names refuse it as well.
    const auto hint = [this](std::string_view why) { showHint(why); };
    // Reserved to the box count, so neither vector reallocates while it is filled. names_[i] pairs
    // with Ts[i] and texts_[i] with Tu[i].
    names_.reserve(Ts.size());
    for (platform::TextBox& box : Ts) names_.emplace_back(box, ",", hint);
    texts_.reserve(Tu.size());
    for (platform::TextBox& box : Tu) texts_.emplace_back(box, ",", hint);

    // i is captured by value, so each box's lambda keeps its own index.
    for (int i = 0; i < 2; ++i) {
        const std::size_t u = static_cast<std::size_t>(i);
        Ts[u].onChange = [this, i] { Ts_Change(i); };
        Ts[u].onMouseMove = [this, i](int, int, double, double) { Ts_MouseMove(i); };
        L1[u].onMouseMove = [this](int, int, double, double) { L1_MouseMove(); };
        La[u].onClick = [this, i] { La_Click(i); };
    }
    for (int i = 0; i < kTexts; ++i) Tu[static_cast<std::size_t>(i)].onChange = [this, i] { Tu_Change(i); };
    // All four inner frames share one handler, which shows the text hint and arms hovering.
    for (platform::Frame* frame : frames) frame->onMouseMove = [this](int, int, double, double) { Frame_MouseMove(); };
    Frame5.onMouseMove = [this](int, int, double, double) { Frame5_MouseMove(); };
}

void X02_TNK3_NM1_TO_TNKN_SET::loadFields() {
    // A text longer than its box holds shows cut to the box and stays as read until the
    // user edits that box.
    const int r = st_.EditRow[1];
    for (std::size_t i = 0; i < Ts.size(); ++i) {
        // Ts[0] falls back to the reference-building name and Ts[1] to the planned one; the names
        // are on rows r and r+1.
        const std::string name = startText(st_.EditValue[1 + i], i == 0 ? kDefaultName1 : kDefaultName2);
        if (text::sjisLength(name) > kNameBytes) held_.holdKey(r + static_cast<int>(i), name, Ts[i]);
        Ts[i].setText(name);
    }
    // Eight texts cut at ","; what follows the eighth is dropped, boxes not reached stay empty.
    HeldParse f(held_, r + 2, startText(st_.EditValue[3], kDefaultTexts), ',');
    for (platform::TextBox& box : Tu) {
        box.setText(f.next());
        if (text::sjisLength(f.last()) > kTextBytes) f.holdLast(box);
        if (f.atEnd()) break;
    }
}

void X02_TNK3_NM1_TO_TNKN_SET::コマンド書込() {
    // Texts are taken as the next reading takes them, so that the keys read back as written:
    // a value loses the blanks at its ends, and each text after a "," its leading blanks.
    const int r = st_.EditRow[1];
    // Tu[0] keeps its leading blanks here, since trimBlanks on the whole string drops them later.
    // For example, boxes "a" and " b" join as "a,b".
    std::string joined = held_.field(r + 2, 0, Tu[0].text());
    for (std::size_t i = 1; i < Tu.size(); ++i)
        joined += "," + held_.field(r + 2, static_cast<int>(i), trimLeadingBlanks(Tu[i].text()));
    st_.EditValue[1] = held_.keyText(r, trimBlanks(Ts[0].text()));
    st_.EditValue[2] = held_.keyText(r + 1, trimBlanks(Ts[1].text()));
    st_.EditValue[3] = trimBlanks(joined);
    writeKeysShowingKeyRow({{r, st_.EditValue[1]}, {r + 1, st_.EditValue[2]}, {r + 2, st_.EditValue[3]}});
}

// offset 0 or 1 focuses the matching name box; the TNKN_SET row, or any other row, focuses the
// first text box.
void X02_TNK3_NM1_TO_TNKN_SET::firstActivated() {
    const int offset = st_.KeyRow - st_.EditRow[1];
    if (offset == 0 || offset == 1) Ts[static_cast<std::size_t>(offset)].setFocus();
    else Tu[0].setFocus();
}

// While the cut is made, SetGuard is set, so the Change event that setText raises returns false at
// once instead of running the check twice. The caret goes to the end, counted in characters rather
// than bytes.
bool X02_TNK3_NM1_TO_TNKN_SET::limitText(platform::TextBox& box, FreeText& check, std::size_t maxBytes) {
    if (st_.SetGuard == kTrue) return false;
    if (text::sjisLength(box.text()) > maxBytes) {
        platform::FlagGuard guard(st_.SetGuard);
        box.setText(text::sjisLeft(box.text(), maxBytes));
        box.setSelStart(static_cast<int>(text::charCount(box.text())));
    }
    return check.accept(loading());
}

void X02_TNK3_NM1_TO_TNKN_SET::Ts_Change(int index) {
    const std::size_t i = static_cast<std::size_t>(index);
    if (!limitText(Ts[i], names_[i], kNameBytes)) return;
    const std::string& name = Ts[i].text();
    // Name 0 retitles frames 1 and 3 in 【】, and name 1 retitles frames 2 and 4 in 《》, matching the
    // fixed captions set in the constructor.
    if (index == 0) {
        Frame1.setCaption("【" + name + "】");
        Frame3.setCaption("【" + name + "】");
    } else {
        Frame2.setCaption("《" + name + "》");
        Frame4.setCaption("《" + name + "》");
    }
    liveWrite(Focus::Keep);
}

void X02_TNK3_NM1_TO_TNKN_SET::Tu_Change(int index) {
    const std::size_t i = static_cast<std::size_t>(index);
    if (!limitText(Tu[i], texts_[i], kTextBytes)) return;
    liveWrite(Focus::Keep);
}

// The hint shows on every move, while the name's row, EditRow[1] + index, is selected only when
// takeHover() allows it.
void X02_TNK3_NM1_TO_TNKN_SET::Ts_MouseMove(int index) {
    showHint(kHintName);
    if (takeHover()) selectRow(st_.EditRow[1] + index);
}

void X02_TNK3_NM1_TO_TNKN_SET::L1_MouseMove() { showHint(kHintName); }

void X02_TNK3_NM1_TO_TNKN_SET::La_Click(int index) { selectRow(st_.EditRow[1] + index); }

// An inner frame only shows the hint and arms hovering; it selects no row itself.
void X02_TNK3_NM1_TO_TNKN_SET::Frame_MouseMove() {
    showHint(kHintText);
    st_.HoverArmed = kTrue;
}

void X02_TNK3_NM1_TO_TNKN_SET::Frame5_MouseMove() {
    // Frame5 stands for the TNKN_SET row, the third of the three.
    if (takeHover()) selectRow(st_.EditRow[1] + 2);
}

KeyDiagram X02_TNK3_NM1_TO_TNKN_SET::keyDiagram() const { return kKeyDiagram; }

}  // namespace pelko
