// Buffered reading of a package file for the loader. Reads deliver what the
// file holds (fewer bytes near its end), and moving back within the buffered
// window, as reading a name does, costs no system call.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/file_read.h"

class CBoxFileReader {
public:
    explicit CBoxFileReader(const char* path);
    ~CBoxFileReader();
    CBoxFileReader(const CBoxFileReader&) = delete;
    CBoxFileReader& operator=(const CBoxFileReader&) = delete;

    bool IsOpen() const { return file != platform::kInvalidFile; }
    // The file's length, or -1 when it cannot be told.
    std::int64_t Size() const;
    std::int64_t Tell() const { return position; }
    // False, with the position unchanged, for a position before the start.
    bool Seek(std::int64_t newPosition);
    std::uint32_t Read(void* buffer, std::uint32_t count);

private:
    bool FillWindow();

    platform::FileHandle file;
    std::vector<unsigned char> window;
    std::int64_t windowStart = 0;
    std::uint32_t windowLength = 0;
    std::int64_t position = 0;
};
