/*
 * Starts a program with posix_spawn, with standard input read from /dev/null and standard output
 * and error written to files cut to length 0. It then blocks in waitpid until the program ends and
 * returns its exit code.
 */
#include "platform/process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include "platform/file_read.h"

extern char** environ;

namespace platform {

int RunProcess(const std::vector<std::string>& arguments, const char* outputPath, const char* errorPath) {
    if (arguments.empty()) return -1;
    // Only the program path is converted to slashes. The other arguments pass through unchanged,
    // since they need not be paths.
    std::vector<std::string> native{NativePath(arguments[0].c_str())};
    native.insert(native.end(), arguments.begin() + 1, arguments.end());
    std::vector<char*> argv;
    // The argv entries point into the strings of native, so native must stay alive and unchanged
    // until the spawn call is done.
    for (std::string& argument : native) argv.push_back(argument.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    const int create = O_WRONLY | O_CREAT | O_TRUNC;
    ::posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    ::posix_spawn_file_actions_addopen(&actions, 1, NativePath(outputPath).c_str(), create, 0644);
    ::posix_spawn_file_actions_addopen(&actions, 2, NativePath(errorPath).c_str(), create, 0644);
    pid_t child = 0;
    const int spawned = ::posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    ::posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    // A child that was ended by a signal has no exit code, so -1 is returned.
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

}  // namespace platform
