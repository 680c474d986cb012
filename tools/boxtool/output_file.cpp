/*
 * Implements OutputFile: the constructor opens the .partial file, Write and Append add bytes to
 * it, Close flushes and closes it, and Commit moves it over the real path. The destructor closes
 * it and deletes the partial file whenever Commit did not succeed. Callers close before they
 * commit, as pack does. Each failing step prints its message on stderr and returns false.
 */
#include "tools/boxtool/output_file.h"

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

#include "checksum/crc32.h"
#include "platform/file_replace.h"
#include "platform/file_system.h"
#include "platform/read_only_file.h"

namespace {

// Append reads and writes in pieces of this size, so memory use stays fixed however large the
// source is.
constexpr std::uint32_t kChunk = 64 * 1024;

bool Fail(const std::string& message) {
    std::fprintf(stderr, "boxtool: %s\n", message.c_str());
    return false;
}

}  // namespace

OutputFile::OutputFile(std::string outputPath)
    : path(std::move(outputPath)), partial(PartialPathOf(path)), file(partial.c_str()) {
    if (!IsOpen()) Fail("cannot create \"" + partial + "\"");
}

OutputFile::~OutputFile() {
    Close();
    if (!committed) platform::RemoveFile(partial.c_str());
}

bool OutputFile::Write(const void* data, std::uint32_t count) {
    if (file.Write(data, count)) return true;
    return Fail("cannot write \"" + partial + "\"");
}

bool OutputFile::Append(const std::string& source, std::int64_t size, CCrc32* crc) {
    // Reading never stands in the way of other programs.
    const platform::ReadOnlyFile in(source.c_str(), platform::ShareMode::OthersReadWrite,
                                    platform::AccessHint::Sequential);
    if (!in.IsOpen()) return Fail("cannot read \"" + source + "\"");
    std::vector<unsigned char> buffer(kChunk);
    for (std::int64_t left = size; left > 0;) {
        // Each piece is at most kChunk bytes: for a size of 150000 the reads are 65536, 65536,
        // then 18928.
        const auto want = static_cast<std::uint32_t>(std::min<std::int64_t>(left, kChunk));
        // A short read means the file shrank since its size was taken; the partial output stays
        // for the destructor to remove.
        if (platform::ReadSome(in.Handle(), buffer.data(), want) != want)
            return Fail("\"" + source + "\" became shorter while it was read");
        if (crc) crc->Update(buffer.data(), want);
        if (!Write(buffer.data(), want)) return false;
        left -= want;
    }
    return true;
}

bool OutputFile::Close() {
    if (!IsOpen()) return false;
    // A second Close, as the destructor makes after an explicit one, finds the file closed and
    // returns false without a message.
    return file.Close() || Fail("cannot write \"" + partial + "\"");
}

bool OutputFile::Commit() {
    if (!platform::MoveReplacing(partial.c_str(), path.c_str()))
        return Fail("cannot put \"" + partial + "\" in the place of \"" + path + "\"");
    // Set only after a successful move, so a failed Commit still leaves the destructor to delete
    // the partial file.
    committed = true;
    return true;
}
