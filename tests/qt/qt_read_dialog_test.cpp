// The main window's read command through the real open dialog: it starts at the file read last,
// which Enter reads again.
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <filesystem>

#include "app/A00_MAIN.h"
#include "catalogue/catalogue.h"
#include "platform/text/textfile.h"
#include "qt_fixture.h"
#include "qt_main_window.h"

namespace qt_test {
namespace {

namespace fs = std::filesystem;

TEST_F(QtWindowsTest, TheReadDialogStartsAtTheFileReadLast) {
    ScratchProgram program(forms, backend, "read");
    const fs::path& dir = program.dir;
    const fs::path folder = dir / "前回の設定";
    fs::create_directories(folder);
    fs::create_directories(dir / "ini");
    const fs::path last = folder / "last.jwf";
    ASSERT_TRUE(platform::text::writeCp932Lines(last, {"ZOOM = 7 7 7"}).ok);
    ASSERT_TRUE(platform::text::writeCp932Lines(folder / "other.jwf", {"ZOOM = 1"}).ok);
    ASSERT_TRUE(platform::text::writeCp932Lines(dir / "ini" / "Tkf.ini", {last.string()}).ok);
    // No pelko.jwf: the start-up asks whether a settings file is to be chosen; はい.
    answerStartQuestion(forms, backend, 0);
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
    auto& m = forms.get<pelko::A00_MAIN>(program.ctx);
    poll.stop();

    EXPECT_EQ(shownFolder, QString::fromStdString(folder.string()));
    EXPECT_EQ(shownName, QStringLiteral("last.jwf"));
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(m.MSFlexGrid1.textMatrix(pelko::findKeyRow(m.MSFlexGrid1, "ZOOM"), pelko::kColRead), "7 7 7");
    EXPECT_EQ(program.state.Read.JwfPath, last.string());
}

}  // namespace
}  // namespace qt_test
