/*
 * Runs one press of Install Patch against a dialog in a fixed order: recovery of an interrupted
 * install, refusal of a damaged bundle, the folder check, and only for a supported folder the
 * extraction. Each dialog in use is wrapped in LoggedDialog, so a message shown also reaches the
 * log. ProgressBar turns the extraction's progress callbacks into the dialog's progress-bar
 * messages. Each outcome ends the dialog with IDOK except "no installation", which leaves it open
 * so the folder can be corrected.
 */
#include "installer/install_patch.h"

#include "installer/installer_messages.h"
#include "installer/logged_dialog.h"
#include "installer/package_extraction.h"
#include "installer/target_check.h"

namespace {

using namespace dialog_codes;
using namespace installer_messages;

// Drives the dialog's progress bar: range 0 to the entry count, step 1, one step per entry.
class ProgressBar final : public ExtractionProgress {
public:
    explicit ProgressBar(InstallerDialog& target) : dialog(target) {}

    // The range runs from 0 to entryCount with step 1, so each EntryDone moves the bar one entry
    // and the last one fills it; the position is reset because the dialog can stay open across
    // presses.
    void Start(std::int32_t entryCount) override {
        dialog.SendProgress(kPbmSetRange32, 0, entryCount);
        dialog.SendProgress(kPbmSetStep, 1, 0);
        dialog.SendProgress(kPbmSetPos, 0, 0);
    }
    void EntryDone() override { dialog.SendProgress(kPbmStepIt, 0, 0); }

private:
    InstallerDialog& dialog;
};

// The message box returns only once it is dismissed, so the dialog ends after the user has read
// the text.
void ReportAndEnd(InstallerDialog& dialog, const char* text, const char* caption, unsigned type) {
    dialog.ShowMessage(text, caption, type);
    dialog.EndDialog(kIdOk);
}

}  // namespace

RecoveryResult RecoverInterruptedInstall(InstallerDialog& dialog, const std::string& folderText, InstallLog& log) {
    const RecoveryResult result = RecoverInstall(folderText, log);
    if (result == RecoveryResult::Restored) dialog.ShowMessage(kInstallRestored, kSuccessCaption, kMbIconInformation);
    // CannotRestore has already ended the dialog here, so InstallPatch returns on it without
    // touching the dialog again.
    if (result == RecoveryResult::CannotRestore) ReportAndEnd(dialog, kRestoreBlocked, kErrorCaption, kMbIconError);
    return result;
}

void InstallPatch(InstallerDialog& shown, const std::string& folderText, const PatchSource& patch,
                  InstallLog& log) {
    LoggedDialog dialog(shown, log);
    log.Event("Install Patch on the folder " + folderText);
    // Restored and Completed leave a folder the check can classify, so the press goes on to it.
    switch (RecoverInterruptedInstall(dialog, folderText, log)) {
    case RecoveryResult::CannotRestore:
        return;
    case RecoveryResult::InstallRunning:
        // Another installer is writing into the folder: this one touches nothing.
        ReportAndEnd(dialog, kInstallFailed, kErrorCaption, kMbIconError);
        return;
    case RecoveryResult::NothingToDo:
    case RecoveryResult::Restored:
    case RecoveryResult::Completed:
        break;
    }
    // A damaged bundle's checksums cannot be trusted to classify the folder.
    if (patch.damaged) {
        log.Event("the package this program carries is damaged: nothing is installed");
        ReportAndEnd(dialog, kInstallFailed, kErrorCaption, kMbIconError);
        return;
    }
    DiskProbe disk;
    const TargetOutcome outcome = CheckTarget(folderText, disk, patch.expected, log);
    log.Event(std::string("the check finds: ") + OutcomeText(outcome));
    switch (outcome) {
    case TargetOutcome::NoInstallation:
        // The dialog stays open so that the folder can be corrected.
        dialog.ShowMessage(kNoInstallation, kErrorCaption, kMbIconError);
        return;
    case TargetOutcome::UnsupportedEdition:
        ReportAndEnd(dialog, kUnsupportedEdition, kErrorCaption, kMbIconError);
        return;
    case TargetOutcome::DamagedInstallation:
        ReportAndEnd(dialog, kDamagedInstallation, kErrorCaption, kMbIconError);
        return;
    case TargetOutcome::AlreadyInstalled:
        ReportAndEnd(dialog, kAlreadyInstalled, kErrorCaption, kMbIconError);
        return;
    case TargetOutcome::Supported:
        // Passes `shown`, not the wrapper: ExtractPatch makes its own LoggedDialog, so no message
        // is logged twice.
        ExtractPatch(shown, folderText, patch.package, log);
        return;
    }
}

void ExtractPatch(InstallerDialog& shown, const std::string& folderText, const PackageSource& package,
                  InstallLog& log) {
    LoggedDialog dialog(shown, log);
    ProgressBar progressBar(dialog);
    // Default options: Undoable mode with the record written into the folder, and no folder
    // creation.
    PackageExtraction extraction(folderText, progressBar, {}, log);
    if (extraction.Run(package) != ExtractionResult::Done) {
        // The package is released and the folder restored already.
        ReportAndEnd(dialog, kInstallFailed, kErrorCaption, kMbIconError);
        return;
    }
    // The package stays loaded until `extraction` goes, after the dialog has ended.
    ReportAndEnd(dialog, kInstallSucceeded, kSuccessCaption, kMbIconInformation);
}
