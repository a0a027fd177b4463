// How the backend draws controls whose size leaves the style little room: short scroll bars,
// frames with their caption, and labels, buttons, status bars and grid cells that must show their
// text whole and readable.
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QStyleOption>
#include <QStyleOptionComboBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <map>
#include <cstdlib>
#include <vector>
#include <memory>
#include <string>

#include "platform/qt/qt_util.h"
#include "platform/qt/qt_widgets.h"
#include "qt_fixture.h"

namespace qt_test {
namespace {

class BarsForm : public platform::Form {
public:
    BarsForm(platform::Forms& forms, EventLog& log) : Form(forms, "BarsForm") {
        move(1500, 1500);
        setWidth(6000);
        setHeight(4000);
        // 40 pixels tall: no room for the style's arrows and its smallest thumb.
        Short.move(300, 300, 255, 600);
        Short.setRange(0, 255);
        Short.setValue(128);
        Short.onChange = [this, &log] { log.events.push_back("Short_Change " + std::to_string(Short.value())); };
        Tracked.move(900, 300, 255, 600);
        Tracked.setRange(0, 255);
        Tracked.onChange = [this, &log] { log.events.push_back("Tracked_Change " + std::to_string(Tracked.value())); };
        Tracked.onScroll = [&log] { log.events.push_back("Tracked_Scroll"); };
        Tiny.move(1500, 300, 255, 300);
        Tiny.setRange(0, 10);
    }
    platform::VScrollBar Short{*this, "Short"};
    platform::VScrollBar Tracked{*this, "Tracked"};
    platform::VScrollBar Tiny{*this, "Tiny"};
};

QRect barPart(QScrollBar* sb, QStyle::SubControl part) {
    QStyleOptionSlider opt;
    opt.initFrom(sb);
    opt.orientation = sb->orientation();
    opt.minimum = sb->minimum();
    opt.maximum = sb->maximum();
    opt.sliderPosition = sb->sliderPosition();
    opt.sliderValue = sb->value();
    opt.singleStep = sb->singleStep();
    opt.pageStep = sb->pageStep();
    return sb->style()->subControlRect(QStyle::CC_ScrollBar, &opt, part, sb);
}

// How near a caption comes to a colour: the least distance of a pixel three or more pixels inside
// the image's edges (a button's edge, the room round a frame's caption).
int nearestInCaption(const QImage& image, const QColor& colour) {
    int best = 1000;
    for (int y = 3; y < image.height() - 3; ++y)
        for (int x = 3; x < image.width() - 3; ++x) {
            const QColor p = image.pixelColor(x, y);
            best = std::min(best, std::abs(p.red() - colour.red()) + std::abs(p.green() - colour.green()) +
                                      std::abs(p.blue() - colour.blue()));
        }
    return best;
}

// The pixels of an area where a text with underscores differs from the same text with blanks in
// their place by six tenths of the contrast of text and back or more: the underscores' strokes.
int underscoreStrokes(const QImage& with, const QImage& without, const QRect& area, int contrast) {
    int strokes = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (std::abs(qGray(without.pixel(x, y)) - qGray(with.pixel(x, y))) >= contrast * 6 / 10) ++strokes;
    return strokes;
}

class QtRenderingTest : public QtFormsTest {
protected:
    template <class F>
    F& showForm() {
        auto& f = forms.get<F>(forms, log);
        f.show();
        QWidget* w = backend.windowOf(f);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w, 20000));
        QApplication::setActiveWindow(w);
        log.take();
        return f;
    }
};

TEST_F(QtRenderingTest, AShortBarKeepsAThumbThatTravelsAndItsArrowsShrinkFirst) {
    auto& f = showForm<BarsForm>();
    auto* sb = widget<QScrollBar>(f.Short);
    ASSERT_EQ(sb->height(), 40);
    const QRect up = barPart(sb, QStyle::SC_ScrollBarSubLine);
    const QRect down = barPart(sb, QStyle::SC_ScrollBarAddLine);
    const QRect groove = barPart(sb, QStyle::SC_ScrollBarGroove);
    const QRect thumb = barPart(sb, QStyle::SC_ScrollBarSlider);
    EXPECT_GT(up.height(), 0);
    EXPECT_EQ(up.height(), down.height());
    EXPECT_LT(up.height(), sb->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, sb));
    ASSERT_FALSE(thumb.isEmpty());
    EXPECT_TRUE(groove.contains(thumb));
    // Half the track at least is left for the thumb to travel.
    EXPECT_LE(thumb.height() * 2, groove.height());

    // The thumb is drawn: its middle differs from the track beside it.
    const QImage image = sb->grab().toImage();
    const QPoint inThumb = thumb.center();
    const QPoint inTrack(thumb.center().x(), thumb.bottom() + 2 <= groove.bottom() ? thumb.bottom() + 2 : thumb.top() - 2);
    ASSERT_TRUE(groove.contains(inTrack));
    EXPECT_NE(image.pixelColor(inThumb), image.pixelColor(inTrack));

    // A bar too short even for small arrows shows its arrows only.
    auto* tiny = widget<QScrollBar>(f.Tiny);
    EXPECT_TRUE(barPart(tiny, QStyle::SC_ScrollBarSlider).isEmpty());
    EXPECT_GT(barPart(tiny, QStyle::SC_ScrollBarSubLine).height(), 0);
}

