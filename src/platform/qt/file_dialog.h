#pragma once
// Qt's own file dialog as the program shows it: in Japanese, its detail list as the Windows
// desktop's open dialogs give it, and quick to open and fill, also in a folder of thousands of
// files.
#include <QString>

class QFileDialog;
class QFileInfo;

namespace platform::qt {

// The type the detail list gives a file or folder, by its name alone, as the Japanese Windows
// desktop names types by extension: "ファイル フォルダー" for a folder, a name of its own for the
// kinds of file the program and Zo_dov keep ("環境設定ファイル" for ".jwf"), "JWW ファイル" for
// any other extension, "ファイル" for none. The file is never opened.
QString fileTypeName(const QFileInfo& info);

// Makes a file dialog Qt's own (never the desktop's), with the labels, the detail columns and
// the file types of the program's dialogs.
void dressFileDialog(QFileDialog& dialog);

}  // namespace platform::qt
