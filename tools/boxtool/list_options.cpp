/*
 * Reading of the command line and loading of packages, shared by list and cat. ParseListOptions
 * fills ListOptions and stops at the first problem it finds. LoadFromCommandLine reports that
 * problem as a usage error. It then applies any prefix and loads each package in the order given,
 * stopping at the first one that cannot be opened.
 */
#include "tools/boxtool/list_options.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "box/box_archive.h"
#include "tools/boxtool/commands.h"

namespace {

// Only a whole decimal within int32 is accepted: "-5" passes, while "12x", "" and "3000000000"
// fail.
bool ParseInt32(const char* text, std::int32_t* value) {
    char* end = nullptr;
    // errno is cleared first, because strtoll sets it only on a range error and would otherwise
    // leave an old value behind.
    errno = 0;
    const long long parsed = std::strtoll(text, &end, 10);
    if (errno != 0 || end == text || *end != '\0' || parsed < INT32_MIN || parsed > INT32_MAX) return false;
    *value = static_cast<std::int32_t>(parsed);
    return true;
}

// Reads argv[1..] into `options`; false, with `problem` set, for a bad command line.
bool ParseListOptions(int argc, char** argv, bool takesName, ListOptions* options, std::string* problem) {
    bool hasOffset = false;
    bool hasSize = false;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        // The value options may appear anywhere in the line, and a repeated one overwrites the
        // earlier value.
        const bool isOption = argument == "--offset" || argument == "--size" || argument == "--prefix";
        if (isOption) {
            if (i + 1 == argc) {
                *problem = argument + " needs a value";
                return false;
            }
            const char* value = argv[++i];
            if (argument == "--prefix") {
                options->hasPrefix = true;
                options->prefix = value;
            } else if (!ParseInt32(value, argument == "--offset" ? &options->offset : &options->size)) {
                *problem = argument + " takes a signed 32-bit decimal number, not \"" + value + "\"";
                return false;
            } else {
                (argument == "--offset" ? hasOffset : hasSize) = true;
            }
        } else if (argument == "--") {
            // -- must come second to last, so exactly one NAME follows it, and that NAME may
            // itself begin with a dash. "a.box -- x" passes, while "-- x a.box" is refused.
            if (!takesName || i + 2 != argc) {
                *problem = takesName ? "-- must be followed by exactly one NAME" : "unexpected --";
                return false;
            }
            options->hasName = true;
            options->name = argv[++i];
        } else if (argument.size() > 1 && argument[0] == '-') {
            *problem = "unknown option \"" + argument + "\"";
            return false;
        } else {
            options->packages.push_back(argument);
        }
    }
    // Alone, either would fall back to the whole-file form, which takes the
    // trailer from the file's end and positions from byte 0.
    if (hasOffset != hasSize) {
        *problem = "--offset and --size go together: give both or neither";
        return false;
    }
    // The checks run in a fixed order: the paired options first, then the packages, then the NAME,
    // so the first problem reported follows that order.
    if (options->packages.empty()) {
        *problem = "no PACKAGE given";
        return false;
    }
    if (takesName && !options->hasName) {
        *problem = "no NAME given (after --)";
        return false;
    }
    return true;
}

}  // namespace

int LoadFromCommandLine(int argc, char** argv, bool takesName, ListOptions* options, CBoxArchive& archive) {
    std::string problem;
    if (!ParseListOptions(argc, argv, takesName, options, &problem)) return UsageError(argv[0], problem.c_str());
    // The prefix is set before any Load, so it applies to every package.
    if (options->hasPrefix) archive.SetPrefix(options->prefix.c_str());
    for (const std::string& package : options->packages) {
        // The same offset and size are passed for every package on the line.
        if (!archive.Load(package.c_str(), options->offset, options->size)) {
            std::fprintf(stderr, "boxtool: cannot open package \"%s\"\n", package.c_str());
            return kExitFailure;
        }
    }
    return kExitSuccess;
}
