/*
 * Edits two rows, JWW_USER at EditRow[1] and REF_FILE at EditRow[2]. loadFields puts the user name
 * in its box, ticking the check box when the name equals the administrator name after ASCII
 * upper-casing. load00 then splits REF_FILE at its first dot into a name box and an extension box.
 * Each box change that its FreeText check accepts outside loading calls コマンド書込, which writes both
 * rows. keptUserName_ keeps the last non-administrator name, which unticking the check box puts
 * back.
 */
#include "editors/features/Y01_JWW_USER.h"

#include <algorithm>
#include <string>

#include "editors/framework/fields.h"
#include "platform/forms/flag_guard.h"

#ifndef PELKO_ADMIN_USER_NAME
#error "PELKO_ADMIN_USER_NAME comes from the build configuration (src/CMakeLists.txt)"
#endif

namespace pelko {

namespace {

// Set by the build; without the macro the unit fails to compile.
constexpr std::string_view kAdminName = PELKO_ADMIN_USER_NAME;
constexpr std::string_view kUserItemCaption = "◎指定フォルダー内のデータの上書きを制限する設定";
constexpr std::string_view kNotWritten = "（環境設定ファイルへの書出は行われない）";
constexpr std::string_view kRefItemCaption = "◎文字のファイル参照変換機能";
constexpr std::string_view kDesignExtension = "txt";
// The Lab indices that are the coloured title bands; the other three Lab labels are their texts.
constexpr int kBands[] = {1, 3, 5};

const platform::Font kBoxFont{"ＭＳ ゴシック", 9, false};
const platform::Font kTextFont{"ＭＳ ゴシック", 11.25, false};

// Line 14 names the administrator; it is built from the configured name.
const std::string kAdminLine = "　環境設定ファイルの記載を「JWW_USER=" + std::string(kAdminName) + "」にすると、管理者の指定になり";

// One entry views kAdminLine, which is defined earlier in this unit and so is initialised before
// this table.
const std::string_view kKeyDiagram[] = {
    "",
    "◎指定フォルダー内のデータの上書きを制限する設定",
    "（環境設定ファイルへの書出は行われない）",
    "",
    "　フォルダーに使用者を記載したファイル「JWW_USER.LST」を作成するとそこに記載",
    "された使用者以外はZo_dovによるファイルの変更・削除が行なえなくなる(新規作成",
    "は行える、自動保存は行われない)。ファイル「JWW_USER.LST」の１行ごとに１名の使",
    "用者を記載することで複数人の登録が行なえる。",
    "　使用者は環境設定ファイルに「JWW_USER=使用者名」を記載し、その環境設定ファ",
    "イルを読み込む。この使用者名が記載されているファイル「JWW_USER.LST」があるフ",
    "ォルダーについてはファイルの変更・削除が行なえるようになる。",
    "　｢JWW_USER.LST｣の１行目に「NO」を記載すると、全ての使用者に対して変更・削除",
    "が不可となり、「OK」を記載すると、全ての使用者による変更・削除が可能となる。",
    kAdminLine,
    "全てのフォルダーの変更・削除が可能となる。",
    "　このデータ保護機能は、Zo_dovの操作に対してのものであり他のアプリケーション",
    "の操作に対しては何の意味も持たない。",
    "",
    "",
    "◎文字のファイル参照変換機能（環境設定ファイルへの書出は行われない）",
    "",
    "REF_FILE=参照ファイル(.拡張子)",
    "",
    "　環境設定ファイルに「REF_FILE=参照ファイル(.拡張子)」を記載する。参照ファイル",
    "を作成し、参照文字（%%文字）と印刷文字を「TAB」で区切って記述する。その参照フ",
    "ァイルに記述されている参照文字をZo_dovの図面に作図すると、その参照文字は対応する",
    "印刷文字に変換されて印刷される。このとき、参照ファイル名がファイル名のみの場合",
    "は、編集中のZo_dovファイルと同じフォルダーのファイルが参照される。",
    "",
    "参照ファイルの記述例（%%文字+TAB+印刷文字）（行頭の｢#｣は記述しない）",
    "%%NAME     Ｚｏ＿ｄｏｖ館改修工事",
    "%%B1       地下１階平面図",
    "%%1F       １階平面図",
    "%%2F       ２階平面図",
    "",
    "",
};

// Only bytes a–z are raised by 32; for example "ab1" becomes "AB1", and bytes at or above 0x80
// stay as they are.
std::string upperAscii(std::string_view text) {
    std::string up(text);
    std::ranges::transform(up, up.begin(), [](unsigned char c) { return static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c); });
    return up;
}

}  // namespace

