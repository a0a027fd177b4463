/*
 * Formats a DateTime by a pattern of letter runs (g e y m d a h n s), with ICU giving era names,
 * era years, month names and weekday names. tokenize splits the pattern into letter runs and
 * literal text, and formatDate walks those tokens: numbers come straight from the DateTime fields,
 * names from ICU. All ICU work is done in GMT, so the fields come back as given.
 */
#include "platform/text/era_date.h"

#include <unicode/calendar.h>
#include <unicode/gregocal.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/text/number.h"

namespace platform::text {
namespace {

const icu::Locale& japaneseEraLocale() {
    static const icu::Locale locale("ja_JP@calendar=japanese");
    return locale;
}

const icu::Locale& japaneseLocale() {
    static const icu::Locale locale("ja_JP");
    return locale;
}

// Turns any ICU failure into std::runtime_error naming the step that failed.
void check(UErrorCode status, const char* what) {
    if (U_FAILURE(status)) throw std::runtime_error(std::string("ICU date formatting: ") + what);
}

// The moment of `when`, taken in GMT so that formatting in GMT gives the
// fields back exactly as they were given.
UDate toUDate(const DateTime& when) {
    UErrorCode status = U_ZERO_ERROR;
    icu::GregorianCalendar cal(*icu::TimeZone::getGMT(), status);
    check(status, "calendar");
    // clear() resets every field, including milliseconds, so the calendar does not start from the
    // current time.
    cal.clear();
    // ICU months are 0-based, so month 1 is passed as 0.
    cal.set(when.year, when.month - 1, when.day, when.hour, when.minute, when.second);
    const UDate date = cal.getTime(status);
    check(status, "date");
    return date;
}

std::string icuFormat(UDate date, const char* pattern, const icu::Locale& locale) {
    UErrorCode status = U_ZERO_ERROR;
    icu::SimpleDateFormat format(icu::UnicodeString::fromUTF8(pattern), locale, status);
    check(status, pattern);
    // This is the same GMT zone toUDate used, so the formatted fields equal the given ones.
    format.setTimeZone(*icu::TimeZone::getGMT());
    icu::UnicodeString out;
    format.format(date, out);
    std::string utf8;
    out.toUTF8String(utf8);
    return utf8;
}

// The year counted within the Japanese era the date falls in; an era's first year gives 1.
int eraYear(UDate date) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Calendar> cal(
        icu::Calendar::createInstance(icu::TimeZone::getGMT()->clone(), japaneseEraLocale(), status));
    check(status, "japanese calendar");
    cal->setTime(date, status);
    const int year = cal->get(UCAL_YEAR, status);
    check(status, "era year");
    return year;
}

// Leading UTF-8 character of s.
std::string firstChar(const std::string& s) {
    if (s.empty()) return s;
    std::size_t n = 1;
    while (n < s.size() && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) ++n;
    return s.substr(0, n);
}

// letter is kept lower-case; count is how many times it repeats.
struct Token {
    char letter = 0;        // 0 for literal text
    std::size_t count = 0;  // run length of the letter
    std::string literal;
};

// Example: "yyyy/mm" gives {y,4}, literal "/", {m,2}; addLiteral merges adjacent literal pieces
// into one token.
std::vector<Token> tokenize(std::string_view pattern) {
    std::vector<Token> tokens;
    auto addLiteral = [&tokens](std::string_view text) {
        if (tokens.empty() || tokens.back().letter != 0) tokens.push_back(Token{});
        tokens.back().literal += text;
    };
    for (std::size_t i = 0; i < pattern.size();) {
        const char c = pattern[i];
        const char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        // A backslash copies the whole UTF-8 character after it; a backslash at the very end falls
        // through to the plain-literal branch.
        if (c == '\\' && i + 1 < pattern.size()) {
            std::size_t n = 1;  // copy one whole UTF-8 character
            while (i + 1 + n < pattern.size() &&
                   (static_cast<unsigned char>(pattern[i + 1 + n]) & 0xC0) == 0x80)
                ++n;
            addLiteral(pattern.substr(i + 1, n));
            i += 1 + n;
        } else if (c == '"') {
            // A quote with no closing quote takes the rest of the pattern as literal.
            const std::size_t close = pattern.find('"', i + 1);
            const std::size_t end = close == std::string_view::npos ? pattern.size() : close;
            addLiteral(pattern.substr(i + 1, end - i - 1));
            i = end == pattern.size() ? end : end + 1;
        } else if (std::string_view("gyemdahns").find(lower) != std::string_view::npos) {
            std::size_t n = 1;
            while (i + n < pattern.size() && (pattern[i + n] | 0x20) == lower) ++n;
            tokens.push_back(Token{lower, n, {}});
            i += n;
        } else {
            addLiteral(pattern.substr(i, 1));
            ++i;
        }
    }
    return tokens;
}

// Skips literal tokens, so in "m:ss" the letter after m is s.
char nextLetter(const std::vector<Token>& tokens, std::size_t t) {
    for (std::size_t k = t + 1; k < tokens.size(); ++k)
        if (tokens[k].letter != 0) return tokens[k].letter;
    return 0;
}

}  // namespace

