#include "platform/text/cp932.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>
#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>

#include "platform/text/byte_scan.h"

namespace platform::text {
namespace {

struct ConverterCloser {
    void operator()(UConverter* c) const { ucnv_close(c); }
};
using Converter = std::unique_ptr<UConverter, ConverterCloser>;

Converter openCp932() {
    UErrorCode status = U_ZERO_ERROR;
    Converter cnv(ucnv_open("windows-31j", &status));
    if (U_FAILURE(status) || !cnv)
        throw std::runtime_error("ICU converter windows-31j is not available");
    return cnv;
}

// An encoder that refuses unmappable characters instead of writing a
// substitute byte.
Converter openEncoder() {
    Converter cnv = openCp932();
    UErrorCode status = U_ZERO_ERROR;
    ucnv_setFromUCallBack(cnv.get(), UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr,
                          nullptr, &status);
    if (U_FAILURE(status)) throw std::runtime_error("cannot set the cp932 encoder callback");
    return cnv;
}

// nextChar of anything but ASCII and a well-formed character of three bytes.
[[gnu::noinline]] UChar32 nextCharAsIcuReadsIt(std::string_view s, std::size_t& pos) {
    int32_t i = static_cast<int32_t>(pos);
    UChar32 c;
    U8_NEXT(reinterpret_cast<const uint8_t*>(s.data()), i, static_cast<int32_t>(s.size()), c);
    pos = static_cast<std::size_t>(i);
    return c;
}

// Reads the code point at s[pos] and advances pos. Ill-formed UTF-8 gives -1 and still advances,
// so every byte belongs to exactly one character, as ICU reads it. ASCII and the characters of
// three bytes (every Japanese one) are read here.
[[gnu::always_inline]] inline UChar32 nextChar(std::string_view s, std::size_t& pos) {
    const auto* p = reinterpret_cast<const uint8_t*>(s.data());
    const uint8_t b = p[pos];
    if (b < 0x80) {
        ++pos;
        return b;
    }
    // E0 and ED have a narrower second byte (no overlong forms, no surrogates): left to ICU.
    if (b >= 0xE1 && b <= 0xEF && b != 0xED && pos + 2 < s.size() && (p[pos + 1] & 0xC0) == 0x80 &&
        (p[pos + 2] & 0xC0) == 0x80) {
        const UChar32 c = ((b & 0x0F) << 12) | ((p[pos + 1] & 0x3F) << 6) | (p[pos + 2] & 0x3F);
        pos += 3;
        return c;
    }
    return nextCharAsIcuReadsIt(s, pos);
}

// Well-formed UTF-8 as a state machine over classes of bytes, for counting characters fast: a
// character ends at every return to kStart. Ill-formed text ends in kIllFormed and is counted as
// nextChar reads it.
enum Utf8State : std::uint8_t { kStart, kOneMore, kTwoMore, kAfterE0, kAfterED, kAfterF0, kThreeMore, kAfterF4, kIllFormed };
enum Utf8Class : std::uint8_t { kAscii, kCont80, kCont90, kContA0, kNoLead, kLead2, kLeadE0, kLead3, kLeadED, kLeadF0, kLead4, kLeadF4 };
constexpr auto kUtf8Classes = [] {
    std::array<std::uint8_t, 256> c{};
    for (int b = 0; b < 256; ++b) {
        c[static_cast<std::size_t>(b)] = b < 0x80   ? kAscii
                                         : b < 0x90 ? kCont80
                                         : b < 0xA0 ? kCont90
                                         : b < 0xC0 ? kContA0
                                         : b < 0xC2 ? kNoLead
                                         : b < 0xE0 ? kLead2
                                         : b == 0xE0 ? kLeadE0
                                         : b == 0xED ? kLeadED
                                         : b < 0xF0 ? kLead3
                                         : b == 0xF0 ? kLeadF0
                                         : b < 0xF4 ? kLead4
                                         : b == 0xF4 ? kLeadF4
                                                     : kNoLead;
    }
    return c;
}();
constexpr auto kUtf8Next = [] {
    std::array<std::array<std::uint8_t, 12>, 9> t{};
    for (auto& row : t) row.fill(kIllFormed);
    t[kStart][kAscii] = kStart;
    t[kStart][kLead2] = kOneMore;
    t[kStart][kLead3] = kTwoMore;
    t[kStart][kLeadE0] = kAfterE0;
    t[kStart][kLeadED] = kAfterED;
    t[kStart][kLeadF0] = kAfterF0;
    t[kStart][kLead4] = kThreeMore;
    t[kStart][kLeadF4] = kAfterF4;
    for (std::uint8_t cont : {kCont80, kCont90, kContA0}) {
        t[kOneMore][cont] = kStart;
        t[kTwoMore][cont] = kOneMore;
        t[kThreeMore][cont] = kTwoMore;
    }
    t[kAfterE0][kContA0] = kOneMore;
    t[kAfterED][kCont80] = t[kAfterED][kCont90] = kOneMore;
    t[kAfterF0][kCont90] = t[kAfterF0][kContA0] = kTwoMore;
    t[kAfterF4][kCont80] = kTwoMore;
    return t;
}();

// Byte offset of the character with 0-based index n (s.size() when the text
// has n characters or fewer).
std::size_t byteOffsetOfChar(std::string_view s, std::size_t n) {
    std::size_t pos = 0;
    for (std::size_t k = 0; k < n && pos < s.size(); ++k) nextChar(s, pos);
    return pos;
}

// Characters that input methods on Linux give where code page 932 has a form of its own
// (the wave dash, the double bar, the minus sign and the cent, pound and not signs of JIS):
// written as that form, as a user typing them on a Windows desktop would have got it.
constexpr std::pair<UChar32, UChar32> kUnicodeToCp932Form[] = {
    {0x00A2, 0xFFE0}, {0x00A3, 0xFFE1}, {0x00AC, 0xFFE2},
    {0x2016, 0x2225}, {0x2212, 0xFF0D}, {0x301C, 0xFF5E},
};

UChar32 cp932Form(UChar32 c) {
    for (auto [from, to] : kUnicodeToCp932Form)
        if (c == from) return to;
    return c;
}

// Writes a text of unknown length straight into the end of a string, through a pointer: the
// string is made longer a step of the text at a time (making room fills it, so a step costs no
// more than what is written into it) and cut to what was written at the end. No byte goes through
// a buffer of its own first.
class StringWriter {
public:
    // `expected`: how many bytes the text most likely takes, reserved at once.
    StringWriter(std::string& out, std::size_t expected) : out_(out), used_(out.size()) { out_.reserve(used_ + expected); }
    ~StringWriter() { out_.resize(used_); }
    StringWriter(const StringWriter&) = delete;
    StringWriter& operator=(const StringWriter&) = delete;
    // Room for at least n more bytes, written through the pointer and then kept by took(n).
    char* room(std::size_t n) {
        if (out_.size() - used_ < n) out_.resize(used_ + n);
        return out_.data() + used_;
    }
    void took(std::size_t n) { used_ += n; }
    void add(std::string_view bytes) {
        std::memcpy(room(bytes.size()), bytes.data(), bytes.size());
        took(bytes.size());
    }

private:
    std::string& out_;
    std::size_t used_;
};

// How many bytes in the converters take at a time, each step with room made for its worst case.
constexpr std::size_t kConvertStep = 512;

constexpr std::uint64_t kHighBits = 0x8080808080808080ull;

// What code page 932 makes of a character, as ICU encodes it alone: its bytes, or none.
struct Encoded {
    char bytes[2] = {};
    std::uint8_t length = 0;  // 0: the code page has no bytes for it
};

// Asks ICU for the bytes of one code point (in its code page 932 form).
Encoded encodeThroughIcu(UConverter* cnv, UChar32 c) {
    c = cp932Form(c);
    UChar units[2];
    int32_t n = 0;
    U16_APPEND_UNSAFE(units, n, c);
    char bytes[8];
    UErrorCode status = U_ZERO_ERROR;
    ucnv_resetFromUnicode(cnv);
    const int32_t len = ucnv_fromUChars(cnv, bytes, sizeof bytes, units, n, &status);
    Encoded e;
    if (U_FAILURE(status) || len <= 0 || len > 2) return e;
    std::memcpy(e.bytes, bytes, static_cast<std::size_t>(len));
    e.length = static_cast<std::uint8_t>(len);
    return e;
}

// ICU's answer for every character of the Basic Multilingual Plane met so far (code page 932 holds
// none beyond it), kept for the whole run: a long text of few distinct characters asks ICU once
// per character, not once per occurrence. An entry is 0 until asked, then kAsked with the length
// and the bytes; the entries are atomic, so that a text encoded on another thread reads them safely.
class EncodeMemo {
public:
    static constexpr std::uint32_t kAsked = 1u << 24;
    // The entry of a character of the Basic Multilingual Plane: its length in bits 16 and 17 (0
    // when the code page has no bytes for it or ICU was not asked yet), its first byte in bits 0
    // to 7 and its second in bits 8 to 15.
    std::uint32_t entry(UChar32 c) const { return table_[static_cast<std::size_t>(c)].load(std::memory_order_relaxed); }
    bool lookUp(UChar32 c, Encoded& e) const {
        if (c < 0 || c > 0xFFFF) return false;
        const std::uint32_t v = entry(c);
        if (!(v & kAsked)) return false;
        e.length = static_cast<std::uint8_t>((v >> 16) & 0xFF);
        e.bytes[0] = static_cast<char>(v & 0xFF);
        e.bytes[1] = static_cast<char>((v >> 8) & 0xFF);
        return true;
    }
    void keep(UChar32 c, const Encoded& e) {
        if (c < 0 || c > 0xFFFF) return;
        const std::uint32_t v = kAsked | (std::uint32_t{e.length} << 16) |
                                (std::uint32_t{static_cast<unsigned char>(e.bytes[1])} << 8) |
                                static_cast<unsigned char>(e.bytes[0]);
        table_[static_cast<std::size_t>(c)].store(v, std::memory_order_relaxed);
    }

private:
    std::atomic<std::uint32_t> table_[0x10000] = {};
};

EncodeMemo& encodeMemo() {
    static EncodeMemo memo;
    return memo;
}

// Encodes characters one at a time, opening ICU's encoder only for a character it has not met.
class CharEncoder {
public:
    Encoded encode(UChar32 c) {
        Encoded e;
        if (c < 0) return e;
        if (c < 0x80) {  // ASCII is mapped one to one, 0x5C and 0x7E included
            e.bytes[0] = static_cast<char>(c);
            e.length = 1;
            return e;
        }
        // Half-width katakana, one byte each, are never asked of ICU nor kept in the memo.
        if (c >= 0xFF61 && c <= 0xFF9F) {
            e.bytes[0] = static_cast<char>(0xA1 + (c - 0xFF61));
            e.length = 1;
            return e;
        }
        if (encodeMemo().lookUp(c, e)) return e;
        if (!cnv_) cnv_ = openEncoder();
        e = encodeThroughIcu(cnv_.get(), c);
        encodeMemo().keep(c, e);
        return e;
    }

private:
    Converter cnv_;
};

std::string charAsUtf8(std::string_view s, std::size_t begin, std::size_t end) {
    return std::string(s.substr(begin, end - begin));
}

void markInvalidAndSubstitute(const void* context, UConverterToUnicodeArgs* args,
                              const char*, int32_t, UConverterCallbackReason reason,
                              UErrorCode* err) {
    if (reason > UCNV_IRREGULAR) return;  // reset, close, clone: nothing to do
    *static_cast<bool*>(const_cast<void*>(context)) = true;
    *err = U_ZERO_ERROR;
    const UChar replacement = 0xFFFD;
    ucnv_cbToUWriteUChars(args, &replacement, 1, 0, err);
}

constexpr bool isLeadByte(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }
constexpr bool isTrailByte(unsigned char b) { return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC); }

// The two tests above for every byte, looked up.
constexpr std::uint8_t kLead = 1, kTrail = 2;
constexpr auto kByteKinds = [] {
    std::array<std::uint8_t, 256> kinds{};
    for (int b = 0; b < 256; ++b)
        kinds[static_cast<std::size_t>(b)] = static_cast<std::uint8_t>((isLeadByte(static_cast<unsigned char>(b)) ? kLead : 0) |
                                                                       (isTrailByte(static_cast<unsigned char>(b)) ? kTrail : 0));
    return kinds;
}();

// Appends the UTF-8 of UTF-16 units that ICU decoded; a lone surrogate (which no code page 932
// character is) reads as U+FFFD.
void appendUtf8(const UChar* units, int32_t n, std::string& out) {
    for (int32_t i = 0; i < n;) {
        UChar32 c;
        U16_NEXT(units, i, n, c);
        if (U_IS_SURROGATE(c)) c = 0xFFFD;
        char buf[4];
        int32_t len = 0;
        U8_APPEND_UNSAFE(reinterpret_cast<uint8_t*>(buf), len, c);
        out.append(buf, static_cast<std::size_t>(len));
    }
}

// Decodes a run of bytes from 0x80 up through ICU, as a text of its own; true when some bytes were
// read as U+FFFD.
bool decodeRun(UConverter* cnv, std::string_view run, std::string& out) {
    bool invalid = false;
    UErrorCode status = U_ZERO_ERROR;
    ucnv_setToUCallBack(cnv, markInvalidAndSubstitute, &invalid, nullptr, nullptr, &status);
    ucnv_resetToUnicode(cnv);
    // Every cp932 byte yields at most one UTF-16 unit.
    std::u16string utf16(run.size() + 1, u'\0');
    const int32_t n16 = ucnv_toUChars(cnv, reinterpret_cast<UChar*>(utf16.data()), static_cast<int32_t>(utf16.size()),
                                      run.data(), static_cast<int32_t>(run.size()), &status);
    if (U_FAILURE(status)) throw std::runtime_error("cp932 decoding failed");
    appendUtf8(reinterpret_cast<const UChar*>(utf16.data()), n16, out);
    return invalid;
}

// Half-width katakana: the bytes A1..DF of code page 932, each a character alone, U+FF61..U+FF9F.
constexpr bool isHalfWidthKana(unsigned char b) { return b - 0xA1u <= 0xDFu - 0xA1u; }
// Their UTF-8 (EF BD A1..EF BE 9F) by the byte, as a word that holds the bytes in memory order, its
// fourth zero; 0 for every other byte.
constexpr auto kHalfWidthKanaUtf8 = [] {
    std::array<std::uint32_t, 0x100> t{};
    for (unsigned b = 0xA1; b <= 0xDF; ++b) {
        const unsigned c = 0xFF61 + (b - 0xA1);
        const unsigned char utf8[4] = {0xEF, static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3F)),
                                       static_cast<unsigned char>(0x80 | (c & 0x3F)), 0};
        t[b] = std::endian::native == std::endian::little
                          ? utf8[0] | utf8[1] << 8 | utf8[2] << 16
                          : std::uint32_t{utf8[0]} << 24 | utf8[1] << 16 | utf8[2] << 8;
    }
    return t;
}();

