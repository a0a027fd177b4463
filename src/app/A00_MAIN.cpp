/*
 * Builds and runs the program's main window. The constructor places and styles every control and
 * connects each control event to a handler method. Form_Load then runs the start-up in an order
 * that matters: the single-instance lock (which also makes the ini folder), recovery of cut-short
 * writes, the window position, the catalogue in MSFlexGrid1 and List1, the first read with
 * LoadingFlag held, the launcher file, the grid height and the external-command tables. State that
 * methods share lives in the context's ProgramState, held as st_. Form_QueryUnload keeps the
 * window position and grid height, and does nothing for a second instance, which leaves Form_Load
 * before touching any file.
 */
#include "app/A00_MAIN.h"

#include <filesystem>
#include <system_error>

#include "catalogue/catalogue.h"
#include "editors/framework/design_colors.h"
#include "editors/framework/highlight.h"
#include "editors/framework/window_pos.h"
#include "jwf/form_pos.h"
#include "jwf/ini_files.h"
#include "jwf/launcher_bat.h"
#include "platform/forms/flag_guard.h"
#include "platform/text/number.h"
#include "platform/text/textfile.h"
#include "state/messages.h"
#include "writer/backups.h"

namespace pelko {

namespace fs = std::filesystem;
using platform::rgb;

namespace {
constexpr platform::Color kCream = rgb(255, 255, 192);
// Form_MouseUp counts List1 as enlarged from a height of 2000; the normal 1425 stays under that
// and the large 6300 passes it.
constexpr int kList1Normal = 1425;
constexpr int kList1Large = 6300;
// List2's normal height of 1635 lies under kList2LargeFrom (1700), the line at which List2 counts
// as enlarged. Enlarged, List2 takes the window height less 900, e.g. 7100 in an 8000-high window.
constexpr int kList2Normal = 1635;
constexpr int kList2NormalWidth = 1700;
constexpr int kList2LargeWidth = 2050;
constexpr int kList2LargeFrom = 1700;
// The window is this much taller than the grid: a bar value of 3100 gives a grid of 3100 and a
// window of 7600.
constexpr int kWindowOverGrid = 4500;
// Said when no single-instance lock could be taken: the program runs, but nothing keeps a second
// one on the same folder out, and two writers at once could mix up the backups.
constexpr const char* kUnlockedNote =
    "このため、同じフォルダーの Pelko がほかに動いていても分かりません。二つの Pelko で同時に書き出すと"
    "バックアップの順が崩れることがあります。ほかに開いている Pelko がないか確かめてからお使いください。";

// The files the program writes under fixed names in its folder and in "ini". An earlier version's
// temporary file ("name.tmpXXXXXX") is recovered for these alone; "temp.jwf" is not among them,
// since the write window deletes it again after every use.
constexpr std::string_view kProgramFolderFiles[] = {kJwWinJwf, "pelko.jwf", kLauncherBatName};
constexpr std::string_view kIniFiles[] = {kFormPosIni,  kGridHeightIni,  kLastJwfIni,
                                          kAuthorsIni,  kWriteFolderIni, kCommandFolderIni};

platform::Font designFont(const char* name, double size, bool bold = false) { return {name, size, bold}; }
}  // namespace

A00_MAIN::A00_MAIN(Context& ctx)
    : Form(ctx.forms, "A00_MAIN"),
      MainWindow(*this, MSFlexGrid1, L既定値, L書出値, Ch無効, HScroll1, List1, LLL, Com情報, Image1, Cm値セット),
      ctx_(ctx),
      st_(ctx.state) {
    setCaption("Zo_dov 環境設定支援　Pelko");
    setBorderStyle(platform::BorderStyle::FixedSingle);
    setMaxButton(false);
    setControlBox(false);
    setWidth(8850);
    setHeight(8000);

    const platform::Font buttonFont = designFont("MS UI Gothic", 9);
    // Every top-row button has top 120 and height 300; the left edges step along by the widths,
    // e.g. 情報 at 4400, 600 wide, and 読込 at 4995.
    auto button = [&](platform::CommandButton& b, const char* caption, int left, int width, platform::Color back) {
        b.move(left, 120, width, 300);
        b.setCaption(caption);
        b.setBackColor(back);
        b.setGraphical(true);
        b.setFont(buttonFont);
    };

    Image1.move(120, 30, 2025, 420);
    Image1.setToolTipText("　Pelko　バージョン情報　");
    Image1.setPicture((st_.programDir / "pelko_logo.png").string());
    Image1.setStretch(true);
    button(ComHLP, "Help", 3800, 600, rgb(192, 255, 192));
    button(Com情報, "情報", 4400, 600, platform::kWhite);
    button(Cm読込, "読込", 4995, 600, rgb(255, 128, 128));
    button(Cm値セット, "値セット", 5595, 800, kGrey);
    // Both start disabled; the benchmarks enable each one themselves before clicking it.
    Cm値セット.setEnabled(false);
    button(Cm書出, "書出", 6390, 600, platform::kWhite);
    Cm書出.setEnabled(false);
    button(Cmtulvo, "Web", 6990, 700, kGrey);
    button(Cm終了, "終了", 7695, 600, kGrey);
    button(Cm最小化, "↓", 8295, 350, kGrey);
    Cm最小化.setToolTipText("最小化");
    Cm最小化.setFont(designFont("MS UI Gothic", 11.25));

    List1.move(120, 480, 8560, kList1Normal);
    List1.addItem("大項目");
    List1.setBackColor(kList1Back);
    List1.setFont(designFont("ＭＳ Ｐゴシック", 9.75));
    List1.setIntegralHeight(false);
    // The height of 1620 is also under kList2LargeFrom, so List2 starts in its normal state for
    // List2SizeToggle.
    List2.move(120, 1965, kList2NormalWidth, 1620);
    List2.addItem("対応コマンド");
    List2.setBackColor(platform::kWhite);
    List2.setFont(designFont("ＭＳ ゴシック", 9.75));

    Label3.move(1800, 2200, 660, 210);
    Label3.setCaption("既定値：");
    Label3.setAlignment(platform::Alignment::Right);
    Label3.setBackColor(kLightGrey);
    L既定値.move(2445, 1965, 6255, 500);
    L既定値.setBackColor(kLightGrey);
    L既定値.setForeColor(rgb(0, 0, 255));
    L既定値.setBorder(true);
    L既定値.setFont(designFont("ＭＳ ゴシック", 20.25));
    Label4.move(1800, 2640, 660, 210);
    Label4.setCaption("書出値：");
    Label4.setAlignment(platform::Alignment::Right);
    Label4.setBackColor(kLightGrey);
    L書出値.move(2445, 2460, 6255, 500);
    L書出値.setBackColor(kLightGrey);
    L書出値.setForeColor(rgb(255, 0, 0));
    L書出値.setBorder(true);
    L書出値.setFont(designFont("ＭＳ ゴシック", 20.25));
    L書出値.setUseMnemonic(false);
    Ch無効.move(3800, 3050, 1215, 255);
    Ch無効.setCaption("無効書出");
    Ch無効.setEnabled(false);
    Lmes.move(4900, 3120, 3800, 210);
    Lmes.setCaption("pelko.jwf から読込済み");
    Lmes.setVisible(false);
    Lmes.setAlignment(platform::Alignment::Center);
    Lmes.setForeColor(rgb(255, 0, 0));
    Lmes.setTransparent(true);
    Label1.move(3600, 3400, 975, 255);
    Label1.setCaption("縦サイズ：");
    Label1.setAlignment(platform::Alignment::Right);
    Label1.setTransparent(true);
    HScroll1.move(4600, 3380, 4000, 200);
    // Form_Load widens this design range of 3000 to 3200, taking the maximum from the screen
    // height.
    HScroll1.setRange(3000, 3200);
    HScroll1.setLargeChange(300);
    HScroll1.setValue(3100);
    MSFlexGrid1.move(120, 3705, 8565, 3500);
    MSFlexGrid1.setFont(designFont("ＭＳ ゴシック", 9));
    MSFlexGrid1.setAcceptsDrops(true);
    StBar.move(0, 0, 8850, 255);
    // The left edges 9120 and 9840 lie beyond the form's width of 8850, and these controls start
    // hidden.
    ListFome.move(9120, 1800, 495, 240);
    ListFome.setVisible(false);
    LLL[0].move(9840, 360, 1335, 975);
    LLL[0].setVisible(false);
    LLL[0].setBackColor(kCream);
    LLL[0].setForeColor(rgb(0, 128, 128));
    LLL[0].setFont(designFont("ＭＳ Ｐゴシック", 11.25, true));
    LLL[0].setAlignment(platform::Alignment::Center);
    LLL[0].setWordWrap(true);
    LLL[1].move(9840, 3360, 1335, 975);
    LLL[1].setVisible(false);
    LLL[1].setFont(designFont("MS UI Gothic", 12));
    LLL[1].setWordWrap(true);

    HScroll1.onChange = [this] { HScroll1_Change(); };
    HScroll1.onScroll = [this] { HScroll1_Scroll(); };
    List1.onClick = [this] { List1_Click(); };
    List1.onMouseUp = [this](int b, int s, double x, double y) { List1_MouseUp(b, s, x, y); };
    List1.onKeyUp = [this](int& k, int s) { List1_KeyUp(k, s); };
    Cm終了.onClick = [this] { Cm終了_Click(); };
    Cm書出.onClick = [this] { Cm書出_Click(); };
    Cm読込.onClick = [this] { Cm読込_Click(); };
    // Clicking any of these labels toggles List2 between its normal and enlarged size.
    for (platform::Label* l : {&L書出値, &L既定値, &Label1, &Label3, &Label4, &Lmes})
        l->onClick = [this] { List2SizeToggle(); };

    // -- Wiring of reading, navigation, deletion and hints.
    Cm読込.onMouseMove = [this](int b, int s, double x, double y) { Cm読込_MouseMove(b, s, x, y); };
    MSFlexGrid1.onOLEDragOver = [this](const std::vector<std::string>& files, int& effect, int b, int s, double x,
                                       double y, int state) { MSFlexGrid1_OLEDragOver(files, effect, b, s, x, y, state); };
    MSFlexGrid1.onOLEDragDrop = [this](const std::vector<std::string>& files, int& effect, int b, int s, double x,
                                       double y) { MSFlexGrid1_OLEDragDrop(files, effect, b, s, x, y); };
    Com情報.onClick = [this] { Com情報_Click(); };
    Com情報.onMouseMove = [this](int b, int s, double x, double y) { Com情報_MouseMove(b, s, x, y); };
    Cm値セット.onClick = [this] { Cm値セット_Click(); };
    Cm値セット.onMouseMove = [this](int b, int s, double x, double y) { Cm値セット_MouseMove(b, s, x, y); };
    List2.onClick = [this] { List2_Click(); };
    MSFlexGrid1.onDblClick = [this] { MSFlexGrid1_DblClick(); };
    Ch無効.onClick = [this] { Ch無効_Click(); };
    Cm終了.onMouseMove = [this](int b, int s, double x, double y) { Cm終了_MouseMove(b, s, x, y); };
    Cm書出.onMouseMove = [this](int b, int s, double x, double y) { Cm書出_MouseMove(b, s, x, y); };
    L既定値.onMouseMove = [this](int b, int s, double x, double y) { L既定値_MouseMove(b, s, x, y); };
    L書出値.onMouseMove = [this](int b, int s, double x, double y) { L書出値_MouseMove(b, s, x, y); };
    MSFlexGrid1.onMouseMove = [this](int b, int s, double x, double y) { MSFlexGrid1_MouseMove(b, s, x, y); };
    Label3.onMouseMove = [this](int b, int s, double x, double y) { Label3_MouseMove(b, s, x, y); };
    Label4.onMouseMove = [this](int b, int s, double x, double y) { Label4_MouseMove(b, s, x, y); };
    Cmtulvo.onMouseMove = [this](int b, int s, double x, double y) { Cmtulvo_MouseMove(b, s, x, y); };
    ComHLP.onMouseMove = [this](int b, int s, double x, double y) { ComHLP_MouseMove(b, s, x, y); };
    Image1.onMouseMove = [this](int b, int s, double x, double y) { Image1_MouseMove(b, s, x, y); };
    // -- end wiring reading

    // -- Wiring of the edit dispatch.
    List2.onDblClick = [this] { List2_DblClick(); };
    // -- end wiring edit dispatch

    // -- Wiring of the key help popup and the small commands.
    List1.onMouseMove = [this](int b, int s, double x, double y) { List1_MouseMove(b, s, x, y); };
    List2.onMouseMove = [this](int b, int s, double x, double y) { List2_MouseMove(b, s, x, y); };
    ComHLP.onClick = [this] { ComHLP_Click(); };
    List1.onDblClick = [this] { List1_DblClick(); };
    Cmtulvo.onClick = [this] { Cmtulvo_Click(); };
    Cm最小化.onClick = [this] { Cm最小化_Click(); };
    Cm最小化.onMouseMove = [this](int b, int s, double x, double y) { Cm最小化_MouseMove(b, s, x, y); };
    StBar.onPanelClick = [this](int panel) { StBar_PanelClick(panel); };
    Image1.onClick = [this] { Image1_Click(); };
    // -- end wiring small commands
}

void A00_MAIN::Form_Load() {
    platform::Backend& be = ctx_.backend;
    st_.IniDir = st_.programDir / kIniFolder;
    // A second instance leaves before the ini folder or any file is touched; secondInstance_ then
    // makes Form_QueryUnload save nothing.
    if (!takeInstanceLock()) {
        secondInstance_ = true;
        return;
    }
    // Recovery runs only when the lock was taken; without the lock, another instance on the same
    // folder could be in the middle of a write.
    if (locked_) recoverCutShortWrites();

    st_.RuVIniPath = iniPath(st_, kFormPosIni);
    // A name that cannot even be looked at (a folder of another user, a link loop) is read like
    // a file that is there, so that the read names the reason; only a missing file is made anew.
    if (std::error_code ec; fs::status(st_.RuVIniPath, ec).type() != fs::file_type::not_found) {
        restoreWindowPos(ctx_, *this);
    } else {
        // A missing position file is made with the window at 1000, 1000, and the window is placed
        // there.
        auto r = platform::text::writeCp932Lines(st_.RuVIniPath, {"A00_MAIN,1000,1000"});
        if (!r.ok) reportFileError(be, st_.RuVIniPath.string(), r.error);
        setTop(1000);
        setLeft(1000);
    }

    // The design size is set again after the position is restored, so keepOnScreen checks the
    // final size.
    setHeight(8000);
    setWidth(8850);
    keepOnScreen(*this, be.screens());

    CatalogueBuild built = buildCatalogue(MSFlexGrid1, List1);
    st_.ItemHeaders = std::move(built.itemHeaders);
    st_.GcomRow = built.gcomRow;

    st_.HasWriteValues = kFalse;
    st_.Memo.clear();
    st_.AReadScan = kNoARead;
    st_.Imported = kFalse;
    // No file is read yet, nothing set and nothing written since.
    st_.Read = ReadState{};
    {
        // LoadingFlag is held for this first read alone and is released when the block ends,
        // before the launcher is written.
        platform::FlagGuard loading(st_.LoadingFlag);
        Cm読込_Click();
    }
    // Only after the first read: its question is the first window, and nothing before it needs
    // the launcher (checking it is the start-up's first use of the code page 932 encoder).
    LauncherBatWrite();

    // The bar's maximum is the screen height less 4200, capped at 32767 and never under the
    // minimum. A 15360-high screen gives 11160, while a screen under 7200 leaves the maximum at
    // the minimum, 3000.
    const int maxHeight = be.screen().heightTwips - 4200;
    HScroll1.setMax(std::max(HScroll1.min(), std::min(maxHeight, 32767)));
    // The kept height is read after the maximum is set, so it is checked against the range for
    // this screen.
    readGridHeight();

    Cmtulvo.setCaption("Web");
    List1.setListIndex(0);
    // Selecting the first item wrote its caption over the first read's warning.
    if (!st_.ReadWarning.empty()) StBar.setPanelText(st_.ReadWarning);
    setCaption(std::string(kCaption) + kVersion);

    gcom初期化();

    st_.HelpPath = st_.programDir / "pkhelp.chm";
    st_.HelpOpen = kFalse;
}

// Returns false only when another instance holds the lock. A lock that failed lets the program run
// unlocked after a report, and locked_ records which of the two happened.
bool A00_MAIN::takeInstanceLock() {
    platform::Backend& be = ctx_.backend;
    const fs::path lockFile = st_.IniDir / kInstanceLockName;
    platform::InstanceLock lock = be.acquireSingleInstance(lockFile);
    if (lock.state == platform::InstanceLock::State::HeldElsewhere) return false;

    // The lock file lives in the "ini" folder, so a first start makes the folder first. A second
    // instance finds both in place and leaves without touching anything.
    std::error_code ec;
    const fs::file_type iniType = fs::status(st_.IniDir, ec).type();
    if (iniType == fs::file_type::not_found) {
        ec.clear();
        fs::create_directories(st_.IniDir, ec);
        // A lock that failed is tried once more after the folder is made, and may then turn out to
        // be held elsewhere.
        if (!ec && lock.state == platform::InstanceLock::State::Failed) lock = be.acquireSingleInstance(lockFile);
        if (lock.state == platform::InstanceLock::State::HeldElsewhere) return false;
    } else if (!ec && iniType != fs::file_type::directory) {
        // An ini path that exists as something other than a folder is reported as not_a_directory,
        // with its own reason text.
        ec = std::make_error_code(std::errc::not_a_directory);
    }
    if (ec) {
        const std::string why = ec == std::errc::not_a_directory && iniType != fs::file_type::not_found
                                    ? std::string("同じ名前のファイルがあり、フォルダーを作れません")
                                    : platform::text::writeErrorReason(ec.value());
        reportFileError(be, st_.IniDir.string(), why);
    }
    if (lock.state == platform::InstanceLock::State::Failed)
        reportFileError(be, lockFile.string(), lock.reason + "\n\n" + kUnlockedNote);
    locked_ = lock.state == platform::InstanceLock::State::Taken;
    return true;
}

void A00_MAIN::recoverCutShortWrites() {
    // Files from the program folder and from the ini folder are gathered into one list, and one
    // message names them all, one per line; no message is shown when nothing was recovered.
    std::vector<fs::path> recovered = JwfRecoverRotation(st_.programDir, kProgramFolderFiles);
    for (fs::path& p : platform::text::removeLeftoverTemporaries(st_.IniDir, kIniFiles)) recovered.push_back(std::move(p));
    if (recovered.empty()) return;
    std::string names;
    for (const fs::path& p : recovered) names += p.string() + "\n";
    platform::MessageRequest m;
    m.title = "■　書き出しの途中で終わったファイル";
    m.text = signedText("前回、書き出しの途中で終わったため見当たらなかった次のファイルを、書き出された内容から戻しました。\n\n" +
                        names + "\n内容を確かめてからお使いください。");
    m.buttons = platform::MsgButtons::Ok;
    m.icon = platform::MsgIcon::Information;
    ctx_.backend.messageBox(m);
}

void A00_MAIN::readGridHeight() {
    const auto kept = GridHeightLoad(st_);
    if (!kept.ok) {
        reportFileError(ctx_.backend, iniPath(st_, kGridHeightIni).string(), kept.error);
        return;
    }
    // A height outside the bar's range (a smaller screen since) keeps the design height.
    if (!kept.value || !HScroll1.inRange(*kept.value)) return;
    HScroll1.setValue(*kept.value);
}

void A00_MAIN::LauncherBatWrite() {
    if (auto r = pelko::LauncherBatWrite(st_.programDir); !r.ok)
        reportFileError(ctx_.backend, (st_.programDir / kLauncherBatName).string(), r.error);
}

void A00_MAIN::Form_QueryUnload(int& cancel, int unloadMode) {
    (void)cancel;
    (void)unloadMode;
    if (secondInstance_) return;
    ctx_.backend.closeAllHelp();
    // Only the first loaded form other than the main window is unloaded, and pending events run
    // before the position and grid height are saved.
    for (platform::Form* f : forms().loaded()) {
        if (f == this) continue;
        forms().unload(*f);
        forms().doEvents();
        break;
    }
    keepWindowPos(ctx_, *this);
    auto w = GridHeightSave(st_, MSFlexGrid1.height());
    if (!w.ok) reportFileError(ctx_.backend, iniPath(st_, kGridHeightIni).string(), w.error);
}

void A00_MAIN::HScroll1_Change() {
    MSFlexGrid1.setHeight(HScroll1.value());
    // Moving the bar resizes the grid and the window together. If the window's bottom passes the
    // bottom of its screen, the window is moved up: top 8000, height 7600 and screen bottom 15000
    // give a new top of 7400. An enlarged List2 follows the new window height.
    setHeight(HScroll1.value() + kWindowOverGrid);
    // The bottom edge that counts is that of the screen the window is on.
    const int screenBottom = screenOf(*this, ctx_.backend.screens()).bottom();
    if (top() + height() > screenBottom) setTop(screenBottom - height());
    if (List2.height() > kList2LargeFrom) List2.setHeight(height() - 900);
}

// Scrolling runs the same resize, so the window follows the bar while it is dragged.
void A00_MAIN::HScroll1_Scroll() { HScroll1_Change(); }

void A00_MAIN::keepVisible(platform::ListBox& list) {
    if (list.listIndex() < 0) return;
    // Indices under 5 scroll the list to the top; from 5 on, three rows show above the selection,
    // e.g. index 10 gives top index 7. With nothing selected (index -1), the list is left as it
    // is.
    list.setTopIndex(list.listIndex() < 5 ? 0 : list.listIndex() - 3);
}

void A00_MAIN::List2SizeToggle() {
    // The toggle goes by the current height: at 1700 or more, the list returns to its normal size;
    // otherwise it is enlarged and raised over the grid.
    if (List2.height() >= kList2LargeFrom) {
        List2.setHeight(kList2Normal);
        List2.setWidth(kList2NormalWidth);
    } else {
        // Enlarged, the list reaches down over the grid.
        List2.setHeight(height() - 900);
        List2.setWidth(kList2LargeWidth);
        List2.bringToFront();
    }
}

void A00_MAIN::shrinkList1() {
    List1.setHeight(kList1Normal);
    List1.setToolTipText(List1.text());
    keepVisible(List1);
}

void A00_MAIN::Form_MouseUp(int button, int shift, double x, double y) {
    (void)button;
    (void)shift;
    (void)x;
    // Clicks at a y of 500 or more toggle List2. Above that line, List1 is shrunk when it is 2000
    // or taller and enlarged otherwise.
    if (y >= 500) {
        List2.setFocus();
        List2SizeToggle();
        if (List2.height() < kList2LargeFrom) keepVisible(List2);
    } else if (List1.height() >= 2000) {
        shrinkList1();
        List2.setFocus();
    } else {
        // Enlarged, the list reaches down over List2, Ch無効 and the grid-height bar.
        List1.setHeight(kList1Large);
        List1.bringToFront();
        List1.setFocus();
    }
}

void A00_MAIN::gcom初期化() {
    // Entries 100 to 199 are marked 未登録 and entry 200 is emptied, so ExtCmdNames needs at least
    // 201 entries; lower entries are left as they are.
    for (int i = 100; i <= 199; ++i) st_.ExtCmdNames[static_cast<std::size_t>(i)] = "未登録";
    st_.ExtCmdNames[200].clear();
    for (auto& f : st_.ExtCmdFolders) f = "未登録";
}

void A00_MAIN::色付け() {
    // With NoColoring set, neither the grid cells nor List2 are tinted.
    if (st_.NoColoring == kTrue) return;
    TintValueCells(MSFlexGrid1);
    List2.setBackColor(kValueTint);
}

}  // namespace pelko
