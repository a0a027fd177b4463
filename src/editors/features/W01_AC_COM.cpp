/*
 * Edits the AC_COM key, which has eight fields: a clock-menu mode on the slider Hcs, shown in Lcs;
 * two R, G, B trios held as label texts in Lc and Ls; and one clock flag in Chクロック. The OpC
 * buttons choose a trio. The HSc bars then follow that trio's labels, and moving a bar rewrites
 * its label and the key. ListSMP shows the explanation lines in the chosen colour on a grey ground
 * set by HSb, and that grey never reaches the key. SetGuard and choosing_ stop the bar updates
 * made while choosing from writing back, and pick_ handles taking a colour from the screen.
 */
#include "editors/features/W01_AC_COM.h"

#include <algorithm>
#include <string>

#include "editors/framework/design_colors.h"
#include "editors/framework/fields.h"
#include "editors/linetype_colour/color_row.h"
#include "platform/forms/flag_guard.h"

namespace pelko {

using platform::rgb;

namespace {

// Field 0 is the mode, fields 1 to 3 and 4 to 6 are the two trios, and field 7 is the clock flag.
// loadFields also seeds the trio labels from fields 1 to 6.
constexpr std::string_view kBuiltinDefault = "0 240 240 240 80 80 80 0";
constexpr std::string_view kCaption = "◎標準クロックメニューをAUTOモードクロックメニューにする";

// This is indexed by the mode, 0 to 2, which is the range designSlider gives Hcs.
constexpr std::string_view kModeTexts[] = {
    "無設定",
    "「□標準クロックメニューをAUTOモードクロックメニューにする」の切り替えチェックボックスを基本設定一般（２）に表示する",
    "標準クロックメニューをAUTOモードクロックメニューにする",
};
// Each caption breaks over two lines at the embedded "\r\n".
constexpr DigitCaptions kClockCaptions{"1　クロックメニューの\r\n　「戻る」「進む」を使用しない",
                                       "0　クロックメニューの\r\n　「戻る」「進む」を使用する"};

constexpr int kDesignMode = 1;
constexpr int kDesignGround = 120;

constexpr std::string_view kHintList = "サンプル表示エリア。コメントを表示しています。";
constexpr std::string_view kHintGround = "背景色スクロールバーは設定とは関係なく シミュレーション用 です。";
constexpr std::string_view kHintClock = "環境設定ファイルのみで設定できる。　環境設定ファイルへの書出しは行わない。";

constexpr std::string_view kListLines[] = {
    "",
    "",
    "◎標準クロックメニューをAUTOモードクロックメニューにする",
    "",
    "   ①標準クロックメニューの設定",
    "     0 : 無設定",
    "     1 : 「□標準クロックメニューをAUTOモードクロックメニューにする」",
    "         の切り替えチェックボックスを基本設定一般（２）に表示する",
    "     2 : 標準クロックメニューをAUTOモードクロックメニューにする",
    "      (1または2を指定するとレイヤバーの非表示・表示のみレイヤの文字色が設定色)",
    "          ｜ ",
    "          ｜  レイヤバーの非表示レイヤ文字色設定(0～255)",
    "          ｜②（赤色要素）",
    "          ｜     ｜ ",
    "          ｜     ｜③（緑色要素）",
    "          ｜     ｜     ｜",
    "          ｜     ｜     ｜④（青色要素）",
    "          ｜     ｜     ｜     ｜",
    "          ｜     ｜     ｜     ｜レイヤバーの表示のみレイヤ文字色設定(0～255)",
    "          ｜     ｜     ｜     ｜⑤（赤色要素）",
    "          ｜     ｜     ｜     ｜     ｜",
    "          ｜     ｜     ｜     ｜     ｜⑥（緑色要素）",
    "          ｜     ｜     ｜     ｜     ｜     ｜",
    "          ｜     ｜     ｜     ｜     ｜     ｜⑦（青色要素）",
    "          ｜     ｜     ｜     ｜     ｜     ｜     ｜",
    "          ｜     ｜     ｜     ｜     ｜     ｜     ｜",
    "          ↓     ↓     ↓     ↓     ↓     ↓     ↓",
    "AC_COM =   0    240    240    240     80     80     80    0",
    "                                                         ↑",
    "                                                         ⑧",
    "                                   クロックメニューの「戻る」「進む」の使用",
    "                                     （0:使用する　1:使用しない）",
    "                                     環境設定ファイルのみで設定できる。",
    "                                     環境設定ファイルへの書出しは行わない。",
    "",
};

const platform::Font kGothic9{"ＭＳ ゴシック", 9, false};
// These lefts are shared by the Lc and Ls trios, one per R, G and B. kBarTops gives the tops of
// the three bars, which line up with the colour letters.
constexpr int kTrioLefts[] = {120, 1275, 2430};
constexpr int kBarTops[] = {1875, 2190, 2505};

}  // namespace

W01_AC_COM::W01_AC_COM(Context& ctx) : EditorForm(ctx, "W01_AC_COM", std::string(kCaption), 7940, 7600) {
    designKeyName(Frame2, 120, 120, 7600, 2895, "[AC_COM]");
    for (platform::OptionButton& o : OpC) o.setContainer(&Frame2);
    designRowButton(OpC[0], 120, 360, 3450, 350, "レイヤバーの非表示レイヤ文字色設定", "");
    designRowButton(OpC[1], 120, 1080, 3450, 350, "レイヤバーの表示のみレイヤ文字色設定", "");
    OpC[0].setValue(true);
    for (std::size_t k = 0; k < 3; ++k) {
        Lc[k].setContainer(&Frame2);
        designRowLabel(Lc[k], kTrioLefts[k], 720, 1155, 300, "", kLightGrey);
        Ls[k].setContainer(&Frame2);
        designRowLabel(Ls[k], kTrioLefts[k], 1440, 1155, 300, "", kLightGrey);
    }
    for (platform::Label* l : {&Lr, &Label1, &Label2}) l->setContainer(&Frame2);
    designColorLetters(Lr, Label1, Label2);
    Lr.move(120, 1800, 360, 255);
    Label1.move(120, 2115, 360, 255);
    Label2.move(120, 2430, 360, 255);
    for (std::size_t k = 0; k < 3; ++k) {
        HSc[k].setContainer(&Frame2);
        designColorBar(HSc[k], 600, kBarTops[k], 3000, 200, 10);
    }
    Coget.setContainer(&Frame2);
    designColorPickButton(Coget, 3720, 2340, 1200, 375, "画面上のマウス位置の色を取得");
    Frame1.setContainer(&Frame2);
    Frame1.move(3720, 900, 3740, 1335);
    Frame1.setCaption("標準クロックメニューの設定");
    // The list names its element type because the three controls are of different types.
    for (platform::Control* c : std::initializer_list<platform::Control*>{&Hcs, &Lcs, &Lcs2}) c->setContainer(&Frame1);
    Hcs.move(240, 240, 500, 300);
    designSlider(Hcs, 0, 2, 1, kDesignMode);
    Lcs.move(840, 240, 540, 300);
    Lcs.setBorder(true);
    Lcs.setAlignment(platform::Alignment::Center);
    Lcs.setFont({"ＭＳ ゴシック", 11.25, false});
    Lcs2.move(105, 600, 3500, 705);
    Lcs2.setWordWrap(true);
    Label4.setContainer(&Frame2);
    Label4.move(3645, 200, 3900, 600);
    Label4.setTransparent(true);
    Chクロック.setContainer(&Frame2);
    Chクロック.move(3800, 280, 3700, 420);
    Chクロック.setFont(kGothic9);
    Chクロック.setCaption(std::string(kClockCaptions.off));
    for (platform::CommandButton& b : Cm編集終了) b.setContainer(&Frame2);
    Cm編集終了[0].move(5100, 2340, 1160, 375);
    Cm編集終了[1].move(6255, 2340, 1160, 375);
    // The explanation is shown in ListSMP, so the usual explanation button and list are hidden.
    Cm解説.setVisible(false);
    List1.setVisible(false);
    ListSMP.move(120, 3120, 7600, 3300);
    ListSMP.setFont(kGothic9);
    setFocusSink(&ListSMP);
    Frame3.move(120, 6480, 5000, 400);
    Frame3.setBorder(false);
    Label3.setContainer(&Frame3);
    HSb.setContainer(&Frame3);
    Label3.move(120, 60, 840, 255);
    Label3.setCaption("背景色：");
    HSb.move(1000, 80, 3600, 200);
    designSlider(HSb, 0, 255, 16, kDesignGround);
    StBar.move(0, 6960, 7940, 255);
    useStatusBar(StBar);

    // onScroll reaches the same handlers as onChange, because HSc_Scroll and HSb_Scroll forward to
    // the change handlers.
    Hcs.onChange = [this] { Hcs_Change(); };
    for (int k = 0; k < 2; ++k) {
        OpC[static_cast<std::size_t>(k)].onClick = [this, k] { OpC_Click(k); };
        OpC[static_cast<std::size_t>(k)].onMouseDown = [this, k](int, int, double, double) { OpC_MouseDown(k); };
    }
    for (int k = 0; k < 3; ++k) {
        HSc[static_cast<std::size_t>(k)].onChange = [this, k] { HSc_Change(k); };
        HSc[static_cast<std::size_t>(k)].onScroll = [this, k] { HSc_Scroll(k); };
    }
    HSb.onChange = [this] { HSb_Change(); };
    HSb.onScroll = [this] { HSb_Scroll(); };
    Chクロック.onClick = [this] { Chクロック_Click(); };
    setHoverHint(ListSMP, std::string(kHintList));
    setHoverHint(Frame3, std::string(kHintGround));
    setHoverHint(Label4, std::string(kHintClock));
}

void W01_AC_COM::loadFields() {
    fillSampleList(ListSMP, kListLines);
    // Fields the start text does not reach keep the default's texts: no field is ever
    // written empty. A field a control refuses stays as read, and the later ones are read.
    const std::vector<std::string> defaults = valueFields(kBuiltinDefault);
    for (std::size_t k = 0; k < 3; ++k) {
        Lc[k].setCaption(defaults[1 + k]);
        Ls[k].setCaption(defaults[4 + k]);
    }
    parseKey([&] {
        HeldParse f(held_, st_.EditRow[1], startText(st_.EditValue[1], kBuiltinDefault));
        f.bar(Hcs, &Lcs);
        if (f.atEnd()) return;
        // Lc is read before Ls, which matches fields 1 to 3 and then 4 to 6.
        for (auto* labels : {&Lc, &Ls})
            for (platform::Label& l : *labels) {
                l.setCaption(f.next());
                if (f.atEnd()) return;
            }
        // The last field is the token before the next blank; what follows is ignored.
        f.box(Chクロック);
    });
    // After the parse, the mode text, the clock caption and the grey ground are shown and the
    // composed row is written. Choosing trio 0 then moves the bars to its labels.
    showMode();
    showDigitCaption(Chクロック, kClockCaptions);
    HSb_Change();
    コマンド書込();
    st_.SelIndex = 0;
    OpC_Click(0);
}

void W01_AC_COM::showMode() {
    // A held mode keeps its read text in Lcs and gets no description, because kModeTexts covers
    // only 0 to 2.
    if (modeAsRead()) {
        Lcs2.setCaption("");
        return;
    }
    const int mode = Hcs.value();
    Lcs.setCaption(std::to_string(mode));
    Lcs2.setCaption(std::string(kModeTexts[static_cast<std::size_t>(mode)]));
}

void W01_AC_COM::コマンド書込() {
    // Field 0 comes from Lcs, so a mode held as read is written back unchanged.
    std::vector<std::string> fields{Lcs.caption()};
    for (const platform::Label& l : Lc) fields.push_back(l.caption());
    for (const platform::Label& l : Ls) fields.push_back(l.caption());
    fields.push_back(boxValue(Chクロック));
    st_.EditValue[1] = held_.join(st_.EditRow[1], fields);
    writeKey(st_.EditRow[1], st_.EditValue[1]);
}

void W01_AC_COM::色文字() {
    // The colour comes from the label texts, not the bars, so it matches what the key holds.
    const auto& labels = trio();
    ListSMP.setForeColor(rgb(labelByte(labels[0].caption()), labelByte(labels[1].caption()), labelByte(labels[2].caption())));
}

void W01_AC_COM::Hcs_Change() {
    // While SetGuard is set the change is ignored. During loading the mode is shown but not
    // written.
    if (st_.SetGuard == kTrue) return;
    showMode();
    if (!loading()) コマンド書込();
}

void W01_AC_COM::OpC_Click(int index) {
    platform::FlagGuard guard(st_.SetGuard);
    st_.SelIndex = index;
    // Only the chosen trio's labels take kChosenBack.
    for (platform::Label& l : Lc) l.setBackColor(index == 0 ? kChosenBack : kLightGrey);
    for (platform::Label& l : Ls) l.setBackColor(index == 1 ? kChosenBack : kLightGrey);
    // The bars show the chosen trio; a number outside 0..255 is shown at the nearest end.
    // Choosing never rewrites a label: "080" or "300" stays as read until its bar moves.
    {
        // choosing_ is raised only while the bars are set, so HSc_Change leaves the labels' texts
        // alone.
        const platform::FlagGuard choosing(choosing_);
        for (std::size_t k = 0; k < 3; ++k) HSc[k].setValue(labelByte(trio()[k].caption()));
    }
    色文字();
}

void W01_AC_COM::OpC_MouseDown(int) { ListSMP.setFocus(); }

void W01_AC_COM::HSc_Change(int index) {
    if (choosing_) return;
    // The bar's integer replaces any text kept as read; for example, "080" becomes "80" once its
    // bar moves.
    trio()[static_cast<std::size_t>(index)].setCaption(std::to_string(HSc[static_cast<std::size_t>(index)].value()));
    色文字();
    コマンド書込();
}

// The grey level 0 to 255 serves as the ground for all three channels and is never written to the
// key.
void W01_AC_COM::HSb_Change() {
    const int v = HSb.value();
    ListSMP.setBackColor(rgb(v, v, v));
}

void W01_AC_COM::Chクロック_Click() {
    showDigitCaption(Chクロック, kClockCaptions);
    liveWrite();
}

// Mouse presses on the form and closing the window are passed on to pick_.
void W01_AC_COM::Form_MouseDown(int, int, double, double) { pick_.Form_MouseDown(); }

void W01_AC_COM::Form_Unload(int&) { pick_.windowClosing(); }

}  // namespace pelko
