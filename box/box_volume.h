// One package file on disk, shared by every entry loaded from it: one handle,
// one file position, handed between the entries that read.
#pragma once
#include <cstdint>

#include "box/box_string.h"
#include "platform/file_read.h"

class CBoxArchive;
class CBoxEntry;

class CBoxVolume {
public:
    bool deleteWhenUnused;        // destroy itself when the last open entry closes
    CBoxEntry* currentReader;     // identity only: the entry the file position serves
    CBoxArchive* archive;         // whose volume list holds this volume; not owned
    bool keepOpen;                // open from construction to destruction
    CBoxVolume* prevVolume;
    CBoxVolume* nextVolume;
    std::int32_t openCount;       // entries of this volume that are open
    CBoxString fileName;
    platform::FileHandle handle;  // platform::kInvalidFile while closed

    // Appends the volume to the archive's list; with `keepOpenFile` it opens
    // the file at once (a failure shows only in `handle`).
    CBoxVolume(CBoxArchive* owner, const char* path, bool keepOpenFile);
    // Leaves the archive's list and closes the file.
    ~CBoxVolume();
    CBoxVolume(const CBoxVolume&) = delete;
    CBoxVolume& operator=(const CBoxVolume&) = delete;

    // Makes the file position serve `reader` at `position`, opening the file
    // if needed. Nothing happens when `reader` is already served. False when
    // the file cannot be opened or positioned; the position then serves no one.
    bool Seek(CBoxEntry* reader, std::int32_t position);
    // Gives back the count of a closed entry; at 0 a volume that need not stay
    // open closes its file.
    void Release(CBoxEntry* reader);

private:
    bool OpenFile();
};
