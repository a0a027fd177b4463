#pragma once

// Dates in the Japanese manner: era names and era years come from ICU's
// Japanese calendar, month and weekday names from the Japanese locale.

#include <string>
#include <string_view>

namespace platform::text {

// A local date and time as the clock gives it; no time zone is applied.
struct DateTime {
    int year = 1970;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
};

// The era and the year within it followed by "年", as "令和8年". The first
// year of an era is written "元年" ("令和元年"), as Japanese dates write it.
std::string eraYearText(const DateTime& when);

// Formats `when` with a date pattern of the classic runtime's Format function:
//   ggg era name ("令和"), gg its first character, g its Latin initial ("R");
//   e / ee year within the era (ee with two digits; a first year written "1"
//   becomes "元" when "年" follows, as in eraYearText);
//   yyyy / yy year; m / mm month; mmm / mmmm month name ("5月");
//   d / dd day; ddd / dddd weekday name of the locale ("水" / "水曜日");
//   aaa / aaaa weekday name in Japanese ("水" / "水曜日");
//   h / hh hour on the 24-hour clock; n / nn minute; s / ss second;
//   m / mm right after h / hh or right before s / ss is the minute.
// Any other character is copied unchanged; "\" copies the next character and
// text in double quotes is copied without the quotes.
std::string formatDate(const DateTime& when, std::string_view pattern);

}  // namespace platform::text
