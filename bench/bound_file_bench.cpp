// Files at the read bound: reading, 値セット and writing (plain and into the comment template) on
// seven shapes of file that the reader accepts, each beside its yardstick, decoding the same file
// from code page 932 in one ICU call.
//
// Each action runs inside pelko_bench_measured(), so that callgrind can count its instructions
// alone: bench/callgrind_ratios runs these benchmarks under callgrind and prints every action's
// instructions as a multiple of its file's decode. Run as plain benchmarks, they give the times.
//
// Every value at its bound, by the characters of its fields, before and after the converters and
// comment mode took their shortcuts for Japanese text, and the value set and the read button's
// question compared the values without making each taken-over value (callgrind_ratios; the decode
// in millions of instructions):
//
//   shape (decode)               Read          ReadOverEdits ValueSet      WritePlain    WriteComment  WriteLongComment
//   ValuesAtBound (211.3)        1.66 -> 0.63  2.31 -> 0.64  0.57 -> 0.06  1.20 -> 0.68  1.60 -> 0.88  1.67 -> 0.93
//   KanaAtBound (275.6)          2.42 -> 0.84  -> 0.85       0.62 -> 0.07  1.69 -> 0.95  2.51 -> 1.11  2.57 -> 1.15
//   HalfWidthKanaAtBound (164.5) 4.44 -> 1.35  -> 1.36       1.04 -> 0.11  3.59 -> 1.59  5.01 -> 1.85  5.11 -> 1.92
//   MixedAtBound (261.7)         2.71 -> 0.90  -> 0.91       0.68 -> 0.07  2.01 -> 1.05  2.38 -> 1.21  2.43 -> 1.26
//
// In millions of instructions, the kana file (12.3 MB) read in 665.5 -> 232.7, written plain in
// 465.2 -> 262.8, into the template of WriteComment in 691.5 -> 305.2 and into that of
// WriteLongComment in 708.1 -> 317.1. A half-width kana takes one byte in the file and three in
// UTF-8: whatever works on the values read costs three times as much against its decode as for a
// kana. The 16 MB files of other lines read in 1.11 -> 1.15 (UnknownKeys), 1.20 -> 1.12
// (UnreadableBytes) and 1.36 -> 0.65 (CommentLines) times their decode, and write in 0.08 at most.
//
// Values of half-width katakana words, before and after runs of them were converted through tables
// of their own both ways, a file was read a piece of lines at a time into the catalogue without a
// second copy of its values, and a key line was put together with one copy of its value (the
// decode, the same 164.5 M for the three files: every character is one byte; the comment writes
// after with every value 24 characters shorter, a glyph key's within two thirds of the bound):
//
//   shape                  Read          ReadOverEdits ValueSet      WritePlain    WriteComment  WriteLongComment
//   HalfWidthKanaAtBound   1.35 -> 1.17  1.36 -> 1.19  0.11 -> 0.11  1.59 -> 1.32  1.85 -> 1.42  1.92 -> 1.50
//   HalfWidthKana59AtBound 1.44 -> 1.16  1.45 -> 1.17  0.12 -> 0.12  1.76 -> 1.30  1.99 -> 1.38  2.06 -> 1.46
//   HalfWidthKana79AtBound 1.81 -> 1.36  1.83 -> 1.38  0.15 -> 0.15  2.25 -> 1.66  2.48 -> 1.73  2.56 -> 1.80
//   KanaAtBound            0.84 -> 0.73  0.85 -> 0.74  0.07 -> 0.07  0.95 -> 1.01  1.11 -> 1.17  1.15 -> 1.21
//   MixedAtBound           0.90 -> 0.79  0.91 -> 0.80  0.07 -> 0.07  1.05 -> 1.10  1.21 -> 1.27  1.26 -> 1.31
//
// (HalfWidthKana79AtBound with the comment writes' shorter values and the check of each written
// line's length, before these changes: 1.81, 1.83, 0.15, 2.32, 2.36, 2.44.) ValuesAtBound reads in
// 0.63 -> 0.60, UnknownKeys in 1.15 -> 1.13, UnreadableBytes in 1.12 -> 1.11, CommentLines in
// 0.65 -> 0.67. The writes of the other shapes take 0.03 to 0.06 more: the check of each written
// line's length, and a test for half-width katakana at every character of three bytes. What a
// write of half-width katakana still spends beside the conversion (about 13 instructions a
// character): the copies of the values into their key lines and into the values written
// (A00_WRIT), the refusal check's walks over them, and comment mode's layout.
//
// The writes again, before and after the encoder took a single byte of ASCII between two
// half-width katakana (the blank between two words) within their run instead of leaving the run for
// it, a key line was moved out of the function that puts it together instead of copied once more,
// and a glyph line found each field's end and counted its characters in one walk:
//
//   shape                  WritePlain    WriteComment  WriteLongComment
//   ValuesAtBound          0.73 -> 0.67  0.82 -> 0.81  0.88 -> 0.87
//   KanaAtBound            1.02 -> 0.96  1.07 -> 1.05  1.11 -> 1.09
//   HalfWidthKanaAtBound   1.32 -> 1.04  1.42 -> 1.23  1.50 -> 1.30
//   HalfWidthKana59AtBound 1.30 -> 1.21  1.38 -> 1.37  1.46 -> 1.44
//   HalfWidthKana79AtBound 1.66 -> 1.28  1.73 -> 1.44  1.80 -> 1.51
//   MixedAtBound           1.10 -> 1.04  1.16 -> 1.15  1.21 -> 1.20
//
// The files of other lines write as before (0.06 at most). HalfWidthKana79AtBound's write into the
// long template (248.8 M) still spends 108.6 M in the conversion (about 13 instructions a
// half-width character), 20.3 M copying the values written (A00_WRIT's record of the last write,
// LastWrite) and 17.0 M laying out the template's values, 21 M counting each value's characters
// twice (the refusal check of the values, then of the written lines), 16 M looking for U+FFFD
// (whose middle byte ends every ｿ) and 8.7 M for line breaks, and 17 M in the glyph lines.
//
// BM_BoundFirstRead, the first read in a process against iconv(3) (medians of 9 pairs; the read
// headless, and dropped on the Qt main window drawn after), before -> after:
//
//   KanaAtBound (12.3 MB)            headless 1.43 -> 0.95 x iconv, 15.1 k -> 7.1 k minor faults,
//                                    peak 62.0 -> 46.4 MB (18.7 at start); Qt 1.99 -> 1.57 x,
//                                    15.1 k -> 7.8 k faults, peak 76.6 -> 61.0 MB (34.4 at start)
//   HalfWidthKana79AtBound (8.2 MB)  headless 1.80 -> 0.64 x, 20.7 k -> 7.4 k faults, peak 67.3 -> 47.4 MB;
//                                    Qt 2.20 -> 1.02 x, 20.7 k -> 8.0 k faults, peak 81.8 -> 62.0 MB
//   iconv's decode: 44 ms, 7.0-7.2 k faults (the file's bytes and its text).
//
// Values with runs of blanks, before and after the runs were folded sixteen bytes at a time (a
// block without two blanks side by side copied whole) instead of a byte at a time into a
// zero-filled text, and a write looked for U+FFFD only in the values its file's conversion did not
// carry (callgrind_ratios; the decode 164.5 M for the first two files, 158.3 M and 169.5 M for the
// files comment mode wrote):
//
//   shape                  Read          ReadOverEdits ValueSet      WritePlain    WriteComment  WriteLongComment
//   RunsOfBlanksAtBound    2.34 -> 1.32  2.35 -> 1.33  0.11 -> 0.11  0.98 -> 0.90  1.17 -> 1.09  1.25 -> 1.17
//   ColumnsAtBound         1.57 -> 0.96  1.58 -> 0.97  0.07 -> 0.07  0.66 -> 0.59  0.82 -> 0.75  0.90 -> 0.83
//   WrittenIntoComment     2.14 -> 1.18  2.14 -> 1.19  0.11 -> 0.11  1.02 -> 1.01  1.22 -> 1.21  1.30 -> 1.29
//   WrittenIntoLongComment 2.02 -> 1.13  2.03 -> 1.13  0.11 -> 0.11  0.95 -> 0.94  1.14 -> 1.13  1.21 -> 1.20
//   HalfWidthKana79AtBound 1.36 -> 1.36  1.38 -> 1.38  0.15 -> 0.15  1.27 -> 1.17  1.44 -> 1.34  1.51 -> 1.41
//
// The other shapes read as before; their writes take 0.00 to 0.13 less (HalfWidthKana59AtBound
// 1.21 -> 1.08, 1.37 -> 1.24, 1.44 -> 1.31).
//
// The 16 MB lines, before and after a decode reserved the most its bytes can take at once, instead
// of half as many again, which the text of a line of kana reached just before its end and a line
// of half-width kana doubled twice, each time copied into a string twice as large (BM_BoundFirstRead,
// medians of 9 pairs; iconv's peak 57.2 and 81.2 MB):
//
//   KanaLine           headless peak 82.8 -> 59.0 MB, 16.4 k -> 10.3 k minor faults; Qt 97.4 -> 73.6 MB
//   HalfWidthKanaLine  headless peak 130.8 -> 83.0 MB, 34.8 k -> 16.4 k minor faults; Qt 145.5 -> 97.6 MB
//
// KanaAtBound and HalfWidthKana79AtBound peak as before (46.7 and 47.5 MB headless, 61.3 and 62.2
// in the Qt window). The lines read in 0.61 -> 0.60 and 0.78 -> 0.75 times their decode.
//
// The read button's question over every key edited in its last character (ReadQuestion, answered
// いいえ) and the read after it (ReadOverEdits, answered はい), before and after the comparison
// passed over the bytes a value shares with the value read by memcmp, comparing as fields only a
// field where the two part, instead of walking every field (the decode 164.5 M, that of FullJwf
// 0.166 M; FullJwf in millions of instructions):
//
//   shape                    ReadQuestion  ReadOverEdits  Read
//   OneHalfWidthKanaAtBound  3.50 -> 0.03  5.05 -> 1.57   1.54
//   OneDigitAtBound          3.25 -> 0.02  3.54 -> 0.30   0.29
//   HalfWidthKanaAtBound     2.34 -> 0.03  3.51 -> 1.20   1.17
//   HalfWidthKana79AtBound   1.47 -> 0.03  2.84 -> 1.40   1.36
//   FullJwf                  1.12 -> 0.63  2.69 -> 2.20   1.62
//
// What is left of OneHalfWidthKanaAtBound's read over edits beyond 1.5 is the read's own.
//
// Runs of blanks again, on shapes where they are dense (runs of two to four blanks before every
// field of one half-width character, fields of one character or of digits right-aligned in columns
// of eight), with every comment write's value at its bound (its line beyond the bound in
// characters, laid out with blanks; below "before" measured so too), before and after a value's
// blanks after blanks were counted sixteen bytes at a time instead of a byte at a time (the read,
// and the write's check of each line), and its runs folded a block at a time by a byte shuffle into
// a buffer that keeps its room, only the folded bytes then copied, instead of a run at a time into
// a zero-filled text (callgrind_ratios; the decode 164.5 M for the generated files, 159.5 M,
// 170.7 M, 158.4 M and 251.8 M for the files comment mode wrote):
//
//   shape                    Read          ReadOverEdits WritePlain    WriteComment  WriteLongComment
//   RunsOfBlanksAtBound      1.32 -> 1.25  2.44 -> 1.28  0.90 -> 0.90  1.08 -> 1.08  1.16 -> 1.16
//   ColumnsAtBound           0.96 -> 0.83  1.83 -> 0.84  0.59 -> 0.59  0.74 -> 0.74  0.81 -> 0.81
//   RunsOfTwoToFourAtBound   1.01 -> 0.73  2.70 -> 0.74  0.51 -> 0.51  0.66 -> 0.66  0.73 -> 0.73
//   HalfWidthColumnsAtBound  0.71 -> 0.51  1.56 -> 0.52  0.28 -> 0.28  0.36 -> 0.36  0.43 -> 0.43
//   DigitColumnsAtBound      0.47 -> 0.27  1.30 -> 0.27  0.12 -> 0.12  0.20 -> 0.20  0.28 -> 0.28
//   HalfWidthKanaAtBound     1.17 -> 1.17  3.51 -> 1.20  1.02 -> 1.02  1.59 -> 1.25  1.67 -> 1.32
//   WrittenIntoComment       1.60 -> 1.23  3.73 -> 1.26  1.00 -> 1.00  1.63 -> 1.27  1.71 -> 1.35
//   WrittenIntoLongComment   1.52 -> 1.18  3.52 -> 1.20  0.94 -> 0.94  1.52 -> 1.19  1.59 -> 1.26
//   Kana79WrittenIntoComment 1.36 -> 1.36  2.71 -> 1.39  1.16 -> 1.16  1.37 -> 1.37  1.45 -> 1.45
//   MixedWrittenIntoComment  0.80 -> 0.79  2.06 -> 0.81  1.03 -> 1.03  1.16 -> 1.16  1.21 -> 1.21
//
// The value sets as before (0.02 to 0.15). ReadOverEdits "after" is measured with the question's
// comparison by memcmp above as well: what it spends beyond Read is that question, now 0.01 to 0.03
// of a decode; the plain writes hold no runs (the read folded them). Kana79WrittenIntoComment's
// read is HalfWidthKana79AtBound's (1.36): the conversion of half-width katakana, not its runs of
// blanks.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <iconv.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unicode/ucnv.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/A00_MAIN.h"
#include "catalogue/catalogue.h"
#include "catalogue/major_items.h"
#include "catalogue/value_set.h"
#include "editors/framework/A00_k.h"
#include "headless_program.h"
#include "median.h"
#include "qt_bench.h"
#include "jwf/import_jwf.h"
#include "platform/headless/headless_backend.h"
#include "platform/text/cp932.h"
#include "platform/text/textfile.h"
#include "writer/A00_WRIT.h"
#include "writer/crc32.h"