// The thumb dragged with the mouse: a bar with a Scroll handler scrolls at every step and
// changes once when let go; a bar with only a Change handler changes once, when let go.
TEST_F(QtRenderingTest, AThumbDraggedChangesItsBarOnceWhenLetGo) {
    auto& f = showForm<BarsForm>();
    for (platform::VScrollBar* bar : {&f.Short, &f.Tracked}) {
        auto* sb = widget<QScrollBar>(*bar);
        const int start = bar->value();
        const QPoint from = barPart(sb, QStyle::SC_ScrollBarSlider).center();
        QTest::mousePress(sb, Qt::LeftButton, {}, from);
        for (int dy = 1; dy <= 4; ++dy) QTest::mouseMove(sb, from + QPoint(0, dy));
        const int held = bar->value();
        const Events whileHeld = log.take();
        QTest::mouseRelease(sb, Qt::LeftButton, {}, from + QPoint(0, 4));
        const Events released = log.take();

        EXPECT_GT(held, start) << bar->name();
        EXPECT_EQ(bar->value(), held) << bar->name();
        EXPECT_EQ(std::count(whileHeld.begin(), whileHeld.end(), bar->name() + "_Change " + std::to_string(held)), 0)
            << bar->name();
        EXPECT_EQ(released, Events{bar->name() + "_Change " + std::to_string(held)}) << bar->name();
        if (bar == &f.Tracked) {
            EXPECT_GE(std::count(whileHeld.begin(), whileHeld.end(), "Tracked_Scroll"), 1);
        } else {
            EXPECT_TRUE(whileHeld.empty());
        }
    }
}

class FramesForm : public platform::Form {
public:
    FramesForm(platform::Forms& forms, EventLog&) : Form(forms, "FramesForm") {
        move(1500, 1500);
        setWidth(7000);
        setHeight(4000);
        Fr.move(120, 120, 3000, 1500);
        Fr.setCaption("mm換算値");
        Fr.setForeColor(platform::rgb(0, 128, 128));  // a teal caption
        Bare.move(3300, 120, 1500, 1500);
        StBar.setHeight(255);
        StBar.setPanelText("GCOM_100=");
        Pick.move(120, 1800, 1200, 375);
        Pick.onClick = [this] { Pick.setEnabled(false); };
        Sample.move(1500, 1800, 2000, 900);
        for (const char* s : {"一行目", "二行目"}) Sample.addItem(s);
        // The AUTO distance's frame of the start-up settings with the clock menu off.
        Long.move(120, 2900, 6600, 660);
        Long.setCaption("AUTOモードクロックメニュー(1)(2)切替え距離（クロックメニューを使用しない場合無効）");
    }
    platform::Frame Fr{*this, "Fr"};
    platform::Frame Bare{*this, "Bare"};
    platform::Frame Long{*this, "Long"};
    platform::StatusBar StBar{*this, "StBar"};
    platform::CommandButton Pick{*this, "Pick"};
    platform::ListBox Sample{*this, "Sample"};
};

// The etched border runs at half the caption's height (at the top without a caption) in the
// system's grey and white, whatever colour the caption has.
TEST_F(QtRenderingTest, AFramesBorderRunsAtHalfItsCaptionsHeightInTheSystemsColours) {
    auto& f = showForm<FramesForm>();
    QWidget* fr = backend.widgetOf(f.Fr);
    const QImage image = fr->grab().toImage();
    const int top = QFontMetrics(fr->font()).height() / 2;
    EXPECT_LT(top, 10);
    const int x = fr->width() - 20;  // right of the caption
    EXPECT_EQ(image.pixelColor(x, top), platform::qt::FrameWidget::kFrameShadow);
    EXPECT_EQ(image.pixelColor(x, top + 1), platform::qt::FrameWidget::kFrameLight);
    EXPECT_EQ(image.pixelColor(0, fr->height() / 2), platform::qt::FrameWidget::kFrameShadow);
    EXPECT_NE(image.pixelColor(x, top + 3), platform::qt::FrameWidget::kFrameShadow);

    const QImage bare = backend.widgetOf(f.Bare)->grab().toImage();
    EXPECT_EQ(bare.pixelColor(bare.width() / 2, 0), platform::qt::FrameWidget::kFrameShadow);
}

// A caption longer than its frame's top edge shows whole, condensed, and the edge still runs on
// right of it to the corner.
TEST_F(QtRenderingTest, AFramesLongCaptionShowsWholeInsideItsTopEdge) {
    auto& f = showForm<FramesForm>();
    auto* fr = dynamic_cast<platform::qt::FrameWidget*>(backend.widgetOf(f.Long));
    ASSERT_NE(fr, nullptr);
    const QString caption = fr->caption();
    ASSERT_GT(QFontMetricsF(fr->font()).horizontalAdvance(caption), fr->width() - 16);
    const QImage image = fr->grab().toImage();
    const QColor back = fr->palette().color(QPalette::Window);
    const int height = QFontMetrics(fr->font()).height(), top = height / 2;
    // The caption's ink, off the border's lines.
    int first = -1, last = -1;
    for (int x = 3; x < fr->width() - 3; ++x)
        for (int y = 0; y < height; ++y) {
            if (y == top || y == top + 1 || image.pixelColor(x, y) == back) continue;
            if (first < 0) first = x;
            last = x;
            break;
        }
    ASSERT_GE(first, 0);
    // The top edge runs on right of the caption, as far as it runs left of it.
    EXPECT_LT(last, fr->width() - 8);
    for (int x = fr->width() - 8; x < fr->width() - 3; ++x)
        EXPECT_EQ(image.pixelColor(x, top), platform::qt::FrameWidget::kFrameShadow) << x;
    // Whole: the ink spans the caption's width in the font it is drawn in.
    EXPECT_GE(last - first + 1, QFontMetricsF(fr->captionFont()).horizontalAdvance(caption) - 4);
}

