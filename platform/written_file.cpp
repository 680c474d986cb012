#include "platform/written_file.h"

#include "platform/file_write.h"

namespace platform {

WrittenFile::WrittenFile(const char* path) : handle(CreateForWriting(path)) {}

WrittenFile::~WrittenFile() {
    if (IsOpen()) CloseWrittenFile(handle);
}

bool WrittenFile::Write(const std::string& bytes) {
    const auto count = static_cast<std::uint32_t>(bytes.size());
    return IsOpen() && WriteAll(handle, bytes.data(), count) == count;
}

}  // namespace platform
