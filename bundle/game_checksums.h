// The CRC-32 values of the four reference files that tell the game version a
// patch applies to: fixed when the installer is built, or recorded with a
// bundle. None is 0, so a file that cannot be read never matches.
#pragma once
#include <cstdint>

namespace bundle {

struct GameChecksums {
    std::uint32_t mainExe;
    std::uint32_t secondExe;
    std::uint32_t readme1;  // the two unsupported editions that lack the German pack
    std::uint32_t readme2;
};

inline bool operator==(const GameChecksums& a, const GameChecksums& b) {
    return a.mainExe == b.mainExe && a.secondExe == b.secondExe && a.readme1 == b.readme1 && a.readme2 == b.readme2;
}

}  // namespace bundle
