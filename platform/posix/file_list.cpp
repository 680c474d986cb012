/*
 * Walks a folder tree with opendir and readdir, calling ListInto again for each subfolder and
 * extending the backslash-joined relative path as it descends. The first unreadable folder or name
 * containing a backslash stops the whole walk, with the cause in problem. Files appended before
 * that point stay in the list.
 */
#include "platform/file_list.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <sys/stat.h>

#include "platform/file_read.h"

namespace platform {
namespace {

bool ListInto(const std::string& native, const std::string& relative, std::vector<std::string>* files,
              std::string* problem) {
    DIR* folder = ::opendir(native.c_str());
    if (!folder) {
        *problem = "cannot read folder \"" + native + "\": " + std::strerror(errno);
        return false;
    }
    bool ok = true;
    while (const dirent* item = ::readdir(folder)) {
        const std::string name = item->d_name;
        if (name == "." || name == "..") continue;
        const std::string path = native + "/" + name;
        if (name.find('\\') != std::string::npos) {
            *problem = "\"" + path + "\" has a backslash in its name, which a package reads as a separator";
            ok = false;
            break;
        }
        // At the top level a file gives "a.txt"; one folder down, under "data", it gives
        // "data\a.txt".
        const std::string inPackage = relative.empty() ? name : relative + "\\" + name;
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0) continue;  // gone since it was listed
        if (S_ISDIR(info.st_mode)) {
            // lstat does not follow links, so a linked folder shows up here as a link and is never
            // descended into.
            ok = ListInto(path, inPackage, files, problem);
            if (!ok) break;
            continue;
        }
        // A link to a file counts as that file; a link to a folder is not followed.
        if (S_ISLNK(info.st_mode) && ::stat(path.c_str(), &info) != 0) continue;
        if (S_ISREG(info.st_mode)) files->push_back(inPackage);
    }
    ::closedir(folder);
    // A failure from a deeper folder reaches the caller here, after this folder has been closed.
    return ok;
}

}  // namespace

bool ListFilesBelow(const char* folder, std::vector<std::string>* files, std::string* problem) {
    return ListInto(NativePath(folder), "", files, problem);
}

}  // namespace platform
