// boxtool recover FOLDER: puts FOLDER back after an interrupted extract or install.
#include <cstdio>

#include "tools/boxtool/commands.h"
#include "tools/boxtool/install_folder.h"

int RunRecover(int argc, char** argv) {
    if (argc != 2) return UsageError(argv[0], "recover needs a FOLDER");
    const RecoveryResult result = RecoverInstall(EngineFolderPath(argv[1]));
    if (result == RecoveryResult::NothingToDo)
        std::printf("\"%s\": no interrupted installation, nothing to do\n", argv[1]);
    return ReportRecovery(result, argv[1]) ? kExitSuccess : kExitFailure;
}