// A disabled frame greys its caption as a disabled label greys its own, dark enough to read on
// the window's grey, whatever colour the caption has when enabled.
TEST_F(QtRenderingTest, ADisabledFramesCaptionGreysAsADisabledLabels) {
    auto& f = showForm<FramesForm>();
    auto* fr = dynamic_cast<platform::qt::FrameWidget*>(backend.widgetOf(f.Fr));
    ASSERT_NE(fr, nullptr);
    const QFontMetrics fm(fr->captionFont());
    // The caption's box, inside its pads.
    const QRect caption(10, 0, fm.horizontalAdvance(fr->caption()), fm.height());
    auto nearest = [&](const QColor& colour) {
        return nearestInCaption(fr->grab().toImage().copy(caption.adjusted(-3, -3, 3, 3)), colour);
    };
    constexpr int kNear = 60;
    const QColor teal(0, 128, 128);
    EXPECT_LE(nearest(teal), kNear);
    f.Fr.setEnabled(false);
    EXPECT_LE(nearest(platform::qt::kDisabledText), kNear);
    EXPECT_GT(nearest(teal), kNear);
}

// Choices as the write window and the editors disable them: a check box, an option button and
// a drop-down list on the write window's grey.
class ChoicesForm : public platform::Form {
public:
    ChoicesForm(platform::Forms& forms, EventLog&) : Form(forms, "ChoicesForm") {
        move(1500, 1500);
        setWidth(6000);
        setHeight(3000);
        setBackColor(platform::rgb(224, 224, 224));
        Chs.move(120, 120, 3000, 300);
        Chs.setCaption("コメント付加しない");
        Chs.setBackColor(platform::rgb(224, 224, 224));
        Op.move(120, 600, 3000, 300);
        Op.setCaption("設定項目無し（設定値無効）");
        Op.setBackColor(platform::rgb(224, 224, 224));
        Co.move(120, 1100, 2400, 330);
        Co.setStyle(platform::ComboStyle::DropDownList);
        for (const char* s : {"1　黒", "2　赤"}) Co.addItem(s);
        Co.setListIndex(0);
        Typed.move(120, 1600, 2400, 330);
        Typed.setStyle(platform::ComboStyle::DropDownCombo);
        Typed.setText("作成者");
    }
    platform::CheckBox Chs{*this, "Chs"};
    platform::OptionButton Op{*this, "Op"};
    platform::ComboBox Co{*this, "Co"};
    platform::ComboBox Typed{*this, "Typed"};
};

// Disabled, a check box, an option button and a drop-down list or combo box draw their text in
// the grey of a disabled label, dark enough to read on the window's grey, not in the style's pale grey.
TEST_F(QtRenderingTest, DisabledChoicesGreyTheirTextAsADisabledLabel) {
    auto& f = showForm<ChoicesForm>();
    // The pixels of the text alone: right of a box's indicator, inside a list's edit field.
    auto textOf = [&](const platform::Control& c) {
        QWidget* w = backend.widgetOf(c);
        QRect area;
        if (auto* cb = qobject_cast<QComboBox*>(w)) {
            QStyleOptionComboBox opt;
            opt.initFrom(cb);
            opt.editable = cb->isEditable();
            area = cb->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, cb);
        } else {
            auto* b = qobject_cast<QAbstractButton*>(w);
            QStyleOptionButton opt;
            opt.initFrom(b);
            opt.text = b->text();
            const QStyle::SubElement contents =
                qobject_cast<QRadioButton*>(b) ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents;
            area = b->style()->subElementRect(contents, &opt, b);
        }
        return w->grab().toImage().copy(area.adjusted(-3, -3, 3, 3));
    };
    constexpr int kNear = 60;
    for (platform::Control* c : std::initializer_list<platform::Control*>{&f.Chs, &f.Op, &f.Co, &f.Typed}) {
        SCOPED_TRACE(c->name());
        c->setEnabled(false);
        EXPECT_LE(nearestInCaption(textOf(*c), platform::qt::kDisabledText), kNear);
    }
}

class PicturesForm : public platform::Form {
public:
    PicturesForm(platform::Forms& forms, EventLog&) : Form(forms, "PicturesForm") {
        move(1500, 1500);
        setWidth(4000);
        setHeight(3000);
        Shown.move(120, 120, 1200, 600);
        Shown.setStretch(true);
        Grabbed.move(120, 900, 1200, 600);
        Grabbed.setStretch(true);
    }
    platform::Image Shown{*this, "Shown"};
    platform::Image Grabbed{*this, "Grabbed"};
};

// A picture is read when its window shows (or it is painted), not when the window is built; one
// set while the window is up shows at once, and none leaves the background.
TEST_F(QtRenderingTest, AnImageShowsItsPictureOnceItsWindowShows) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    auto picture = [&dir](const char* name, QColor colour) {
        QImage image(20, 10, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = dir.filePath(QString::fromLatin1(name));
        EXPECT_TRUE(image.save(path));
        return path.toStdString();
    };
    const std::string red = picture("red.png", Qt::red), blue = picture("blue.png", Qt::blue);
    auto& f = forms.get<PicturesForm>(forms, log);
    f.Shown.setPicture(red);
    f.Grabbed.setPicture(blue);
    auto* shown = qobject_cast<QLabel*>(backend.widgetOf(f.Shown));
    auto* grabbed = qobject_cast<QLabel*>(backend.widgetOf(f.Grabbed));
    ASSERT_TRUE(shown && grabbed);
    auto centre = [](QWidget* w) { return w->grab().toImage().pixelColor(w->width() / 2, w->height() / 2); };
    EXPECT_TRUE(shown->pixmap().isNull());
    EXPECT_EQ(centre(grabbed), QColor(Qt::blue));

    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(backend.windowOf(f), 20000));
    EXPECT_EQ(centre(shown), QColor(Qt::red));
    f.Shown.setPicture(blue);
    EXPECT_EQ(shown->pixmap().toImage().pixelColor(0, 0), QColor(Qt::blue));
    f.Shown.setPicture("");
    EXPECT_TRUE(shown->pixmap().isNull());
    EXPECT_NE(centre(shown), QColor(Qt::blue));
}

