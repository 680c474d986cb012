// The command line that list, tree and cat share: how to load the packages.
//   [--offset N --size N] [--prefix TEXT] PACKAGE...   (cat adds: -- NAME)
#pragma once
#include <cstdint>
#include <string>
#include <vector>

class CBoxArchive;

struct ListOptions {
    std::int32_t offset = 0;
    std::int32_t size = -1;  // negative: each package is a whole file
    bool hasPrefix = false;
    std::string prefix;
    std::vector<std::string> packages;
    bool hasName = false;    // cat's NAME, after "--"
    std::string name;
};

// Reads argv[1..] (argv[0] is the command), then sets the prefix when asked
// and loads each package in order into `archive`. Returns kExitSuccess, or
// the exit status after saying why: kExitUsage for a bad command line (an
// unknown option, a number that is not a signed 32-bit decimal, --offset
// without --size or the other way round, no package, or a NAME where the
// command takes none or none where it takes one), kExitFailure at the first
// package that cannot be opened.
int LoadFromCommandLine(int argc, char** argv, bool takesName, ListOptions* options, CBoxArchive& archive);
