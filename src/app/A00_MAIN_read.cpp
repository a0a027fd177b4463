// The main window's read command, files dropped on the grid, the information window and the
// value set.
#include <algorithm>
#include <filesystem>
#include <string_view>
#include <unordered_set>

#include "app/A00_MAIN.h"
#include "catalogue/catalogue.h"
#include "catalogue/value_set.h"
#include "editors/framework/A00_k.h"
#include "editors/framework/highlight.h"
#include "jwf/import_jwf.h"
#include "jwf/ini_files.h"
#include "platform/forms/flag_guard.h"
#include "platform/text/cp932.h"
#include "platform/text/textfile.h"
#include "state/messages.h"

namespace pelko {

namespace fs = std::filesystem;
using platform::rgb;

namespace {
constexpr const char* kUnreadState = " - 読込無しで編集中 - ";
constexpr platform::Color kDropHighlight = rgb(255, 200, 200);
constexpr int kDropEffectNone = 0;
constexpr int kDropEffectCopy = 1;
// How many keys with unreadable values, and how many lines of unknown keys, the notice names one
// by one.
constexpr int kUnreadableKeysNamed = 10;
constexpr int kUnknownLinesNamed = 5;
static_assert(kUnknownLinesNamed <= kJwfUnknownLinesKept);
}  // namespace

bool ImportJwf(Context& ctx, A00_MAIN& main) {
    ProgramState& st = ctx.state;
    const fs::path path(st.Read.JwfPath);
    // Only the catalogue's keys are kept: a file of many lines of other keys costs no more than
    // reading it.
    const KeyRows keys(main.MSFlexGrid1);
    JwfRead read = readJwfFile(path, [&](std::string_view key) { return keys.row(key) != 0; });
    if (!read.ok) {
        reportFileError(ctx.backend, st.Read.JwfPath, read.error);
        return false;
    }
    return main.takeImport(read);
}

namespace {

// A key as a notice names it: a line of garbage may hold anything before its "=".
std::string shownKey(const std::string& key) {
    constexpr std::size_t kShownKeyChars = 40;
    if (platform::text::charCount(key) <= kShownKeyChars) return key;
    return platform::text::charLeft(key, kShownKeyChars) + "…";
}

}  // namespace

bool A00_MAIN::takeImport(JwfRead& read) {
    JwfContent& content = read.content;
    platform::FlexGrid& grid = MSFlexGrid1;
    const std::vector<int> rows = settingRows(grid, content.settings);
    // Lines that look like settings but name no key of the catalogue are not kept: the user
    // hears of them, since a key written in lower case or an unknown spelling is lost on the
    // next write.
    NameList unknown(kUnknownLinesNamed);
    std::unordered_set<std::string_view> known;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const JwfSetting& s = content.settings[i];
        if (rows[i] != 0) known.insert(s.key);
        else if (!s.aReadLine) unknown.add(shownKey(s.key) + " (" + std::to_string(s.line) + " 行目)");
    }
    for (const JwfUnknownLine& u : content.firstUnknownLines)
        unknown.add(shownKey(u.key) + " (" + std::to_string(u.line) + " 行目)");
    unknown.addUnnamed(content.unknownLineCount - content.firstUnknownLines.size());
    if (known.empty()) {
        nothingTakenNotice(read, unknown.text(), unknown.count());
        return false;
    }

    // The file read starts the user's work afresh: its name, its label and its keys, no value
    // set and no write since.
    ReadState now;
    now.JwfPath = st_.Read.JwfPath;
    const fs::path path(now.JwfPath);
    // A relative path whose working folder was deleted since (it still reads through "..") has
    // no absolute form: its folder is named as the path names it.
    std::error_code ec;
    fs::path full = fs::absolute(path, ec);
    if (ec) full = path;
    now.JwfDir = (full.parent_path() / "").string();
    now.JwfName = path.filename().string();
    now.ImportLabel = now.JwfName + " を取込済み";
    now.ReadFileKeys.assign(known.begin(), known.end());
    std::sort(now.ReadFileKeys.begin(), now.ReadFileKeys.end());
    now.ReadFileIdentity = read.identity;

    grid.setRedraw(false);
    List2.setBackColor(platform::qbColor(15));
    ClearGridValues(grid);
    {
        // No key holds a value to write, nor so a mark, whichever stays selected.
        const platform::FlagGuard guard(MarkGuard);
        Ch無効.setValue(0);
        Ch無効.setEnabled(false);
    }

