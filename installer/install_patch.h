// The body of "Install Patch": check the folder, then install the package.
#pragma once
#include <string>

#include "installer/install_log.h"
#include "installer/install_recovery.h"
#include "installer/installer_dialog.h"
#include "installer/package_source.h"
#include "installer/patch_source.h"

// Runs one press of "Install Patch". `folderText` is the folder text exactly
// as typed; `patch` is the package to install and the checksums that tell
// the game version it is for. An install into the folder that was
// interrupted is put back first (see RecoverInterruptedInstall), and one that
// is running fails the press. Every outcome is reported through `dialog`;
// after "no installation" the dialog stays open, after any other it is ended
// with IDOK. A damaged bundle fails every press, before any check. What it
// does, and every message it shows, goes to `log`.
void InstallPatch(InstallerDialog& dialog, const std::string& folderText, const PatchSource& patch,
                  InstallLog& log = NoInstallLog());

// At the start and on each press: restores the folder `folderText` after an
// interrupted install (RecoverInstall) and tells the user. Restored: an
// information box, and the caller goes on. A file needed for the restore in
// use, or a record that cannot be acted on: an error box telling the user to
// close the game and start again, the dialog is ended, and the folder is left
// as it is. Nothing to do, or an install running there: nothing is shown.
// Every step goes to `log`.
RecoveryResult RecoverInterruptedInstall(InstallerDialog& dialog, const std::string& folderText,
                                         InstallLog& log = NoInstallLog());

// The second half of InstallPatch, for a folder that holds the supported
// version: checks the package, writes it into the folder with progress,
// reports success or failure and ends the dialog. A package that is refused
// writes nothing; a failure part-way leaves the folder as it was.
void ExtractPatch(InstallerDialog& dialog, const std::string& folderText, const PackageSource& package,
                  InstallLog& log = NoInstallLog());