std::string_view Y01_JWW_USER::adminName() { return kAdminName; }

Y01_JWW_USER::Y01_JWW_USER(Context& ctx) : EditorForm(ctx, "Y01_JWW_USER", std::string(kUserItemCaption), 5500, 4780) {
    struct Band {
        int band, top, text, textLeft;
        std::string_view caption;
    };
    // Each band gives the Lab index of the band, its top, the Lab index of its text and that
    // text's left; the text sits 105 below the band's top.
    for (const Band& b : {Band{3, 0, 2, 600, kNotWritten}, Band{1, 1680, 0, 105, kRefItemCaption},
                          Band{5, 2040, 4, 600, kNotWritten}}) {
        Lab[static_cast<std::size_t>(b.band)].emplace(*this, "Lab", b.band);
        Lab[static_cast<std::size_t>(b.band)]->move(0, b.top, 10005, 375);
        Lab[static_cast<std::size_t>(b.text)].emplace(*this, "Lab", b.text);
        designBandText(*Lab[static_cast<std::size_t>(b.text)], b.textLeft, b.top + 105, std::string(b.caption));
    }
    designKeyName(Fr[0], 120, 480, 5200, 1095, "[JWW_USER]");
    for (platform::Control* c : std::initializer_list<platform::Control*>{&Chユーザ, &Tユーザ, &Lb}) c->setContainer(&Fr[0]);
    // Left of its design place so that the whole caption fits in the frame.
    Chユーザ.move(1080, 240, 4020, 225);
    Chユーザ.setFont(kBoxFont);
    Chユーザ.setCaption("全てのフォルダーの変更・削除を可能にする");
    Tユーザ.move(1200, 600, 3705, 330);
    Tユーザ.setFont(kTextFont);
    Lb.move(30, 680, 1140, 255);
    Lb.setCaption("JWW_USER=");
    Lb.setAlignment(platform::Alignment::Right);
    designKeyName(Fr[1], 120, 2520, 5200, 855, "[REF_FILE]");
    for (platform::Control* c : std::initializer_list<platform::Control*>{&T参照, &Label1, &T拡張子, &Label2})
        c->setContainer(&Fr[1]);
    T参照.move(1320, 300, 2535, 330);
    T参照.setFont(kTextFont);
    // The dot drawn between the name box and the extension box, as REF_FILE joins them.
    Label1.move(3885, 300, 180, 400);
    Label1.setFont({"ＭＳ ゴシック", 15.75, true});
    Label1.setAlignment(platform::Alignment::Center);
    Label1.setCaption(".");
    T拡張子.move(4080, 300, 800, 330);
    T拡張子.setFont(kTextFont);
    refExtension_.setDesignText(std::string(kDesignExtension));
    Label2.move(120, 400, 1140, 255);
    Label2.setCaption("REF_FILE=");
    Label2.setAlignment(platform::Alignment::Right);
    Cm解説.move(240, 3480, 1600, 375);
    Cm編集終了[0].move(1845, 3480, 1600, 375);
    Cm編集終了[1].move(3450, 3480, 1600, 375);
    Cm編集終了[1].setToolTipText(" 大項目：" + std::string(kUserItemCaption) + "　" + std::string(kRefItemCaption) +
                                 std::string(kNotWritten) + " ");
    // The refusal hints of the three boxes need a status bar below the buttons.
    StBar.move(0, 3960, 5500, 255);
    useStatusBar(StBar);
    setFocusSink(nullptr);
    List1.setVisible(false);
    useHoverArming();

    // The band loop emplaced all six Lab labels (3, 2, 1, 0, 5 and 4), so every optional holds a
    // label here.
    for (int k = 0; k < static_cast<int>(Lab.size()); ++k)
        Lab[static_cast<std::size_t>(k)]->onMouseMove = [this, k](int, int, double, double) { Lab_MouseMove(k); };
    for (int k = 0; k < 2; ++k)
        Fr[static_cast<std::size_t>(k)].onMouseMove = [this, k](int, int, double, double) { Fr_MouseMove(k); };
    Chユーザ.onClick = [this] { Chユーザ_Click(); };
    Tユーザ.onChange = [this] { Tユーザ_Change(); };
    T参照.onChange = [this] { T参照_Change(); };
    T拡張子.onChange = [this] { T拡張子_Change(); };
}

