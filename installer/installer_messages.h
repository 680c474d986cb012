// Every text the user sees from "Install Patch". In these texts "\n" is one
// line feed; the blanks before some line breaks are part of the texts.
#pragma once

namespace installer_messages {

constexpr const char* kErrorCaption = "ERROR";
constexpr const char* kSuccessCaption = "The Quellmar 1.01 Patch";

constexpr const char* kNoInstallation = "Quellmar could not be found in the specified path.";
constexpr const char* kUnsupportedEdition =
    "This patch does not support your version of Quellmar.\nPlease download the correct patch.";
constexpr const char* kDamagedInstallation = "Your version of Quellmar seems to be corrupt, please reinstall.";
constexpr const char* kAlreadyInstalled =
    "This Patch has already been installed. \nIf this patch is not installed your installation is corrupt,\n"
    "and you need to reinstall.";

constexpr const char* kInstallSucceeded = "The Patch was successfully installed.";
constexpr const char* kInstallFailed = "The installation failed. \nPlease make sure Quellmar is not running.";

constexpr const char* kInstallRestored =
    "An earlier installation of the patch was interrupted. The game folder has been restored to how it was before.";
constexpr const char* kRestoreBlocked =
    "An earlier installation of the patch was interrupted, and the game folder could not be restored yet "
    "because one of its files is in use.\nPlease close Quellmar and start the patch again.";

}  // namespace installer_messages
