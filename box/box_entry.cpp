#include "box/box_entry.h"

#include <string>

#include "box/box_archive.h"
#include "platform/text.h"

CBoxEntry::CBoxEntry(CBoxArchive* owner, CBoxVolume* dataVolume, const char* path, std::int32_t dataOffset,
                     std::int32_t dataSize)
    : offset(dataOffset), readPos(0), size(dataSize), isDirectory(false), isOpen(false), volume(dataVolume),
      parent(nullptr), firstChild(nullptr), lastChild(nullptr), nextSibling(nullptr), prevSibling(nullptr),
      archive(owner), nextLoaded(nullptr), prevLoaded(owner->lastEntry), bucket(nullptr), nextInBucket(nullptr),
      prevInBucket(nullptr) {
    name.Assign(path);
    if (archive->lastEntry)
        archive->lastEntry->nextLoaded = this;
    else
        archive->firstEntry = this;
    archive->lastEntry = this;
    LinkHash(true);
}

CBoxEntry::~CBoxEntry() {
    // Children go first, in the order they were linked, each after its whole
    // subtree: the deepest first child is always next. Walking down instead of
    // recursing keeps deep paths from exhausting the stack.
    while (firstChild) {
        CBoxEntry* leaf = firstChild;
        while (leaf->firstChild) leaf = leaf->firstChild;
        delete leaf;
    }
    SetParent(nullptr);
    if (nextLoaded)
        nextLoaded->prevLoaded = prevLoaded;
    else
        archive->lastEntry = prevLoaded;
    if (prevLoaded)
        prevLoaded->nextLoaded = nextLoaded;
    else
        archive->firstEntry = nextLoaded;
    LinkHash(false);
}

void CBoxEntry::SetParent(CBoxEntry* newParent) {
    if (parent) {
        if (nextSibling)
            nextSibling->prevSibling = prevSibling;
        else
            parent->lastChild = prevSibling;
        if (prevSibling)
            prevSibling->nextSibling = nextSibling;
        else
            parent->firstChild = nextSibling;
    }
    parent = newParent;
    nextSibling = nullptr;
    prevSibling = nullptr;
    if (!parent) return;
    prevSibling = parent->lastChild;
    if (parent->lastChild)
        parent->lastChild->nextSibling = this;
    else
        parent->firstChild = this;
    parent->lastChild = this;
}

void CBoxEntry::LinkHash(bool link) {
    if (bucket) {
        if (nextInBucket) nextInBucket->prevInBucket = prevInBucket;
        if (prevInBucket)
            prevInBucket->nextInBucket = nextInBucket;
        else
            *bucket = nextInBucket;
        // An archive being torn down has let go of its table already.
        if (!archive->nameTable.Empty()) archive->nameTable.Remove(this, archive->NameHash(name.Text()));
    }
    bucket = nullptr;
    nextInBucket = nullptr;
    prevInBucket = nullptr;
    if (!link) return;
    const std::uint32_t hash = archive->NameHash(name.Text());
    bucket = &archive->buckets[hash & CBoxArchive::bucketMask];
    nextInBucket = *bucket;
    if (nextInBucket) nextInBucket->prevInBucket = this;
    *bucket = this;
    archive->nameTable.Insert(this, hash);
}

void CBoxEntry::LinkParents() {
    // Climbs to the top-level component every time: levels already linked as
    // they should be are left alone, missing ones are made as directories.
    std::string path = name.Text();
    CBoxEntry* current = this;
    // The cut follows the code page's double-byte characters, whose second
    // byte may be 0x5C without being a separator.
    for (std::size_t cut = platform::LastPathSeparator(path.c_str()); cut != platform::kNoSeparator;
         cut = platform::LastPathSeparator(path.c_str())) {
        path.resize(cut);
        CBoxEntry* ancestor = archive->Find(path.c_str());
        if (!ancestor) {
            ancestor = new CBoxEntry(archive, nullptr, path.c_str(), 0, 0);
            ancestor->isDirectory = true;
        }
        if (current->parent != ancestor) current->SetParent(ancestor);
        current = ancestor;
    }
}
