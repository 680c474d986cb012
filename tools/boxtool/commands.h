// boxtool's commands. Each has the shape of a small main: argv[0] is the
// command's own name, the rest are its arguments, and the result is the exit
// code. A new command is a Run function declared here, defined in a source
// file of its own, and one line in the command table of main.cpp (with its
// usage). "boxtool COMMAND -h" is answered there, before the command runs.
#pragma once

constexpr int kExitSuccess = 0;
constexpr int kExitFailure = 1;  // some file or package could not be handled
constexpr int kExitUsage = 2;    // the command line itself is wrong

// Prints "boxtool: <problem>" and the usage of `command` to stderr; returns kExitUsage.
int UsageError(const char* command, const char* problem);

int RunCrc(int argc, char** argv);
int RunExtract(int argc, char** argv);
int RunRecover(int argc, char** argv);
int RunPack(int argc, char** argv);
int RunList(int argc, char** argv);
int RunTree(int argc, char** argv);
int RunCat(int argc, char** argv);
int RunVerify(int argc, char** argv);
int RunBundle(int argc, char** argv);