class ValueLabelForm : public platform::Form {
public:
    ValueLabelForm(platform::Forms& forms, EventLog&) : Form(forms, "ValueLabelForm") {
        move(1500, 1500);
        setWidth(6000);
        setHeight(3000);
        // A hatch value: a bordered label one row (270 twips) high in bold 11.25 pt.
        Value.move(120, 120, 860, 270);
        Value.setBorder(true);
        Value.setAlignment(platform::Alignment::Center);
        Value.setFont({"ＭＳ ゴシック", 11.25, true});
        Value.setCaption("45.00");
        // A key's command number: 465 by 240 twips, bordered, in the form's own face.
        Number.move(120, 600, 465, 240);
        Number.setBorder(true);
        Number.setAlignment(platform::Alignment::Center);
        // Five lines of the form's face in a label 900 twips high: the designed face's lines,
        // one em apart, fill it exactly.
        Five.move(1200, 120, 4360, 900);
        Five.setCaption("\n\n\n\nフォルダ＆ファイル名を指定して書出保存します");
        // A font that stands in for no designed face keeps its own line spacing.
        Latin.move(1200, 1100, 4360, 900);
        Latin.setFont({"DejaVu Sans", 9, false});
        Latin.setCaption("1\n2\n3\n4\n5");
    }
    platform::Label Value{*this, "Value"};
    platform::Label Number{*this, "Number"};
    platform::Label Five{*this, "Five"};
    platform::Label Latin{*this, "Latin"};
};

// The digits of a bordered value label end inside its border: no ink on the border's inner edge.
TEST_F(QtRenderingTest, AValueLabelShowsItsDigitsWholeInsideItsBorder) {
    auto& f = showForm<ValueLabelForm>();
    auto* label = qobject_cast<QLabel*>(backend.widgetOf(f.Value));
    ASSERT_NE(label, nullptr);
    ASSERT_EQ(label->height(), 18);
    const QImage image = label->grab().toImage();
    const QColor back = image.pixelColor(3, label->height() / 2);
    auto inkedRow = [&](int y) {
        for (int x = 2; x < image.width() - 2; ++x)
            if (image.pixelColor(x, y) != back) return true;
        return false;
    };
    int lastInk = -1;
    for (int y = 1; y < label->height() - 1; ++y)
        if (inkedRow(y)) lastInk = y;
    EXPECT_GT(lastInk, 0);
    // The last inked row lies above the row just inside the bottom border.
    EXPECT_LT(lastInk, label->height() - 2);
}

// A number of four places fits a label sized for it with room on both sides, as on the
// designed face whose digits are half an em wide.
TEST_F(QtRenderingTest, AFourPlaceNumberFitsItsLabelWithAMargin) {
    auto& f = showForm<ValueLabelForm>();
    auto* label = qobject_cast<QLabel*>(backend.widgetOf(f.Number));
    ASSERT_NE(label, nullptr);
    ASSERT_EQ(label->width(), 31);
    for (const char* number : {"1000", "8888", "-100", "+999"}) {
        f.Number.setCaption(number);
        const QImage image = label->grab().toImage();
        const QColor back = image.pixelColor(2, 2);
        auto inkedColumn = [&](int x) {
            for (int y = 2; y < image.height() - 2; ++y)
                if (image.pixelColor(x, y) != back) return true;
            return false;
        };
        int first = -1, last = -1;
        for (int x = 1; x < image.width() - 1; ++x)
            if (inkedColumn(x)) {
                if (first < 0) first = x;
                last = x;
            }
        ASSERT_GE(first, 0) << number;
        // Two clear columns at least between the border (one pixel on each side) and the ink.
        EXPECT_GE(first, 3) << number;
        EXPECT_LE(last, image.width() - 4) << number;
    }
}

// A label sized for lines of the designed face shows its last line whole: lines that would not
// fit at the stand-in's taller line spacing lie one em apart, as the designed face lays them.
TEST_F(QtRenderingTest, LinesOfADesignedFaceFitTheLabelSizedForThem) {
    auto& f = showForm<ValueLabelForm>();
    auto* five = dynamic_cast<platform::qt::LabelWidget*>(backend.widgetOf(f.Five));
    ASSERT_NE(five, nullptr);
    ASSERT_EQ(five->height(), 60);
    EXPECT_EQ(five->linePitch(), QFontInfo(five->font()).pixelSize());
    // Only the fifth line is inked: all of its glyphs' height is there.
    const QImage image = five->grab().toImage();
    const QColor back = image.pixelColor(image.width() - 1, 0);
    int firstInk = -1, lastInk = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) != back) {
                if (firstInk < 0) firstInk = y;
                lastInk = y;
                break;
            }
    ASSERT_GE(firstInk, 0);
    const QRect glyphs = QFontMetrics(five->font()).tightBoundingRect(QString::fromUtf8("フォルダ＆ファイル名を指定して書出保存します"));
    EXPECT_GE(lastInk - firstInk + 1, glyphs.height() - 1);

    // A single line (the value, whose face's line spacing is taller than its label) and a
    // face that stands in for no designed one keep the face's own line spacing.
    for (const platform::Label* own : {&f.Value, &f.Latin}) {
        auto* w = dynamic_cast<platform::qt::LabelWidget*>(backend.widgetOf(*own));
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->linePitch(), QFontMetricsF(w->font()).height()) << own->name();
    }
}

