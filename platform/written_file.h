// A file that the program writes, owned for as long as this object lives.
#pragma once
#include <string>

#include "platform/file_read.h"

namespace platform {

class WrittenFile {
public:
    // Creates `path` (a Windows path), or cuts it to length 0 when it exists,
    // as CreateForWriting does. Others may read it meanwhile.
    explicit WrittenFile(const char* path);
    ~WrittenFile();
    WrittenFile(const WrittenFile&) = delete;
    WrittenFile& operator=(const WrittenFile&) = delete;

    bool IsOpen() const { return handle != kInvalidFile; }

    // Hands `bytes` to the system at once, with no buffering of our own: what
    // is written stays in the file even if the process is killed right after.
    // False when not all of them could be written.
    bool Write(const std::string& bytes);

private:
    FileHandle handle;
};

}  // namespace platform
