// The standard CRC-32 (IEEE 802.3, reflected polynomial 0xEDB88320).
#pragma once
#include <cstdint>

// The 256-entry lookup table, filled once during static initialisation.
class CCrc32Table {
public:
    CCrc32Table();
    std::uint32_t entries[256];
};

// An accumulator whose `value` is always the finished CRC-32 of every byte
// added since construction or the last Reset (0 for none).
class CCrc32 {
public:
    std::uint32_t value = 0;

    void Reset() { value = 0; }
    void Update(const unsigned char* data, unsigned length);
};

// The CRC-32 of the whole file at `path` (a Windows path, absolute or relative),
// or 0 when it cannot be opened as an existing file (missing, a folder, locked).
std::uint32_t FileCrc32(const char* path);
