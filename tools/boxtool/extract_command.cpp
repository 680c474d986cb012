// boxtool extract PACKAGE FOLDER: the installer's extraction, onto any folder.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>

#include "installer/package_extraction.h"
#include "tools/boxtool/commands.h"
#include "tools/boxtool/package_report.h"

namespace {

class EntryCounter final : public ExtractionProgress {
public:
    void Start(std::int32_t) override {}
    void EntryDone() override { ++done; }
    long done = 0;
};

}  // namespace

int RunExtract(int argc, char** argv) {
    if (argc != 3) return UsageError(argv[0], "extract needs a PACKAGE and a FOLDER");
    const char* package = argv[1];
    const char* folder = argv[2];

    // The engine speaks Windows paths and makes missing folders at each
    // backslash, so a folder typed with slashes is given with backslashes.
    std::string folderPath = folder;
    std::replace(folderPath.begin(), folderPath.end(), '/', '\\');

    EntryCounter counter;
    PackageExtraction extraction(folderPath, counter, {ReplaceMode::Undoable, /*createFolder=*/true});
    switch (extraction.Run(package)) {
    case ExtractionResult::Done:
        std::printf("%ld entries of \"%s\" written below \"%s\"\n", counter.done, package, folder);
        return kExitSuccess;
    case ExtractionResult::CannotLoad:
        std::fprintf(stderr, "boxtool: cannot open the package \"%s\"\n", package);
        return kExitFailure;
    case ExtractionResult::UnsafeName:
        std::fprintf(stderr,
                     "boxtool: \"%s\" holds the entry \"%s\", which could be written outside the folder "
                     "or name a device; nothing was written\n",
                     package, extraction.problemEntry().c_str());
        return kExitFailure;
    case ExtractionResult::Unsound:
        PrintRefusal(package, extraction.packageProblem(), extraction.problemEntry(), "; nothing was written");
        return kExitFailure;
    case ExtractionResult::Failed:
        break;
    }
    std::fprintf(stderr, "boxtool: cannot write the entry \"%s\" of \"%s\"; \"%s\" is left as it was\n",
                 extraction.problemEntry().c_str(), package, folder);
    return kExitFailure;
}
