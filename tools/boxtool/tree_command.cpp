// boxtool tree: the packages' folders and files, each top-level entry in load
// order followed by its descendants, depth first, in child order.
#include <cstdio>
#include <string>

#include "box/box_archive.h"
#include "tools/boxtool/commands.h"
#include "tools/boxtool/list_options.h"

namespace {

void PrintLine(const CBoxEntry& entry, int depth) {
    for (int level = 0; level < depth; ++level) std::fputs("  ", stdout);
    std::printf("%s\n", entry.name.Text());
}

// Walks the subtree through the entries' own links, so a deep tree needs no
// deep call stack.
void PrintSubtree(const CBoxEntry& top) {
    const CBoxEntry* entry = &top;
    int depth = 0;
    for (;;) {
        PrintLine(*entry, depth);
        if (entry->firstChild) {
            entry = entry->firstChild;
            ++depth;
            continue;
        }
        while (entry != &top && !entry->nextSibling) {
            entry = entry->parent;
            --depth;
        }
        if (entry == &top) return;
        entry = entry->nextSibling;
    }
}

}  // namespace

int RunTree(int argc, char** argv) {
    ListOptions options;
    CBoxArchive archive;
    if (const int status = LoadFromCommandLine(argc, argv, false, &options, archive); status != kExitSuccess)
        return status;
    for (const CBoxEntry* entry = archive.firstEntry; entry; entry = entry->nextLoaded)
        if (!entry->parent) PrintSubtree(*entry);
    return kExitSuccess;
}
