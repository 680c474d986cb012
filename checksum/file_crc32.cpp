#include "checksum/crc32.h"

#include "platform/file_read.h"

std::uint32_t FileCrc32(const char* path) {
    CCrc32 crc;
    // Read-only, existing files only, and no exclusive access: the game may be
    // running and holding its files while we look at them.
    const platform::FileHandle file = platform::OpenExistingForRead(
        path, platform::ShareMode::OthersReadWrite, platform::AccessHint::Sequential);
    if (file == platform::kInvalidFile) return 0;

    constexpr std::uint32_t kBlock = 0xFFFF;  // one less than the 64 KiB buffer
    unsigned char buffer[0x10000];
    for (;;) {
        const std::uint32_t delivered = platform::ReadSome(file, buffer, kBlock);
        crc.Update(buffer, delivered);
        if (delivered < kBlock) break;  // the last, partial read still counts
    }
    platform::CloseFile(file);
    return crc.value;
}
