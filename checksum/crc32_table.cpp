#include "checksum/crc32.h"

#include "checksum/crc32_reference.h"

CCrc32Table::CCrc32Table() {
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        for (int bit = 0; bit < 8; ++bit) c = (c & 1) ? (c >> 1) ^ 0xEDB88320u : c >> 1;
        entries[i] = c;
    }
}

const CCrc32Table crc32Table;

std::uint32_t Crc32UpdateReference(std::uint32_t value, const unsigned char* data, std::size_t length) {
    std::uint32_t h = ~value;
    for (std::size_t i = 0; i < length; ++i) h = (h >> 8) ^ crc32Table.entries[(h ^ data[i]) & 0xFF];
    return ~h;
}
