#include "writer/jwf_writer.h"

#include <algorithm>
#include <array>

#include "catalogue/catalogue.h"
#include "jwf/import_jwf.h"
#include "jwf/key_text.h"
#include "platform/forms/grid.h"
#include "platform/text/cp932.h"
#include "platform/text/textfile.h"

namespace pelko {

namespace {

constexpr int kAReadLineLength = 74;

struct FixedSection {
    std::string_view contains;
    std::string_view first;
    std::string_view second;
};

// Captions too long for one comment line get two fixed lines; matched in this order.
constexpr std::array<FixedSection, 3> kFixedSections{{
    {"線文字データの作成", "#◎目盛り付きクロスラインカーソルに表示する単位の線文字データの作成",
     "#    (環境ファイルでのみ設定可)"},
    {"◎右クリック設定文字種", "#◎右クリック設定文字種・設定基準点・文字入力ダイアログのサイズ、",
     "#　画像データ読込横サイズ、文字の輪郭等を背景色で描画する指定等"},
    {"◎標準クロックメニューにより選択", "#◎標準クロックメニューにより選択した包絡、消去、伸縮、複線、中心線および",
     "#  文字コマンドを一時的に使用し、元のコマンドにもどる設定"},
}};

bool isOneOf(std::string_view key, std::initializer_list<std::string_view> keys) {
    for (std::string_view k : keys)
        if (key == k) return true;
    return false;
}

bool contains(std::string_view s, std::string_view part) { return s.find(part) != std::string_view::npos; }

constexpr std::string_view kMendValue = "値を直してから書き出してください。";


// A typed text in the header, within the lines where "A-Read" sets the auto-read state.
std::string headerText(std::string_view text) { return withAReadMarkerHidden(JwfCommentText(text)); }

// A header line that carries a text after its label.
std::string labelled(HeaderLine line, std::string_view text) {
    return "# " + std::string(headerLabel(line)) + std::string(text);
}

// Why a text the reader bounds cannot be written: how long it is (note: how it was counted), and
// how long it may be.
std::string tooLong(std::string_view what, std::size_t chars, std::string_view note, std::string_view mend) {
    return std::string(what) + "が長すぎます。" + std::to_string(chars) + " 文字" + std::string(note) +
           "あり、書き出せるのは " + std::to_string(kMaxJwfValueChars) + " 文字までです。" + std::string(mend);
}

// The compiler holds the switch below to every kind of line.
#pragma GCC diagnostic push
#pragma GCC diagnostic error "-Wswitch"

std::string headerLine(HeaderLine line, const JwfHeaderInfo& info) {
    switch (line) {
        case HeaderLine::Hash:
            return "#";
        case HeaderLine::Title:
            return std::string("# Zo_dov For Windows ") + "7.00a 対応" + " 環境設定ファイル by Pelko " + "Ver 7.00a-a";
        case HeaderLine::Dashes:
            return "# " + std::string(70, '-');
        case HeaderLine::Folder:
            return labelled(line, headerText(info.folderText));
        case HeaderLine::File:
            return labelled(line, headerText(info.fileText));
        case HeaderLine::Date:
            return JwfHeaderDateLine(info.when);
        case HeaderLine::Author:
            return labelled(line, headerText(info.author));
        case HeaderLine::Memo:
            return labelled(line, headerText(info.memo));
        case HeaderLine::Equals:
            return "#" + std::string(73, '=');
    }
    return {};
}

#pragma GCC diagnostic pop

}  // namespace

std::string JwfCommentText(std::string_view text) {
    std::string oneLine(text);
    for (char& c : oneLine)
        if (c == '\r' || c == '\n') c = ' ';
    return platform::text::unencodableAsQuestionMarks(oneLine);
}

std::string JwfValueRefusal(std::string_view key, std::string_view value, bool inConvertedText) {
    const std::string what = "「" + std::string(key) + "」の書出値に";
    constexpr std::string_view mend = kMendValue;
    if (platform::text::holdsLineBreak(value)) return what + "改行があります。" + std::string(mend);
    // One walk over the value for its length and for what code page 932 holds; in a converted
    // text its characters are known to be whole and held, and only their count is wanted.
    using platform::text::Cp932Fit;
    const Cp932Fit fit = inConvertedText ? Cp932Fit{platform::text::charCountOfWellFormed(value), true, {}}
                                         : platform::text::cp932Fit(value);
    // The reader refuses a longer value: what is written must read again.
    if (fit.chars > kMaxJwfValueChars && isOverlongSettingValue(value)) {
        // A run of blanks counts as one blank, as the reader counts it: say so where that makes
        // the count differ from what the user sees.
        const std::size_t chars = settingValueChars(value);
        const bool runs = chars != platform::text::charCount(trimmedBlanks(value));
        return tooLong("「" + std::string(key) + "」の書出値", chars, runs ? "（並んだ空白は 1 文字と数えて）" : "", mend);
    }
    // A value the file's conversion carried holds none: code page 932 has no bytes for U+FFFD.
    if (!inConvertedText && platform::text::holdsReplacementChar(value))
        return what + "、読み込んだときに Shift-JIS として読めなかった文字があります。" + std::string(mend);
    if (!fit.fits) return what + " Shift-JIS で書けない文字「" + fit.firstBad + "」があります。" + std::string(mend);
    return {};
}

std::string JwfValuesRefusal(const platform::FlexGrid& grid, const std::vector<int>& rowsInConvertedText) {
    const int rows = grid.rows();
    std::vector<bool> converted(static_cast<std::size_t>(std::max(rows, 0)));
    for (const int r : rowsInConvertedText)
        if (r > 0 && r < rows) converted[static_cast<std::size_t>(r)] = true;
    for (int r = 1; r < rows; ++r) {
        const std::string& value = grid.textMatrix(r, kColWrite);
        if (value.empty() || isHeaderRow(grid, r)) continue;
        const bool inConvertedText = converted[static_cast<std::size_t>(r)];
        if (std::string why = JwfValueRefusal(grid.textMatrix(r, kColKey), value, inConvertedText); !why.empty())
            return why;
    }
    return {};
}

std::string JwfLinesRefusal(const std::vector<std::string>& lines, bool wellFormed) {
    const auto count = wellFormed ? platform::text::charCountOfWellFormed : platform::text::charCount;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const JwfLineRefusal refused = jwfLineRefusal(lines[i], static_cast<int>(i + 1), count);
        if (refused.name.empty()) continue;
        if (refused.header)
            return tooLong(refused.header->name, refused.chars, "",
                           std::string(refused.header->name) + "を短くしてから書き出してください。");
        return tooLong("「" + std::string(refused.name) + "」の書出値", refused.chars, "", kMendValue);
    }
    return {};
}

