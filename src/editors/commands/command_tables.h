#pragma once
// Zo_dov's command numbers as the clock-menu editor and the key editor name them. There is one
// vocabulary: a number names the same command in every key, and the two tables differ only
// where the clock menu words a command its own way (0, 42, 74, 82) and at the block and
// undo commands that a clock menu cannot hold (64 to 68, 70, 71), which are gaps there. A gap
// is a number that names no command; its name is "-", and the editors' bars step over it.
//
// External commands are not named here: clock-menu values 100 to 199 and key values 1100 to
// 1199 run batch file s of GCOM_1r0 (number 100 + 10r + s), 200 and 1200 run the last one
// again; their names come from ExtCmdNames and ExtCmdFolders.
#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace pelko {

inline constexpr std::string_view kCmdGap = "-";

struct NamedCommand {
    int number;
    std::string_view name;
};

// One command table: row n holds the number text of n (column 0) and its name (column 1).
class CommandTable {
public:
    constexpr explicit CommandTable(std::span<const std::string_view> names) : names_(names) {}

    // The highest number of the table; numbers run from 0 to it without holes.
    constexpr int last() const { return static_cast<int>(names_.size()) - 1; }
    constexpr bool contains(int n) const { return n >= 0 && n <= last(); }
    // Column 1: the command's name, or "-" for a gap. Callers keep n inside the table.
    constexpr std::string_view name(int n) const { return names_[static_cast<std::size_t>(n)]; }
    // Column 0: the number as decimal text, without sign, leading zeros or blanks.
    static std::string numberText(int n) { return std::to_string(n); }
    constexpr bool isGap(int n) const { return name(n) == kCmdGap; }
    // The named numbers next to the run of gaps that holds n: the bars land there when they
    // reach a gap (which of the two is each editor's own rule).
    constexpr int belowGap(int n) const {
        while (n > 0 && isGap(n)) --n;
        return n;
    }
    constexpr int aboveGap(int n) const {
        while (n < last() && isGap(n)) ++n;
        return n;
    }

private:
    std::span<const std::string_view> names_;
};

namespace detail {

template <std::size_t N, std::size_t M>
constexpr std::array<std::string_view, N> commandNames(const std::array<NamedCommand, M>& named) {
    std::array<std::string_view, N> out{};
    out.fill(kCmdGap);
    int previous = -1;
    for (const NamedCommand& c : named) {
        // Ascending and inside the table, so that no number is named twice.
        if (c.number <= previous || c.number >= static_cast<int>(N)) throw "command numbers out of order";
        previous = c.number;
        out[static_cast<std::size_t>(c.number)] = c.name;
    }
    return out;
}

}  // namespace detail

