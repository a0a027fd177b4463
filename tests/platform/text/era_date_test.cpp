/*
 * Checks the Japanese era text of a DateTime and the pattern formatter built on it: eras change at
 * an exact second, and each pattern letter is read by how many times it repeats and what stands
 * beside it.
 */
#include "platform/text/era_date.h"

#include <gtest/gtest.h>

namespace {

using namespace platform::text;

TEST(EraDate, EraYearFollowsTheJapaneseCalendar) {
    struct Case {
        DateTime when;
        const char* text;
    };
    // Each pair straddles an era change to the second, and the first year of an era is written 元
    // rather than 1 where 年 follows.
    const Case cases[] = {
        {{2019, 4, 30, 23, 59, 59}, "平成31年"},
        {{2019, 5, 1, 0, 0, 0}, "令和元年"},
        {{2020, 1, 1, 0, 0, 0}, "令和2年"},
        {{2026, 12, 14, 9, 5, 0}, "令和8年"},
        {{1989, 1, 7, 12, 0, 0}, "昭和64年"},
        {{1989, 1, 8, 0, 0, 0}, "平成元年"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(eraYearText(c.when), c.text);
    }
}

TEST(EraDate, ClassicPatternsOfTheFileHeaderAndTheCalendarText) {
    const DateTime when{2026, 5, 6, 7, 8, 9};  // a Wednesday
    EXPECT_EQ(formatDate(when, "ggge年 yyyy/mm/dd (mmmm) aaaa(dddd) hh:mm"),
              "令和8年 2026/05/06 (5月) 水曜日(水曜日) 07:08");
    EXPECT_EQ(formatDate(when, "ggge年m月d日"), "令和8年5月6日");
    EXPECT_EQ(formatDate(when, "yyyy/mm/dd"), "2026/05/06");
    EXPECT_EQ(formatDate(when, "m月 ───── mmmm"), "5月 ───── 5月");
    EXPECT_EQ(formatDate(when, "aaaa ──── dddd"), "水曜日 ──── 水曜日");
    EXPECT_EQ(formatDate(when, "hh:mm:ss"), "07:08:09");
    EXPECT_EQ(formatDate({2026, 12, 31, 23, 59, 58}, "yyyy/mm/dd hh:nn:ss"), "2026/12/31 23:59:58");
}

TEST(EraDate, SingleTokens) {
    const DateTime first{2019, 5, 1, 0, 0, 0};
    EXPECT_EQ(formatDate(first, "gge"), "令1");           // 元 only before 年
    EXPECT_EQ(formatDate(first, "ggg ee"), "令和 01");
    // The count of g's picks the form: one gives a Latin letter, two the era's first character,
    // and three its full name.
    EXPECT_EQ(formatDate(first, "g"), "R");
    EXPECT_EQ(formatDate(first, "yy ddd aaa"), "19 水 水");
    EXPECT_EQ(formatDate(first, "\\m\"dd\"m"), "mdd5");
    EXPECT_EQ(formatDate({2026, 5, 6, 7, 8, 9}, "m:ss"), "8:09");  // m before s is the minute
}

}  // namespace
