#include "editors/framework/held_fields.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/forms/control.h"
#include "platform/forms/form.h"
#include "platform/headless/headless_backend.h"

namespace pelko {
namespace {

constexpr int kRow = 7;

// A window whose user actions end the holds bound to the control acted on, as EditorForm's do.
class HeldWindow : public platform::Form {
public:
    HeldWindow(platform::Forms& forms, HeldFields& held) : Form(forms, "HeldWindow"), held_(held) {
        for (platform::ScrollBar* bar : {&bar1, &bar2}) bar->setRange(0, 100);
    }
    void userActsOn(platform::Control& control, const std::function<void()>& action) override {
        held_.userActed(control);
        action();
    }
    platform::CheckBox a{*this, "a"}, b{*this, "b"}, c{*this, "c"};
    platform::HScrollBar bar1{*this, "bar1"}, bar2{*this, "bar2"};
    platform::Label label{*this, "label"};

private:
    HeldFields& held_;
};

class HeldFieldsTest : public ::testing::Test {
protected:
    platform::HeadlessBackend backend;
    platform::Forms forms{backend};
    HeldFields held;
    HeldWindow w{forms, held};
    std::string boxes() { return held.join(kRow, {boxValue(w.a), boxValue(w.b), boxValue(w.c)}); }
};

// A refused field stays as read, bound to its control: the user's action on that control ends
// its hold alone, whatever the control then composes; the program's own moves end none.
TEST_F(HeldFieldsTest, OnlyTheUsersActionOnAFieldsOwnControlEndsItsHold) {
    HeldParse f(held, kRow, "-1 1 99999");
    EXPECT_FALSE(f.box(w.a));  // refused by the box
    EXPECT_TRUE(f.box(w.b));
    EXPECT_FALSE(f.box(w.c));  // beyond 16 bits
    EXPECT_TRUE(f.atEnd());
    EXPECT_TRUE(held.isHeld(kRow, 0));
    EXPECT_FALSE(held.isHeld(kRow, 1));
    EXPECT_TRUE(held.isHeld(kRow, 2));
    EXPECT_EQ(boxes(), "-1 1 99999");

    w.c.setValue(1);  // the program moves the box: the hold stays
    EXPECT_EQ(boxes(), "-1 1 99999");
    w.b.click();  // another control: both holds stay
    EXPECT_EQ(boxes(), "-1 0 99999");
    w.c.click();  // its own control, back to the state it showed: the hold ends all the same
    EXPECT_EQ(boxes(), "-1 0 0");
    EXPECT_FALSE(held.isHeld(kRow, 2));
    w.a.mouseMove(10, 10);  // a mouse move acts on nothing
    EXPECT_TRUE(held.isHeld(kRow, 0));
    w.a.click();
    EXPECT_EQ(boxes(), "1 0 0");
    EXPECT_FALSE(held.anyHeld(kRow));
}

// A whole key held as read writes exactly as read until the user acts on one of its controls;
// then that control's field writes what it composes and every other field keeps its text as
// read, also those the parse never reached.
TEST_F(HeldFieldsTest, AWholeKeyKeepsTheFieldsTheUserDidNotTouch) {
    bool ended = false;
    try {
        HeldParse f(held, kRow, "7  -1 5");
        if (!f.box(w.a)) f.holdWholeKey({w.b, w.c});
        w.b.setValue(1);  // not reached
    } catch (const KeyHeldAsRead&) {
        ended = true;
    }
    EXPECT_TRUE(ended);
    EXPECT_EQ(w.b.value(), 0);
    EXPECT_TRUE(held.isKeyHeld(kRow));
    EXPECT_EQ(boxes(), "7  -1 5");  // exactly as read, blanks and all
    w.c.click();
    EXPECT_FALSE(held.isKeyHeld(kRow));
    EXPECT_EQ(boxes(), "7 -1 1");
    w.a.click();
    EXPECT_EQ(boxes(), "1 -1 1");
    EXPECT_TRUE(held.isHeld(kRow, 1));
}

// A refused bar value puts the bar on the step nearest it within its range, its label showing
// the text as read, so that a step moves one step from there.
TEST_F(HeldFieldsTest, ARefusedBarValueStandsOnTheNearestStep) {
    w.bar1.setValue(50);
    w.bar2.setValue(50);
    HeldParse f(held, kRow, "150 45.005 x -3");
    EXPECT_FALSE(f.bar(w.bar1, &w.label));
    EXPECT_EQ(w.bar1.value(), 100);
    EXPECT_EQ(w.label.caption(), "150");
    EXPECT_FALSE(f.bar(w.bar2, nullptr, 2));  // 90.01 on a bar of halves: 90
    EXPECT_EQ(w.bar2.value(), 90);
    w.bar1.setValue(50);
    EXPECT_FALSE(f.take(w.bar1, [](const std::string&) { throw platform::InvalidValue("no number"); }));
    f.placeHeld(w.bar1, &w.label);
    EXPECT_EQ(w.bar1.value(), 50);  // no number: the bar stays
    EXPECT_EQ(w.label.caption(), "x");
    EXPECT_FALSE(f.bar(w.bar1));
    EXPECT_EQ(w.bar1.value(), 0);  // below the range: its lower end
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(held.isHeld(kRow, i));
}

// A control that several fields share (a bar that edits the selected row) ends the hold of the
// field it edits at the moment of the action, and no other.
TEST_F(HeldFieldsTest, ASharedControlEndsTheHoldOfTheFieldItEditsThen) {
    int selected = 0;
    for (int i = 0; i < 2; ++i) held.hold(kRow, i, "x" + std::to_string(i), HeldControls(w.bar1).onlyWhile([&, i] { return selected == i; }));
    selected = 1;
    w.bar1.scrollTo(10);
    EXPECT_TRUE(held.isHeld(kRow, 0));
    EXPECT_FALSE(held.isHeld(kRow, 1));
    EXPECT_EQ(held.join(kRow, {"a", "b"}), "x0 b");
}

// A number with a fraction is held where a control takes whole numbers only; other texts read
// as fieldNumber reads them.
TEST_F(HeldFieldsTest, WholeNumberFieldsHoldAFraction) {
    std::vector<short> taken;
    HeldParse f(held, kRow, "1.5 2 3.0 5x -1e999 x");
    for (int i = 0; i < 6; ++i) f.takeWhole(w.a, [&](short v) { taken.push_back(v); });
    EXPECT_EQ(taken, (std::vector<short>{2, 3, 5, 0}));
    EXPECT_TRUE(held.isHeld(kRow, 0));
    EXPECT_FALSE(held.isHeld(kRow, 1));
    EXPECT_FALSE(held.isHeld(kRow, 2));
    EXPECT_FALSE(held.isHeld(kRow, 3));
    EXPECT_TRUE(held.isHeld(kRow, 4));  // beyond 16 bits
    EXPECT_FALSE(held.isHeld(kRow, 5));
}

// A whole-number control would take only a rounded form of a number with decimals, and a
// packed field's ends would give digits the file never said: both stay as read. Each digit of
// such a packed field that its box takes is shown in that box, wherever it stands.
TEST_F(HeldFieldsTest, DecimalsAndPackedFieldsOfOtherCharactersStayAsRead) {
    std::vector<short> numbers;
    auto whole = [&](short n) { numbers.push_back(n); };
    HeldParse f(held, kRow, "1.5 1.0 x 30.5 11 -11 11.1 100 1x x2 1.5 1");
    EXPECT_FALSE(f.takeWhole(w.a, whole));
    EXPECT_TRUE(f.takeWhole(w.a, whole));
    EXPECT_TRUE(f.takeWhole(w.a, whole));  // no number: reads 0 as fieldNumber does
    EXPECT_FALSE(f.takeWhole(w.a, whole));
    EXPECT_EQ(numbers, (std::vector<short>{1, 0}));
    // The boxes as each packed field leaves them; "5" is no value of a box.
    const std::vector<std::pair<bool, std::string>> packed = {
        {true, "11"}, {false, "11"}, {false, "01"}, {false, "00"}, {false, "10"}, {false, "02"}, {false, "00"}, {true, "01"},
    };
    for (const auto& [taken, shown] : packed) {
        w.a.setValue(0);
        w.b.setValue(0);
        EXPECT_EQ(f.takeDigits(2, {&w.a, &w.b}, [&](const std::string& t) { setTensAndOnes(w.a, w.b, t); }), taken);
        EXPECT_EQ(boxValue(w.a) + boxValue(w.b), shown) << f.last();
    }
    EXPECT_EQ(held.join(kRow, {"0", "1", "0", "0", "11", "00", "00", "00", "00", "00", "00", "01"}),
              "1.5 1 0 30.5 11 -11 11.1 100 1x x2 1.5 01");
    // The ones box of the packed fields: each writes its last character from the box and
    // keeps every other character as read.
    w.b.click();
    EXPECT_EQ(held.join(kRow, {"0", "1", "0", "0", "11", "07", "07", "07", "07", "07", "07", "01"}),
              "1.5 1 0 30.5 11 -17 11.7 107 17 x7 1.7 01");
}

// A field whose characters belong to different controls: until one of them is acted on it is
// written exactly as read; after, each part acted on gives its share of the compose and every
// other part its text as read. A compose that cannot be cut so is taken whole.
TEST_F(HeldFieldsTest, AFieldInPartsChangesOnlyThePartsActedOn) {
    using Cut = HeldPart::Cut;
    struct Case {
        const char* asRead;
        std::vector<HeldPart> parts;
        std::vector<platform::CheckBox*> acted;
        std::string composed;
        const char* written;
    };
    const std::vector<Case> cases = {
        // A sign box and a kind a list lacks, the sign apart from the number.
        {"- 99", {{Cut::Sign, "-", w.a}, {Cut::Rest, "99", w.b}}, {}, "-3", "- 99"},
        {"- 99", {{Cut::Sign, "-", w.a}, {Cut::Rest, "99", w.b}}, {&w.a}, "3", "99"},
        {"99", {{Cut::Sign, "", w.a}, {Cut::Rest, "99", w.b}}, {&w.a}, "-3", "-99"},
        {"-99", {{Cut::Sign, "-", w.a}, {Cut::Rest, "99", w.b}}, {&w.b}, "4", "-4"},
        {"-99", {{Cut::Sign, "-", w.a}, {Cut::Rest, "99", w.b}}, {&w.b, &w.a}, "4", "4"},
        // Packed digits: a character no box takes stays whatever the boxes do.
        {"0101", digitParts("0101", {&w.a, &w.b, &w.c}), {&w.c}, "110", "0100"},
        {"a", digitParts("a", {&w.a, &w.b}), {&w.a}, "10", "1a"},
        {"a", digitParts("a", {&w.a, &w.b}), {&w.b}, "10", "10"},
        // A text shorter than its boxes: a digit lands in its own place, every place the text
        // has no character for showing its box; a field left with no character is composed
        // whole.
        {"x", digitParts("x", {&w.a, &w.b, &w.c}), {&w.a}, "110", "11x"},
        {"x", digitParts("x", {&w.a, &w.b, &w.c}), {&w.c}, "011", "011"},
        {"x1", digitParts("x1", {&w.a, &w.b, &w.c}), {&w.c}, "100", "1x0"},
        {"-a", {{Cut::Sign, "-", w.a}, {Cut::Digit, "", w.b}, {Cut::Digit, "a", w.c}}, {&w.a}, "10", "a"},  // no digit acted on
        {"-", {{Cut::Sign, "-", w.a}, {Cut::Digit, "", w.b}, {Cut::Digit, "", w.c}}, {&w.a}, "01", "01"},
        // A digit box that composes two characters: the compose is taken whole.
        {"a1", digitParts("a1", {&w.a, &w.b}), {&w.a}, "101", "101"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asRead);
        held.clear();
        held.holdParts(kRow, 0, c.asRead, c.parts);
        EXPECT_TRUE(held.anyHeld(kRow));
        for (platform::CheckBox* box : c.acted) box->click();
        EXPECT_EQ(held.field(kRow, 0, c.composed), c.written);
        EXPECT_EQ(held.join(kRow, {c.composed}), c.written);
    }
}

// What `{}` would say of no control if it could be given: nothing compiles.
template <class Controls>
concept NoneOfEmptyBraces = requires { Controls::none({}); };

// "No control" is a choice named with its reason, never a list left empty, and the reason goes
// with the list to the fields it holds: a parse that holds a key whole must have named the
// control of every field it read, and says why no field follows where none does.
TEST_F(HeldFieldsTest, NoControlIsNamedNeverLeftOut) {
    static_assert(!std::is_default_constructible_v<HeldControls>);
    static_assert(!std::is_default_constructible_v<NoControl>);
    static_assert(!NoneOfEmptyBraces<HeldControls>);
    EXPECT_THROW(HeldControls::allOf({}), std::logic_error);
    EXPECT_THROW(HeldControls(static_cast<platform::Control*>(nullptr)), std::logic_error);
    EXPECT_EQ(HeldControls::allOf({HeldControls::none(NoControl::NothingEditsIt), HeldControls::none(NoControl::SurplusField)})
                  .reason(),
              NoControl::NothingEditsIt);
    EXPECT_EQ(HeldControls::allOf({HeldControls::none(NoControl::SurplusField), w.a}).reason(), std::nullopt);

    HeldParse e(held, kRow, "1 2");
    e.box(w.a);
    EXPECT_THROW(e.holdWholeKey({}), std::logic_error);  // an empty list names no reason

    HeldParse f(held, kRow, "1 x 3");
    f.box(w.a);
    f.next();  // read, into no control
    EXPECT_THROW(f.holdWholeKey({w.c}), std::logic_error);

    held.clear();
    HeldParse g(held, kRow, "x 2 3");
    g.next();
    g.holdLast(HeldControls::none(NoControl::NothingEditsIt));
    EXPECT_THROW(g.holdWholeKey(NoControl::SurplusField), KeyHeldAsRead);
    w.a.click();
    w.b.click();
    EXPECT_EQ(held.join(kRow, {"y"}), "x 2 3");  // nothing ends the hold of the fields
    EXPECT_EQ(held.whyNoControl(kRow, 0), NoControl::NothingEditsIt);
    EXPECT_EQ(held.whyNoControl(kRow, 1), NoControl::SurplusField);
    EXPECT_EQ(held.whyNoControl(kRow, 2), NoControl::SurplusField);

    held.clear();
    HeldParse h(held, kRow, "1 2 3");
    h.box(w.a);
    EXPECT_THROW(h.holdWholeKey(NoControl::NothingEditsIt), KeyHeldAsRead);
    EXPECT_EQ(held.whyNoControl(kRow, 0), std::nullopt);  // its box frees it
    EXPECT_EQ(held.whyNoControl(kRow, 1), NoControl::NothingEditsIt);
    EXPECT_EQ(held.whyNoControl(kRow, 2), NoControl::NothingEditsIt);
}

TEST_F(HeldFieldsTest, TheFieldsIndexCountsEveryTakenField) {
    HeldParse f(held, kRow, "a b ,c d,");
    EXPECT_EQ(f.next(), "a");
    EXPECT_EQ(f.index(), 0);
    EXPECT_EQ(f.next(), "b");
    f.holdLast(w.a);
    EXPECT_FALSE(f.takeRestInto(w.b, [](const std::string& t) {
        if (t != ",c d,") throw platform::InvalidValue("rest");
        throw platform::InvalidValue("refused");
    }));
    EXPECT_EQ(f.index(), 2);
    EXPECT_EQ(f.last(), ",c d,");
    EXPECT_TRUE(held.isHeld(kRow, 1));
    EXPECT_TRUE(held.isHeld(kRow, 2));
    EXPECT_EQ(held.join(kRow, {"a", "0", ",,"}), "a b ,c d,");
    held.clear();
    EXPECT_FALSE(held.anyHeld(kRow));
    EXPECT_EQ(held.join(kRow, {"a", "0", ",,"}), "a 0 ,,");
}

}  // namespace
}  // namespace pelko
