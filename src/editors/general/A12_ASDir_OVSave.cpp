#include "editors/general/A12_ASDir_OVSave.h"

#include <cctype>
#include <string>

#include "editors/framework/design_colors.h"
#include "editors/framework/fields.h"
#include "editors/framework/free_text.h"
#include "platform/forms/flag_guard.h"
#include "platform/text/cp932.h"

namespace pelko {

using platform::rgb;

namespace {

// The count modes of Cb指定, in stepping order; the last character tells them apart.
constexpr std::string_view kNoCount = "起動回数を指定しない";
constexpr std::string_view kCount = "起動回数を指定する";
constexpr std::string_view kMaxCount = "起動回数を最大に固定";
constexpr std::string_view kNoCountMark = "い";
constexpr std::string_view kCountMark = "る";
constexpr std::string_view kMaxCountMark = "定";
constexpr int kCountMin = 5;
constexpr int kCountMax = 99;
// The launch count is the second field of AutoSaveDir, after the folder and its "*".
constexpr int kCountField = 1;

struct Version {
    std::string_view item;
    std::string_view code;  // as written, and the one start text that selects the item
};
// Item 0 "無効" writes nothing and takes every text not listed; the empty text selects item 2.
constexpr Version kVersions[] = {
    {"無効", ""},         {"一つ前のバージョン(V4.20)", "1"}, {"現バージョン(V6.00)", "0"}, {"V2.20", "220"},
    {"V2.23", "223"},     {"V2.25", "225"},                    {"V2.30", "230"},              {"V3.00", "300"},
    {"V3.51", "351"},     {"V4.20", "420"},
};
constexpr int kInvalidItem = 0;
constexpr int kCurrentVersionItem = 2;

constexpr double kFolderFontSize = 10;
constexpr double kValueFontSize = 20;

constexpr std::string_view kKeyDiagram[] = {
    "",
    "◎一般設定",
    "",
    "「AutoSaveDir」自動保存のフォルダー指定",
    " ※自動保存のフォルダー指定は環境設定ファイルでのみ行える。",
    " ※ルート（C:\\）は自動保存のフォルダーに指定できない。また、存在しない",
    "   フォルダーを指定した場合は無視される。",
    " 記述例「AutoSaveDir=C:\\Zo_dov」",
    "   フォルダーの後ろに半角｢*｣を追加すると作成される自動保存のファイル名",
    "   は【自動保存】+Zo_dovの起動回数番号「00～99」（99の次は00に戻る）になる。",
    " 記述例「AutoSaveDir=C:\\Zo_dov*」",
    "   半角｢*｣に続けて[5～99]の数値を指定すると、指定した数値が起動回数番号",
    "   最大値になる。",
    " 記述例「AutoSaveDir=C:\\Zo_dov*50」",
    "",
    "",
    "「OldVerSave=[0|1|220|223|225|230|300|351|420]」 旧バージョン形式による保存の指定",
    " ※この指定は環境設定ファイルでのみ行える（*.JWFへの書き出しは行われない）。",
    " 記述例「OldVerSave =1」一つ前のバージョン(V4.20)",
    " 記述例「OldVerSave =0」現バージョン(V6.00)",
    " 記述例「OldVerSave =223」V2.23",
    " 記述例「OldVerSave =220」V2.20",
    " 記述例「OldVerSave =225」V2.25",
    " 記述例「OldVerSave =230」V2.30",
    " 記述例「OldVerSave =300」V3.00",
    " 記述例「OldVerSave =351」V3.51",
    " 記述例「OldVerSave =420」V4.20",
    "　　 0,1,220,223,225,230,300,351,420 以外の場合、直近下位の値に調整される。",
    "     マイナスの場合及び数値の指定がない場合、一つ前のバージョンとなる。",
    "",
    "",
};

}  // namespace

A12_ASDir_OVSave::A12_ASDir_OVSave(Context& ctx) : EditorForm(ctx, "A12_ASDir_OVSave", "◎一般設定", 6000, 4940) {
    designKeyName(Frame1, 240, 120, 5640, 2880, "[AutoSaveDir]");
    for (platform::Control* c : std::initializer_list<platform::Control*>{&Label1[1], &L_自動保存フォルダ, &Dir1, &Drive1, &Cb_クリア,
                                                                          &Label1[0], &L回数, &Sc回数, &Cb指定})
        c->setContainer(&Frame1);
    Label1[1].move(120, 270, 2400, 255);
    Label1[1].setCaption("自動保存フォルダの設定");
    L_自動保存フォルダ.move(120, 540, 5400, 300);
    L_自動保存フォルダ.setBackColor(kGrey);
    L_自動保存フォルダ.setBorder(true);
    L_自動保存フォルダ.setAlignment(platform::Alignment::Center);
    Dir1.move(120, 960, 2880, 1800);
    Drive1.move(3120, 960, 1560, 300);
    Cb_クリア.move(4740, 945, 780, 330);
    Cb_クリア.setCaption("クリアー");
    Label1[0].move(3120, 1440, 1080, 255);
    Label1[0].setCaption("起動回数：");
    designValueLabel(L回数, 4260, 1410, 600, 315, "");
    Sc回数.move(3120, 1800, 2400, 255);
    designSlider(Sc回数, kCountMin, kCountMax, 10, 50);
    Sc回数.setEnabled(false);
    Cb指定.move(3120, 2340, 2400, 375);
    Cb指定.setCaption(std::string(kNoCount));

    designKeyName(Frame2, 240, 3080, 5640, 720, "[OldVerSave]");
    Label7.setContainer(&Frame2);
    Cm旧.setContainer(&Frame2);
    Label7.move(120, 330, 2700, 255);
    Label7.setCaption("旧バージョン形式による保存：");
    Label7.setAlignment(platform::Alignment::Right);
    Cm旧.move(2880, 270, 2640, 300);
    Cm旧.setStyle(platform::ComboStyle::DropDownList);

    Cm解説.move(1140, 3940, 1200, 375);
    Cm編集終了[0].move(2400, 3940, 1200, 375);
    Cm編集終了[1].move(3660, 3940, 1200, 375);
    VS.move(60, 240, 135, 3480);
    useGridHeightBar(VS);
    List1.move(240, 5100, 735, 240);
    useHoverArming();

    Drive1.onChange = [this] { Drive1_Change(); };
    Dir1.onChange = [this] { Dir1_Change(); };
    Cb指定.onClick = [this] { Cb指定_Click(); };
    Sc回数.onChange = [this] { Sc回数_Change(); };
    Sc回数.onScroll = [this] { Sc回数_Scroll(); };
    Cb_クリア.onClick = [this] { Cb_クリア_Click(); };
    Cm旧.onClick = [this] { Cm旧_Click(); };
    Frame1.onMouseMove = [this](int, int, double, double) { Frame1_MouseMove(); };
    Frame2.onMouseMove = [this](int, int, double, double) { Frame2_MouseMove(); };
}

void A12_ASDir_OVSave::loadFields() {
    for (const Version& v : kVersions) Cm旧.addItem(std::string(v.item));
    Cm旧.setListIndex(0);
    parseKey([&] { readAutoSaveDir(); });
    load01();
}

void A12_ASDir_OVSave::readAutoSaveDir() {
    const std::string& t = st_.EditValue[1];
    if (t.empty()) {
        // The program's own folder; the lists stay where they started.
        L_自動保存フォルダ.setCaption(zodovFolder(st_.programDir.string()));
        return;
    }
    const std::size_t star = t.find('*');
    const std::string folder = t.substr(0, star);
    if (star == std::string::npos) {
        Cb指定.setCaption(std::string(kNoCount));
        Sc回数.setEnabled(false);
        L回数.setCaption("");
    } else if (t.back() == '*') {
        Cb指定.setCaption(std::string(kMaxCount));
        Sc回数.setEnabled(false);
        L回数.setCaption(std::to_string(kCountMax));
    } else {
        Cb指定.setCaption(std::string(kCount));
        Sc回数.setEnabled(true);
        // A launch count the slider cannot take stays as read in its label, and the folder is
        // still read.
        const std::string count = t.substr(star + 1);
        if (held_.takeWhole(st_.EditRow[1], kCountField, count, Sc回数, [&](short n) { Sc回数.setValue(n); })) {
            L回数.setCaption(std::to_string(Sc回数.value()));
        } else {
            if (const std::optional<int> step = nearestStep(Sc回数, count)) Sc回数.setValue(*step);
            L回数.setCaption(count);
        }
    }
    L_自動保存フォルダ.setCaption(folder);
    // Only a folder that names one of this machine moves the lists (which then write it as
    // Zo_dov names it); any other folder stays as the text read.
    const std::string ours = ourFolder(folder);
    if (!platform::DirListBox::canShow(ours)) return;
    try {
        Drive1.setDrive(ours);
        Dir1.setPath(ours);
    } catch (const platform::InvalidValue&) {
        // The folder went between the look and the move: it stays as the text read, as one
        // the lists cannot show does. The folder is the parse's last field.
        L_自動保存フォルダ.setCaption(folder);
    }
}

void A12_ASDir_OVSave::load01() {
    const std::string& t = st_.EditValue[2];
    int item = kInvalidItem;
    if (t.empty()) {
        item = kCurrentVersionItem;
    } else {
        for (std::size_t i = 1; i < std::size(kVersions); ++i)
            if (kVersions[i].code == t) item = static_cast<int>(i);
    }
    // A text no item writes (Zo_dov takes the nearest version below it) stays as read until
    // the user picks an item; the list shows "無効" meanwhile.
    if (item == kInvalidItem) held_.holdKey(st_.EditRow[2], t, Cm旧);
    Cm旧.setListIndex(item);
}

void A12_ASDir_OVSave::コマンド書込() {
    const std::string folder = L_自動保存フォルダ.caption();
    const std::string mode = platform::text::charRight(Cb指定.caption(), 1);
    if (mode == kCountMark) st_.EditValue[1] = folder + "*" + held_.field(st_.EditRow[1], kCountField, L回数.caption());
    else if (mode == kMaxCountMark) st_.EditValue[1] = folder + "*";
    else st_.EditValue[1] = folder;
    const int item = Cm旧.listIndex();
    st_.EditValue[2] = held_.keyText(st_.EditRow[2], item < 0 ? "" : std::string(kVersions[static_cast<std::size_t>(item)].code));
    writeKeys({{st_.EditRow[1], st_.EditValue[1]}, {st_.EditRow[2], st_.EditValue[2]}});
}

std::string A12_ASDir_OVSave::ourFolder(const std::string& zodovForm) const {
    // Only a whole path is looked up: a relative one is relative to Zo_dov's folder, not ours.
    const std::string_view f = zodovForm;
    const bool drivePath = f.size() >= 3 && std::isalpha(static_cast<unsigned char>(f[0])) && f[1] == ':' && f[2] == '\\';
    if (!drivePath && !f.starts_with('/')) return {};
    return ctx_.backend.zodov().hostPath(zodovForm);
}

void A12_ASDir_OVSave::Fonts() {
    const double size = st_.ShowRow == st_.EditBaseRow ? kFolderFontSize : kValueFontSize;
    main().L書出値.setFontSize(size);
    main().L既定値.setFontSize(size);
}

void A12_ASDir_OVSave::selectRowWithFonts(int row) {
    if (selectRow(row)) Fonts();
}

void A12_ASDir_OVSave::followFolderWithDrive() {
    // Every absolute path lies on "/", so the drive list always takes the folder list's path.
    const platform::FlagGuard following(followingFolder_);
    Drive1.setDrive(Dir1.path());
}

void A12_ASDir_OVSave::Drive1_Change() {
    if (followingFolder_) return;
    try {
        Dir1.setPath(Drive1.currentFolder());
    } catch (const platform::InvalidValue&) {
        // A drive that cannot be read: the drive list goes back to the folder list's drive,
        // and the folder and the keys stay as they were.
        followFolderWithDrive();
    }
}

void A12_ASDir_OVSave::Dir1_Change() {
    // Zo_dov reads the key, so the label (the folder written) holds the folder as Zo_dov names
    // it; the tooltip tells where it lies here.
    const std::string folder = zodovFolder(Dir1.path());
    // A folder the key cannot hold is refused as a typed one would be: a line break would end
    // the key's line, a character code page 932 lacks would stop every write of the settings
    // file, and a "*" would read back as the launch-count mark.
    if (!loading()) {
        if (const std::string refusal = freeTextRefusal(folder, '*'); !refusal.empty()) {
            refuseFolder(refusal);
            return;
        }
    }
    L_自動保存フォルダ.setCaption(folder);
    L_自動保存フォルダ.setToolTipText(Dir1.path());
    // Unlike a drive's folder list on Windows, this one can walk up beyond its drive's root.
    followFolderWithDrive();
    if (loading()) return;
    selectRowWithFonts(st_.EditBaseRow);
    コマンド書込();
}

void A12_ASDir_OVSave::refuseFolder(const std::string& refusal) {
    // The window has no status bar for the hint; the folder and the keys stay as they were,
    // and the folder list goes back to the folder kept where it can show it.
    platform::MessageRequest m;
    m.title = caption();
    m.text = refusal;
    m.buttons = platform::MsgButtons::Ok;
    m.icon = platform::MsgIcon::Exclamation;
    ctx_.backend.messageBox(m);
    const std::string kept = ourFolder(L_自動保存フォルダ.caption());
    if (platform::DirListBox::canShow(kept) && kept != Dir1.path()) Dir1.setPath(kept);
    followFolderWithDrive();
}

void A12_ASDir_OVSave::Cb指定_Click() {
    const std::string mode = platform::text::charRight(Cb指定.caption(), 1);
    if (mode == kNoCountMark) {
        Sc回数.setEnabled(true);
        L回数.setCaption(std::to_string(Sc回数.value()));
        Cb指定.setCaption(std::string(kCount));
    } else if (mode == kCountMark) {
        Sc回数.setEnabled(false);
        L回数.setCaption(std::to_string(kCountMax));
        Cb指定.setCaption(std::string(kMaxCount));
    } else if (mode == kMaxCountMark) {
        Sc回数.setEnabled(false);
        L回数.setCaption("");
        Cb指定.setCaption(std::string(kNoCount));
    }
    if (loading()) return;
    moveFocusToSink();
    selectRowWithFonts(st_.EditBaseRow);
    コマンド書込();
}

void A12_ASDir_OVSave::Sc回数_Change() {
    if (loading()) return;
    L回数.setCaption(std::to_string(Sc回数.value()));
    selectRowWithFonts(st_.EditBaseRow);
    コマンド書込();
}

void A12_ASDir_OVSave::Cb_クリア_Click() {
    L_自動保存フォルダ.setCaption("");
    L回数.setCaption("");
    Sc回数.setEnabled(false);
    Cb指定.setCaption(std::string(kNoCount));
    if (loading()) return;
    moveFocusToSink();
    selectRowWithFonts(st_.EditBaseRow);
    コマンド書込();
}

void A12_ASDir_OVSave::Cm旧_Click() {
    if (loading()) return;
    moveFocusToSink();
    selectRowWithFonts(st_.EditBaseRow + 1);
    コマンド書込();
}

void A12_ASDir_OVSave::Frame1_MouseMove() {
    if (takeHover()) selectRowWithFonts(st_.EditBaseRow);
}

void A12_ASDir_OVSave::Frame2_MouseMove() {
    if (takeHover()) selectRowWithFonts(st_.EditBaseRow + 1);
}

void A12_ASDir_OVSave::beforeEnd() {
    st_.ShowRow = st_.KeyRow;
    Fonts();
}

KeyDiagram A12_ASDir_OVSave::keyDiagram() const { return kKeyDiagram; }

}  // namespace pelko