class ButtonsForm : public platform::Form {
public:
    ButtonsForm(platform::Forms& forms, EventLog&) : Form(forms, "ButtonsForm") {
        move(1500, 1500);
        setWidth(6000);
        setHeight(3000);
        // The overwrite mode's button of the start-up settings: light orange, 4140 by 375.
        Long.move(120, 120, 4140, 375);
        Long.setGraphical(true);
        Long.setBackColor(platform::rgb(255, 224, 192));
        Short.move(120, 700, 1200, 375);
        Short.setCaption("編集終了");
        Toggle.move(120, 1300, 2400, 375);
        Toggle.setGraphical(true);
        // A check box and an option button as wide as the long button, as low as the forms'.
        Check.move(120, 1900, 4140, 255);
        Option.move(120, 2300, 4140, 255);
    }
    platform::CommandButton Long{*this, "Long"};
    platform::CommandButton Short{*this, "Short"};
    platform::OptionButton Toggle{*this, "Toggle"};
    platform::CheckBox Check{*this, "Check"};
    platform::OptionButton Option{*this, "Option"};
};

// The first and last columns with ink of the caption inside a button's border, from column
// `from` on (right of a check box's indicator).
std::pair<int, int> captionInk(QWidget* button, int from = 2) {
    const QImage image = button->grab().toImage();
    const int mid = image.height() / 2;
    // The style may shade a button from top to bottom: each row's back is its commonest colour.
    std::map<int, QRgb> back;
    for (int y = mid - 5; y <= mid + 5; ++y) {
        std::map<QRgb, int> counts;
        for (int x = 0; x < image.width(); ++x) ++counts[image.pixel(x, y)];
        back[y] = std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
    }
    auto inked = [&](int x) {
        for (int y = mid - 5; y <= mid + 5; ++y)
            if (image.pixel(x, y) != back[y]) return true;
        return false;
    };
    int first = -1, last = -1;
    for (int x = from; x < image.width() - 2; ++x)
        if (inked(x)) {
            if (first < 0) first = x;
            last = x;
        }
    return {first, last};
}

// A caption wider than its button, or than the room right of a check box's or option button's
// indicator, shows whole, condensed, with a clear column on each side; one that fits keeps the
// form's font as it is.
TEST_F(QtRenderingTest, AButtonShowsACaptionWiderThanItselfWhole) {
    auto& f = showForm<ButtonsForm>();
    const QFont formFont = backend.windowOf(f)->font();
    auto* button = widget<QPushButton>(f.Long);
    ASSERT_EQ(button->width(), 276);
    auto* check = widget<QCheckBox>(f.Check);
    auto* option = widget<QRadioButton>(f.Option);
    ASSERT_EQ(check->width(), 276);
    ASSERT_EQ(option->width(), 276);
    // Where the caption may start and end: inside a button's border, or between the indicator
    // and the spacing after it and the right edge.
    auto captionStart = [](QWidget* w, QStyle::PixelMetric indicator, QStyle::PixelMetric spacing) {
        return w->style()->pixelMetric(indicator, nullptr, w) + w->style()->pixelMetric(spacing, nullptr, w) - 1;
    };
    struct Row {
        QWidget* widget;
        std::function<void(const char*)> setCaption;
        int first;  // the leftmost column the caption's ink may take
        int last;   // the rightmost
    };
    const Row rows[] = {
        {button, [&](const char* t) { f.Long.setCaption(t); }, 3, button->width() - 4},
        {check, [&](const char* t) { f.Check.setCaption(t); },
         captionStart(check, QStyle::PM_IndicatorWidth, QStyle::PM_CheckBoxLabelSpacing), check->width() - 3},
        {option, [&](const char* t) { f.Option.setCaption(t); },
         captionStart(option, QStyle::PM_ExclusiveIndicatorWidth, QStyle::PM_RadioButtonLabelSpacing),
         option->width() - 3},
    };
    const char* captions[] = {
        "0　JWC・DXFﾌｧｲﾙの上書とBAKﾌｧｲﾙ作成不可",
        "2　JWC・DXFﾌｧｲﾙの上書とBAKﾌｧｲﾙ作成上書きで新規保存",
        "0　起動時に建具見込、枠幅を前回Zo_dov終了時の値にしない",
        "2　JWC・DXFﾌｧｲﾙの上書とBAKﾌｧｲﾙ作成上書きで新規保存で新規保存で新規保存",
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.widget->metaObject()->className());
        for (const char* caption : captions) {
            SCOPED_TRACE(caption);
            row.setCaption(caption);
            const QString text = QString::fromUtf8(caption);
            const auto [first, last] = captionInk(row.widget, std::max(2, row.first - 3));
            ASSERT_GE(first, 0);
            EXPECT_GE(first, row.first);
            EXPECT_LE(last, row.last);
            const double full = QFontMetricsF(formFont).horizontalAdvance(text);
            const double room = row.last - row.first + 1;
            // Condensed only as far as it must: the caption spans nearly the room it needed.
            EXPECT_GE(last - first + 1, std::min(full, room) - 12);
            // Whole, not cut at the edge: the ink spans the caption's width in the font shown
            // (at half width, the narrowest, a caption too long for that is cut still).
            const QFont shown = row.widget->font();
            if (shown.stretch() != 50) { EXPECT_GE(last - first + 1, QFontMetricsF(shown).horizontalAdvance(text) - 6); }
        }
        row.setCaption(captions[0]);
        EXPECT_EQ(row.widget->font(), formFont);
    }
    // A caption of two lines condenses for its widest line only.
    f.Check.setCaption("0　起動時に建具見込、\r枠幅を前回Zo_dov終了時の値にしない");
    EXPECT_EQ(check->font(), formFont);

    auto* shortButton = widget<QPushButton>(f.Short);
    EXPECT_EQ(shortButton->font(), formFont);
    const auto [first, last] = captionInk(shortButton);
    EXPECT_NEAR(first + last, shortButton->width() - 1, 2);  // centred, as before

    // A graphical option button is a button too.
    auto* toggle = widget<QPushButton>(f.Toggle);
    f.Toggle.setCaption(captions[1]);
    const auto [toggleFirst, toggleLast] = captionInk(toggle);
    EXPECT_GE(toggleFirst, 3);
    EXPECT_LE(toggleLast, toggle->width() - 4);
}

