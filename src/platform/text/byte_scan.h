#pragma once
// Looking through text eight or sixteen bytes at a time, for the loops that pass over files of many
// megabytes: a word of eight bytes as they lie in memory, and a mask of those equal to a byte; a
// block of sixteen bytes, compared lane by lane.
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

// A mask whose first marked byte (firstMarked) is the word's first byte that is NUL or from 0x80
// up; bytes after it may be marked whatever they hold. Cheaper than bytesEqual(word, 0) and the
// high bits together, for a loop that stops at the first such byte.
inline std::uint64_t firstNulOrHigh(std::uint64_t word) {
    constexpr std::uint64_t kHigh = 0x8080808080808080ull;
    if constexpr (std::endian::native == std::endian::little) {
        // A NUL borrows from the bytes after it, which it may mark too.
        return ((word - 0x0101010101010101ull) | word) & kHigh;
    } else {
        return (word & kHigh) | bytesEqual(word, 0);
    }
}

// The place in memory order (0 to 7) of the first byte that a non-zero mask marks.
inline std::size_t firstMarked(std::uint64_t mask) {
    return static_cast<std::size_t>(std::endian::native == std::endian::little ? std::countr_zero(mask)
                                                                                : std::countl_zero(mask)) / 8;
}

// The sum of the eight bytes of a word, each taken as a number from 0 to 255.
inline std::size_t byteSum(std::uint64_t word) {
    const std::uint64_t pairs = (word & 0x00FF00FF00FF00FFull) + ((word >> 8) & 0x00FF00FF00FF00FFull);
    return static_cast<std::size_t>((pairs * 0x0001000100010001ull) >> 48);
}

// Sixteen bytes as one value, whose operators work lane by lane: the vector extension of GCC and
// clang, which x86-64 does in single instructions of the SSE2 that every such processor has. A
// comparison gives a lane of all ones where it holds, else zero.
typedef unsigned char Bytes16 __attribute__((vector_size(16)));

// The sixteen bytes from p on.
inline Bytes16 sixteenBytes(const char* p) {
    Bytes16 v;
    std::memcpy(&v, p, 16);
    return v;
}

// Sixteen lanes of the byte c.
inline constexpr Bytes16 sixteenOf(unsigned char c) { return Bytes16{c, c, c, c, c, c, c, c, c, c, c, c, c, c, c, c}; }

// Whether any lane of a block (a comparison's, say) is not zero.
template <class Block>
inline bool anyLaneSet(Block block) {
    std::uint64_t halves[2];
    std::memcpy(halves, &block, 16);
    return (halves[0] | halves[1]) != 0;
}

// The first lane (0 to 15) of a block that is not zero, in memory order; the block must hold one.
template <class Block>
inline std::size_t firstLaneSet(Block block) {
    std::uint64_t halves[2];
    std::memcpy(halves, &block, 16);
    return halves[0] ? firstMarked(halves[0]) : 8 + firstMarked(halves[1]);
}

// The sum of the sixteen lanes of a block, each taken as a number from 0 to 255.
inline std::size_t laneSum(Bytes16 block) {
    std::uint64_t halves[2];
    std::memcpy(halves, &block, 16);
    return byteSum(halves[0]) + byteSum(halves[1]);
}

}  // namespace platform::text
