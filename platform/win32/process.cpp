/*
 * Runs a program and waits for it to end, with its standard input from NUL and its output and
 * error written to two files. Quote builds each argument so the child's C run time splits the
 * command line back into the same list. RunProcess gives the exit code, or -1 when the list is
 * empty, a stream file cannot be opened, the start fails or the exit code cannot be read.
 */
#include "platform/process.h"

#include <windows.h>

namespace platform {
namespace {

// Quotes one argument so that the C run time's command-line parser gives it
// back unchanged: backslashes count only before a quote.
std::string Quote(const std::string& argument) {
    // Every argument is quoted, even one without spaces, so an empty argument still counts as one.
    std::string quoted = "\"";
    std::size_t backslashes = 0;
    for (const char c : argument) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        // Backslashes before a quote are doubled and one more escapes the quote: a\"b becomes
        // "a\\\"b". Backslashes anywhere else stay as they are.
        quoted.append(c == '"' ? backslashes * 2 + 1 : backslashes, '\\');
        quoted.push_back(c);
        backslashes = 0;
    }
    quoted.append(backslashes * 2, '\\');
    quoted.push_back('"');
    return quoted;
}

HANDLE OpenInheritable(const char* path, DWORD access, DWORD disposition) {
    // Inheritable so the child, started with handle inheritance on, receives these as its standard
    // streams.
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    return ::CreateFileA(path, access, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, disposition,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace

int RunProcess(const std::vector<std::string>& arguments, const char* outputPath, const char* errorPath) {
    if (arguments.empty()) return -1;
    std::string commandLine;
    for (const std::string& argument : arguments) commandLine += (commandLine.empty() ? "" : " ") + Quote(argument);

    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = OpenInheritable("NUL", GENERIC_READ, OPEN_EXISTING);
    // An existing output file is cut to length 0.
    startup.hStdOutput = OpenInheritable(outputPath, GENERIC_WRITE, CREATE_ALWAYS);
    startup.hStdError = OpenInheritable(errorPath, GENERIC_WRITE, CREATE_ALWAYS);
    PROCESS_INFORMATION process{};
    const bool started = startup.hStdOutput != INVALID_HANDLE_VALUE && startup.hStdError != INVALID_HANDLE_VALUE &&
                         ::CreateProcessA(arguments[0].c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0,
                                          nullptr, nullptr, &startup, &process);
    // The child has its own copies by now, so the parent closes its copies whether or not the
    // start succeeded.
    for (const HANDLE handle : {startup.hStdInput, startup.hStdOutput, startup.hStdError})
        if (handle != INVALID_HANDLE_VALUE) ::CloseHandle(handle);
    if (!started) return -1;
    ::WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 0;
    const bool exited = ::GetExitCodeProcess(process.hProcess, &code) != 0;
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    // A child that exits with 0xFFFFFFFF also gives -1.
    return exited ? static_cast<int>(code) : -1;
}

}  // namespace platform
