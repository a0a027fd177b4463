#pragma once
// Qt's own file dialog as the program shows it: in Japanese, its detail list as the Windows
// desktop's open dialogs give it, and quick to open and fill, also in a folder of thousands of
// files.
#include <QString>

class QFileDialog;
class QWidget;
class QFileInfo;

namespace platform::qt {

// The type the detail list gives a file or folder, by its name alone, as the Japanese Windows
// desktop names types by extension: "ファイル フォルダー" for a folder, a name of its own for the
// kinds of file the program and Zo_dov keep ("環境設定ファイル" for ".jwf"), the extension in
// capitals and " ファイル" for any other ("DXF ファイル" for ".dxf"), "ファイル" for none. The file
// is never opened.
QString fileTypeName(const QFileInfo& info);

// A file dialog of Qt's own (never the desktop's), with the labels, the detail columns and the
// file types of the program's dialogs. Its buttons take Qt's own pictures, not the desktop's
// icon theme: looking a picture up there scans the theme's folders, which made the dialog's
// first opening in a process slow.
QFileDialog* newFileDialog(QWidget* parent, const QString& caption, const QString& directory,
                           const QString& filter = QString());

}  // namespace platform::qt