    st_.Imported = kTrue;
    st_.Memo = content.memo;
    if (content.creator) st_.Creator = *content.creator;
    st_.AReadScan = content.aReadState;
    storeSettings(grid, content.settings, rows);
    st_.AReadState = st_.AReadScan;
    st_.Read = std::move(now);

    Lmes.setCaption(st_.Read.ImportLabel);
    Lmes.setVisible(true);
    grid.setRedraw(true);
    Cm書出.setEnabled(false);
    // The keys of the catalogue whose values could not be read whole: named now, since such a
    // value cannot be written until the user mends it.
    NameList unreadable(kUnreadableKeysNamed);
    for (const std::string& key : content.unreadableKeys)
        if (known.contains(key)) unreadable.add(key);
    readNotice(read, unreadable.text(), unknown.text(), unknown.count());
    return true;
}

void A00_MAIN::readNotice(const JwfRead& read, const std::string& unreadableKeys, const std::string& unknownLines,
                          int unknownCount) {
    st_.ReadWarning.clear();
    if (read.hadInvalidBytes)
        st_.ReadWarning = st_.Read.JwfName + (unreadableKeys.empty() ? std::string(" には") : " の " + unreadableKeys + " に") +
                          " Shift-JIS として読めない文字があり、置き換えて取り込みました。";
    else if (unknownCount > 0)
        st_.ReadWarning = st_.Read.JwfName + " の知らないキーの行 " + std::to_string(unknownCount) + " 行は取り込んでいません。";
    else if (read.beyondAsciiAfterBom)
        st_.ReadWarning = st_.Read.JwfName + " は UTF-8 の BOM で始まります。日本語の文字が化けているおそれがあります。";
    if (!st_.ReadWarning.empty()) StBar.setPanelText(st_.ReadWarning);

    struct Section {
        const char* title;
        std::string text;
    };
    std::vector<Section> sections;
    if (!unreadableKeys.empty())
        sections.push_back({"■　読めない文字のお知らせ",
                            "次のキーの値に Shift-JIS として読めないバイトがありました。\n" + unreadableKeys +
                                "\n\nこのままでは、値セットのあと書き出せません。ファイルを直して読み直すか、"
                                "これらのキーの値を編集し直してください。"});
    if (unknownCount > 0)
        sections.push_back({"■　取り込まなかった行のお知らせ",
                            "次の " + std::to_string(unknownCount) +
                                " 行は Pelko の知らないキーの行のため、取り込んでいません"
                                "（キーは大文字と小文字を区別します）。\n" +
                                unknownLines + "\n\nこれらの行は、書き出すファイルには残りません。"});
    if (read.beyondAsciiAfterBom)
        sections.push_back({"■　文字コードのお知らせ",
                            "このファイルは UTF-8 の BOM で始まります。BOM は飛ばして読みましたが、日本語の文字は "
                            "Shift-JIS として読んだため、化けているおそれがあります。Shift-JIS で保存し直して"
                            "読み直してください。"});
    if (sections.empty()) return;
    platform::MessageRequest m;
    m.title = sections.size() == 1 ? sections[0].title : "■　読込のお知らせ";
    std::string text = st_.Read.JwfPath;
    for (const Section& s : sections) text += "\n\n" + s.text;
    m.text = signedText(text);
    m.buttons = platform::MsgButtons::Ok;
    m.icon = platform::MsgIcon::Exclamation;
    ctx_.backend.messageBox(m);
}

void A00_MAIN::nothingTakenNotice(const JwfRead& read, const std::string& unknownLines, int unknownCount) {
    const std::string name = fs::path(st_.Read.JwfPath).filename().string();
    std::string why;
    switch (read.encoding) {
        case JwfEncoding::Utf16:
            why = "このファイルは UTF-16（Unicode）で保存されています。Shift-JIS で保存し直してから読み込んでください。";
            break;
        case JwfEncoding::Utf8Bom:
            why = "このファイルは UTF-8 の BOM で始まり、Pelko の知っているキーの行がありません。Shift-JIS で"
                  "保存し直してから読み込んでください。";
            break;
        case JwfEncoding::ShiftJis:
            why = "このファイルには Pelko の知っているキーの行がありません。";
            break;
    }
    if (unknownCount > 0)
        why += "\n\n知らないキーの行が " + std::to_string(unknownCount) +
               " 行ありました（キーは大文字と小文字を区別します）。\n" + unknownLines;
    StBar.setPanelText(name + " からは何も取り込めませんでした。");
    platform::MessageRequest m;
    m.title = "■　取り込めないファイルのお知らせ";
    m.text = signedText(st_.Read.JwfPath + "\n\n" + why + "\n\n何も取り込んでいません。編集中の値はそのままです。");
    m.buttons = platform::MsgButtons::Ok;
    m.icon = platform::MsgIcon::Exclamation;
    ctx_.backend.messageBox(m);
}

