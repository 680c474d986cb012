#include "installer/copy_file_bytes.h"

#include <cstdint>
#include <vector>

#include "platform/file_read.h"
#include "platform/file_size.h"
#include "platform/file_write.h"

bool CopyFileBytes(const char* from, const char* to, CopyDurability durability) {
    using platform::kInvalidFile;
    const platform::FileHandle source =
        platform::OpenExistingForRead(from, platform::ShareMode::OthersReadWrite, platform::AccessHint::Sequential);
    if (source == kInvalidFile) return false;
    // A read error looks like the end of the file; only the length tells them apart.
    const std::int64_t size = platform::FileSize(source);
    const platform::FileHandle target = platform::CreateForWriting(to);
    bool written = target != kInvalidFile;
    std::int64_t copied = 0;
    std::vector<unsigned char> buffer(0x10000);
    while (written) {
        const std::uint32_t got = platform::ReadSome(source, buffer.data(), static_cast<std::uint32_t>(buffer.size()));
        if (got == 0) break;
        written = platform::WriteAll(target, buffer.data(), got) == got;
        copied += got;
    }
    platform::CloseFile(source);
    if (written && durability == CopyDurability::OnDisk) written = platform::FlushWrittenFile(target);
    const bool closed = target != kInvalidFile && platform::CloseWrittenFile(target);
    return written && closed && copied == size;
}
