#pragma once
// The Qt backend as the tests use it, the waits for a window, and a small form with one control
// of each common kind, loaded and shown through the backend, with an event log its handlers
// write to.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <locale.h>

#include "platform/forms/control.h"
#include "platform/forms/form.h"
#include "platform/forms/grid.h"
#include "platform/qt/qt_backend.h"

namespace qt_test {

// The Qt backend of the tests. A window that throws while it opens fails the running test at
// once, naming what it threw; the program's box that tells the user so answers itself, since no
// test clicks it and a box left open would hold the test until CTest's timeout.
class TestBackend : public platform::qt::QtBackend {
public:
    void windowFailed(std::string_view window, const std::exception& error) override {
        ADD_FAILURE() << window << " could not open: " << error.what();
        windowFailed_ = true;
    }
    platform::MsgResult messageBox(const platform::MessageRequest& request) override {
        if (std::exchange(windowFailed_, false)) return platform::MsgResult::Ok;
        return QtBackend::messageBox(request);
    }

private:
    bool windowFailed_ = false;
};

// The parent of the timers a test leaves waiting (a poll for a window that never showed, the
// unload of a window its script could not close): the test program deletes them when each test
// ends, so that none fires in a later test over forms that have gone.
inline QObject& testScope() {
    static QObject* scope = new QObject;
    return *scope;
}

// Runs `act` once the named window is loaded and shown: the modal windows run their own event
// loops, so what the user does in them is queued before they open.
inline void whenShown(platform::Forms& forms, const std::string& name, std::function<void(platform::Form&)> act) {
    auto* poll = new QTimer(&testScope());
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll, &forms, name, act] {
        platform::Form* f = forms.find(name);
        if (!f || !f->visible()) return;
        // A window that is loading lets pending events run (the key-help popup closes) before
        // the backend shows it: its real window must be on the screen too.
        auto* qt = dynamic_cast<platform::qt::QtBackend*>(&forms.backend());
        QWidget* window = qt ? qt->windowOf(*f) : nullptr;
        if (qt && (!window || !window->isVisible())) return;
        poll->stop();
        poll->deleteLater();
        act(*f);
    });
    poll->start();
}

// Unloads the named window if it is still loaded after a long while (20 s unless told): a window
// its script could not close must not hold the test run.
inline void closeLater(platform::Forms& forms, const std::string& name, int ms = 20000) {
    auto* timer = new QTimer(&testScope());
    timer->setSingleShot(true);
    QObject::connect(timer, &QTimer::timeout, [&forms, name] {
        if (platform::Form* f = forms.find(name)) forms.unload(*f);
    });
    timer->start(ms);
}

// Under a Japanese locale fontconfig gives the application's default family to a Japanese face
// whose underscore at a dialog's size is a hairline below the line. A test of that runs itself
// again in that locale, offscreen, in a process of its own: there this returns false and the
// test goes on; elsewhere it runs the tests the filter names there and returns true (the test
// ends, failed when they failed, skipped without the locale).
inline bool ranInTheJapaneseLocale(const std::string& filter) {
    constexpr const char* kChild = "PELKO_QT_JAPANESE_CHILD";
    if (std::getenv(kChild)) return false;
    locale_t japanese = newlocale(LC_ALL_MASK, "ja_JP.UTF-8", nullptr);
    if (!japanese) {
        [] { GTEST_SKIP() << "the locale ja_JP.UTF-8 is not installed"; }();
        return true;
    }
    freelocale(japanese);
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::string command = std::string(kChild) + "=1 LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8 QT_QPA_PLATFORM=offscreen '" +
                                self + "' --gtest_filter=" + filter + " >/dev/null 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return true;
}

// The most dark pixels (grey below 100) in one row of the image between the columns: an
// underscore drawn as a line of its own, or a hairline that reads as a blank.
inline int mostDarkPixelsInARow(const QImage& image, int from, int to) {
    int most = 0;
    for (int y = 0; y < image.height(); ++y) {
        int dark = 0;
        for (int x = std::max(0, from); x < to && x < image.width(); ++x) dark += qGray(image.pixel(x, y)) < 100;
        most = std::max(most, dark);
    }
    return most;
}

using Events = std::vector<std::string>;

struct EventLog {
    Events events;
    std::function<void()> add(std::string name) {
        return [this, name] { events.push_back(name); };
    }
    Events take() {
        Events out;
        out.swap(events);
        return out;
    }
};

