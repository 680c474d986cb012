// Entries of the file system: whether a path names one, folders, renames and
// removals. Paths are Windows paths (backslashes), as in file_read.h.
#pragma once

namespace platform {

// True when `path` names an existing entry of any kind (file, folder, link).
// The characters '*' and '?' are never wildcards: a path holding them names
// nothing on Windows, and on POSIX they are ordinary characters.
bool PathExists(const char* path);

// Creates one folder (its parent must exist). False when it exists already or
// cannot be made.
bool MakeDirectory(const char* path);

// Removes a folder, only when it is empty.
bool RemoveEmptyDirectory(const char* path);

bool RemoveFile(const char* path);

// Renames a file or folder; never replaces an entry that exists at `to`.
bool RenameNoReplace(const char* from, const char* to);

// True when the existing entry at `path` could be renamed or deleted right
// now: on Windows no other program holds it without letting others delete
// it; on POSIX, where an open file never keeps its name from going, when its
// folder lets us change its entries.
bool CanRemove(const char* path);

// True when the existing file at `path` could be opened for writing right now,
// with others allowed to read and write it meanwhile (as our writes allow).
// The file is neither created nor changed.
bool CanOpenForWriting(const char* path);

}  // namespace platform
