#include "installer/extraction_journal.h"

#include <utility>

#include "installer/copy_file_bytes.h"
#include "installer/join_path.h"
#include "platform/file_system.h"
#include "platform/system_error.h"

namespace {

// Runs one step of an undo or a commit and logs it with its result: done, or
// the system's reason why not, read right after the step.
template <typename Action>
bool Logged(InstallLog& log, const std::string& step, Action action) {
    const bool done = action();
    const platform::SystemError error = platform::LastSystemError();
    log.Event(done ? step + ": done" : WithSystemError(step + ": failed", error));
    return done;
}

bool Exists(const std::string& path) { return platform::PathExists(path.c_str()); }

// Absent, or free to be renamed or deleted.
bool FreeToRemove(const std::string& path) { return !Exists(path) || platform::CanRemove(path.c_str()); }

}  // namespace

ExtractionJournal::ExtractionJournal(std::string folder_, InstallLog& log_) : folder(std::move(folder_)), log(log_) {}

ExtractionJournal::ExtractionJournal(std::string folder_, InstallRecord record_, platform::ExclusiveFile held,
                                     InstallLog& log_)
    : folder(std::move(folder_)),
      log(log_),
      record(std::move(record_)),
      file(std::move(held)),
      begun(true),
      durable(true) {}

std::size_t ExtractionJournal::PlanFolder(const std::string& path) {
    return Plan({PlannedStep::Kind::Folder, path, {}, {}});
}

std::size_t ExtractionJournal::PlanNewFile(const std::string& path) {
    return Plan({PlannedStep::Kind::NewFile, path, {}, {}});
}

std::size_t ExtractionJournal::PlanReplacement(const std::string& path, const std::string& backup,
                                               const std::string& copy) {
    return Plan({PlannedStep::Kind::Replacement, path, backup, copy});
}

std::size_t ExtractionJournal::Plan(PlannedStep step) {
    record.steps.push_back(std::move(step));
    record.copied.push_back(false);
    return record.steps.size() - 1;
}

std::uint64_t ExtractionJournal::RecordSize() const {
    std::uint64_t copies = 0;
    for (const PlannedStep& planned : record.steps) copies += planned.kind == PlannedStep::Kind::Replacement;
    return EncodePlan(record.steps).size() + (copies + 1) * EncodeCopied(record.steps.size()).size();
}

std::string ExtractionJournal::InFolder(const std::string& path) const { return JoinPath(folder, path.c_str()); }

ExtractionJournal::Begun ExtractionJournal::WriteDown() {
    file = platform::ExclusiveFile::CreateNew(InFolder(kRecordName).c_str());
    if (file.status() == platform::ExclusiveFile::Status::Exists ||
        file.status() == platform::ExclusiveFile::Status::InUse)
        return Begun::InstallRunning;
    if (!file.held()) return Begun::Failed;
    durable = true;
    if (!Append(EncodePlan(record.steps))) {
        const platform::SystemError error = platform::LastSystemError();
        log.Event(WithSystemError("could not write the install record " + InFolder(kRecordName), error));
        durable = false;
        file.Remove();  // nothing was changed yet
        return Begun::Failed;
    }
    log.Event("wrote the plan of " + std::to_string(record.steps.size()) + " changes to the install record " +
              InFolder(kRecordName) + ", flushed to the disk");
    begun = true;
    return Begun::Yes;
}

void ExtractionJournal::BeginInMemory() { begun = true; }

bool ExtractionJournal::Append(const std::string& block) {
    if (!durable) return true;
    if (!file.Append(block)) return false;
    ++flushCount;
    return file.Flush();
}

ExtractionJournal::Original ExtractionJournal::SetAside(std::size_t index) {
    const PlannedStep& planned = record.steps[index];
    const std::string path = InFolder(planned.path);
    // Windows lets a running program's executable be renamed but not written:
    // without this test the old file would be moved and the new one written
    // while the game runs.
    if (!platform::CanOpenForWriting(path.c_str())) return Original::Refused;
    if (platform::RenameNoReplace(path.c_str(), InFolder(planned.backup).c_str())) {
        log.Event("moved the original " + path + " aside to " + InFolder(planned.backup));
        return Original::MovedAside;
    }
    // A rename needs delete access, which a program may deny while it lets
    // others write: the file can still be written in place, so keep a copy.
    // The copy must be whole on the disk, and the record say so, before the
    // file changes: until then an undo takes the copy for an unfinished one.
    const std::string copy = InFolder(planned.copy);
    const bool copied =
        CopyFileBytes(path.c_str(), copy.c_str(), durable ? CopyDurability::OnDisk : CopyDurability::Cached);
    if (copied && durable) ++flushCount;
    if (!copied || !Append(EncodeCopied(index))) {
        platform::RemoveFile(copy.c_str());
        return Original::Refused;
    }
    log.Event("copied the original " + path + " aside to " + copy);
    record.copied[index] = true;
    return Original::CopiedAside;
}

bool ExtractionJournal::Undo() {
    if (!begun) return true;
    // All or nothing where it can be known beforehand: a file held by another
    // program keeps the whole folder as it is, to be put back at the next start.
    const std::string blocking = FirstBlockingUndo();
    if (!blocking.empty()) {
        log.Event("cannot undo now: " + blocking + " is in use by another program; the install record is kept");
        return LetGo(false);
    }
    bool undone = true;
    for (std::size_t index = record.steps.size(); index-- > 0;) undone = UndoStep(index) && undone;
    return LetGo(undone);
}