// What ICU makes of each piece of a run met so far, kept for the whole run of the program: a high
// byte alone (a character of one byte, or a lead byte without its trail) or a lead byte with its
// trail. A text of few distinct characters asks ICU once per character. A piece that ICU reads
// as one character (or one U+FFFD) of its own is "whole": within a run it reads the same, since
// ICU starts afresh after it. An entry is 0 until asked; the entries are atomic, so that a text
// decoded on another thread reads them safely.
//
// The entries are kept by the high byte and the byte after it, whatever that is, so that the
// decoder finds the piece at a place in one look-up: where the two are a lead byte and its trail,
// the entry is the pair's (kPair), else that of the high byte alone, which is kept by itself as
// well (under the byte alone, below 0x100, for a high byte that ends the text).
class DecodeMemo {
public:
    static constexpr std::uint32_t kAsked = 1u << 31, kWhole = 1u << 30, kInvalid = 1u << 29, kPair = 1u << 28;
    // A whole piece that reads as a character, no U+FFFD: the one test of the decoder's common case.
    static constexpr std::uint32_t kCharacter = 1u << 27;
    // In place of kCharacter: the piece is a half-width katakana (a byte from A1 to DF alone), which
    // begins a run that the decoder takes without the memo.
    static constexpr std::uint32_t kHalfWidthKana = 1u << 26;
    // The entry of the piece at a high byte b before `next`, 0 until asked: its UTF-8 in the low
    // three bytes (the first lowest), its length in bits 24 and 25, and the flags above.
    std::uint32_t entry(unsigned char b, unsigned char next) const {
        return table_[(unsigned{b} << 8) | next].load(std::memory_order_relaxed);
    }
    // The same, asked where it was not yet; cnv is opened when ICU must be asked.
    std::uint32_t get(Converter& cnv, unsigned char b, unsigned char next) {
        const unsigned key = (unsigned{b} << 8) | next;
        std::uint32_t v = table_[key].load(std::memory_order_relaxed);
        if (!(v & kAsked)) {
            v = (kByteKinds[b] & kLead) && (kByteKinds[next] & kTrail) ? ask(cnv, key) | kPair : alone(cnv, b);
            table_[key].store(v, std::memory_order_relaxed);
        }
        return v;
    }
    // The entry of the high byte b alone.
    std::uint32_t alone(Converter& cnv, unsigned char b) {
        std::uint32_t v = table_[b].load(std::memory_order_relaxed);
        if (!(v & kAsked)) {
            v = ask(cnv, b);
            table_[b].store(v, std::memory_order_relaxed);
        }
        return v;
    }
    static std::size_t length(std::uint32_t v) { return (v >> 24) & 3; }
    static std::size_t bytesRead(std::uint32_t v) { return 1 + ((v >> 28) & 1); }

private:
    // key: the byte alone, or the lead byte times 256 and the trail byte.
    static std::uint32_t ask(Converter& cnv, unsigned key) {
        if (!cnv) cnv = openCp932();
        const char bytes[2] = {static_cast<char>(key >> 8), static_cast<char>(key & 0xFF)};
        const std::string_view piece = key > 0xFF ? std::string_view(bytes, 2) : std::string_view(bytes + 1, 1);
        std::string utf8;
        const bool invalid = decodeRun(cnv.get(), piece, utf8);
        // One character of at most three bytes: every character of code page 932, and U+FFFD.
        std::size_t end = 0;
        if (!utf8.empty()) nextChar(utf8, end);
        if (utf8.empty() || utf8.size() > 3 || end != utf8.size()) return kAsked;
        const bool halfWidthKana = key <= 0xFF && isHalfWidthKana(static_cast<unsigned char>(key)) && !invalid;
        std::uint32_t v = kAsked | kWhole | (invalid ? kInvalid : halfWidthKana ? kHalfWidthKana : kCharacter) |
                          (static_cast<std::uint32_t>(utf8.size()) << 24);
        for (std::size_t i = 0; i < utf8.size(); ++i) v |= std::uint32_t{static_cast<unsigned char>(utf8[i])} << (8 * i);
        return v;
    }

