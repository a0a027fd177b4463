/*
 * Computes CRC-32 over a byte string, or over a whole file's raw bytes, and returns it as eight
 * upper-case hexadecimal digits. The lookup table is built once, on first use.
 */
#include "writer/crc32.h"

#include <cstdio>

#include "platform/text/textfile.h"

namespace pelko {

std::array<std::uint32_t, 256> Crc32TableFill() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[i] = c;
    }
    return table;
}

std::string Crc32Bytes(std::string_view bytes) {
    static const std::array<std::uint32_t, 256> table = Crc32TableFill();
    std::uint32_t reg = 0xFFFFFFFFu;
    for (unsigned char b : bytes) reg = (reg >> 8) ^ table[(b ^ reg) & 0xFFu];
    // Holds the eight digits plus the terminating null; %08X pads with leading zeros.
    char text[9];
    std::snprintf(text, sizeof text, "%08X", static_cast<unsigned>(~reg));
    return text;
}

std::optional<std::string> Crc32File(const std::filesystem::path& path) {
    const platform::text::BytesRead read = platform::text::readFileBytes(path);
    // An unreadable file gives nullopt, so callers can tell it from a real checksum.
    if (!read.ok) return std::nullopt;
    return Crc32Bytes(read.bytes);
}

}  // namespace pelko
