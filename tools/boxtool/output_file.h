// A file boxtool writes: made under OUTPUT.partial and put in the place of
// OUTPUT only once it is complete, so that a failure never leaves half a
// file behind. Every failure is said on stderr as it happens.
#pragma once
#include <cstdint>
#include <string>

#include "platform/written_file.h"

class CCrc32;

class OutputFile {
public:
    // Creates the partial file; IsOpen tells whether that worked.
    explicit OutputFile(std::string path);
    // Removes the partial file unless Commit put it in place.
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    static std::string PartialPathOf(const std::string& path) { return path + ".partial"; }

    bool IsOpen() const { return file.IsOpen(); }
    const std::string& partialPath() const { return partial; }

    bool Write(const void* data, std::uint32_t count);
    // Appends the first `size` bytes of the file at `source`, adding them to
    // `crc` when one is given.
    bool Append(const std::string& source, std::int64_t size, CCrc32* crc = nullptr);
    // Closes the partial file, its data written out.
    bool Close();
    // Puts the closed partial file in the place of the output.
    bool Commit();

private:
    std::string path;
    std::string partial;
    platform::WrittenFile file;
    bool committed = false;
};
