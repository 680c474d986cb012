/*
 * Saves a PNG of the whole X screen from a Wine process. WindowsPathOf turns the Unix target into
 * its DOS name through Wine's kernel32 export. SaveScreenshot deletes any old file at that name,
 * starts /bin/sh to run import into a .part file and rename it, then polls the DOS name. Without
 * the export, both give up at once.
 */
#include "tests/e2e/driver/screenshot.h"

#include <windows.h>


namespace e2e {

std::string WindowsPathOf(const std::string& unixPath) {
    using ToDosName = WCHAR*(CDECL*)(const char*);
    const auto toDos = reinterpret_cast<ToDosName>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_dos_file_name")));
    if (toDos == nullptr) return {};
    WCHAR* wide = toDos(unixPath.c_str());
    if (wide == nullptr) return {};
    char narrow[MAX_PATH * 2] = "";
    const int written = WideCharToMultiByte(CP_ACP, 0, wide, -1, narrow, sizeof narrow, nullptr, nullptr);
    HeapFree(GetProcessHeap(), 0, wide);
    return written > 0 ? narrow : "";
}

bool SaveScreenshot(const std::string& unixPath) {
    const std::string windowsPath = WindowsPathOf(unixPath);
    if (windowsPath.empty()) return false;
    // Deleted first so the poll below cannot find a shot left by an earlier run.
    DeleteFileA(windowsPath.c_str());
    const std::string part = unixPath + ".part";
    std::string commandLine =
        "/bin/sh -c \"import -window root 'png:" + part + "' && mv '" + part + "' '" + unixPath + "'\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &started)) {
        return false;
    }
    // The handle of a Unix process says nothing reliable about its end.
    CloseHandle(started.hThread);
    CloseHandle(started.hProcess);
    // Polls every 25 ms for up to 15 s.
    for (const ULONGLONG end = GetTickCount64() + 15000; GetTickCount64() < end; Sleep(25)) {
        if (GetFileAttributesA(windowsPath.c_str()) != INVALID_FILE_ATTRIBUTES) return true;
    }
    return false;
}

}  // namespace e2e