class FittingForm : public platform::Form {
public:
    FittingForm(platform::Forms& forms, EventLog&) : Form(forms, "FittingForm") {
        move(1500, 1500);
        setWidth(7000);
        setHeight(4000);
        // A key's name in its bracket, one line of a label sized for the designed face.
        Key.move(120, 120, 1005, 195);
        Key.setCaption("[S_COMM_4]");
        // Two lines' room: a caption wider than the label wraps instead.
        Two.move(120, 500, 1005, 420);
        Two.setCaption("文字列範囲を背景色で描画するときの範囲増寸法");
        Fits.move(1500, 120, 3000, 240);
        Fits.setCaption("既定値：");
        Choice.move(120, 1200, 1800, 300);
        Choice.setStyle(platform::ComboStyle::DropDownList);
        for (const char* s : {"0　無指定", "1　ｺﾏﾝﾄﾞ選択をAUTOﾓｰﾄﾞにする"}) Choice.addItem(s);
        Choice.setListIndex(0);
        Whole.move(2400, 1200, 2000, 1000);
        for (const char* s : {"一", "二", "三", "四", "五", "六", "七", "八", "九"}) Whole.addItem(s);
        Cut.move(4600, 1200, 2000, 1000);
        Cut.setIntegralHeight(false);
        Empty.move(2400, 2400, 2000, 1000);
        // Hidden when the window shows, shown afterwards.
        Later.move(120, 2400, 2000, 1100);
        for (const char* s : {"一", "二", "三", "四", "五", "六", "七", "八", "九"}) Later.addItem(s);
        Later.setVisible(false);
        LaterKey.move(120, 3500, 1005, 195);
        LaterKey.setCaption("[S_COMM_4]");
        LaterKey.setVisible(false);
        Pink.move(4600, 2400, 1400, 375);
        Pink.setCaption("編集終了");
        Pink.setGraphical(true);
        Pink.setBackColor(platform::rgb(255, 192, 255));
        Chosen.move(4600, 2900, 1400, 375);
        Chosen.setCaption("＃");
        Chosen.setGraphical(true);
        Chosen.setBackColor(platform::rgb(192, 255, 192));
        Chosen.setValue(true);
    }
    platform::Label Key{*this, "Key"};
    platform::Label Two{*this, "Two"};
    platform::Label Fits{*this, "Fits"};
    platform::ComboBox Choice{*this, "Choice"};
    platform::ListBox Whole{*this, "Whole"};
    platform::ListBox Cut{*this, "Cut"};
    platform::ListBox Empty{*this, "Empty"};
    platform::ListBox Later{*this, "Later"};
    platform::Label LaterKey{*this, "LaterKey"};
    platform::CommandButton Pink{*this, "Pink"};
    platform::OptionButton Chosen{*this, "Chosen"};
};

// A one-line label or the chosen entry of a drop-down list wider than its room shows whole,
// condensed; a label with room for more lines wraps, and what fits keeps its font.
TEST_F(QtRenderingTest, OneLineLabelsAndChosenEntriesShowTheirTextWhole) {
    auto& f = showForm<FittingForm>();
    auto* key = widget<QLabel>(f.Key);
    const QFont form = backend.windowOf(f)->font();
    ASSERT_GT(QFontMetricsF(form).horizontalAdvance(key->text()), key->contentsRect().width());
    EXPECT_LE(QFontMetricsF(key->font()).horizontalAdvance(key->text()), key->contentsRect().width());
    EXPECT_LT(key->font().stretch(), 100);
    EXPECT_GE(key->font().stretch(), 50);
    EXPECT_EQ(widget<QLabel>(f.Two)->font(), form);
    EXPECT_EQ(widget<QLabel>(f.Fits)->font(), form);
    // A label hidden when its window showed fits its caption once it shows.
    f.LaterKey.setVisible(true);
    EXPECT_EQ(widget<QLabel>(f.LaterKey)->font(), key->font());

    auto* choice = widget<QComboBox>(f.Choice);
    EXPECT_EQ(choice->font(), form);
    f.Choice.setListIndex(1);
    QStyleOptionComboBox opt;
    opt.initFrom(choice);
    const QRect field = choice->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, choice);
    EXPECT_LT(choice->font().stretch(), 100);
    EXPECT_LE(QFontMetricsF(choice->font()).horizontalAdvance(choice->currentText()), field.width() - 4);
    // Dropped down, the entries keep the form's proportions.
    EXPECT_EQ(choice->view()->font().stretch(), QFont::Unstretched);
}

// A list of integral height ends after its last whole entry, as Windows shrinks it; one that is
// not keeps its height and may end in part of an entry.
TEST_F(QtRenderingTest, AListOfIntegralHeightEndsAfterAWholeEntry) {
    auto& f = showForm<FittingForm>();
    // A list hidden when its window showed ends after a whole entry once it shows too.
    f.Later.setVisible(true);
    for (platform::ListBox* list : {&f.Whole, &f.Empty, &f.Later}) {
        SCOPED_TRACE(list->name());
        auto* lw = widget<QListWidget>(*list);
        const int row = lw->count() > 0 ? lw->sizeHintForRow(0) : QListWidget().sizeHintForRow(0);
        const int designed = px(list->height());
        EXPECT_LE(lw->height(), designed);
        if (lw->count() > 0) {
            ASSERT_GT(row, 0);
            EXPECT_GT(lw->height(), designed - row);
            EXPECT_EQ(lw->viewport()->height() % row, 0) << "row " << row << ", viewport " << lw->viewport()->height();
        }
    }
    auto* cut = widget<QListWidget>(f.Cut);
    EXPECT_EQ(cut->height(), px(f.Cut.height()));
    // Entries added later settle the height anew.
    for (const char* s : {"一", "二"}) f.Empty.addItem(s);
    auto* empty = widget<QListWidget>(f.Empty);
    EXPECT_EQ(empty->viewport()->height() % empty->sizeHintForRow(0), 0);
}

