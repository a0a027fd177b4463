// The file dialog's type column: a type by the name alone, as the Japanese Windows desktop names
// types by extension, never by what a file holds; its names' underscores in the Japanese locale.
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QIcon>
#include <QTemporaryDir>
#include <QTreeView>
#include <map>
#include <string>

#include "platform/qt/file_dialog.h"
#include "qt_fixture.h"

namespace qt_test {
namespace {

struct TypeCase {
    const char* name;
    const char* content;  // nullptr: a folder
    const char* type;
};

// The program's own files and Zo_dov's, others by their extension; contents that would tell
// another kind of file (a script, an image, nothing at all) change nothing.
constexpr TypeCase kTypes[] = {
    {"pelko.jwf", "#A-Read\r\n", "環境設定ファイル"},
    {"JW_WIN.JWF", "", "環境設定ファイル"},
    {"script.jwf", "#!/bin/sh\n", "環境設定ファイル"},
    {"Pelko.bat", "@echo off\r\n", "Windows バッチ ファイル"},
    {"RuV.ini", "A00_MAIN,1000,1000\r\n", "構成設定"},
    {"Jw_win.exe", "MZ", "アプリケーション"},
    {"pkhelp.chm", "ITSF", "コンパイルされた HTML ヘルプ ファイル"},
    {"memo.txt", "メモ", "テキスト ドキュメント"},
    {"drawing00001.jww", "JwwData.", "JWW ファイル"},
    {"picture.Png", "\x89PNG\r\n\x1a\n", "PNG ファイル"},
    {"backup.tar.gz", "", "GZ ファイル"},
    {"README", "text", "ファイル"},
    {"ends.", "", "ファイル"},
    {"図面.jwf", "", "環境設定ファイル"},
    {"設定フォルダ", nullptr, "ファイル フォルダー"},
    {"old.jwf", nullptr, "ファイル フォルダー"},
};

class FileTypesTest : public QtWindowsTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        const QDir dir(folder.path());
        for (const TypeCase& c : kTypes) {
            const QString name = QString::fromUtf8(c.name);
            if (!c.content) {
                ASSERT_TRUE(dir.mkdir(name));
                continue;
            }
            QFile f(dir.filePath(name));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.content);
        }
    }
    QTemporaryDir folder;
};

TEST_F(FileTypesTest, ATypeIsNamedByTheExtension) {
    for (const TypeCase& c : kTypes) {
        SCOPED_TRACE(c.name);
        const QFileInfo info(QDir(folder.path()).filePath(QString::fromUtf8(c.name)));
        EXPECT_EQ(platform::qt::fileTypeName(info).toStdString(), c.type);
    }
}

// The read dialog's list shows those types, every file listed when the filter is all files.
TEST_F(FileTypesTest, TheDialogsTypeColumnShowsTheTypesByExtension) {
    std::map<std::string, std::string> shown;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        auto* view = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
        if (view) {
            QAbstractItemModel* model = view->model();
            auto typed = [&] {
                const QModelIndex root = view->rootIndex();
                if (model->rowCount(root) != static_cast<int>(std::size(kTypes))) return false;
                for (int r = 0; r < model->rowCount(root); ++r)
                    if (model->index(r, 2, root).data().toString().isEmpty()) return false;
                return true;
            };
            EXPECT_TRUE(QTest::qWaitFor(typed, 10000));
            const QModelIndex root = view->rootIndex();
            for (int r = 0; r < model->rowCount(root); ++r)
                shown[model->index(r, 0, root).data().toString().toStdString()] =
                    model->index(r, 2, root).data().toString().toStdString();
        }
        dialog->reject();
    });
    platform::OpenFileRequest open;
    open.title = "環境設定ファイルを選択";
    open.filters = {{"すべてのファイル (*)", "*"}};
    open.initialDir = folder.path().toStdString();
    EXPECT_FALSE(backend.openFileDialog(open));
    std::map<std::string, std::string> expected;
    for (const TypeCase& c : kTypes) expected[c.name] = c.type;
    EXPECT_EQ(shown, expected);
}

// The dialog is built without the desktop's icon theme, and leaves the program's icon search
// paths as they were, for every window after it.
TEST_F(QtWindowsTest, AFileDialogLeavesTheIconSearchPathsAsItFoundThem) {
    const QStringList themes = QIcon::themeSearchPaths(), loose = QIcon::fallbackSearchPaths();
    QStringList duringThemes;
    QTimer::singleShot(0, [&] {
        duringThemes = QIcon::themeSearchPaths();
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) dialog->reject();
    });
    platform::FolderRequest folder;
    folder.title = "フォルダ";
    EXPECT_FALSE(backend.folderDialog(folder));
    EXPECT_EQ(duringThemes, themes);
    EXPECT_EQ(QIcon::themeSearchPaths(), themes);
    EXPECT_EQ(QIcon::fallbackSearchPaths(), loose);
}

// The read dialog shows the underscores of names in the Japanese locale as a message box does
// ("fix_openbox_ja" read "fix openbox ja" in the Japanese face's hairline).
TEST_F(QtWindowsTest, UnderscoresInTheReadDialogAreDrawnDarkInTheJapaneseLocale) {
    if (ranInTheJapaneseLocale("QtWindowsTest.UnderscoresInTheReadDialog*")) return;
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString name = QString(16, QLatin1Char('_')) + QStringLiteral(".jwf");
    QFile file(QDir(folder.path()).filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    bool listed = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        auto* view = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
        if (view) {
            const auto row = [&] {
                const QModelIndex root = view->rootIndex();
                return view->model()->rowCount(root) == 1 ? view->model()->index(0, 0, root) : QModelIndex();
            };
            listed = QTest::qWaitFor([&] { return row().isValid(); }, 10000);
            if (listed) {
                const QRect cell = view->visualRect(row());
                const QImage image = view->viewport()->grab(cell).toImage();
                const int wide = QFontMetrics(view->font()).horizontalAdvance(QString(16, QLatin1Char('_')));
                EXPECT_GT(mostDarkPixelsInARow(image, 0, image.width()), wide * 9 / 10) << "of " << wide;
            }
        }
        dialog->reject();
    });
    platform::OpenFileRequest open;
    open.title = "環境設定ファイルを選択";
    open.filters = {{"環境設定ファイル (*.jwf)", "*.jwf"}};
    open.initialDir = folder.path().toStdString();
    EXPECT_FALSE(backend.openFileDialog(open));
    EXPECT_TRUE(listed);
}

}  // namespace
}  // namespace qt_test
