// The parts of a Windows program file (the PE format) that a bundle needs:
// where the program's own bytes end, where a code-signing certificate table
// lies, and the data of a named section.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/read_only_file.h"

namespace bundle {

struct PeSection {
    std::string name;           // up to 8 characters
    std::uint32_t virtualSize;  // the bytes the program uses
    std::uint32_t rawSize;      // the bytes stored in the file
    std::uint32_t rawOffset;
};

struct PeLayout {
    // Just past the program's own bytes: its headers, every section's stored
    // data, and the symbol and string tables a linker may leave behind them.
    std::int64_t imageEnd = 0;
    // The Authenticode certificate table that the security directory points
    // at; without one, the start is the end of the file and the size 0.
    std::int64_t certificateStart = 0;
    std::int64_t certificateSize = 0;
    std::vector<PeSection> sections;
};

// True when `file` holds a Windows program (an executable image, not a DLL)
// whose headers, sections and certificate table all lie inside the file, the
// certificate table after everything else.
bool ReadPeLayout(const platform::ReadOnlyFile& file, PeLayout* layout);

// The first `count` bytes of the section called `name`; false when there is
// no such section or it holds fewer bytes.
bool ReadPeSection(const platform::ReadOnlyFile& file, const PeLayout& layout, const char* name, void* out,
                   std::uint32_t count);

}  // namespace bundle