void A00_MAIN::Cm読込_Click() {
    if (st_.LoadingFlag != kTrue) List1.setFocus();
    if (!mayEmptyEdits()) return;
    // What a read button that reads nothing gives back whole: the start question's いいえ
    // changes nothing; a question cancelled, a dialog cancelled or a file not taken say besides
    // that the file read last is still being edited.
    const ReadState before = st_.Read;
    Lmes.setVisible(false);
    st_.Read.EditState.clear();
    st_.Read.ValuesSet = kFalse;
    const fs::path pelkoJwf = st_.programDir / "pelko.jwf";
    // JwfPath names the file handed to the reader.
    st_.Read.JwfPath = pelkoJwf.string();

    std::error_code ec;
    if (fs::exists(pelkoJwf, ec)) {
        askNotice(true);
        if (st_.AskAnswer == 0) {
            if (readPelkoJwf()) return;
        }
        if (st_.AskAnswer != 1) {
            endReadWithoutFile(before, stillEditing(before));
            return;
        }
    } else {
        askNotice(false);
        if (st_.AskAnswer != 0) {
            // Nothing is read, and nothing else changes: at start the program begins empty, at a
            // read the file read last stays the file being edited, with its label, its
            // information and the question before a write over it.
            endReadWithoutFile(before, before.EditState);
            return;
        }
    }
    openDialogAndRead(before);
}

void A00_MAIN::askNotice(bool withCancel) {
    const platform::FlagGuard asking(st_.AskMode);
    const platform::FlagGuard cancel(st_.AskCancel, withCancel ? kTrue : kFalse);
    openWindow(ctx_.backend, "A00_k", [&] { ctx_.forms.get<A00_k>(ctx_).showModal(); });
}

bool A00_MAIN::readPelkoJwf() {
    const platform::FlagGuard noTint(st_.NoColoring);
    if (!ImportJwf(ctx_, *this)) return false;
    st_.HasWriteValues = kFalse;
    st_.Read.EditState = " - pelko.jwfを編集中 - ";
    st_.Read.JwfName = "pelko.jwf";
    st_.Read.JwfDir = (st_.programDir / "").string();
    StBar.setToolTipText(st_.Read.EditState);
    L既定値.setCaption("");
    L書出値.setCaption("");
    Cm値セット.setEnabled(true);
    Lmes.setVisible(true);
    selectFirstKey();
    return true;
}

std::string A00_MAIN::stillEditing(const ReadState& before) {
    return before.JwfName.empty() ? kUnreadState : " - " + before.JwfDir + before.JwfName + " 編集継続中 - ";
}

void A00_MAIN::endReadWithoutFile(const ReadState& before, const std::string& editState) {
    st_.Read = before;
    st_.Read.EditState = editState;
    Lmes.setVisible(!st_.Read.ImportLabel.empty());
    StBar.setToolTipText(st_.Read.EditState);
}

