// The standard CRC-32 (IEEE 802.3, reflected polynomial 0xEDB88320).
#pragma once
#include <cstdint>

// The 256-entry lookup table. Its constructor is constexpr so that the one
// instance is filled by constant initialisation: no other static initialiser
// can see it empty, whatever the order in which the files are initialised.
class CCrc32Table {
public:
    constexpr CCrc32Table() : entries{} {
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int bit = 0; bit < 8; ++bit) c = (c & 1) ? (c >> 1) ^ 0xEDB88320u : c >> 1;
            entries[i] = c;
        }
    }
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

// The CRC-32 of two runs of bytes one after the other, from the CRC-32 of
// each and the length of the second.
std::uint32_t Crc32Combine(std::uint32_t first, std::uint32_t second, std::uint64_t secondLength);

// The CRC-32 of the `length` bytes of the file at `path` from `offset`: a
// large range in two sequential passes at once, one for each half. False
// when the file cannot be opened or does not hold all of those bytes.
bool FileRangeCrc32(const char* path, std::int64_t offset, std::int64_t length, std::uint32_t* crc);