// A coloured button is filled flat with the colour the design gives it, raised or chosen.
TEST_F(QtRenderingTest, AColouredButtonShowsItsColourFlat) {
    auto& f = showForm<FittingForm>();
    for (const platform::Control* c : {static_cast<const platform::Control*>(&f.Pink), static_cast<const platform::Control*>(&f.Chosen)}) {
        SCOPED_TRACE(c->name());
        QWidget* b = backend.widgetOf(*c);
        const QImage image = b->grab().toImage();
        const QColor design = platform::qt::toQColor(c->backColor());
        // Inside the two-pixel edge, left of the caption and in the rows above and below it.
        for (const QPoint p : {QPoint(3, 3), QPoint(3, b->height() - 4), QPoint(b->width() - 4, 3),
                               QPoint(b->width() - 4, b->height() - 4), QPoint(3, b->height() / 2)})
            EXPECT_EQ(image.pixelColor(p), design) << p.x() << "," << p.y();
    }
}

// The faces the windows give their coloured buttons, one button each, and a chosen option
// button; every caption is the grey button's of the main window.
struct ButtonFace {
    platform::Color back, fore;
};
constexpr ButtonFace kButtonFaces[] = {
    {platform::rgb(192, 192, 192), platform::kBlack},  // grey: 値セット, 設定を即反映, Web, 終了
    {platform::kWhite, platform::kBlack},              // 情報, 書出
    {platform::rgb(192, 255, 192), platform::kBlack},  // Help, コメント
    {platform::rgb(255, 128, 128), platform::kBlack},  // 読込
    {platform::rgb(255, 192, 255), platform::kBlack},  // 編集終了, とじる
    {platform::rgb(192, 192, 255), platform::kBlack},  // 書出開始
    {platform::rgb(192, 192, 0), platform::kBlack},    // キャンセル
    {platform::rgb(255, 224, 192), platform::kBlack},  // the overwrite mode, 保存パス
    {platform::rgb(0, 0, 255), platform::kWhite},      // a colour of the colour rows
    {platform::kBlack, platform::kWhite},
};

class FacesForm : public platform::Form {
public:
    FacesForm(platform::Forms& forms, EventLog&) : Form(forms, "FacesForm") {
        move(1500, 1500);
        setWidth(6000);
        setHeight(6000);
        for (std::size_t i = 0; i < std::size(kButtonFaces); ++i) {
            auto& b = Faces.emplace_back(std::make_unique<platform::CommandButton>(*this, "Face", static_cast<int>(i)));
            b->move(120, 120 + static_cast<int>(i) * 450, 1200, 375);
            b->setGraphical(true);
            b->setBackColor(kButtonFaces[i].back);
            b->setForeColor(kButtonFaces[i].fore);
            b->setCaption("値セット");
        }
        Chosen.move(1500, 120, 1200, 375);
        Chosen.setGraphical(true);
        Chosen.setBackColor(platform::rgb(192, 192, 192));
        Chosen.setCaption("値セット");
        Chosen.setValue(true);
    }
    std::vector<std::unique_ptr<platform::CommandButton>> Faces;
    platform::OptionButton Chosen{*this, "Chosen"};
};

// A coloured button's caption reads on every face: enabled in its text colour; disabled etched
// as the Windows buttons draw it, dark grey over a white copy one pixel down and right, never a
// pale grey that a grey face swallows.
TEST_F(QtRenderingTest, AColouredButtonsCaptionReadsOnItsFaceEnabledAndDisabled) {
    auto& f = showForm<FacesForm>();
    std::vector<std::pair<platform::Control*, ButtonFace>> buttons;
    for (std::size_t i = 0; i < f.Faces.size(); ++i) buttons.emplace_back(f.Faces[i].get(), kButtonFaces[i]);
    buttons.emplace_back(&f.Chosen, kButtonFaces[0]);
    for (auto& [button, face] : buttons) {
        SCOPED_TRACE(button->name() + " " + std::to_string(button->index()));
        QWidget* w = backend.widgetOf(*button);
        const QColor back = platform::qt::toQColor(face.back);
        for (bool enabled : {true, false}) {
            SCOPED_TRACE(enabled ? "enabled" : "disabled");
            button->setEnabled(enabled);
            const QImage image = w->grab().toImage();
            // Strokes a pixel wide are drawn at their full colour somewhere in the caption.
            constexpr int kNear = 60;
            if (enabled) {
                EXPECT_LE(nearestInCaption(image, platform::qt::toQColor(face.fore)), kNear);
                continue;
            }
            EXPECT_LE(nearestInCaption(image, platform::qt::kDisabledText), kNear);
            // The white etch, where the face is not white itself (beside the dark grey copy over
            // it, a stroke of a pixel shows a little less than white).
            if (back.lightness() < 240) {
                EXPECT_LE(nearestInCaption(image, Qt::white), 90);
            }
            // The disabled text is not the colour the caption has when enabled.
            if (face.fore == platform::kBlack) {
                EXPECT_GT(nearestInCaption(image, Qt::black), kNear);
            }
        }
    }
}

class GridForm : public platform::Form {
public:
    GridForm(platform::Forms& forms, EventLog&) : Form(forms, "GridForm") {
        move(1500, 1500);
        setWidth(6000);
        setHeight(5000);
        // The settings grid's font, rows and columns: a mark, the key, a value.
        Grid.move(120, 120, 5500, 4200);
        Grid.setFont({"ＭＳ ゴシック", 9, false});
        Grid.setRows(20);
        Grid.setCols(3);
        Grid.setFixedRows(1);
        Grid.setFixedCols(2);
        Grid.setColWidth(0, 240);
        Grid.setColWidth(1, 1500);
        Grid.setColWidth(2, 3000);
        Grid.setRowHeight(0, 300);
        Grid.setColAlignment(1, platform::kGridCenterCenter);
    }
    platform::FlexGrid Grid{*this, "Grid"};
};

