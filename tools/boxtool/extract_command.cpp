// boxtool extract PACKAGE FOLDER: the installer's extraction, onto any folder.
#include <cstdint>
#include <cstdio>
#include <string>

#include "installer/package_extraction.h"
#include "tools/boxtool/commands.h"
#include "tools/boxtool/install_folder.h"
#include "tools/boxtool/package_report.h"

namespace {

// Counts finished entries for the success line; the total passed to Start is not used.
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

    // The engine gets the backslash form, while messages keep the folder as it was typed.
    const std::string folderPath = EngineFolderPath(folder);
    // An install into the folder that was interrupted is put back first.
    if (!ReportRecovery(RecoverInstall(folderPath), folder)) return kExitFailure;

    EntryCounter counter;
    // Undoable means replaced files are kept, so an interrupted run can be put back by
    // RecoverInstall. createFolder makes the target folder when it is missing.
    PackageExtraction extraction(folderPath, counter, {ReplaceMode::Undoable, /*createFolder=*/true});
    // Each result gets its own message, and Done is the only success.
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
    case ExtractionResult::NotWritable:
        std::fprintf(stderr,
                     "boxtool: \"%s\" in \"%s\" cannot be written now (read-only, or held by another program); "
                     "nothing was written\n",
                     extraction.problemEntry().c_str(), folder);
        return kExitFailure;
    case ExtractionResult::NoRoom:
        std::fprintf(stderr, "boxtool: the volume of \"%s\" has no room for the files of \"%s\"; nothing was written\n",
                     folder, package);
        return kExitFailure;
    case ExtractionResult::Busy:
        std::fprintf(stderr, "boxtool: another installation into \"%s\" is running; nothing was written\n", folder);
        return kExitFailure;
    // Failed, like any value not listed, falls through to the message after the switch.
    case ExtractionResult::Failed:
        break;
    }
    std::fprintf(stderr, "boxtool: cannot write the entry \"%s\" of \"%s\"; \"%s\" is left as it was\n",
                 extraction.problemEntry().c_str(), package, folder);
    return kExitFailure;
}
