/*
 * Recovers a folder from the install record left by an interrupted install. RecoverInstall builds
 * the record's path and skips folders without one. Recover then holds the record exclusively,
 * reads and decodes it, and hands it with the held file to an ExtractionJournal. The journal
 * either undoes the uncommitted changes or finishes a committed install. Holding the file also
 * tells a running install apart, because that install's own hold makes the open report InUse.
 */
#include "installer/install_recovery.h"

#include <utility>

#include "installer/extraction_journal.h"
#include "installer/join_path.h"
#include "platform/exclusive_file.h"
#include "platform/file_system.h"
#include "platform/system_error.h"

namespace {

RecoveryResult Recover(const std::string& folder, const std::string& path, InstallLog& log) {
    using Status = platform::ExclusiveFile::Status;
    platform::ExclusiveFile held = platform::ExclusiveFile::OpenExisting(path.c_str());
    // Read at once, before any logging call can overwrite the open's system error.
    const platform::SystemError openError = platform::LastSystemError();
    switch (held.status()) {
    case Status::Held:
        break;
    case Status::Missing:
        return RecoveryResult::NothingToDo;
    case Status::InUse:
        log.Event("the install record " + path + " is held: an install into the folder is running");
        return RecoveryResult::InstallRunning;
    // Any other open failure keeps the record and reports the system's reason.
    case Status::Exists:
    case Status::Failed:
        log.Event(WithSystemError("cannot open the install record " + path, openError));
        return RecoveryResult::CannotRestore;
    }
    std::string bytes;
    if (!held.ReadAll(&bytes)) {
        log.Event(WithSystemError("cannot read the install record " + path, platform::LastSystemError()));
        return RecoveryResult::CannotRestore;
    }
    InstallRecord record;
    switch (DecodeRecord(bytes, &record)) {
    case RecordReading::Torn:
        // The plan was never flushed whole, so the install had changed nothing.
        log.Event("an install was interrupted before its first change: its record " + path + " is cut short");
        // Removing the torn record is the whole restore; if that fails, the record stays and
        // recovery is tried again later.
        if (held.Remove()) return RecoveryResult::Restored;
        log.Event(WithSystemError("cannot remove the install record " + path, platform::LastSystemError()));
        return RecoveryResult::CannotRestore;
    case RecordReading::Foreign:
        log.Event("the install record " + path + " is not one this program wrote: it is left alone");
        return RecoveryResult::CannotRestore;
    case RecordReading::Whole:
        break;
    }
    // Read before the record is moved into the journal.
    const bool committed = record.committed;
    log.Event(committed ? "an install was interrupted after it committed: its backups are deleted"
                        : "an install was interrupted: its changes are undone");
    // The journal takes ownership of the held file, so the record stays locked through the undo or
    // the commit.
    ExtractionJournal journal(folder, std::move(record), std::move(held), log);
    if (committed) return journal.FinishCommit() ? RecoveryResult::Completed : RecoveryResult::CannotRestore;
    return journal.Undo() ? RecoveryResult::Restored : RecoveryResult::CannotRestore;
}

}  // namespace

RecoveryResult RecoverInstall(const std::string& folder, InstallLog& log) {
    const std::string path = JoinPath(folder, kRecordName);
    // A folder that does not exist, or a text that names none (too long, a
    // drive without a disc), holds no record.
    if (!platform::PathExists(path.c_str())) return RecoveryResult::NothingToDo;
    const RecoveryResult result = Recover(folder, path, log);
    if (result == RecoveryResult::CannotRestore)
        log.Event("the folder could not be restored now; the install record is kept for the next start");
    return result;
}
