// The dialog as a test sees it: every message box, progress-bar message and
// end of the dialog, in order, as readable lines.
#pragma once
#include <cstdio>
#include <string>
#include <vector>

#include "installer/installer_dialog.h"

class RecordingDialog final : public InstallerDialog {
public:
    void ShowMessage(const std::string& text, const std::string& caption, unsigned type) override {
        events.push_back("message [" + text + "] [" + caption + "] " + Hex(type));
    }
    void SendProgress(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) override {
        events.push_back("progress " + Hex(message) + " " + std::to_string(wParam) + " " + std::to_string(lParam));
    }
    void EndDialog(int result) override { events.push_back("end " + std::to_string(result)); }

    std::vector<std::string> events;

private:
    static std::string Hex(unsigned value) {
        char text[16];
        std::snprintf(text, sizeof text, "0x%x", value);
        return text;
    }
};

