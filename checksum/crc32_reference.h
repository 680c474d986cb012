// The byte-at-a-time table update that defines every CRC-32 result of the
// system; the fast update must agree with it bit for bit.
#pragma once
#include <cstddef>
#include <cstdint>

#include "checksum/crc32.h"

extern const CCrc32Table crc32Table;

// Returns the finished CRC-32 of the bytes behind `value` followed by `data`.
std::uint32_t Crc32UpdateReference(std::uint32_t value, const unsigned char* data, std::size_t length);
