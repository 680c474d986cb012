/*
 * Lists every file below a folder, at any depth, as paths relative to it joined by backslashes,
 * for example "Data\Maps\Harbour.map". Folders themselves are not listed. ListInto reads one
 * folder and calls itself for each subfolder, and every call appends to the same vector. The first
 * folder that cannot be read stops the whole walk and leaves its text in problem.
 */
#include "platform/file_list.h"

#include <windows.h>

namespace platform {
namespace {

bool ListInto(const std::string& folder, const std::string& relative, std::vector<std::string>* files,
              std::string* problem) {
    WIN32_FIND_DATAA item;
    const HANDLE search = ::FindFirstFileA((folder + "\\*").c_str(), &item);
    if (search == INVALID_HANDLE_VALUE) {
        *problem = "cannot read folder \"" + folder + "\" (error " + std::to_string(::GetLastError()) + ")";
        return false;
    }
    bool ok = true;
    do {
        const std::string name = item.cFileName;
        // These two entries name the folder itself and its parent, and descending into them would
        // never end.
        if (name == "." || name == "..") continue;
        const std::string inPackage = relative.empty() ? name : relative + "\\" + name;
        if (item.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            // A linked folder (a reparse point) is not followed.
            if (item.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) continue;
            ok = ListInto(folder + "\\" + name, inPackage, files, problem);
        } else {
            files->push_back(inPackage);
        }
    } while (ok && ::FindNextFileA(search, &item));
    ::FindClose(search);
    return ok;
}

}  // namespace

bool ListFilesBelow(const char* folder, std::vector<std::string>* files, std::string* problem) {
    return ListInto(folder, "", files, problem);
}

}  // namespace platform
