// What an install will change in the install folder, decided before the first
// change, so that a failure, or the next start after an interruption, can put
// the folder back exactly as it was. Replaced files are renamed aside (a
// rename is cheap and keeps every byte and attribute), or copied where they
// cannot be renamed, and the backups deleted only once the whole package is in.
//
// The journal written down is the install record (extraction_record.h), held
// open while the install runs. Undoing needs no log of the steps done: the
// plan and the disk tell them apart. A backup that exists means its original
// was renamed and the file at its path is new; a planned file or folder that
// exists was made by the install. So an undo can stop anywhere and start
// again, and gives the same folder.
//
// The states of a record in the folder:
//   none       no install, or one that has finished or was undone;
//   torn       the plan was still being written: nothing was changed yet;
//   planned    changes may have been made: the undo puts the folder back;
//   committed  every file is in: finishing deletes the backups, the install
//              stands (it is never undone once a backup may be gone).
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "installer/extraction_record.h"
#include "installer/install_log.h"
#include "platform/exclusive_file.h"

class ExtractionJournal {
public:
    // `folder` is the install folder as typed; planned paths are relative to
    // it. The record, each original kept aside, each undo step and backup
    // removal goes to `log`.
    explicit ExtractionJournal(std::string folder, InstallLog& log = NoInstallLog());
    // Takes over the whole record of an interrupted install and the file it
    // was read from, held by `held`.
    ExtractionJournal(std::string folder, InstallRecord record, platform::ExclusiveFile held,
                      InstallLog& log = NoInstallLog());
    ExtractionJournal(const ExtractionJournal&) = delete;
    ExtractionJournal& operator=(const ExtractionJournal&) = delete;

    // The plan, in the order of the changes. Each returns the step's index.
    std::size_t PlanFolder(const std::string& path);
    std::size_t PlanNewFile(const std::string& path);
    std::size_t PlanReplacement(const std::string& path, const std::string& backup, const std::string& copy);
    const PlannedStep& step(std::size_t index) const { return record.steps[index]; }
    // The bytes the record of the plan takes, with room for what is appended later.
    std::uint64_t RecordSize() const;
    bool committed() const { return record.committed; }

    enum class Begun { Yes, InstallRunning, Failed };
    // Writes the plan as the record into the folder, holds it and flushes it:
    // only then may the first change be made. InstallRunning: the folder has a
    // record already (a live install, or an interrupted one that nobody has
    // recovered yet); nothing was written.
    Begun WriteDown();
    // Begins without a record: the undo works only while this object lives.
    void BeginInMemory();

    // How SetAside kept a file that is about to be replaced.
    enum class Original {
        Refused,      // the file cannot be written; nothing was changed
        MovedAside,   // renamed to the backup: the new file is created at its path
        CopiedAside,  // copied to the copy: the file is written where it stands
    };
    // Keeps the original of the Replacement step `index`. It first makes sure
    // the file could be written, so that a file another program holds, or a
    // read-only one, fails here with nothing changed. A file that can be
    // written but not renamed (held open by a program that lets others write
    // it, not delete it) is copied, and the record says so before it changes.
    Original SetAside(std::size_t index);

    // After a failure or an interruption: removes the files and folders the
    // plan makes and puts the originals back, newest first, then removes the
    // record. It first makes sure every file it needs is free: if one is held
    // by another program, or a step fails, it returns false, and the record
    // is kept for the next attempt. Without a begun plan it does nothing.
    bool Undo();
    // After every file is in: records the commit (flushed, when there are
    // backups to delete), then finishes it. False, with nothing changed, when
    // the commit could not be recorded: the install can still be undone.
    bool Commit();
    // Deletes the backups of a committed install and then the record. False,
    // with the record kept, when a backup cannot be deleted now.
    bool FinishCommit();

    // How many times this journal has had something written through to the disk.
    int flushes() const { return flushCount; }

private:
    std::size_t Plan(PlannedStep step);
    std::string InFolder(const std::string& path) const;
    bool Append(const std::string& block);
    std::string FirstBlockingUndo() const;
    bool UndoStep(std::size_t index);
    std::string FirstBlockingDeletion() const;
    bool LetGo(bool done);

    std::string folder;
    InstallLog& log;
    InstallRecord record;
    platform::ExclusiveFile file;
    bool begun = false;
    bool durable = false;
    int flushCount = 0;
};