void Y01_JWW_USER::loadFields() {
    for (int band : kBands) Lab[static_cast<std::size_t>(band)]->setBackColor(kTitleBandBack);
    const std::string& user = st_.EditValue[1];
    keptUserName_.clear();
    if (!user.empty()) {
        // A name that differs from kAdminName only in ASCII case ticks the box and leaves
        // keptUserName_ empty; the box still shows the name as read.
        if (upperAscii(user) == kAdminName) Chユーザ.setValue(1);
        else keptUserName_ = user;
        Tユーザ.setText(user);
    }
    load00();
}

void Y01_JWW_USER::load00() {
    const std::string& ref = st_.EditValue[2];
    if (!ref.empty()) {
        // Only the first dot splits: "plan.a.txt" gives the name "plan" and the extension "a.txt",
        // and with no dot the whole text is the name.
        const std::size_t dot = ref.find('.');
        T参照.setText(ref.substr(0, dot));
        T拡張子.setText(dot == std::string::npos ? "" : trimBlanks(std::string_view(ref).substr(dot + 1)));
    }
    // A text the boxes would compose otherwise ("ref.", ".", or nothing beside the design
    // extension) keeps its text until the user edits a box; blanks round the extension go.
    const std::size_t dot = ref.find('.');
    // For example "ref." splits into "ref" and an empty extension, which compose as "ref", so the
    // text is held. "ref. txt" shows as "ref.txt", composes the same way, and is not held.
    const std::string asShown = dot == std::string::npos ? ref : ref.substr(0, dot + 1) + T拡張子.text();
    if (composedRef() != asShown) held_.holdKey(st_.EditRow[2], ref, {&T参照, &T拡張子});
}

std::string Y01_JWW_USER::composedRef() const {
    // Name and extension are taken without the blanks at their ends, which the next reading
    // drops. A name without an extension stands alone, as Zo_dov reads it; only two empty boxes
    // empty the key.
    const std::string name = trimBlanks(T参照.text());
    const std::string extension = trimBlanks(T拡張子.text());
    // "ref" with an empty extension gives "ref", while an empty name with "txt" gives ".txt".
    return extension.empty() ? name : name + "." + extension;
}

void Y01_JWW_USER::コマンド書込() {
    // JWW_USER is written exactly as typed, blanks included.
    st_.EditValue[1] = Tユーザ.text();
    st_.EditValue[2] = held_.keyText(st_.EditRow[2], composedRef());
    writeKeys({{st_.EditRow[1], st_.EditValue[1]}, {st_.EditRow[2], st_.EditValue[2]}}, false);
}

void Y01_JWW_USER::firstActivated() {
    if (st_.KeyRow == st_.EditRow[1]) Tユーザ.setFocus();
    else T参照.setFocus();
}

void Y01_JWW_USER::Lab_MouseMove(int) { st_.HoverArmed = kTrue; }

void Y01_JWW_USER::Fr_MouseMove(int index) {
    // Fr[0] selects the JWW_USER row and Fr[1] the REF_FILE row.
    if (takeHover()) selectRow(st_.EditRow[static_cast<std::size_t>(index + 1)]);
}

void Y01_JWW_USER::Chユーザ_Click() {
    // loadFields sets the check box itself, and that click must write nothing.
    if (loading()) return;
    Tユーザ.setFocus();
    if (Chユーザ.value() == 1) {
        // Under the loading flag, so that the kept name stays the user's own.
        platform::FlagGuard loading(loadFlag());
        userText_.setByCode(std::string(kAdminName));
    } else {
        // Put back without the loading flag, so Tユーザ_Change takes it as the user's own again.
        userText_.setByCode(keptUserName_);
    }
    コマンド書込();
}

void Y01_JWW_USER::Tユーザ_Change() {
    if (!userText_.accept(loading()) || loading()) return;
    // Any accepted edit, even one made with the box ticked, becomes the name that unticking
    // restores.
    keptUserName_ = Tユーザ.text();
    コマンド書込();
}

void Y01_JWW_USER::T参照_Change() {
    if (!refName_.accept(loading()) || loading()) return;
    コマンド書込();
}

void Y01_JWW_USER::T拡張子_Change() {
    if (!refExtension_.accept(loading()) || loading()) return;
    コマンド書込();
}

KeyDiagram Y01_JWW_USER::keyDiagram() const { return kKeyDiagram; }

}  // namespace pelko
