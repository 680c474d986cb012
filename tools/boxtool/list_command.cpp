// boxtool list: every entry of the packages in load order.
#include <cstdio>
#include <string>

#include "box/box_archive.h"
#include "tools/boxtool/commands.h"
#include "tools/boxtool/list_options.h"

// Prints one tab-separated line per entry: its kind, offset, size and name. It follows nextLoaded
// from firstEntry, so the lines come in load order.
int RunList(int argc, char** argv) {
    ListOptions options;
    CBoxArchive archive;
    // false means list takes no NAME, so a -- on its command line is a usage error.
    if (const int status = LoadFromCommandLine(argc, argv, false, &options, archive); status != kExitSuccess)
        return status;
    for (const CBoxEntry* entry = archive.firstEntry; entry; entry = entry->nextLoaded)
        std::printf("%s\t%ld\t%ld\t%s\n", entry->isDirectory ? "dir" : "file", static_cast<long>(entry->offset),
                    static_cast<long>(entry->size), entry->name.Text());
    return kExitSuccess;
}
