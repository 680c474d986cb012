/*
 * Reads the /proc/self/exe link to find the running executable. A failed read or an empty result
 * returns false and leaves path unchanged.
 */
#include "platform/program_path.h"

#include <filesystem>
#include <system_error>

namespace platform {

bool OwnProgramPath(std::string* path) {
    std::error_code error;
    const std::filesystem::path own = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error || own.empty()) return false;
    *path = own.string();
    return true;
}

}  // namespace platform
