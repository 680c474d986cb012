// Small Windows programs made byte by byte for tests: a PE32+ executable with
// the headers, a code section and the installer's checksum section, as much
// of the format as finding a bundle reads; and bundles and code-signing
// certificate tables added to them, made independently of boxtool.
#pragma once
#include <cstdint>
#include <string>

#include "bundle/built_in_checksums.h"
#include "bundle/bundle_record.h"
#include "checksum/crc32.h"

namespace test_support {

struct ProgramShape {
    bool withChecksums = true;     // the installer's checksum section
    bundle::GameChecksums checksums{0x11111111, 0x22222222, 0x33333333, 0x44444444};
    bool withSymbolTable = false;  // COFF symbols and strings after the sections, as a linker may leave
    bool dll = false;
};

inline void PutLittleEndian(std::string& bytes, std::size_t at, std::uint64_t value, int count) {
    for (int i = 0; i < count; ++i) bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

inline std::string WindowsProgram(const ProgramShape& shape = {}) {
    constexpr std::size_t kPe = 0x40, kOptional = kPe + 24, kOptionalSize = 240, kSections = kOptional + kOptionalSize;
    constexpr std::size_t kRaw = 0x200;
    const int sectionCount = shape.withChecksums ? 2 : 1;
    std::string bytes(kRaw * (1 + sectionCount), '\0');
    bytes.replace(0, 2, "MZ");
    PutLittleEndian(bytes, 0x3C, kPe, 4);
    bytes.replace(kPe, 4, std::string("PE\0\0", 4));
    PutLittleEndian(bytes, kPe + 4, 0x8664, 2);                            // x86-64
    PutLittleEndian(bytes, kPe + 6, static_cast<std::uint64_t>(sectionCount), 2);
    PutLittleEndian(bytes, kPe + 20, kOptionalSize, 2);
    PutLittleEndian(bytes, kPe + 22, shape.dll ? 0x2022 : 0x0022, 2);       // executable image (a DLL)
    PutLittleEndian(bytes, kOptional, 0x20B, 2);                           // PE32+
    PutLittleEndian(bytes, kOptional + 60, kRaw, 4);                       // size of the headers
    PutLittleEndian(bytes, kOptional + 108, 16, 4);                        // data directories
    const char* names[] = {".text", QP_CHECKSUM_SECTION};
    for (int i = 0; i < sectionCount; ++i) {
        const std::size_t header = kSections + 40 * static_cast<std::size_t>(i);
        bytes.replace(header, std::char_traits<char>::length(names[i]), names[i]);
        PutLittleEndian(bytes, header + 8, i == 0 ? kRaw : 16, 4);          // virtual size
        PutLittleEndian(bytes, header + 16, kRaw, 4);                       // stored size
        PutLittleEndian(bytes, header + 20, kRaw * static_cast<std::size_t>(i + 1), 4);
    }
    bytes.replace(kRaw, 3, "\xC3\xC3\xC3");
    if (shape.withChecksums) {
        const bundle::GameChecksums& c = shape.checksums;
        const std::uint32_t values[] = {c.mainExe, c.secondExe, c.readme1, c.readme2};
        for (int i = 0; i < 4; ++i) PutLittleEndian(bytes, 2 * kRaw + 4 * static_cast<std::size_t>(i), values[i], 4);
    }
    if (shape.withSymbolTable) {
        PutLittleEndian(bytes, kPe + 12, bytes.size(), 4);
        PutLittleEndian(bytes, kPe + 16, 3, 4);
        bytes.append(3 * 18, 's');
        std::string strings(4, '\0');
        strings += ".debug_info";
        strings.push_back('\0');
        PutLittleEndian(strings, 0, strings.size(), 4);
        bytes += strings;
    }
    return bytes;
}

inline std::uint32_t CrcOf(const std::string& bytes) {
    CCrc32 crc;
    crc.Update(reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned>(bytes.size()));
    return crc.value;
}

// `program` carrying `package`: the zero padding and the record after it.
inline std::string Bundled(const std::string& program, const std::string& package,
                           const bundle::GameChecksums& checksums) {
    const bundle::Record record{static_cast<std::int64_t>(program.size()), static_cast<std::int64_t>(package.size()),
                                CrcOf(package), checksums};
    const std::uint32_t padding = bundle::PaddingAfter(record.packageOffset + record.packageSize);
    return program + package + std::string(padding, '\0') + bundle::EncodeRecord(record);
}

// What signing does to a file: the certificate table appended at an 8-byte
// boundary, and the security directory pointing at it.
inline std::string Signed(std::string file) {
    file.append((8 - file.size() % 8) % 8, '\0');
    const std::string table = "certificate table of a test signer";
    PutLittleEndian(file, 0x40 + 24 + 112 + 8 * 4, file.size(), 4);
    PutLittleEndian(file, 0x40 + 24 + 112 + 8 * 4 + 4, table.size(), 4);
    return file + table;
}

}  // namespace test_support
