/*
 * Edits the five COM_RV keys, one block of commands per key, each command an option button with a
 * value label. The labels are the only store of values. loadBlock fills them from each key's start
 * text, the slider writes into the label of selected_, and コマンド書込 rebuilds all five key texts from
 * them, merging in what held_ kept from the parse. Commands listed in kFixedCommands are disabled
 * and show 0. showOnSlider raises selecting_ while it moves the slider, so sc_Change ignores that
 * move and writes only on the user's own changes.
 */
#include "editors/general/A03_COM_RV01_TO_COM_RV41.h"

#include <string>

#include "editors/framework/design_colors.h"
#include "editors/framework/fields.h"
#include "platform/forms/flag_guard.h"

namespace pelko {

using platform::rgb;

namespace {

constexpr std::array<std::string_view, kCmdBlocks> kBuiltinDefault{
    "0 3 3 3 3 3 3 3 3 3", "3 0 0 3 0 3 3 3 3 3", "3 3 3 3 0 3 0 0 3 0", "0 0 0 0 3 0 0 3 0 0", "0 3 3",
};
constexpr std::array<std::string_view, kCmdBlocks> kBlockKeys{
    "[COM_RV01]", "[COM_RV11]", "[COM_RV21]", "[COM_RV31]", "[COM_RV41]",
};
constexpr std::array<int, kCmdBlocks> kColumnLeft{480, 2160, 3840, 5520, 7200};
constexpr std::array<platform::Color, kCmdBlocks> kPanelBack{
    rgb(255, 255, 192), rgb(255, 192, 192), rgb(255, 224, 192), rgb(192, 255, 255), rgb(192, 192, 255),
};
// Commands whose value is always 0 (command numbers).
constexpr std::array<int, 17> kFixedCommands{1, 12, 13, 15, 25, 27, 28, 30, 31, 32, 33, 34, 36, 37, 39, 40, 41};
// The command preselected for each double-clicked key.
constexpr std::array<int, kCmdBlocks> kPreselect{1, 10, 20, 34, 41};

constexpr std::string_view kKeyDiagram[] = {
    "",
    "◎一般設定",
    "",
    "    コマンドごとの線色・タイプ等の変更指定（環境設定ファイルへの書出不可）",
    "    （ 1:左ドラッグのみ有効   2:右ドラッグのみ有効  3:左右ドラッグを有効 ）",
    "    （ 初期値は全て「3」）（「#」を削除して使用する）",
    "    ※(**)のコマンドは線色・タイプ等の変更指定が行えない。",
    "    ※文字・寸法コマンドは文字種等の変更指定になる。",
    "    ※文字・寸法コマンドに「4」を指定すると文字・寸法値の移動状態のとき",
    "    　左ドラッグで移動方向の指定になる。",
    "          AUTO,  線,   矩形,  円弧,  文字,   点,   寸法,  ２線,  中心線,連続線",
    "          (**)  ( 2)   ( 3)   ( 4)   ( 5)   ( 6)   ( 7)   ( 8)   ( 9)   (10)",
    "COM_RV01=   0     3      3      3      3      3      3      3      3      3   ",
    "          複線, ｺｰﾅｰ,  伸縮,  面取,  消去,  複写,  移動,  接線,  接円,  建具平面",
    "          (11)  (**)   (**)   (14)   (**)   (16)   (17)   (18)   (19)   (20)",
    "COM_RV11=   3     0      0      3      0      3      3      3      3      3   ",
    "          建具断面,立面,多角形,曲線,包絡,分割,図形,記号変形,ﾊﾟﾗﾒﾄﾘｯｸ変形,外部変形",
    "          (21)  (22)  (23)  (24) (**) (26) (**)   (**)      (29)        (**)",
    "COM_RV21=   3     3     3     3    0    3    0      0         3           0   ",
    "         測定, 登録選択図,選択,貼付,ハッチ, ﾃﾞｰﾀ整理,座標ﾌｧｲﾙ,接楕円,表計算,距離",
    "         (**)  (**)    (**)   (**)  (35)    (**)     (**)    (38)   (**)  (**)",
    "COM_RV31=  0     0       0      0     3       0        0       3      0     0 ",
    "         式計算,属性変更,ｿﾘｯﾄﾞ図形",
    "         (**)  (42)     (43)",
    "COM_RV41=  0     3        3     ",
    "",
    "",
};

}  // namespace

// index is 0-based while the table holds command numbers, so index 0 (command 1, AUTO) and index
// 11 (command 12) are fixed.
bool A03_COM_RV01_TO_COM_RV41::fixedCommand(int index) {
    for (int n : kFixedCommands)
        if (n == index + 1) return true;
    return false;
}

A03_COM_RV01_TO_COM_RV41::A03_COM_RV01_TO_COM_RV41(Context& ctx)
    : EditorForm(ctx, "A03_COM_RV01_TO_COM_RV41", "◎一般設定", 9000, 5360) {
    Label8.move(480, 105, 8000, 255);
    Label8.setCaption("コマンドごとの線色・タイプ等の変更指定（環境設定ファイルへの書出不可）");
    for (int k = 0; k < kCmdBlocks; ++k) {
        const auto i = static_cast<std::size_t>(k);
        // The last panel is 1440 high rather than 3480, as its block's default holds only three
        // commands.
        Lp[i].move(kColumnLeft[i], 420, 1600, k == kCmdBlocks - 1 ? 1440 : 3480);
        Lp[i].setBackColor(kPanelBack[i]);
        designKeyName(La[i], kColumnLeft[i], 500, 1600, 255, std::string(kBlockKeys[i]));
        La[i].setAlignment(platform::Alignment::Center);
        La[i].setBackColor(kPanelBack[i]);
    }
    for (int n = 0; n < kCmdCount; ++n) {
        const auto i = static_cast<std::size_t>(n);
        const int left = kColumnLeft[static_cast<std::size_t>(cmdBlockOf(n))] + 40;
        // The row within a column comes from n % 10: n = 23 lands at top 780 + 300 × 3 = 1680 in
        // its block's column.
        const int top = 780 + 300 * (n % 10);
        const bool fixed = fixedCommand(n);
        platform::OptionButton& b = Option1[i];
        b.move(left, top, 1000, 300);
        b.setGraphical(true);
        b.setBackColor(kGrey);
        b.setCaption(std::string(CmdBlockLabels[i].caption));
        b.setEnabled(!fixed);
        platform::Label& v = Label2[i];
        v.move(left + 1080, top, 405, 300);
        v.setBorder(true);
        v.setAlignment(platform::Alignment::Center);
        v.setFont({"MS UI Gothic", 11.25, true});
        v.setBackColor(kGrey);
        v.setCaption(fixed ? "0" : "3");
        v.setEnabled(!fixed);
        b.onMouseDown = [this, n](int, int, double, double) { Option1_MouseDown(n); };
    }
    // Selects index 1 (command 2), matching selected_'s initial value, since index 0 is fixed.
    Option1[1].setValue(true);

    sc.move(7200, 2205, 1600, 255);
    // The range is 0 to 3 by default; showOnSlider widens it to 4 for the two commands that accept
    // that value.
    sc.setRange(0, 3);
    sc.setValue(3);
    sc.setSmallChange(1);
    sc.setLargeChange(1);
    Cm解説.move(7200, 2700, 1600, 375);
    Cm編集終了[0].move(7200, 3075, 1600, 375);
    Cm編集終了[1].move(7200, 3450, 1600, 375);
    Label1.move(120, 4020, 8700, 740);
    Label1.setCaption(
        "\n0：無効　　　　1：左ドラッグのみ有効　　　　2：右ドラッグのみ有効\n"
        "3：左右ドラッグを有効　　　4：文字・寸法のみ有効（コメント参照）");
    Label1.setForeColor(platform::kWhite);
    Label1.setBackColor(kNoteBack);
    Label1.setAlignment(platform::Alignment::Center);
    Label1.setFont({"MS UI Gothic", 9.75, false});
    VS.move(120, 240, 135, 3555);
    useGridHeightBar(VS);
    List1.move(120, 5500, 735, 240);

    sc.onChange = [this] { sc_Change(); };
    sc.onScroll = [this] { sc_Scroll(); };
}

std::vector<int> A03_COM_RV01_TO_COM_RV41::keyRows() const {
    return {st_.EditRow[1], st_.EditRow[2], st_.EditRow[3], st_.EditRow[4], st_.EditRow[5]};
}

void A03_COM_RV01_TO_COM_RV41::loadBlock(int block) {
    parseKey([&] {
        const auto b = static_cast<std::size_t>(block);
        // Block b reads key row EditRow[b + 1] and its value EditValue[b + 1], so index 0 of these
        // arrays is not used by this form.
        HeldParse f(held_, st_.EditRow[b + 1], startText(st_.EditValue[b + 1], kBuiltinDefault[b]));
        // Stops at the text's end, so the labels of commands past a short text keep the captions
        // they already had.
        for (int i = cmdBlockFirst(block); i <= cmdBlockLast(block) && !f.atEnd(); ++i) {
            // An enabled command takes the token as its caption without any check, so whatever
            // text stands there is shown and later written back unchanged.
            std::string token = f.next();
            // A fixed command shows its 0 whatever the text holds at its place; another text
            // there stays as read, since nothing in the window can change it.
            if (Option1[static_cast<std::size_t>(i)].enabled())
                Label2[static_cast<std::size_t>(i)].setCaption(token);
            else if (token != "0")
                f.holdLast(Option1[static_cast<std::size_t>(i)]);
        }
    });
}

void A03_COM_RV01_TO_COM_RV41::loadFields() {
    load01();
    load02();
    load03();
    load04();
    load05();
    // KeyRow's offset from EditBaseRow picks the block; a row outside the five keys leaves the
    // selection as it stands.
    const int block = st_.KeyRow - st_.EditBaseRow;
    if (block < 0 || block >= kCmdBlocks) return;
    // kPreselect holds 0-based indices, so block 1 gives 10, which is command 11. Each entry is
    // the first command in its block that fixedCommand leaves editable; for example, block 3 gives
    // 34 (command 35), just past the fixed commands 31 to 34.
    const int index = kPreselect[static_cast<std::size_t>(block)];
    Option1[static_cast<std::size_t>(index)].setValue(true);
    selected_ = index;
    showOnSlider(index);
}

// sc_Change selects ShowRow, so after a slider change the row shown is the key row the window was
// opened on.
void A03_COM_RV01_TO_COM_RV41::afterLoad() { st_.ShowRow = st_.KeyRow; }

void A03_COM_RV01_TO_COM_RV41::showOnSlider(int index) {
    // Selecting a command never changes its value: the slider follows the label, and the
    // label is not written back while the slider moves here.
    const platform::FlagGuard selecting(selecting_);
    // Indices 4 and 6 are commands 5 and 7, the text and dimension commands, which the key diagram
    // alone allows the value 4.
    sc.setMax(index == 4 || index == 6 ? 4 : 3);
    const auto n = captionNumber(Label2[static_cast<std::size_t>(index)].caption());
    // A caption that is not a number, or lies outside the slider's range, leaves the slider where
    // it was.
    if (n && sc.inRange(static_cast<int>(*n))) sc.setValue(static_cast<int>(*n));
}

void A03_COM_RV01_TO_COM_RV41::Option1_MouseDown(int index) {
    const auto i = static_cast<std::size_t>(index);
    if (!Option1[i].enabled()) return;
    moveFocusToSink();
    Option1[i].setValue(true);
    selected_ = index;
    // Selects the row of the command's own key, found from its block's offset to EditBaseRow.
    selectRow(st_.EditBaseRow + cmdBlockOf(index));
    showOnSlider(index);
}

void A03_COM_RV01_TO_COM_RV41::sc_Change() {
    if (st_.LoadingFlag == kTrue || selecting_) return;
    Label2[static_cast<std::size_t>(selected_)].setCaption(std::to_string(sc.value()));
    selectRow(st_.ShowRow);
    コマンド書込();
}

void A03_COM_RV01_TO_COM_RV41::コマンド書込() {
    std::vector<std::pair<int, std::string>> rows;
    for (int block = 0; block < kCmdBlocks; ++block) {
        std::vector<std::string> fields;
        for (int i = cmdBlockFirst(block); i <= cmdBlockLast(block); ++i)
            fields.push_back(Label2[static_cast<std::size_t>(i)].caption());
        const auto b = static_cast<std::size_t>(block) + 1;
        // EditValue[b] is kept in step with the written text; held_.join puts back any tokens kept
        // for fixed commands.
        st_.EditValue[b] = held_.join(st_.EditRow[b], fields);
        rows.emplace_back(st_.EditRow[b], st_.EditValue[b]);
    }
    writeKeys(rows);
}

KeyDiagram A03_COM_RV01_TO_COM_RV41::keyDiagram() const { return kKeyDiagram; }

}  // namespace pelko
