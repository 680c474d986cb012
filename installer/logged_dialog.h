// A dialog whose message boxes are also written to the log: what the user was
// told is the outcome of a press of "Install Patch".
#pragma once
#include "installer/install_log.h"
#include "installer/installer_dialog.h"

class LoggedDialog final : public InstallerDialog {
public:
    LoggedDialog(InstallerDialog& shown_, InstallLog& log_) : shown(shown_), log(log_) {}

    void ShowMessage(const std::string& text, const std::string& caption, unsigned type) override {
        log.Event("message [" + caption + "] " + text);
        shown.ShowMessage(text, caption, type);
    }
    void SendProgress(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) override {
        shown.SendProgress(message, wParam, lParam);
    }
    void EndDialog(int result) override { shown.EndDialog(result); }

private:
    InstallerDialog& shown;
    InstallLog& log;
};
