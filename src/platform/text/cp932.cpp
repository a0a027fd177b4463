#include "platform/text/cp932.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>
#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include <memory>
#include <utility>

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

// Reads the code point at s[pos] and advances pos. Ill-formed UTF-8 gives -1
// and still advances, so every byte belongs to exactly one character.
UChar32 nextChar(std::string_view s, std::size_t& pos) {
    int32_t i = static_cast<int32_t>(pos);
    const int32_t length = static_cast<int32_t>(s.size());
    UChar32 c;
    U8_NEXT(reinterpret_cast<const uint8_t*>(s.data()), i, length, c);
    pos = static_cast<std::size_t>(i);
    return c;
}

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

// Appends the cp932 bytes of one code point; false when it has none.
bool encodeChar(UConverter* cnv, UChar32 c, std::string& out) {
    if (c < 0) return false;
    if (c < 0x80) {  // ASCII is mapped one to one, 0x5C and 0x7E included
        out.push_back(static_cast<char>(c));
        return true;
    }
    c = cp932Form(c);
    UChar units[2];
    int32_t n = 0;
    U16_APPEND_UNSAFE(units, n, c);
    char bytes[8];
    UErrorCode status = U_ZERO_ERROR;
    ucnv_resetFromUnicode(cnv);
    const int32_t len = ucnv_fromUChars(cnv, bytes, sizeof bytes, units, n, &status);
    if (U_FAILURE(status) || len <= 0) return false;
    out.append(bytes, static_cast<std::size_t>(len));
    return true;
}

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

bool isLeadByte(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }
bool isTrailByte(unsigned char b) { return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC); }

// Decodes a run of bytes that holds no ASCII character through ICU and appends it as UTF-8.
void appendDecoded(UConverter* cnv, std::string_view run, std::u16string& utf16, std::string& out) {
    ucnv_resetToUnicode(cnv);
    // Every cp932 byte yields at most one UTF-16 unit.
    utf16.assign(run.size() + 1, u'\0');
    UErrorCode status = U_ZERO_ERROR;
    const int32_t n16 = ucnv_toUChars(cnv, reinterpret_cast<UChar*>(utf16.data()), static_cast<int32_t>(utf16.size()),
                                      run.data(), static_cast<int32_t>(run.size()), &status);
    if (U_FAILURE(status)) throw std::runtime_error("cp932 decoding failed");
    for (int32_t i = 0; i < n16;) {
        UChar32 c;
        U16_NEXT(utf16.data(), i, n16, c);
        if (U_IS_SURROGATE(c)) c = 0xFFFD;
        char buf[4];
        int32_t len = 0;
        U8_APPEND_UNSAFE(reinterpret_cast<uint8_t*>(buf), len, c);
        out.append(buf, static_cast<std::size_t>(len));
    }
}

}  // namespace

EncodeError::EncodeError(std::string character, std::size_t index)
    : std::runtime_error("character \"" + character + "\" at index " + std::to_string(index) +
                         " cannot be written in code page 932"),
      character_(std::move(character)),
      index_(index) {}

std::string toCp932(std::string_view utf8) {
    Converter cnv = openEncoder();
    std::string out;
    out.reserve(utf8.size());
    std::size_t pos = 0;
    for (std::size_t index = 0; pos < utf8.size(); ++index) {
        const std::size_t begin = pos;
        const UChar32 c = nextChar(utf8, pos);
        if (!encodeChar(cnv.get(), c, out)) throw EncodeError(charAsUtf8(utf8, begin, pos), index);
    }
    return out;
}

bool canEncodeCp932(std::string_view utf8, std::string* firstBad) {
    try {
        toCp932(utf8);
        return true;
    } catch (const EncodeError& e) {
        if (firstBad) *firstBad = e.character();
        return false;
    }
}

std::string unencodableAsQuestionMarks(std::string_view utf8) {
    Converter cnv = openEncoder();
    std::string out;
    std::string scratch;
    out.reserve(utf8.size());
    for (std::size_t pos = 0; pos < utf8.size();) {
        const std::size_t begin = pos;
        const UChar32 c = nextChar(utf8, pos);
        scratch.clear();
        if (encodeChar(cnv.get(), c, scratch)) out.append(utf8.substr(begin, pos - begin));
        else out += '?';
    }
    return out;
}

Decoded fromCp932(std::string_view bytes) {
    Decoded result{{}, false};
    result.text.reserve(bytes.size());
    Converter cnv;
    std::u16string utf16;
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    for (std::size_t i = 0; i < bytes.size();) {
        // Bytes below 0x80 are ASCII, whatever ICU's table says of 0x1A, 0x1C and 0x7F (it
        // swaps them after an IBM convention). Only a trail byte can look like one, and a
        // trail byte is never read apart from its lead.
        if (byte(i) < 0x80) {
            result.text.push_back(bytes[i++]);
            continue;
        }
        std::size_t end = i;
        while (end < bytes.size() && byte(end) >= 0x80)
            end += isLeadByte(byte(end)) && end + 1 < bytes.size() && isTrailByte(byte(end + 1)) ? 2 : 1;
        if (!cnv) {
            cnv = openCp932();
            UErrorCode status = U_ZERO_ERROR;
            ucnv_setToUCallBack(cnv.get(), markInvalidAndSubstitute, &result.hadInvalidBytes, nullptr, nullptr,
                                &status);
            if (U_FAILURE(status)) throw std::runtime_error("cannot set the cp932 decoder callback");
        }
        appendDecoded(cnv.get(), bytes.substr(i, end - i), utf16, result.text);
        i = end;
    }
    return result;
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
        if (!cnv_) cnv_ = openEncoder();
        scratch_.clear();
        return encodeChar(cnv_.get(), c, scratch_) ? scratch_.size() : 2;
    }

private:
    std::string_view s_;
    std::size_t pos_ = 0;
    Converter cnv_;
    std::string scratch_;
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
    std::size_t count = 0;
    for (std::size_t pos = 0; pos < s.size(); ++count) nextChar(s, pos);
    return count;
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
