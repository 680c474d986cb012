/*
 * Holds the construction and move operations shared by every platform. A moved-from object is left
 * with an invalid handle and Failed status, so its destructor's Close has nothing to let go.
 */
#include "platform/exclusive_file.h"

#include <utility>

#include "platform/file_read.h"

namespace platform {

ExclusiveFile::ExclusiveFile() : handle(kInvalidFile), state(Status::Missing) {}

ExclusiveFile::ExclusiveFile(std::intptr_t handle_, Status status, std::string path_)
    : handle(handle_), state(status), path(std::move(path_)) {}

ExclusiveFile::ExclusiveFile(ExclusiveFile&& other) noexcept
    : handle(std::exchange(other.handle, kInvalidFile)),
      state(std::exchange(other.state, Status::Failed)),
      path(std::move(other.path)),
      nameDurable(other.nameDurable) {}

// Close comes first, so that a record this object already holds is let go rather than leaked
// before the other's handle is taken over. Moving an object into itself changes nothing.
ExclusiveFile& ExclusiveFile::operator=(ExclusiveFile&& other) noexcept {
    if (this != &other) {
        Close();
        handle = std::exchange(other.handle, kInvalidFile);
        state = std::exchange(other.state, Status::Failed);
        path = std::move(other.path);
        nameDurable = other.nameDurable;
    }
    return *this;
}

ExclusiveFile::~ExclusiveFile() { Close(); }

}  // namespace platform
