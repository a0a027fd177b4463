#include "jwf/key_text.h"

#include <cmath>
#include <cstdint>
#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

#include "platform/text/byte_scan.h"
#include "platform/text/cp932.h"
#include "platform/text/number.h"

namespace pelko {

namespace text = platform::text;

FieldCutter::FieldCutter(std::string text, char separator)
    : text_(std::move(text)), end_(text_.size()), separator_(separator) {}

std::size_t FieldCutter::nextSeparator() const {
    const std::size_t at = text_.find(separator_, begin_);
    return at < end_ ? at : std::string::npos;
}

bool FieldCutter::lastField() const { return nextSeparator() == std::string::npos; }

std::string_view FieldCutter::rest() const { return std::string_view(text_).substr(begin_, end_ - begin_); }

std::string FieldCutter::next() {
    if (ended_) return {};
    const std::size_t at = nextSeparator();
    if (at == std::string::npos) return takeRest();
    std::string field = text_.substr(begin_, at - begin_);
    // The rest loses its blanks at both ends.
    begin_ = at + 1;
    while (begin_ < end_ && text_[begin_] == ' ') ++begin_;
    while (end_ > begin_ && text_[end_ - 1] == ' ') --end_;
    return field;
}

std::string FieldCutter::takeRest() {
    ended_ = true;
    std::string field(rest());
    begin_ = end_;
    return field;
}

std::string trimBlanks(std::string_view t) { return std::string(trimmedBlanks(t)); }

std::string_view trimmedBlanks(std::string_view t) {
    const std::size_t first = t.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const std::size_t last = t.find_last_not_of(' ');
    return t.substr(first, last - first + 1);
}

std::string trimLeadingBlanks(std::string_view t) {
    const std::size_t first = t.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string() : std::string(t.substr(first));
}

std::vector<std::string> valueFields(std::string_view text) {
    std::vector<std::string> fields;
    const std::string trimmed = trimBlanks(text);
    if (trimmed.empty()) return fields;
    FieldCutter cut(trimmed);
    while (!cut.atEnd()) fields.push_back(cut.next());
    return fields;
}

std::size_t valueFieldCount(std::string_view text) {
    // A field begins at every character that is no blank and follows a blank or the start.
    std::size_t count = 0;
    bool blank = true;
    for (char c : text) {
        if (blank && c != ' ') ++count;
        blank = c == ' ';
    }
    return count;
}

namespace {

constexpr platform::text::Bytes16 kSixteenBlanks = platform::text::sixteenOf(' ');

// Whether a blank follows a blank somewhere in the text, looked for sixteen bytes at a time: each
// block beside the block one byte on.
bool holdsTwoBlanks(std::string_view text) {
    using namespace platform::text;
    std::size_t at = 0;
    for (; at + 17 <= text.size(); at += 16)
        if (anyLaneSet((sixteenBytes(text.data() + at) == kSixteenBlanks) &
                       (sixteenBytes(text.data() + at + 1) == kSixteenBlanks)))
            return true;
    for (; at + 1 < text.size(); ++at)
        if (text[at] == ' ' && text[at + 1] == ' ') return true;
    return false;
}

// Folds in[from, n) into out, leaving out every blank that follows a blank; the text begins and
// ends in a byte that is no blank, so that a blank has a byte before it. Returns the end of what
// it wrote.
char* foldBytes(const char* in, std::size_t from, std::size_t n, char* out) {
    for (std::size_t at = from; at < n; ++at)
        if (in[at] != ' ' || in[at - 1] != ' ') *out++ = in[at];
    return out;
}

// Folds sixteen bytes at a time with the basic instructions of x86-64: a block without two blanks
// side by side goes whole, one with them up to the first blank of the run, whose other blanks are
// passed over. Each run costs a round of the loop: fast where runs are far apart.
char* foldRunByRun(const char* in, std::size_t n, char* o) {
    using namespace platform::text;
    std::size_t at = 0;
    while (at + 17 <= n) {
        const Bytes16 block = sixteenBytes(in + at);
        const auto runs = (block == kSixteenBlanks) & (sixteenBytes(in + at + 1) == kSixteenBlanks);
        std::memcpy(o, &block, 16);
        if (!anyLaneSet(runs)) {
            o += 16;
            at += 16;
            continue;
        }
        const std::size_t first = firstLaneSet(runs);
        o += first + 1;
        at += first + 2;
        while (in[at] == ' ') ++at;  // the text ends in a byte that is no blank
    }
    return foldBytes(in, at, n, o);
}

#if defined(__x86_64__) || defined(__i386__)
// For each set of kept lanes of eight bytes (bit i for lane i), the lanes in order, packed to
// the front, and how many there are: what the byte shuffle of SSSE3 packs a half block with.
struct PackTable {
    std::uint64_t lanes[256];
    unsigned char count[256];
};
constexpr PackTable makePackTable() {
    PackTable t{};
    for (unsigned kept = 0; kept < 256; ++kept) {
        unsigned n = 0;
        std::uint64_t lanes = 0;
        for (unsigned lane = 0; lane < 8; ++lane)
            if (kept & (1u << lane)) lanes |= std::uint64_t{lane} << (8 * n++);
        t.lanes[kept] = lanes;
        t.count[kept] = static_cast<unsigned char>(n);
    }
    return t;
}
constexpr PackTable kPack = makePackTable();

// Folds sixteen bytes at a time, every run of the block at once: the lanes to keep (no blank after
// a blank) packed together by a byte shuffle, half a block at a time. Its cost does not grow with
// the runs, which in values laid out in columns come every few bytes.
__attribute__((target("ssse3"))) char* foldBlockByBlock(const char* in, std::size_t n, char* o) {
    const __m128i blank = _mm_set1_epi8(' ');
    // The first byte is no blank; each block after it is read beside the bytes one before.
    std::size_t at = 1;
    *o++ = in[0];
    for (; at + 16 <= n; at += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + at));
        const __m128i before = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + at - 1));
        const unsigned left = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(block, blank), _mm_cmpeq_epi8(before, blank))));
        if (left == 0) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(o), block);
            o += 16;
            continue;
        }
        const unsigned low = ~left & 0xFF, high = (~left >> 8) & 0xFF;
        const __m128i lanes = _mm_set_epi64x(static_cast<long long>(kPack.lanes[high] + 0x0808080808080808ull),
                                             static_cast<long long>(kPack.lanes[low]));
        const __m128i packed = _mm_shuffle_epi8(block, lanes);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(o), packed);
        o += kPack.count[low];
        _mm_storel_epi64(reinterpret_cast<__m128i*>(o), _mm_unpackhi_epi64(packed, packed));
        o += kPack.count[high];
    }
    return foldBytes(in, at, n, o);
}

