#pragma once
// Looking through text eight bytes at a time, for the loops that pass over files of many
// megabytes: a word of eight bytes as they lie in memory, and a mask of those equal to a byte.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace platform::text {

// The eight bytes from p on.
inline std::uint64_t eightBytes(const char* p) {
    std::uint64_t w;
    std::memcpy(&w, p, 8);
    return w;
}

// Whether all eight bytes from p on are ASCII (below 0x80).
inline bool eightAscii(const char* p) { return !(eightBytes(p) & 0x8080808080808080ull); }

// The high bit of every byte of the word that equals c, and no other bit.
inline std::uint64_t bytesEqual(std::uint64_t word, unsigned char c) {
    constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Full;
    const std::uint64_t x = word ^ (0x0101010101010101ull * c);
    return ~(((x & kLow7) + kLow7) | x | kLow7);
}

// The place in memory order (0 to 7) of the first byte that a non-zero mask marks.
inline std::size_t firstMarked(std::uint64_t mask) {
    return static_cast<std::size_t>(std::endian::native == std::endian::little ? std::countr_zero(mask)
                                                                                : std::countl_zero(mask)) / 8;
}

// The mask of the bytes that follow, in memory order, a byte that the mask marks; `before` marks
// the byte before the word's first (its high bit, as a mask of the previous word gives by
// lastMarked).
inline std::uint64_t markedAfter(std::uint64_t mask, bool before) {
    const std::uint64_t first = before ? (std::endian::native == std::endian::little ? 0x80ull : 0x80ull << 56) : 0;
    return (std::endian::native == std::endian::little ? mask << 8 : mask >> 8) | first;
}

// Whether the mask marks the word's last byte in memory order.
inline bool lastMarked(std::uint64_t mask) {
    return (mask & (std::endian::native == std::endian::little ? 0x80ull << 56 : 0x80ull)) != 0;
}

}  // namespace platform::text
