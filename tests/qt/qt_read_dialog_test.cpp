// The main window's read command through the real open dialog: it starts at the file read last,
// which Enter reads again.
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <filesystem>
#include <random>

#include "app/A00_MAIN.h"
#include "catalogue/catalogue.h"
#include "editors/framework/A00_k.h"
#include "platform/text/textfile.h"
#include "qt_fixture.h"
#include "state/context.h"

namespace qt_test {
namespace {

namespace fs = std::filesystem;

TEST_F(QtWindowsTest, TheReadDialogStartsAtTheFileReadLast) {
    std::random_device rd;
    const fs::path dir = fs::temp_directory_path() / ("pelko-qt-read-" + std::to_string(rd()));
    const fs::path folder = dir / "前回の設定";
    fs::create_directories(folder);
    fs::create_directories(dir / "ini");
    const fs::path last = folder / "last.jwf";
    ASSERT_TRUE(platform::text::writeCp932Lines(last, {"ZOOM = 7 7 7"}).ok);
    ASSERT_TRUE(platform::text::writeCp932Lines(folder / "other.jwf", {"ZOOM = 1"}).ok);
    ASSERT_TRUE(platform::text::writeCp932Lines(dir / "ini" / "Tkf.ini", {last.string()}).ok);
    pelko::ProgramState state;
    state.programDir = dir;
    pelko::Context ctx{forms, backend, state};

    // No pelko.jwf: the start-up asks whether a settings file is to be chosen; はい.
    whenShown(forms, "A00_k", [&](platform::Form& f) {
        QTest::mouseClick(qobject_cast<QPushButton*>(backend.widgetOf(dynamic_cast<pelko::A00_k&>(f).Com[0])),
                          Qt::LeftButton);
    });
    QString shownFolder, shownName;
    QStringList messages;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            messages << box->text();
            box->reject();
        }
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (!dialog || !dialog->isVisible() || !shownFolder.isEmpty()) return;
        shownFolder = dialog->directory().absolutePath();
        if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) shownName = name->text();
        // Enter, as the user would press it on the name shown.
        QTest::keyClick(dialog, Qt::Key_Return);
        if (dialog->isVisible()) dialog->reject();
    });
    poll.start();
    auto& m = forms.get<pelko::A00_MAIN>(ctx);
    poll.stop();

    EXPECT_EQ(shownFolder, QString::fromStdString(folder.string()));
    EXPECT_EQ(shownName, QStringLiteral("last.jwf"));
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(m.MSFlexGrid1.textMatrix(pelko::findKeyRow(m.MSFlexGrid1, "ZOOM"), pelko::kColRead), "7 7 7");
    EXPECT_EQ(state.JwfPath, last.string());

    while (!forms.loaded().empty()) forms.unload(*forms.loaded().back());
    std::error_code ec;
    fs::remove_all(dir, ec);
}

}  // namespace
}  // namespace qt_test