// Era name, era year and 年; in an era's first year the number becomes 元.
std::string eraYearText(const DateTime& when) { return formatDate(when, "ggge年"); }

std::string formatDate(const DateTime& when, std::string_view pattern) {
    const UDate date = toUDate(when);
    const std::vector<Token> tokens = tokenize(pattern);
    std::string out;
    char previousLetter = 0;  // last date or time letter, for the m-as-minute rule
    for (std::size_t t = 0; t < tokens.size(); ++t) {
        const Token& tok = tokens[t];
        const std::size_t n = tok.count;
        switch (tok.letter) {
            case 0:
                out += tok.literal;
                break;
            case 'g': {
                const std::string era = icuFormat(date, "GGGG", japaneseEraLocale());
                // Three or more g give the full era name, two give its first character, and one
                // gives ICU's narrow form (GGGGG).
                if (n >= 3) out += era;
                else if (n == 2) out += firstChar(era);
                else out += icuFormat(date, "GGGGG", japaneseEraLocale());
                break;
            }
            case 'e': {
                const int year = eraYear(date);
                // 元 replaces 1 only when the literal right after starts with 年.
                const bool yearWord = t + 1 < tokens.size() && tokens[t + 1].letter == 0 &&
                                      tokens[t + 1].literal.rfind("年", 0) == 0;
                if (year == 1 && yearWord) out += "元";
                else out += n >= 2 ? twoDigits(year) : std::to_string(year);
                break;
            }
            case 'y':
                // One or two y both give two digits: 2024 gives "24".
                out += n >= 3 ? std::to_string(when.year) : twoDigits(when.year % 100);
                break;
            case 'm': {
                // Only m or mm can mean minute: "h:mm" reads mm as minute, "mm/dd" reads it as
                // month.
                const bool minute =
                    n <= 2 && (previousLetter == 'h' || nextLetter(tokens, t) == 's');
                const int value = minute ? when.minute : when.month;
                // mmm and mmmm are ICU month names in ja_JP, always the month.
                if (n >= 3) out += icuFormat(date, n >= 4 ? "MMMM" : "MMM", japaneseLocale());
                else out += n == 2 ? twoDigits(value) : std::to_string(value);
                break;
            }
            case 'd':
                if (n >= 3) out += icuFormat(date, n >= 4 ? "EEEE" : "EEE", japaneseLocale());
                else out += n == 2 ? twoDigits(when.day) : std::to_string(when.day);
                break;
            case 'a':
                if (n >= 3) out += icuFormat(date, n >= 4 ? "EEEE" : "EEE", japaneseLocale());
                else out.append(n, 'a');
                break;
            case 'h':
                out += n >= 2 ? twoDigits(when.hour) : std::to_string(when.hour);
                break;
            case 'n':
                out += n >= 2 ? twoDigits(when.minute) : std::to_string(when.minute);
                break;
            case 's':
                out += n >= 2 ? twoDigits(when.second) : std::to_string(when.second);
                break;
        }
        // Literals leave previousLetter as it was, so in "h:m" the m still follows h.
        if (tok.letter != 0) previousLetter = tok.letter;
    }
    return out;
}

}  // namespace platform::text
