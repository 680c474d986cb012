// boxtool cat: the bytes of one entry, read as the installer reads them.
#include <cstdio>
#include <string>
#include <vector>

#include "box/box_archive.h"
#include "platform/binary_stdout.h"
#include "tools/boxtool/commands.h"
#include "tools/boxtool/list_options.h"

namespace {
// The installer's transfer size.
constexpr std::uint32_t kChunk = 65535;
}

// Writes one entry's bytes to stdout, reading them in the installer's chunk size.
int RunCat(int argc, char** argv) {
    ListOptions options;
    CBoxArchive archive;
    // true makes LoadFromCommandLine require a NAME after --, and Find looks that name up across
    // every package loaded.
    if (const int status = LoadFromCommandLine(argc, argv, true, &options, archive); status != kExitSuccess)
        return status;
    CBoxEntry* entry = archive.Find(options.name.c_str());
    if (!entry) {
        std::fprintf(stderr, "boxtool: no entry \"%s\" in the packages\n", options.name.c_str());
        return kExitFailure;
    }
    if (entry->isDirectory) {
        std::fprintf(stderr, "boxtool: \"%s\" is a folder, not a file\n", entry->name.Text());
        return kExitFailure;
    }
    // A negative size is refused before any read.
    if (entry->size < 0) {
        std::fprintf(stderr, "boxtool: \"%s\" is damaged: its size is %ld\n", entry->name.Text(),
                     static_cast<long>(entry->size));
        return kExitFailure;
    }
    if (!entry->Open()) {
        std::fprintf(stderr, "boxtool: cannot open package file \"%s\" to read \"%s\"\n",
                     entry->volume->fileName.Text(), entry->name.Text());
        return kExitFailure;
    }
    // Binary mode keeps the entry's bytes as they are, with no line-ending translation on the way
    // out.
    platform::SetBinaryStdout();
    std::vector<char> buffer(kChunk);
    int status = kExitSuccess;
    // left counts down to zero. For example, a size of 100000 is read as 65535 bytes and then
    // 34465.
    for (std::int64_t left = entry->size; left > 0;) {
        const auto want = static_cast<std::uint32_t>(left < kChunk ? left : kChunk);
        const std::uint32_t got = entry->Read(buffer.data(), want);
        std::fwrite(buffer.data(), 1, got, stdout);
        // Bytes already read are written before the stop. The message counts the bytes that were
        // present as size - left + got.
        if (got < want) {
            std::fprintf(stderr,
                         "boxtool: short read of \"%s\" from \"%s\": %lld of its %ld bytes lie in the file\n",
                         entry->name.Text(), entry->volume->fileName.Text(),
                         static_cast<long long>(entry->size - left + got), static_cast<long>(entry->size));
            status = kExitFailure;
            break;
        }
        left -= got;
    }
    // The entry is closed both after a full read and after a short one.
    entry->Close();
    return status;
}
