/*
 * Two helpers shared by extract and recover. One turns a folder typed on the command line into the
 * engine's backslash form. The other prints what RecoverInstall did and says whether the command
 * may go on.
 */
#include "tools/boxtool/install_folder.h"

#include <algorithm>
#include <cstdio>

#include "installer/extraction_record.h"

std::string EngineFolderPath(const char* typed) {
    std::string path = typed;
    // For example "C:/Games/Q" becomes "C:\Games\Q", and backslashes already present stay as they
    // are.
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

bool ReportRecovery(RecoveryResult result, const char* typed) {
    // NothingToDo, Restored and Completed let the caller go on, while InstallRunning and
    // CannotRestore stop it.
    switch (result) {
    case RecoveryResult::NothingToDo:
        return true;
    case RecoveryResult::Restored:
        std::printf("\"%s\": an interrupted installation was undone; the folder is as it was before it\n", typed);
        return true;
    case RecoveryResult::Completed:
        std::printf("\"%s\": an interrupted installation had written every file; its clean-up is finished "
                    "and the package is installed\n",
                    typed);
        return true;
    case RecoveryResult::InstallRunning:
        std::fprintf(stderr, "boxtool: another installation into \"%s\" is running; nothing was touched\n", typed);
        return false;
    case RecoveryResult::CannotRestore:
        // CannotRestore, and any value not listed, reach the message below.
        break;
    }
    std::fprintf(stderr,
                 "boxtool: cannot restore \"%s\" after an interrupted installation: a file it needs is in use by "
                 "another program, or its record \"%s\" cannot be read or removed; the record is kept, so run "
                 "recover again once the file is free\n",
                 typed, kRecordName);
    return false;
}
