// How the package index compares names: only the ASCII letters fold, in the
// hash and in the comparison alike, so two names that compare equal always
// hash alike.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "box/box_string.h"

namespace box {

inline unsigned char FoldAsciiLetter(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 'A' && byte <= 'Z' ? static_cast<unsigned char>(byte + ('a' - 'A')) : byte;
}

// FoldAsciiLetter on each of the eight bytes of `word` at once: a byte below
// 0x80 whose low seven bits reach 'A' but not past 'Z' gains 0x20. No sum
// carries into the next byte, so the byte order does not matter.
inline std::uint64_t FoldAsciiLetters(std::uint64_t word) {
    constexpr std::uint64_t kEach = 0x0101010101010101u;
    const std::uint64_t low7 = word & (0x7F * kEach);
    const std::uint64_t atLeastA = low7 + (0x80 - 'A') * kEach;
    const std::uint64_t pastZ = low7 + (0x80 - 'Z' - 1) * kEach;
    const std::uint64_t upper = atLeastA & ~pastZ & ~word & (0x80 * kEach);
    return word | upper >> 2;
}

inline bool NamesEqual(const char* a, const char* b) {
    for (;; ++a, ++b) {
        const unsigned char left = FoldAsciiLetter(*a);
        if (left != FoldAsciiLetter(*b)) return false;
        if (left == 0) return true;
    }
}

// NamesEqual(held.Text(), name), `length` being that of `name`. A block of
// exactly that length plus one, as Assign makes it, is compared eight bytes
// at a time: a look-up that finds its entry compares the whole name.
inline bool HeldNameEquals(const CBoxString& held, const char* name, std::size_t length) {
    if (held.size != length + 1) return NamesEqual(held.Text(), name);
    std::size_t at = 0;
    for (std::uint64_t heldWord, word; at + sizeof word <= length; at += sizeof word) {
        std::memcpy(&heldWord, held.data + at, sizeof heldWord);
        std::memcpy(&word, name + at, sizeof word);
        if (FoldAsciiLetters(heldWord) != FoldAsciiLetters(word)) return false;
    }
    for (; at < length; ++at)
        if (FoldAsciiLetter(held.data[at]) != FoldAsciiLetter(name[at])) return false;
    return held.data[length] == '\0';
}

}  // namespace box