std::string ExtractionJournal::FirstBlockingUndo() const {
    for (std::size_t index = 0; index < record.steps.size(); ++index) {
        const PlannedStep& planned = record.steps[index];
        const std::string path = InFolder(planned.path);
        if (planned.kind == PlannedStep::Kind::NewFile && !FreeToRemove(path)) return path;
        if (planned.kind != PlannedStep::Kind::Replacement) continue;
        const std::string backup = InFolder(planned.backup);
        const std::string copy = InFolder(planned.copy);
        if (record.copied[index]) {
            if (!Exists(copy)) continue;
            if (!platform::CanRemove(copy.c_str())) return copy;
            if (Exists(path) && !platform::CanOpenForWriting(path.c_str())) return path;
            continue;
        }
        if (!FreeToRemove(copy)) return copy;
        if (!Exists(backup)) continue;
        if (!platform::CanRemove(backup.c_str())) return backup;
        if (!FreeToRemove(path)) return path;
    }
    return {};
}

bool ExtractionJournal::UndoStep(std::size_t index) {
    const PlannedStep& planned = record.steps[index];
    const std::string path = InFolder(planned.path);
    switch (planned.kind) {
    case PlannedStep::Kind::Folder:
        // A folder that is not empty now holds what is not the install's: it stays.
        if (Exists(path))
            Logged(log, "undo: remove the folder " + path,
                   [&] { return platform::RemoveEmptyDirectory(path.c_str()); });
        return true;
    case PlannedStep::Kind::NewFile:
        return !Exists(path) ||
               Logged(log, "undo: remove the new file " + path, [&] { return platform::RemoveFile(path.c_str()); });
    case PlannedStep::Kind::Replacement:
        break;
    }
    const std::string backup = InFolder(planned.backup);
    const std::string copy = InFolder(planned.copy);
    if (record.copied[index]) {
        // The file was being written where it stands; the copy is whole until
        // its bytes are back, and is deleted only then.
        if (!Exists(copy)) return true;
        return Logged(log, "undo: copy the original " + path + " back from " + copy,
                      [&] { return CopyFileBytes(copy.c_str(), path.c_str(), CopyDurability::OnDisk); }) &&
               Logged(log, "undo: remove the copy " + copy, [&] { return platform::RemoveFile(copy.c_str()); });
    }
    // A copy the record does not mention was never finished, and the
    // original was not touched.
    if (Exists(copy) && !Logged(log, "undo: remove the unfinished copy " + copy,
                                [&] { return platform::RemoveFile(copy.c_str()); }))
        return false;
    // No backup: the original was never moved, or is back already.
    if (!Exists(backup)) return true;
    // While another program holds a file open with delete sharing, Windows
    // only marks it for deletion and its name stays taken until that program
    // lets go, so the original could not be renamed back. Renamed first, the
    // new file frees the name at once. It takes the copy's name, free by now
    // and the plan's own: an undo stopped in between finds it there and
    // deletes it as an unfinished copy.
    if (Exists(path) && !Logged(log, "undo: remove the new file " + path, [&] {
            if (!platform::RenameNoReplace(path.c_str(), copy.c_str())) return false;
            platform::RemoveFile(copy.c_str());
            return true;
        }))
        return false;
    return Logged(log, "undo: move the original " + path + " back from " + backup,
                  [&] { return platform::RenameNoReplace(backup.c_str(), path.c_str()); });
}

bool ExtractionJournal::Commit() {
    if (!begun) return true;
    bool hasBackups = false;
    for (const PlannedStep& planned : record.steps) hasBackups |= planned.kind == PlannedStep::Kind::Replacement;
    // Once a backup may be gone the install can only go forward, so the
    // commit must be on the disk first. Without backups an undo, even of a
    // finished install, is harmless: the record's removal is the commit.
    // A block that did not get written is torn, and the install can still be
    // undone; one written whose flush failed would be read back as the commit.
    if (hasBackups && durable) {
        if (!file.Append(EncodeCommitted())) return false;
        ++flushCount;
        file.Flush();
        log.Event("committed the install in its record, flushed to the disk");
    }
    record.committed = true;
    FinishCommit();  // what it cannot delete now, the next start finishes
    return true;
}

bool ExtractionJournal::FinishCommit() {
    const std::string blocking = FirstBlockingDeletion();
    if (!blocking.empty()) {
        log.Event("cannot delete " + blocking + " now: it is in use by another program; the install record is kept");
        return LetGo(false);
    }
    bool deleted = true;
    for (const PlannedStep& planned : record.steps) {
        if (planned.kind != PlannedStep::Kind::Replacement) continue;
        for (const std::string& kept : {InFolder(planned.backup), InFolder(planned.copy)})
            if (Exists(kept))
                deleted = Logged(log, "remove the original kept as " + kept,
                                 [&] { return platform::RemoveFile(kept.c_str()); }) &&
                          deleted;
    }
    return LetGo(deleted);
}

std::string ExtractionJournal::FirstBlockingDeletion() const {
    for (const PlannedStep& planned : record.steps) {
        if (planned.kind != PlannedStep::Kind::Replacement) continue;
        for (const std::string& kept : {InFolder(planned.backup), InFolder(planned.copy)})
            if (!FreeToRemove(kept)) return kept;
    }
    return {};
}

bool ExtractionJournal::LetGo(bool done) {
    if (!done) {
        file = platform::ExclusiveFile();  // the record stays for the next attempt
        return false;
    }
    begun = false;
    return !durable || Logged(log, "remove the install record " + InFolder(kRecordName), [&] { return file.Remove(); });
}
