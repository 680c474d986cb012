#include "box/box_archive.h"

#include <cstring>

#include "box/box_name_case.h"

const std::uint32_t CBoxArchive::bucketMask = CBoxArchive::kBucketCount - 1;

CBoxArchive::CBoxArchive()
    : hasPrefix(false), firstEntry(nullptr), lastEntry(nullptr), buckets{}, firstVolume(nullptr),
      lastVolume(nullptr) {
    SetPrefix(nullptr);
}

CBoxArchive::~CBoxArchive() {
    // Destroying an entry also destroys its subtree first and unlinks all of
    // them, so the tail moves on by itself. Going from the newest entry back
    // walks memory in the order the entries were made, where the oldest
    // first would jump from subtree to subtree. No look-up happens any more,
    // so the table goes as a whole first. Volumes go only after the last entry.
    nameTable.Clear();
    while (lastEntry) delete lastEntry;
    while (firstVolume) delete firstVolume;
}

void CBoxArchive::SetPrefix(const char* text) {
    hasPrefix = text != nullptr;
    if (text) prefix.Assign(text);
}

std::uint32_t CBoxArchive::NameHash(const char* name) {
    if (!name) name = "";
    return NameHash(name, std::strlen(name));
}

std::uint32_t CBoxArchive::NameHash(const char* name, std::size_t length) {
    crc.Reset();
    // The lower-cased copy is hashed in pieces: the CRC of the pieces in order
    // is the CRC of the whole, and no name needs a heap block. Every look-up
    // hashes, so the letters are folded eight at a time.
    unsigned char lowered[256];
    for (std::size_t left = length; left > 0;) {
        const std::size_t piece = left < sizeof lowered ? left : sizeof lowered;
        std::size_t at = 0;
        for (std::uint64_t word; at + sizeof word <= piece; at += sizeof word) {
            std::memcpy(&word, name + at, sizeof word);
            word = box::FoldAsciiLetters(word);
            std::memcpy(lowered + at, &word, sizeof word);
        }
        for (; at < piece; ++at) lowered[at] = box::FoldAsciiLetter(name[at]);
        crc.Update(lowered, static_cast<unsigned>(piece));
        name += piece;
        left -= piece;
    }
    return crc.value;
}

std::uint32_t CBoxArchive::BucketIndex(const char* name) { return NameHash(name) & bucketMask; }

CBoxEntry* CBoxArchive::Find(const char* path) {
    if (!path) path = "";
    // The table holds what the chains hold and answers as their walk would,
    // but a chain grows with the package and a probe of the table does not.
    const std::size_t length = std::strlen(path);
    return nameTable.Find(path, length, NameHash(path, length));
}
