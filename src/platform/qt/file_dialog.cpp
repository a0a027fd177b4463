#include "platform/qt/file_dialog.h"

#include <QAbstractFileIconProvider>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIcon>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QMutex>
#include <QMutexLocker>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QTreeView>
#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <string_view>

#include "platform/qt/qt_util.h"

namespace platform::qt {

namespace {

// The kinds of file the program and Zo_dov keep in their folders, by extension (in lower case),
// with the names a Japanese desktop gives them.
struct KnownType {
    std::u16string_view extension;
    std::u16string_view name;
};
constexpr std::array kKnownTypes{
    KnownType{u"jwf", u"環境設定ファイル"},
    KnownType{u"bat", u"Windows バッチ ファイル"},
    KnownType{u"ini", u"構成設定"},
    KnownType{u"exe", u"アプリケーション"},
    KnownType{u"chm", u"コンパイルされた HTML ヘルプ ファイル"},
    KnownType{u"txt", u"テキスト ドキュメント"},
};

// The dialog's icons and types without asking the MIME database, which reads every file of the
// folder (the content too, where its name says nothing) on the dialog's thread, and without a
// theme look-up per file: a folder shows the style's folder icon, a file its file icon, each made
// once for the process.
class DesktopFileTypes : public QAbstractFileIconProvider {
public:
    QIcon icon(IconType type) const override {
        const QMutexLocker lock(&mutex_);
        auto it = icons_.find(type);
        if (it == icons_.end()) {
            // The dialog's own provider has made its folder and drive icons while the dialog was
            // built; taken from it they are not looked up again.
            const QAbstractFileIconProvider* source = sourceDialog_ ? source_ : &styleIcons_;
            it = icons_.emplace(type, source->icon(type)).first;
        }
        return it->second;
    }
    QIcon icon(const QFileInfo& info) const override {
        return icon(info.isRoot() ? Drive : info.isDir() ? Folder : File);
    }
    QString type(const QFileInfo& info) const override { return fileTypeName(info); }

    // Takes the place of the dialog's own provider, whose icons it takes while the dialog lives.
    void serve(QFileDialog& dialog) {
        {
            const QMutexLocker lock(&mutex_);
            sourceDialog_ = &dialog;
            source_ = dialog.iconProvider();
        }
        dialog.setIconProvider(this);
    }

    // One for the process: the dialogs hold it by pointer, and its icons are made once.
    static DesktopFileTypes& instance() {
        static auto* types = new DesktopFileTypes;
        return *types;
    }

private:
    QFileIconProvider styleIcons_;
    QPointer<QFileDialog> sourceDialog_;
    const QAbstractFileIconProvider* source_ = nullptr;
    mutable QMutex mutex_;
    mutable std::map<IconType, QIcon> icons_;
};

// While it lives, icons are not looked up in the desktop's icon themes nor among its loose
// pictures: both search paths name only a resource folder that does not exist (an empty list
// would stand for the desktop's folders), so that the style gives Qt's own pictures at once.
class WithoutIconTheme {
public:
    WithoutIconTheme() : themes_(QIcon::themeSearchPaths()), loose_(QIcon::fallbackSearchPaths()) {
        const QStringList nowhere{QStringLiteral(":/pelko-no-icons")};
        QIcon::setThemeSearchPaths(nowhere);
        QIcon::setFallbackSearchPaths(nowhere);
    }
    ~WithoutIconTheme() {
        QIcon::setThemeSearchPaths(themes_);
        QIcon::setFallbackSearchPaths(loose_);
    }
    WithoutIconTheme(const WithoutIconTheme&) = delete;
    WithoutIconTheme& operator=(const WithoutIconTheme&) = delete;

private:
    QStringList themes_, loose_;
};

// The columns of QFileSystemModel: name, size, type, date modified.
constexpr int kSizeColumn = 1, kTypeColumn = 2, kDateColumn = 3;

// A file's size in whole kilobytes, a part of one counting as one, the thousands grouped: "0 KB"
// for an empty file, "1 KB" up to 1024 bytes, "2,051 KB" for two megabytes.
QString fileSizeText(qint64 bytes) {
    const qint64 kilobytes = bytes <= 0 ? 0 : (bytes - 1) / 1024 + 1;
    return QLocale(QLocale::Japanese, QLocale::Japan).toString(kilobytes) + QStringLiteral(" KB");
}

// The size and date columns of the file dialog's list in Japanese, as the Windows desktop shows
// them. Qt's file model gives sizes in binary units with one decimal ("1.00 KiB"), and writes the
// dates in the short format of the system's locale, which gives English month names under the C
// locale, whatever locale the program set for its own texts.
class JapaneseFileColumns : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex& index, int role) const override {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (role != Qt::DisplayRole || !files || !index.isValid()) return QIdentityProxyModel::data(index, role);
        const QModelIndex source = mapToSource(index);
        if (index.column() == kSizeColumn) return files->isDir(source) ? QString() : fileSizeText(files->size(source));
        if (index.column() == kDateColumn) return QLocale().toString(files->lastModified(source), QLocale::ShortFormat);
        return QIdentityProxyModel::data(index, role);
    }
};

