#pragma once
// Code page 932 as ICU converts it, in the plainest way: the reference that the program's own
// converters (platform/text/cp932.h) are held against.
#include <gtest/gtest.h>
#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>
#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include <string>
#include <string_view>

#include "platform/text/cp932.h"

namespace pelko::testing {

// UTF-8 to code page 932 by ICU in one call; every character must be one the code page holds.
inline std::string icuCp932(std::string_view utf8) {
    UErrorCode status = U_ZERO_ERROR;
    std::string out(utf8.size() + 1, '\0');
    const int32_t n = ucnv_convert("windows-31j", "UTF-8", out.data(), static_cast<int32_t>(out.size()), utf8.data(),
                                   static_cast<int32_t>(utf8.size()), &status);
    EXPECT_TRUE(U_SUCCESS(status)) << u_errorName(status);
    out.resize(static_cast<std::size_t>(n));
    return out;
}

// ICU's own reading of code page 932 bytes: every run of bytes from 0x80 up (a lead byte with its
// trail, also one below 0x80) decoded alone, in one call; ASCII as it is, but a NUL as U+FFFD where
// NUL bytes are unreadable.
inline platform::text::Decoded icuRunByRun(std::string_view bytes,
                                           platform::text::NulBytes nul = platform::text::NulBytes::Kept) {
    platform::text::Decoded d{{}, false};
    UErrorCode status = U_ZERO_ERROR;
    UConverter* cnv = ucnv_open("windows-31j", &status);
    ucnv_setToUCallBack(
        cnv,
        [](const void* flag, UConverterToUnicodeArgs* args, const char*, int32_t, UConverterCallbackReason reason,
           UErrorCode* err) {
            if (reason > UCNV_IRREGULAR) return;
            *static_cast<bool*>(const_cast<void*>(flag)) = true;
            *err = U_ZERO_ERROR;
            const UChar replacement = 0xFFFD;
            ucnv_cbToUWriteUChars(args, &replacement, 1, 0, err);
        },
        &d.hadInvalidBytes, nullptr, nullptr, &status);
    const auto lead = [](unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); };
    const auto trail = [](unsigned char b) { return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC); };
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    for (std::size_t i = 0; i < bytes.size();) {
        if (byte(i) < 0x80) {
            if (byte(i) == 0 && nul == platform::text::NulBytes::Unreadable) {
                d.text += "\xEF\xBF\xBD";
                d.hadInvalidBytes = true;
            } else {
                d.text += bytes[i];
            }
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < bytes.size() && byte(end) >= 0x80)
            end += lead(byte(end)) && end + 1 < bytes.size() && trail(byte(end + 1)) ? 2 : 1;
        std::u16string units(end - i + 1, u'\0');
        ucnv_resetToUnicode(cnv);
        const int32_t n = ucnv_toUChars(cnv, reinterpret_cast<UChar*>(units.data()), static_cast<int32_t>(units.size()),
                                        bytes.data() + i, static_cast<int32_t>(end - i), &status);
        for (int32_t k = 0; k < n;) {
            UChar32 c;
            U16_NEXT(units.data(), k, n, c);
            char buf[4];
            int32_t len = 0;
            U8_APPEND_UNSAFE(reinterpret_cast<uint8_t*>(buf), len, c);
            d.text.append(buf, static_cast<std::size_t>(len));
        }
        i = end;
    }
    ucnv_close(cnv);
    return d;
}

}  // namespace pelko::testing
