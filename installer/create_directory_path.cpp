/*
 * Builds a folder path one prefix at a time, making each folder with platform::MakeDirectory and
 * noting each one made.
 */
#include "installer/create_directory_path.h"

#include "platform/file_system.h"

namespace {

bool MakeOne(const std::string& folder, std::vector<std::string>* created) {
    if (!platform::MakeDirectory(folder.c_str())) return false;
    if (created) created->push_back(folder);
    return true;
}

}  // namespace

bool CreateDirectoryPath(const char* path, std::vector<std::string>* created) {
    std::string prefix;
    for (const char* next = path; *next != '\0'; ++next) {
        prefix += *next;
        // A failure here is ignored, so folders above that already exist do not stop the walk.
        if (next[1] == '\\') MakeOne(prefix, created);
    }
    return MakeOne(prefix, created);
}
