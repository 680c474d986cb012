#include "checksum/crc32.h"
#include "checksum/crc32_fast.h"

namespace {

constexpr int kSlices = 16;

// rows[k][b] is the CRC register contribution of byte b followed by k zero
// bytes, so sixteen lookups advance the register over sixteen bytes at once.
// Built from the reference table by constant initialisation, like that table.
struct SlicingTables {
    constexpr SlicingTables() : rows{} {
        const CCrc32Table base;
        for (int b = 0; b < 256; ++b) rows[0][b] = base.entries[b];
        for (int k = 1; k < kSlices; ++k)
            for (int b = 0; b < 256; ++b)
                rows[k][b] = (rows[k - 1][b] >> 8) ^ base.entries[rows[k - 1][b] & 0xFF];
    }
    std::uint32_t rows[kSlices][256];
};

constexpr SlicingTables kTables;

// Little-endian by construction, whatever the host's byte order; compilers
// turn it into one load.
inline std::uint32_t LoadLe32(const unsigned char* p) {
    return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 | std::uint32_t{p[3]} << 24;
}

// The register contribution of the four bytes of `word`, the first of which
// lies `after` bytes before the end of the sixteen-byte step.
inline std::uint32_t Slice4(std::uint32_t word, int after) {
    return kTables.rows[after][word & 0xFF] ^ kTables.rows[after - 1][(word >> 8) & 0xFF] ^
           kTables.rows[after - 2][(word >> 16) & 0xFF] ^ kTables.rows[after - 3][word >> 24];
}

}  // namespace

std::uint32_t Crc32UpdateSlicing16(std::uint32_t value, const unsigned char* data, std::size_t length) {
    std::uint32_t h = ~value;
    for (; length >= kSlices; data += kSlices, length -= kSlices) {
        h = Slice4(LoadLe32(data) ^ h, 15) ^ Slice4(LoadLe32(data + 4), 11) ^ Slice4(LoadLe32(data + 8), 7) ^
            Slice4(LoadLe32(data + 12), 3);
    }
    for (; length > 0; ++data, --length) h = (h >> 8) ^ kTables.rows[0][(h ^ *data) & 0xFF];
    return ~h;
}
