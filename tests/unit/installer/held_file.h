// Another program holding a file open, as a virus scanner or a running game
// does. On Windows its sharing decides what others may do with the file
// meanwhile; on POSIX an open descriptor keeps nothing from happening.
#pragma once
#include <filesystem>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

class HeldFile {
public:
    enum class OthersMay {
        ReadDelete,       // read, rename or delete it, not write it (a running executable)
        ReadWrite,        // write it where it stands, but not rename or delete it
        ReadWriteDelete,  // anything; a deletion waits until the holder lets go
    };

    HeldFile(const std::filesystem::path& path, OthersMay others) : handle(Open(path, others)) {}
    ~HeldFile() {
        if (held()) Close(handle);
    }
    HeldFile(const HeldFile&) = delete;
    HeldFile& operator=(const HeldFile&) = delete;

    bool held() const { return handle != kNotHeld; }

private:
#ifdef _WIN32
    using Handle = HANDLE;
    static inline const Handle kNotHeld = INVALID_HANDLE_VALUE;
    static Handle Open(const std::filesystem::path& path, OthersMay others) {
        const DWORD share = FILE_SHARE_READ | (others == OthersMay::ReadDelete ? 0 : FILE_SHARE_WRITE) |
                            (others == OthersMay::ReadWrite ? 0 : FILE_SHARE_DELETE);
        return CreateFileW(path.wstring().c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    }
    static void Close(Handle file) { CloseHandle(file); }
#else
    using Handle = int;
    static constexpr Handle kNotHeld = -1;
    static Handle Open(const std::filesystem::path& path, OthersMay) { return open(path.c_str(), O_RDONLY | O_CLOEXEC); }
    static void Close(Handle file) { close(file); }
#endif
    Handle handle;
};
