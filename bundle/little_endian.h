// Numbers stored least significant byte first, as in the PE format and in
// the bundle record.
#pragma once
#include <cstdint>
#include <string>

namespace bundle {

inline std::uint64_t ReadLittleEndian(const unsigned char* bytes, int count) {
    std::uint64_t value = 0;
    for (int i = count - 1; i >= 0; --i) value = value << 8 | bytes[i];
    return value;
}

inline std::uint16_t Read16(const unsigned char* bytes) {
    return static_cast<std::uint16_t>(ReadLittleEndian(bytes, 2));
}

inline std::uint32_t Read32(const unsigned char* bytes) {
    return static_cast<std::uint32_t>(ReadLittleEndian(bytes, 4));
}

inline void AppendLittleEndian(std::string& out, std::uint64_t value, int count) {
    for (int i = 0; i < count; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

}  // namespace bundle
