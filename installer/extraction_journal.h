// What an extraction changed in the install folder, so that a failure can put
// the folder back exactly as it was. Replaced files are renamed aside (a
// rename is cheap and keeps every byte and attribute), or copied where they
// cannot be renamed, and the backups deleted only once the whole package is in.
#pragma once
#include <string>
#include <vector>

#include "installer/install_log.h"

class ExtractionJournal {
public:
    // Each original kept aside, undo step and backup removal goes to `log`.
    explicit ExtractionJournal(InstallLog& installLog = NoInstallLog()) : log(installLog) {}
    ExtractionJournal(const ExtractionJournal&) = delete;
    ExtractionJournal& operator=(const ExtractionJournal&) = delete;

    // How SetAside kept a file that is about to be replaced.
    enum class Original {
        Refused,      // the file cannot be written; nothing was changed
        MovedAside,   // renamed to the backup: the new file is created at its path
        CopiedAside,  // copied to the backup: the file is written where it stands
    };

    void FolderCreated(const std::string& path);
    // A new file at a free path, or at one whose original was moved aside.
    void FileCreated(const std::string& path);
    // Keeps the existing file `path` as `backup` (which must not exist). It
    // first makes sure the file could be written, so that a file another
    // program holds, or a read-only one, fails here with nothing changed. A
    // file that can be written but not renamed (held open by a program that
    // lets others write it, not delete it) is copied instead.
    Original SetAside(const std::string& path, const std::string& backup);

    // After a failure: removes created files, puts kept originals back and
    // removes created folders, newest first.
    void Undo();
    // After success: deletes the kept originals.
    void Commit();

private:
    enum class Change { FolderCreated, FileCreated, FileMovedAside, FileCopiedAside };
    struct Step {
        Change change;
        std::string path;
        std::string backup;  // FileMovedAside and FileCopiedAside only
    };
    InstallLog& log;
    std::vector<Step> steps;
};
