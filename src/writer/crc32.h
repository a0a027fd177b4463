#pragma once
// CRC-32 as zlib and IEEE 802.3 compute it (reflected polynomial 0xEDB88320, preset and final
// complement), as the comment template is recognised by.
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace pelko {

// The 256 entries of the byte-wise lookup table.
std::array<std::uint32_t, 256> Crc32TableFill();

// CRC text of the bytes: 8 upper-case hexadecimal digits, leading zeros kept.
std::string Crc32Bytes(std::string_view bytes);

// CRC text of the whole file read as raw bytes, or nothing when it cannot be read.
std::optional<std::string> Crc32File(const std::filesystem::path& path);

}  // namespace pelko