    std::atomic<std::uint32_t> table_[0x10000] = {};
};

DecodeMemo& decodeMemo() {
    static DecodeMemo memo;
    return memo;
}

// Appends a piece's UTF-8 at o and returns the place after it.
inline char* putPiece(char* o, std::uint32_t piece) {
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(o, &piece, 4);  // its fourth byte is written over by what follows, or cut off
    } else {
        o[0] = static_cast<char>(piece & 0xFF);
        o[1] = static_cast<char>((piece >> 8) & 0xFF);
        o[2] = static_cast<char>((piece >> 16) & 0xFF);
    }
    return o + DecodeMemo::length(piece);
}

// Copies the run of ASCII at q to o a word at a time, up to its first byte from 0x80 up (or NUL,
// where kNulUnreadable) or until fewer than eight bytes are left before end, and returns where
// it stopped; o has room for a word more than the bytes before end. A long run goes two words at
// a time once its first word is whole, a short one (the blanks and digits between Japanese
// words) costs one.
template <bool kNulUnreadable>
const unsigned char* copyAscii(const unsigned char* q, const unsigned char* const end, char*& o) {
    const auto word = [](const unsigned char* at) { return eightBytes(reinterpret_cast<const char*>(at)); };
    const auto stops = [](std::uint64_t w) { return kNulUnreadable ? firstNulOrHigh(w) : w & kHighBits; };
    const auto stopAt = [&](std::size_t ascii) {
        o += ascii;
        return q + ascii;
    };
    if (q + 8 > end) return q;
    const std::uint64_t first = word(q);
    std::memcpy(o, &first, 8);
    if (const std::uint64_t ends = stops(first)) return stopAt(firstMarked(ends));
    q = stopAt(8);
    for (; q + 16 <= end; q = stopAt(16)) {
        const std::uint64_t w = word(q), w2 = word(q + 8);
        std::memcpy(o, &w, 8);
        std::memcpy(o + 8, &w2, 8);
        const std::uint64_t ends = stops(w), ends2 = stops(w2);
        if (ends | ends2) return stopAt(ends ? firstMarked(ends) : 8 + firstMarked(ends2));
    }
    for (; q + 8 <= end; q = stopAt(8)) {
        const std::uint64_t w = word(q);
        std::memcpy(o, &w, 8);
        if (const std::uint64_t ends = stops(w)) return stopAt(firstMarked(ends));
    }
    return q;
}

