/*
 * Holds the CRC-32 table and the byte-at-a-time update that every faster path must match.
 */
#include "checksum/crc32_reference.h"

const CCrc32Table crc32Table;

std::uint32_t Crc32UpdateReference(std::uint32_t value, const unsigned char* data, std::size_t length) {
    // Undoing the final complement resumes from a finished CRC, so a value of 0 starts fresh.
    std::uint32_t h = ~value;
    for (std::size_t i = 0; i < length; ++i) h = (h >> 8) ^ crc32Table.entries[(h ^ data[i]) & 0xFF];
    return ~h;
}
