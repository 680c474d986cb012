/*
 * Finds the program's named checksum section through the PE layout reader and decodes its first 16
 * bytes as four little-endian 32-bit values, taken in the order of the GameChecksums fields.
 */
#include "bundle/built_in_checksums.h"

#include "bundle/little_endian.h"
#include "bundle/pe_image.h"

namespace bundle {

bool ReadBuiltInChecksums(const char* path, GameChecksums* checksums) {
    const platform::ReadOnlyFile file(path, platform::ShareMode::OthersRead, platform::AccessHint::Random);
    PeLayout layout;
    unsigned char bytes[16];
    if (!file.IsOpen() || !ReadPeLayout(file, &layout) ||
        !ReadPeSection(file, layout, QP_CHECKSUM_SECTION, bytes, sizeof bytes))
        return false;
    *checksums = {Read32(bytes), Read32(bytes + 4), Read32(bytes + 8), Read32(bytes + 12)};
    return true;
}

}  // namespace bundle
