/*
 * Lists the settings file's 32 major items in catalogue order, each as a caption and a
 * blank-separated key text, with an enum naming each item by its place. buildCatalogue walks
 * kMajorItemTable in order to lay out the grid and the item list. headerRowOf and majorItemKeys
 * read it to find rows without a grid. So each item's place, its keys and their order decide the
 * grid rows everywhere. The static_asserts at the end tie some enumerators to their entries at
 * compile time.
 */
#pragma once
// The major items of the settings file in catalogue order, each with its caption and keys.
#include <array>
#include <string_view>

namespace pelko {

// One entry per major item; both views point at string literals, so they stay valid for the whole
// run.
struct MajorItem {
    // Shown in the item list and in the header row's read column. findHeaderRow matches it whole,
    // so of two items with one caption only the first would be found.
    std::string_view caption;
    std::string_view keys;  // the keys in grid order, separated by single blanks
};

// The array size of kMajorItemTable, and one more than the enum's last place, as the static_assert
// below checks.
inline constexpr int kMajorItemCount = 32;
// Matches the table: the keys of all 32 items add up to 257, with 0 for item::ExternalCommandKeys
// and 37 for item::KeyCustomisation. No static_assert here ties it to the table, so adding or
// removing a key calls for changing it by hand.
inline constexpr int kKeyCount = 257;
// This is 1 + 32 + 257: row 0's headings, one header row per item and one row per key. It is the
// row count buildCatalogue sets with the shown table.
inline constexpr int kCatalogueRows = 290;

// The major items by their place in kMajorItemTable (and in the main window's item list),
// named after their captions. Code that picks an item by its place names it here.
namespace item {
// Enumerators count up from 0 in table order, so an item inserted into the table needs its name
// inserted at the same place here.
enum MajorItemIndex : int {
    General = 0,               // ◎一般設定
    OtherUnits,                // ◎mm（ｍ）以外の単位指定
    CrossCursor,               // ◎目盛り付きクロスラインカーソルの設定
    CrossCursorGlyphs,         // ◎目盛り付きクロスラインカーソルに表示する単位の線文字データの作成
    ScaleMarks,                // ◎目盛り設定
    Zoom,                      // ◎ズーム操作の設定
    LayerGroupScales,          // ◎レイヤーグループごとのスケール設定
    LineTypes,                 // ◎線種設定
    ScreenColours,             // ◎画面表示色設定
    PrinterDpi,                // ◎プリンタ「dpi」設定
    PrinterColours,            // ◎プリンタ出力色設定
    TextOptions,               // ◎右クリック設定文字種・設定基準点・文字入力ダイアログのサイズ、…
    TextSizes,                 // ◎文字サイズ・文字色設定
    Dimensions,                // ◎寸法設定
    CoordinateFile,            // ◎座標ファイルの出力設定
    SelectCopyMove,            // ◎範囲選択、複写・移動の設定
    Measurement,               // ◎測定（表計算）設定
    TextTally,                 // ◎文字集計の設定
    Hatch,                     // ◎ハッチの設定
    LayerNames,                // ◎レイヤー名設定
    LayerColours,              // ◎レイヤーごとの線色の既定値設定
    LayerWidths,               // ◎レイヤーごとの線幅の既定値設定
    LayerLineTypes,            // ◎レイヤーごとの線種の既定値設定
    CommandLayers,             // ◎コマンドごとのレイヤグループとレイヤ既定値設定
    ClockMenusAndBatches,      // ◎AUTOモードのカスタマイズクロックメニューと外部変形用バッチファイルの設定
    KeyCustomisation,          // ◎キーカスタマイズの設定
    ExternalCommandKeys,       // ◎キーによる外部変形の直接実行 (no key: a comment)
    TemporaryCommands,         // ◎標準クロックメニューにより選択した…一時的に使用し、元のコマンドにもどる設定
    AutoClockMenu,             // ◎標準クロックメニューをAUTOモードクロックメニューにする
    SkyMap,                    // ◎天空図関係の設定
    OverwriteLimit,            // ◎指定フォルダー内のデータの上書きを制限する設定
    TextFileReference,         // ◎文字のファイル参照変換機能
};
// Catches an enumerator added or dropped without changing kMajorItemCount, but not two names
// swapped. The asserts after the table check a few places by their keys.
static_assert(TextFileReference == kMajorItemCount - 1);
}  // namespace item

// The order here is the grid's order. Moving an entry moves its header and key rows, and with them
// every row headerRowOf gives, such as 219 for item::ClockMenusAndBatches.
inline constexpr std::array<MajorItem, kMajorItemCount> kMajorItemTable{{
    {"◎一般設定",
     "S_COMM_0 LD2_RV RD2_RV COM_RV01 COM_RV11 COM_RV21 COM_RV31 COM_RV41 COM_RV_C S_COMM_1 S_COMM_2 S_COMM_3 S_COMM_4 S_COMM_5 S_COMM_6 S_COMM_7 S_COMM_8 S_COMM_9 AutoSaveDir OldVerSave"},
    {"◎mm（ｍ）以外の単位指定(環境ファイルでのみ設定可)",
     "R_STR0_00"},
    {"◎目盛り付きクロスラインカーソルの設定",
     "R_CROSS_SET"},
    {"◎目盛り付きクロスラインカーソルに表示する単位の線文字データの作成(環境ファイルでのみ設定可)",
     "R_CROSS_ST1 R_CROSS_ST2 R_CROSS_ST3 R_CROSS_ST4 R_CROSS_ST5 R_CROSS_ST6 R_CROSS_ST7 R_CROSS_ST8 R_CROSS_ST9 R_CROSS_ST10 R_CROSS_ST11 R_CROSS_ST12 R_CROSS_ST13 R_CROSS_ST14 R_CROSS_ST15 R_CROSS_ST16 R_CROSS_ST17 R_CROSS_ST18 R_CROSS_ST19 R_CROSS_ST20 R_CROSS_ST21 R_CROSS_ST22 R_CROSS_ST23 R_CROSS_ST24 R_CROSS_ST25 R_CROSS_ST26 R_CROSS_ST27 R_CROSS_ST28 R_CROSS_ST29 R_CROSS_ST30"},
    {"◎目盛り設定",
     "S_MESH_0"},
    {"◎ズーム操作の設定",
     "ZOOM"},
    {"◎レイヤーグループごとのスケール設定",
     "LAYSCALE"},
    {"◎線種設定",
     "LTYPE_02 LTYPE_03 LTYPE_04 LTYPE_05 LTYPE_06 LTYPE_07 LTYPE_08 LTYPE_09 LTYPE_R1 LTYPE_R2 LTYPE_R3 LTYPE_R4 LTYPE_R5 LTYPE_L1 LTYPE_L2 LTYPE_L3 LTYPE_L4 LTYPE_HC"},
    {"◎画面表示色設定",
     "LCOLLOR_1 LCOLLOR_2 LCOLLOR_3 LCOLLOR_4 LCOLLOR_5 LCOLLOR_6 LCOLLOR_7 LCOLLOR_8 LCOLLOR_G LCOLLOR_H LCOLLOR_S LCOLLOR_K LCOLLOR_B LCOLLOR_Z LCOLLOR_M"},
    {"◎プリンタ「dpi」設定",
     "P_dpi"},
    {"◎プリンタ出力色設定",
     "PCOLLOR_1 PCOLLOR_2 PCOLLOR_3 PCOLLOR_4 PCOLLOR_5 PCOLLOR_6 PCOLLOR_7 PCOLLOR_8 PCOLLOR_G"},
    {"◎右クリック設定文字種・設定基準点・文字入力ダイアログのサイズ、画像データ読込横サイズ、文字の輪郭等を背景色で描画する指定等",
     "MSET"},
    {"◎文字サイズ・文字色設定",
     "MHEN MWIDE MHIGH MDIST MPEN MOFST"},
    {"◎寸法設定",
     "S_STR1 S_STR2 S_STR3 S_SET1 S_SET2 S_SET3 S_SET4 S_SET5"},
    {"◎座標ファイルの出力設定（座標ファイルの出力の【小数桁指定】のときに有効）",
     "ZF_SET"},
    {"◎範囲選択、複写・移動の設定",
     "SL_SET"},
    {"◎測定（表計算）設定",
     "CU_SET"},
    {"◎文字集計の設定",
     "MS_SET"},
    {"◎ハッチの設定",
     "HATCH_0 HATCH_1 HATCH_2 HATCH_3 HATCH_4 HATCH_5"},
    {"◎レイヤー名設定「LAYNAM_N」、「LAYNAM_0」～「LAYNAM_F」",
     "LAYNAM_N LAYNAM_0 LAYNAM_1 LAYNAM_2 LAYNAM_3 LAYNAM_4 LAYNAM_5 LAYNAM_6 LAYNAM_7 LAYNAM_8 LAYNAM_9 LAYNAM_A LAYNAM_B LAYNAM_C LAYNAM_D LAYNAM_E LAYNAM_F"},
    {"◎レイヤーごとの線色の既定値設定（初期値：「0」）",
     "LAYCOL_0 LAYCOL_1 LAYCOL_2 LAYCOL_3 LAYCOL_4 LAYCOL_5 LAYCOL_6 LAYCOL_7 LAYCOL_8 LAYCOL_9 LAYCOL_A LAYCOL_B LAYCOL_C LAYCOL_D LAYCOL_E LAYCOL_F"},
    {"◎レイヤーごとの線幅の既定値設定（初期値：「-1」）",
     "LAYWID_0 LAYWID_1 LAYWID_2 LAYWID_3 LAYWID_4 LAYWID_5 LAYWID_6 LAYWID_7 LAYWID_8 LAYWID_9 LAYWID_A LAYWID_B LAYWID_C LAYWID_D LAYWID_E LAYWID_F"},
    {"◎レイヤーごとの線種の既定値設定（初期値：「0」）",
     "LAYTYP_0 LAYTYP_1 LAYTYP_2 LAYTYP_3 LAYTYP_4 LAYTYP_5 LAYTYP_6 LAYTYP_7 LAYTYP_8 LAYTYP_9 LAYTYP_A LAYTYP_B LAYTYP_C LAYTYP_D LAYTYP_E LAYTYP_F"},
    {"◎コマンドごとのレイヤグループとレイヤ既定値設定",
     "COM_LAY00 COM_LAY01 COM_LAY11 COM_LAY21 COM_LAY31 COM_LAY41"},
    {"◎AUTOモードのカスタマイズクロックメニューと外部変形用バッチファイルの設定",
     "LD_AM LD_PM RD_AM RD_PM LD2_AM LD2_PM RD2_AM RD2_PM GCOM_100 GCOM_110 GCOM_120 GCOM_130 GCOM_140 GCOM_150 GCOM_160 GCOM_170 GCOM_180 GCOM_190"},
    {"◎キーカスタマイズの設定",
     "N_KEY KEY_A KEY_B KEY_C KEY_D KEY_E KEY_F KEY_G KEY_H KEY_I KEY_J KEY_K KEY_L KEY_M KEY_N KEY_O KEY_P KEY_Q KEY_R KEY_S KEY_T KEY_U KEY_V KEY_W KEY_X KEY_Y KEY_Z KEYF2 KEYF3 KEYF4 KEYF5 KEYF6 KEYF7 KEYF8 KEYF9 KEYSP KEY76"},
    {"◎キーによる外部変形の直接実行",
     ""},
    {"◎標準クロックメニューにより選択した包絡、消去、伸縮、複線、中心線および文字コマンドを一時的に使用し、元のコマンドにもどる設定",
     "WD_COM"},
    {"◎標準クロックメニューをAUTOモードクロックメニューにする",
     "AC_COM"},
    {"◎天空図関係の設定（環境設定ファイルへの書出は行われない）",
     "TNKZ_SET TNK3_NM1 TNK3_NM2 TNKN_SET"},
    {"◎指定フォルダー内のデータの上書きを制限する設定（環境設定ファイルへの書出は行われない）",
     "JWW_USER"},
    {"◎文字のファイル参照変換機能（環境設定ファイルへの書出は行われない）",
     "REF_FILE"},
}};

// The names keep their places.
static_assert(kMajorItemTable[item::Zoom].keys == "ZOOM");
// Checked by prefix, since the item holds six keys.
static_assert(kMajorItemTable[item::Hatch].keys.starts_with("HATCH_0"));
// The one item with no keys: its header row, 276, is followed directly by the next header row,
// 277.
static_assert(kMajorItemTable[item::ExternalCommandKeys].keys.empty());
// The last item holds REF_FILE alone, which sits in the catalogue's last row, 289.
static_assert(kMajorItemTable[item::TextFileReference].keys == "REF_FILE");

}  // namespace pelko