bool hasSsse3() {
    static const bool has = __builtin_cpu_supports("ssse3");
    return has;
}
#endif

}  // namespace

std::string singleBlanks(std::string_view text) {
    text = trimmedBlanks(text);
    if (!holdsTwoBlanks(text)) return std::string(text);
    // Every blank that follows a blank is left out, folded into a buffer of the thread's that
    // keeps its room (a block longer than the text, which the fold never outgrows): only the
    // folded bytes are copied into the string returned, which values laid out in columns make a
    // fraction of the text.
    thread_local std::unique_ptr<char[]> buffer;
    thread_local std::size_t room = 0;
    if (room < text.size() + 16) {
        room = std::max(text.size() + 16, room * 2);
        buffer.reset(new char[room]);
    }
#if defined(__x86_64__) || defined(__i386__)
    char* const end = hasSsse3() ? foldBlockByBlock(text.data(), text.size(), buffer.get())
                                 : foldRunByRun(text.data(), text.size(), buffer.get());
#else
    char* const end = foldRunByRun(text.data(), text.size(), buffer.get());
#endif
    return std::string(buffer.get(), end);
}

std::string joinFields(std::initializer_list<std::string> fields) {
    return joinFields(std::vector<std::string>(fields));
}

std::string joinFields(const std::vector<std::string>& fields) {
    std::string out;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) out += ' ';
        out += fields[i];
    }
    return out;
}

short fieldNumber(std::string_view field) { return text::int16FromText(field); }

std::optional<long> captionNumber(std::string_view t) {
    try {
        const double v = text::roundHalfEven(text::leadingNumber(t));
        if (!std::isfinite(v) || std::fabs(v) > 2e9) return std::nullopt;
        return static_cast<long>(v);
    } catch (const text::Overflow&) {
        return std::nullopt;
    }
}

std::string zeroPadded(std::string_view t, int digits) {
    if (!text::numericValue(t)) return std::string(t);
    const std::string formatted = text::formatFixed(t, 0);
    const bool negative = formatted.front() == '-';
    std::string number = negative ? formatted.substr(1) : formatted;
    if (static_cast<int>(number.size()) < digits)
        number.insert(0, static_cast<std::size_t>(digits) - number.size(), '0');
    return negative ? "-" + number : number;
}

int hexDigit(std::string_view ch) {
    if (ch.size() != 1) return 0;
    const char c = ch[0];
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return 0;
}

std::string hexDigitText(int value) { return std::string(1, "0123456789ABCDEF"[value & 15]); }

std::string firstChar(std::string_view caption) { return text::charLeft(caption, 1); }

bool allDigits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

std::vector<std::optional<std::string>> unpackDigits(std::string_view token, int width) {
    std::vector<std::optional<std::string>> digits(static_cast<std::size_t>(width));
    const int n = static_cast<int>(text::charCount(token));
    if (n < 1 || n > width) return digits;
    for (int i = 0; i < n; ++i)
        digits[static_cast<std::size_t>(width - n + i)] = text::charMid(token, static_cast<std::size_t>(i) + 1, 1);
    return digits;
}

SignedField splitSign(std::string_view field) {
    if (!field.empty() && field.front() == '-') return {true, std::string(field.substr(1))};
    return {false, std::string(field)};
}

}  // namespace pelko
