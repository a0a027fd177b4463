#pragma once
// The question the notice window asks at start-up when the program folder holds no "pelko.jwf".
// The start-up benchmark's bare Qt program shows the same lines, so that both pay for the same
// glyphs.
#include <array>

namespace pelko {

inline constexpr std::array<const char*, 11> kNoPelkoJwfText{
    "■　環境設定ファイル（.jwf)から既定値を取り込みます。",
    "■　既にお気に入りの環境設定ファイルがある場合、それを指定して取り込ませて下さい。",
    "■　Pelkoのあるフォルダ内にpelko.jwfファイルがあればこのメッセージを出さず",
    "　　 pelko.jwf（Pelko自動読込ファイル）から既定値情報を取り込みます。",
    "■　Pelko自動読込ファイルは環境設定ファイルをRenameして作成することが出来ます。",
    "■　Pelkoから書出時にPelko自動読込ファイルとして作成することも可能です。",
    "■　パワーユーザの方は既定値を取り込まず、空の状態から始める事も可能です。",
    "■　空の状態から始めた場合、各編集ダイアログを呼び出すとZo_dovに添付されている",
    "      未加工のSample.jwf（標準設定値）の値が参考値としてセットされます。",
    "■　「はい」ボタンをクリックするとファイル選択ダイアログを表示します。",
    "■　「いいえ」ボタンをクリックすると空の状態で起動します。",
};

}  // namespace pelko
