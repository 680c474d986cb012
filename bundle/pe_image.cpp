/*
 * Parses a Windows program's headers to find where its own bytes end and where a certificate table
 * lies, and reads a named section's raw bytes. ReadPeLayout runs the steps in order: the DOS and
 * COFF headers locate the rest, and the optional header gives the headers' size and the
 * certificate directory. The section table and any symbol and string tables then push imageEnd out
 * to the furthest byte they cover. `layout` is written only when every step and the final size
 * checks succeed.
 */
#include "bundle/pe_image.h"

#include <algorithm>
#include <cstring>

#include "bundle/little_endian.h"

namespace bundle {
namespace {

constexpr std::uint16_t kExecutableImage = 0x0002;
constexpr std::uint16_t kDll = 0x2000;
constexpr std::uint16_t kPe32 = 0x10B;
constexpr std::uint16_t kPe32Plus = 0x20B;
constexpr std::uint32_t kSectionHeaderSize = 40;
constexpr std::uint32_t kSymbolSize = 18;
// The Windows loader refuses more sections than this.
constexpr std::uint16_t kMaxSections = 96;
constexpr std::uint32_t kCertificateDirectory = 4;

struct CoffHeader {
    std::int64_t optionalHeaderStart;
    std::uint16_t sectionCount;
    std::uint32_t symbolTable;
    std::uint32_t symbolCount;
    std::uint16_t optionalHeaderSize;
};

bool ReadCoffHeader(const platform::ReadOnlyFile& file, CoffHeader* coff) {
    unsigned char dos[64];
    // The DOS header's field at 0x3C gives the file position of the PE signature.
    if (!file.ReadAt(0, dos, sizeof dos) || dos[0] != 'M' || dos[1] != 'Z') return false;
    const std::int64_t peStart = Read32(dos + 0x3C);
    unsigned char header[24];
    if (!file.ReadAt(peStart, header, sizeof header) || std::memcmp(header, "PE\0\0", 4) != 0) return false;
    const std::uint16_t characteristics = Read16(header + 22);
    // Only images flagged executable and not flagged as a DLL pass. The optional header then
    // starts 24 bytes past peStart, after the 4-byte signature and the 20-byte COFF header.
    if ((characteristics & kExecutableImage) == 0 || (characteristics & kDll) != 0) return false;
    *coff = {peStart + std::int64_t{sizeof header}, Read16(header + 6), Read32(header + 12), Read32(header + 16),
             Read16(header + 20)};
    return coff->sectionCount <= kMaxSections;
}

// From the optional header: the size of the headers and the certificate table.
bool ReadOptionalHeader(const platform::ReadOnlyFile& file, const CoffHeader& coff, PeLayout* layout) {
    std::vector<unsigned char> optional(coff.optionalHeaderSize);
    // 64 bytes reach past offset 60, where the headers' size is read; a shorter optional header
    // fails.
    if (optional.size() < 64 || !file.ReadAt(coff.optionalHeaderStart, optional.data(), coff.optionalHeaderSize))
        return false;
    const std::uint16_t magic = Read16(optional.data());
    if (magic != kPe32 && magic != kPe32Plus) return false;
    layout->imageEnd = Read32(optional.data() + 60);  // the size of the headers
    // The data directory array starts at these offsets in PE32 and PE32+; the 4 bytes before it
    // hold the number of directories.
    const std::size_t directories = magic == kPe32 ? 96 : 112;
    if (optional.size() < directories) return false;
    const std::uint32_t directoryCount = Read32(optional.data() + directories - 4);
    const std::size_t certificate = directories + 8 * kCertificateDirectory;
    // The certificate directory is the fifth 8-byte entry, at 96 + 32 = 128 in PE32. When it is
    // not present, the certificate fields stay as PeLayout starts them.
    if (directoryCount > kCertificateDirectory && optional.size() >= certificate + 8) {
        // Unlike the other directories, this one holds a position in the file.
        layout->certificateStart = Read32(optional.data() + certificate);
        layout->certificateSize = Read32(optional.data() + certificate + 4);
    }
    return true;
}

bool ReadSections(const platform::ReadOnlyFile& file, const CoffHeader& coff, PeLayout* layout) {
    const std::int64_t tableStart = coff.optionalHeaderStart + coff.optionalHeaderSize;
    std::vector<unsigned char> table(std::size_t{coff.sectionCount} * kSectionHeaderSize);
    if (!table.empty() && !file.ReadAt(tableStart, table.data(), static_cast<std::uint32_t>(table.size())))
        return false;
    // The section table itself counts as part of the program, even when the headers' size is
    // smaller.
    layout->imageEnd = std::max<std::int64_t>(layout->imageEnd, tableStart + std::int64_t(table.size()));
    for (std::size_t at = 0; at < table.size(); at += kSectionHeaderSize) {
        const unsigned char* header = table.data() + at;
        const auto* name = reinterpret_cast<const char*>(header);
        const PeSection section{std::string(name, std::find(name, name + 8, '\0')), Read32(header + 8),
                                Read32(header + 16), Read32(header + 20)};
        // A section with no raw bytes takes no room in the file, whatever its rawOffset says.
        if (section.rawSize != 0)
            layout->imageEnd = std::max(layout->imageEnd, std::int64_t{section.rawOffset} + section.rawSize);
        layout->sections.push_back(section);
    }
    return true;
}

// A linker may leave the COFF symbol table behind the sections, followed by
// its string table, whose first four bytes give its own length.
bool IncludeSymbolTables(const platform::ReadOnlyFile& file, const CoffHeader& coff, PeLayout* layout) {
    if (coff.symbolTable == 0) return true;
    // Each symbol is 18 bytes: 10 symbols at 0x1000 put the string table at 0x1000 + 180 = 0x10B4.
    const std::int64_t strings = std::int64_t{coff.symbolTable} + std::int64_t{coff.symbolCount} * kSymbolSize;
    unsigned char length[4];
    // The length includes its own four bytes, so a value below 4 fails.
    if (!file.ReadAt(strings, length, sizeof length) || Read32(length) < sizeof length) return false;
    layout->imageEnd = std::max(layout->imageEnd, strings + Read32(length));
    return true;
}

}  // namespace

bool ReadPeLayout(const platform::ReadOnlyFile& file, PeLayout* layout) {
    const std::int64_t fileSize = file.Size();
    CoffHeader coff{};
    PeLayout read;
    if (fileSize < 0 || !ReadCoffHeader(file, &coff) || !ReadOptionalHeader(file, coff, &read) ||
        !ReadSections(file, coff, &read) || !IncludeSymbolTables(file, coff, &read))
        return false;
    // A table of size 0 counts as absent: its start becomes the file's end, so the checks below
    // compare imageEnd with the file size.
    if (read.certificateSize == 0) read.certificateStart = fileSize;
    // The certificate table comes after all of the program, inside the file.
    if (read.imageEnd > read.certificateStart || read.certificateStart + read.certificateSize > fileSize)
        return false;
    *layout = std::move(read);
    return true;
}

bool ReadPeSection(const platform::ReadOnlyFile& file, const PeLayout& layout, const char* name, void* out,
                   std::uint32_t count) {
    // The first section whose name, up to its first NUL, equals `name` decides, and the read must
    // fit within both its virtual size and its raw size.
    for (const PeSection& section : layout.sections)
        if (section.name == name)
            return std::min(section.virtualSize, section.rawSize) >= count &&
                   file.ReadAt(section.rawOffset, out, count);
    return false;
}

}  // namespace bundle
