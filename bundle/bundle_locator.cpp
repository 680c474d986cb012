/*
 * Reads a program's PE layout and works backwards from where its signature table begins: a record,
 * then the zero padding, then a package lying exactly where the program ends. Each inconsistency
 * yields Damaged with a message. A file that cannot be opened keeps the default CannotRead state.
 */
#include "bundle/bundle_locator.h"

#include <algorithm>
#include <cstdint>

#include "bundle/pe_image.h"

namespace bundle {
namespace {

BundleLookup Damaged(const char* problem) { return {BundleState::Damaged, {}, problem}; }

bool AllZero(const unsigned char* bytes, std::uint32_t count) {
    return std::all_of(bytes, bytes + count, [](unsigned char byte) { return byte == 0; });
}

}  // namespace

BundleLookup FindBundle(const char* path) {
    const platform::ReadOnlyFile file(path, platform::ShareMode::OthersRead, platform::AccessHint::Random);
    if (!file.IsOpen()) return {};
    PeLayout layout;
    if (!ReadPeLayout(file, &layout)) return {BundleState::NotAProgram, {}, ""};
    // A signature's table follows our data; everything before it is ours.
    const std::int64_t dataEnd = layout.certificateStart;
    // With no bytes between the program's end and the certificate table (or the file's end, when
    // there is no table), nothing is bundled.
    if (dataEnd == layout.imageEnd) return {BundleState::NoBundle, {}, ""};

    unsigned char bytes[kRecordSize];
    Record record{};
    const std::int64_t recordStart = dataEnd - kRecordSize;
    if (recordStart < layout.imageEnd || !file.ReadAt(recordStart, bytes, kRecordSize) ||
        !DecodeRecord(bytes, &record))
        return Damaged("the bundle record at its end is missing or altered");
    if (record.packageOffset != layout.imageEnd)
        return Damaged("the bundle record does not place the package right after the program");
    const std::int64_t packageEnd = record.packageOffset + record.packageSize;
    if (packageEnd > recordStart) return Damaged("the bundled package is cut short");
    if (packageEnd > INT32_MAX) return Damaged("the bundled package reaches past 2 GiB");
    // Example: a package ending at 1003 gives (1003 + 52) % 8 = 7, so the padding is 1 byte and
    // the record ends at 1056, a multiple of 8.
    const std::uint32_t padding = PaddingAfter(packageEnd);
    unsigned char zeros[kAlignment];
    if (recordStart - packageEnd != padding || !file.ReadAt(packageEnd, zeros, padding) || !AllZero(zeros, padding))
        return Damaged("the bytes between the bundled package and its record are altered");
    return {BundleState::Found, record, ""};
}

}  // namespace bundle