class TestForm : public platform::Form {
public:
    explicit TestForm(platform::Forms& forms, EventLog& log) : Form(forms, "TestForm"), log_(log) {
        setCaption("テスト");
        move(1500, 1500);
        setWidth(9000);
        setHeight(7500);
        Cm.move(150, 150, 1200, 375);
        Cm.setCaption("実行");
        Ch.move(150, 600, 1500, 300);
        Ch.setCaption("無効");
        Op1.move(150, 1000, 1500, 300);
        Op1.setCaption("一");
        Op1.setValue(true);
        Op2.move(150, 1350, 1500, 300);
        Op2.setCaption("二");
        HS.move(150, 1800, 3000, 255);
        HS.setRange(0, 10);
        HS.setSmallChange(1);
        HS.setLargeChange(5);
        LHs.move(0, 1700, 3600, 500);  // a caption-less label laid round the bar
        Co.move(3600, 150, 2000, 300);
        Co.setStyle(platform::ComboStyle::DropDownList);
        for (const char* s : {"赤", "緑", "青"}) Co.addItem(s);
        Li.move(3600, 600, 2000, 1500);
        for (const char* s : {"項目0", "項目1", "項目2", "項目3"}) Li.addItem(s);
        Tx.move(150, 2400, 3000, 300);
        Fr.move(5800, 150, 3000, 1500);
        Fr.setCaption("枠");
        InFrame.setContainer(&Fr);
        InFrame.move(150, 300, 1200, 375);
        InFrame.setCaption("中");
        Grid.move(150, 3000, 8000, 3000);
        Grid.setRows(30);
        Grid.setCols(4);
        Grid.setFixedRows(1);
        Grid.setFixedCols(2);
        for (int c = 0; c < 4; ++c) Grid.setColWidth(c, 1500);
        for (int r = 0; r < 30; ++r) Grid.setTextMatrix(r, 1, "行" + std::to_string(r));

        StBar.setHeight(300);
        StBar.setPanelText("準備完了");
        Tabs.move(6000, 1800, 2000, 375);
        Tabs.setTabs({"一般", "詳細"});

        Cm.onClick = log.add("Cm_Click");
        Ch.onClick = log.add("Ch_Click");
        Op1.onClick = log.add("Op1_Click");
        Op2.onClick = log.add("Op2_Click");
        Op2.onDblClick = log.add("Op2_DblClick");
        HS.onChange = log.add("HS_Change");
        HS.onScroll = log.add("HS_Scroll");
        Co.onClick = log.add("Co_Click");
        Li.onClick = log.add("Li_Click");
        Li.onDblClick = log.add("Li_DblClick");
        Tx.onChange = [this] { log_.events.push_back("Tx_Change:" + Tx.text()); };
        Tx.onGotFocus = log.add("Tx_GotFocus");
        Grid.onClick = log.add("Grid_Click");
        Grid.onDblClick = log.add("Grid_DblClick");
        HS.onMouseMove = [this](int, int, double, double) { log_.events.push_back("HS_MouseMove"); };
        LHs.onMouseMove = [this](int, int, double, double) { log_.events.push_back("LHs_MouseMove"); };
        LHs.onClick = log.add("LHs_Click");
        StBar.onPanelClick = [this](int panel) { log_.events.push_back("StBar_PanelClick" + std::to_string(panel)); };
        Tabs.onClick = log.add("Tabs_Click");
    }

    void Form_MouseMove(int, int, double x, double y) override {
        log_.events.push_back("Form_MouseMove");
        lastFormMouse = {x, y};
    }

    platform::CommandButton Cm{*this, "Cm"};
    platform::CheckBox Ch{*this, "Ch"};
    platform::OptionButton Op1{*this, "Op1"};
    platform::OptionButton Op2{*this, "Op2"};
    platform::HScrollBar HS{*this, "HS"};
    platform::Label LHs{*this, "LHs"};
    platform::ComboBox Co{*this, "Co"};
    platform::ListBox Li{*this, "Li"};
    platform::TextBox Tx{*this, "Tx"};
    platform::Frame Fr{*this, "Fr"};
    platform::CommandButton InFrame{*this, "InFrame"};
    platform::FlexGrid Grid{*this, "Grid"};
    platform::StatusBar StBar{*this, "StBar"};
    platform::TabStrip Tabs{*this, "Tabs"};
    std::pair<double, double> lastFormMouse{-1, -1};

private:
    EventLog& log_;
};

class QtFormsTest : public ::testing::Test {
protected:
    // Forms go before the backend that shows them.
    TestBackend backend;
    platform::Forms forms{backend};
    EventLog log;

    template <class W>
    W* widget(const platform::Control& c) {
        W* w = qobject_cast<W*>(backend.widgetOf(c));
        EXPECT_NE(w, nullptr) << c.name();
        return w;
    }

    TestForm& showTestForm() {
        auto& f = forms.get<TestForm>(forms, log);
        f.show();
        QWidget* w = backend.windowOf(f);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w, 20000));  // a loaded machine may be slow
        QApplication::setActiveWindow(w);
        log.take();
        return f;
    }

    int px(double twips) const { return static_cast<int>(twips / backend.twipsPerPixelX() + 0.5); }
};

// The window tests run twice: on the offscreen platform, and on an X server under openbox.
class QtWindowsTest : public QtFormsTest {};

}  // namespace qt_test
