// The four game checksums an installer program was built with, kept in a
// section of their own so that `boxtool bundle` can read them from the
// program's file and carry over those it is not given.
#pragma once

#include "bundle/bundle_record.h"

// The section's name (at most 8 characters, as the PE format keeps them).
#define QP_CHECKSUM_SECTION ".qpcrcs"

namespace bundle {

// Reads them from the program at `path`; false when it is no Windows program
// or has no such section, that is, when it is not the patch installer.
bool ReadBuiltInChecksums(const char* path, GameChecksums* checksums);

}  // namespace bundle
