#include "box/box_volume.h"

#include "box/box_archive.h"

CBoxVolume::CBoxVolume(CBoxArchive* owner, const char* path, bool keepOpenFile)
    : deleteWhenUnused(false), currentReader(nullptr), archive(owner), keepOpen(keepOpenFile),
      prevVolume(owner->lastVolume), nextVolume(nullptr), openCount(0), handle(platform::kInvalidFile) {
    fileName.Assign(path);
    // A failure is not reported here: the next Seek tries again.
    if (keepOpen && OpenFile()) platform::SeekTo(handle, 0);
    if (archive->lastVolume)
        archive->lastVolume->nextVolume = this;
    else
        archive->firstVolume = this;
    archive->lastVolume = this;
}

CBoxVolume::~CBoxVolume() {
    if (prevVolume)
        prevVolume->nextVolume = nextVolume;
    else
        archive->firstVolume = nextVolume;
    if (nextVolume)
        nextVolume->prevVolume = prevVolume;
    else
        archive->lastVolume = prevVolume;
    platform::CloseFile(handle);
}

bool CBoxVolume::OpenFile() {
    // Others may read the package while we hold it, but not change it under us.
    handle = platform::OpenExistingForRead(fileName.Text(), platform::ShareMode::OthersRead,
                                           platform::AccessHint::Random);
    return handle != platform::kInvalidFile;
}

bool CBoxVolume::Seek(CBoxEntry* reader, std::int32_t position) {
    if (currentReader == reader) return true;
    if (handle == platform::kInvalidFile && !OpenFile()) return false;
    if (!platform::SeekTo(handle, position)) {
        // The file position is now unknown, so it serves no one.
        currentReader = nullptr;
        return false;
    }
    currentReader = reader;
    return true;
}

void CBoxVolume::Release(CBoxEntry* reader) {
    if (currentReader == reader) currentReader = nullptr;
    if (--openCount != 0) return;
    if (!keepOpen && handle != platform::kInvalidFile) {
        platform::CloseFile(handle);
        handle = platform::kInvalidFile;
    }
    if (deleteWhenUnused) delete this;
}
