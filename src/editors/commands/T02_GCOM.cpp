/*
 * Edits the ten GCOM rows, each holding ten batch-file names of external commands and their
 * folder. loadFields cuts every stored row into GcomFields, and the row and slot buttons pick the
 * part that データセット shows. Typed text, the file and folder dialogs and the launcher box all store
 * into GcomFields, and コマンド書込2 then writes the current row into the grid's write column. コマンドset
 * writes all ten rows, and beforeEnd hands the written cells to ExtCmdTableFill. The shared
 * st_.SetGuard flag keeps the handlers from taking text the code itself puts into the boxes as a
 * user's edit.
 */
#include "editors/commands/T02_GCOM.h"

#include <algorithm>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "catalogue/catalogue.h"
#include "catalogue/value_set.h"
#include "editors/commands/T01_LD_RD.h"
#include "editors/framework/design_colors.h"
#include "editors/framework/fields.h"
#include "editors/framework/folder_choice.h"
#include "editors/framework/free_text.h"
#include "jwf/ini_files.h"
#include "jwf/launcher_bat.h"
#include "platform/forms/flag_guard.h"
#include "state/messages.h"

namespace pelko {

namespace fs = std::filesystem;

namespace {

// Colours as the forms store them (0x00BBGGRR).
constexpr platform::Color kDialogButton = 0x00C0E0FF;

constexpr char kSeparator = ',';

// Default text of each row as handed to startText in loadFields. Each string has ten commas, so
// eleven fields. Row 0 holds only the folder field, and row 9 holds JWW_SMPL in slot 9, which is
// external command 199, as the key diagram's example describes.
constexpr std::array<std::string_view, T02_GCOM::kRows> kBuiltinDefault{
    ",,,,,,,,,,C:\\Zo_dov", ",,,,,,,,,,", ",,,,,,,,,,", ",,,,,,,,,,", ",,,,,,,,,,",
    ",,,,,,,,,,",        ",,,,,,,,,,", ",,,,,,,,,,", ",,,,,,,,,,", ",,,,,,,,,JWW_SMPL,",
};

// Tops of the name labels: slots 0 to 4 in the left column and 5 to 9 in the right, 255 apart,
// with the right column set 15 lower.
constexpr std::array<int, 5> kNameTopLeft{1665, 1920, 2175, 2430, 2685};
constexpr std::array<int, 5> kNameTopRight{1680, 1935, 2190, 2445, 2700};

// Help text that keyDiagram returns: the GCOM row layout, the folder rule, and the JWW_SMPL
// example that matches kBuiltinDefault.
constexpr std::string_view kKeyDiagram[] = {
    "",
    "◎AUTOモードのカスタマイズクロックメニューと外部変形用バッチファイルの設定",
    "",
    "  　外部変形番号の[100]～[199]に対応した外部変形のバッチファイル名を",
    "  ｢GCOM_100｣～｢GCOM_190｣に半角[,]で区切り10ファイルごとに記述します。また、",
    "  各行に記述しているバッチファイルのディレクトリ名を11番目に記述します。",
    "  　フルパスで記述しているバッチファイルについてはディレクトリ名の記述は無効",
    "  になります。",
    "  　ディレクトリ名を記述していない場合は、その行のバッチファイルのディレクトリ",
    "  は起動時のカレントディレクトリになります。",
    "  　なお、この機能は、環境設定ファイルに外部変形のバッチファイル名の記述があ",
    "  る場合のみ使用できます。また、環境設定ファイルの記述による外部変形のバッチ",
    "  ファイルの設定はプロフィールファイルに記録されません。したがって、常時使用",
    "  するバッチファイル名は「Jw_win.Jwf」に記述しておいてください。",
    "    ",
    "｢GCOM_100 =｣に外部変形番号[100～109]に対応するバッチファイル名,フォルダ名",
    "｢GCOM_110 =｣に外部変形番号[110～119]に対応するバッチファイル名,フォルダ名",
    "       ・",
    "       ・",
    "｢GCOM_190 =｣に外部変形番号[190～199]に対応するバッチファイル名,フォルダ名",
    "",
    "  記述例",
    "  　「GCOM_100 =」の11番目にディレクトリ名「C:\\Zo_dov」を記述している。この行に",
    "  記述しているバッチファイルはこのフォルダ内を記載する必要があります。",
    "  　上記AUTOモードクロックメニュー(2)の「RD2_PM」の 0時に[199]が記述してある。",
    "  　AUTOモードのカスタマイズクロックメニュー(2)の右PM0時を指定するとコマンド",
    "  番号[199]に対応した｢JWW_SMPL.BAT｣が実行されます。",
    "",
    "GCOM_100 =,,,,,,,,,,C:\\Zo_dov",
    "GCOM_110 =,,,,,,,,,,",
    "GCOM_120 =,,,,,,,,,,",
    "GCOM_130 =,,,,,,,,,,",
    "GCOM_140 =,,,,,,,,,,",
    "GCOM_150 =,,,,,,,,,,",
    "GCOM_160 =,,,,,,,,,,",
    "GCOM_170 =,,,,,,,,,,",
    "GCOM_180 =,,,,,,,,,,",
    "GCOM_190 =,,,,,,,,,JWW_SMPL,",
    "                   ↑",
    "     コマンド番号[199]に対応するバッチファイル名",
    "",
    "",
};

// A folder text compared as a path of ours: Zo_dov's separators read as ours, and no
// trailing separator.
fs::path comparable(std::string t) {
    std::replace(t.begin(), t.end(), '\\', '/');
    fs::path p = fs::path(t).lexically_normal();
    // A root such as "/" has no filename either, but it is kept as it is rather than cut to its
    // parent.
    return p.has_filename() || p == p.root_path() ? p : p.parent_path();
}

}  // namespace

T02_GCOM::T02_GCOM(Context& ctx) : EditorForm(ctx, "T02_GCOM", kClockMenuCaption, 7760, 3800) {
    const platform::Font uiFont{"MS UI Gothic", 9, false};
    for (int r = 0; r < kRows; ++r) {
        platform::OptionButton& b = OpC[static_cast<std::size_t>(r)];
        b.setGraphical(true);
        b.setBackColor(kGrey);
        b.setFont(uiFont);
        // Row r gets the caption of its key, for example r = 3 gives "GCOM_130".
        b.setCaption("GCOM_1" + std::to_string(r) + "0");
        b.move(360, 600 + 240 * r, 1200, 255);
    }
    OpC[0].setValue(true);
    designKeyName(LLRD, 120, 160, 1600, 300, "[GCOM_100]");
    LLRD.setFont({"ＭＳ Ｐゴシック", 11.25, true});
    LLRD.setAlignment(platform::Alignment::Center);
    Frame1.move(1800, 140, 5800, 320);
    Frame1.setBorder(false);
    for (int s = 0; s < kSlots; ++s) {
        platform::OptionButton& b = Opw[static_cast<std::size_t>(s)];
        b.setContainer(&Frame1);
        b.setGraphical(true);
        b.setBackColor(kGrey);
        b.setCaption(std::to_string(s));
        // The ten slot buttons stand 435 apart inside Frame1 and end at 4345, just before CmOpf at
        // 4350.
        b.move(435 * s, 0, 430, 300);
    }
    Opw[0].setValue(true);
    CmOpf.setContainer(&Frame1);
    CmOpf.move(4350, 0, 1410, 300);
    CmOpf.setBackColor(kDialogButton);
    CmOpf.setCaption("フォルダ参照");
    Label2.move(1600, 645, 1200, 255);
    Label2.setAlignment(platform::Alignment::Right);
    Label2.setCaption("フォルダ名：");
    TFB[0].move(2835, 600, 4700, 330);
    Label1.move(1600, 1005, 1200, 255);
    Label1.setAlignment(platform::Alignment::Right);
    Label1.setCaption("ﾊﾞｯﾁﾌｧｲﾙ名：");
    TFB[1].move(2835, 960, 3200, 330);
    for (platform::TextBox& t : TFB) t.setFont({"ＭＳ ゴシック", 11.25, false});
    Cmバッチ.move(6120, 960, 1410, 300);
    Cmバッチ.setBackColor(kDialogButton);
    Cmバッチ.setCaption("ﾊﾞｯﾁﾌｧｲﾙ参照");
    ChPelkob.move(5800, 1360, 1850, 255);
    ChPelkob.setCaption("Pelko起動ﾊﾞｯﾁ登録");
    Lmes.move(1725, 1400, 4000, 255);
    Lmes.setCaption("GCOM_100 内の登録済みバッチファイル名一覧");
    for (int s = 0; s < kSlots; ++s) {
        const auto i = static_cast<std::size_t>(s);
        // Slots 0 to 4 go in the left column and 5 to 9 in the right. The digit label sits 240 to
        // the left of its name and 15 higher.
        const int left = s < 5 ? 1905 : 4200;
        const int top = s < 5 ? kNameTopLeft[i] : kNameTopRight[i - 5];
        Lバッチ名[i].move(left, top, 1800, 255);
        Lバッチ名[i].setBorder(true);
        Lバッチ名[i].setAlignment(platform::Alignment::Center);
        LabelDigit[i].move(left - 240, top - 15, 200, 285);
        LabelDigit[i].setFont({"MS UI Gothic", 11.25, true});
        LabelDigit[i].setAlignment(platform::Alignment::Center);
        LabelDigit[i].setCaption(std::to_string(s));
    }
    Cm解説.move(6200, 1860, 1400, 375);
    Cm編集終了[0].move(6200, 2235, 1400, 375);
    Cm編集終了[1].move(6200, 2610, 1400, 375);
    VS.move(120, 600, 135, 2400);
    useGridHeightBar(VS);
    List1.move(120, 4200, 735, 240);
    StBar.move(0, 3145, 7670, 255);
    useStatusBar(StBar);
    useMajorItemCover();

    for (int r = 0; r < kRows; ++r) {
        OpC[static_cast<std::size_t>(r)].onClick = [this, r] { OpC_Click(r); };
        // A mouse press on a row or slot button moves the focus to the sink.
        OpC[static_cast<std::size_t>(r)].onMouseDown = [this](int, int, double, double) { moveFocusToSink(); };
    }
    for (int s = 0; s < kSlots; ++s) {
        Opw[static_cast<std::size_t>(s)].onClick = [this, s] { Opw_Click(s); };
        Opw[static_cast<std::size_t>(s)].onMouseDown = [this](int, int, double, double) { moveFocusToSink(); };
    }
    TFB[0].onChange = [this] { TFB_Change(0); };
    TFB[1].onChange = [this] { TFB_Change(1); };
    Cmバッチ.onClick = [this] { Cmバッチ_Click(); };
    CmOpf.onClick = [this] { CmOpf_Click(); };
    ChPelkob.onClick = [this] { ChPelkob_Click(); };
    for (platform::Label& l : Lバッチ名)
        setHoverHint(l, [this] {
            // The number is built from the row and slot digits. Row 3 with slot 7 shows external
            // command "137".
            return "現在、外部変形番号 1" + std::to_string(st_.SelIndex) + std::to_string(st_.SelIndex2) + " を設定中です";
        });
}

void T02_GCOM::loadFields() {
    for (int r = 0; r < kRows; ++r) {
        const auto i = static_cast<std::size_t>(r);
        // Ten names and the folder; with more commas the eleventh field is the folder and the
        // rest is not read.
        FieldCutter f(startText(st_.EditValue[i + 1], kBuiltinDefault[i]), kSeparator);
        for (std::string& v : GcomFields[i]) {
            if (f.atEnd()) break;
            v = f.next();
        }
    }
    // Each opening starts on slot 0.
    st_.SelIndex2 = 0;
    const int pick = st_.PickIndex;
    // A PickIndex from 1 to 9 only selects that row's button. Any other value, 0 included, shows
    // row 0 through OpC_Click.
    if (pick > 0 && pick < kRows) OpC[static_cast<std::size_t>(pick)].setValue(true);
    else OpC_Click(0);
}

// Empty fields give adjacent commas, so a row with nothing in it gives ten commas. The text always
// has eleven fields, so it cuts back into the same fields in loadFields.
std::string T02_GCOM::rowText(int r) const {
    const auto& fields = GcomFields[static_cast<std::size_t>(r)];
    std::string text = fields[0];
    for (std::size_t s = 1; s < fields.size(); ++s) text += kSeparator + fields[s];
    return text;
}

void T02_GCOM::コマンドset() {
    std::vector<std::pair<int, std::string>> rows;
    // EditRow is indexed from 1, so row r of the form takes the grid row EditRow[r + 1].
    for (int r = 0; r < kRows; ++r) rows.emplace_back(st_.EditRow[static_cast<std::size_t>(r + 1)], rowText(r));
    writeKeysShowingKeyRow(rows);
}

void T02_GCOM::コマンド書込2() {
    platform::FlexGrid& g = grid();
    const int row = st_.EditRow[static_cast<std::size_t>(st_.SelIndex + 1)];
    // Only a grid row from 1 up to the last row is written. The main window's label then shows the
    // ShowRow cell, whichever row that is.
    if (row >= 1 && row < g.rows()) g.setTextMatrix(row, kColWrite, rowText(st_.SelIndex));
    main().L書出値.setCaption(cell(st_.ShowRow, kColWrite));
}

void T02_GCOM::データセット() {
    // The guard covers the TFB[1].setText and ChPelkob.setValue calls below. TFB_Change and
    // ChPelkob_Click both return while SetGuard is kTrue, so these calls do not count as edits.
    platform::FlagGuard guard(st_.SetGuard);
    const auto& fields = GcomFields[static_cast<std::size_t>(st_.SelIndex)];
    // The box keeps blanks typed round the name; the field holds the name without them.
    if (const std::string& name = fields[static_cast<std::size_t>(st_.SelIndex2)]; trimBlanks(TFB[1].text()) != name)
        TFB[1].setText(name);
    // Each name is followed by ",", so names + folder gives the same text as rowText for this row.
    std::string names;
    for (int s = 0; s < kSlots; ++s) {
        Lバッチ名[static_cast<std::size_t>(s)].setCaption(fields[static_cast<std::size_t>(s)]);
        names += fields[static_cast<std::size_t>(s)] + kSeparator;
    }
    const std::string& folder = fields[kFolderField];
    showOnCover("[" + cell(st_.ShowRow, kColKey) + "]", names + folder);
    // The launcher can be entered in a row without a folder or in a row of the program folder.
    if (folder.empty()) {
        ChPelkob.setValue(0);
        ChPelkob.setEnabled(true);
    } else if (sameFolder(folder, programFolder())) {
        ChPelkob.setEnabled(true);
        // The box is checked only when the slot's text is exactly the launcher's name.
        ChPelkob.setValue(TFB[1].text() == kLauncherBatName ? 1 : 0);
    } else {
        // A row in some other folder cannot take the launcher, so the box is cleared and disabled.
        ChPelkob.setEnabled(false);
        ChPelkob.setValue(0);
    }
}

void T02_GCOM::OpC_Click(int index) {
    // SelIndex must be set first, because field, selectRow's row and データセット all read it. SelIndex2
    // stays as it is, so the same slot is kept across rows.
    st_.SelIndex = index;
    LLRD.setCaption("[" + OpC[static_cast<std::size_t>(index)].caption() + "]");
    selectRow(st_.EditRow[static_cast<std::size_t>(index + 1)]);
    {
        // The folder box is filled under the guard, so TFB_Change does not store the shown folder
        // back as an edit.
        platform::FlagGuard guard(st_.SetGuard);
        TFB[0].setText(field(st_.SelIndex, kFolderField));
    }
    Lmes.setCaption(OpC[static_cast<std::size_t>(index)].caption() + " 内の登録済みバッチファイル名一覧：");
    データセット();
}

void T02_GCOM::Opw_Click(int index) {
    st_.SelIndex2 = index;
    TFB[1].setFocus();
    データセット();
}

void T02_GCOM::TFB_Change(int index) {
    // This return skips text put in by the code under the guard. The guard taken next keeps
    // データセット's setText from coming back into this handler.
    if (st_.SetGuard == kTrue) return;
    platform::FlagGuard guard(st_.SetGuard);
    // Box 0 edits the row's folder, field 10. Box 1 edits the current slot.
    const auto s = static_cast<std::size_t>(index == 0 ? kFolderField : st_.SelIndex2);
    std::string& stored = GcomFields[static_cast<std::size_t>(st_.SelIndex)][s];
    platform::TextBox& box = TFB[static_cast<std::size_t>(index)];
    // A "," would shift every later field of the row on the next read.
    if (const std::string refusal = freeTextRefusal(box.text(), kSeparator); !refusal.empty()) {
        box.setText(stored);
        showHint(refusal);
        return;
    }
    // Blanks round a name or the folder are dropped as the text is taken: the next opening
    // would drop them (every field after the first loses its leading blanks), and the row
    // must read back as it was written.
    stored = trimBlanks(box.text());
    box.setToolTipText(stored);
    データセット();
    // While the form is still loading, the edit stays in GcomFields and is not written to the
    // grid.
    if (st_.LoadingFlag != kTrue) コマンド書込2();
}

void T02_GCOM::Cmバッチ_Click() {
    TFB[1].setFocus();
    platform::OpenFileRequest request;
    request.title = "外部変形用バッチファイルを選択";
    request.filters = {{"外部変形File(*.bat)", "*.bat"}};
    request.initialDir = ctx_.backend.zodov().hostPath(TFB[0].text());
    const std::optional<std::string> answer = ctx_.backend.openFileDialog(request);
    if (!answer) return;
    // The answer is cut at its first NUL. When there is none, find gives npos and the whole text
    // is kept.
    const fs::path path(answer->substr(0, answer->find('\0')));
    std::error_code ec;
    // A path that is not a regular file, or one that cannot be checked, empties the name box.
    if (!fs::is_regular_file(path, ec)) {
        TFB[1].setText("");
        return;
    }
    const std::string name = path.filename().string();
    // The folder is stored in Zo_dov's form, the same form the folder dialog stores.
    const std::string folder = zodovFolder(path.parent_path().string());
    // Both texts are checked before either box changes, so a refusal leaves the row as it was.
    for (const std::string* t : {&name, &folder}) {
        if (const std::string refusal = freeTextRefusal(*t, kSeparator); !refusal.empty()) {
            showHint(refusal);
            return;
        }
    }
    // The row keeps only the file's name, and Zo_dov runs it from the row's folder: a file of
    // another folder moves the row there, unless other names of the row lie in its folder.
    if (!sameFolder(folder, TFB[0].text())) {
        if (rowHoldsOtherNames()) return refuseOtherFolder();
        // The folder is set before the name, so the name is stored in a row that already has its
        // new folder.
        TFB[0].setText(folder);
    }
    TFB[1].setText(name);
}

bool T02_GCOM::rowHoldsOtherNames() const {
    // Only the ten name slots count here. The folder field is never looked at.
    for (int s = 0; s < kSlots; ++s)
        if (s != st_.SelIndex2 && !field(st_.SelIndex, s).empty()) return true;
    return false;
}

void T02_GCOM::refuseOtherFolder() {
    platform::MessageRequest m;
    m.title = "■　外部変形用バッチファイルの登録";
    m.text = signedText(
        "この行には他のバッチファイル名が登録されているため、この行のフォルダを変えられません。\n"
        "（フォルダを変えると、他のバッチファイルが見つからなくなります）\n\n"
        "バッチファイルをこの行のフォルダに置くか、他の行に登録してください。",
        20);
    m.buttons = platform::MsgButtons::Ok;
    m.icon = platform::MsgIcon::Exclamation;
    ctx_.backend.messageBox(m);
}

void T02_GCOM::CmOpf_Click() {
    TFB[0].setFocus();
    std::string shown;
    // The refusal check writes shown, so after a choice it holds the Zo_dov form of the chosen
    // folder. That form goes into the box, not the returned text.
    const std::string folder = chooseFolder(ctx_, {.title = "保存フォルダを指定",
                                                   .refusalTitle = "Pelko",
                                                   .keptIn = kCommandFolderIni,
                                                   .refusal =
                                                       [&](const std::string& chosen) {
                                                           shown = zodovFolder(chosen);
                                                           return freeTextRefusal(shown, kSeparator);
                                                       },
                                                   .hint = [this](std::string_view h) { showHint(h); }});
    if (folder.empty()) return;
    TFB[0].setText(shown);
}

void T02_GCOM::ChPelkob_Click() {
    // Returns when データセット sets the box under the guard.
    if (st_.SetGuard == kTrue) return;
    if (ChPelkob.value() == 1) {
        auto refuse = [this] {
            // The box is cleared under the guard so that this handler is not run again for the
            // reset.
            platform::FlagGuard guard(st_.SetGuard);
            ChPelkob.setValue(0);
        };
        // Names of a row without a folder lie in Zo_dov's own folder: giving the row the program
        // folder would lose them.
        if (field(st_.SelIndex, kFolderField).empty() && rowHoldsOtherNames()) {
            refuse();
            refuseOtherFolder();
            return;
        }
        // A program folder the row cannot hold refuses the whole registration: the launcher's
        // name without its folder would run from Zo_dov's folder.
        if (const std::string refusal = freeTextRefusal(programFolder(), kSeparator); !refusal.empty()) {
            refuse();
            showHint(refusal);
            return;
        }
        // The launcher is written when it is missing, so that Zo_dov finds what it is given.
        if (auto r = LauncherBatWrite(st_.programDir); !r.ok)
            reportFileError(ctx_.backend, (st_.programDir / kLauncherBatName).string(), r.error);
        // The folder is set before the name, as in Cmバッチ_Click.
        TFB[0].setText(programFolder());
        TFB[1].setText(std::string(kLauncherBatName));
    } else {
        // The folder goes with the launcher only when no other name of the row needs it.
        if (!rowHoldsOtherNames()) TFB[0].setText("");
        TFB[1].setText("");
    }
    // Whichever way the box went, the focus goes to the sink.
    moveFocusToSink();
}

void T02_GCOM::beforeEnd() {
    platform::FlexGrid& g = grid();
    // Drawing of the grid is off while the ten written cells are collected and passed to
    // ExtCmdTableFill, and it is turned back on afterwards.
    g.setRedraw(false);
    std::array<std::string, kRows> texts;
    for (int r = 0; r < kRows; ++r) texts[static_cast<std::size_t>(r)] = cell(st_.EditRow[static_cast<std::size_t>(r + 1)], kColWrite);
    ExtCmdTableFill(st_, texts);
    g.setRedraw(true);
}

std::string T02_GCOM::programFolder() const {
    // Worked out on the first call and then served from the cache.
    if (programFolder_.empty()) programFolder_ = zodovFolder(st_.programDir.string());
    return programFolder_;
}


bool T02_GCOM::sameFolder(const std::string& a, const std::string& b) const {
    // Example: "C:\\Zo_dov\\" and "C:/Zo_dov" compare equal here.
    if (comparable(a) == comparable(b)) return true;
    // A folder of ours (as rows written before hold them) against one in Zo_dov's form: that
    // one goes back to ours, where it can.
    const bool oursA = a.starts_with('/'), oursB = b.starts_with('/');
    // Two texts in the same form that differ after comparable are different folders.
    if (oursA == oursB) return false;
    // An empty result from hostPath means the Zo_dov form has no folder of ours, and the texts are
    // then not the same.
    const std::string back = ctx_.backend.zodov().hostPath(oursA ? b : a);
    return !back.empty() && comparable(back) == comparable(oursA ? a : b);
}

KeyDiagram T02_GCOM::keyDiagram() const { return kKeyDiagram; }

}  // namespace pelko
