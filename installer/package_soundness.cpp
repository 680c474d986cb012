#include "installer/package_soundness.h"

#include "box/box_archive.h"
#include "box/box_file_reader.h"
#include "box/box_format.h"
#include "box/box_name_case.h"
#include "checksum/crc32.h"
#include "installer/extraction_record.h"
#include "installer/safe_entry_name.h"

namespace {

constexpr std::int64_t kTrailerSize = 4;
constexpr std::int64_t kRecordNumbersSize = 8;  // data position and size

// Where the package lies in its file: data positions count from `base`, and
// the whole-file form also takes the directory position from the file's
// start, exactly as the loader reads them.
struct Extent {
    std::int64_t base;
    std::int64_t end;
    std::int64_t directoryBase;
};

PackageProblem FindExtent(const PackageSource& source, std::int64_t fileSize, Extent* extent) {
    const bool wholeFile = source.size < 0;
    const std::int64_t base = source.offset;
    const std::int64_t end = wholeFile ? fileSize : base + source.size;
    if (fileSize < 0 || base < 0 || end > fileSize) return PackageProblem::OutsideFile;
    if (end > box::kMaxPackageSize) return PackageProblem::TooLarge;
    *extent = {base, end, wholeFile ? 0 : base};
    return PackageProblem::None;
}

bool ReadInt32(CBoxFileReader& file, std::int64_t position, std::int64_t* value) {
    unsigned char bytes[4];
    if (!file.Seek(position) || file.Read(bytes, sizeof bytes) != sizeof bytes) return false;
    const std::uint32_t bits = bytes[0] | std::uint32_t{bytes[1]} << 8 | std::uint32_t{bytes[2]} << 16 |
                               std::uint32_t{bytes[3]} << 24;
    *value = static_cast<std::int32_t>(bits);
    return true;
}

// The trailer, the count and every record the count announces, whole and
// before the trailer, read as the loader reads them.
PackageProblem CheckDirectory(CBoxFileReader& file, const Extent& extent) {
    const std::int64_t trailer = extent.end - kTrailerSize;
    std::int64_t directory = 0;
    if (trailer < extent.base || !ReadInt32(file, trailer, &directory)) return PackageProblem::NoTrailer;
    std::int64_t position = extent.directoryBase + directory;
    std::int64_t count = 0;
    if (position < extent.base || position + 4 > trailer || !ReadInt32(file, position, &count))
        return PackageProblem::DirectoryOutside;
    if (count < 1) return PackageProblem::NoFiles;
    position += 4;
    char name[box::kNameBlock];
    for (std::int64_t record = 0; record < count; ++record) {
        if (!file.Seek(position) || !CBoxArchive::ReadName(file, name)) return PackageProblem::RecordMissing;
        position = file.Tell() + kRecordNumbersSize;
        if (position > trailer) return PackageProblem::RecordMissing;
    }
    return PackageProblem::None;
}

// What the loader made of the records: safe names, data inside the package,
// and at least one file.
PackageCheck CheckEntries(const CBoxArchive& archive, const Extent& extent) {
    std::int32_t files = 0;
    for (const CBoxEntry* entry = archive.firstEntry; entry; entry = entry->nextLoaded) {
        // Folder entries are prefixes of file entries, but each is checked anyway.
        if (!IsSafeEntryName(entry->name.data)) return {PackageProblem::UnsafeName, entry};
        // The install keeps its record under this name in the game folder.
        if (box::NamesEqual(entry->name.Text(), kRecordName)) return {PackageProblem::ReservedName, entry};
        if (entry->isDirectory) continue;
        ++files;
        const std::int64_t start = entry->offset;
        if (entry->size < 0 || start < extent.base || start + entry->size > extent.end)
            return {PackageProblem::DataOutside, entry};
    }
    if (files == 0) return {PackageProblem::NoFiles, nullptr};
    return {};
}

}  // namespace

PackageCheck CheckPackageSoundness(const PackageSource& source, const CBoxArchive& archive) {
    CBoxFileReader file(source.path.c_str());
    if (!file.IsOpen()) return {PackageProblem::CannotOpen};
    Extent extent{};
    if (const PackageProblem problem = FindExtent(source, file.Size(), &extent); problem != PackageProblem::None)
        return {problem};
    const std::int64_t size = extent.end - extent.base;
    // A recorded checksum first: when the bytes are not the bundled ones, that
    // is the cause of whatever else would be found wrong with them.
    std::uint32_t crc = 0;
    if (source.recordedCrc &&
        (!FileRangeCrc32(source.path.c_str(), extent.base, size, &crc) || crc != *source.recordedCrc))
        return {PackageProblem::ChecksumMismatch, nullptr, size};
    if (const PackageProblem problem = CheckDirectory(file, extent); problem != PackageProblem::None)
        return {problem, nullptr, size};
    PackageCheck check = CheckEntries(archive, extent);
    check.size = size;
    return check;
}

PackageProblem VerifyPackage(const PackageSource& source, PackageSummary* summary, std::string* entryName) {
    CBoxArchive archive;
    if (!archive.Load(source.path.c_str(), source.offset, source.size)) return PackageProblem::CannotOpen;
    const PackageCheck check = CheckPackageSoundness(source, archive);
    if (check.entry) *entryName = check.entry->name.Text();
    if (check.problem != PackageProblem::None) return check.problem;
    *summary = {};
    for (const CBoxEntry* entry = archive.firstEntry; entry; entry = entry->nextLoaded)
        ++(entry->isDirectory ? summary->folders : summary->files);
    summary->bytes = check.size;
    return PackageProblem::None;
}

const char* DescribePackageProblem(PackageProblem problem) {
    switch (problem) {
    case PackageProblem::None:
        return "the package is sound";
    case PackageProblem::CannotOpen:
        return "the file cannot be opened";
    case PackageProblem::OutsideFile:
        return "the package does not lie wholly inside its file (cut short?)";
    case PackageProblem::TooLarge:
        return "the package reaches past 2 GiB, beyond the positions of the format";
    case PackageProblem::NoTrailer:
        return "the file is too short to end in a package trailer";
    case PackageProblem::DirectoryOutside:
        return "the trailer points at a directory outside the package (cut short, or no package at all?)";
    case PackageProblem::RecordMissing:
        return "a record the directory announces is not there whole (cut short?)";
    case PackageProblem::NoFiles:
        return "the package holds no file";
    case PackageProblem::DataOutside:
        return "an entry's data does not lie inside the package";
    case PackageProblem::UnsafeName:
        return "an entry name could be written outside the folder or name a device";
    case PackageProblem::ReservedName:
        return "an entry has the name of the install's own record, QuellmarPatch.qprecord";
    case PackageProblem::ChecksumMismatch:
        return "the package's bytes differ from the CRC-32 recorded for them (altered or cut short)";
    }
    return "the package is refused";
}