namespace fs = std::filesystem;

// The one function whose instructions callgrind counts (--toggle-collect=pelko_bench_measured).
extern "C" __attribute__((noinline)) void pelko_bench_measured(void (*run)(void*), void* what) {
    run(what);
    asm volatile("");  // keeps the call a call of its own
}

namespace {

template <class F>
void measured(F&& act) {
    pelko_bench_measured([](void* a) { (*static_cast<std::remove_reference_t<F>*>(a))(); }, &act);
}

// ---- The shapes

std::string fileBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string fullJwf() { return fileBytes(fs::path(PELKO_TEST_DATA) / "jwf" / "full.jwf"); }

// Lines made by `line` (as code page 932 bytes) after full.jwf, as many as the read bound holds.
template <class Line>
std::string fullJwfFollowedBy(Line line) {
    std::string bytes = fullJwf();
    for (int n = 0;; ++n) {
        const std::string l = line(n);
        if (bytes.size() + l.size() > platform::text::kMaxReadBytes) return bytes;
        bytes += l;
    }
}

// The fields of the values at their bound, by the characters they hold.
enum class Fields {
    DigitsAndKanji,
    Kana,
    HalfWidthKana,
    HalfWidthKana59,
    HalfWidthKana79,
    Mixed,
    OneHalfWidthKana,
    OneDigit,
    OneCharacter,
    Digits
};
std::vector<std::string_view> fieldsOf(Fields f) {
    switch (f) {
        case Fields::DigitsAndKanji:
            return {"0", "12", "設定", "345", "線色", "6.5"};
        case Fields::Kana:
            return {"あいう", "12", "カナ", "ー"};
        case Fields::HalfWidthKana:
            return {"ｱｲｳ", "12", "ｶﾅ", "ｰ"};
        // Half-width katakana words, as names and memos hold them: 59 % and 79 % of the characters.
        case Fields::HalfWidthKana59:
            return {"ｿﾌﾄｳｪｱ", "12", "ﾃﾞｰﾀ", "3"};
        case Fields::HalfWidthKana79:
            return {"ｿﾌﾄｳｪｱ", "ﾚｲﾔｰ", "ｻｸﾗ", "ﾃﾞｰﾀ", "ｶﾅ"};
        case Fields::Mixed:
            return {"設定", "ｶﾅ", "あいう", "12", "線色", "ＡＢ", "ｰ", "6.5", "カナ", "「注」"};
        // Fields of one character: as many fields as a value can hold, for whatever walks them
        // one by one.
        case Fields::OneHalfWidthKana:
            return {"ｱ", "ｲ", "ｳ", "ｴ", "ｵ", "ｶ", "ｷ", "ｸ", "ｹ", "ｺ"};
        case Fields::OneDigit:
            return {"1", "2", "3", "4", "5", "6", "7", "8", "9"};
        // Fields of one half-width character, a kana or a digit, as flags and counts are set.
        case Fields::OneCharacter:
            return {"ｱ", "1", "ｲ", "2", "ｳ", "3"};
        case Fields::Digits:
            return {"1", "2", "3", "45"};
    }
    return {};
}

// How the fields of a value are set apart: by single blanks; by runs of one to four blanks in turn
// (RunsOfBlanks), or of two to four (RunsOfTwoToFour), as values typed with blanks to spare; or
// right-aligned in columns of eight characters (Columns), as values laid out in columns by hand, a
// run of blanks before nearly every field.
enum class Blanks { Single, RunsOfBlanks, RunsOfTwoToFour, Columns };
constexpr std::size_t kColumnWidth = 8;

// A value of exactly `chars` characters: the fields in turn, set apart as `blanks` says.
std::string valueOfLength(std::size_t chars, Fields fields, Blanks blanks = Blanks::Single) {
    const std::vector<std::string_view> texts = fieldsOf(fields);
    std::string value;
    std::size_t have = 0;
    for (std::size_t i = 0;; ++i) {
        const std::string_view field = texts[i % texts.size()];
        const std::size_t n = platform::text::charCount(field);
        std::size_t before = have ? 1 : 0;
        if (blanks == Blanks::RunsOfBlanks && have) before = 1 + i % 4;
        if (blanks == Blanks::RunsOfTwoToFour && have) before = 2 + i % 3;
        if (blanks == Blanks::Columns) before = n < kColumnWidth ? kColumnWidth - n : 1;
        if (have + before + n > chars) break;
        value.append(before, ' ');
        value += field;
        have += before + n;
    }
    value.append(chars - have, '7');
    return value;
}

// Every key of the catalogue, each with the longest value the reader takes: the colour keys,
// whose three first fields the reader widens to three characters, six characters shorter.
std::string everyValueAtItsBound(Fields fields, Blanks blanks = Blanks::Single) {
    std::string text = "#A-Read0 ==========\r\n#\r\n# 作 成 者：bench\r\n# メ　　モ：every value at its bound\r\n";
    for (int k = 0; k < pelko::kMajorItemCount; ++k)
        for (std::string_view key : pelko::majorItemKeys(k)) {
            const bool colour = key.find("COLLOR_") != std::string_view::npos;
            text += std::string(key) + " = " +
                    valueOfLength(pelko::kMaxJwfValueChars - (colour ? 6 : 0), fields, blanks) + "\r\n";
        }
    text += "END\r\n";
    return platform::text::toCp932(text);
}

enum class Shape {
    UnknownKeys,
    UnreadableBytes,
    CommentLines,
    ValuesAtBound,
    KanaAtBound,
    HalfWidthKanaAtBound,
    HalfWidthKana59AtBound,
    HalfWidthKana79AtBound,
    MixedAtBound,
    RunsOfBlanksAtBound,
    ColumnsAtBound,
    OneHalfWidthKanaAtBound,
    OneDigitAtBound,
    FullJwf,
    RunsOfTwoToFourAtBound,
    HalfWidthColumnsAtBound,
    DigitColumnsAtBound,
    WrittenIntoComment,
    WrittenIntoLongComment,
    Kana79WrittenIntoComment,
    MixedWrittenIntoComment,
    KanaLine,
    HalfWidthKanaLine
};
constexpr Shape kShapes[] = {Shape::UnknownKeys,
                             Shape::UnreadableBytes,
                             Shape::CommentLines,
                             Shape::ValuesAtBound,
                             Shape::KanaAtBound,
                             Shape::HalfWidthKanaAtBound,
                             Shape::HalfWidthKana59AtBound,
                             Shape::HalfWidthKana79AtBound,
                             Shape::MixedAtBound,
                             Shape::RunsOfBlanksAtBound,
                             Shape::ColumnsAtBound,
                             Shape::OneHalfWidthKanaAtBound,
                             Shape::OneDigitAtBound,
                             Shape::FullJwf,
                             Shape::RunsOfTwoToFourAtBound,
                             Shape::HalfWidthColumnsAtBound,
                             Shape::DigitColumnsAtBound,
                             Shape::WrittenIntoComment,
                             Shape::WrittenIntoLongComment,
                             Shape::Kana79WrittenIntoComment,
                             Shape::MixedWrittenIntoComment,
                             Shape::KanaLine,
                             Shape::HalfWidthKanaLine};

const char* shapeName(Shape s) {
    switch (s) {
        case Shape::UnknownKeys:
            return "UnknownKeys";
        case Shape::UnreadableBytes:
            return "UnreadableBytes";
        case Shape::CommentLines:
            return "CommentLines";
        case Shape::ValuesAtBound:
            return "ValuesAtBound";
        case Shape::KanaAtBound:
            return "KanaAtBound";
        case Shape::HalfWidthKanaAtBound:
            return "HalfWidthKanaAtBound";
        case Shape::HalfWidthKana59AtBound:
            return "HalfWidthKana59AtBound";
        case Shape::HalfWidthKana79AtBound:
            return "HalfWidthKana79AtBound";
        case Shape::MixedAtBound:
            return "MixedAtBound";
        case Shape::RunsOfBlanksAtBound:
            return "RunsOfBlanksAtBound";
        case Shape::ColumnsAtBound:
            return "ColumnsAtBound";
        case Shape::OneHalfWidthKanaAtBound:
            return "OneHalfWidthKanaAtBound";
        case Shape::OneDigitAtBound:
            return "OneDigitAtBound";
        case Shape::FullJwf:
            return "FullJwf";
        case Shape::RunsOfTwoToFourAtBound:
            return "RunsOfTwoToFourAtBound";
        case Shape::HalfWidthColumnsAtBound:
            return "HalfWidthColumnsAtBound";
        case Shape::DigitColumnsAtBound:
            return "DigitColumnsAtBound";
        case Shape::WrittenIntoComment:
            return "WrittenIntoComment";
        case Shape::WrittenIntoLongComment:
            return "WrittenIntoLongComment";
        case Shape::Kana79WrittenIntoComment:
            return "Kana79WrittenIntoComment";
        case Shape::MixedWrittenIntoComment:
            return "MixedWrittenIntoComment";
        case Shape::KanaLine:
            return "KanaLine";
        case Shape::HalfWidthKanaLine:
            return "HalfWidthKanaLine";
    }
    return "";
}

// A comment template's shape: how many lines list each key's items, and the lines of the
// template in all, which follow from it.
struct TemplateShape {
    int items;
    std::size_t lines;
};
// The template of WriteComment.
constexpr TemplateShape kSampleTemplate{1, 1'034};
// The template of WriteLongComment, six times as long. Writing ValuesAtBound into it counts 0.93
// times the instructions of one decode of that file (bench/callgrind_ratios), against 0.88 into
// the template of WriteComment (1.67 and 1.60 before the shortcuts for Japanese text).
constexpr TemplateShape kLongTemplate{21, 6'174};

// A comment line of the text repeated, as long as the read bound leaves beside full.jwf, which
// follows it.
std::string longCommentLineBeforeFullJwf(std::string_view text) {
    const std::string full = fullJwf();
    const std::string repeated = platform::text::toCp932(text);
    std::string bytes = "#";
    while (bytes.size() + repeated.size() + 2 + full.size() <= platform::text::kMaxReadBytes) bytes += repeated;
    return bytes + "\r\n" + full;
}

// The bytes of the file the program itself writes in comment mode into a template of that shape,
// from the values of the shape `from` read and set (below, with the program).
std::string writtenInCommentMode(Shape from, TemplateShape templateShape);

std::string shapeBytes(Shape s) {
    char buf[64];
    switch (s) {
        case Shape::UnknownKeys:
            return fullJwfFollowedBy([&](int n) {
                std::snprintf(buf, sizeof buf, "UNKNOWN_KEY_%d = 1\r\n", n);
                return std::string(buf);
            });
        case Shape::UnreadableBytes:
            // Keys the catalogue does not know, each value with a byte that reads as no
            // character: a lead byte without its trail, or a NUL.
            return fullJwfFollowedBy([&](int n) {
                std::snprintf(buf, sizeof buf, "BAD_%d = 0 ?\r\n", n);
                std::string line(buf);
                line[line.size() - 3] = n % 2 ? '\0' : '\x81';
                return line;
            });
        case Shape::CommentLines: {
            const std::string line = platform::text::toCp932("#　画面の線色と線幅、印刷の線色と線幅を設定します。説明の行 ");
            return fullJwfFollowedBy([&](int n) { return line + std::to_string(n) + "\r\n"; });
        }
        case Shape::ValuesAtBound:
            return everyValueAtItsBound(Fields::DigitsAndKanji);
        case Shape::KanaAtBound:
            return everyValueAtItsBound(Fields::Kana);
        case Shape::HalfWidthKanaAtBound:
            return everyValueAtItsBound(Fields::HalfWidthKana);
        case Shape::HalfWidthKana59AtBound:
            return everyValueAtItsBound(Fields::HalfWidthKana59);
        case Shape::HalfWidthKana79AtBound:
            return everyValueAtItsBound(Fields::HalfWidthKana79);
        case Shape::MixedAtBound:
            return everyValueAtItsBound(Fields::Mixed);
        // Half-width katakana, whose characters take three times their bytes once read: what
        // folding the runs of blanks of a value costs weighs most against the decode there.
        case Shape::RunsOfBlanksAtBound:
            return everyValueAtItsBound(Fields::HalfWidthKana79, Blanks::RunsOfBlanks);
        case Shape::ColumnsAtBound:
            return everyValueAtItsBound(Fields::HalfWidthKana59, Blanks::Columns);
        case Shape::OneHalfWidthKanaAtBound:
            return everyValueAtItsBound(Fields::OneHalfWidthKana);
        case Shape::OneDigitAtBound:
            return everyValueAtItsBound(Fields::OneDigit);
        // The project's own complete file, far from the bound: what a user's file costs.
        case Shape::FullJwf:
            return fullJwf();
        // Runs of at least two blanks before every field, and fields of one half-width character
        // in columns: every field follows a run, whose blanks outnumber the field's bytes.
        case Shape::RunsOfTwoToFourAtBound:
            return everyValueAtItsBound(Fields::OneCharacter, Blanks::RunsOfTwoToFour);
        case Shape::HalfWidthColumnsAtBound:
            return everyValueAtItsBound(Fields::OneCharacter, Blanks::Columns);
        // Digits in columns: ASCII, which the decode takes fastest, and blanks nearly all of it.
        case Shape::DigitColumnsAtBound:
            return everyValueAtItsBound(Fields::Digits, Blanks::Columns);
        // The values of HalfWidthKanaAtBound as comment mode lays them out under the columns of
        // each template: its fields of one to three characters take a run of blanks before them.
        case Shape::WrittenIntoComment:
            return writtenInCommentMode(Shape::HalfWidthKanaAtBound, kSampleTemplate);
        case Shape::WrittenIntoLongComment:
            return writtenInCommentMode(Shape::HalfWidthKanaAtBound, kLongTemplate);
        // Half-width words, and mixed text, as comment mode lays them out.
        case Shape::Kana79WrittenIntoComment:
            return writtenInCommentMode(Shape::HalfWidthKana79AtBound, kSampleTemplate);
        case Shape::MixedWrittenIntoComment:
            return writtenInCommentMode(Shape::MixedAtBound, kSampleTemplate);
        // One comment line of kana, or of half-width katakana, before full.jwf, 16 MB in all: a
        // piece of the read as long as the line, whose text takes half as many bytes again as the
        // line, or three times as many.
        case Shape::KanaLine:
            return longCommentLineBeforeFullJwf("あいうえおかきくけこ");
        case Shape::HalfWidthKanaLine:
            return longCommentLineBeforeFullJwf("ｱｲｳｴｵｶｷｸｹｺ");
    }
    return {};
}

// The shapes, made once for the process in a folder of their own.
class ShapeFiles {
public:
    ShapeFiles() : dir_(fs::temp_directory_path() / ("pelko-bench-bound-" + std::to_string(std::random_device{}()))) {
        fs::create_directories(dir_);
    }
    ~ShapeFiles() {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    const fs::path& file(Shape s) {
        fs::path& p = files_[s];
        if (p.empty()) {
            p = dir_ / (std::string(shapeName(s)) + ".jwf");
            std::ofstream(p, std::ios::binary) << shapeBytes(s);
        }
        return p;
    }

private:
    fs::path dir_;
    std::map<Shape, fs::path> files_;
};

ShapeFiles& shapeFiles() {
    static ShapeFiles files;
    return files;
}

// A comment template that names every key of the catalogue, laid out as the sample file is: lines
// of explanation above each key's line, the marker lines of the keys placed after them, and
// values in aligned columns.
std::string commentTemplate(TemplateShape shape) {
    std::string text = "#\r\n# 環境設定ファイルの雛形\r\n#\r\n";
    for (int k = 0; k < pelko::kMajorItemCount; ++k)
        for (std::string_view key : pelko::majorItemKeys(k)) {
            const std::string name(key);
            text += "#\r\n# ◎ " + name + " の設定\r\n";
            for (int i = 0; i < shape.items; ++i) text += "#  ① 一つ目の項目  ② 二つ目の項目  ③ 三つ目の項目\r\n";
            if (key == "AutoSaveDir") text += "# 記述例「AutoSaveDir=C:\\JWW*50」\r\n";
            if (key == "OldVerSave") text += "# 一つ前のバージョンとなる\r\n";
            if (key == "JWW_USER") text += "#の操作に対しては何の意味も持たない。\r\n";
            text += name + " =  0 0  1  2  3  4  10  20\r\n";
        }
    std::size_t lines = 0;
    for (std::size_t at = 0; (at = text.find("\r\n", at)) != std::string::npos; at += 2) ++lines;
    if (lines != shape.lines) throw std::logic_error("the template has " + std::to_string(lines) + " lines");
    return platform::text::toCp932(text);
}

// A program folder with the comment template in its "ini" folder, and the main window, started
// without a file.
class Program {
public:
    explicit Program(TemplateShape templateShape = kSampleTemplate)
        : p_([&](bench::HeadlessProgram& p) {
              std::filesystem::create_directories(p.dir / "ini");
              const std::string tmpl = commentTemplate(templateShape);
              std::ofstream(p.dir / "ini" / "Sample.jwf", std::ios::binary) << tmpl;
              p.state.SampleJwfCrc = pelko::Crc32Bytes(tmpl);
              // The start-up question, and the read button's, are answered はい: the open dialog.
              p.backend.onModalAlways("A00_k", [](platform::Form& f) { static_cast<pelko::A00_k&>(f).Com[0].click(); });
              p.backend.openFileAnswers.push_back(std::nullopt);
          }) {}
    pelko::A00_MAIN& main() { return p_.main(); }

    // The read button with the file chosen in the open dialog.
    void read(const fs::path& file) {
        p_.backend.openFileAnswers.push_back(file.string());
        main().Cm読込.click();
    }
    bool readAndMeasure(const fs::path& file) {
        p_.backend.openFileAnswers.push_back(file.string());
        measured([&] { main().Cm読込.click(); });
        return !main().MSFlexGrid1.textMatrix(pelko::findKeyRow(main().MSFlexGrid1, "ZOOM"), pelko::kColRead).empty();
    }
    // After the value set, every key's value to write edited in its last character, so that no
    // comparison with the value the value set took over ends before the value's end.
    void editEveryKey() {
        platform::FlexGrid& grid = main().MSFlexGrid1;
        for (int r = 1; r < grid.rows(); ++r) {
            std::string value = grid.textMatrix(r, pelko::kColWrite);
            if (value.empty() || pelko::isHeaderRow(grid, r)) continue;
            char& edited = static_cast<unsigned char>(value.back()) < 0x80 ? value.back() : value.front();
            edited = edited == '1' ? '2' : '1';
            grid.setTextMatrix(r, pelko::kColWrite, value);
        }
    }
    // Every value to write `chars` characters shorter, the last ones cut; a glyph key's value at
    // most two thirds of the bound, since its line sets each field in a cell of three characters:
    // fields of one character and their blanks are laid out half again as wide.
    void shortenEveryValue(std::size_t chars) {
        platform::FlexGrid& grid = main().MSFlexGrid1;
        for (int r = 1; r < grid.rows(); ++r) {
            const std::string& value = grid.textMatrix(r, pelko::kColWrite);
            if (value.empty() || pelko::isHeaderRow(grid, r)) continue;
            const std::size_t n = platform::text::charCount(value);
            std::size_t kept = n > chars ? n - chars : 0;
            if (grid.textMatrix(r, pelko::kColKey).starts_with("R_CROSS_ST"))
                kept = std::min(kept, pelko::kMaxJwfValueChars * 2 / 3);
            grid.setTextMatrix(r, pelko::kColWrite, platform::text::charLeft(value, kept));
        }
    }
    // The read button over those edits, its question answered はい, the file chosen in the open
    // dialog; true when the file was read.
    bool readOverEditsAndMeasure(const fs::path& file) {
        p_.backend.messages.clear();
        p_.backend.messageAnswers = {platform::MsgResult::Yes};
        p_.backend.openFileAnswers.push_back(file.string());
        measured([&] { main().Cm読込.click(); });
        const bool asked = !p_.backend.messages.empty() && p_.backend.messages[0].title == "読込の確認";
        platform::FlexGrid& grid = main().MSFlexGrid1;
        return asked && grid.textMatrix(pelko::findKeyRow(grid, "ZOOM"), pelko::kColWrite).empty();
    }
    // The read button over those edits, its question answered いいえ: the question alone; true when
    // it was asked and nothing was read.
    bool questionOverEditsAndMeasure() {
        p_.backend.messages.clear();
        p_.backend.messageAnswers = {platform::MsgResult::No};
        measured([&] { main().Cm読込.click(); });
        const bool asked = !p_.backend.messages.empty() && p_.backend.messages[0].title == "読込の確認";
        platform::FlexGrid& grid = main().MSFlexGrid1;
        return asked && !grid.textMatrix(pelko::findKeyRow(grid, "ZOOM"), pelko::kColWrite).empty();
    }
    // 値セット once more over the same read values.
    void valueSet(bool measure) {
        main().Cm値セット.setEnabled(true);
        if (measure) measured([&] { main().Cm値セット.click(); });
        else main().Cm値セット.click();
    }
    // The write window opened from the main window, "pelko.jwf" chosen (not the file read), and
    // 書出開始 clicked; true when the file was written. Measured, unless the bytes written are
    // wanted (`written`).
    bool write(bool commentMode, std::string* written = nullptr) {
        const fs::path target = p_.dir / "pelko.jwf";
        std::error_code ec;
        fs::remove(target, ec);
        p_.backend.onModal("A00_WRIT", [&](platform::Form& f) {
            auto& w = static_cast<pelko::A00_WRIT&>(f);
            w.Op0.setValue(true);
            w.Chs.setValue(commentMode ? 1 : 0);
            if (written) w.Cm書出.click();
            else measured([&] { w.Cm書出.click(); });
        });
        main().Cm書出.click();
        if (written && fs::exists(target)) *written = fileBytes(target);
        // Gone again, so that the next read button finds no "pelko.jwf" to offer.
        return fs::remove(target, ec);
    }

private:
    bench::HeadlessProgram p_;
};

// ---- The benchmarks

void decodeOnce(benchmark::State& s, Shape shape) {
    const std::string bytes = fileBytes(shapeFiles().file(shape));
    std::vector<UChar> utf16(bytes.size() + 1);
    UErrorCode status = U_ZERO_ERROR;
    UConverter* cnv = ucnv_open("windows-31j", &status);
    for (auto _ : s) {
        measured([&] {
            status = U_ZERO_ERROR;
            ucnv_resetToUnicode(cnv);
            benchmark::DoNotOptimize(ucnv_toUChars(cnv, utf16.data(), static_cast<int32_t>(utf16.size()), bytes.data(),
                                                   static_cast<int32_t>(bytes.size()), &status));
        });
    }
    ucnv_close(cnv);
    s.counters["bytes"] = static_cast<double>(bytes.size());
}

void read(benchmark::State& s, Shape shape) {
    const fs::path& file = shapeFiles().file(shape);
    Program program;
    for (auto _ : s)
        if (!program.readAndMeasure(file)) s.SkipWithError("the file was not read");
}

// The read button over every key edited after the value set, its question answered はい. The
// question compares every value to write with what the value set took over, and the read then
// empties them. On ValuesAtBound it counts 0.64 times the instructions of one decode of the file
// (bench/callgrind_ratios), the read over no edits 0.63: the comparison walks each value once,
// counting its fields only as far as a completion needs; making each taken-over value to
// compare, as the question did first, counted 2.31.
void readOverEdits(benchmark::State& s, Shape shape) {
    const fs::path& file = shapeFiles().file(shape);
    Program program;
    for (auto _ : s) {
        s.PauseTiming();
        program.read(file);
        program.valueSet(false);
        program.editEveryKey();
        s.ResumeTiming();
        if (!program.readOverEditsAndMeasure(file)) s.SkipWithError("the read did not ask, or kept values to write");
    }
}

// The question of readOverEdits alone, answered いいえ.
void readQuestion(benchmark::State& s, Shape shape) {
    Program program;
    program.read(shapeFiles().file(shape));
    program.valueSet(false);
    program.editEveryKey();
    for (auto _ : s)
        if (!program.questionOverEditsAndMeasure()) s.SkipWithError("the read did not ask, or read");
}

void valueSet(benchmark::State& s, Shape shape) {
    Program program;
    program.read(shapeFiles().file(shape));
    for (auto _ : s) program.valueSet(true);
}

// The template's columns (24 characters in all) lay a value out wider by blanks alone, and a run of
// blanks counts as one: comment mode writes each value at its bound whole (a glyph key's within two
// thirds of it), in a line longer than the bound, whose blanks after blanks the write's check of
// each line and a read of the file count. Until the figures of the runs of blanks below, every
// value of the comment writes was 24 characters shorter, which kept their lines within the bound.
constexpr std::size_t kCommentWriteShorterBy = 0;

void write(benchmark::State& s, Shape shape, bool commentMode, TemplateShape templateShape = kSampleTemplate) {
    Program program(templateShape);
    program.read(shapeFiles().file(shape));
    program.valueSet(false);
    if (commentMode) program.shortenEveryValue(kCommentWriteShorterBy);
    for (auto _ : s)
        if (!program.write(commentMode)) s.SkipWithError("the file was not written");
}

std::string writtenInCommentMode(Shape from, TemplateShape templateShape) {
    Program program(templateShape);
    program.read(shapeFiles().file(from));
    program.valueSet(false);
    program.shortenEveryValue(kCommentWriteShorterBy);
    std::string written;
    if (!program.write(true, &written)) throw std::runtime_error(std::string("comment mode did not write ") + shapeName(from));
    return written;
}

// ---- The first read of a file in a process, in time and in memory, beside iconv(3)

// What one first read cost: its time, the pages it touched for the first time (minor faults), and
// the process's peak memory before and after it.
struct FirstReadCost {
    double ms = 0;
    double minorFaults = 0;
    double peakBeforeMB = 0;
    double peakAfterMB = 0;
};

// The process's peak memory so far in megabytes: VmHWM of /proc/self/status, the peak of this
// program's memory alone (getrusage's ru_maxrss holds that of the process before an exec as well).
double peakMegabytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmHWM:")) return std::atof(line.c_str() + 6) / 1024;  // in kilobytes
    return 0;
}

struct Usage {
    std::chrono::steady_clock::time_point at;
    long minorFaults;
    double peakMB;
};
Usage usageNow() {
    rusage used{};
    getrusage(RUSAGE_SELF, &used);
    const double peak = peakMegabytes();
    return {std::chrono::steady_clock::now(), used.ru_minflt, peak};
}
FirstReadCost costBetween(const Usage& before, const Usage& after) {
    return {std::chrono::duration<double, std::milli>(after.at - before.at).count(),
            static_cast<double>(after.minorFaults - before.minorFaults), before.peakMB, after.peakMB};
}

// How a child process measures: what it does (kChildKind: "read" or "iconv"), on which file
// (kChildFile), and the descriptor its figures go to (kChildFd).
constexpr const char* kChildKind = "PELKO_BENCH_FIRST_READ";
constexpr const char* kChildFile = "PELKO_BENCH_FIRST_READ_FILE";
constexpr const char* kChildFd = "PELKO_BENCH_FIRST_READ_FD";
constexpr const char* kChildBenchmark = "BM_BoundFirstReadChild";

// Runs this benchmark program again, as a new process that does nothing but kChildBenchmark, which
// measures the read or the decode (`kind`) of the file as the first of its kind in the process,
// on memory it has not touched, and returns its figures.
FirstReadCost inChildProcess(const char* kind, const fs::path& file) {
    int fds[2];
    if (pipe(fds) != 0) throw std::runtime_error("pipe");
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        setenv(kChildKind, kind, 1);
        setenv(kChildFile, file.c_str(), 1);
        setenv(kChildFd, std::to_string(fds[1]).c_str(), 1);
        if (const int null = open("/dev/null", O_WRONLY); null >= 0) dup2(null, STDOUT_FILENO);
        const std::string filter = std::string("--benchmark_filter=^") + kChildBenchmark + "/";
        execl("/proc/self/exe", "pelko_bench", filter.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    FirstReadCost cost;
    const bool got = ::read(fds[0], &cost, sizeof cost) == static_cast<ssize_t>(sizeof cost);
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!got || !WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error("the measuring child failed");
    return cost;
}

// The file read as a program reads it from the disk cache and decoded from code page 932 to UTF-8
// by iconv(3) into memory of its own: the yardstick of a first read.
FirstReadCost iconvFirstDecode(const fs::path& file) {
    const Usage before = usageNow();
    const int fd = open(file.c_str(), O_RDONLY);
    const std::size_t size = fs::file_size(file);
    char* const bytes = static_cast<char*>(std::malloc(size));
    std::size_t have = 0;
    for (ssize_t n; have < size && (n = ::read(fd, bytes + have, size - have)) > 0;) have += static_cast<std::size_t>(n);
    close(fd);
    const std::size_t room = 3 * size;  // no character takes more than three times its bytes in UTF-8
    char* const text = static_cast<char*>(std::malloc(room));
    iconv_t cd = iconv_open("UTF-8", "CP932");
    char* in = bytes;
    char* out = text;
    std::size_t inLeft = have, outLeft = room;
    const bool decoded = iconv(cd, &in, &inLeft, &out, &outLeft) != static_cast<std::size_t>(-1);
    iconv_close(cd);
    benchmark::DoNotOptimize(text);
    const Usage after = usageNow();
    std::free(text);
    std::free(bytes);
    if (!decoded || have != size)
        throw std::runtime_error("iconv did not decode the file: " + std::string(std::strerror(errno)) + " at " +
                                 std::to_string(have - inLeft) + " of " + std::to_string(size));
    return costBetween(before, after);
}

// The read button with the file chosen, the program started before (not measured).
FirstReadCost programFirstRead(const fs::path& file) {
    Program program;
    const Usage before = usageNow();
    if (!program.readAndMeasure(file)) throw std::runtime_error("the file was not read");
    return costBetween(before, usageNow());
}

// The file dropped on the grid of the main window of the Qt backend (offscreen), shown and drawn
// before (not measured), and the window drawn again after the read.
FirstReadCost qtFirstRead(const fs::path& file) {
    useOffscreenApplication();
    ShownMainWindow shown;
    benchmark::DoNotOptimize(shown.window()->grab());
    const Usage before = usageNow();
    shown.main().MSFlexGrid1.dropFiles({file.string()});
    benchmark::DoNotOptimize(shown.window()->grab());
    const Usage after = usageNow();
    const platform::FlexGrid& grid = shown.main().MSFlexGrid1;
    if (grid.textMatrix(pelko::findKeyRow(grid, "ZOOM"), pelko::kColRead).empty())
        throw std::runtime_error("the file was not read");
    return costBetween(before, after);
}

// BM_BoundFirstRead/<shape>: in pairs of fresh processes (PELKO_BENCH_PAIRS, 9), the read of the
// file by the read button and iconv's decode of it, each the first in its process: the medians of
// their times, of their minor faults and of the peak memory before and after, and the median of the
// ratio of the times within each pair (read_per_iconv), which a changing load sways least.
void firstRead(benchmark::State& s, Shape shape) {
    const fs::path& file = shapeFiles().file(shape);
    const char* pairsSet = std::getenv("PELKO_BENCH_PAIRS");
    const int pairs = pairsSet ? std::max(1, std::atoi(pairsSet)) : 9;
    std::map<std::string, std::vector<double>> figures;
    for (auto _ : s)
        for (int i = 0; i < pairs; ++i) {
            const FirstReadCost d = inChildProcess("iconv", file);
            figures["iconv_ms"].push_back(d.ms);
            figures["iconv_minflt"].push_back(d.minorFaults);
            figures["iconv_peak_after_MB"].push_back(d.peakAfterMB);
            for (const std::string kind : {"read", "qt_read"}) {
                const FirstReadCost r = inChildProcess(kind.c_str(), file);
                figures[kind + "_per_iconv"].push_back(r.ms / d.ms);
                figures[kind + "_ms"].push_back(r.ms);
                figures[kind + "_minflt"].push_back(r.minorFaults);
                figures[kind + "_peak_before_MB"].push_back(r.peakBeforeMB);
                figures[kind + "_peak_after_MB"].push_back(r.peakAfterMB);
            }
        }
    for (const auto& [name, values] : figures) s.counters[name] = median(values);
}

// The child's part: registered only in a child process, which runs it alone.
void firstReadInChild(benchmark::State& s) {
    const std::string kind = std::getenv(kChildKind);
    const fs::path file = std::getenv(kChildFile);
    const int fd = std::atoi(std::getenv(kChildFd));
    for (auto _ : s) {
        const FirstReadCost cost = kind == "read"      ? programFirstRead(file)
                                   : kind == "qt_read" ? qtFirstRead(file)
                                                       : iconvFirstDecode(file);
        const bool written = ::write(fd, &cost, sizeof cost) == static_cast<ssize_t>(sizeof cost);
        _exit(written ? 0 : 1);  // no more of the benchmark program
    }
}

const bool kFirstReadRegistered = [] {
    if (std::getenv(kChildKind)) {
        benchmark::RegisterBenchmark(kChildBenchmark, firstReadInChild)->Iterations(1);
        return true;
    }
    for (Shape shape : {Shape::KanaAtBound, Shape::HalfWidthKana79AtBound, Shape::KanaLine, Shape::HalfWidthKanaLine})
        benchmark::RegisterBenchmark(("BM_BoundFirstRead/" + std::string(shapeName(shape))).c_str(),
                                     [shape](benchmark::State& s) { firstRead(s, shape); })
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    return true;
}();

// BM_Bound/<action>/<shape>; the action Decode is the yardstick of the others.
const bool kRegistered = [] {
    for (Shape shape : kShapes) {
        const std::string tail = std::string("/") + shapeName(shape);
        auto reg = [&](const char* action, auto fn) {
            benchmark::RegisterBenchmark(("BM_Bound/" + std::string(action) + tail).c_str(), fn)
                ->Unit(benchmark::kMillisecond);
        };
        reg("Decode", [shape](benchmark::State& s) { decodeOnce(s, shape); });
        reg("Read", [shape](benchmark::State& s) { read(s, shape); });
        reg("ReadOverEdits", [shape](benchmark::State& s) { readOverEdits(s, shape); });
        reg("ReadQuestion", [shape](benchmark::State& s) { readQuestion(s, shape); });
        reg("ValueSet", [shape](benchmark::State& s) { valueSet(s, shape); });
        reg("WritePlain", [shape](benchmark::State& s) { write(s, shape, false); });
        reg("WriteComment", [shape](benchmark::State& s) { write(s, shape, true); });
        reg("WriteLongComment", [shape](benchmark::State& s) { write(s, shape, true, kLongTemplate); });
    }
    return true;
}();

}  // namespace
