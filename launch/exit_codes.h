// What the program returns to whoever started it. A silent run says what
// happened; a run with the dialog returns how the dialog ended (1 after
// "Cancel" or an outcome of "Install Patch", 2 after Escape or the close box).
#pragma once

namespace exit_codes {

constexpr int kInstalled = 0;
constexpr int kUsageShown = 0;
constexpr int kBadCommandLine = 2;  // an unknown or malformed switch, no folder, no log file
constexpr int kNoInstallation = 10;
constexpr int kUnsupportedEdition = 11;
constexpr int kDamagedInstallation = 12;
constexpr int kAlreadyInstalled = 13;
constexpr int kInstallFailed = 14;  // nothing installed; the folder is as it was

}  // namespace exit_codes
