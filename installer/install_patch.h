// The body of "Install Patch": check the folder, then install the package.
#pragma once
#include <string>

#include "installer/install_log.h"
#include "installer/installer_dialog.h"
#include "installer/package_source.h"
#include "installer/patch_source.h"

// Runs one press of "Install Patch". `folderText` is the folder text exactly
// as typed; `patch` is the package to install and the checksums that tell
// the game version it is for. Every outcome is reported through `dialog`;
// after "no installation" the dialog stays open, after any other it is ended
// with IDOK. A damaged bundle fails every press, before any check. What it
// does, and every message it shows, goes to `log`.
void InstallPatch(InstallerDialog& dialog, const std::string& folderText, const PatchSource& patch,
                  InstallLog& log = NoInstallLog());

// The second half of InstallPatch, for a folder that holds the supported
// version: checks the package, writes it into the folder with progress,
// reports success or failure and ends the dialog. A package that is refused
// writes nothing; a failure part-way leaves the folder as it was.
void ExtractPatch(InstallerDialog& dialog, const std::string& folderText, const PackageSource& package,
                  InstallLog& log = NoInstallLog());
