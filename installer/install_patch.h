// The body of "Install Patch": check the folder, then install the package.
#pragma once
#include <string>

#include "installer/install_log.h"
#include "installer/installer_dialog.h"

// Runs one press of "Install Patch". `folderText` is the folder text exactly
// as typed; `packagePath` names the patch package ("Patch.box"). Every
// outcome is reported through `dialog`; after "no installation" the dialog
// stays open, after any other it is ended with IDOK. What it does, and every
// message it shows, goes to `log`.
void InstallPatch(InstallerDialog& dialog, const std::string& folderText, const std::string& packagePath,
                  InstallLog& log = NoInstallLog());

// The second half of InstallPatch, for a folder that holds the supported
// version: writes the package into it with progress, reports success or
// failure and ends the dialog. A failure leaves the folder as it was.
void ExtractPatch(InstallerDialog& dialog, const std::string& folderText, const std::string& packagePath,
                  InstallLog& log = NoInstallLog());
