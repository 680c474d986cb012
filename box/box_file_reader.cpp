/*
 * Buffers reads from a package file through a 64 KiB window. Seek only records a position; Read
 * copies from the window while the position lies inside it and otherwise refills the window from
 * the file, starting at that position. The position advances by each copied count, and Read
 * returns short when a refill yields no bytes.
 */
#include "box/box_file_reader.h"

#include <algorithm>
#include <cstring>

#include "platform/file_size.h"

namespace {
constexpr std::size_t kWindowSize = 64 * 1024;
}

CBoxFileReader::CBoxFileReader(const char* path)
    // Like a C run-time stream: others may go on reading and writing the file.
    : file(platform::OpenExistingForRead(path, platform::ShareMode::OthersReadWrite,
                                         platform::AccessHint::Sequential)) {
    if (IsOpen()) window.resize(kWindowSize);
}

CBoxFileReader::~CBoxFileReader() { platform::CloseFile(file); }

std::int64_t CBoxFileReader::Size() const { return platform::FileSize(file); }

bool CBoxFileReader::Seek(std::int64_t newPosition) {
    if (newPosition < 0) return false;
    position = newPosition;
    return true;
}

std::uint32_t CBoxFileReader::Read(void* buffer, std::uint32_t count) {
    auto* out = static_cast<unsigned char*>(buffer);
    std::uint32_t delivered = 0;
    while (delivered < count) {
        // With windowStart 0 and windowLength 65536, position 65536 is outside, so the window
        // refills starting at 65536.
        const bool inWindow = position >= windowStart && position < windowStart + windowLength;
        if (!inWindow && !FillWindow()) break;
        const auto available = static_cast<std::uint32_t>(windowStart + windowLength - position);
        const std::uint32_t take = std::min(count - delivered, available);
        std::memcpy(out + delivered, window.data() + (position - windowStart), take);
        delivered += take;
        position += take;
    }
    return delivered;
}

bool CBoxFileReader::FillWindow() {
    windowStart = position;
    windowLength = 0;
    // A failed seek leaves windowLength 0, so the next Read still finds the position outside the
    // window.
    if (!platform::SeekTo(file, position)) return false;
    windowLength = platform::ReadSome(file, window.data(), static_cast<std::uint32_t>(window.size()));
    return windowLength > 0;
}
