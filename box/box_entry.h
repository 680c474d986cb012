// One file or directory of a package index.
#pragma once
#include <cstdint>

#include "box/box_string.h"

class CBoxArchive;
class CBoxVolume;

class CBoxEntry {
public:
    CBoxString name;            // full path, backslash-separated, in the case first met
    std::int32_t offset;        // position of the first data byte in the volume's file; 0 for a directory
    std::int32_t readPos;       // bytes consumed since Open
    std::int32_t size;          // data length; 0 for a directory
    bool isDirectory;           // made by LinkParents for a folder that paths imply
    bool isOpen;
    CBoxVolume* volume;         // where the data lies; null for a directory entry
    CBoxEntry* parent;          // the entry of the path cut at its last backslash; null at top level
    CBoxEntry* firstChild;
    CBoxEntry* lastChild;
    CBoxEntry* nextSibling;     // toward lastChild
    CBoxEntry* prevSibling;     // toward firstChild
    CBoxArchive* archive;       // owner
    CBoxEntry* nextLoaded;      // load order
    CBoxEntry* prevLoaded;
    CBoxEntry** bucket;         // the element of archive->buckets whose chain holds this entry
    CBoxEntry* nextInBucket;    // toward entries inserted earlier
    CBoxEntry* prevInBucket;    // toward the chain's head

    // Appends the entry to the archive's load order and its hash chain. It does
    // not look for an entry of the same name: callers Find first.
    CBoxEntry(CBoxArchive* owner, CBoxVolume* dataVolume, const char* path, std::int32_t dataOffset,
              std::int32_t dataSize);
    // Destroys the children first (each after its own subtree), then leaves
    // every list. It does not close the entry for reading.
    ~CBoxEntry();
    CBoxEntry(const CBoxEntry&) = delete;
    CBoxEntry& operator=(const CBoxEntry&) = delete;

    // Leaves the current parent's children and is appended to `newParent`'s.
    void SetParent(CBoxEntry* newParent);
    // Leaves the hash chain and, when `link` is set, joins the front of the
    // chain that the current name hashes to.
    void LinkHash(bool link);
    // Links the entry under its ancestors up to the top level, making the
    // directory entries that do not exist yet (deepest first in load order).
    void LinkParents();

    // Prepares reading from the first byte. False when already open, when the
    // entry has no volume, or when the package file cannot be opened.
    bool Open();
    // Copies up to `count` of the entry's next bytes; returns how many arrived.
    std::uint32_t Read(void* buffer, std::uint32_t count);
    void Close();
};
