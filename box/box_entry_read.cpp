#include <algorithm>

#include "box/box_archive.h"

bool CBoxEntry::Open() {
    if (isOpen || !volume) return false;
    // An offset the file cannot be positioned at still opens; reads then
    // deliver nothing rather than bytes from wherever the position was.
    volume->Seek(this, offset);
    if (volume->handle == platform::kInvalidFile) return false;
    // The count follows open entries, so it is back at 0 once all are closed,
    // however often they took the file position from each other.
    ++volume->openCount;
    readPos = 0;
    isOpen = true;
    return true;
}

std::uint32_t CBoxEntry::Read(void* buffer, std::uint32_t count) {
    // Only an open entry reads: it alone is counted and may hold the position.
    if (!isOpen) return 0;
    // A negative size leaves nothing to read.
    const std::int64_t left = std::max<std::int64_t>(0, std::int64_t{size} - readPos);
    if (count > left) count = static_cast<std::uint32_t>(left);
    const std::int64_t position = std::int64_t{offset} + readPos;
    readPos += static_cast<std::int32_t>(count);  // advances by what was asked, as callers stop at a short read
    if (count == 0 || offset < 0 || position > INT32_MAX) return 0;
    if (!volume->Seek(this, static_cast<std::int32_t>(position))) return 0;
    return platform::ReadSome(volume->handle, buffer, count);
}

void CBoxEntry::Close() {
    if (isOpen) volume->Release(this);
    isOpen = false;
}
