// boxtool crc FILE...: the CRC-32 of whole files, as the installer computes it.
#include <cstdio>

#include "checksum/crc32.h"
#include "platform/file_read.h"
#include "tools/boxtool/commands.h"

namespace {

// FileCrc32 gives 0 both for an empty file and for one it cannot open, so
// whether the file opens at all is asked separately, with the same sharing.
bool CanOpen(const char* path) {
    const platform::FileHandle file =
        platform::OpenExistingForRead(path, platform::ShareMode::OthersReadWrite, platform::AccessHint::Sequential);
    if (file == platform::kInvalidFile) return false;
    platform::CloseFile(file);
    return true;
}

}  // namespace

int RunCrc(int argc, char** argv) {
    if (argc < 2) return UsageError(argv[0], "crc needs at least one FILE");
    int status = kExitSuccess;
    for (int i = 1; i < argc; ++i) {
        const char* path = argv[i];
        if (!CanOpen(path)) {
            std::fprintf(stderr, "boxtool: cannot read \"%s\"\n", path);
            status = kExitFailure;
            continue;
        }
        std::printf("%08x  %s\n", static_cast<unsigned>(FileCrc32(path)), path);
    }
    return status;
}