// Decodes the bytes from q up to end (a lead byte before end taking its trail byte along, also
// one below 0x80) into `out`, which has room for three bytes out for every byte in and a word
// more; a byte follows end, so that the byte after every place can be read. Returns where it
// stopped: at end or just past it, or before it at a piece of high bytes that ICU does not read
// whole, whose run the caller hands to ICU as it is. kNulUnreadable: a NUL reads as U+FFFD.
template <bool kNulUnreadable>
const unsigned char* decodeStep(const unsigned char* q, const unsigned char* const end, Converter& cnv, char*& out,
                                bool& invalid) {
    // Written through a pointer of its own: a store through a char pointer may change any object,
    // `out` too, as far as the compiler can tell.
    char* o = out;
    DecodeMemo& memo = decodeMemo();
    while (q < end) {
        const unsigned char b = *q;
        if (b < 0x80) {
            // A blank or a digit alone between Japanese words.
            if (q[1] >= 0x80 && (!kNulUnreadable || b != 0)) {
                *o++ = static_cast<char>(b);
                ++q;
                continue;
            }
            q = copyAscii<kNulUnreadable>(q, end, o);
            if (q == end || *q >= 0x80) continue;
            if (kNulUnreadable && *q == 0) {
                std::memcpy(o, "\xEF\xBF\xBD", 3);  // U+FFFD
                o += 3;
                invalid = true;
            } else {
                *o++ = static_cast<char>(*q);
            }
            ++q;
            continue;
        }
        std::uint32_t piece = memo.entry(b, q[1]);
        if (!(piece & DecodeMemo::kCharacter)) {
            if (piece & DecodeMemo::kHalfWidthKana) {
                // A run of half-width katakana, three bytes each in UTF-8: taken without the memo,
                // each character's word written whole, its fourth byte over by the next.
                for (std::uint32_t utf8; q < end && (utf8 = kHalfWidthKanaUtf8[*q]) != 0; ++q, o += 3)
                    std::memcpy(o, &utf8, 4);
                continue;
            }
            piece = memo.get(cnv, b, q[1]);
            if (!(piece & DecodeMemo::kWhole)) break;
            if (piece & DecodeMemo::kInvalid) invalid = true;
        }
        o = putPiece(o, piece);
        q += DecodeMemo::bytesRead(piece);
    }
    out = o;
    return q;
}

