#include "editors/framework/editor_form.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "catalogue/value_set.h"
#include "editors/framework/fields.h"
#include "editors/framework/highlight.h"
#include "editors/editor_fixture.h"
#include "support/script_faults.h"

namespace pelko {
namespace {

constexpr DigitCaptions kCheckCaptions{"1　する", "0　しない"};
constexpr std::string_view kCycle[] = {"0　なし", "1　左", "2　右"};
constexpr std::string_view kDiagram[] = {"", "◎一般設定", "", "S_COMM_1 =   1    5    0 ", ""};

// The smallest editor: one check box, one slider with its value label, one cycle button, the
// grid-height bar, a status bar and a hint panel. It edits S_COMM_1 in place of its real editor.
class TestEditor : public EditorForm {
public:
    explicit TestEditor(Context& ctx) : EditorForm(ctx, "A04_S_COMM_1", "◎一般設定", 5000, 3000) {
        Ch.move(120, 120, 2000, 255);
        Ch.setCaption(std::string(kCheckCaptions.off));
        HS.move(120, 480, 2000, 255);
        HS.setRange(0, 9);
        HS.setValue(5);
        LHS.move(2200, 480, 400, 255);
        LHS.setCaption("5");
        Cb.move(120, 840, 2000, 375);
        Cb.setCaption(std::string(kCycle[0]));
        VS.move(4700, 120, 135, 2000);
        Cm解説.move(3000, 120, 1200, 375);
        Cm編集終了[0].move(3000, 540, 1200, 375);
        Cm編集終了[1].move(3000, 960, 1200, 375);
        StBar.move(0, 2400, 5000, 255);
        List1.move(120, 3600, 735, 240);
        useGridHeightBar(VS);
        useStatusBar(StBar);
        useHintPanel(Fr, Lmes, {.frame = {100, 4000, 3000, 1000}, .text = {}, .shownTop = 500, .parkedTop = 4000});
        useHoverArming();

        Ch.onClick = [this] { Ch_Click(); };
        HS.onChange = [this] { HS_Change(); };
        Cb.onClick = [this] { Cb_Click(); };
        Ch.onMouseMove = [this](int, int, double, double) {
            showHint("チェックのヒント");
            if (takeHover()) selectRow(st_.EditRow[1]);
        };
        HS.onMouseMove = [this](int, int, double, double) { showHintPanel("長いヒント"); };
        Lmes.onMouseMove = [this](int, int, double, double) { parkHintPanel(); };
        // A press alone steps the slider, as some editors write on a press.
        LHS.onMouseDown = [this](int, int, double, double) { HS.setValue(HS.value() + 1); };
    }

    platform::CheckBox Ch{*this, "Ch"};
    platform::HScrollBar HS{*this, "HS"};
    platform::Label LHS{*this, "LHS"};
    platform::CommandButton Cb{*this, "Cb"};
    platform::VScrollBar VS{*this, "VS"};
    platform::StatusBar StBar{*this, "StBar"};
    platform::Frame Fr{*this, "Fr"};
    platform::Label Lmes{*this, "Lmes"};
    int writes = 0;

    void コマンド書込() override {
        ++writes;
        writeKey(st_.EditRow[1], joinFields({std::to_string(Ch.value()), LHS.caption(), firstChar(Cb.caption())}));
    }

private:
    std::vector<int> keyRows() const override { return {st_.EditRow[1]}; }
    void loadFields() override {
        parseKey([&] {
            FieldCutter f(startText(st_.EditValue[1], "1   5   0"));
            Ch.setValue(fieldNumber(f.next()));
            if (f.atEnd()) return;
            HS.setValue(fieldNumber(f.next()));
            if (f.atEnd()) return;
            setCycleCaption(Cb, kCycle, f.next());
        });
    }
    KeyDiagram keyDiagram() const override { return kDiagram; }

