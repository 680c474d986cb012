// A file that the program writes, owned for as long as this object lives.
#pragma once
#include <cstdint>
#include <string>

#include "platform/file_read.h"

namespace platform {

class WrittenFile {
public:
    // Creates `path` (a Windows path), or cuts it to length 0 when it exists,
    // as CreateForWriting does. Others may read it meanwhile.
    explicit WrittenFile(const char* path);
    // Closes the file unless Close did.
    ~WrittenFile();
    WrittenFile(const WrittenFile&) = delete;
    WrittenFile& operator=(const WrittenFile&) = delete;

    bool IsOpen() const { return handle != kInvalidFile; }

    // Hands the bytes to the system at once, with no buffering of our own:
    // what is written stays in the file even if the process is killed right
    // after. False when not all of them could be written.
    bool Write(const void* data, std::uint32_t count);
    bool Write(const std::string& bytes) { return Write(bytes.data(), static_cast<std::uint32_t>(bytes.size())); }
    // Writes what the file holds through to the disk; false when the system
    // reports that it could not.
    bool Flush();
    // Closes the file now, as Windows needs before it can rename or delete
    // it; false when it was not open or the system reports that data could
    // not be written out.
    bool Close();

private:
    FileHandle handle;
};

}  // namespace platform
