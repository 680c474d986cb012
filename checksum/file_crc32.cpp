#include "checksum/crc32.h"

#include <algorithm>
#include <thread>
#include <vector>

#include "platform/read_only_file.h"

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

namespace {

bool RangeCrc32(const char* path, std::int64_t offset, std::int64_t length, std::uint32_t* crc) {
    const platform::ReadOnlyFile file(path, platform::ShareMode::OthersRead, platform::AccessHint::Sequential);
    if (!file.IsOpen() || offset < 0 || length < 0 || !platform::SeekTo(file.Handle(), offset)) return false;
    // Large reads keep the pass at the speed of memory: a few system calls per
    // megabyte, and the accumulator's fast path runs over long stretches.
    std::vector<unsigned char> buffer(std::size_t{1} << 20);
    CCrc32 accumulator;
    for (std::int64_t left = length; left > 0;) {
        const auto want = static_cast<std::uint32_t>(std::min<std::int64_t>(left, std::int64_t(buffer.size())));
        if (platform::ReadSome(file.Handle(), buffer.data(), want) != want) return false;
        accumulator.Update(buffer.data(), want);
        left -= want;
    }
    *crc = accumulator.value;
    return true;
}

}  // namespace

bool FileRangeCrc32(const char* path, std::int64_t offset, std::int64_t length, std::uint32_t* crc) {
    // The pass is bound by copying from the system's cache, one core's work:
    // a second core halves it where the range is worth a thread.
    constexpr std::int64_t kSplitFrom = std::int64_t{16} << 20;
    if (length < kSplitFrom || std::thread::hardware_concurrency() < 2) return RangeCrc32(path, offset, length, crc);
    const std::int64_t firstLength = length / 2;
    std::uint32_t firstCrc = 0;
    bool firstRead = false;
    std::thread first([&] { firstRead = RangeCrc32(path, offset, firstLength, &firstCrc); });
    std::uint32_t secondCrc = 0;
    const bool secondRead = RangeCrc32(path, offset + firstLength, length - firstLength, &secondCrc);
    first.join();
    if (!firstRead || !secondRead) return false;
    *crc = Crc32Combine(firstCrc, secondCrc, static_cast<std::uint64_t>(length - firstLength));
    return true;
}