std::optional<std::string> AReadLine(std::string_view token) {
    if (!isOneOf(token, {"#A-Read0", "A-Read0", "#A-Read", "A-Read"})) return std::nullopt;
    std::string line(token);
    line += ' ';
    line.append(kAReadLineLength - line.size(), '=');
    return line;
}

std::string JwfHeaderDateLine(const platform::text::DateTime& when) {
    return labelled(HeaderLine::Date, platform::text::formatDate(when, kHeaderDatePattern));
}

std::vector<std::string> JwfHeaderBlock(const JwfHeaderInfo& info) {
    std::vector<std::string> block;
    block.reserve(kHeaderLayout.size());
    for (const HeaderLine line : kHeaderLayout) block.push_back(headerLine(line, info));
    return block;
}

std::vector<std::string> JwfSectionComment(std::string_view caption) {
    std::vector<std::string> lines{"#", "#"};
    bool fixed = false;
    for (const FixedSection& s : kFixedSections) {
        if (!contains(caption, s.contains)) continue;
        lines.emplace_back(s.first);
        lines.emplace_back(s.second);
        fixed = true;
        break;
    }
    if (!fixed) lines.push_back("#" + JwfCommentText(caption));
    lines.emplace_back("#");
    return lines;
}

std::string_view JwfKeySeparator(std::string_view key) {
    if (contains(key, "LAYNAM_")) return key == "LAYNAM_N" ? " = " : " =";
    if (contains(key, "GCOM_")) return " =";
    if (isOneOf(key, {"TNK3_NM1", "TNK3_NM2", "AutoSaveDir", "REF_FILE", "JWW_USER"})) return " =";
    return " = ";
}

std::string JwfKeyLine(std::string_view mark, std::string_view key, std::string_view value) {
    // Put together in one string of its full length: a value may be long, and is copied once.
    const std::string_view separator = JwfKeySeparator(key);
    std::string line;
    line.reserve(mark.size() + 1 + key.size() + separator.size() + value.size());
    if (!mark.empty()) line.append(mark).append(" ");
    line.append(key).append(separator).append(value);
    return line;  // by name, so that it is moved out: append's reference would be copied
}

std::vector<std::string> JwfTrailer() {
    return {"END", "#", "#", "#",
            "#" + std::string(23, '=') + " Zo_dov環境設定 支援プログラム　Pelko " + std::string(23, '=')};
}

void PlainModeBody(const platform::FlexGrid& grid, std::vector<std::string>& out, std::vector<std::string>* keys,
                   std::vector<int>* rows) {
    const int gridRows = grid.rows();
    for (int r = 1; r < gridRows; ++r) {
        const std::string& value = grid.textMatrix(r, kColWrite);
        if (value.empty()) continue;
        if (isHeaderRow(grid, r)) {
            for (std::string& l : JwfSectionComment(value)) out.push_back(std::move(l));
            continue;
        }
        out.push_back(JwfKeyLine(grid.textMatrix(r, kColMark), grid.textMatrix(r, kColKey), value));
        if (const std::string_view key = settingLineKey(out.back()); keys && !key.empty()) keys->emplace_back(key);
        if (rows) rows->push_back(r);
        out.emplace_back("#");
    }
}

}  // namespace pelko
