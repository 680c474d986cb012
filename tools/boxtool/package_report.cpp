/*
 * Writes the lines described in package_report.h: refusals go to stderr, summaries to stdout. Both
 * summaries share PrintContents for their "package of ..." part.
 */
#include "tools/boxtool/package_report.h"

#include <cstdio>

namespace {

// Every count but exactly 1 takes a plural s: "1 file", "0 files", "2 folders".
void PrintCount(long long count, const char* noun) { std::printf("%lld %s%s", count, noun, count == 1 ? "" : "s"); }

void PrintContents(const PackageSummary& summary) {
    std::printf("package of ");
    PrintCount(summary.files, "file");
    std::printf(" in ");
    PrintCount(summary.folders, "folder");
    std::printf(", ");
    PrintCount(summary.bytes, "byte");
}

}  // namespace

void PrintRefusal(const char* file, PackageProblem problem, const std::string& entryName, const char* tail) {
    std::fprintf(stderr, "boxtool: \"%s\" is refused: %s", file, DescribePackageProblem(problem));
    // An empty entryName leaves out the parenthesis. The tail, empty by default, comes right
    // before the newline.
    if (!entryName.empty()) std::fprintf(stderr, " (entry \"%s\")", entryName.c_str());
    std::fprintf(stderr, "%s\n", tail);
}

void PrintPackageSummary(const char* file, const PackageSummary& summary) {
    std::printf("%s: ", file);
    PrintContents(summary);
    std::printf("\n");
}

void PrintBundleSummary(const char* file, const PackageSummary& summary, const bundle::Record& record) {
    std::printf("%s: bundled installer; ", file);
    PrintContents(summary);
    std::printf(", CRC-32 %08x; game checksums main %08x, second %08x, readme1 %08x, readme2 %08x\n",
                static_cast<unsigned>(record.packageCrc), static_cast<unsigned>(record.game.mainExe),
                static_cast<unsigned>(record.game.secondExe), static_cast<unsigned>(record.game.readme1),
                static_cast<unsigned>(record.game.readme2));
}
