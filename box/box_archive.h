// The in-memory index of one or more ".box" packages: entries found by path
// regardless of ASCII letter case, listed in load order, and linked as a tree
// of folders and files. Including this header gives the whole library.
#pragma once
#include <cstddef>
#include <cstdint>

#include "box/box_entry.h"
#include "box/box_name_table.h"
#include "box/box_string.h"
#include "box/box_volume.h"
#include "checksum/crc32.h"

class CBoxFileReader;

class CBoxArchive {
public:
    static constexpr std::uint32_t kBucketCount = 2048;
    static const std::uint32_t bucketMask;

    CBoxString prefix;            // put before every name loaded while hasPrefix is set
    bool hasPrefix;
    CBoxEntry* firstEntry;        // load order
    CBoxEntry* lastEntry;
    CCrc32 crc;                   // reset for every bucket hash
    CBoxEntry* buckets[kBucketCount];
    CBoxVolume* firstVolume;
    CBoxVolume* lastVolume;
    CBoxNameTable nameTable;      // the entries of the chains again, for look-ups at any size

    CBoxArchive();
    // Destroys every entry (each after its descendants), then the volumes.
    ~CBoxArchive();
    CBoxArchive(const CBoxArchive&) = delete;
    CBoxArchive& operator=(const CBoxArchive&) = delete;

    // With text: packages loaded from now on have their names put under it
    // ("prefix\name"). With null: no prefix from now on; the text stays stored.
    void SetPrefix(const char* text);

    // The entry whose name equals `path` with ASCII letters folded; null when none.
    CBoxEntry* Find(const char* path);

    // The CRC-32 of the bytes of `name` with ASCII letters lower-cased; of
    // its first `length` bytes in the second form.
    std::uint32_t NameHash(const char* name);
    std::uint32_t NameHash(const char* name, std::size_t length);
    // The hash chain that `name` belongs to: the low 11 bits of its NameHash.
    std::uint32_t BucketIndex(const char* name);

    // Adds the package in `path` (a Windows path): a whole file when `size` is
    // negative, otherwise the `size` bytes from `offset`. Data positions count
    // from `offset`. Attaches one volume and the entries of every path not yet
    // held. False only when the file cannot be opened; the archive is then unchanged.
    bool Load(const char* path, std::int32_t offset = 0, std::int32_t size = -1);

    // Reads the name at the file's position into `buffer` (box::kNameBlock
    // bytes) and leaves the file just past its NUL. False, with the position
    // unchanged, when no NUL arrives within the block.
    static bool ReadName(CBoxFileReader& file, char* buffer);
};