// Fits the size, type and date columns of the dialog's detail list to their widest texts (and
// headings); the name column takes the rest of the width, at least a third of it. Qt sizes them
// for short Latin texts, which cuts the Japanese type names and the dates.
void fitFileColumns(QTreeView& view) {
    QHeaderView* header = view.header();
    if (header->count() <= kDateColumn) return;
    int used = 0;
    for (int c : {kSizeColumn, kTypeColumn, kDateColumn}) {
        if (header->isSectionHidden(c)) continue;
        view.resizeColumnToContents(c);
        used += header->sectionSize(c);
    }
    const int room = view.viewport()->width();
    header->resizeSection(0, std::max(room / 3, room - used));
}

// Keeps the dialog's detail list fitted as the file model fills it: the model reads a folder
// in the background and sends its rows and their types in pieces. The fits of one pass of the
// event loop are done once.
void keepFileColumnsFitted(QFileDialog& dialog) {
    auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    QAbstractItemModel* model = dialog.proxyModel();
    if (!view || !model) return;
    auto pending = std::make_shared<bool>(false);
    auto schedule = [view, pending] {
        if (*pending) return;
        *pending = true;
        QTimer::singleShot(0, view, [view, pending] {
            *pending = false;
            fitFileColumns(*view);
        });
    };
    QObject::connect(model, &QAbstractItemModel::rowsInserted, view, schedule);
    QObject::connect(model, &QAbstractItemModel::dataChanged, view, schedule);
    QObject::connect(model, &QAbstractItemModel::layoutChanged, view, schedule);
    QObject::connect(model, &QAbstractItemModel::modelReset, view, schedule);
    QObject::connect(&dialog, &QFileDialog::directoryEntered, view, schedule);
    schedule();
}

}  // namespace

QString fileTypeName(const QFileInfo& info) {
    if (info.isDir()) return QStringLiteral("ファイル フォルダー");
    const QString extension = info.suffix();
    if (extension.isEmpty()) return QStringLiteral("ファイル");
    const QString lower = extension.toLower();
    for (const KnownType& known : kKnownTypes)
        if (QStringView(lower) == QStringView(known.extension.data(), static_cast<qsizetype>(known.extension.size())))
            return QString(reinterpret_cast<const QChar*>(known.name.data()), static_cast<qsizetype>(known.name.size()));
    return extension.toUpper() + QStringLiteral(" ファイル");
}

QFileDialog* newFileDialog(QWidget* parent, const QString& caption, const QString& directory, const QString& filter) {
    const WithoutIconTheme ownPictures;
    auto* dialog = new QFileDialog(parent, caption, directory, filter);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    // Names such as "fix_openbox_ja" keep their underscores under a Japanese locale.
    dialog->setFont(latinDialogFont());
    DesktopFileTypes::instance().serve(*dialog);
    dialog->setProxyModel(new JapaneseFileColumns(dialog));
    keepFileColumnsFitted(*dialog);
    dialog->setLabelText(QFileDialog::LookIn, QStringLiteral("ファイルの場所:"));
    dialog->setLabelText(QFileDialog::FileName, QStringLiteral("ファイル名:"));
    dialog->setLabelText(QFileDialog::FileType, QStringLiteral("ファイルの種類:"));
    return dialog;
}

}  // namespace platform::qt