void A00_MAIN::openDialogAndRead(const ReadState& before) {
    platform::OpenFileRequest request;
    request.title = "環境設定ファイルを選択";
    request.filters = {{"環境設定 File(*.jwf)", "*.jwf"}};
    request.initialDir = st_.programDir.string();
    const fs::path tkf = iniPath(st_, kLastJwfIni);
    const auto last = LastJwfLoad(st_);
    if (!last.ok) {
        reportFileError(ctx_.backend, tkf.string(), last.error);
    } else if (!last.value.empty()) {
        // A remembered folder whose name held a character the file cannot (kept as "?") no
        // longer names a folder: the dialog starts in the program folder then.
        const fs::path lastFile = last.value;
        if (std::error_code ec; fs::is_directory(lastFile.parent_path(), ec)) {
            request.initialFile = lastFile.filename().string();
            request.initialDir = lastFile.parent_path().string();
        }
    }

    std::string chosen = ctx_.backend.openFileDialog(request).value_or("");
    chosen = chosen.substr(0, chosen.find('\0'));
    if (chosen.empty()) {
        endReadWithoutFile(before, stillEditing(before));
        return;
    }

    const bool wasVisible = visible();
    hide();
    st_.Read.JwfPath = chosen;
    const platform::FlagGuard noTint(st_.NoColoring);
    if (!ImportJwf(ctx_, *this)) {
        if (wasVisible) show();
        endReadWithoutFile(before, stillEditing(before));
        return;
    }
    L既定値.setCaption("");
    L書出値.setCaption("");
    st_.Read.EditState = " - " + st_.Read.JwfPath + " を編集中 - ";
    st_.HasWriteValues = kFalse;
    Cm値セット.setEnabled(true);
    auto saved = LastJwfSave(st_, st_.Read.JwfPath);
    if (!saved.ok) reportFileError(ctx_.backend, tkf.string(), saved.error);

    {
        platform::FlagGuard loading(st_.LoadingFlag);
        List2.setListIndex(-1);
        List2_Click();
    }

    Cm書出.setBackColor(platform::qbColor(15));
    if (wasVisible) show();
    CloseKeyHelp(ctx_);
    StBar.setToolTipText(st_.Read.EditState);
}

void A00_MAIN::selectFirstKey() {
    if (List2.listCount() == 0) return;
    // Selecting the entry that is already selected raises no click; the handler must run anyway.
    if (List2.listIndex() == 0) List2_Click();
    else List2.setListIndex(0);
}

void A00_MAIN::Cm読込_MouseMove(int, int, double, double) { StBar.setPanelText("*.jwfファイルを開くダイアログを表示"); }

void A00_MAIN::MSFlexGrid1_OLEDragOver(const std::vector<std::string>& files, int& effect, int, int, double,
                                       double, int state) {
    if (files.empty()) {
        effect = kDropEffectNone;
    } else {
        effect = kDropEffectCopy;
        if (state == platform::kDragEnter) {
            List1.setBackColor(kDropHighlight);
            List2.setBackColor(kDropHighlight);
        } else if (state == platform::kDragLeave) {
            List2.setBackColor(st_.HasWriteValues == kTrue ? kValueTint : platform::kWhite);
            List1.setBackColor(kList1Back);
        }
    }
    Lmes.setVisible(!st_.Read.ImportLabel.empty());
}

void A00_MAIN::MSFlexGrid1_OLEDragDrop(const std::vector<std::string>& files, int&, int, int, double, double) {
    List2.setBackColor(st_.HasWriteValues == kTrue ? kValueTint : platform::kWhite);
    List1.setBackColor(kList1Back);
    if (files.empty()) return;
    // What a drop that reads nothing gives back whole.
    const ReadState before = st_.Read;
    st_.Read.JwfPath = files.front();
    Lmes.setVisible(true);

    const fs::path dropped(st_.Read.JwfPath);
    const platform::FlagGuard noTint(st_.NoColoring);
    std::error_code ec;
    if (fs::is_directory(dropped, ec) || !dropped.filename().string().ends_with(".jwf")) {
        st_.Read = before;
        Lmes.setCaption("取込不可");
        return;
    }
    if (!mayEmptyEdits() || !ImportJwf(ctx_, *this)) {
        st_.Read = before;
        Lmes.setVisible(!st_.Read.ImportLabel.empty());
        return;
    }
    st_.HasWriteValues = kFalse;
    Cm値セット.setEnabled(true);
    // A dropped file is the file being edited now, as after the read button.
    st_.Read.EditState = " - " + st_.Read.JwfPath + " を編集中 - ";
    StBar.setToolTipText(st_.Read.EditState);
    MSFlexGrid1.setRedraw(false);
    for (int r = 1; r < MSFlexGrid1.rows(); ++r) MSFlexGrid1.setTextMatrix(r, kColWrite, "");
    MSFlexGrid1.setRedraw(true);
    selectFirstKey();
    CloseKeyHelp(ctx_);
}

void A00_MAIN::Com情報_Click() {
    List1.setFocus();
    const platform::FlagGuard informing(st_.InfoMode);
    openWindow(ctx_.backend, "A00_k", [&] { ctx_.forms.get<A00_k>(ctx_).showModal(); });
}

void A00_MAIN::Com情報_MouseMove(int, int, double, double) { StBar.setPanelText("各種情報をお知らせします。"); }

