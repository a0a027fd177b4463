// The drive list and the folder list on real widgets: a drive picked in the combo box and a
// folder opened by a double click run the model's changes; a path set from code rebuilds the
// folder list.
#include <QComboBox>
#include <QListWidget>
#include <filesystem>

#include "qt_fixture.h"
#include "support/test_folder.h"

namespace qt_test {
namespace {

namespace fs = std::filesystem;

class FolderForm : public platform::Form {
public:
    FolderForm(platform::Forms& forms, EventLog& log) : Form(forms, "FolderForm") {
        move(1500, 1500);
        setWidth(6000);
        setHeight(4500);
        Drive.move(150, 150, 3000, 300);
        Dir.move(150, 600, 3000, 3000);
        Drive.onChange = log.add("Drive_Change");
        Dir.onChange = log.add("Dir_Change");
    }
    platform::DriveListBox Drive{*this, "Drive"};
    platform::DirListBox Dir{*this, "Dir"};
};

class QtFolderListsTest : public QtFormsTest {
protected:
    QtFolderListsTest() {
        dir = pelko::testing::freshTestFolder("pelko-qt-dirs-");
        for (const char* sub : {"eins", "zwei/drei"}) fs::create_directories(dir / sub);
    }
    ~QtFolderListsTest() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    fs::path dir;
};

TEST_F(QtFolderListsTest, PicksAndDoubleClicksRunTheModelsChanges) {
    auto& f = forms.get<FolderForm>(forms, log);
    f.Dir.setPath(dir.string());
    f.Drive.setDrives({"/", (dir / "zwei").string()});
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(backend.windowOf(f)));
    log.take();

    auto* list = widget<QListWidget>(f.Dir);
    ASSERT_EQ(list->count(), static_cast<int>(f.Dir.entries().size()));
    EXPECT_EQ(list->currentRow(), f.Dir.currentEntry());
    const int zwei = f.Dir.currentEntry() + 2;
    EXPECT_TRUE(list->item(zwei)->text().endsWith(QString("zwei")));

    // A single click only marks the entry; a double click opens it.
    const QPoint at = list->visualItemRect(list->item(zwei)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(f.Dir.path(), dir.string());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(f.Dir.path(), (dir / "zwei").string());
    EXPECT_EQ(log.take(), Events{"Dir_Change"});
    EXPECT_EQ(list->count(), static_cast<int>(f.Dir.entries().size()));
    EXPECT_EQ(list->currentRow(), f.Dir.currentEntry());

    auto* drives = widget<QComboBox>(f.Drive);
    ASSERT_EQ(drives->count(), 2);
    drives->showPopup();
    QAbstractItemView* popup = drives->view();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(popup->window()));
    QTest::mouseClick(popup->viewport(), Qt::LeftButton, {}, popup->visualRect(popup->model()->index(1, 0)).center());
    EXPECT_EQ(f.Drive.drive(), (dir / "zwei").string());
    EXPECT_EQ(log.take(), Events{"Drive_Change"});

    // From code: the widgets follow without raising the events again.
    f.Drive.setDrive("/");
    EXPECT_EQ(drives->currentIndex(), 0);
    f.Dir.setPath((dir / "eins").string());
    EXPECT_EQ(list->item(list->currentRow())->text().trimmed(), QString("eins"));
    EXPECT_EQ(log.take(), (Events{"Drive_Change", "Dir_Change"}));
}

}  // namespace
}  // namespace qt_test
