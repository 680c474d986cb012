// Writes every file of a ".box" package below a folder: the engine behind
// "Install Patch" and `boxtool extract`.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "installer/extraction_journal.h"
#include "installer/install_log.h"
#include "installer/package_soundness.h"
#include "installer/package_source.h"

class CBoxArchive;
class CBoxEntry;

// Hears how far an extraction has got.
class ExtractionProgress {
public:
    virtual ~ExtractionProgress() = default;
    // Once, before the first entry: how many entries (files and folders) follow.
    virtual void Start(std::int32_t entryCount) = 0;
    // After each entry that is done, file or folder.
    virtual void EntryDone() = 0;
};

enum class ExtractionResult {
    Done,
    CannotLoad,  // the package file cannot be opened
    UnsafeName,  // an entry name could reach outside the folder, or is the install record's; nothing was written
    Unsound,     // the package breaks another soundness rule (packageProblem()); nothing was written
    Failed,      // an entry could not be written in full; the folder is as it was
    // Found before the first change, so nothing in the folder was touched:
    NotWritable,  // a file the package replaces is held by another program or read-only
    NoRoom,       // the folder's volume has no room for the package's files
    Busy          // another install into the folder is running, or an interrupted one
                  // awaits recovery (RecoverInstall)
};

enum class ReplaceMode {
    // Existing files are moved aside (copied, where they cannot be renamed)
    // and deleted only once the whole package is in; after a failure the
    // folder is exactly as it was before. The plan of every change is
    // written into the folder as the install record and flushed before the
    // first one, so that after an interruption RecoverInstall puts the
    // folder back; the record is held while the install runs.
    Undoable,
    // The same, but the plan stays in memory: a failure is undone, an
    // interruption is not. Kept to measure what the record costs.
    UndoableInMemory,
    // Existing files are cut and rewritten where they are and nothing is
    // undone; kept to measure what Undoable costs.
    InPlace
};

struct ExtractionOptions {
    ReplaceMode replace = ReplaceMode::Undoable;
    // Make the folder when it does not exist (and remove it again on failure).
    bool createFolder = false;
};

class PackageExtraction {
public:
    // `folder` is used as typed: each output path is it, a backslash and the
    // entry name. Every folder made, file written, failure and undo step goes
    // to `log`.
    PackageExtraction(std::string folder, ExtractionProgress& progress, ExtractionOptions options = {},
                      InstallLog& log = NoInstallLog());
    ~PackageExtraction();
    PackageExtraction(const PackageExtraction&) = delete;
    PackageExtraction& operator=(const PackageExtraction&) = delete;

    // Loads the package and writes its file entries in load order. The
    // package is checked against the soundness rules (entry names included)
    // before anything is written. On any result but Done the package has been
    // released and the folder restored by the time it returns; after Done the
    // package stays loaded until this object is destroyed.
    ExtractionResult Run(const PackageSource& package);

    // The entry whose name or data was refused, or that could not be written;
    // the record's name when the record itself could not be written.
    const std::string& problemEntry() const { return problem; }
    // Why the package was refused, after UnsafeName or Unsound.
    PackageProblem packageProblem() const { return unsoundness; }

    // How many times the install had something written through to the disk.
    int flushCount() const { return journal.flushes(); }

private:
    ExtractionResult Prepare(const CBoxEntry** culprit);
    void PlanFolders(const CBoxEntry* folderEntry, std::unordered_set<const CBoxEntry*>* seen);
    void PlanReplacement(const CBoxEntry& entry);
    ExtractionResult Preflight(const CBoxEntry** culprit);
    bool ExtractFile(CBoxEntry& entry, std::size_t fileIndex, unsigned char* buffer);
    // Makes the folder `path` and those above it, each logged; appends those
    // made to `made` when given.
    void CreateFolders(const std::string& path, std::vector<std::string>* made);
    ExtractionResult GiveUp(ExtractionResult result, const CBoxEntry* entry);

    std::string folder;
    ExtractionProgress& progress;
    ExtractionOptions options;
    InstallLog& log;
    std::unique_ptr<CBoxArchive> archive;
    ExtractionJournal journal;
    std::vector<std::size_t> fileSteps;     // the plan's step of each file entry, in load order
    std::vector<std::string> madeFolders;   // the install folder and those above it, when made here
    std::string problem;
    std::string cause;  // what failed and the system's reason, for the log
    PackageProblem unsoundness = PackageProblem::None;
};
