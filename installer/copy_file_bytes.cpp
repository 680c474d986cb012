/*
 * Copies one file's bytes into another through a 64 KiB buffer, reading until a read returns
 * nothing, then optionally flushing the target; it reports success only when every write, the
 * flush, the close and the byte count all agree.
 */
#include "installer/copy_file_bytes.h"

#include <cstdint>
#include <vector>

#include "platform/read_only_file.h"
#include "platform/written_file.h"

bool CopyFileBytes(const char* from, const char* to, CopyDurability durability) {
    const platform::ReadOnlyFile source(from, platform::ShareMode::OthersReadWrite, platform::AccessHint::Sequential);
    if (!source.IsOpen()) return false;
    // A read error looks like the end of the file; only the length tells them apart.
    const std::int64_t size = source.Size();
    platform::WrittenFile target(to);
    bool written = target.IsOpen();
    std::int64_t copied = 0;
    std::vector<unsigned char> buffer(0x10000);
    while (written) {
        const std::uint32_t got =
            platform::ReadSome(source.Handle(), buffer.data(), static_cast<std::uint32_t>(buffer.size()));
        if (got == 0) break;
        written = target.Write(buffer.data(), got);
        copied += got;
    }
    // The flush runs only if every write succeeded, while the close runs in every case so that the
    // target's handle is released.
    if (written && durability == CopyDurability::OnDisk) written = target.Flush();
    const bool closed = target.Close();
    return written && closed && copied == size;
}
