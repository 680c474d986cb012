// Putting a folder back after an install into it was interrupted: a crash, a
// killed process, a logoff, a power cut. The engine behind the check at the
// installer's start and on "Install Patch", and behind `boxtool recover`.
#pragma once
#include <string>

#include "installer/install_log.h"

enum class RecoveryResult {
    NothingToDo,     // no record: no install into the folder was interrupted
    Restored,        // an interrupted install was undone: the folder is as it was before it
    Completed,       // the install had put every file in and committed; its backups are
                     // deleted now: the package is installed
    InstallRunning,  // another installer is writing into the folder right now; nothing was touched
    CannotRestore    // a file the restore needs is held by another program, or the record
                     // cannot be read or acted on: the record is kept, nothing else changed
};

// Looks for the install record in `folder` (as typed: the record is a file of
// it) and, when there is one that no live install holds, restores the folder
// or finishes the committed install. Running it again after it was itself
// interrupted finishes the job. What it finds and every step goes to `log`.
RecoveryResult RecoverInstall(const std::string& folder, InstallLog& log = NoInstallLog());
