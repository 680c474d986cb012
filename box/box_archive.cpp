#include "box/box_archive.h"

#include <cstring>

namespace {

// Only ASCII letters fold, in the hash and in the comparison alike, so two
// names that compare equal always land in the same chain.
unsigned char FoldAsciiLetter(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 'A' && byte <= 'Z' ? static_cast<unsigned char>(byte + ('a' - 'A')) : byte;
}

bool NamesEqual(const char* a, const char* b) {
    for (;; ++a, ++b) {
        const unsigned char left = FoldAsciiLetter(*a);
        if (left != FoldAsciiLetter(*b)) return false;
        if (left == 0) return true;
    }
}

}  // namespace

const std::uint32_t CBoxArchive::bucketMask = CBoxArchive::kBucketCount - 1;

CBoxArchive::CBoxArchive()
    : hasPrefix(false), firstEntry(nullptr), lastEntry(nullptr), buckets{}, firstVolume(nullptr),
      lastVolume(nullptr) {
    SetPrefix(nullptr);
}

CBoxArchive::~CBoxArchive() {
    // Destroying an entry also destroys its subtree and unlinks all of them,
    // so the head moves on by itself. Volumes go only after the last entry.
    while (firstEntry) delete firstEntry;
    while (firstVolume) delete firstVolume;
}

void CBoxArchive::SetPrefix(const char* text) {
    hasPrefix = text != nullptr;
    if (text) prefix.Assign(text);
}

std::uint32_t CBoxArchive::BucketIndex(const char* name) {
    if (!name) name = "";
    crc.Reset();
    // The lower-cased copy is hashed in pieces: the CRC of the pieces in order
    // is the CRC of the whole, and no name needs a heap block.
    unsigned char lowered[256];
    std::size_t filled = 0;
    for (const char* c = name; *c; ++c) {
        lowered[filled++] = FoldAsciiLetter(*c);
        if (filled == sizeof lowered) {
            crc.Update(lowered, static_cast<unsigned>(filled));
            filled = 0;
        }
    }
    crc.Update(lowered, static_cast<unsigned>(filled));
    return crc.value & bucketMask;
}

CBoxEntry* CBoxArchive::Find(const char* path) {
    if (!path) path = "";
    // Names that compare equal have equal lengths. An entry's name was
    // assigned, so its block is its length plus one, and that size sits in the
    // entry itself: most of a chain is passed over without reading a name.
    const std::size_t heldSize = std::strlen(path) + 1;
    for (CBoxEntry* entry = buckets[BucketIndex(path)]; entry; entry = entry->nextInBucket)
        if (entry->name.size == heldSize && NamesEqual(entry->name.Text(), path)) return entry;
    return nullptr;
}
