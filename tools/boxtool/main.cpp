// boxtool: the command-line tool for patch authors.
#include <cstddef>
#include <cstdio>
#include <cstring>

#include "tools/boxtool/commands.h"

namespace {

// One subcommand: run receives the arguments from the command name on, so its argv[0] is the name
// itself, for example "pack", which UsageError looks up again.
struct Command {
    const char* name;
    int (*run)(int argc, char** argv);
    const char* arguments;    // as shown after "boxtool NAME"
    const char* description;  // the first line also serves as the summary
};

// The order here is the order of the summary list. The names must stay distinct, since FindCommand
// returns the first match. "help" is not listed: Dispatch handles it before this table is
// searched.
const Command kCommands[] = {
    {"crc", RunCrc, "FILE...",
     "Print the CRC-32 of each FILE, as the installer computes it.\n"
     "One line per file: 8 lowercase hex digits, two spaces, the path as given.\n"
     "An empty file prints 00000000. A file that cannot be read is named on stderr,\n"
     "the others are still printed, and the exit code is 1."},
    {"extract", RunExtract, "PACKAGE FOLDER",
     "Write every file of PACKAGE below FOLDER (made if missing), as the installer does.\n"
     "The whole package is refused before anything is written when the installer would\n"
     "refuse it (see verify), an entry name that could reach outside FOLDER or name a\n"
     "device included, when a file it replaces cannot be written now, or when the volume\n"
     "has no room for its files; after a failure FOLDER is left as it was. An interrupted\n"
     "extract or install into FOLDER is recovered first (see recover); while one runs, a\n"
     "second one into the same FOLDER is refused."},
    {"recover", RunRecover, "FOLDER",
     "Put FOLDER back after an extract or install into it was interrupted (killed, crashed,\n"
     "a power cut): the plan it wrote into FOLDER before its first change, the record\n"
     "QuellmarPatch.qprecord, tells every file and folder to remove and every original to\n"
     "put back. An install that had written every file is finished instead (its backups\n"
     "deleted). Recovering again after an interrupted recovery finishes it. Exit code 0:\n"
     "restored, finished, or nothing to do; 1: a file it needs is in use by another\n"
     "program, the record cannot be read, or an install into FOLDER is running."},
    {"verify", RunVerify, "FILE",
     "Check that the installer would accept FILE, a package or a bundled installer.\n"
     "The installer's rules, checked before it writes anything: the trailer and the\n"
     "directory lie inside the package, every record it announces is there whole, there is\n"
     "at least one file, every entry's data lies inside the package and every name is safe;\n"
     "for a bundle also the CRC-32 and the size recorded for its package. Prints one line:\n"
     "the files, folders and bytes (for a bundle also the recorded checksums); otherwise\n"
     "the first problem on stderr, and the exit code is 1."},
    {"bundle", RunBundle,
     "INSTALLER PACKAGE -o OUTPUT [--crc-main HEX] [--crc-second HEX] [--crc-readme1 HEX] [--crc-readme2 HEX]",
     "Write OUTPUT: the installer program with PACKAGE inside, one file for the player.\n"
     "It installs its own package, never a Patch.box beside it, and checks the package's\n"
     "CRC-32 before it writes anything. The game checksums the installer classifies with\n"
     "are those given (as boxtool crc prints them), the others the INSTALLER's own.\n"
     "Refused, writing nothing: a PACKAGE that verify refuses, an INSTALLER that is not\n"
     "the Windows installer program or already carries a bundle or a signature, and a bad\n"
     "checksum. OUTPUT may be signed afterwards (Authenticode); the bundle stays valid."},
    {"pack", RunPack, "FOLDER -o PACKAGE",
     "Pack every file below FOLDER into PACKAGE, stored under its path relative to FOLDER\n"
     "with backslashes, in byte order of those paths; PACKAGE itself is left out when it\n"
     "lies below FOLDER. Refused, writing nothing: a path of more than 259 bytes, two paths\n"
     "that differ only in letter case, a file whose path is a folder of another's, and a\n"
     "package that would reach 2 GiB. A failed pack leaves no PACKAGE behind."},
    {"list", RunList, "[--offset N --size N] [--prefix TEXT] PACKAGE...",
     "List every entry of the PACKAGEs, loaded in order into one index, in load order.\n"
     "One line per entry: file or dir, offset, size and name, separated by tabs.\n"
     "--offset and --size, only together, load each package as the --size bytes of its\n"
     "file from byte --offset (else the whole file); --prefix puts every name under TEXT."},
    {"tree", RunTree, "[--offset N --size N] [--prefix TEXT] PACKAGE...",
     "Show the entries of the PACKAGEs as a tree: each top-level entry in load order,\n"
     "then its children, depth first; two spaces per level, then the full name.\n"
     "Options as for list."},
    {"cat", RunCat, "[--offset N --size N] [--prefix TEXT] PACKAGE... -- NAME",
     "Write the bytes of the entry NAME (any letter case) to standard output.\n"
     "Options as for list. A NAME not found, a folder or a short read exits with 1."},
};

// An exact, case-sensitive match against the table, so "Crc" is unknown; null for any name not
// listed.
const Command* FindCommand(const char* name) {
    for (const Command& command : kCommands)
        if (std::strcmp(command.name, name) == 0) return &command;
    return nullptr;
}

// Only these two spellings count. The word "help" is a help request only as the first argument,
// which Dispatch checks separately.
bool IsHelpOption(const char* argument) {
    return std::strcmp(argument, "-h") == 0 || std::strcmp(argument, "--help") == 0;
}

void PrintUsage(std::FILE* out) {
    std::fprintf(out,
                 "Usage: boxtool COMMAND [ARGUMENTS]\n"
                 "       boxtool COMMAND -h        the usage of one command\n"
                 "       boxtool help | -h | --help\n"
                 "\nCommands:\n");
    for (const Command& command : kCommands) {
        // The length runs up to the first newline, or over the whole text when there is none, so
        // only the first line of each description is printed; %-8s pads every name to eight
        // columns.
        const std::size_t summaryLength = std::strcspn(command.description, "\n");
        std::fprintf(out, "  %-8s %.*s\n", command.name, static_cast<int>(summaryLength), command.description);
    }
}

// The whole multi-line description follows the usage line, as for "boxtool pack -h".
void PrintCommandUsage(const Command& command, std::FILE* out) {
    std::fprintf(out, "Usage: boxtool %s %s\n%s\n", command.name, command.arguments, command.description);
}

// Gets argv from the help word on, so argv[1], if present, names the command to explain, and any
// further arguments are ignored. For "boxtool help pack" argc is 2, and pack's usage goes to
// stdout.
int RunHelp(int argc, char** argv) {
    if (argc < 2) {
        PrintUsage(stdout);
        return kExitSuccess;
    }
    const Command* command = FindCommand(argv[1]);
    // An unknown name is a usage error: the message and the general usage both go to stderr, not
    // stdout.
    if (command == nullptr) {
        std::fprintf(stderr, "boxtool: unknown command \"%s\"\n", argv[1]);
        PrintUsage(stderr);
        return kExitUsage;
    }
    PrintCommandUsage(*command, stdout);
    return kExitSuccess;
}

// argv[1] picks the command. A help word there, or -h or --help right after a known command,
// prints usage instead of running the command.
int Dispatch(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "boxtool: no command given\n");
        PrintUsage(stderr);
        return kExitUsage;
    }
    if (std::strcmp(argv[1], "help") == 0 || IsHelpOption(argv[1])) return RunHelp(argc - 1, argv + 1);
    const Command* command = FindCommand(argv[1]);
    if (command == nullptr) {
        std::fprintf(stderr, "boxtool: unknown command \"%s\"\n", argv[1]);
        PrintUsage(stderr);
        return kExitUsage;
    }
    // Only argv[2] is checked: "boxtool crc -h" prints crc's usage, while "boxtool crc a.bin -h"
    // passes -h on to RunCrc.
    if (argc > 2 && IsHelpOption(argv[2])) {
        PrintCommandUsage(*command, stdout);
        return kExitSuccess;
    }
    // The arguments are shifted by one, so the command sees its own name as argv[0].
    return command->run(argc - 1, argv + 1);
}

}  // namespace

// This sits outside the anonymous namespace so every command can call it. It prints the problem,
// then that command's usage, or the general usage when the name is not in the table, all on
// stderr. It returns kExitUsage so the caller can return that value directly.
int UsageError(const char* command, const char* problem) {
    std::fprintf(stderr, "boxtool: %s\n", problem);
    const Command* found = FindCommand(command);
    if (found != nullptr)
        PrintCommandUsage(*found, stderr);
    else
        PrintUsage(stderr);
    return kExitUsage;
}

int main(int argc, char** argv) {
    // Any command's output to stdout may still be buffered at this point; it is flushed below
    // before the exit status is settled.
    const int status = Dispatch(argc, argv);
    // Output that never arrived (a full disk, a closed pipe) is a failure too.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(stderr, "boxtool: cannot write the output\n");
        // A failing status is kept. Only success is turned into kExitFailure, so a usage error
        // still exits with kExitUsage.
        return status == kExitSuccess ? kExitFailure : status;
    }
    return status;
}
