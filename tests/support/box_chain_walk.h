// The look-up that the package index's hash chains give by themselves: walk
// the chain of the name's bucket from its head and take the first entry whose
// name compares equal. CBoxArchive::Find must answer exactly as this does.
#pragma once
#include "box/box_archive.h"
#include "box/box_name_case.h"

namespace test_support {

inline CBoxEntry* FindByChainWalk(CBoxArchive& archive, const char* path) {
    for (CBoxEntry* entry = archive.buckets[archive.BucketIndex(path)]; entry; entry = entry->nextInBucket)
        if (box::NamesEqual(entry->name.Text(), path ? path : "")) return entry;
    return nullptr;
}

}  // namespace test_support