    void Ch_Click() {
        showDigitCaption(Ch, kCheckCaptions);
        liveWrite();
    }
    void HS_Change() {
        LHS.setCaption(std::to_string(HS.value()));
        liveWrite(Focus::Keep);
    }
    void Cb_Click() {
        cycleCaption(Cb, kCycle);
        liveWrite();
    }
};

// The test editor, whose load fails after its first write while `fail` is set.
class FailingEditor : public TestEditor {
public:
    FailingEditor(Context& ctx, const bool& fail) : TestEditor(ctx), fail_(fail) {}

protected:
    void loadWriteBack() override {
        EditorForm::loadWriteBack();
        if (fail_) throw std::runtime_error("damaged");
    }

private:
    const bool& fail_;
};

// An editor that keeps the default write-back but has no コマンド書込 of its own.
class EditorWithoutWriteBack : public EditorForm {
public:
    explicit EditorWithoutWriteBack(Context& ctx) : EditorForm(ctx, "A04_S_COMM_1", "◎一般設定", 5000, 3000) {}

private:
    std::vector<int> keyRows() const override { return {st_.EditRow[1]}; }
    void loadFields() override {}
};

// What the program says on standard error while this lives; the program has no test reporter,
// so there it says its faults.
class StandardErrorCaught {
public:
    StandardErrorCaught() { ::testing::internal::CaptureStderr(); }
    ~StandardErrorCaught() {
        if (!taken_) ::testing::internal::GetCapturedStderr();
    }
    StandardErrorCaught(const StandardErrorCaught&) = delete;
    StandardErrorCaught& operator=(const StandardErrorCaught&) = delete;
    // What was said; ends the catch.
    std::string take() {
        taken_ = true;
        return ::testing::internal::GetCapturedStderr();
    }

private:
    bool taken_ = false;
};

class EditorFormTest : public testing::EditorFixture {
protected:
    EditorFormTest() { state.Editors["A04_S_COMM_1"] = editorWindow<TestEditor>(); }
    void open(const std::function<void(TestEditor&)>& script) { edit<TestEditor>("S_COMM_1", script); }
    std::filesystem::path ruv() const { return dir / "ini" / "RuV.ini"; }
};

TEST_F(EditorFormTest, OpeningWritesTheNormalisedTextOnce) {
    struct Case {
        const char* read;
        const char* written;
        bool unheld = false;  // a refused value ends the parse unheld: a fault the tests see
    };
    const Case cases[] = {
        {"", "1 5 0"},                 // the built-in default
        {"0    7", "0 7 0"},           // several blanks; a missing field keeps its design value
        {"2 3 1", "2 3 1"},            // a grey check box is written as 2
        {"1 3 x", "1 3 0"},            // a token that names no caption leaves the button
        {"1 12 2", "1 5 0", true},     // the slider refuses 12: the parse ends there
        {"0 99999 2", "0 5 0", true},  // beyond 16 bits ends it too
        {"3 4 1", "0 5 0", true},      // a check box takes 0, 1, 2 only
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.read);
        setRead("S_COMM_1", c.read);
        setWritten("S_COMM_1", "");
        int writes = -1;
        const auto opening = [&] {
            open([&](TestEditor& e) {
                writes = e.writes;
                EXPECT_EQ(written("S_COMM_1"), c.written);
                EXPECT_EQ(m.L書出値.caption(), c.written);
                EXPECT_TRUE(m.Ch無効.enabled());
                e.Cm編集終了[0].click();
            });
        };
        std::string said;
        {
            StandardErrorCaught standardError;
            if (c.unheld) testing::expectScriptFault("A04_S_COMM_1: a refused field ended the parse unheld", opening);
            else opening();
            said = standardError.take();
        }
        EXPECT_EQ(said.find("pelko: A04_S_COMM_1: a refused field ended the parse unheld"), c.unheld ? 0 : std::string::npos);
        // The parse set controls that raise their events; only the load's own write-back wrote.
        EXPECT_EQ(writes, 1);
        EXPECT_EQ(written("S_COMM_1"), c.written);
    }
}

// Such an editor would lose every change the user makes: its first write says so, on standard
// error in the program and to the tests.
// Only what the editor wrote before the user's first input is its own form of the text it opened
// on: a field a press alone changed is an edit, even where 編集終了 is the first action.
TEST_F(EditorFormTest, AFieldAPressChangedIsAnEdit) {
    // The test editor keeps three fields: a value of nine is rewritten at its opening.
    constexpr const char* kValue = "1 5 0 0 0 0 0 0 1";
    struct Case {
        const char* what;
        std::function<void(TestEditor&)> press;
        const char* written;
        bool edit;
    };
    const Case cases[] = {
        {"a press that changes nothing", [](TestEditor& e) { e.Ch.mouseDown(1, 1); }, "1 5 0", false},
        {"a press that steps the slider", [](TestEditor& e) { e.LHS.mouseDown(1, 1); }, "1 6 0", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        state.Read.EditorRewrites.clear();
        setRead("S_COMM_1", kValue);
        setWritten("S_COMM_1", kValue);
        open([&](TestEditor& e) {
            c.press(e);
            e.Cm編集終了[0].click();
        });
        EXPECT_EQ(written("S_COMM_1"), c.written);
        const std::vector<int> edited = rowsValueSetReplaces(m.MSFlexGrid1, state.Read);
        EXPECT_EQ(edited, c.edit ? std::vector<int>{findKeyRow(m.MSFlexGrid1, "S_COMM_1")} : std::vector<int>{});
    }
}

TEST_F(EditorFormTest, AnEditorWithoutAWriteBackIsReported) {
    state.Editors["A04_S_COMM_1"] = editorWindow<EditorWithoutWriteBack>();
    std::string said;
    {
        StandardErrorCaught standardError;
        testing::expectScriptFault("A04_S_COMM_1: the form has no write-back", [&] {
            edit<EditorWithoutWriteBack>("S_COMM_1", [](EditorWithoutWriteBack& e) { e.Cm編集終了[1].click(); });
        });
        said = standardError.take();
    }
    EXPECT_EQ(said.find("pelko: A04_S_COMM_1: the form has no write-back"), 0u);
}

TEST_F(EditorFormTest, ChangesWriteAtOnce) {
    open([&](TestEditor& e) {
        e.Ch.click();
        EXPECT_EQ(e.Ch.caption(), kCheckCaptions.off);
        EXPECT_EQ(written("S_COMM_1"), "0 5 0");
        EXPECT_TRUE(e.List1.hasFocus());

        e.HS.scrollTo(8);
        EXPECT_EQ(written("S_COMM_1"), "0 8 0");
        EXPECT_EQ(m.L書出値.caption(), "0 8 0");

        e.Cb.click();
        EXPECT_EQ(e.Cb.caption(), kCycle[1]);
        e.Cb.click();
        e.Cb.click();
        EXPECT_EQ(e.Cb.caption(), kCycle[0]);
        e.Cb.setCaption("x　よそ");  // a caption outside the list stays
        e.Cb.click();
        EXPECT_EQ(e.Cb.caption(), "x　よそ");
        EXPECT_EQ(written("S_COMM_1"), "0 8 x");
        e.Cm編集終了[0].click();
    });
    EXPECT_EQ(written("S_COMM_1"), "0 8 x");
    EXPECT_EQ(headerCell(0), "◎一般設定");
    EXPECT_EQ(state.HasWriteValues, kTrue);
    EXPECT_TRUE(m.Cm書出.enabled());
    EXPECT_EQ(m.L書出値.toolTipText(), "0 8 x");
}

TEST_F(EditorFormTest, CancelRestoresTheRowsAndOnlyTheHeaderItMarked) {
    // Opening on an empty key and cancelling leaves no trace.
    open([&](TestEditor& e) {
        EXPECT_EQ(headerCell(0), "◎一般設定");
        EXPECT_EQ(state.CancelBuffer, std::vector<std::string>{""});
        e.Cm編集終了[1].click();
    });
    EXPECT_EQ(written("S_COMM_1"), "");
    EXPECT_EQ(headerCell(0), "");
    EXPECT_EQ(state.HasWriteValues, kFalse);
    EXPECT_FALSE(m.Cm書出.enabled());
    EXPECT_EQ(m.MSFlexGrid1.shownBackColor(30, kColWrite), platform::kWhite);

    // An unnormalised text comes back exactly; a header that had its caption keeps it.
    setWritten("S_COMM_1", "0   7  ");
    m.MSFlexGrid1.setTextMatrix(headerRowOf(0), kColWrite, "◎一般設定");
    open([&](TestEditor& e) {
        EXPECT_EQ(written("S_COMM_1"), "0 7 0");
        EXPECT_EQ(state.HeaderMarked[1], kFalse);
        e.Ch.click();
        e.Cm編集終了[1].click();
    });
    EXPECT_EQ(written("S_COMM_1"), "0   7  ");
    EXPECT_EQ(headerCell(0), "◎一般設定");
    EXPECT_TRUE(m.Cm書出.enabled());
}

TEST_F(EditorFormTest, WindowFrameButtonsAndPosition) {
    writeBytes(ruv(), "A00_MAIN,1000,1000\r\nA04_S_COMM_1,-500,40000\r\n");
    state.Read.EditState = " - 読込無しで編集中 - ";
    open([&](TestEditor& e) {
        EXPECT_FALSE(e.controlBox());
        EXPECT_FALSE(e.minButton());
        EXPECT_FALSE(e.maxButton());
        EXPECT_FALSE(e.userClose());
        EXPECT_EQ(e.caption(), "◎一般設定");
        EXPECT_EQ(e.top(), 0);  // moved into view: the window has no close box
        EXPECT_EQ(e.left(), 28800 - 5000);
        EXPECT_EQ(e.Cm編集終了[0].caption(), "編集終了");
        EXPECT_EQ(e.Cm編集終了[0].toolTipText(), " - 読込無しで編集中 - ");
        EXPECT_EQ(e.Cm編集終了[1].caption(), "キャンセル");
        EXPECT_EQ(e.Cm編集終了[1].toolTipText(), " 大項目：◎一般設定 ");
        EXPECT_EQ(e.Cm編集終了[1].backColor(), platform::rgb(192, 192, 0));
        e.move(700, 800);
        e.Cm編集終了[0].click();
    });
    EXPECT_EQ(readBytes(ruv()), "A00_MAIN,1000,1000\r\nA04_S_COMM_1,800,700\r\n");
}

TEST_F(EditorFormTest, GridHeightBarDrivesTheMainGrid) {
    m.HScroll1.setValue(4000);
    open([&](TestEditor& e) {
        EXPECT_EQ(e.VS.max(), 16200 - 4200);
        EXPECT_EQ(e.VS.value(), 4000);
        e.VS.scrollTo(5000);
        EXPECT_EQ(m.HScroll1.value(), 5000);
        EXPECT_EQ(m.MSFlexGrid1.height(), 5000);
        e.Cm編集終了[0].click();
    });
}

TEST_F(EditorFormTest, CommentShowsTheKeyDiagram) {
    expectNotice();
    open([&](TestEditor& e) {
        e.Cm解説.click();
        EXPECT_TRUE(forms->isLoaded("A04_S_COMM_1"));
        e.Cm編集終了[0].click();
    });
    EXPECT_EQ(lastNotice().lines, std::vector<std::string>(std::begin(kDiagram), std::end(kDiagram)));
    EXPECT_EQ(lastNotice().selected, 1);
    EXPECT_EQ(lastNotice().caption, "◎一般設定　クリックで消えます");
}

TEST_F(EditorFormTest, HintsAndRowSelectionOnHover) {
    open([&](TestEditor& e) {
        e.Ch.mouseMove(10, 10);
        EXPECT_EQ(e.StBar.panelText(), "チェックのヒント");
        e.HS.mouseMove(10, 10);
        EXPECT_EQ(e.Fr.top(), 500);
        e.Lmes.mouseMove(10, 10);
        EXPECT_EQ(e.Fr.top(), 4000);
        e.HS.mouseMove(10, 10);
        e.mouseMove(10, 10);
        EXPECT_EQ(e.StBar.panelText(), "");
        EXPECT_EQ(e.Fr.top(), 4000);

        // Entering the key's section selects its row once per entry from the free area.
        TintValueCells(m.MSFlexGrid1);
        m.L書出値.setCaption("");
        e.Ch.mouseMove(10, 10);
        EXPECT_TRUE(rowShownWhite("S_COMM_1"));
        EXPECT_EQ(state.ShowRow, findKeyRow(m.MSFlexGrid1, "S_COMM_1"));
        EXPECT_EQ(m.L書出値.caption(), "1 5 0");
        TintValueCells(m.MSFlexGrid1);
        e.Ch.mouseMove(10, 10);
        EXPECT_FALSE(rowShownWhite("S_COMM_1"));
        e.Cm編集終了[0].click();
    });
}

// The test editor with the main window's major-item list covered while it is open.
class CoverEditor : public TestEditor {
public:
    explicit CoverEditor(Context& ctx) : TestEditor(ctx) { useMajorItemCover(); }
    using EditorForm::showOnCover;
};

TEST_F(EditorFormTest, MajorItemListCoveredWhileOpen) {
    state.Editors["A04_S_COMM_1"] = editorWindow<CoverEditor>();
    const platform::ListBox& list = m.List1;
    edit<CoverEditor>("S_COMM_1", [&](CoverEditor& e) {
        EXPECT_FALSE(list.visible());
        EXPECT_TRUE(m.LLL[0].visible());
        EXPECT_TRUE(m.LLL[1].visible());
        EXPECT_EQ(m.LLL[0].left(), list.left());
        EXPECT_EQ(m.LLL[0].top(), list.top());
        EXPECT_EQ(m.LLL[0].width(), list.width());
        EXPECT_EQ(m.LLL[0].height(), 300);
        EXPECT_EQ(m.LLL[1].left(), list.left() + 100);
        EXPECT_EQ(m.LLL[1].top(), list.top() + 400);
        EXPECT_EQ(m.LLL[1].width(), list.width() - 200);
        EXPECT_EQ(m.LLL[1].height(), list.height() - 400);
        e.showOnCover("[S_COMM_1]", "1 5 0");
        EXPECT_EQ(m.LLL[0].caption(), "[S_COMM_1]");
        EXPECT_EQ(m.LLL[1].caption(), "1 5 0");
        e.Cm編集終了[1].click();
    });
    EXPECT_TRUE(list.visible());
    EXPECT_FALSE(m.LLL[0].visible());
    EXPECT_FALSE(m.LLL[1].visible());
}

// A cover editor whose load fails.
class FailingCoverEditor : public CoverEditor {
public:
    using CoverEditor::CoverEditor;

private:
    void loadFields() override { throw std::runtime_error("load failed"); }
};

TEST_F(EditorFormTest, FailedLoadUncoversTheMajorItemList) {
    state.Editors["A04_S_COMM_1"] = editorWindow<FailingCoverEditor>();
    selectKey(m, itemOf("S_COMM_1"), "S_COMM_1");
    // Reported to the user, not thrown at the main window; and a fault of a test unless expected.
    testing::expectScriptFault("A04_S_COMM_1 could not open: load failed", [&] { EXPECT_NO_THROW(m.List2.doubleClick()); });
    EXPECT_FALSE(forms->isLoaded("A04_S_COMM_1"));
    EXPECT_EQ(backend.messages.size(), 1u);
    EXPECT_TRUE(m.List1.visible());
    EXPECT_FALSE(m.LLL[0].visible() || m.LLL[1].visible());
    EXPECT_EQ(state.LoadingFlag, kFalse);
}

TEST_F(EditorFormTest, AWindowWhoseLoadFailsTakesItsWritesBackAndIsReported) {
    bool fail = true;
    state.Editors["A04_S_COMM_1"] = [&](Context& c) { c.forms.get<FailingEditor>(c, fail).showModal(); };
    setRead("S_COMM_1", "0 7 2");
    setWritten("S_COMM_1", "");
    testing::expectScriptFault("A04_S_COMM_1 could not open: damaged", [&] { doubleClick("S_COMM_1"); });

    EXPECT_FALSE(forms->isLoaded("A04_S_COMM_1"));
    EXPECT_EQ(written("S_COMM_1"), "");  // the load's write is taken back
    EXPECT_EQ(headerCell(0), "");        // and so is this opening's header caption
    EXPECT_EQ(state.LoadingFlag, kFalse);
    EXPECT_TRUE(m.MSFlexGrid1.redraw());
    ASSERT_EQ(backend.messages.size(), 1u);
    EXPECT_EQ(backend.messages[0].title.rfind("■　", 0), 0u);
    EXPECT_NE(backend.messages[0].text.find("A04_S_COMM_1"), std::string::npos);
    EXPECT_NE(backend.messages[0].text.find("by Pelko"), std::string::npos);

    // The next double-click opens the window afresh, with a cancel buffer of its own.
    fail = false;
    backend.onModal("A04_S_COMM_1", [](platform::Form& f) {
        auto& e = dynamic_cast<FailingEditor&>(f);
        EXPECT_EQ(e.LHS.caption(), "7");
        e.Ch.click();
        e.Cm編集終了[1].click();
    });
    doubleClick("S_COMM_1");
    EXPECT_EQ(written("S_COMM_1"), "");
    EXPECT_EQ(headerCell(0), "");
}

}  // namespace
}  // namespace pelko
