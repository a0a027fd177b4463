#include "editors/framework/held_fields.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/forms/common.h"

namespace pelko {
namespace {

constexpr int kRow = 7;

// A stand-in for a check box: takes 0 and 1, refuses anything else as a control does.
struct Box {
    int value = 0;
    void set(const std::string& t) {
        const short n = fieldNumber(t);
        if (n < 0 || n > 1) throw platform::InvalidValue("box");
        value = n;
    }
    std::string text() const { return std::to_string(value); }
};

TEST(HeldFields, RefusedFieldsStayAsReadAndTheParseGoesOn) {
    HeldFields held;
    Box a, b, c;
    HeldParse f(held, kRow, "-1 1 99999");
    EXPECT_FALSE(f.take([&](const std::string& t) { a.set(t); }));  // refused by the box
    EXPECT_TRUE(f.take([&](const std::string& t) { b.set(t); }));
    EXPECT_FALSE(f.take([&](const std::string& t) { c.set(t); }));  // beyond 16 bits
    EXPECT_TRUE(f.atEnd());
    EXPECT_EQ(b.value, 1);
    EXPECT_TRUE(held.isHeld(kRow, 0));
    EXPECT_FALSE(held.isHeld(kRow, 1));
    EXPECT_TRUE(held.isHeld(kRow, 2));
    EXPECT_FALSE(held.isHeld(kRow + 1, 0));

    auto compose = [&] { return held.join(kRow, {a.text(), b.text(), c.text()}); };
    EXPECT_EQ(compose(), "-1 1 99999");  // the load's write
    held.settle();
    EXPECT_EQ(compose(), "-1 1 99999");  // nothing moved
    b.value = 0;
    EXPECT_EQ(compose(), "-1 0 99999");  // another control moved: both holds stay
    c.value = 1;
    EXPECT_EQ(compose(), "-1 0 1");      // its own control moved: that hold ends
    EXPECT_FALSE(held.isHeld(kRow, 2));
    c.value = 0;
    EXPECT_EQ(compose(), "-1 0 0");      // and does not come back
    a.value = 1;
    EXPECT_EQ(compose(), "1 0 0");
    EXPECT_FALSE(held.anyHeld(kRow));
}

// Composes while the window loads take the controls' state as the one the opening leaves.
TEST(HeldFields, ChangesBeforeTheWindowHasLoadedAreNotTheUsers) {
    HeldFields held;
    held.hold(kRow, 1, "x");
    EXPECT_EQ(held.join(kRow, {"a", "1"}), "a x");
    EXPECT_EQ(held.join(kRow, {"a", "2"}), "a x");
    held.settle();
    EXPECT_EQ(held.join(kRow, {"a", "2"}), "a x");
    EXPECT_EQ(held.join(kRow, {"a", "3"}), "a 3");
}

// A hold made after the load (a form that writes when it becomes active) takes its first
// compose as the opening's state.
TEST(HeldFields, TheFirstComposeOfAHoldIsTheOpeningsState) {
    HeldFields held;
    held.settle();
    held.hold(kRow, 0, "x");
    EXPECT_EQ(held.field(kRow, 0, "5"), "x");
    EXPECT_EQ(held.field(kRow, 0, "5"), "x");
    EXPECT_EQ(held.field(kRow, 0, "6"), "6");
}

TEST(HeldFields, AWholeKeyStaysAsReadUntilAnyOfItsControlsMoves) {
    HeldFields held;
    Box kind, later;
    bool ended = false;
    try {
        HeldParse f(held, kRow, "7  1 1");
        if (!f.take([&](const std::string& t) { kind.set(t); })) f.holdWholeKey();
        later.set(f.next());
    } catch (const KeyHeldAsRead&) {
        ended = true;
    }
    EXPECT_TRUE(ended);
    EXPECT_EQ(later.value, 0);  // the parse ended at the kind
    EXPECT_TRUE(held.isKeyHeld(kRow));
    auto compose = [&] { return held.join(kRow, {kind.text(), later.text()}); };
    EXPECT_EQ(compose(), "7  1 1");  // exactly as read, blanks and all
    held.settle();
    EXPECT_EQ(compose(), "7  1 1");
    later.value = 1;
    // The kind field itself is held too: the key's other fields write as composed.
    EXPECT_EQ(compose(), "7 1");
    EXPECT_FALSE(held.isKeyHeld(kRow));
}

// A whole-number control would take only a rounded form of a number with decimals, and a
// packed field's ends would give digits the file never said: both stay as read.
TEST(HeldFields, DecimalsAndPackedFieldsOfOtherCharactersStayAsRead) {
    HeldFields held;
    std::vector<short> numbers;
    std::vector<std::string> packed;
    auto whole = [&](short n) { numbers.push_back(n); };
    auto digits = [&](const std::string& t) { packed.push_back(t); };
    HeldParse f(held, kRow, "1.5 1.0 x 30.5 11 -11 11.5 100 1x 1");
    EXPECT_FALSE(f.takeWhole(whole));
    EXPECT_TRUE(f.takeWhole(whole));
    EXPECT_TRUE(f.takeWhole(whole));  // no number: reads 0 as fieldNumber does
    EXPECT_FALSE(f.takeWhole(whole));
    EXPECT_TRUE(f.takeDigits(2, digits));
    EXPECT_FALSE(f.takeDigits(2, digits));
    EXPECT_FALSE(f.takeDigits(2, digits));
    EXPECT_FALSE(f.takeDigits(2, digits));
    EXPECT_FALSE(f.takeDigits(2, digits));
    EXPECT_TRUE(f.takeDigits(2, digits));
    EXPECT_EQ(numbers, (std::vector<short>{1, 0}));
    EXPECT_EQ(packed, (std::vector<std::string>{"11", "1"}));
    EXPECT_EQ(held.join(kRow, {"0", "1", "0", "0", "11", "00", "00", "00", "00", "01"}),
              "1.5 1 0 30.5 11 -11 11.5 100 1x 01");
}

// A label that shows the held text composes it unchanged: the editor ends the hold itself
// when the user moves the control, and the other holds of the key stay.
TEST(HeldFields, AReleasedFieldWritesWhatItsControlComposes) {
    HeldFields held;
    held.hold(kRow, 0, "-19");
    held.hold(kRow, 1, "x");
    EXPECT_EQ(held.join(kRow, {"-19", "0"}), "-19 x");
    held.settle();
    held.release(kRow, 0);
    EXPECT_FALSE(held.isHeld(kRow, 0));
    EXPECT_EQ(held.join(kRow, {"-40", "0"}), "-40 x");
    held.release(kRow + 1, 0);  // nothing held there: nothing happens
    EXPECT_TRUE(held.isHeld(kRow, 1));
}

TEST(HeldFields, TheFieldsIndexCountsEveryTakenField) {
    HeldFields held;
    HeldParse f(held, kRow, "a b ,c d,");
    EXPECT_EQ(f.next(), "a");
    EXPECT_EQ(f.index(), 0);
    EXPECT_EQ(f.next(), "b");
    f.holdLast();
    EXPECT_FALSE(f.takeRestInto([](const std::string& t) {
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
