/*
 * Prints the stderr refusal line declared in refusal.h, always ending with "; nothing was
 * written".
 */
#include "tools/boxtool/refusal.h"

#include <cstdio>

void PrintRefusal(const char* file, PackageProblem problem, const std::string& entryName) {
    std::fprintf(stderr, "boxtool: \"%s\" is refused: %s", file, DescribePackageProblem(problem));
    if (!entryName.empty()) std::fprintf(stderr, " (entry \"%s\")", entryName.c_str());
    std::fprintf(stderr, "; nothing was written\n");
}