// The key editor's commands, 0 to 162; every number not listed is a gap.
inline constexpr std::array<NamedCommand, 120> kKeyCommands{{
    {0, "無指定"}, {1, "AUTO"}, {2, "線"}, {3, "矩形"}, {4, "円弧"}, {5, "文字"}, {6, "点"}, {7, "寸法"}, {8, "２線"},
    {9, "中心線"}, {10, "連続線・円"}, {11, "複線"}, {12, "コーナー"}, {13, "伸縮"}, {14, "面取"}, {15, "消去"}, {16, "複写"},
    {17, "移動"}, {18, "接線"}, {19, "接円"}, {20, "建具平面"}, {21, "建具断面"}, {22, "建具立面"}, {23, "多角形"}, {24, "曲線"},
    {25, "包絡"}, {26, "分割"}, {27, "図形"}, {28, "線記号変形"}, {29, "パラメトリック変形"}, {30, "外部変形"}, {31, "測定"},
    {32, "登録選択図形"}, {33, "範囲選択"}, {34, "貼り付け"}, {35, "ハッチ"}, {36, "データ整理"}, {37, "座標ファイル"}, {38, "接楕円"},
    {39, "表計算"}, {40, "距離指定点"}, {41, "プログラム電卓"}, {42, "データ変更"}, {43, "ソリッド図形"}, {44, "３点円"}, {45, "日影図"},
    {46, "日影図計算"}, {47, "等時間計算"}, {48, "指定点計算"}, {50, "天空図"}, {51, "天空率計算"}, {52, "三斜計算"}, {53, "[天空比計算]"},
    {54, "画像編集"}, {55, "寸法図形化"}, {56, "寸法図形解除"}, {59, "外部エディタ"}, {60, "サーチ順切替"}, {61, "描画順切替"},
    {62, "線幅倍率表示切替"}, {64, "ブロック化"}, {65, "ブロック解除"}, {66, "ブロック属性"}, {67, "ブロック編集"}, {68, "ブロック編集終了"},
    {70, "ＵＮＤＯ"}, {71, "ＲＥＤＯ"}, {73, "タグジャンプ"}, {74, "読取変更"}, {75, "コピー"}, {76, "方向変更"}, {77, "割込み線端点伸縮"},
    {78, "【全】属性取得"}, {79, "属性取得"}, {80, "【割込】端点移動"}, {81, "線種　変更"}, {82, "レイヤの設定"}, {83, "線角・円接線の軸角取得"},
    {84, "軸角・目盛"}, {85, "目盛り基準点"}, {86, "画面倍率"}, {87, "線角度"}, {88, "線鉛直角度"}, {89, "X軸角度"}, {90, "２点間角度"},
    {91, "数値角度"}, {92, "線長"}, {93, "２点間長"}, {94, "数値長"}, {95, "線間隔"}, {96, "縮尺・読取り"}, {97, "JWCファイルを開く"},
    {98, "開く"}, {99, "印刷"}, {100, "名前を付けて保存"}, {101, "マークジャンプ登録(1)"}, {102, "マークジャンプ登録(2)"},
    {103, "マークジャンプ登録(3)"}, {104, "マークジャンプ登録(4)"}, {105, "マークジャンプ登録(Shift+1)"}, {106, "マークジャンプ登録(Shift+2)"},
    {107, "マークジャンプ登録(Shift+3)"}, {108, "マークジャンプ登録(Shift+4)"}, {110, "寸法設定"}, {111, "環境ファイル読込み"},
    {112, "基本設定"}, {121, "マークジャンプ登録(1)"}, {122, "マークジャンプ登録(2)"}, {123, "マークジャンプ登録(3)"},
    {124, "マークジャンプ登録(4)"}, {125, "マークジャンプ登録(Shift+1)"}, {126, "マークジャンプ登録(Shift+2)"},
    {127, "マークジャンプ登録(Shift+3)"}, {128, "マークジャンプ登録(Shift+4)"}, {150, "Ｚｏｏｍ 1"}, {151, "Ｚｏｏｍ 2"},
    {155, "選択確定"}, {160, "中心点取得"}, {161, "線上点取得"}, {162, "円周1/4点取得"}
}};
inline constexpr std::array<std::string_view, 163> kKeyCmdNames = detail::commandNames<163>(kKeyCommands);

// Where the clock menu's table, 0 to 100, differs from the key editor's.
inline constexpr std::array<NamedCommand, 11> kClockCommandWords{{
    {0, "キャンセル"},  // the clock-menu position cancels
    {42, "データ変更（線変更）"},
    {64, kCmdGap}, {65, kCmdGap}, {66, kCmdGap}, {67, kCmdGap}, {68, kCmdGap},
    {70, kCmdGap}, {71, kCmdGap},
    {74, "（表示のみレイヤ）読取変更"},
    {82, "ﾚｲﾔの設定"},
}};
inline constexpr std::array<std::string_view, 101> kClockCmdNames = [] {
    std::array<std::string_view, 101> out{};
    for (std::size_t n = 0; n < out.size(); ++n) out[n] = kKeyCmdNames[n];
    for (const NamedCommand& c : kClockCommandWords) out[static_cast<std::size_t>(c.number)] = c.name;
    return out;
}();

// The clock-menu editor's table (T01_LD_RD) and the key editor's (U01_KEY).
inline constexpr CommandTable ClockCmdTable{kClockCmdNames};
inline constexpr CommandTable KeyCmdTable{kKeyCmdNames};

// ---- Texts both command editors show

// The status texts of the two commands that do not go back to AUTO mode by themselves.
inline constexpr std::string_view kCmdHint10 = "連続線・円の場合は、自動的にAUTOモードに戻らない";
inline constexpr std::string_view kCmdHint28 = "線記号変形の場合は、自動的にAUTOモードに戻らない";
// The hover text of the command list that a double click copies to the clipboard.
inline constexpr std::string_view kCommandListHint =
    "ダブルクリックでコマンド番号とコマンド名一覧をクリップボードへ、これはおまけだよ(^_^)v";

// ---- External commands

inline constexpr int kExtCmdFirst = 100;
inline constexpr int kExtCmdLast = 199;
// Runs the external command used last once more.
inline constexpr int kExtCmdRepeat = 200;
// A key command holds the external number plus this (1100 to 1199, 1200).
inline constexpr int kKeyExtCmdOffset = 1000;
// The GCOM row (0 for GCOM_100 to 9 for GCOM_190) and the field in it of external command n.
constexpr int extCmdRow(int n) { return (n - kExtCmdFirst) / 10; }
constexpr int extCmdSlot(int n) { return (n - kExtCmdFirst) % 10; }

}  // namespace pelko
