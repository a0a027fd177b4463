/*
 * Holds one static table with one row per catalogue key: the popup width, height and title left
 * edge in twips, plus the help body. It also answers lookups by key. Each body text is a
 * namespace-scope string_view constant, and many rows share one constant, so editing a text once
 * changes the popup of every key that names it. keyHelpTable hands out the whole table in order,
 * while findKeyHelp scans it for one key and returns a pointer into the table or nullptr. The
 * table and its texts are constexpr with static storage, so the views and pointers handed out stay
 * valid for the whole run.
 */
#include "editors/framework/key_help_table.h"

#include <algorithm>
#include <array>

namespace pelko {

namespace {

// Body texts. A numbered line explains the field of that circled number; a line opening with an
// ideographic space and a blank names a further option or digit of the field above, one opening
// with the ideographic space alone carries on its sentence; an empty line closes a field of
// several lines when another field follows.

constexpr std::string_view kS_COMM_0 =
    "① 書き込みレイヤグループ・レイヤの設定(16進数 00 ～ FF)\r\n"
    "② クロックメニューに移行するドラッグ量 (20～200)\r\n"
    "③ 用紙サイズ設定\r\n"
    "④ 基準線等で表示のみレイヤのデータの読取\r\n"
    "⑤ 表示のみレイヤの読取点の読取\r\n"
    "⑥ AUTOﾓｰﾄﾞｸﾛｯｸﾒﾆｭｰ(1)(2)切替え距離\r\n"
    "⑦ プリンタ出力時の埋め込み文字\r\n"
    "⑧ JWC・DXFﾌｧｲﾙの上書とBAKﾌｧｲﾙ作成\r\n"
    "⑨ 文字基準点初期位置\r\n"
    "　 面取り種類初期設定\r\n"
    "　 起動時に建具見込、枠幅を前回Zo_dov終了時の値にする設定\r\n"
    "\r\n"
    "⑩ FILE選択ダイヤログの画面最大分割数";

// Two lines; the second opens with the ideographic space alone, so it carries on the first
// sentence. Used only by row LD2_RV (6000 by 1500 twips, title at 1800). It differs from kRD2_RV
// in one character of its second line.
constexpr std::string_view kLD2_RV =
    "「クロックメニューによる線色等切替え機能」の時間ごとの\r\n"
    "　設定の左ドラッグの時間ごとの切替え機能設定";

// Used only by row RD2_RV, which has the same size and title position as LD2_RV, so the two popups
// differ only in their text.
constexpr std::string_view kRD2_RV =
    "「クロックメニューによる線色等切替え機能」の時間ごとの\r\n"
    "　設定の右ドラッグの時間ごとの切替え機能設定";

// The second line opens with the ideographic space and a blank, so it lists options of the heading
// line instead of carrying it on. Row COM_RV01 is 6000 twips wide, 1000 more than the four COM_RV
// rows after it.
constexpr std::string_view kCOM_RV01 =
    "コマンドごとの線色・タイプ等の変更指定（AUTO～連続線）\r\n"
    "　 0:無効 1:左ドラッグ 2:右ドラッグ 3:左右ドラッグで有効";

// Three lines: the heading, a continuation naming the command span, then the option line.
// kCOM_RV21 and kCOM_RV31 use the same layout, and all three rows are 5000 by 1500 twips.
constexpr std::string_view kCOM_RV11 =
    "コマンドごとの線色・タイプ等の変更指定\r\n"
    "　（複線～建具平面）\r\n"
    "　 0:無効 1:左 2:右 3:左右ドラッグで有効";

// Same three-line shape as kCOM_RV11 with a different command span in the second line; used only
// by row COM_RV21.
constexpr std::string_view kCOM_RV21 =
    "コマンドごとの線色・タイプ等の変更指定\r\n"
    "　（建具断面～外部変形）\r\n"
    "　 0:無効 1:左 2:右 3:左右ドラッグで有効";

// Used only by row COM_RV31; only the span in its second line sets it apart from kCOM_RV11 and
// kCOM_RV21.
constexpr std::string_view kCOM_RV31 =
    "コマンドごとの線色・タイプ等の変更指定\r\n"
    "　（測定～距離）\r\n"
    "　 0:無効 1:左 2:右 3:左右ドラッグで有効";

// Heading and continuation only, with no option line, yet row COM_RV41 keeps the same 5000 by 1500
// twips as its three neighbours.
constexpr std::string_view kCOM_RV41 =
    "コマンドごとの線色・タイプ等の変更指定\r\n"
    "　（式計算・属性変更・ｿﾘｯﾄﾞ図形）";

// Row COM_RV_C is 7200 twips wide, the widest popup in the table, so the long option line under
// the heading fits.
constexpr std::string_view kCOM_RV_C =
    "ｸﾛｯｸﾒﾆｭｰ線色等切替えのボタン文字色（十の位:左 一の位:右）\r\n"
    "　 0:通常 1:赤文字 2:緑背景 3:水色背景 4:青背景 5:白文字黒背景";

// Eight fields, ① to ⑧. ⑥ and ⑦ each span several lines and so end with an empty line, while ⑧,
// the last, runs to the end without one. Row S_COMM_1 is 6600 by 3600 twips.
constexpr std::string_view kS_COMM_1 =
    "① オートセーブ時間(１～1000分)\r\n"
    "② 読取り点に仮点表示(0:非表示  1:表示)\r\n"
    "③ 左クロックメニュー開始のAM／PM(0:AMに戻す 1:前操作状態)\r\n"
    "④ 右クロックメニュー開始のAM／PM(0:AMに戻す 1:前操作状態)\r\n"
    "⑤ 複写･パラメトリック変形のとき、数値位置入力を矢印キーで確定\r\n"
    "⑥ 複線コマンド　一の位：数値入力後の[Enter]キーで連続間隔入力\r\n"
    "　 十の位：移動ﾁｪｯｸ・線コマンドの矢印ﾁｪｯｸ等のクリアー(0～2)\r\n"
    "\r\n"
    "⑦ 消去部分の処理　一の位：消去部分の再表示\r\n"
    "　 十の位：右クリックの選択順指定(0:線等優先 1:文字優先)\r\n"
    "　 百の位：節間消去の初期値(0:部分消去 1:節間消去)\r\n"
    "\r\n"
    "⑧ ファイル読込項目(0:読込まない 1:読込む)\r\n"
    "　 一の位：線色要素・線種パターン　十の位：印刷倍率・90度回転\r\n"
    "　 百の位：文字基準点ずれ";

// Nine fields, of which ③, ⑧ and ⑨ span several lines. The last line of ⑨ opens with the
// ideographic space alone, so it continues the sentence before it rather than naming an option.
// The row is 6000 by 3800 twips.
constexpr std::string_view kS_COMM_2 =
    "① 線幅を画面表示倍率に比例して描画(0:無関係 1:比例)\r\n"
    "② 線描画の最大幅（1～100）or 線の幅の単位 1/N mm(-1～-100)\r\n"
    "③ 十の位：プリンタ出力基準点位置の指定（0:無指定 1～9）\r\n"
    "　 一の位：プリンタ出力イメージの背景を白にする\r\n"
    "\r\n"
    "④ 円周1/4点読取りを、円周1/8点読取りにする\r\n"
    "⑤ 初期ｺﾏﾝﾄﾞをAUTOモードコマンドにする\r\n"
    "⑥ 線長取得で円を指示したとき、円半径取得を円周長取得にする\r\n"
    "⑦ 用紙枠を表示する(0:非表示  1:表示)\r\n"
    "⑧ クロックメニュー左ＡＭ５時の線種変更のときにレイヤ変更\r\n"
    "　 (0:変更する  1:変更しない)\r\n"
    "\r\n"
    "⑨ 上書の設定（0:設定しない  1:設定する）\r\n"
    "　 環境設定ファイルでのみ設定可\r\n"
    "　 データ・レイヤ等の変更が無い場合、上書を非表示にし、\r\n"
    "　レイヤ等の変更があった場合に終了時等で注意表示をする。";

// Nine fields with only ⑨ spanning two lines, so no empty line is needed. Row S_COMM_3 is 6900 by
// 2700 twips.
constexpr std::string_view kS_COMM_3 =
    "① 入力数値の文字を大きくする(0:指定無し  1:大きくする)\r\n"
    "② ステータスバーの文字を大きくする(0:指定無し  1:大きくする)\r\n"
    "③ 文字入力コンボボックスの文字数を２バイト単位で表示\r\n"
    "④ 文字表示と枠表示の切り替えドット数(2～1000)\r\n"
    "⑤ マウスの左または右ボタンを押して１秒待つとズーム操作\r\n"
    "⑥ 線コマンドでマウスを４回移動すると水平垂直線と斜線との切替\r\n"
    "⑦ 文字フォントの表示・印刷倍率( 0.50 ～ 2.00 )推奨値 : 1.0～1.1\r\n"
    "⑧ 新規ファイルのときレイヤ名・状態を初期化、環境･ﾌﾟﾛﾌｨｰﾙﾌｧｲﾙ再読込\r\n"
    "⑨ 画像・ｿﾘｯﾄﾞの描画方法　一の位：描画順(0:通常 1:画像 2:ｿﾘｯﾄﾞが最初)\r\n"
    "　 十の位：ｿﾘｯﾄﾞ図形の描画（印刷）順(0～6)";

// Nine fields; ⑦ takes two lines and is closed by an empty line because ⑧ follows. The row is 6000
// by 2900 twips.
constexpr std::string_view kS_COMM_4 =
    "① クロスラインカーソル(0:無 1:常時 2:範囲指定 3:範囲始点)\r\n"
    "② 表示のみのレイヤも属性取得(0:しない  1:する)\r\n"
    "③ 逆順描画(0:正順描画  1:逆順描画)\r\n"
    "④ 逆順サーチ(0:正順サーチ  1:逆順サーチ)\r\n"
    "⑤ AUTOモードから他コマンド移行した場合のクロックメニュー\r\n"
    "⑥ 全てのコマンドで標準クロックメニューを使用\r\n"
    "⑦ 一の位：ﾚｲﾔ非表示化を表示のみﾚｲﾔ化にする(0～3)\r\n"
    "　 十の位：左AM6クロックメニューの属性取得時の非表示化無し\r\n"
    "\r\n"
    "⑧ 線コマンドの寸法値を保持(0:保持しない  1:保持する)\r\n"
    "⑨ 読取り点とデータのサーチ範囲のドット数指定(5～30)";

// Nine one-line fields. The escaped backslash in ⑤ puts a single backslash between the brackets of
// the shown text. Row S_COMM_5 is 5200 by 2500 twips with its title at 1200.
constexpr std::string_view kS_COMM_5 =
    "① 文字コマンドのとき文字位置指示後に文字入力\r\n"
    "② 図形のレイヤ設定(0:書込み 1:元グループ 2:元)\r\n"
    "③ 図形の線色設定(0:元線色  1:書込み線色)\r\n"
    "④ 図形の線種設定(0:元線種  1:書込み線種)\r\n"
    "⑤ 数値入力のときの[\\]の値・機能(0:目盛X値)\r\n"
    "⑥ 矢印・PageUp・Down・Homeキーでズーム操作\r\n"
    "⑦ 実点の画面描画(0:通常 1:指定半径で描画)\r\n"
    "⑧ 実点のプリンタ出力(0:通常 1:指定半径)\r\n"
    "⑨ 円のプリンタ出力(0:円出力 1:線変換出力)";

// Nine fields, only ② taking two lines. At 4300 twips it is the narrowest of the S_COMM rows, with
// its title at 1000.
constexpr std::string_view kS_COMM_6 =
    "① Ｕｎｄｏの回数制限（1～100）\r\n"
    "② 貼付けの作図レイヤ設定\r\n"
    "　 (0:書込み 1:元グループ 2:元レイヤ)\r\n"
    "\r\n"
    "③ 貼付けの作図線色(0:元 1:書込み)\r\n"
    "④ 貼付けの作図線種(0:元 1:書込み)\r\n"
    "⑤ 作図時間に加算しない未操作時間\r\n"
    "⑥ 作図時間の変更(0:不可  1:可)\r\n"
    "⑦ 作図時間をステータスバーに表示\r\n"
    "⑧ 測定・表計算の選択時の項目指定\r\n"
    "⑨ AUTOモードでキーコマンドの使用";

// Nine fields; ② spans two lines and ends with an empty line. The escaped quotes in ⑦ show a comma
// inside double quotes. The row is 7000 by 3100 twips.
constexpr std::string_view kS_COMM_7 =
    "① ステータスバーにレイヤグループ名の表示（0:非表示 1:表示）\r\n"
    "② 一の位：貼り付け、座標ファイル、登録選択図形選択時の倍率クリアー\r\n"
    "　 十の位：複写コマンド選択時の作図属性を元レイヤ・元線種に戻す\r\n"
    "\r\n"
    "③ 線コマンド等の終点指示のときステータスバーの寸法の表示\r\n"
    "④ (複線)[連続]ボタン右クリックによる連続１回の最小時間\r\n"
    "⑤ (複写・移動)[連続]ボタン右クリックによる連続１回の最小時間\r\n"
    "⑥ (２．５Ｄ連続視点移動)[連続]ボタン右クリックの最小時間\r\n"
    "⑦ ２．５Ｄのデータ区切り(\",\")の前後にスペースを追加\r\n"
    "⑧ 分割コマンドの分割数に「-10.5」等を入力した場合の比例分割方法\r\n"
    "⑨ 図形ファイルの種類指定（0:Jwk Jwc  1:Jws Jww）\r\n"
    "　 十の位を 1 にすると、図形のリスト表示がJwk と Jws の同時表示";

// Nine fields; ① adds two option lines and ⑤ adds one, each block closed by an empty line. Row
// S_COMM_8 is 7000 by 3500 twips.
constexpr std::string_view kS_COMM_8 =
    "① 表示のみレイヤの読取状態変更\r\n"
    "　 百の位：ステータスバーの縮尺変更ボタンに読取り状態表示\r\n"
    "　 十の位：読取点の読取り状態変更　一の位：基準線の読取り状態変更\r\n"
    "\r\n"
    "② 設定項目無し（設定値無効）\r\n"
    "③ 寸法設定のファイルへの保存(十の位)、読込(一の位)（初期値:11）\r\n"
    "④ 寸法図形の寸法値の画面表示文字色（0：指定なし、1～9）\r\n"
    "⑤ パラメトリック・移動・複写を１回行った後に図形の仮表示無し\r\n"
    "　 一の位：パラメトリック　十の位：移動　百の位：複写\r\n"
    "\r\n"
    "⑥ レイヤ（グループ）一覧表示のレイヤ名部分の右クリックで表示終了\r\n"
    "⑦ 描画時にマウスホイール操作を感知する指定(感知無:0 感知有:1)\r\n"
    "⑧ 線属性ダイアログで、右クリックと左ダブルクリックを入れ替える\r\n"
    "⑨ [□３点指示]の初期設定を「（ 弧指定」にする指定";

// Three fields, with ③ adding two option lines. This is the last of the S_COMM rows, at 5600 by
// 1800 twips.
constexpr std::string_view kS_COMM_9 =
    "① 補助色の実点の半径（0.1mm単位、0:指定半径描画を無効）\r\n"
    "② 連続線の仮線の線種指定(0～9)（0:書込線種）\r\n"
    "③ ブロックツリーを半透明にする\r\n"
    "　 千の位( 0:不透明  1:半透明 )\r\n"
    "　 百の位以下(透過率 0～255)";

// One-line text for row AutoSaveDir, which like OldVerSave is 4400 by 1200 twips with the title at
// 1000.
constexpr std::string_view kAutoSaveDir = "自動保存のフォルダー指定";
// Used only by row OldVerSave.
constexpr std::string_view kOldVerSave = "旧バージョン形式による保存の指定";

// Six one-line fields. Row R_STR0_00 is the only row marked BodyResize::Width and is 6800 by 2000
// twips.
constexpr std::string_view kR_STR0_00 =
    "① 単位のmm換算値(0.00～1009999.99)\r\n"
    "② 指定単位入力(0:設定しない  1:設定する)\r\n"
    "③ 寸法単位を指定単位(0:設定しない  1:設定する)\r\n"
    "④ 寸法単位表示の設定(0:設定しない  1:設定する)\r\n"
    "⑤ 指定単位で１未満の寸法表示のとき１桁目の０表示(0:有 1:無)\r\n"
    "⑥ 指定単位文字（,文字, で記述）";

// Six fields; row R_CROSS_SET is 4600 by 1900 twips with its title at 1000.
constexpr std::string_view kR_CROSS_SET =
    "① 目盛付クロスラインカーソルの設定\r\n"
    "② 目盛を実寸法に設定(0:用紙寸法)\r\n"
    "③ 1目盛の最小表示小数桁(0～3)\r\n"
    "④ 1目盛の最小幅ドット(2～50)\r\n"
    "⑤ 目盛表示基準長さドット(2～50)\r\n"
    "⑥ 目盛最小単位に調整(0:する 1:しない)";

// One text shared by the thirty rows R_CROSS_ST1 to R_CROSS_ST30, all 6500 by 1200 twips with the
// title at 1800, so changing it changes all thirty popups.
constexpr std::string_view kR_CROSS_ST = "目盛り付きクロスラインカーソルに表示する単位の線文字データの作成";

// Six fields; row S_MESH_0 is 3800 by 1900 twips with its title at 800.
constexpr std::string_view kS_MESH_0 =
    "① 目盛り(0:無 1～5:1/1～1/5)\r\n"
    "② 目盛り点の読取(0:有 1:無)\r\n"
    "③ 目盛り間隔 X\r\n"
    "④ 目盛り間隔 Y\r\n"
    "⑤ 表示最小間隔ﾄﾞｯﾄ(5～100)\r\n"
    "⑥ 目盛り間隔実寸法(0:無 1:有)";

// Nine fields, with one option line under ⑨; row ZOOM is 5200 by 2700 twips.
constexpr std::string_view kZOOM =
    "① 両ボタンドラッグ 0時方向のズーム操作(0～9)\r\n"
    "② 両ボタンドラッグ 3時方向のズーム操作(0～9)\r\n"
    "③ 両ボタンドラッグ 6時方向のズーム操作(0～9)\r\n"
    "④ 両ボタンドラッグ 9時方向のズーム操作(0～9)\r\n"
    "⑤ 移動範囲(2～50)\r\n"
    "⑥ 矢印キーによる基準画面移動率(0.1～1.0)\r\n"
    "⑦ 基準画面拡大・縮小率(1.1～5.0)\r\n"
    "⑧ マークジャンプに移行する距離(50～1000)\r\n"
    "⑨ 一の位：マウスホイールによる画面拡大・縮小\r\n"
    "　 十の位：レイヤ一覧表を画面と同じ範囲で表示";

// Single line for row LAYSCALE, 3800 by 1200 twips with the title at 800.
constexpr std::string_view kLAYSCALE = "レイヤーグループごとのスケール設定";
// Shared by seventeen rows, each 3800 by 1200 twips: LTYPE_02 to LTYPE_09, LTYPE_R1 to LTYPE_R5
// and LTYPE_L1 to LTYPE_L4. LTYPE_HC, which follows them, has a text of its own.
constexpr std::string_view kLTYPE = "線種設定";

// Six fields; row LTYPE_HC is 5400 by 2000 twips with the title at 1800.
constexpr std::string_view kLTYPE_HC =
    "① 範囲選択の仮線の線種番号(1～9)\r\n"
    "② クロスラインカーソルの線種番号(1～9)\r\n"
    "③ 点・鎖線ピッチの自動調節描画(0:調節 1:なし)\r\n"
    "④ 線色ツールバー右クリックの基準線色(1～9)\r\n"
    "⑤ 線種ツールバー右クリックの基準線種(1～9)\r\n"
    "⑥ 線の端点スタイル(0:丸  1:四角  2:平)";

// Shared by fifteen rows, all 3800 by 1200 twips: LCOLLOR_1 to LCOLLOR_8 and the seven lettered
// LCOLLOR rows.
constexpr std::string_view kLCOLLOR = "画面表示色設定";
// Single line for row P_dpi, 4600 by 1200 twips with the title at 1200.
constexpr std::string_view kP_dpi = "プリンタの「dpi」を [300] または [600] で設定";
// Shared by nine rows, PCOLLOR_1 to PCOLLOR_8 and PCOLLOR_G, sized like the LCOLLOR rows.
constexpr std::string_view kPCOLLOR = "プリンタ出力色設定";

// Nine fields; row MSET is 4700 by 2600 twips with its title at 1200.
constexpr std::string_view kMSET =
    "① 文字種ボタン右クリック設定文字種\r\n"
    "② 基準点ボタン右クリック設定基準点\r\n"
    "③ 文字入力ダイアログのサイズ変更指定\r\n"
    "④ 文字入力ダイアログの横サイズﾄﾞｯﾄ\r\n"
    "⑤ 文字入力ダイアログの縦サイズﾄﾞｯﾄ\r\n"
    "⑥ 画像データを読込むときの横サイズ\r\n"
    "⑦ 文字の輪郭等を背景色で描画する指定\r\n"
    "⑧ 背景色で描画する範囲の増分(mm)\r\n"
    "⑨ 書込み角度の継続(0:しない 1:する)";

// Used only by row MHEN, which has the same 3900 by 1200 twips as the kMSIZE rows after it.
constexpr std::string_view kMHEN = "既存文字の変更指定とフォントの初期設定";
// Shared by the four rows MWIDE, MHIGH, MDIST and MPEN.
constexpr std::string_view kMSIZE = "文字サイズの既定値設定";

// Four lines but eight fields: the second and third lines each name three fields at once by joined
// circled numbers. Row MOFST is 5200 by 1700 twips.
constexpr std::string_view kMOFST =
    "① 文字基準点のずれを使用\r\n"
    "②③④ X方向のずれ寸法\r\n"
    "⑤⑥⑦ Y方向のずれ寸法\r\n"
    "⑧ 文字の基準点を記憶し文字変更等でその基準点に読取り";

// Six fields; row S_STR1 is 3300 by 2000 twips with its title at 600.
constexpr std::string_view kS_STR1 =
    "① 寸法値の文字種\r\n"
    "② 小数点以下桁数\r\n"
    "③ 寸法線と値の離れ\r\n"
    "④ 単位(0:mm 1:ｍ)\r\n"
    "⑤ 単位表示(0:無 1:有)\r\n"
    "⑥ 寸法値のフォント";

// Five fields. Rows S_STR2, S_STR3, S_SET1 and S_SET2 share the size 3100 by 1800 twips with the
// title at 500, though each has its own text.
constexpr std::string_view kS_STR2 =
    "① 寸法値の(,)表示\r\n"
    "② 小数点下位0表示\r\n"
    "③ (R)(φ)表示\r\n"
    "④ 角度単位\r\n"
    "⑤ 表示桁以下の処理";

// Five fields; used only by row S_STR3.
constexpr std::string_view kS_STR3 =
    "① 寸法値の全角\r\n"
    "② 寸法の｢,｣をｽﾍﾟｰｽ\r\n"
    "③ 寸法の｢,｣の全角\r\n"
    "④ 寸法の｢.｣の全角\r\n"
    "⑤ 文字方向無補正";

// Five fields; used only by row S_SET1.
constexpr std::string_view kS_SET1 =
    "① 寸法線色・線種\r\n"
    "② 引出線色・線種\r\n"
    "③ 矢印・点色・線種\r\n"
    "④ 寸法線端部\r\n"
    "⑤ 引出線の突出寸法";

// Five fields; used only by row S_SET2.
constexpr std::string_view kS_SET2 =
    "① 矢印長さ\r\n"
    "② 矢印角度\r\n"
    "③ 累進寸法の基点\r\n"
    "④ 累進寸法の基点円半径\r\n"
    "⑤ 累進寸法文字高さ基準";

// Two lines naming six fields in two groups, ① to ④ and ⑤ to ⑥. Row S_SET3 is 6200 by 1200 twips
// with its title at 1800.
constexpr std::string_view kS_SET3 =
    "①②③④ 指定1・指定2の基点からの引出し線始点・寸法線位置\r\n"
    "⑤⑥ 指定[－]の引出し線始点までの間隔、逆矢印寸法線突出寸法";

// Six fields, with ① taking two lines closed by an empty line; row S_SET4 is 6000 by 2400 twips.
constexpr std::string_view kS_SET4 =
    "① 十の位：範囲選択の属性選択で寸法図形を寸法線種・色で選択\r\n"
    "　 一の位：寸法図形化(0:しない  1:する)\r\n"
    "\r\n"
    "② 前に書いた寸法線角度の継続(0:しない  1:する)\r\n"
    "③ 寸法の角度（度単位）の小数点以下桁数(0～6)\r\n"
    "④ 寸法値変更時の寸法設定内容への変更・寸法図形の解除\r\n"
    "⑤ 寸法コマンドのとき文字端点を読取らない\r\n"
    "⑥ 寸法図形の複写･パラメトリック変形等の時、現寸法設定";

// Single line for row S_SET5, 3100 by 1200 twips.
constexpr std::string_view kS_SET5 = "引出線角度の設定";

// Six fields. The last line opens with the ideographic space alone and so finishes the sentence of
// ⑥. Row ZF_SET is 5200 by 2200 twips.
constexpr std::string_view kZF_SET =
    "① 座標の小数点以下桁数(-1:有効桁数 0～5)\r\n"
    "② 角度の小数点以下桁数(-1:有効桁数 0～5)\r\n"
    "③ (ｍ)単位で読込・書込(0:無指定 1:指定)\r\n"
    "④ YX の順で書込(0:無指定 1:指定)\r\n"
    "⑤ 数値区切を[TAB]にする(0:無指定 1:指定)\r\n"
    "⑥ 最初に読込んだデータの座標値を基準位置座標\r\n"
    "　ダイアログへセット(0:しない 1:する)";

// Six fields, with ④ and ⑤ named together on one line. ① and ③ take option lines, each block
// closed by an empty line. The row is 5000 by 2700 twips.
constexpr std::string_view kSL_SET =
    "① 範囲選択の左PM９時「指定属性選択」の属性\r\n"
    "　 百の位：レイヤ　十の位：線色　一の位：線種\r\n"
    "\r\n"
    "② 複写・移動で書込属性にする左PMの時間\r\n"
    "③ データ選択後のクロックメニュー設定\r\n"
    "　 千の位：左AM４時追加範囲　百の位：AUTO以外\r\n"
    "　 十の位：右AM８時コピー　一の位：左AM８時\r\n"
    "\r\n"
    "④⑤ 複写・移動の倍率角度の継続、方向を戻す\r\n"
    "⑥ XYの倍率(0:XY独立 1:XY等倍)";

// Nine fields, with one option line under ⑨; row CU_SET is 5500 by 2600 twips.
constexpr std::string_view kCU_SET =
    "① 測定単位(0:mm  1:ｍ)\r\n"
    "② 角度単位(0:十進数の度  1:度分秒)\r\n"
    "③ 小数点以下の桁数（表計算）(-1, 0～4)\r\n"
    "④ 文字種番号（表計算）(-値:寸法値フォント)\r\n"
    "⑤ 小数以下の[0]表示（表計算）(0:無  1:有)\r\n"
    "⑥ カンマ表示（表計算）(0:無  1:有)\r\n"
    "⑦ 結果表示(0:四捨五入 1:切捨て 2:切上げ)\r\n"
    "⑧ 単位表示(0:無  1:有)\r\n"
    "⑨ 一の位：文字コマンドの式計算時、上記項目を無効\r\n"
    "　 十の位：測定コマンド面積で距離測定を同時に";

// Eight one-line fields; row MS_SET is 5400 by 2400 twips.
constexpr std::string_view kMS_SET =
    "① 文字集計を書き込む文字種(1～10)\r\n"
    "② ソート(0:文字順  1:文字数の多い順)\r\n"
    "③ ブロック名の集計(0:しない  1:する)\r\n"
    "④ 文字数の位置(0:文字の前  1:文字の後)\r\n"
    "⑤ 文字の書込(0:書込む  1:書込まない)\r\n"
    "⑥ ファイル出力の区切(0:Space 1:Tab 2:カンマ)\r\n"
    "⑦ ブロック名の文頭に追加する文字\r\n"
    "⑧ ブロック名の文末に追加する文字";

// Used only by row HATCH_0, which has the same 3200 by 1200 twips as the five rows after it.
constexpr std::string_view kHATCH_0 = "ハッチ種類の初期値の設定";
// Shared by HATCH_1 to HATCH_5.
constexpr std::string_view kHATCH_N = "角度、ピッチ、線間隔、実寸指定";

// Heading and one continuation line; row LAYNAM_N is 6000 by 1200 twips with the title at 1800.
constexpr std::string_view kLAYNAM_N =
    "「LAYNAM_0」～「LAYNAM_F」にカンマを続けて記述したときの\r\n"
    "　名前の扱い（0:名前が変更されない  1:名前が無名になる）";

// Shared by the sixteen rows LAYNAM_0 to LAYNAM_9 and LAYNAM_A to LAYNAM_F, each 3400 by 1200
// twips with the title at 600. The next three texts serve LAYCOL, LAYWID and LAYTYP in the same
// way.
constexpr std::string_view kLAYNAM = "レイヤー名設定";
// Shared by the sixteen LAYCOL rows.
constexpr std::string_view kLAYCOL = "レイヤーごとの線色の既定値設定";
// Shared by the sixteen LAYWID rows.
constexpr std::string_view kLAYWID = "レイヤーごとの線幅の既定値設定";
// Shared by the sixteen LAYTYP rows.
constexpr std::string_view kLAYTYP = "レイヤーごとの線種の既定値設定";

// Three fields; row COM_LAY00 is 6500 by 1500 twips.
constexpr std::string_view kCOM_LAY00 =
    "① コマンド選択のレイヤ変更による線色・線種変更(0:しない 1:する)\r\n"
    "② AUTOモードのカスタマイズクロックメニューでもレイヤ変更\r\n"
    "③ AUTOモードの線・円・コーナー等の作図・編集のときレイヤ変更";

// Heading and option line; row COM_LAY01 is 6000 by 1300 twips, the same as COM_LAY11.
constexpr std::string_view kCOM_LAY01 =
    "コマンドごとのレイヤグループとレイヤ既定値（AUTO～連続線）\r\n"
    "　 16進数2桁 上位:レイヤグループ 下位:レイヤ（0:変更無し）";

// Same shape as kCOM_LAY01 with a different command span; used only by row COM_LAY11.
constexpr std::string_view kCOM_LAY11 =
    "コマンドごとのレイヤグループとレイヤ既定値（複線～建具平面）\r\n"
    "　 16進数2桁 上位:レイヤグループ 下位:レイヤ（0:変更無し）";

// Three lines: heading, continuation and option line. Row COM_LAY21 is 4600 by 1400 twips with the
// title at 1000.
constexpr std::string_view kCOM_LAY21 =
    "コマンドごとのレイヤグループとレイヤ\r\n"
    "　既定値設定（建具断面～外部変形）\r\n"
    "　 16進数2桁 グループ・レイヤ(0:変更無し)";

// Same shape as kCOM_LAY21; row COM_LAY31 is 100 twips wider, at 4700.
constexpr std::string_view kCOM_LAY31 =
    "コマンドごとのレイヤグループとレイヤ\r\n"
    "　既定値設定（測定～距離）\r\n"
    "　 16進数2桁 グループ・レイヤ(0:変更無し)";

// Heading and continuation only; row COM_LAY41 is 3800 by 1200 twips with the title at 700.
constexpr std::string_view kCOM_LAY41 =
    "コマンドごとのレイヤ既定値設定\r\n"
    "　（式計算～ｿﾘｯﾄﾞ図形）";

// Shared by eight rows, each 4700 by 1200 twips: LD_AM, LD_PM, RD_AM, RD_PM, LD2_AM, LD2_PM,
// RD2_AM and RD2_PM.
constexpr std::string_view kCLOCK_MENU = "AUTOモード  カスタマイズクロックメニューの設定";

// Shared by the ten rows GCOM_100 to GCOM_190, stepping by ten, each 4900 by 1200 twips with the
// title at 1300.
constexpr std::string_view kGCOM =
    "AUTOモードのカスタマイズクロックメニューで使用する\r\n"
    "　外部変形用バッチファイル名";

// Two lines, neither opening with the ideographic space, so both read as headings; row N_KEY is
// 3400 by 1200 twips.
constexpr std::string_view kN_KEY =
    "キーカスタマイズの設定\r\n"
    "キーカスタマイズ設定、有効無効";

// Shared by thirty-six rows, each 4200 by 1200 twips with the title at 1200: KEY_A to KEY_Z, KEYF2
// to KEYF9, KEYSP and KEY76.
constexpr std::string_view kKEY =
    "キーカスタマイズの設定、コマンド番号で記述\r\n"
    "コマンド番号で記述";

// Seven fields. One joined line names ① to ⑥, with an option line listing them in order. An empty
// line follows, then ⑦ with its continuation. Row WD_COM is 5300 by 1800 twips.
constexpr std::string_view kWD_COM =
    "①②③④⑤⑥ 一時的に使用するコマンド(0:しない 1:する)\r\n"
    "　 包絡、消去、伸縮、複線、中心線、文字の順\r\n"
    "\r\n"
    "⑦割込み前のレイヤと線色・種に戻る(-1:戻る 0:戻らない)\r\n"
    "　コマンドごとのレイヤ設定が優先される";

// Eight fields on four lines, two of them naming three fields each by joined circled numbers; row
// AC_COM is 4400 by 1600 twips.
constexpr std::string_view kAC_COM =
    "① 標準クロックメニューの設定(0～2)\r\n"
    "②③④ 非表示レイヤ文字色 RGB\r\n"
    "⑤⑥⑦ 表示のみレイヤ文字色 RGB\r\n"
    "⑧ 「戻る」「進む」(0:使用 1:不使用)";

// Nine fields, several with option lines under them and closed by empty lines. Row TNKZ_SET is the
// only row marked BodyResize::Height and, at 5100 twips, the tallest popup in the table.
constexpr std::string_view kTNKZ_SET =
    "① 天空図の円の半径(0:天空率の計算のみ)\r\n"
    "② 各桁の指定(0:無指定 1:指定)\r\n"
    "　 千の位：天空図に建物位置確認表の作図\r\n"
    "　 百の位：天空図の高精度計算\r\n"
    "　 十の位：天空図の面積表示\r\n"
    "　 一の位：天空図の測定面高表示\r\n"
    "\r\n"
    "③ 建物位置確認表(0:上部の建物 1:全て)\r\n"
    "④ 点色の指定(各桁 1～9)\r\n"
    "　 百の位：太陽軌跡の10分間隔点\r\n"
    "　 十の位：太陽軌跡の線と１時間間隔点\r\n"
    "　 一の位：天空図三斜の建物位置\r\n"
    "\r\n"
    "⑤ 文字種の指定(1～10)\r\n"
    "　 下２桁：天空図等の作図文字種\r\n"
    "　 上位桁：天空率比較の結果表示文字種\r\n"
    "\r\n"
    "⑥ 建物のハッチ線角度間隔(0.1度単位)\r\n"
    "⑦ 十の位：表の枠線色 一の位：ハッチ線色\r\n"
    "⑧ 天空率比較のOK/NG表示(0.001%単位)\r\n"
    "　 一の位：天空図の目盛り線色\r\n"
    "\r\n"
    "⑨ 三斜の天空図半径(mm)";

// Used only by row TNK3_NM1; it and TNK3_NM2 are both 3600 by 1200 twips with the title at 700.
constexpr std::string_view kTNK3_NM1 = "三斜計算の【】内の文字指定";
constexpr std::string_view kTNK3_NM2 = "三斜計算の《》内の文字指定";
// Used only by row TNKN_SET, 4400 by 1200 twips with the title at 1100.
constexpr std::string_view kTNKN_SET = "建物位置番号、三角形番号の前後に追加する文字";
// Used only by row JWW_USER, 4800 by 1200 twips with the title at 1100.
constexpr std::string_view kJWW_USER = "指定フォルダー内のデータの上書きを制限する設定";
// Used only by row REF_FILE, the last row of the table, 3600 by 1200 twips.
constexpr std::string_view kREF_FILE = "文字のファイル参照変換機能";

// Size, title position and body of every key, in catalogue order.
constexpr std::array<KeyHelpRow, 257> kKeyHelpTable{{
    {"S_COMM_0", 6000, 3300, 1800, kS_COMM_0},
    {"LD2_RV", 6000, 1500, 1800, kLD2_RV},
    {"RD2_RV", 6000, 1500, 1800, kRD2_RV},
    {"COM_RV01", 6000, 1500, 1800, kCOM_RV01},
    {"COM_RV11", 5000, 1500, 1800, kCOM_RV11},
    {"COM_RV21", 5000, 1500, 1800, kCOM_RV21},
    {"COM_RV31", 5000, 1500, 1800, kCOM_RV31},
    {"COM_RV41", 5000, 1500, 1800, kCOM_RV41},
    {"COM_RV_C", 7200, 1500, 1800, kCOM_RV_C},
    {"S_COMM_1", 6600, 3600, 1800, kS_COMM_1},
    {"S_COMM_2", 6000, 3800, 1800, kS_COMM_2},
    {"S_COMM_3", 6900, 2700, 1800, kS_COMM_3},
    {"S_COMM_4", 6000, 2900, 1800, kS_COMM_4},
    {"S_COMM_5", 5200, 2500, 1200, kS_COMM_5},
    {"S_COMM_6", 4300, 3000, 1000, kS_COMM_6},
    {"S_COMM_7", 7000, 3100, 1800, kS_COMM_7},
    {"S_COMM_8", 7000, 3500, 1800, kS_COMM_8},
    {"S_COMM_9", 5600, 1800, 1800, kS_COMM_9},
    {"AutoSaveDir", 4400, 1200, 1000, kAutoSaveDir},
    {"OldVerSave", 4400, 1200, 1000, kOldVerSave},
    {"R_STR0_00", 6800, 2000, 1800, kR_STR0_00, BodyResize::Width},
    {"R_CROSS_SET", 4600, 1900, 1000, kR_CROSS_SET},
    {"R_CROSS_ST1", 6500, 1200, 1800, kR_CROSS_ST},
    {"R_CROSS_ST2", 6500, 1200, 1800, kR_CROSS_ST},
    {"R_CROSS_ST3", 6500, 1200, 1800, kR_CROSS_ST},
    {"R_CROSS_ST4", 6500, 1200, 1800, kR_CROSS_ST},
    {"R_CROSS_ST5", 6500, 1200, 1800, kR_CROSS_ST},
    {"R_CROSS_ST6", 6500, 1200, 1800, kR_CROSS_ST},
    {"R_CROSS_ST7", 6500, 1200, 1800, kR_CROSS_ST},
    {"R_CROSS_ST8", 6500, 1200, 1800, kR_CROSS_ST},
    {"R_CROSS_ST9", 6500, 1200, 1800, kR_CROSS_ST},
    {"R_CROSS_ST10", 6500, 1200, 1800, kR_CROSS_ST},
    {"R_CROSS_ST11", 6500, 1200, 1800, kR_CROSS_ST},
    {"R_CROSS_ST12", 6500, 1200, 1800, kR_CROSS_ST},
    {"R_CROSS_ST13", 6500, 1200, 1800, kR_CROSS_ST},
    {"R_CROSS_ST14", 6500, 1200, 1800, kR_CROSS_ST},
    {"R_CROSS_ST15", 6500, 1200, 1800, kR_CROSS_ST},
    {"R_CROSS_ST16", 6500, 1200, 1800, kR_CROSS_ST},
    {"R_CROSS_ST17", 6500, 1200, 1800, kR_CROSS_ST},
    {"R_CROSS_ST18", 6500, 1200, 1800, kR_CROSS_ST},
    {"R_CROSS_ST19", 6500, 1200, 1800, kR_CROSS_ST},
    {"R_CROSS_ST20", 6500, 1200, 1800, kR_CROSS_ST},
    {"R_CROSS_ST21", 6500, 1200, 1800, kR_CROSS_ST},
    {"R_CROSS_ST22", 6500, 1200, 1800, kR_CROSS_ST},
    {"R_CROSS_ST23", 6500, 1200, 1800, kR_CROSS_ST},
    {"R_CROSS_ST24", 6500, 1200, 1800, kR_CROSS_ST},
    {"R_CROSS_ST25", 6500, 1200, 1800, kR_CROSS_ST},
    {"R_CROSS_ST26", 6500, 1200, 1800, kR_CROSS_ST},
    {"R_CROSS_ST27", 6500, 1200, 1800, kR_CROSS_ST},
    {"R_CROSS_ST28", 6500, 1200, 1800, kR_CROSS_ST},
    {"R_CROSS_ST29", 6500, 1200, 1800, kR_CROSS_ST},
    {"R_CROSS_ST30", 6500, 1200, 1800, kR_CROSS_ST},
    {"S_MESH_0", 3800, 1900, 800, kS_MESH_0},
    {"ZOOM", 5200, 2700, 1800, kZOOM},
    {"LAYSCALE", 3800, 1200, 800, kLAYSCALE},
    {"LTYPE_02", 3800, 1200, 800, kLTYPE},
    {"LTYPE_03", 3800, 1200, 800, kLTYPE},
    {"LTYPE_04", 3800, 1200, 800, kLTYPE},
    {"LTYPE_05", 3800, 1200, 800, kLTYPE},
    {"LTYPE_06", 3800, 1200, 800, kLTYPE},
    {"LTYPE_07", 3800, 1200, 800, kLTYPE},
    {"LTYPE_08", 3800, 1200, 800, kLTYPE},
    {"LTYPE_09", 3800, 1200, 800, kLTYPE},
    {"LTYPE_R1", 3800, 1200, 800, kLTYPE},
    {"LTYPE_R2", 3800, 1200, 800, kLTYPE},
    {"LTYPE_R3", 3800, 1200, 800, kLTYPE},
    {"LTYPE_R4", 3800, 1200, 800, kLTYPE},
    {"LTYPE_R5", 3800, 1200, 800, kLTYPE},
    {"LTYPE_L1", 3800, 1200, 800, kLTYPE},
    {"LTYPE_L2", 3800, 1200, 800, kLTYPE},
    {"LTYPE_L3", 3800, 1200, 800, kLTYPE},
    {"LTYPE_L4", 3800, 1200, 800, kLTYPE},
    {"LTYPE_HC", 5400, 2000, 1800, kLTYPE_HC},
    {"LCOLLOR_1", 3800, 1200, 800, kLCOLLOR},
    {"LCOLLOR_2", 3800, 1200, 800, kLCOLLOR},
    {"LCOLLOR_3", 3800, 1200, 800, kLCOLLOR},
    {"LCOLLOR_4", 3800, 1200, 800, kLCOLLOR},
    {"LCOLLOR_5", 3800, 1200, 800, kLCOLLOR},
    {"LCOLLOR_6", 3800, 1200, 800, kLCOLLOR},
    {"LCOLLOR_7", 3800, 1200, 800, kLCOLLOR},
    {"LCOLLOR_8", 3800, 1200, 800, kLCOLLOR},
    {"LCOLLOR_G", 3800, 1200, 800, kLCOLLOR},
    {"LCOLLOR_H", 3800, 1200, 800, kLCOLLOR},
    {"LCOLLOR_S", 3800, 1200, 800, kLCOLLOR},
    {"LCOLLOR_K", 3800, 1200, 800, kLCOLLOR},
    {"LCOLLOR_B", 3800, 1200, 800, kLCOLLOR},
    {"LCOLLOR_Z", 3800, 1200, 800, kLCOLLOR},
    {"LCOLLOR_M", 3800, 1200, 800, kLCOLLOR},
    {"P_dpi", 4600, 1200, 1200, kP_dpi},
    {"PCOLLOR_1", 3800, 1200, 800, kPCOLLOR},
    {"PCOLLOR_2", 3800, 1200, 800, kPCOLLOR},
    {"PCOLLOR_3", 3800, 1200, 800, kPCOLLOR},
    {"PCOLLOR_4", 3800, 1200, 800, kPCOLLOR},
    {"PCOLLOR_5", 3800, 1200, 800, kPCOLLOR},
    {"PCOLLOR_6", 3800, 1200, 800, kPCOLLOR},
    {"PCOLLOR_7", 3800, 1200, 800, kPCOLLOR},
    {"PCOLLOR_8", 3800, 1200, 800, kPCOLLOR},
    {"PCOLLOR_G", 3800, 1200, 800, kPCOLLOR},
    {"MSET", 4700, 2600, 1200, kMSET},
    {"MHEN", 3900, 1200, 800, kMHEN},
    {"MWIDE", 3900, 1200, 800, kMSIZE},
    {"MHIGH", 3900, 1200, 800, kMSIZE},
    {"MDIST", 3900, 1200, 800, kMSIZE},
    {"MPEN", 3900, 1200, 800, kMSIZE},
    {"MOFST", 5200, 1700, 1800, kMOFST},
    {"S_STR1", 3300, 2000, 600, kS_STR1},
    {"S_STR2", 3100, 1800, 500, kS_STR2},
    {"S_STR3", 3100, 1800, 500, kS_STR3},
    {"S_SET1", 3100, 1800, 500, kS_SET1},
    {"S_SET2", 3100, 1800, 500, kS_SET2},
    {"S_SET3", 6200, 1200, 1800, kS_SET3},
    {"S_SET4", 6000, 2400, 1800, kS_SET4},
    {"S_SET5", 3100, 1200, 500, kS_SET5},
    {"ZF_SET", 5200, 2200, 1800, kZF_SET},
    {"SL_SET", 5000, 2700, 1800, kSL_SET},
    {"CU_SET", 5500, 2600, 1800, kCU_SET},
    {"MS_SET", 5400, 2400, 1800, kMS_SET},
    {"HATCH_0", 3200, 1200, 500, kHATCH_0},
    {"HATCH_1", 3200, 1200, 500, kHATCH_N},
    {"HATCH_2", 3200, 1200, 500, kHATCH_N},
    {"HATCH_3", 3200, 1200, 500, kHATCH_N},
    {"HATCH_4", 3200, 1200, 500, kHATCH_N},
    {"HATCH_5", 3200, 1200, 500, kHATCH_N},
    {"LAYNAM_N", 6000, 1200, 1800, kLAYNAM_N},
    {"LAYNAM_0", 3400, 1200, 600, kLAYNAM},
    {"LAYNAM_1", 3400, 1200, 600, kLAYNAM},
    {"LAYNAM_2", 3400, 1200, 600, kLAYNAM},
    {"LAYNAM_3", 3400, 1200, 600, kLAYNAM},
    {"LAYNAM_4", 3400, 1200, 600, kLAYNAM},
    {"LAYNAM_5", 3400, 1200, 600, kLAYNAM},
    {"LAYNAM_6", 3400, 1200, 600, kLAYNAM},
    {"LAYNAM_7", 3400, 1200, 600, kLAYNAM},
    {"LAYNAM_8", 3400, 1200, 600, kLAYNAM},
    {"LAYNAM_9", 3400, 1200, 600, kLAYNAM},
    {"LAYNAM_A", 3400, 1200, 600, kLAYNAM},
    {"LAYNAM_B", 3400, 1200, 600, kLAYNAM},
    {"LAYNAM_C", 3400, 1200, 600, kLAYNAM},
    {"LAYNAM_D", 3400, 1200, 600, kLAYNAM},
    {"LAYNAM_E", 3400, 1200, 600, kLAYNAM},
    {"LAYNAM_F", 3400, 1200, 600, kLAYNAM},
    {"LAYCOL_0", 3400, 1200, 600, kLAYCOL},
    {"LAYCOL_1", 3400, 1200, 600, kLAYCOL},
    {"LAYCOL_2", 3400, 1200, 600, kLAYCOL},
    {"LAYCOL_3", 3400, 1200, 600, kLAYCOL},
    {"LAYCOL_4", 3400, 1200, 600, kLAYCOL},
    {"LAYCOL_5", 3400, 1200, 600, kLAYCOL},
    {"LAYCOL_6", 3400, 1200, 600, kLAYCOL},
    {"LAYCOL_7", 3400, 1200, 600, kLAYCOL},
    {"LAYCOL_8", 3400, 1200, 600, kLAYCOL},
    {"LAYCOL_9", 3400, 1200, 600, kLAYCOL},
    {"LAYCOL_A", 3400, 1200, 600, kLAYCOL},
    {"LAYCOL_B", 3400, 1200, 600, kLAYCOL},
    {"LAYCOL_C", 3400, 1200, 600, kLAYCOL},
    {"LAYCOL_D", 3400, 1200, 600, kLAYCOL},
    {"LAYCOL_E", 3400, 1200, 600, kLAYCOL},
    {"LAYCOL_F", 3400, 1200, 600, kLAYCOL},
    {"LAYWID_0", 3400, 1200, 600, kLAYWID},
    {"LAYWID_1", 3400, 1200, 600, kLAYWID},
    {"LAYWID_2", 3400, 1200, 600, kLAYWID},
    {"LAYWID_3", 3400, 1200, 600, kLAYWID},
    {"LAYWID_4", 3400, 1200, 600, kLAYWID},
    {"LAYWID_5", 3400, 1200, 600, kLAYWID},
    {"LAYWID_6", 3400, 1200, 600, kLAYWID},
    {"LAYWID_7", 3400, 1200, 600, kLAYWID},
    {"LAYWID_8", 3400, 1200, 600, kLAYWID},
    {"LAYWID_9", 3400, 1200, 600, kLAYWID},
    {"LAYWID_A", 3400, 1200, 600, kLAYWID},
    {"LAYWID_B", 3400, 1200, 600, kLAYWID},
    {"LAYWID_C", 3400, 1200, 600, kLAYWID},
    {"LAYWID_D", 3400, 1200, 600, kLAYWID},
    {"LAYWID_E", 3400, 1200, 600, kLAYWID},
    {"LAYWID_F", 3400, 1200, 600, kLAYWID},
    {"LAYTYP_0", 3400, 1200, 600, kLAYTYP},
    {"LAYTYP_1", 3400, 1200, 600, kLAYTYP},
    {"LAYTYP_2", 3400, 1200, 600, kLAYTYP},
    {"LAYTYP_3", 3400, 1200, 600, kLAYTYP},
    {"LAYTYP_4", 3400, 1200, 600, kLAYTYP},
    {"LAYTYP_5", 3400, 1200, 600, kLAYTYP},
    {"LAYTYP_6", 3400, 1200, 600, kLAYTYP},
    {"LAYTYP_7", 3400, 1200, 600, kLAYTYP},
    {"LAYTYP_8", 3400, 1200, 600, kLAYTYP},
    {"LAYTYP_9", 3400, 1200, 600, kLAYTYP},
    {"LAYTYP_A", 3400, 1200, 600, kLAYTYP},
    {"LAYTYP_B", 3400, 1200, 600, kLAYTYP},
    {"LAYTYP_C", 3400, 1200, 600, kLAYTYP},
    {"LAYTYP_D", 3400, 1200, 600, kLAYTYP},
    {"LAYTYP_E", 3400, 1200, 600, kLAYTYP},
    {"LAYTYP_F", 3400, 1200, 600, kLAYTYP},
    {"COM_LAY00", 6500, 1500, 1800, kCOM_LAY00},
    {"COM_LAY01", 6000, 1300, 1800, kCOM_LAY01},
    {"COM_LAY11", 6000, 1300, 1800, kCOM_LAY11},
    {"COM_LAY21", 4600, 1400, 1000, kCOM_LAY21},
    {"COM_LAY31", 4700, 1400, 1000, kCOM_LAY31},
    {"COM_LAY41", 3800, 1200, 700, kCOM_LAY41},
    {"LD_AM", 4700, 1200, 1200, kCLOCK_MENU},
    {"LD_PM", 4700, 1200, 1200, kCLOCK_MENU},
    {"RD_AM", 4700, 1200, 1200, kCLOCK_MENU},
    {"RD_PM", 4700, 1200, 1200, kCLOCK_MENU},
    {"LD2_AM", 4700, 1200, 1200, kCLOCK_MENU},
    {"LD2_PM", 4700, 1200, 1200, kCLOCK_MENU},
    {"RD2_AM", 4700, 1200, 1200, kCLOCK_MENU},
    {"RD2_PM", 4700, 1200, 1200, kCLOCK_MENU},
    {"GCOM_100", 4900, 1200, 1300, kGCOM},
    {"GCOM_110", 4900, 1200, 1300, kGCOM},
    {"GCOM_120", 4900, 1200, 1300, kGCOM},
    {"GCOM_130", 4900, 1200, 1300, kGCOM},
    {"GCOM_140", 4900, 1200, 1300, kGCOM},
    {"GCOM_150", 4900, 1200, 1300, kGCOM},
    {"GCOM_160", 4900, 1200, 1300, kGCOM},
    {"GCOM_170", 4900, 1200, 1300, kGCOM},
    {"GCOM_180", 4900, 1200, 1300, kGCOM},
    {"GCOM_190", 4900, 1200, 1300, kGCOM},
    {"N_KEY", 3400, 1200, 800, kN_KEY},
    {"KEY_A", 4200, 1200, 1200, kKEY},
    {"KEY_B", 4200, 1200, 1200, kKEY},
    {"KEY_C", 4200, 1200, 1200, kKEY},
    {"KEY_D", 4200, 1200, 1200, kKEY},
    {"KEY_E", 4200, 1200, 1200, kKEY},
    {"KEY_F", 4200, 1200, 1200, kKEY},
    {"KEY_G", 4200, 1200, 1200, kKEY},
    {"KEY_H", 4200, 1200, 1200, kKEY},
    {"KEY_I", 4200, 1200, 1200, kKEY},
    {"KEY_J", 4200, 1200, 1200, kKEY},
    {"KEY_K", 4200, 1200, 1200, kKEY},
    {"KEY_L", 4200, 1200, 1200, kKEY},
    {"KEY_M", 4200, 1200, 1200, kKEY},
    {"KEY_N", 4200, 1200, 1200, kKEY},
    {"KEY_O", 4200, 1200, 1200, kKEY},
    {"KEY_P", 4200, 1200, 1200, kKEY},
    {"KEY_Q", 4200, 1200, 1200, kKEY},
    {"KEY_R", 4200, 1200, 1200, kKEY},
    {"KEY_S", 4200, 1200, 1200, kKEY},
    {"KEY_T", 4200, 1200, 1200, kKEY},
    {"KEY_U", 4200, 1200, 1200, kKEY},
    {"KEY_V", 4200, 1200, 1200, kKEY},
    {"KEY_W", 4200, 1200, 1200, kKEY},
    {"KEY_X", 4200, 1200, 1200, kKEY},
    {"KEY_Y", 4200, 1200, 1200, kKEY},
    {"KEY_Z", 4200, 1200, 1200, kKEY},
    {"KEYF2", 4200, 1200, 1200, kKEY},
    {"KEYF3", 4200, 1200, 1200, kKEY},
    {"KEYF4", 4200, 1200, 1200, kKEY},
    {"KEYF5", 4200, 1200, 1200, kKEY},
    {"KEYF6", 4200, 1200, 1200, kKEY},
    {"KEYF7", 4200, 1200, 1200, kKEY},
    {"KEYF8", 4200, 1200, 1200, kKEY},
    {"KEYF9", 4200, 1200, 1200, kKEY},
    {"KEYSP", 4200, 1200, 1200, kKEY},
    {"KEY76", 4200, 1200, 1200, kKEY},
    {"WD_COM", 5300, 1800, 1800, kWD_COM},
    {"AC_COM", 4400, 1600, 1200, kAC_COM},
    {"TNKZ_SET", 4800, 5100, 1200, kTNKZ_SET, BodyResize::Height},
    {"TNK3_NM1", 3600, 1200, 700, kTNK3_NM1},
    {"TNK3_NM2", 3600, 1200, 700, kTNK3_NM2},
    {"TNKN_SET", 4400, 1200, 1100, kTNKN_SET},
    {"JWW_USER", 4800, 1200, 1100, kJWW_USER},
    {"REF_FILE", 3600, 1200, 700, kREF_FILE},
}};

}  // namespace

// The span views the static array directly, so it stays valid for the whole run and needs no copy;
// callers see every row in catalogue order.
std::span<const KeyHelpRow> keyHelpTable() { return kKeyHelpTable; }

// Scans the rows from the first, so a lookup costs up to one comparison per row. If two rows ever
// named the same key, the earlier one would be returned.
const KeyHelpRow* findKeyHelp(std::string_view key) {
    // string_view equality compares the full byte sequence, so case and any leading or trailing
    // space count.
    auto it = std::find_if(kKeyHelpTable.begin(), kKeyHelpTable.end(),
                           [&](const KeyHelpRow& row) { return row.key == key; });
    // The pointer refers into the static table and needs no freeing. An unknown key gives nullptr,
    // so callers must test the result before use.
    return it == kKeyHelpTable.end() ? nullptr : &*it;
}

}  // namespace pelko
