// What extract and recover share: the folder as the engine takes it, and the
// report of a recovery.
#pragma once
#include <string>

#include "installer/install_recovery.h"

// The engine speaks Windows paths and makes missing folders at each
// backslash, so a folder typed with slashes is given with backslashes.
std::string EngineFolderPath(const char* typed);

// Prints what RecoverInstall did to `typed` (nothing when there was nothing
// to do); false when the folder could not be restored or is in use.
bool ReportRecovery(RecoveryResult result, const char* typed);