namespace {

// Keys of one kind that a question names, what the action does to their values to write, and
// what more is to be said of them after their names.
struct AskedKeys {
    const char* kind;     // "編集した"
    const char* happens;  // after "次の N 個のキーの"
    std::vector<int> rows;
    std::string after = {};
};

// Asks before an action changes values to write that the user would miss: each kind of key
// with the keys named (keyNameList), then the question. Asks nothing where no key is named;
// true when the user goes on.
bool askAboutKeys(Context& ctx, const platform::FlexGrid& grid, const char* title, const char* action,
                  const std::vector<AskedKeys>& kinds, const char* question) {
    const int shown = static_cast<int>(std::count_if(kinds.begin(), kinds.end(), [](const AskedKeys& k) { return !k.rows.empty(); }));
    std::string text;
    for (const AskedKeys& k : kinds) {
        if (k.rows.empty()) continue;
        NameList keys = keyNameList(shown);
        for (const int r : k.rows) keys.add(grid.textMatrix(r, kColKey));
        text += (text.empty() ? std::string(" ") + action : std::string("\n\n ")) + k.kind + "次の " +
                std::to_string(k.rows.size()) + " 個のキーの" + k.happens + " \n\n" + keys.text() + k.after;
    }
    if (text.empty()) return true;
    // The key help would stand over the question, hiding the keys it names.
    CloseKeyHelp(ctx);
    platform::MessageRequest ask;
    ask.title = title;
    ask.text = text + "\n\n " + question + " ";
    ask.buttons = platform::MsgButtons::YesNo;
    ask.icon = platform::MsgIcon::Exclamation;
    ask.defaultButton = 2;
    return ctx.backend.messageBox(ask) == platform::MsgResult::Yes;
}

}  // namespace

bool A00_MAIN::mayEmptyEdits() {
    const ReadLosses losses = rowsReadWouldLose(MSFlexGrid1, st_.Read);
    return askAboutKeys(ctx_, MSFlexGrid1, "読込の確認", "読み込むと、",
                        {{"編集して書き出していない", "\n 書出値がなくなります。", losses.values},
                         {"編集したが書き出したファイルにない", "\n 書出値がなくなります。", losses.leftOut},
                         {"書出値を削除して書き出していない", "\n 削除がなくなり、値セットすると読み込んだ値が戻ります。",
                          losses.deletions},
                         {"無効書出にして書き出していない", "\n 無効書出の印がなくなります。", losses.marks},
                         {"無効書出を外して書き出していない", "\n 書出値がなくなります。", losses.unmarked}},
                        "読み込みますか？");
}

bool A00_MAIN::mayReplaceEdits() {
    const std::vector<int> edited = rowsValueSetReplaces(MSFlexGrid1, st_.Read);
    const bool noneRead = std::any_of(edited.begin(), edited.end(), [&](int r) {
        return valueSetEmpties(MSFlexGrid1.textMatrix(r, kColKey), MSFlexGrid1.textMatrix(r, kColRead));
    });
    return askAboutKeys(ctx_, MSFlexGrid1, "値セットの確認", "値セットすると、",
                        {{"編集した", "書出値が、\n 読み込んだ値に置き換わります。", edited,
                          noneRead ? "\n\n 読み込んだファイルにないキーは、書出値がなくなります。 " : ""},
                         {"削除した", "書出値が、\n 読み込んだ値で戻ります。",
                          rowsValueSetRestores(MSFlexGrid1, st_.Read)}},
                        "値セットしますか？");
}

void A00_MAIN::Cm値セット_Click() {
    List2.setFocus();
    if (!mayReplaceEdits()) return;
    st_.ExtCmdNames[200].clear();
    MSFlexGrid1.setRedraw(false);
    takeReadValuesOver(MSFlexGrid1, st_);

    Cm書出.setEnabled(true);
    Cm書出.setBackColor(kWriteReady);
    Cm値セット.setEnabled(false);
    色付け();
    st_.HasWriteValues = kTrue;
    MSFlexGrid1.setRedraw(true);

    {
        platform::FlagGuard loading(st_.LoadingFlag);
        if (List2.listCount() > 0) List2.setListIndex(0);
    }
    List2_Click();

    StBar.setToolTipText(st_.Read.EditState);
    st_.Read.ValuesSet = kTrue;
    CloseKeyHelp(ctx_);
}

void A00_MAIN::Cm値セット_MouseMove(int, int, double, double) {
    StBar.setPanelText("読みこんだデータを書き込み用データへセットします");
}

}  // namespace pelko
