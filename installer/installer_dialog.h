// What the body of "Install Patch" needs of the dialog it runs in: a message
// box, the progress bar and the end of the dialog. The Windows program passes
// its real dialog; tests pass a recorder.
#pragma once
#include <cstdint>
#include <string>

// The Win32 values that cross this interface, named here so that the
// installer builds without <windows.h>.
namespace dialog_codes {
constexpr unsigned kMbIconError = 0x10;
constexpr unsigned kMbIconInformation = 0x40;
constexpr int kIdOk = 1;
constexpr unsigned kPbmSetPos = 0x402;
constexpr unsigned kPbmSetStep = 0x404;
constexpr unsigned kPbmStepIt = 0x405;
constexpr unsigned kPbmSetRange32 = 0x406;
}  // namespace dialog_codes

class InstallerDialog {
public:
    virtual ~InstallerDialog() = default;

    // Shows a message box owned by the dialog and returns once it is dismissed.
    virtual void ShowMessage(const std::string& text, const std::string& caption, unsigned type) = 0;
    // Sends one progress-bar message (a dialog_codes::kPbm* value) to the bar.
    virtual void SendProgress(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) = 0;
    // Ends the dialog, and with it the program, with `result`.
    virtual void EndDialog(int result) = 0;
};
