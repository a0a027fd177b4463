/*
 * Tests the clock and key command tables: their last numbers, the gap numbers that name no
 * command, sample names, number texts, the nearest named neighbours of gaps, and how an external
 * command number splits into a row and a slot. Two helpers expand tables and inclusive runs into
 * sorted number lists, so gap sets compare as plain vectors.
 */
#include "editors/commands/command_tables.h"

#include <gtest/gtest.h>

#include <vector>

namespace pelko {
namespace {

// Collects, in ascending order, each number from 0 to last() that the table marks as a gap.
std::vector<int> gapsOf(const CommandTable& t) {
    std::vector<int> gaps;
    for (int n = 0; n <= t.last(); ++n)
        if (t.isGap(n)) gaps.push_back(n);
    return gaps;
}

// Expands inclusive pairs into one list, e.g. {57, 58}, {63, 63} gives 57, 58, 63.
std::vector<int> numbers(std::initializer_list<std::pair<int, int>> runs) {
    std::vector<int> out;
    for (auto [first, last] : runs)
        for (int n = first; n <= last; ++n) out.push_back(n);
    return out;
}

TEST(CommandTables, RangesAndGaps) {
    EXPECT_EQ(ClockCmdTable.last(), 100);
    EXPECT_EQ(KeyCmdTable.last(), 162);
    EXPECT_FALSE(ClockCmdTable.contains(101));
    EXPECT_TRUE(KeyCmdTable.contains(162));
    EXPECT_FALSE(KeyCmdTable.contains(-1));

    EXPECT_EQ(gapsOf(ClockCmdTable), numbers({{49, 49}, {57, 58}, {63, 72}}));
    EXPECT_EQ(gapsOf(KeyCmdTable), numbers({{49, 49}, {57, 58}, {63, 63}, {69, 69}, {72, 72}, {109, 109}, {113, 120},
                                            {129, 149}, {152, 154}, {156, 159}}));
    // 88 and 120 named numbers, 0 included.
    EXPECT_EQ(ClockCmdTable.last() + 1 - static_cast<int>(gapsOf(ClockCmdTable).size()), 88);
    // The clock table has 101 numbers and 13 gaps, giving 88. The key table has 163 numbers and 43
    // gaps, giving 120.
    EXPECT_EQ(KeyCmdTable.last() + 1 - static_cast<int>(gapsOf(KeyCmdTable).size()), 120);
}

TEST(CommandTables, NamesAndNumberTexts) {
    struct Case {
        int n;
        std::string_view clock;  // "" where the clock table ends
        std::string_view key;
    };
    // Gaps read "-" (49, 109, 120). Numbers 64 and 70 are gaps only in the clock table, so they
    // are named in the key table.
    const Case cases[] = {
        {0, "キャンセル", "無指定"},
        {1, "AUTO", "AUTO"},
        {42, "データ変更（線変更）", "データ変更"},
        {49, "-", "-"},
        {64, "-", "ブロック化"},
        {70, "-", "ＵＮＤＯ"},
        {74, "（表示のみレイヤ）読取変更", "読取変更"},
        {81, "線種　変更", "線種　変更"},
        {82, "ﾚｲﾔの設定", "レイヤの設定"},
        {100, "名前を付けて保存", "名前を付けて保存"},
        {105, "", "マークジャンプ登録(Shift+1)"},
        {109, "", "-"},
        {110, "", "寸法設定"},
        {120, "", "-"},
        {125, "", "マークジャンプ登録(Shift+1)"},
        {128, "", "マークジャンプ登録(Shift+4)"},
        {150, "", "Ｚｏｏｍ 1"},
        {162, "", "円周1/4点取得"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        // An empty clock name marks a number past the clock table's last, which is only checked in
        // the key table.
        if (!c.clock.empty()) {
            EXPECT_EQ(ClockCmdTable.name(c.n), c.clock);
        }
        EXPECT_EQ(KeyCmdTable.name(c.n), c.key);
    }
    EXPECT_EQ(CommandTable::numberText(0), "0");
    EXPECT_EQ(CommandTable::numberText(49), "49");
    EXPECT_EQ(CommandTable::numberText(162), "162");

    // One vocabulary: outside the listed differences a number names the same in both.
    for (int n = 0; n <= ClockCmdTable.last(); ++n) {
        bool differs = false;
        // A number listed in kClockCommandWords is allowed to name differently in the two tables.
        // Every other number up to 100 must match.
        for (const NamedCommand& c : kClockCommandWords) differs = differs || c.number == n;
        if (!differs) {
            EXPECT_EQ(ClockCmdTable.name(n), KeyCmdTable.name(n)) << n;
        }
    }
    // The second row of mark jumps repeats the first.
    for (int n = 121; n <= 128; ++n) EXPECT_EQ(KeyCmdTable.name(n), KeyCmdTable.name(n - 20)) << n;
}

TEST(CommandTables, NeighboursOfGaps) {
    // belowGap and aboveGap step past a run of gaps to the nearest named number. For the clock run
    // 63 to 72, that is 62 below and 73 above. A named number gives back itself, as 66 does in the
    // key table.
    EXPECT_EQ(ClockCmdTable.belowGap(49), 48);
    EXPECT_EQ(ClockCmdTable.aboveGap(49), 50);
    EXPECT_EQ(ClockCmdTable.belowGap(58), 56);
    EXPECT_EQ(ClockCmdTable.aboveGap(57), 59);
    EXPECT_EQ(ClockCmdTable.belowGap(66), 62);
    EXPECT_EQ(ClockCmdTable.aboveGap(63), 73);
    EXPECT_EQ(KeyCmdTable.belowGap(66), 66);  // named in the key table
    EXPECT_EQ(KeyCmdTable.aboveGap(140), 150);
    EXPECT_EQ(KeyCmdTable.belowGap(154), 151);
    EXPECT_EQ(KeyCmdTable.aboveGap(156), 160);

    // The cases fit number = 100 + row × 10 + slot, e.g. 135 is row 3 and slot 5.
    EXPECT_EQ(extCmdRow(135), 3);
    EXPECT_EQ(extCmdSlot(135), 5);
    EXPECT_EQ(extCmdRow(199), 9);
    EXPECT_EQ(extCmdRow(100), 0);
}

}  // namespace
}  // namespace pelko
