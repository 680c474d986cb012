// Room left on a volume.
#pragma once
#include <cstdint>

namespace platform {

// The bytes that this user may still write on the volume that holds the
// folder `folder` (a Windows path). False when the system cannot tell.
bool FreeSpace(const char* folder, std::uint64_t* bytes);

}  // namespace platform
