#include "writer/A00_WRIT.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <iterator>
#include <map>
#include <set>
#include <unordered_set>
#include <system_error>

#include "catalogue/catalogue.h"
#include "catalogue/value_set.h"
#include "editors/framework/A00_k.h"
#include "editors/framework/folder_choice.h"
#include "editors/framework/main_window.h"
#include "editors/framework/window_pos.h"
#include "jwf/form_pos.h"
#include "jwf/import_jwf.h"
#include "jwf/ini_files.h"
#include "platform/forms/grid.h"
#include "platform/system/backend.h"
#include "platform/system/zodov_reader.h"
#include "platform/text/cp932.h"
#include "platform/text/textfile.h"
#include "state/messages.h"
#include "writer/backups.h"
#include "writer/comment_mode.h"
#include "writer/crc32.h"
#include "writer/jwf_writer.h"
#include "writer/keys_left_out.h"
#include "writer/zodov_control.h"

namespace pelko {

namespace fs = std::filesystem;
using platform::Color;

namespace {

constexpr Color kFormBack = 0x00E0E0E0;
constexpr Color kAuthorBack = 0x00C0FFFF;
constexpr Color kMemoBack = 0x00FFFFC0;
constexpr Color kApplyBack = 0x00C0C0C0;
constexpr Color kWriteBack = 0x00FFC0C0;
constexpr Color kCloseBack = 0x00FFC0FF;
constexpr Color kFrameText = 0x000080FF;
constexpr Color kExplainBack = 0x00C0FFC0;
constexpr Color kPathBack = 0x00C0E0FF;
constexpr Color kRed = platform::rgb(255, 0, 0);
constexpr Color kBlue = platform::rgb(0, 0, 255);

constexpr int kFormWidth = 7660;
// 5400 twips hold the controls; the status bar of the refusal hints below them needs 300 more.
constexpr int kFormHeight = 5700;
constexpr int kProgressHeight = 1100;
constexpr std::size_t kAuthorMaxBytes = 80;

constexpr const char* kOpenedCaption = "Zo_dov　環境設定ファイルの書出  Pelko";
constexpr const char* kVersion = "Ver 7.00a-a";
constexpr const char* kNoTemplateCrcTip =
    "Zo_dov Ver 7.00a 同梱の Sample.jwf を見分ける CRC-32 の値がこのビルドに設定されていないため、"
    "コメント付加は使えません。";
constexpr const char* kWritingCaption = "Zo_dov　環境設定ファイルの書出 （コメント付加で書出中）";

constexpr const char* kL03Pelko =
    "Pelkoのあるフォルダ内に Pelko 自動読込ファイルとして書出保存します。既に作成されている場合は上書きされます。";
constexpr const char* kL03Named = "\n\n\n\nフォルダ＆ファイル名を指定して書出保存します";
constexpr const char* kL03JwWin = "Pelkoのあるフォルダ内に Zo_dov 自動読込ファイル jw_win.jwf として書出保存します。";
constexpr const char* kL03NoJwWin = "\n\nPelkoのあるフォルダ内に jw_win.jwf はありません、";
constexpr const char* kL03NoFreeBackup =
    "バックファイルの空きがありません。現在の 9_jw_win.jwf は削除、\n他のファイル名は順次繰り上がった名前にリネームされます。";

constexpr const char* kChReadTicked = "#A-Read0 （変更がないとき自動読込を行なわない。）";
constexpr const char* kChReadClear = "#A-Read （自動読込を行う。）";
constexpr const char* kNoDiversionTip = "　無効書出があれば反映されます。";
constexpr const char* kDiversionTip = "　無効書出は反映されません。";

struct AReadRow {
    const char* lrm;
    const char* lrd;
    bool ticked;
    bool comment;
};
// Indexed by AReadState (AReadSetting); kNoARead shows another Lrm text once a file was imported.
constexpr std::array<AReadRow, 5> kAReadRows{{
    {"ファイルは読み込まれていません。", "#A-Read0", true, true},
    {"取り込んだファイルに #A-Read0 の記載がありました。", "#A-Read0", true, true},
    {"取り込んだファイルに A-Read0 の記載がありました。", "A-Read0", true, false},
    {"取り込んだファイルに #A-Read の記載がありました。", "#A-Read", false, true},
    {"取り込んだファイルに A-Read の記載がありました。", "A-Read", false, false},
}};
constexpr const char* kLrmImportedWithout = "取り込んだファイルに A-Read の記載はありません。";

constexpr std::array<const char*, 22> kAReadExplanation{
    "",
    "",
    "通常、Zo_dovで環境設定ファイルを部分的に修正・変更したあとすぐに確認したい時は・・・",
    "",
    "1）[設定]→[環境設定ファイル]→[編集・作成]から",
    "2）テキストエディタで編集→テキストエディタを上書き→テキストエディタを閉じる",
    "3）Zo_dovに戻る",
    "4）[設定]→[環境設定ファイル]→[読込み]から該当の環境設定ファイルを読込み",
    "5）・・・Zo_dovに反映させる",
    "",
    "という手順になりますが、その環境設定ファイルの10行以内に A-Read の記述があれば・・・",
    "",
    "1）[設定]→[環境設定ファイル]→[編集・作成]から",
    "2）テキストエディタで編集→テキストエディタを上書き→テキストエディタを閉じる",
    "3）Zo_dovに戻る・・・で即Zo_dovに反映される",
    "",
    "という動作になります。",
    "※「A-Read」の場合は、該当ファイルを開いた時点で読込まれます。",
    "※「A-Read0」の場合は、内容に変更があり上書きされたときのみ読込まれます。",
    "",
    "",
    "",
};

std::string toLower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

std::string withTrailingSeparator(std::string dir) {
    if (dir.empty() || dir.back() != '/') dir += '/';
    return dir;
}

// The name the file was read under, as the name box holds it: without its extension, so that
// "my.settings.jwf" is written back as itself.
std::string withoutExtension(const std::string& name) { return name.substr(0, name.rfind('.')); }

bool fileExists(const fs::path& p) {
    std::error_code ec;
    return fs::exists(p, ec);
}

// Why the text cannot be (part of) the name of the file written, or "": Zo_dov opens it on
// Windows in code page 932, and the name must stay a name inside the chosen folder.
std::string fileNameRefusal(std::string_view inserted, std::string_view name) {
    for (std::size_t i = 0; i < inserted.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(inserted[i]);
        if (c < 0x20 || c == 0x7F) return "改行や制御文字は入力できません";
        if (c == '/' || c == '\\') return "「" + std::string(1, static_cast<char>(c)) + "」はフォルダーの区切りなので入力できません";
        if (std::string_view("<>:\"|?*").find(static_cast<char>(c)) != std::string_view::npos)
            return "「" + std::string(1, static_cast<char>(c)) + "」は Windows のファイル名に使えない文字なので入力できません";
    }
    std::string bad;
    if (!platform::text::canEncodeCp932(inserted, &bad)) return "「" + bad + "」は Shift-JIS にない文字なので入力できません";
    if (name.find("..") != std::string_view::npos) return "「..」は上のフォルダーを指すので入力できません";
    return {};
}

}  // namespace

A00_WRIT::A00_WRIT(Context& ctx, const platform::FlexGrid& catalogue)
    : Form(ctx.forms, "A00_WRIT"),
      ctx_(ctx),
      st_(ctx.state),
      catalogue_(catalogue),
      fileName_(T保存F, fileNameRefusal, [this](std::string_view hint) { showRefusal(T保存F, hint); }) {
    setCaption(kDesignCaption);
    setBackColor(kFormBack);
    setBorderStyle(platform::BorderStyle::FixedSingle);
    setMinButton(false);
    setMaxButton(false);
    setControlBox(false);

    Label1.move(120, 165, 700, 240);
    Label1.setCaption("作成者：");
    Cmb作成者.move(840, 120, 3000, 300);
    Cmb作成者.setBackColor(kAuthorBack);
    Label3.move(120, 525, 700, 240);
    Label3.setCaption("メモ：");
    Tメモ.move(840, 480, 3000, 300);
    Tメモ.setBackColor(kMemoBack);
    Co反映.move(4020, 120, 1700, 360);
    Co反映.setCaption("設定を即反映");
    Co反映.setBackColor(kApplyBack);
    Co反映.setToolTipText("　Zo_dov が複数起動されている場合、先に目的の Zo_dov をアクティブにして下さい。");
    Coチェック.move(5780, 120, 1700, 360);
    Coチェック.setCaption("起動チェック");
    Coチェック.setToolTipText("現在 Zo_dov が起動しているかチェックします。");
    Cm書出.move(4020, 540, 1700, 420);
    Cm書出.setCaption("書出開始");
    Cm書出.setBackColor(kWriteBack);
    Command1.move(5780, 540, 1700, 420);
    Command1.setCaption("とじる");
    Command1.setBackColor(kCloseBack);

    FrAread.move(120, 1020, 7360, 1200);
    FrAread.setCaption("A-Read 自動読込の設定");
    FrAread.setFont({"MS UI Gothic", 9, true});
    FrAread.setForeColor(kFrameText);
    for (platform::Control* c : std::initializer_list<platform::Control*>{&Lrm, &ChRead, &OComent, &Lrd, &Label2, &Comt})
        c->setContainer(&FrAread);
    Lrm.move(120, 240, 5400, 240);
    Lrm.setCaption("ファイルは読み込まれていません。");
    Lrm.setForeColor(kRed);
    ChRead.move(120, 510, 5400, 270);
    ChRead.setCaption(kChReadClear);
    OComent.move(120, 830, 360, 300);
    OComent.setCaption("＃");
    OComent.setGraphical(true);
    OComent.setValue(true);
    Lrd.move(520, 860, 1100, 240);
    Lrd.setCaption("#A-Read0");
    Lrd.setAlignment(platform::Alignment::Right);
    Lrd.setForeColor(kBlue);
    Label2.move(1680, 860, 1800, 240);
    Label2.setCaption("を書き込みます。");
    Label2.setForeColor(kBlue);
    Comt.move(6120, 760, 1080, 360);
    Comt.setCaption("解　説");
    Comt.setBackColor(kExplainBack);

    Fr書出.move(120, 2280, 7360, 2360);
    Fr書出.setCaption("書出すファイルの設定");
    Fr書出.setFont({"MS UI Gothic", 9, true});
    Fr書出.setForeColor(kFrameText);
    for (platform::Control* c : std::initializer_list<platform::Control*>{
             &Op0, &Op2, &Op1, &L03, &Cm保存パス, &L保存パス, &Label9, &T保存F, &Lkt, &Chs, &Ch既定値, &Lk})
        c->setContainer(&Fr書出);
    Op0.move(120, 240, 2700, 270);
    Op0.setCaption("pelko.jwfファイルに書出");
    Op0.setValue(true);
    Op2.move(120, 540, 2700, 270);
    Op2.setCaption("Jw_win.Jwfとして書出");
    Op1.move(120, 840, 2700, 270);
    Op1.setCaption("名前を付けて書出");
    L03.move(2880, 240, 4360, 900);
    L03.setCaption(kL03Pelko);
    L03.setForeColor(kBlue);
    L03.setWordWrap(true);
    Cm保存パス.move(120, 1200, 900, 300);
    Cm保存パス.setCaption("保存パス");
    Cm保存パス.setBackColor(kPathBack);
    Cm保存パス.setEnabled(false);
    L保存パス.move(1080, 1200, 6160, 300);
    L保存パス.setBorder(true);
    L保存パス.setBackColor(kPathBack);
    Label9.move(120, 1600, 1500, 270);
    Label9.setCaption("保存ファイル名：");
    T保存F.move(1640, 1570, 2400, 300);
    fileName_.setDesignText("pelko");
    T保存F.setBackColor(kPathBack);
    T保存F.setAlignment(platform::Alignment::Center);
    T保存F.setEnabled(false);
    Lkt.move(4080, 1600, 500, 270);
    Lkt.setCaption(".jwf");
    Chs.move(120, 1980, 2400, 270);
    Chs.setCaption("コメント付加しない");
    Chs.setEnabled(false);
    Ch既定値.move(2640, 1980, 2000, 270);
    Ch既定値.setCaption("既定値を残す");
    Ch既定値.setEnabled(false);
    Lk.move(120, 1950, 4520, 330);
    Lk.setTransparent(true);

    Fmes.move(120, 2280, 7360, 500);
    Fmes.setBackColor(kRed);
    Fmes.setVisible(false);
    Lmes.setContainer(&Fmes);
    Lmes.move(120, 120, 7120, 860);
    Lmes.setCaption("コメント既定値を消し、\r\nコメント付加で書出中");
    Lmes.setForeColor(platform::kWhite);
    Lmes.setBackColor(kRed);
    Lmes.setFont({"MS UI Gothic", 18, true});

    ChZodov.move(120, 4700, 3800, 270);
    ChZodov.setCaption("書出後 設定を反映してZo_dov を起動する");
    L02.move(3960, 4720, 3520, 240);
    L02.setCaption("Pelkoと同フォルダにZo_dov本体はありません");
    L02.setForeColor(kRed);

    // Below the visible area: the template, the output lines, and where the focus goes.
    Lists.move(120, 5600, 1200, 300);
    List書出.move(1440, 5600, 1200, 300);
    StBar.move(0, 5100, kFormWidth, 255);

    Op0.onClick = [this] { Op0_Click(); };
    Op1.onClick = [this] { Op1_Click(); };
    Op2.onClick = [this] { Op2_Click(); };
    // The press already switches the target on, before the click completes.
    Op0.onMouseDown = [this](int, int, double, double) { List書出.setFocus(); Op0.setValue(true); };
    Op1.onMouseDown = [this](int, int, double, double) { List書出.setFocus(); Op1.setValue(true); };
    Op2.onMouseDown = [this](int, int, double, double) { List書出.setFocus(); Op2.setValue(true); };
    T保存F.onChange = [this] { T保存F_Change(); };
    Tメモ.onChange = [this] { Tメモ_Change(); };
    ChRead.onClick = [this] { ChRead_Click(); };
    OComent.onMouseUp = [this](int, int, double, double) { OComent_MouseUp(); };
    Comt.onClick = [this] { Comt_Click(); };
    ChZodov.onClick = [this] { ChZodov_Click(); };
    Chs.onClick = [this] { Chs_Click(); };
    Ch既定値.onClick = [this] { Ch既定値_Click(); };
    Cmb作成者.onChange = [this] { Cmb作成者_Change(); };
    Cm保存パス.onClick = [this] { Cm保存パス_Click(); };
    Command1.onClick = [this] { Command1_Click(); };
    Coチェック.onClick = [this] { Coチェック_Click(); };
    Co反映.onClick = [this] { Co反映_Click(); };
    Cm書出.onClick = [this] { Cm書出_Click(); };
}

std::string A00_WRIT::programDirText() const { return withTrailingSeparator(st_.programDir.string()); }

void A00_WRIT::showHint(std::string_view text) {
    refusedField_ = nullptr;
    StBar.setPanelText(std::string(text));
}

void A00_WRIT::showRefusal(const platform::Control& field, std::string_view text) {
    StBar.setPanelText(std::string(text));
    refusedField_ = &field;
}

void A00_WRIT::fieldPutRight(const platform::Control& field) {
    if (refusedField_ != &field) return;
    showHint("");
}

void A00_WRIT::showMessage(const std::string& title, const std::string& text) {
    platform::MessageRequest m;
    m.title = title;
    m.text = text;
    m.buttons = platform::MsgButtons::Ok;
    ctx_.backend.messageBox(m);
}

// ---- Opening

void A00_WRIT::Form_Load() {
    platform::Backend& be = ctx_.backend;
    if (st_.RuVIniPath.empty()) st_.RuVIniPath = iniPath(st_, kFormPosIni);
    restoreWindowPos(ctx_, *this);
    setHeight(kFormHeight);
    setWidth(kFormWidth);
    keepOnScreen(*this, be.screens());
    st_.StartJwAfter = kFalse;

    st_.JwExePath = st_.programDir / kZodovExe;
    const bool haveZodov = fileExists(st_.JwExePath);
    L02.setCaption(haveZodov ? "Pelkoと同フォルダにZo_dov本体があります" : "Pelkoと同フォルダにZo_dov本体はありません");
    ChZodov.setEnabled(haveZodov);

    if (auto authors = AuthorsLoad(st_); authors.ok) {
        for (std::string& author : authors.value) Cmb作成者.addItem(std::move(author));
    } else {
        reportFileError(be, iniPath(st_, kAuthorsIni).string(), authors.error);
    }
    authorText_.setByCode(st_.Creator);

    L保存パス.setCaption(programDirText());

    {
        const platform::FlagGuard opening(opening_);
        const AReadSetting state = st_.AReadState >= kNoARead && st_.AReadState <= kARead ? st_.AReadState : kNoARead;
        const AReadRow& row = kAReadRows[static_cast<std::size_t>(state)];
        AReadToken = "A-Read0";
        ChRead.setValue(row.ticked ? 1 : 0);
        ChRead.setCaption(row.ticked ? kChReadTicked : kChReadClear);
        Lrm.setCaption(state == kNoARead && st_.Imported != kFalse ? kLrmImportedWithout : row.lrm);
        Lrd.setCaption(row.lrd);
        OComent.setValue(row.comment);
        AReadToken = row.ticked ? "A-Read0" : "A-Read";
    }

    const std::string name = toLower(st_.Read.JwfName);
    if (name.empty() || name == "pelko.jwf") {
        Op0.setValue(true);
        Op0_Click();
    } else if (name == kJwWinJwf) {
        Op2.setValue(true);
    } else {
        Op1.setValue(true);
    }

    setCaption(std::string(kOpenedCaption) + kVersion);
    memoText_.setByCode(st_.Memo);
    TempJwfPath = st_.programDir / "temp.jwf";
    Kチェック();
}

void A00_WRIT::Form_Activate() { 起動チェック(); }

void A00_WRIT::Form_QueryUnload(int&, int) {
    std::error_code ec;
    if (fs::exists(TempJwfPath, ec)) fs::remove(TempJwfPath, ec);
    keepWindowPos(ctx_, *this);
}

// ---- Targets

void A00_WRIT::カラーセット(bool backupWarning) {
    Op2.setForeColor(backupWarning ? kRed : platform::kBlack);
    L03.setForeColor(backupWarning ? kRed : kBlue);
}

void A00_WRIT::Op0_Click() {
    カラーセット(false);
    L03.setCaption(kL03Pelko);
    Cm書出.setEnabled(true);
    fileName_.setByCode("pelko");
    L保存パス.setCaption(programDirText());
    T保存F.setEnabled(false);
    Cm保存パス.setEnabled(false);
}

void A00_WRIT::Op1_Click() {
    カラーセット(false);
    L03.setCaption(kL03Named);
    if (!st_.Read.JwfName.empty()) {
        L保存パス.setCaption(withTrailingSeparator(st_.Read.JwfDir));
        fileName_.setByCode(withoutExtension(st_.Read.JwfName));
    } else {
        L保存パス.setCaption(programDirText());
        fileName_.setByCode("");
    }
    T保存F.setEnabled(true);
    Cm保存パス.setEnabled(true);
    Cm書出.setEnabled(!T保存F.text().empty());
}

void A00_WRIT::Op2_Click() {
    // A preview only: whether the chain moves is decided when the file is written.
    st_.JwDir = programDirText();
    const std::string s1 = kL03JwWin;
    if (!fileExists(st_.JwDir + kJwWinJwf)) {
        カラーセット(false);
        L03.setCaption(kL03NoJwWin + s1);
    } else {
        const int free = JwfBackupFirstFree(st_.JwDir);
        if (free == 0) {
            L03.setCaption(s1 + "\n");
        } else if (free > 0) {
            L03.setCaption(s1 + "\n" + "他のファイルは " + JwfBackupName(free) + " まで順次 リネーム します。");
        } else {
            L03.setCaption(kL03NoFreeBackup);
            カラーセット(true);
        }
    }
    fileName_.setByCode("jw_win");
    L保存パス.setCaption(programDirText());
    T保存F.setEnabled(false);
    Cm保存パス.setEnabled(false);
}

void A00_WRIT::T保存F_Change() {
    if (!fileName_.accept()) return;
    // A name refused when writing began may still be wrong after this change.
    if (fileNameRefusal(T保存F.text(), T保存F.text()).empty()) fieldPutRight(T保存F);
    Cm書出.setEnabled(!T保存F.text().empty());
}

void A00_WRIT::Tメモ_Change() {
    if (memoText_.accept()) fieldPutRight(Tメモ);
}

// ---- A-Read

void A00_WRIT::ChRead_Click() {
    if (ChRead.value() != 0) {
        ChRead.setCaption(kChReadTicked);
        Lrd.setCaption("#A-Read0");
        AReadToken = "A-Read0";
    } else {
        ChRead.setCaption(kChReadClear);
        Lrd.setCaption("#A-Read");
        AReadToken = "A-Read";
    }
    OComent.setValue(true);
    if (!opening_) List書出.setFocus();
}

void A00_WRIT::OComent_MouseUp() {
    if (Lrd.caption().starts_with('#')) {
        Lrd.setCaption(AReadToken);
        OComent.setValue(false);
    } else {
        Lrd.setCaption("#" + AReadToken);
        OComent.setValue(true);
    }
    List書出.setFocus();
}

void A00_WRIT::Comt_Click() {
    List書出.setFocus();
    openWindow(ctx_.backend, "A00_k", [&] {
        auto& k = ctx_.forms.get<A00_k>(ctx_);
        for (const char* line : kAReadExplanation) k.Listコメント.addItem(line);
        k.setCaption(caption() + "　クリックで消えます");
        k.showModal();
    });
}

// ---- Options

void A00_WRIT::ChZodov_Click() {
    List書出.setFocus();
    if (ChZodov.value() != 0) {
        Op2.setValue(true);
        st_.StartJwAfter = kTrue;
    } else {
        st_.StartJwAfter = kFalse;
    }
}

void A00_WRIT::Chs_Click() {
    if (st_.SetGuard == kTrue) return;
    List書出.setFocus();
    if (Chs.value() == 0) {
        Chs.setCaption("コメント付加しない");
        Chs.setToolTipText(kNoDiversionTip);
        Ch既定値.setEnabled(false);
    } else {
        Chs.setCaption("コメント付加する");
        Chs.setToolTipText(kDiversionTip);
        Ch既定値.setEnabled(true);
    }
}

void A00_WRIT::Ch既定値_Click() {
    List書出.setFocus();
    Ch既定値.setCaption(Ch既定値.value() != 0 ? "既定値を消す" : "既定値を残す");
}

void A00_WRIT::Cmb作成者_Change() {
    if (!authorText_.accept()) return;
    fieldPutRight(Cmb作成者);
    // The header line must stay within 80 Shift-JIS bytes of author; the last characters go.
    const std::string& text = Cmb作成者.text();
    if (platform::text::sjisLength(text) <= kAuthorMaxBytes) return;
    authorText_.setByCode(platform::text::sjisLeft(text, kAuthorMaxBytes));
}

void A00_WRIT::Cm保存パス_Click() {
    T保存F.setFocus();
    showHint("");
    const std::string chosen = chooseFolder(ctx_, {.title = "保存フォルダパスを指定",
                                                   .refusalTitle = "■　保存フォルダパスを指定",
                                                   .keptIn = kWriteFolderIni,
                                                   .notKept = [this](std::string_view h) { showHint(h); }});
    if (!chosen.empty()) L保存パス.setCaption(chosen + "/");
}

void A00_WRIT::Command1_Click() { unload(); }

// ---- The comment template

void A00_WRIT::Kチェック() {
    Lists.clear();
    // Without the expected CRC-32 no file can be recognised, whatever the ini folder holds.
    if (st_.SampleJwfCrc.empty()) {
        Lk.setToolTipText(kNoTemplateCrcTip);
        return;
    }
    std::vector<fs::path> candidates;
    std::error_code ec;
    for (fs::directory_iterator it(iniDir(st_), ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        if (toLower(it->path().extension().string()) == ".jwf") candidates.push_back(it->path());
    }
    // Sorted, so that which of two equal files is taken does not depend on the file system.
    std::sort(candidates.begin(), candidates.end(),
              [](const fs::path& a, const fs::path& b) { return a.filename().string() < b.filename().string(); });
    bool found = false;
    for (const fs::path& file : candidates) {
        const std::optional<std::string> crc = Crc32File(file);
        if (!crc || *crc != st_.SampleJwfCrc) continue;
        auto read = platform::text::readCp932Lines(file);
        if (!read.ok) continue;
        for (const std::string& line : read.lines) Lists.addItem(TemplateLine(line));
        Chs.setEnabled(true);
        Chs.setToolTipText(kNoDiversionTip);
        found = true;
        break;
    }
    Lk.setToolTipText(std::string("Zo_dov Ver 7.00a") + (found ? " 同梱の Sample.jwf がiniフォルダ内に見つかりました。"
                                                            : " 同梱の Sample.jwf がiniフォルダ内にありません。"));
}

// ---- Writing

void A00_WRIT::showProgress() {
    captionBeforeWrite_ = caption();
    Lmes.setCaption(std::string(Ch既定値.value() == 1 ? "コメント既定値を消して、" : "コメント既定値を残して、") +
                    "\r\nコメント付加で書出中");
    L03.setVisible(false);
    Fmes.setHeight(kProgressHeight);
    Fmes.setVisible(true);
    ctx_.forms.doEvents();
    setCaption(kWritingCaption);
}

void A00_WRIT::hideProgress() {
    Fmes.setVisible(false);
    L03.setVisible(true);
    setCaption(captionBeforeWrite_);
}

void A00_WRIT::writeFailed(const std::string& path, const std::string& reason) {
    if (Fmes.visible()) hideProgress();
    reportFileError(ctx_.backend, path, reason);
}

A00_WRIT::WriteRequest A00_WRIT::writeRequest() const {
    WriteRequest req;
    req.commentMode = Chs.value() != 0;
    req.removeTemplateLines = Ch既定値.value() == 1;
    if (Op1.value()) {
        req.folder = L保存パス.caption();
        req.file = T保存F.text() + ".jwf";
    } else {
        req.folder = programDirText();
        req.file = Op2.value() ? kJwWinJwf : "pelko.jwf";
    }
    return req;
}

bool A00_WRIT::typedNameAccepted() {
    if (const std::string why = fileNameRefusal(T保存F.text(), T保存F.text()); !why.empty()) {
        showRefusal(T保存F, why);
        T保存F.setFocus();
        return false;
    }
    return true;
}

bool A00_WRIT::mayReplace(const std::string& target) {
    // A file the user made read-only is not replaced, whichever the target.
    if (platform::text::isReadOnlyFile(target)) {
        if (Op1.value()) {
            platform::MessageRequest notice;
            notice.title = "上書き保存の確認";
            notice.text = target + "\nは読み取り専用のファイルです。 \n\n 上書きで保存できません。別の名前を指定してください。 ";
            notice.icon = platform::MsgIcon::Exclamation;
            ctx_.backend.messageBox(notice);
            T保存F.setFocus();
        } else {
            reportFileError(ctx_.backend, target, platform::text::kReadOnlyReason);
        }
        return false;
    }
    if (Op1.value() && fileExists(target)) {
        platform::MessageRequest ask;
        ask.title = "上書き保存の確認";
        ask.text = target + "\nは同名ファイルが存在します。 \n\n 上書きで保存しますか？ ";
        ask.buttons = platform::MsgButtons::YesNo;
        ask.icon = platform::MsgIcon::Exclamation;
        if (!userSaysYes(ask, target)) {
            T保存F.setFocus();
            return false;
        }
    }
    return true;
}

bool A00_WRIT::userSaysYes(const platform::MessageRequest& ask, const std::string& target) {
    const platform::MsgResult answer = ctx_.backend.messageBox(ask);
    // A question that went without the user's answer is no いいえ: it is said that nothing was
    // written, so that 書出開始 never ends in silence.
    if (answer == platform::MsgResult::NoAnswer)
        showMessage(ask.title, target + "\nは書き出していません。 \n\n 確認の問い合わせが、答えのないまま閉じました。 \n"
                                        " 書き出すには、もう一度「書出開始」を押してください。 ");
    return answer == platform::MsgResult::Yes;
}

std::optional<std::vector<std::string>> A00_WRIT::catalogueKeysIn(const std::string& file) const {
    if (st_.Read.ReadFileIdentity && platform::text::fileIdentity(file) == st_.Read.ReadFileIdentity) return st_.Read.ReadFileKeys;
    std::unordered_set<std::string_view> known;
    for (int r = 1; r < catalogue_.rows(); ++r)
        if (!isHeaderRow(catalogue_, r)) known.insert(catalogue_.textMatrix(r, kColKey));
    JwfKeysRead read = readJwfKeys(file, [&](std::string_view key) { return known.contains(key); });
    if (!read.ok) return std::nullopt;
    return std::move(read.keys);
}

bool A00_WRIT::mayLeaveKeysOut(const std::string& target, const std::vector<std::string>& writtenKeys,
                               bool commentMode) {
    if (st_.Imported != kTrue || st_.Read.JwfName.empty()) return true;
    std::error_code ec;
    if (!fs::equivalent(target, fs::path(st_.Read.JwfDir) / st_.Read.JwfName, ec)) return true;
    // A file that cannot be read loses nothing that could be counted.
    const std::optional<std::vector<std::string>> inFile = catalogueKeysIn(target);
    if (!inFile) return true;
    LeftOutQuestion q;
    q.keys = keysLeftOut(catalogue_, *inFile, writtenKeys, commentMode ? &Lists.items() : nullptr, st_.Read);
    if (q.keys.empty()) return true;

    q.target = target;
    q.fileCount = inFile->size();
    std::set<std::string_view> written;
    for (const std::string& key : writtenKeys)
        if (findKeyRow(catalogue_, key) != 0) written.insert(key);
    q.writtenCount = written.size();
    const MainWindow* main = ctx_.forms.find<MainWindow>();
    q.valueSetOffered = main && main->Cm値セット.enabled();
    if (q.valueSetOffered) {
        for (const int r : rowsValueSetReplaces(catalogue_, st_.Read))
            ++(valueSetEmpties(catalogue_.textMatrix(r, kColKey), catalogue_.textMatrix(r, kColRead))
                   ? q.editsValueSetEmpties
                   : q.editsValueSetReplaces);
        // The value set gives a deleted key its read value again.
        q.deletionsValueSetUndoes = rowsValueSetRestores(catalogue_, st_.Read).size();
    }

    platform::MessageRequest ask;
    ask.title = "上書き保存の確認";
    ask.text = leftOutQuestionText(q);
    ask.buttons = platform::MsgButtons::YesNo;
    ask.icon = platform::MsgIcon::Exclamation;
    // Keys go out of the file for good: a Return pressed once too often keeps them.
    ask.defaultButton = 2;
    if (userSaysYes(ask, target)) return true;
    List書出.setFocus();
    return false;
}

A00_WRIT::ComposedFile A00_WRIT::composeSettingsFile(const WriteRequest& req, const std::string& author,
                                                     const platform::text::DateTime& now) const {
    ComposedFile file;
    std::vector<std::string> lines;
    if (auto first = AReadLine(Lrd.caption())) lines.push_back(*first);
    file.dateLine = lines.size() + kHeaderDateLine;
    for (std::string& l : JwfHeaderBlock({req.folder, req.file, now, author, Tメモ.text()}))
        lines.push_back(std::move(l));
    if (req.commentMode)
        CommentModeBody(Lists.items(), catalogue_, req.removeTemplateLines, lines, &file.writtenKeys,
                        &file.rowsWritten);
    else
        PlainModeBody(catalogue_, lines, &file.writtenKeys, &file.rowsWritten);
    for (std::string& l : JwfTrailer()) lines.push_back(std::move(l));
    file.text = platform::text::Cp932Lines::encode(lines);
    file.linesRefusal = JwfLinesRefusal(lines, file.text.ok());
    return file;
}

bool A00_WRIT::commitSettingsFile(const std::string& target, const platform::text::Cp932Lines& text) {
    // The chain of backups moves only when "jw_win.jwf" is there at this moment, whatever the
    // target option showed when it was chosen.
    const bool rotate = Op2.value() && fileExists(target);
    if (auto r = JwfCommit(target, text, rotate); !r.ok) {
        writeFailed(target, r.error);
        return false;
    }
    return true;
}

std::string A00_WRIT::writtenNotice(const WriteRequest& req, const platform::text::DateTime& now) {
    std::string done = "保存は完了しました、保存情報は以下のとおりです。\n\n";
    done += "■ 保存フォルダ名 ： " + req.folder + "\n";
    done += "■ 保存ファイル名 ： " + req.file + "\n";
    done += "■ 保存更新日時 ： " + platform::text::formatDate(now, "yyyy/mm/dd");
    if (req.commentMode) {
        done += "\n■ コメント ：付加する。\n";
        done += req.removeTemplateLines ? "■ コメント既定値 ：消す。" : "■ コメント既定値 ：残す。";
    } else {
        done += "\n■ コメント ：付加しない。";
    }
    return done;
}

void A00_WRIT::Cm書出_Click() {
    const WriteRequest req = writeRequest();
    // A name typed before the check or taken from the file read is checked once more here.
    if (Op1.value() && !typedNameAccepted()) return;
    const std::string target = req.path();
    // The author as the header holds it, and as "Use.ini" keeps it: one line, never a line break.
    const std::string author = JwfCommentText(Cmb作成者.text());
    // The file is made and converted to code page 932 before anything is asked or changed: the
    // conversion that writes the values tells as well that the code page holds those it carries.
    platform::text::DateTime now = ctx_.backend.now();
    ComposedFile file = composeSettingsFile(req, author, now);
    // A value that cannot be written as one key line, or a line the reader would refuse, stops the
    // write before anything changes.
    std::string why = JwfValuesRefusal(catalogue_, file.text.ok() ? file.rowsWritten : std::vector<int>{});
    if (why.empty()) why = file.linesRefusal;
    if (!why.empty()) {
        reportNothingWritten(ctx_.backend, target, why);
        return;
    }
    if (!mayReplace(target)) return;
    if (!mayLeaveKeysOut(target, file.writtenKeys, req.commentMode)) return;
    // The header tells the minute the write was let go, whichever question was answered last;
    // only its date line changes with the minute.
    const platform::text::DateTime letGo = ctx_.backend.now();
    if (std::string dateLine = JwfHeaderDateLine(letGo); dateLine != JwfHeaderDateLine(now))
        file.text.replaceLine(file.dateLine, dateLine);
    now = letGo;

    if (req.commentMode) showProgress();
    if (!commitSettingsFile(target, file.text)) return;
    WrittenPath = target;
    // What the file now holds of each key, which a read that empties the values to write does not
    // lose: its value, a disabled key's line is a comment in plain mode, while comment mode writes
    // it as any other, and a key left out holds nothing. Only the last write's: an earlier file may
    // have been written over since.
    recordWrite(catalogue_, file.writtenKeys, req.commentMode ? std::vector<int>{} : file.rowsWritten, st_.Read);

    // The author list comes second: the settings file is what matters, and a failure here
    // loses nothing of it.
    const std::string authorListError = author.empty() ? std::string() : AuthorsPutLast(st_, author).error;
    const std::string useIni = iniPath(st_, kAuthorsIni).string();

    unload();
    showMessage("■　保存完了のお知らせ", signedText(writtenNotice(req, now), 15));
    if (!authorListError.empty())
        showMessage("■　作成者リストの更新",
                    signedText(useIni + "\n\n作成者リストを更新できませんでした。\n" +
                                   authorListError + "\n設定ファイルは書き出されています。",
                               15));
    if (st_.StartJwAfter == kTrue) {
        startZodovAfterWrite();
        st_.StartJwAfter = kFalse;
    }
}

namespace {

namespace zr = platform::zodov_reader;

// The texts of the outcomes are switches without a default, which the compiler holds to every
// value: a value added to an outcome without its text does not build.
#pragma GCC diagnostic push
#pragma GCC diagnostic error "-Wswitch"

// Where the reader stood when Zo_dov ended.
std::string_view whenZodovEnded(zr::Step step) {
    switch (step) {
        case zr::Step::None:
        case zr::Step::Start:
            return "Zo_dov は起動した直後に終了し、設定ファイルは読み込んでいません。";
        case zr::Step::Menu:
        case zr::Step::Submenu:
            return "Zo_dov は、読込のメニューを開いている間に終了し、設定ファイルは読み込んでいません。";
        case zr::Step::Dialog:
            return "Zo_dov は、読込ダイアログが開くのを待つ間に終了し、設定ファイルは読み込んでいません。";
        case zr::Step::Name:
            return "Zo_dov は、読込ダイアログにファイル名を入れている間に終了し、設定ファイルは読み込んでいません。";
        case zr::Step::Ok:
            return "Zo_dov は、読込ダイアログの OK を押した後、ダイアログが閉じる前に終了し、設定ファイルは読み込んでいません。";
    }
    return "";
}

// A window of Zo_dov's as the notice names it: its title in brackets, then what it says.
std::string windowNamed(const zr::Report& r) {
    std::string named = "「" + (r.title.empty() ? std::string("（名前のないウィンドウ）") : r.title) + "」";
    if (!r.text.empty()) named += "\n" + r.text;
    return named;
}

// Why Zo_dov did not read the file, as the reader reported it; and whether its read dialog is (or
// may come to be) open, so that the user can read the file there.
struct WhyNotRead {
    std::string text;
    bool dialogOpen = false;
};

WhyNotRead reportedText(const zr::Report& r) {
    switch (r.outcome) {
        case zr::Outcome::Read:
            break;
        case zr::Outcome::NoZodov:
            return {"起動中の Zo_dov のウィンドウが、このプログラムの使う Wine の環境に見つからないため、設定ファイルの"
                    "読込操作は行っていません。\n"
                    "Zo_dov を、このプログラムと同じ Wine の環境（WINEPREFIX）で起動してから、もう一度お試しください。"};
        case zr::Outcome::NotAnswering:
            return {"Zo_dov が応答しないため、設定ファイルの読込操作は行っていません。"};
        case zr::Outcome::Blocked:
            return {"Zo_dov で次のウィンドウが開いているため、設定ファイルの読込操作は行っていません。\n" + windowNamed(r) +
                    "\nそのウィンドウを閉じてから、もう一度お試しください。"};
        case zr::Outcome::MenuOpen:
            return {"Zo_dov のメニューが開いているため、設定ファイルの読込操作は行っていません。\n"
                    "メニューを閉じてから、もう一度お試しください。"};
        case zr::Outcome::MenuNotOpened:
            return {std::string(r.step == zr::Step::Submenu ? "Zo_dov のメニュー「設定」→「環境設定ファイル」"
                                                              : "Zo_dov のメニュー「設定」") +
                    "が開かないため、読込操作を止めました。設定ファイルは読み込んでいません。" +
                    (r.menuLeftOpen ? "\n開いたメニューは Esc キーで閉じてください。" : "")};
        case zr::Outcome::MenuKeptClosing:
            return {"Zo_dov のメニュー「設定」が、開き直しても「読込み」を選ぶ前に閉じるため、読込操作を止めました。"
                    "設定ファイルは読み込んでいません。\n" +
                    std::string(r.menuLeftOpen ? "開いたメニューは Esc キーで閉じてください。\n" : "") +
                    "メニューが開いている間はクリックせずに、もう一度お試しください。"};
        case zr::Outcome::NoDialog:
            return {"Zo_dov の読込ダイアログが " + std::to_string(zr::kDialogWaitMs / 1000) +
                        " 秒待っても開かないため、ファイル名は入れていません。" +
                        (r.menuLeftOpen ? "\n開いたメニューは Esc キーで閉じてください。" : "") +
                        "\n読込ダイアログがこのあと開いたときは、",
                    true};
        case zr::Outcome::OtherWindow:
            return {"Zo_dov は、読込ダイアログではなく次のウィンドウを開きました。設定ファイルは読み込んでいません。\n" +
                    windowNamed(r)};
        case zr::Outcome::NoNameBox:
            return {"Zo_dov の読込ダイアログ「" + r.title + "」にファイル名の欄が見つからないため、ファイル名は入れていません。\n",
                    true};
        case zr::Outcome::NoOkButton:
            return {"Zo_dov の読込ダイアログ「" + r.title + "」に OK ボタンが見つからないため、ファイル名は入れていません。\n",
                    true};
        case zr::Outcome::NameNotTaken:
            return {"Zo_dov の読込ダイアログのファイル名の欄が、ファイル名を受け取りませんでした。OK は押していません。\n" +
                        (r.text.empty() ? std::string("欄は空のままです。") : "欄の内容：" + r.text) + "\n",
                    true};
        case zr::Outcome::Message:
            return {"Zo_dov は、ファイルを読み込まずに次のメッセージを出しました。\n" + windowNamed(r) +
                        "\nメッセージを閉じてから、",
                    true};
        case zr::Outcome::DialogStaysOpen:
            return {"Zo_dov の読込ダイアログが、OK を押した後も閉じません。\n", true};
        case zr::Outcome::Ended:
            return {"読込の途中で Zo_dov が終了しました。\n" + std::string(whenZodovEnded(r.step)) +
                    "\nZo_dov を起動し直してから、もう一度お試しください。"};
        case zr::Outcome::EndedAsDialogClosed:
            return {"Zo_dov の読込ダイアログが閉じるのと同時に、Zo_dov が終了しました。\n"
                    "設定ファイルを読み込んだかどうかはわかりません。\n"
                    "Zo_dov を起動し直してから、もう一度お試しください。"};
        case zr::Outcome::NotStarted:
            return {"Zo_dov を起動できませんでした。" + (r.text.empty() ? std::string() : "\n" + r.text)};
        case zr::Outcome::NoWindow:
            return {"Zo_dov を起動しましたが、そのウィンドウが " + std::to_string(zr::kStartWaitMs / 1000) +
                    " 秒待っても現れないため、設定ファイルの読込操作は行っていません。"};
        case zr::Outcome::BadArguments:
            return {"Zo_dov に設定ファイルを読み込ませるプログラムが、このプログラムの渡した引数を受け付けませんでした。"};
    }
    return {};
}

// A folder as the shell takes it in a command line: in single quotes where it holds anything but
// letters, digits and the few marks the shell leaves alone.
std::string shellWord(const std::string& word) {
    const bool plain = !word.empty() && std::all_of(word.begin(), word.end(), [](const char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || std::string_view("/._-+,:@%").find(c) != std::string_view::npos;
    });
    if (plain) return word;
    std::string quoted = "'";
    for (const char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// The characters of a path that Windows refuses, as a notice names them.
std::string refusedCharacters(const std::string& windowsPath) {
    std::string named;
    bool control = false;
    for (const char c : platform::charactersWindowsRefuses(windowsPath)) {
        if (static_cast<unsigned char>(c) < 0x20) {
            control = true;
            continue;
        }
        named += (named.empty() ? "" : " ") + std::string(1, c);
    }
    if (control) named += named.empty() ? "改行などの制御文字" : " と改行などの制御文字";
    return named;
}

// Why the reader itself could not tell, or was not run; and what the user does about it.
std::string readerText(const platform::ZodovReadResult& result) {
    const std::string reader = "Zo_dov に設定ファイルを読み込ませるプログラム";
    switch (result.run) {
        case platform::ZodovReaderRun::Reported:
        case platform::ZodovReaderRun::NotOpened:
            break;  // Zo_dov's part: readFailureText
        case platform::ZodovReaderRun::Missing:
            return reader + "が、このプログラムと同じフォルダにありません。\n" + result.reader + "\n" +
                   (result.readerBuilt
                        ? "そのプログラムはこのプログラムと一緒にビルドされていますが、このフォルダから移されたか、消されています。"
                          "\nこのプログラムのソースのフォルダで次のコマンドを実行すると、このフォルダに入れ直します。"
                        : "このプログラムは、MinGW のクロスコンパイラ（x86_64-w64-mingw32-g++）のないところでビルドされたため、"
                          "そのプログラムを作っていません。"
                          "\nこのプログラムのソースのフォルダで次のコマンドを実行すると、クロスコンパイラを入れてビルドし直し、"
                          "このフォルダに入れ直します。") +
                   "\nscripts/install " + shellWord(std::filesystem::path(result.reader).parent_path().string());
        case platform::ZodovReaderRun::NoWine:
            return "wine が見つからないため、Zo_dov に設定ファイルを読み込ませることができませんでした。";
        case platform::ZodovReaderRun::PathTooLong:
            return "Windows のプログラムは、" + std::to_string(platform::kMaxWindowsPath) +
                   " 文字以上のパスのファイルを開けません。次のパスは " + std::to_string(platform::utf16Length(result.path)) +
                   " 文字あるため、設定ファイルの読込操作は行っていません。\n" + result.path +
                   "\nフォルダの名前を短くするか、浅いフォルダに移して、パスを " +
                   std::to_string(platform::kMaxWindowsPath - 1) + " 文字以内にしてください。";
        case platform::ZodovReaderRun::PathCharacters:
            return "次のパスには Windows のパスに使えない文字（" + refusedCharacters(result.path) +
                   "）があるため、設定ファイルの読込操作は行っていません。\n" + result.path +
                   "\nフォルダやファイルの名前からその文字を除いてください。";
        case platform::ZodovReaderRun::NotRun:
            return reader + "を wine で起動できませんでした。\n" + result.reader;
        case platform::ZodovReaderRun::NoReport:
            return reader + "が、結果を伝えずに終了しました（終了コード " + std::to_string(result.exitCode) + "）。\n" +
                   result.reader;
        case platform::ZodovReaderRun::Overran:
            return reader + "が " + std::to_string(zr::kRunBoundMs / 1000) + " 秒たっても終わらないため、止めました。";
    }
    return "";
}

#pragma GCC diagnostic pop

// The lines of a notice about a read that failed: why, and where the user finds Zo_dov's read
// dialog open (or still to open) and what to read in it, each sentence on a line of its own. For
// "設定を即反映" ("temp.jwf", temporary), that the file goes when the write window closes, and that
// the button may be pressed again. Where the locale cannot name the file, Zo_dov's dialog cannot
// read it either: the user cancels it, and the locale's note (localeNote) follows.
std::string readFailureText(const platform::ZodovReadResult& result, const std::string& zodovPath, bool temporary) {
    if (result.run == platform::ZodovReaderRun::NotOpened) {
        // The dialog has gone: the user reads the file by hand, where the locale lets Zo_dov name it.
        std::string text = "Zo_dov は、設定ファイルを読み込まずに読込ダイアログを閉じました。設定ファイルは読み込んでいません。";
        if (result.localeCannotNamePaths) return text;
        text += "\nZo_dov のメニュー「設定」→「環境設定ファイル」→「読込み」で、次のファイルを読み込んでください。\n" + zodovPath;
        if (temporary)
            text += "\nこのファイルは、書出のウィンドウを閉じるまで残ります。"
                    "\n「設定を即反映」をもう一度押しても構いません。";
        return text;
    }
    if (result.run != platform::ZodovReaderRun::Reported) return readerText(result);
    const WhyNotRead why = reportedText(result.report);
    if (!why.dialogOpen) return why.text;
    if (result.localeCannotNamePaths) return why.text + "ダイアログをキャンセルしてください。";
    std::string text = why.text + "ダイアログで次のファイルを読み込むか、キャンセルしてください。\n" + zodovPath;
    if (temporary)
        text += "\nこのファイルは、書出のウィンドウを閉じるまで残ります。"
                "\nキャンセルして、「設定を即反映」をもう一度押しても構いません。";
    return text;
}

// What a notice adds where the user's locale is not a UTF-8 one and a path has Japanese names:
// Wine cannot name such a path there, neither in the reader run in it nor in a Zo_dov started in
// it, whatever the reader or Zo_dov then tells (the start says only that the folder's name is
// invalid, Zo_dov's read dialog that the path does not exist).
std::string localeNote(const platform::ZodovReadResult& result) {
    if (!result.localeCannotNamePaths) return "";
    return "\nUTF-8 でないロケールでは、wine は日本語などの名前のフォルダにあるファイルを扱えません。"
           "このプログラムと Zo_dov を、ja_JP.UTF-8 などの UTF-8 のロケールで起動してください。";
}

// What the notice adds where Zo_dov comes forward after it.
constexpr const char* kZodovComesForward = "このお知らせを閉じると、Zo_dov を前面に出します。";

}  // namespace

void A00_WRIT::readFailed(const std::string& title, const std::string& text, bool zodovComesForward,
                          const std::filesystem::path& exe) {
    showMessage(title, text);
    // The notice, and the program's window it hands the front back to, cover Zo_dov and what it
    // shows.
    if (zodovComesForward) JwBringForward(ctx_.backend, exe);
}

void A00_WRIT::startZodovAfterWrite() {
    // This window has closed, but hands the front back to the main window only when its
    // handler ends; that must happen before Zo_dov comes forward.
    ctx_.backend.settleWindows();
    const platform::ZodovReadResult result = JwStartAndRead(ctx_.backend, st_.JwExePath, WrittenPath);
    if (result.read()) return;
    std::string text = readFailureText(result, ctx_.backend.zodov().zodovPath(WrittenPath), false);
    if (result.run == platform::ZodovReaderRun::Reported && result.report.outcome == zr::Outcome::NotStarted)
        text = st_.JwExePath.string() + "\nを起動できませんでした。" +
               (result.report.text.empty() ? std::string() : "\n" + result.report.text);
    text += localeNote(result);
    const bool forward = JwStillShown(ctx_.backend, result, st_.JwExePath);
    if (forward) text += std::string("\n") + kZodovComesForward;
    readFailed("■　Zo_dov 起動のお知らせ", signedText(text + "\n\n" + WrittenPath + "\nは書き出されています。", 15),
               forward, st_.JwExePath);
}

// ---- Applying the values to a running Zo_dov

void A00_WRIT::起動チェック() {
    // Finding the window is enough here: bringing Zo_dov forward on every activation of this
    // window would pull the user away from it.
    JwRunning = ctx_.backend.zodov().isRunning(kZodovTitle);
    Co反映.setEnabled(JwRunning);
}

void A00_WRIT::Hozon() {
    List書出.clear();
    for (std::string& line : BareKeyList(catalogue_)) List書出.addItem(std::move(line));
}

void A00_WRIT::Tempk() {
    // A value that cannot be written is the user's to mend; "temp.jwf" is only the way to Zo_dov,
    // not a file the user chose, and is not named.
    if (const std::string why = JwfValuesRefusal(catalogue_); !why.empty()) {
        showMessage("■　反映作業失敗のお知らせ",
                    signedText("反映は失敗しました。\n" + why + "\nZo_dov には何も読み込ませていません。", 5));
        return;
    }
    Hozon();
    const auto written = platform::text::writeCp932Lines(TempJwfPath, List書出.items());
    List書出.clear();
    if (!written.ok) {
        reportFileError(ctx_.backend, TempJwfPath.string(), written.error);
        return;
    }
    bool running = false;
    platform::ZodovReadResult result;
    {
        // One hold from the look for Zo_dov to its read, so that no click slips in between.
        const platform::HeldInput hold(ctx_.backend);
        起動チェック();
        // An activation of this window meanwhile (a Zo_dov that ends hands the front back to it)
        // looks again: the notice tells what this look found.
        running = JwRunning;
        // Nothing of the program's may take the front back from Zo_dov once it has read.
        if (running) {
            ctx_.backend.settleWindows();
            result = JwApply(ctx_.backend, TempJwfPath.string());
        }
    }
    if (running && result.read()) return;
    Co反映.setEnabled(false);
    std::string text = "反映は失敗しました。\n";
    if (!running) {
        text += "起動中の Zo_dov が見つからないため、設定ファイルの読込操作は行っていません。";
        showMessage("■　反映作業失敗のお知らせ", signedText(text, 5));
        return;
    }
    text += readFailureText(result, ctx_.backend.zodov().zodovPath(TempJwfPath.string()), true) + localeNote(result);
    const bool forward = JwStillShown(ctx_.backend, result);
    if (forward) text += std::string("\n") + kZodovComesForward;
    readFailed("■　反映作業失敗のお知らせ", signedText(text, 5), forward);
}

void A00_WRIT::Co反映_Click() {
    List書出.setFocus();
    Tempk();
}

void A00_WRIT::Coチェック_Click() {
    List書出.setFocus();
    起動チェック();
    if (!JwRunning)
        showMessage("■　起動されたZo_dov はありません。",
                    signedText("Zo_dov を起動してから再度チェックしてください。", 5));
}

}  // namespace pelko
