/*
 * Encodes and decodes the 52-byte bundle record and computes the padding that ends the file on an
 * 8-byte boundary. EncodeRecord writes the fields in layout order and closes with a CRC-32 over
 * the first 48 bytes. DecodeRecord checks the magic, the version and that CRC before reading any
 * field, then rejects values the format forbids.
 */
#include "bundle/bundle_record.h"

#include <cstring>

#include "bundle/little_endian.h"
#include "checksum/crc32.h"

namespace bundle {
namespace {

constexpr char kMagic[8] = {'Q', 'P', 'B', 'U', 'N', 'D', 'L', 'E'};
// The record's own CRC covers every byte before it: 52 - 4 = 48.
constexpr std::uint32_t kCheckedBytes = kRecordSize - 4;

std::uint32_t Crc(const unsigned char* bytes, std::uint32_t count) {
    CCrc32 crc;
    crc.Update(bytes, count);
    return crc.value;
}

}  // namespace

std::string EncodeRecord(const Record& record) {
    std::string out(kMagic, sizeof kMagic);
    AppendLittleEndian(out, kFormatVersion, 4);
    AppendLittleEndian(out, static_cast<std::uint64_t>(record.packageOffset), 8);
    AppendLittleEndian(out, static_cast<std::uint64_t>(record.packageSize), 8);
    AppendLittleEndian(out, record.packageCrc, 4);
    for (const std::uint32_t value : {record.game.mainExe, record.game.secondExe, record.game.readme1,
                                      record.game.readme2})
        AppendLittleEndian(out, value, 4);
    // Computed over the bytes written so far, which at this point are exactly the 48 checked
    // bytes.
    AppendLittleEndian(out, Crc(reinterpret_cast<const unsigned char*>(out.data()), kCheckedBytes), 4);
    return out;
}

bool DecodeRecord(const unsigned char* bytes, Record* record) {
    if (std::memcmp(bytes, kMagic, sizeof kMagic) != 0 || Read32(bytes + 8) != kFormatVersion ||
        Read32(bytes + kCheckedBytes) != Crc(bytes, kCheckedBytes))
        return false;
    // Fields are decoded into a local, so `record` is left untouched when any check below fails.
    Record decoded{};
    decoded.packageOffset = static_cast<std::int64_t>(ReadLittleEndian(bytes + 12, 8));
    decoded.packageSize = static_cast<std::int64_t>(ReadLittleEndian(bytes + 20, 8));
    decoded.packageCrc = Read32(bytes + 28);
    decoded.game = {Read32(bytes + 32), Read32(bytes + 36), Read32(bytes + 40), Read32(bytes + 44)};
    if (decoded.packageOffset < 0 || decoded.packageSize < 0) return false;
    if (decoded.game.mainExe == 0 || decoded.game.secondExe == 0 || decoded.game.readme1 == 0 ||
        decoded.game.readme2 == 0)
        return false;
    *record = decoded;
    return true;
}

std::uint32_t PaddingAfter(std::int64_t packageEnd) {
    const auto misalignment = static_cast<std::uint32_t>((packageEnd + kRecordSize) % kAlignment);
    return misalignment == 0 ? 0 : kAlignment - misalignment;
}

}  // namespace bundle