// Decodes the run of bytes from 0x80 up that begins at `at` through ICU, as a text of its own, and
// returns its end: from a piece that ICU does not read whole, ICU does not start afresh after it.
std::size_t decodeRunThroughIcu(std::string_view bytes, std::size_t at, Converter& cnv, StringWriter& out,
                                bool& invalid) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t n = bytes.size();
    std::size_t end = at;
    while (end < n && p[end] >= 0x80)
        end += (kByteKinds[p[end]] & kLead) && end + 1 < n && (kByteKinds[p[end + 1]] & kTrail) ? 2 : 1;
    if (!cnv) cnv = openCp932();
    std::string run;
    invalid |= decodeRun(cnv.get(), bytes.substr(at, end - at), run);
    out.add(run);
    return end;
}

// Decodes the text's last byte, which no trail byte follows.
void decodeLastByte(std::string_view bytes, bool nulUnreadable, Converter& cnv, StringWriter& out, bool& invalid) {
    const std::size_t at = bytes.size() - 1;
    const auto b = static_cast<unsigned char>(bytes[at]);
    if (b == 0 && nulUnreadable) {
        out.add("\xEF\xBF\xBD");  // U+FFFD
        invalid = true;
    } else if (b < 0x80) {
        out.add(bytes.substr(at));
    } else if (const std::uint32_t piece = decodeMemo().alone(cnv, b); piece & DecodeMemo::kWhole) {
        char* const begin = out.room(4);
        out.took(static_cast<std::size_t>(putPiece(begin, piece) - begin));
        invalid |= (piece & DecodeMemo::kInvalid) != 0;
    } else {
        decodeRunThroughIcu(bytes, at, cnv, out, invalid);
    }
}

}  // namespace

EncodeError::EncodeError(std::string character, std::size_t index)
    : std::runtime_error("character \"" + character + "\" at index " + std::to_string(index) +
                         " cannot be written in code page 932"),
      character_(std::move(character)),
      index_(index) {}

