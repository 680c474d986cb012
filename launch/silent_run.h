// "Install Patch" without a window: the same body as the dialog's button,
// driven through a dialog that shows nothing and keeps the outcome as the
// program's exit code.
#pragma once
#include <string>

#include "installer/install_log.h"
#include "installer/installer_dialog.h"
#include "installer/patch_source.h"
#include "launch/exit_codes.h"

// Takes each message the body would show as the outcome it stands for.
class SilentDialog final : public InstallerDialog {
public:
    void ShowMessage(const std::string& text, const std::string& caption, unsigned type) override;
    void SendProgress(unsigned, std::uintptr_t, std::intptr_t) override {}
    void EndDialog(int) override {}

    // The exit code of the last outcome shown; a run that showed none has
    // installed nothing, so it counts as failed.
    int ExitCode() const { return exitCode; }

private:
    int exitCode = exit_codes::kInstallFailed;
};

// Runs "Install Patch" on `folder` with `patch` and returns the exit code of
// its outcome (exit_codes.h).
int RunSilently(const std::string& folder, const PatchSource& patch, InstallLog& log);
