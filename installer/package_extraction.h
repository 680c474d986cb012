// Writes every file of a ".box" package below a folder: the engine behind
// "Install Patch" and `boxtool extract`.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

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
    UnsafeName,  // an entry name could reach outside the folder; nothing was written
    Unsound,     // the package breaks another soundness rule (packageProblem()); nothing was written
    Failed       // an entry could not be written in full; the folder is as it was
};

enum class ReplaceMode {
    // Existing files are moved aside (copied, where they cannot be renamed)
    // and deleted only once the whole package is in; after a failure the
    // folder is exactly as it was before.
    Undoable,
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

    // The entry whose name or data was refused, or that could not be written.
    const std::string& problemEntry() const { return problem; }
    // Why the package was refused, after UnsafeName or Unsound.
    PackageProblem packageProblem() const { return unsoundness; }

private:
    bool ExtractFile(CBoxEntry& entry, unsigned char* buffer);
    void CreateFolders(const std::string& path);
    std::string BackupPathFor(const std::string& entryName);
    ExtractionResult GiveUp(ExtractionResult result, const CBoxEntry* entry);

    std::string folder;
    ExtractionProgress& progress;
    ExtractionOptions options;
    InstallLog& log;
    std::unique_ptr<CBoxArchive> archive;
    ExtractionJournal journal;
    std::string problem;
    std::string cause;  // what failed and the system's reason, for the log
    PackageProblem unsoundness = PackageProblem::None;
};