namespace {

// Encodes the character at pos (throwing EncodeError where the code page cannot hold it) to o, and
// returns the place after what it wrote.
char* encodeChar(std::string_view utf8, std::size_t& pos, CharEncoder& encoder, char* o) {
    const std::size_t from = pos;
    const Encoded e = encoder.encode(nextChar(utf8, pos));
    // Every character before this one was encoded: they are well-formed and counted as read.
    if (e.length == 0) throw EncodeError(charAsUtf8(utf8, from, pos), charCount(utf8.substr(0, from)));
    o[0] = e.bytes[0];
    if (e.length > 1) o[1] = e.bytes[1];
    return o + e.length;
}

// The second and third bytes of the character at q as one number, the second the lower: the two
// bytes as a little-endian machine loads them.
inline std::uint16_t trailPair(const unsigned char* q) {
    std::uint16_t pair;
    std::memcpy(&pair, q + 1, 2);
    if constexpr (std::endian::native == std::endian::big) pair = __builtin_bswap16(pair);
    return pair;
}

// The code page 932 byte of each half-width katakana (U+FF61..U+FF9F, UTF-8 EF BD A1..EF BE 9F: A1..DF),
// by the second and third bytes of its UTF-8 as trailPair takes them; 0 for every other pair.
constexpr auto kHalfWidthKanaByte = [] {
    std::array<std::uint8_t, 0x10000> t{};
    for (unsigned c = 0xFF61; c <= 0xFF9F; ++c)
        t[((0x80 | (c & 0x3F)) << 8) | (0x80 | ((c >> 6) & 0x3F))] = static_cast<std::uint8_t>(0xA1 + (c - 0xFF61));
    return t;
}();

// Encodes the run of half-width katakana at q, before end, to o, one byte each, and returns the
// place after what it wrote; q is moved past the run. A byte of ASCII followed by one more
// half-width katakana (a blank between two words, say) is taken within the run, one to one, so
// that the run goes on. Two bytes follow end, so that a character beginning before it is read
// whole.
inline char* encodeHalfWidthKana(const unsigned char*& q, const unsigned char* const end, char* o) {
    const std::uint8_t* const table = kHalfWidthKanaByte.data();
    const unsigned char* r = q;
    char* w = o;
    while (r < end) {
        const unsigned char b = r[0];
        unsigned char byte = b;
        std::size_t step = 1;
        if (b == 0xEF) {
            byte = table[trailPair(r)];
            step = 3;
            if (!byte) break;
        } else if (r[1] != 0xEF || b >= 0x80) {
            break;
        }
        *w++ = static_cast<char>(byte);
        r += step;
    }
    q = r;
    return w;
}

// Encodes the text from q up to end (a character that begins before end taken whole) into `out`,
// which has room for a byte for every byte in and a word more; two bytes follow end, so that the
// rest of a character of three bytes can be read at every place. Returns where it stopped.
[[gnu::always_inline]] inline const unsigned char* encodeStep(std::string_view utf8, const unsigned char* q,
                                                              const unsigned char* const end, CharEncoder& encoder,
                                                              char*& out) {
    char* o = out;  // a pointer of its own, as in decodeStep
    const EncodeMemo& memo = encodeMemo();
    const auto* const p = reinterpret_cast<const unsigned char*>(utf8.data());
    while (q < end) {
        const unsigned char b = *q;
        if (b < 0x80) {
            // ASCII is mapped one to one, 0x5C and 0x7E included: a word at a time, up to its
            // first byte from 0x80 up.
            if (end - q >= 8) {
                const std::uint64_t w = eightBytes(reinterpret_cast<const char*>(q));
                const std::uint64_t high = w & kHighBits;
                const std::size_t ascii = high ? firstMarked(high) : 8;
                std::memcpy(o, &w, 8);
                o += ascii;
                q += ascii;
            } else {
                *o++ = static_cast<char>(b);
                ++q;
            }
            continue;
        }
        // A run of half-width katakana, one byte each in the code page: taken here without the memo
        // (which never holds them), before it is looked in for another character.
        if (b == 0xEF) {
            const unsigned char* const from = q;
            o = encodeHalfWidthKana(q, end, o);
            if (q != from) continue;
        }
        // A character of three bytes (every Japanese one) that the memo holds bytes for, read as
        // nextChar reads it (E0 and ED, whose second byte is narrower, aside); any other goes the
        // whole way.
        std::uint16_t rest;
        std::memcpy(&rest, q + 1, 2);
        if (kUtf8Classes[b] == kLead3 && (rest & 0xC0C0) == 0x8080) {
            const UChar32 c = ((b & 0x0F) << 12) | ((q[1] & 0x3F) << 6) | (q[2] & 0x3F);
            const std::uint32_t e = memo.entry(c);
            if (const std::size_t length = (e >> 16) & 3) {
                o[0] = static_cast<char>(e & 0xFF);
                o[1] = static_cast<char>((e >> 8) & 0xFF);
                o += length;
                q += 3;
                continue;
            }
        }
        std::size_t pos = static_cast<std::size_t>(q - p);
        o = encodeChar(utf8, pos, encoder, o);
        q = p + pos;
    }
    out = o;
    return q;
}

// Passes over the ASCII at `pos`, eight bytes at a time where eight are left, up to the first
// byte from 0x80 up or the end; returns how many bytes it passed.
inline std::size_t passAscii(std::string_view s, std::size_t& pos) {
    const std::size_t from = pos;
    const std::size_t n = s.size();
    while (pos + 8 <= n) {
        const std::uint64_t high = eightBytes(s.data() + pos) & kHighBits;
        if (high) {
            pos += firstMarked(high);
            return pos - from;
        }
        pos += 8;
    }
    while (pos < n && static_cast<unsigned char>(s[pos]) < 0x80) ++pos;
    return pos - from;
}

}  // namespace

