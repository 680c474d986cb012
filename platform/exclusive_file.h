// A small file that one holder at a time has open, in this process or any
// other: the install record. While it is held, every other attempt to hold it
// fails, so a second installer can tell a live install from an interrupted
// one. On Windows no other program may write, rename or delete it meanwhile;
// on POSIX the hold is an advisory lock (flock) that every holder takes.
#pragma once
#include <cstdint>
#include <string>

namespace platform {

class ExclusiveFile {
public:
    enum class Status {
        Held,     // the file is open and held by this object
        Missing,  // OpenExisting: there is no such file
        Exists,   // CreateNew: the name is taken already
        InUse,    // another holder has it
        Failed    // any other failure (no permission, a folder of that name, ...)
    };

    // Holds nothing.
    ExclusiveFile();
    // Creates `path` (a Windows path), which must not exist, and holds it.
    static ExclusiveFile CreateNew(const char* path);
    // Holds the existing file `path` for reading, appending and removal.
    static ExclusiveFile OpenExisting(const char* path);

    ExclusiveFile(ExclusiveFile&& other) noexcept;
    ExclusiveFile& operator=(ExclusiveFile&& other) noexcept;
    ExclusiveFile(const ExclusiveFile&) = delete;
    ExclusiveFile& operator=(const ExclusiveFile&) = delete;
    // Lets go of the file; the file itself stays.
    ~ExclusiveFile();

    Status status() const { return state; }
    bool held() const { return state == Status::Held; }

    // The whole content.
    bool ReadAll(std::string* bytes) const;
    // Writes `bytes` at the end of the file.
    bool Append(const std::string& bytes);
    // Writes everything appended so far through to the disk. After CreateNew
    // the first flush also makes the file's name in its folder durable (on
    // POSIX that takes a flush of the folder).
    bool Flush();
    // Deletes the file while still holding it, then lets go: no other holder
    // can come between. Whether or not it succeeds, the file is let go.
    bool Remove();

private:
    ExclusiveFile(std::intptr_t handle, Status status, std::string path);
    void Close();

    std::intptr_t handle;
    Status state;
    std::string path;
    bool nameDurable = true;  // false after CreateNew until the first Flush
};

}  // namespace platform
