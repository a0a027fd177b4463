/*
 * Edits the nine fields of S_COMM_7. Two of those fields pack two checkboxes each, as a tens digit
 * and a ones digit. Three sliders with value labels hold the continuous-button times. loadFields
 * reads the stored value or the default field by field, splitting the two-digit fields across
 * their box pairs. コマンド書込 rebuilds the same nine fields, joining each pair tens first, and writes
 * the row. Hover hints mark the options that kKeyDiagram says can be set only in the settings
 * file.
 */
#include "editors/general/A10_S_COMM_7.h"

#include <string>
#include <utility>

#include "editors/framework/fields.h"

namespace pelko {

namespace {

// In order: name display, the attribute/scale pair, dimension display, the three slider times 50,
// 100 and 20, separator spaces 1, division method, and the combined-list/file-kind pair.
constexpr std::string_view kBuiltinDefault = "0    0    0   50  100   20    1    0    0";

// On caption first, off caption second. Each caption's leading digit is the value written for its
// box.
constexpr DigitCaptions kNameShown{"1　ステータスバーにレイヤグループ名を表示", "0　ステータスバーにレイヤグループ名を非表示"};
constexpr DigitCaptions kAttributes{"1　複写コマンド選択時の作図属性を 元 レイヤ・元線種に戻さない",
                                    "0　複写コマンド選択時の作図属性を 元 レイヤ・元線種に戻す"};
constexpr DigitCaptions kScale{"1　貼り付け、座標ファイル、登録選択図形コマンド選択時の倍率をクリアーする",
                               "0　貼り付け、座標ファイル、登録選択図形コマンド選択時の倍率をクリアーしない"};
constexpr DigitCaptions kDimension{"1　線コマンド等の終点指示のときステータスバーの寸法を表示しない",
                                   "0　線コマンド等の終点指示のときステータスバーの寸法を表示する"};
constexpr DigitCaptions kSeparator{"1　２．５Ｄのデータ区切り( , )の前後にスペースを追加する",
                                   "0　２．５Ｄのデータ区切り( , )の前後にスペースを追加しない"};
constexpr DigitCaptions kDivision{
    "1　分割コマンドの分割数に「-10.5」等を入力した場合の比例分割方法　次の分割距離が前の距離の「0.5」",
    "0　分割コマンドの分割数に「-10.5」等を入力した場合の比例分割方法　最後の分割距離が最初の距離の「0.5」"};
constexpr DigitCaptions kCombinedList{"1　図形のリスト表示をJwk と Jws の同時表示にする",
                                      "0　図形のリスト表示をJwk と Jws の同時表示にしない"};
constexpr DigitCaptions kFigureKind{"1　図形ファイルの種類指定　Jws  Jww(WIN版用)図形ファイル",
                                    "0　図形ファイルの種類指定　Jwk  Jwc(DOS版用)図形ファイル"};

// kHintNameShown is offered only while Ch名表示 is checked. The other two hints are fixed texts.
constexpr const char* kHintNameShown =
    "※表示画面の横幅が小さいときはステータスバーのメッセ－ジが一部表示されないことがある";
constexpr const char* kHintFileOnly = "環境設定ファイルでのみ指定可";
constexpr const char* kHintDimension =
    "ステータスバーの表示がチカチカするとき「1」にする　（環境設定ファイルでのみ指定可）";

// Returned unchanged by keyDiagram. The two arrows under the sample line point at fields eight and
// nine.
constexpr std::string_view kKeyDiagram[] = {
    "",
    "◎一般設定",
    "",
    "    ①ステータスバーにレイヤグループ名の表示（0:非表示 1:表示）",
    "      ※表示画面の横幅が小さいときはステータスバーのメッセ－ジが",
    "      　一部表示されないことがある。",
    "             ｜",
    "             ｜②一の位：貼り付け、座標ファイル、登録選択図形",
    "             ｜コマンド選択時の倍率をクリアーする指定",
    "             ｜　十の位：複写コマンド選択時の作図属性を 元 レイヤ・元線種",
    "             ｜に戻す",
    "             ｜（0:クリアーしない  1:クリアーする）",
    "             ｜（環境設定ファイルでのみ指定可）",
    "             ｜   ｜",
    "             ｜   ｜③線コマンド等の終点指示のときステータスバーの",
    "             ｜   ｜寸法の表示（0:表示する 1:表示しない）",
    "             ｜   ｜（ステータスバーの表示がチカチカするとき「1」にする）",
    "             ｜   ｜（環境設定ファイルでのみ指定可）",
    "             ｜   ｜   ｜",
    "             ｜   ｜   ｜④(複線)[連続]ボタン右クリックによる",
    "             ｜   ｜   ｜連続１回の最小時間　標準 = 50(10～1000)",
    "             ｜   ｜   ｜（環境設定ファイルでのみ指定可）",
    "             ｜   ｜   ｜   ｜",
    "             ｜   ｜   ｜   ｜⑤(複写・移動)[連続]ボタン右クリックによる",
    "             ｜   ｜   ｜   ｜連続１回の最小時間　標準 = 50(10～1000)",
    "             ｜   ｜   ｜   ｜（環境設定ファイルでのみ指定可）",
    "             ｜   ｜   ｜   ｜   ｜",
    "             ｜   ｜   ｜   ｜   ｜⑥(２．５Ｄ連続視点移動)[連続]ボタン",
    "             ｜   ｜   ｜   ｜   ｜右クリックによる連続１回の最小時間",
    "             ｜   ｜   ｜   ｜   ｜　標準 = 20(5～1000)",
    "             ｜   ｜   ｜   ｜   ｜（環境設定ファイルでのみ指定可）",
    "             ｜   ｜   ｜   ｜   ｜   ｜",
    "             ｜   ｜   ｜   ｜   ｜   ｜⑦２．５Ｄのデータ区切り(\",\")の前後に",
    "             ｜   ｜   ｜   ｜   ｜   ｜スペースを追加",
    "             ｜   ｜   ｜   ｜   ｜   ｜（追加しない:0  追加する:1）標準 = 1",
    "             ｜   ｜   ｜   ｜   ｜   ｜（環境設定ファイルでのみ指定可）",
    "             ↓   ↓   ↓   ↓   ↓   ↓   ↓",
    "S_COMM_7 =    0    0    0   50  100   20    1    0    0 ",
    "                                                ↑    ↑",
    "             ⑧分割コマンドの分割数に「-10.5」等を入力｜",
    "               した場合の比例分割方法の指定           ｜",
    "               0 : 最後の分割距離が最初の距離の「0.5」｜",
    "               1 : 次の分割距離が前の距離の「0.5」    ｜",
    "               （環境設定ファイルでのみ指定可）       ｜",
    "                                                      ｜",
    "                                      ⑨図形ファイルの種類指定",
    "                                        0:Jwk  Jwc(DOS版用)図形ファイル",
    "                                        1:Jws  Jww(WIN版用)図形ファイル",
    "                                        十の位を 1 にすると、図形のリスト表示",
    "                                        がJwk と Jws の同時表示になる。",
    "",
    "",
};

}  // namespace

A10_S_COMM_7::A10_S_COMM_7(Context& ctx) : EditorForm(ctx, "A10_S_COMM_7", "◎一般設定", 10200, 4680) {
    designKeyName(L6, 240, 60, 1200, 240, "[S_COMM_7]");
    Ch名表示.move(360, 300, 7900, 255);
    Ch名表示.setCaption(std::string(kNameShown.off));
    Ch属性.move(360, 585, 7900, 255);
    Ch属性.setCaption(std::string(kAttributes.off));
    Ch倍率.move(360, 870, 7900, 255);
    Ch倍率.setCaption(std::string(kScale.off));
    Ch寸法表示.move(360, 1155, 7900, 255);
    Ch寸法表示.setCaption(std::string(kDimension.off));

    Label2.move(360, 1530, 6000, 255);
    Label2.setCaption("(複線)[連続]ボタン右クリックによる連続１回の最小時間：");
    Label2.setAlignment(platform::Alignment::Right);
    Sc複線.move(6480, 1530, 2100, 255);
    designSlider(Sc複線, 10, 1000, 100, 50);
    designValueLabel(L複線, 8700, 1500, 735, 315, "50");
    Label3.move(360, 1890, 6000, 255);
    Label3.setCaption("(複写・移動)[連続]ボタン右クリックによる連続１回の最小時間：");
    Label3.setAlignment(platform::Alignment::Right);
    Sc複写.move(6480, 1890, 2100, 255);
    designSlider(Sc複写, 10, 1000, 100, 50);
    designValueLabel(L複写, 8700, 1860, 735, 315, "50");
    Label4.move(360, 2250, 6000, 255);
    Label4.setCaption("(２．５Ｄ連続視点移動)[連続]ボタン右クリックによる連続１回の最小時間：");
    Label4.setAlignment(platform::Alignment::Right);
    Sc25D.move(6480, 2250, 2100, 255);
    // The 2.5D slider ranges from 5 to 1000 starting at 20, while the other two range from 10 to
    // 1000 starting at 50.
    designSlider(Sc25D, 5, 1000, 100, 20);
    designValueLabel(L25D, 8700, 2220, 735, 315, "20");
    // Label1 gets no caption here. It sits under the 2.5D slider and carries the file-only hint.
    Label1.move(6480, 2505, 2700, 345);

    Chデータ区切.move(360, 2880, 9500, 255);
    // The box starts checked with its on caption, since the diagram calls 1 the standard for this
    // field.
    Chデータ区切.setValue(1);
    Chデータ区切.setCaption(std::string(kSeparator.on));
    Ch分割法.move(360, 3165, 9500, 255);
    Ch分割法.setCaption(std::string(kDivision.off));
    Ch同時表示.move(360, 3450, 9500, 255);
    Ch同時表示.setCaption(std::string(kCombinedList.off));
    Ch種類.move(360, 3735, 9500, 255);
    Ch種類.setCaption(std::string(kFigureKind.off));

    Cm解説.move(8400, 300, 1500, 375);
    Cm編集終了[0].move(8400, 675, 1500, 375);
    Cm編集終了[1].move(8400, 1050, 1500, 375);
    VS.move(120, 300, 135, 3600);
    useGridHeightBar(VS);
    StBar.move(0, 4020, 10200, 255);
    useStatusBar(StBar);
    List1.move(240, 4800, 735, 240);

    useDigitBox(Ch名表示, kNameShown);
    useDigitBox(Ch属性, kAttributes);
    useDigitBox(Ch倍率, kScale);
    useDigitBox(Ch寸法表示, kDimension);
    useDigitBox(Chデータ区切, kSeparator);
    useDigitBox(Ch分割法, kDivision);
    useDigitBox(Ch同時表示, kCombinedList);
    useDigitBox(Ch種類, kFigureKind);
    // Chained assignment gives onChange and onScroll the same lambda, so both events refresh the
    // label and write.
    Sc複線.onChange = Sc複線.onScroll = [this] { Sc複線_Change(); };
    Sc複写.onChange = Sc複写.onScroll = [this] { Sc複写_Change(); };
    Sc25D.onChange = Sc25D.onScroll = [this] { Sc25D_Change(); };

    // The hint is chosen at hover time: a checked box gives the narrow-screen warning, and an
    // unchecked one gives an empty string.
    setHoverHint(Ch名表示, [this] { return std::string(Ch名表示.value() == 1 ? kHintNameShown : ""); });
    // The explicit initializer_list type is needed because the list mixes checkboxes and labels.
    for (platform::Control* c : std::initializer_list<platform::Control*>{&Ch属性, &Ch倍率, &Chデータ区切, &Ch分割法, &L25D, &Label1})
        setHoverHint(*c, kHintFileOnly);
    setHoverHint(Ch寸法表示, kHintDimension);
}

void A10_S_COMM_7::loadFields() {
    parseKey([&] {
        HeldParse f(held_, st_.EditRow[1], startText(st_.EditValue[1], kBuiltinDefault));
        // A field its control cannot hold stays as read (a slider's label shows it) and the
        // later fields are still read.
        auto pair = [&](platform::CheckBox& tens, platform::CheckBox& ones) {
            f.takeDigits(2, {&tens, &ones}, [&](const std::string& t) { setTensAndOnes(tens, ones, t); });
        };
        f.box(Ch名表示);
        if (f.atEnd()) return;
        pair(Ch属性, Ch倍率);
        if (f.atEnd()) return;
        f.box(Ch寸法表示);
        if (f.atEnd()) return;
        // Fields four to six are the three slider times, each read with its own label.
        for (auto bar : {std::pair{&Sc複線, &L複線}, std::pair{&Sc複写, &L複写}, std::pair{&Sc25D, &L25D}}) {
            f.bar(*bar.first, bar.second);
            if (f.atEnd()) return;
        }
        for (platform::CheckBox* b : {&Chデータ区切, &Ch分割法}) {
            f.box(*b);
            if (f.atEnd()) return;
        }
        // The figure-file field is one token (surplus fields ignored).
        pair(Ch同時表示, Ch種類);
    });
}

// Each box's raw value is written as a number. Pairs are concatenated tens first; for example,
// Ch同時表示 at 1 and Ch種類 at 0 give "10".
void A10_S_COMM_7::コマンド書込() {
    auto digit = [](const platform::CheckBox& box) { return std::to_string(box.value()); };
    st_.EditValue[1] = held_.join(st_.EditRow[1], {
        digit(Ch名表示), digit(Ch属性) + digit(Ch倍率), digit(Ch寸法表示), L複線.caption(), L複写.caption(),
        L25D.caption(), digit(Chデータ区切), digit(Ch分割法), digit(Ch同時表示) + digit(Ch種類),
    });
    writeKey(st_.EditRow[1], st_.EditValue[1]);
}

void A10_S_COMM_7::Sc複線_Change() { sliderChanged(Sc複線, L複線); }
void A10_S_COMM_7::Sc複写_Change() { sliderChanged(Sc複写, L複写); }
void A10_S_COMM_7::Sc25D_Change() { sliderChanged(Sc25D, L25D); }

// Shared by the three slider handlers. The label gets the new value before liveWrite, so the join
// reads it.
void A10_S_COMM_7::sliderChanged(const platform::ScrollBar& slider, platform::Label& shown) {
    shown.setCaption(std::to_string(slider.value()));
    // The focus stays on the slider, so that the arrow keys go on moving it.
    liveWrite(Focus::Keep);
}

// The diagram is static; its sample line repeats kBuiltinDefault.
KeyDiagram A10_S_COMM_7::keyDiagram() const { return kKeyDiagram; }

}  // namespace pelko
