#pragma once
// The 43 drawing commands whose per-command settings are stored in five keys of ten fields
// (the last key holds three): command n is at index n - 1, in block (n - 1) / 10, at field
// (n - 1) % 10 + 1 of its block's key. The key groups that use this layout name their own keys.
#include <array>
#include <string_view>

namespace pelko {

struct CmdBlockLabel {
    std::string_view caption;      // the command's button caption
    std::string_view diagramName;  // its name in the key diagrams
};

inline constexpr int kCmdCount = 43;
inline constexpr int kCmdBlocks = 5;

inline constexpr std::array<CmdBlockLabel, kCmdCount> CmdBlockLabels{{
    {"AUTO", "AUTO"},         {"線", "線"},             {"矩形", "矩形"},         {"円弧", "円弧"},
    {"文字", "文字"},         {"点", "点"},             {"寸法", "寸法"},         {"２線", "２線"},
    {"中心線", "中心線"},     {"連続線", "連続線"},     {"複線", "複線"},         {"コーナー", "ｺｰﾅｰ"},
    {"伸縮", "伸縮"},         {"面取り", "面取"},       {"消去", "消去"},         {"複写", "複写"},
    {"移動", "移動"},         {"接線", "接線"},         {"接円", "接円"},         {"建具平面", "建具平面"},
    {"建具断面", "建具断面"}, {"立面", "立面"},         {"多角形", "多角形"},     {"曲線", "曲線"},
    {"包格", "包絡"},         {"分割", "分割"},         {"図形", "図形"},         {"記号変形", "記号変形"},
    {"ﾊﾟﾗﾒ変形", "ﾊﾟﾗﾒﾄﾘｯｸ変形"}, {"外部変形", "外部変形"}, {"測定", "測定"},  {"登録選図", "登録選択図"},
    {"選択", "選択"},         {"貼付", "貼付"},         {"ハッチ", "ハッチ"},     {"ﾃﾞｰﾀ整理", "ﾃﾞｰﾀ整理"},
    {"座標ﾌｧｲﾙ", "座標ﾌｧｲﾙ"}, {"接楕円", "接楕円"},     {"表計算", "表計算"},     {"距離", "距離"},
    {"式計算", "式計算"},     {"属性変更", "属性変更"}, {"ｿﾘｯﾄﾞ図形", "ｿﾘｯﾄﾞ図形"},
}};

// Block of a command index (0 to 4) and its first and last command index.
constexpr int cmdBlockOf(int index) { return index / 10; }
constexpr int cmdBlockFirst(int block) { return block * 10; }
constexpr int cmdBlockLast(int block) { return block == kCmdBlocks - 1 ? kCmdCount - 1 : block * 10 + 9; }

}  // namespace pelko