// Every character of a cell reads, the underscores of the key names included: each is a line as
// dark as the text's other strokes, inside its cell above the line that parts it from the next
// row, in every row. (The stand-in face draws an underscore as a hairline a third of a pixel
// thick, which shows as a pale grey that "S_COMM_1" reads "S COMM 1" through.)
TEST_F(QtRenderingTest, AGridCellShowsItsTextWholeUnderscoresIncluded) {
    auto& f = showForm<GridForm>();
    auto* grid = dynamic_cast<platform::qt::GridWidget*>(backend.widgetOf(f.Grid));
    ASSERT_NE(grid, nullptr);
    auto shown = [&](const char* text) {
        for (int r = 1; r < f.Grid.rows(); ++r)
            for (int c = 1; c < f.Grid.cols(); ++c) f.Grid.setTextMatrix(r, c, text);
        return grid->viewport()->grab().toImage();
    };
    // What the underscores add: the same text with blanks in their place, subtracted.
    const QImage with = shown("S_COMM_1"), without = shown("S COMM 1");
    const int underscore = static_cast<int>(QFontMetricsF(grid->font()).horizontalAdvance(QLatin1Char('_')));
    ASSERT_GE(underscore, 4);
    int checked = 0;
    for (int r = 1; r < f.Grid.rows(); ++r)
        for (int c = 1; c < f.Grid.cols(); ++c) {
            const QRect cell = grid->cellRect(r, c);
            if (cell.isEmpty() || cell.bottom() >= with.height()) continue;
            SCOPED_TRACE("row " + std::to_string(r) + " column " + std::to_string(c));
            // Black text: a stroke of the text is nearly as dark as black on the cell's back.
            const int contrast = qGray(with.pixel(cell.left() + 1, cell.top() + 1));
            EXPECT_GE(underscoreStrokes(with, without, cell, contrast), 2 * (underscore - 1));
            ++checked;
        }
    EXPECT_GE(checked, 20);
}

class KeyListForm : public platform::Form {
public:
    KeyListForm(platform::Forms& forms, EventLog&) : Form(forms, "KeyListForm") {
        move(1500, 1500);
        setWidth(4000);
        setHeight(4000);
        // The main window's key list: its font, a key in each entry.
        Keys.move(120, 120, 2000, 3000);
        Keys.setFont({"ＭＳ ゴシック", 9, false});
        for (int i = 0; i < 4; ++i) Keys.addItem("S_COMM_1");
    }
    platform::ListBox Keys{*this, "Keys"};
};

// The underscores of the keys in a list read as the grid's do, a line as dark as the text's
// other strokes, on the selected entry (light text on the highlight) as on the others.
TEST_F(QtRenderingTest, AListsEntriesShowTheirUnderscoresOnTheSelectedEntryToo) {
    auto& f = showForm<KeyListForm>();
    auto* list = widget<QListWidget>(f.Keys);
    f.Keys.setListIndex(1);
    auto shown = [&](const char* text) {
        for (int i = 0; i < list->count(); ++i) list->item(i)->setText(QString::fromUtf8(text));
        return list->viewport()->grab().toImage();
    };
    // What the underscores add: the same text with blanks in their place, compared.
    const QImage with = shown("S_COMM_1"), without = shown("S COMM 1");
    const int underscore = static_cast<int>(QFontMetricsF(list->font()).horizontalAdvance(QLatin1Char('_')));
    ASSERT_GE(underscore, 4);
    ASSERT_EQ(list->count(), 4);
    for (int row = 0; row < list->count(); ++row) {
        SCOPED_TRACE("entry " + std::to_string(row));
        const QRect entry = list->visualItemRect(list->item(row));
        ASSERT_FALSE(entry.isEmpty());
        const bool selected = row == 1;
        const QColor back = list->palette().color(selected ? QPalette::Highlight : QPalette::Base);
        const QColor text = list->palette().color(selected ? QPalette::HighlightedText : QPalette::Text);
        const int contrast = std::abs(qGray(back.rgb()) - qGray(text.rgb()));
        ASSERT_GE(contrast, 80);
        EXPECT_GE(underscoreStrokes(with, without, entry, contrast), 2 * (underscore - 1));
    }
}

// A status bar as low as the forms make it keeps its text's whole height inside its border.
TEST_F(QtRenderingTest, ALowStatusBarShowsItsTextWhole) {
    auto& f = showForm<FramesForm>();
    auto* bar = qobject_cast<QLabel*>(backend.widgetOf(f.StBar));
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->height(), 17);
    EXPECT_GE(bar->contentsRect().height(), QFontMetrics(bar->font()).height());
}

// A control disabled while it has the focus keeps the focus from the other controls: a list
// next in line takes no focus and marks no entry.
TEST_F(QtRenderingTest, DisablingTheFocusedButtonPassesTheFocusToNoOtherControl) {
    auto& f = showForm<FramesForm>();
    auto* pick = widget<QPushButton>(f.Pick);
    auto* list = widget<QListWidget>(f.Sample);
    QTest::mouseClick(pick, Qt::LeftButton);
    EXPECT_FALSE(f.Pick.enabled());
    EXPECT_FALSE(list->hasFocus());
    EXPECT_FALSE(f.Sample.hasFocus());
    EXPECT_EQ(f.Sample.listIndex(), -1);
    EXPECT_TRUE(list->selectedItems().isEmpty());
}

}  // namespace
}  // namespace qt_test