namespace {

// appendCp932's work, in toCp932 as well as in appendCp932 itself, with the steps it takes: toCp932
// is on the program's start, whose code is laid out together (src/app/startup_order.txt), and
// calls no function of its own beside it but for a character it meets for the first time.
[[gnu::always_inline]] inline void encodeInto(std::string& out, std::string_view utf8) {
    CharEncoder encoder;
    const auto* const p = reinterpret_cast<const unsigned char*>(utf8.data());
    const std::size_t n = utf8.size();
    // No character takes more bytes in code page 932 than in UTF-8: a step of the text has room
    // for its bytes and a word more.
    StringWriter writer(out, n);
    std::size_t pos = 0;
    // Every byte but the last two, in steps: two bytes follow each.
    while (pos + 2 < n) {
        const std::size_t stop = std::min(n - 2, pos + kConvertStep);
        char* const begin = writer.room(stop - pos + 8);
        char* o = begin;
        pos = static_cast<std::size_t>(encodeStep(utf8, p + pos, p + stop, encoder, o) - p);
        writer.took(static_cast<std::size_t>(o - begin));
    }
    while (pos < n) {
        char* const begin = writer.room(2);
        if (p[pos] < 0x80) {
            *begin = static_cast<char>(p[pos++]);
            writer.took(1);
        } else {
            writer.took(static_cast<std::size_t>(encodeChar(utf8, pos, encoder, begin) - begin));
        }
    }
}

}  // namespace

std::string toCp932(std::string_view utf8) {
    std::string out;
    encodeInto(out, utf8);
    return out;
}

void appendCp932(std::string& out, std::string_view utf8) {
    const std::size_t held = out.size();
    try {
        encodeInto(out, utf8);
    } catch (const EncodeError&) {
        out.resize(held);
        throw;
    }
}

Cp932Fit cp932Fit(std::string_view utf8) {
    CharEncoder encoder;
    Cp932Fit fit;
    for (std::size_t pos = 0; pos < utf8.size();) {
        fit.chars += passAscii(utf8, pos);
        if (pos == utf8.size()) break;
        const std::size_t begin = pos;
        ++fit.chars;
        if (encoder.encode(nextChar(utf8, pos)).length == 0 && fit.fits) {
            fit.fits = false;
            fit.firstBad = charAsUtf8(utf8, begin, pos);
        }
    }
    return fit;
}

bool canEncodeCp932(std::string_view utf8, std::string* firstBad) {
    Cp932Fit fit = cp932Fit(utf8);
    if (!fit.fits && firstBad) *firstBad = std::move(fit.firstBad);
    return fit.fits;
}

std::string unencodableAsQuestionMarks(std::string_view utf8) {
    CharEncoder encoder;
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t pos = 0; pos < utf8.size();) {
        const std::size_t begin = pos;
        if (encoder.encode(nextChar(utf8, pos)).length > 0) out.append(utf8.substr(begin, pos - begin));
        else out += '?';
    }
    return out;
}

Decoded fromCp932(std::string_view bytes, NulBytes nul) {
    Decoded result{{}, false};
    result.hadInvalidBytes = fromCp932Into(result.text, bytes, nul);
    return result;
}

bool fromCp932Into(std::string& text, std::string_view bytes, NulBytes nul) {
    text.clear();
    bool hadInvalidBytes = false;
    // Bytes below 0x80 are ASCII, whatever ICU's table says of 0x1A, 0x1C and 0x7F (it swaps them
    // after an IBM convention): they are copied. Only a trail byte can look like one, and a trail
    // byte is never read apart from its lead.
    Converter cnv;
    const auto* const p = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t n = bytes.size();
    const bool nulUnreadable = nul == NulBytes::Unreadable;
    {
        // Room for the most the bytes can take, three for each (a half-width katakana, or an
        // unreadable byte's U+FFFD), reserved at once: the pages of it that are never written are
        // never touched, and a long text is never copied into a larger string as it grows, which
        // held both at once.
        StringWriter out(text, 3 * n + 8);
        std::size_t at = 0;
        // Every byte but the last, in steps: a byte follows each.
        while (at + 1 < n) {
            const std::size_t stop = std::min(n - 1, at + kConvertStep);
            char* const begin = out.room(3 * (stop - at) + 8);
            char* o = begin;
            const unsigned char* const stopped = nulUnreadable
                                                     ? decodeStep<true>(p + at, p + stop, cnv, o, hadInvalidBytes)
                                                     : decodeStep<false>(p + at, p + stop, cnv, o, hadInvalidBytes);
            at = static_cast<std::size_t>(stopped - p);
            out.took(static_cast<std::size_t>(o - begin));
            if (at < stop) at = decodeRunThroughIcu(bytes, at, cnv, out, hadInvalidBytes);
        }
        if (at < n) decodeLastByte(bytes, nulUnreadable, cnv, out, hadInvalidBytes);
    }
    return hadInvalidBytes;
}

