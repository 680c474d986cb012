// The record at the very end of a bundled installer (before a code-signing
// certificate table, when there is one): where the package lies in the file,
// its CRC-32, and the four game checksums the installer classifies with.
//
//   installer program | package | 0-7 zero bytes | record
//
// Record layout, every number little-endian:
//   0   8  magic "QPBUNDLE"
//   8   4  format version (1)
//   12  8  package offset in the file (where the program ends)
//   20  8  package size
//   28  4  CRC-32 of the package's bytes
//   32  16 expected CRC-32 of the main executable, the second executable and
//          the readmes of the two unsupported editions, in that order
//   48  4  CRC-32 of bytes 0-47, so that any altered byte of the record shows
#pragma once
#include <cstdint>
#include <string>

#include "bundle/game_checksums.h"

namespace bundle {

constexpr std::uint32_t kRecordSize = 52;
constexpr std::uint32_t kFormatVersion = 1;
// Authenticode signing appends its certificate table at an 8-byte boundary;
// a bundle that ends on one gets no padding of the signer's own in front.
constexpr std::uint32_t kAlignment = 8;

struct Record {
    std::int64_t packageOffset;
    std::int64_t packageSize;
    std::uint32_t packageCrc;
    GameChecksums game;
};

inline bool operator==(const Record& a, const Record& b) {
    return a.packageOffset == b.packageOffset && a.packageSize == b.packageSize && a.packageCrc == b.packageCrc &&
           a.game == b.game;
}

std::string EncodeRecord(const Record& record);

// False for bytes that are no record of this format: another magic or
// version, a record checksum that does not match, a negative offset or size,
// or a game checksum of 0 (which an unreadable file would match).
bool DecodeRecord(const unsigned char* bytes, Record* record);

// The zero bytes that go between a package ending at `packageEnd` and the
// record, so that the file ends on the alignment boundary.
std::uint32_t PaddingAfter(std::int64_t packageEnd);

}  // namespace bundle
