#pragma once
// The comment header at the head of a settings file the write window writes, and what a read
// takes back from it: one description for the writer (writer/jwf_writer.h), which lays the
// header out from it, and the reader (import_jwf.h), which finds the author and the memo by it.
#include <algorithm>
#include <array>
#include <string_view>

namespace pelko {

// The lines of the header block in their order: fixed lines, and the lines that carry a text of
// the write after their label. The A-Read line, where the write has one, comes before them.
enum class HeaderLine { Hash, Title, Dashes, Folder, File, Date, Author, Memo, Equals };
inline constexpr std::array kHeaderLayout{
    HeaderLine::Hash,   HeaderLine::Title, HeaderLine::Dashes, HeaderLine::Hash,
    HeaderLine::Folder, HeaderLine::File,  HeaderLine::Date,   HeaderLine::Hash,
    HeaderLine::Author, HeaderLine::Memo,  HeaderLine::Hash,
    HeaderLine::Equals, HeaderLine::Hash};

// The label of a line that carries a text, written after "# ": it ends in a full-width colon,
// the only one it holds. Empty for the fixed lines.
constexpr std::string_view headerLabel(HeaderLine line) {
    switch (line) {
        case HeaderLine::Folder: return "ﾌｫﾙﾀﾞ 名：";
        case HeaderLine::File: return "ﾌｧｲﾙ  名：";
        case HeaderLine::Date: return "更新日時：";
        case HeaderLine::Author: return "作 成 者：";
        case HeaderLine::Memo: return "メ　　モ：";
        default: return {};
    }
}

// A read looks for the A-Read line within the first kLinesSearchedForARead lines of a file, and for the
// header's texts within the first kLinesSearchedForHeaderTexts.
inline constexpr int kLinesSearchedForARead = 10;
inline constexpr int kLinesSearchedForHeaderTexts = 12;

// The texts a read takes back from the header, which the write window offers again: the line
// that carries each, and the name the write window gives it.
struct HeaderText {
    HeaderLine line;
    std::string_view name;
};
inline constexpr std::array kHeaderTexts{HeaderText{HeaderLine::Author, "作成者"}, HeaderText{HeaderLine::Memo, "メモ"}};

// The line of a written file, counted from 1, that holds the header's line of the kind: the
// block follows the A-Read line.
constexpr int writtenLineOf(HeaderLine line) {
    return 2 + static_cast<int>(std::ranges::find(kHeaderLayout, line) - kHeaderLayout.begin());
}
static_assert(std::ranges::all_of(kHeaderTexts,
                                  [](const HeaderText& t) {
                                      return std::ranges::count(kHeaderLayout, t.line) == 1 &&
                                             writtenLineOf(t.line) <= kLinesSearchedForHeaderTexts && !headerLabel(t.line).empty();
                                  }),
              "a read finds each text it takes back on the one line the header writes it on");

// The header text a line of a file carries: the one whose label ends at the line's first
// full-width colon, and the rest of the line after it. A label inside the text of another line
// (a memo that holds 「作 成 者：」) is part of that text, not a line of its own. text is null
// for a line that carries none.
struct HeaderTextLine {
    const HeaderText* text = nullptr;
    std::string_view value;
};
HeaderTextLine headerTextOf(std::string_view line);

}  // namespace pelko