bool holdsReplacementChar(std::string_view utf8) {
    const char* const p = utf8.data();
    for (std::size_t at = 1; at + 1 < utf8.size(); ++at) {
        const void* middle = std::memchr(p + at, 0xBF, utf8.size() - 1 - at);
        if (!middle) return false;
        at = static_cast<std::size_t>(static_cast<const char*>(middle) - p);
        if (p[at - 1] == '\xEF' && p[at + 1] == '\xBD') return true;
    }
    return false;
}

namespace {

// Walks a text character by character with the Shift-JIS byte count of each: 1 for ASCII
// without touching the converter, the encoded size otherwise, 2 for a character that code
// page 932 cannot hold.
class SjisWalk {
public:
    explicit SjisWalk(std::string_view utf8) : s_(utf8) {}
    bool atEnd() const { return pos_ >= s_.size(); }
    // Byte offset of the next character.
    std::size_t pos() const { return pos_; }
    std::size_t next() {
        const UChar32 c = nextChar(s_, pos_);
        if (c >= 0 && c < 0x80) return 1;
        const std::size_t n = encoder_.encode(c).length;
        return n > 0 ? n : 2;
    }

private:
    std::string_view s_;
    std::size_t pos_ = 0;
    CharEncoder encoder_;
};

}  // namespace

std::size_t sjisLength(std::string_view utf8) {
    std::size_t total = 0;
    for (SjisWalk w(utf8); !w.atEnd();) total += w.next();
    return total;
}

std::string sjisLeft(std::string_view utf8, std::size_t maxBytes) {
    std::size_t total = 0;
    for (SjisWalk w(utf8); !w.atEnd();) {
        const std::size_t start = w.pos();
        total += w.next();
        if (total > maxBytes) return std::string(utf8.substr(0, start));
    }
    return std::string(utf8);
}

std::size_t charCount(std::string_view s) {
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    const unsigned char* const end = p + s.size();
    std::size_t count = 0;
    std::uint8_t state = kStart;
    while (p < end) {
        if (state == kStart) {
            // A run of ASCII: eight bytes at a time, then one by one.
            while (p + 8 <= end && eightAscii(reinterpret_cast<const char*>(p))) p += 8, count += 8;
            while (p < end && *p < 0x80) ++p, ++count;
            if (p == end) break;
            // A character of three bytes (every Japanese one) whose lead byte takes any continuation
            // bytes: passed whole.
            if (kUtf8Classes[*p] == kLead3 && end - p >= 3 && (p[1] & 0xC0) == 0x80 && (p[2] & 0xC0) == 0x80) {
                p += 3;
                ++count;
                continue;
            }
        }
        state = kUtf8Next[state][kUtf8Classes[*p++]];
        count += state == kStart;
        if (state == kIllFormed) {
            // Each ill-formed sequence counts as one character, as nextChar reads them.
            count = 0;
            for (std::size_t pos = 0; pos < s.size(); ++count) nextChar(s, pos);
            return count;
        }
    }
    // A sequence cut short at the end is one character more.
    return count + (state != kStart);
}

std::size_t charCountOfWellFormed(std::string_view utf8) {
    // The bytes that continue a character (10xxxxxx) are counted sixteen at a time: each adds one
    // in its own lane of a sum, and the lanes are added up before one of them can overflow (every
    // 255 blocks).
    const char* const p = utf8.data();
    std::size_t continuations = 0;
    std::size_t at = 0;
    while (at + 16 <= utf8.size()) {
        const std::size_t end = at + 16 * std::min<std::size_t>(255, (utf8.size() - at) / 16);
        Bytes16 sums{};
        for (; at < end; at += 16)
            sums -= static_cast<Bytes16>((sixteenBytes(p + at) & sixteenOf(0xC0)) == sixteenOf(0x80));
        continuations += laneSum(sums);
    }
    for (; at < utf8.size(); ++at) continuations += (static_cast<unsigned char>(p[at]) & 0xC0) == 0x80;
    return utf8.size() - continuations;
}

std::string charLeft(std::string_view s, std::size_t n) {
    return std::string(s.substr(0, byteOffsetOfChar(s, n)));
}

std::string charMid(std::string_view s, std::size_t start1based, std::size_t n) {
    if (start1based == 0) throw std::invalid_argument("charMid: start is 1-based");
    const std::size_t begin = byteOffsetOfChar(s, start1based - 1);
    const std::string_view rest = s.substr(begin);
    return n == std::string_view::npos ? std::string(rest)
                                       : std::string(rest.substr(0, byteOffsetOfChar(rest, n)));
}

std::string charRight(std::string_view s, std::size_t n) {
    const std::size_t count = charCount(s);
    return n >= count ? std::string(s) : std::string(s.substr(byteOffsetOfChar(s, count - n)));
}

}  // namespace platform::text
