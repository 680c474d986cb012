// The rules a package must meet before anything of it is written. The loader
// in box/ is tolerant by design and takes a damaged package as an empty or a
// partial one; these rules tell such a package from a sound one, so that a
// download cut short or a page of text is refused instead of "installed".
// They constrain nothing the format leaves to the writer (where the data and
// the directory lie, in which order): a package from any sound packer passes.
#pragma once
#include <cstdint>
#include <string>

#include "installer/package_source.h"

class CBoxArchive;
class CBoxEntry;

enum class PackageProblem {
    None,
    CannotOpen,        // the file cannot be opened
    OutsideFile,       // the package does not lie wholly inside its file
    TooLarge,          // past 2 GiB, beyond what the format's 32-bit positions reach
    NoTrailer,         // too short to end in the 4-byte trailer
    DirectoryOutside,  // the trailer points at a directory outside the package
    RecordMissing,     // a record the directory announces is not there whole
    NoFiles,           // no record at all, or no file entry results
    DataOutside,       // an entry's data run does not lie inside the package (or its size is negative)
    UnsafeName,        // an entry name could reach outside the install folder or name a device
    ReservedName,      // an entry takes the name of the install's own record
    ChecksumMismatch,  // the bytes differ from the CRC-32 recorded for the package
};

struct PackageCheck {
    PackageProblem problem = PackageProblem::None;
    const CBoxEntry* entry = nullptr;  // the entry at fault, for DataOutside, UnsafeName and ReservedName
    std::int64_t size = 0;             // the package's size in bytes, once known
};

// Checks the package that `archive` has just loaded, alone, from `source`:
// its directory as stored, every entry the loader made, and a recorded
// CRC-32 (one sequential pass over the package, done last).
PackageCheck CheckPackageSoundness(const PackageSource& source, const CBoxArchive& archive);

// What a sound package holds: for boxtool's report.
struct PackageSummary {
    std::int32_t files = 0;
    std::int32_t folders = 0;
    std::int64_t bytes = 0;  // the package's own size
};

// Loads the package from `source` into an index of its own and checks it.
// `entryName` gets the name of the entry at fault, if any.
PackageProblem VerifyPackage(const PackageSource& source, PackageSummary* summary, std::string* entryName);

// One line for the user, such as "a record the directory announces is cut short".
const char* DescribePackageProblem(PackageProblem problem);
