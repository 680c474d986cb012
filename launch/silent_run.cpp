/*
 * Turns the install body's messages into an exit code. SilentDialog compares each shown text with
 * the known outcome messages and keeps the matching code. RunSilently runs the body through it and
 * reads that code once the body returns.
 */
#include "launch/silent_run.h"

#include "installer/install_patch.h"
#include "installer/installer_messages.h"

void SilentDialog::ShowMessage(const std::string& text, const std::string&, unsigned type) {
    using namespace installer_messages;
    static const struct {
        const char* text;
        int exitCode;
    } kOutcomes[] = {
        {kInstallSucceeded, exit_codes::kInstalled},
        {kNoInstallation, exit_codes::kNoInstallation},
        {kUnsupportedEdition, exit_codes::kUnsupportedEdition},
        {kDamagedInstallation, exit_codes::kDamagedInstallation},
        {kAlreadyInstalled, exit_codes::kAlreadyInstalled},
        {kInstallFailed, exit_codes::kInstallFailed},
    };
    for (const auto& outcome : kOutcomes) {
        // The comparison is by content through std::string. A later matching message overwrites an
        // earlier outcome.
        if (text == outcome.text) {
            exitCode = outcome.exitCode;
            return;
        }
    }
    // Any other error stops the install before it is done; other notes
    // (information) are no outcome.
    constexpr unsigned kIconMask = 0xF0;
    // Masking with 0xF0 keeps only the icon bits of the message box type. An error box with any
    // button style therefore counts as a failure.
    if ((type & kIconMask) == dialog_codes::kMbIconError) exitCode = exit_codes::kInstallFailed;
}

int RunSilently(const std::string& folder, const PatchSource& patch, InstallLog& log) {
    SilentDialog dialog;
    InstallPatch(dialog, folder, patch, log);
    return dialog.ExitCode();
}
