// Files with a chosen CRC-32, so that tests can make the game version a patch
// was built for, whatever checksums the build was configured with.
#pragma once
#include <cstdint>
#include <string>

#include "checksum/crc32.h"

namespace test_support {

// `seed` followed by four bytes chosen so that the CRC-32 of the whole is `crc`.
inline std::string BytesWithCrc(const std::string& seed, std::uint32_t crc) {
    // Run the CRC register backwards from the wanted final value over four
    // unknown bytes; what is left, combined with the register after the
    // seed, is those bytes.
    static constexpr CCrc32Table table;
    CCrc32 seedCrc;
    seedCrc.Update(reinterpret_cast<const unsigned char*>(seed.data()), static_cast<unsigned>(seed.size()));
    std::uint32_t state = ~crc;
    for (int step = 0; step < 4; ++step) {
        std::uint32_t index = 0;
        while (table.entries[index] >> 24 != state >> 24) ++index;
        state = ((state ^ table.entries[index]) << 8) | index;
    }
    state ^= ~seedCrc.value;
    std::string bytes = seed;
    for (int shift = 0; shift < 32; shift += 8) bytes += static_cast<char>(state >> shift & 0xFF);
    return bytes;
}

}  // namespace test_support
