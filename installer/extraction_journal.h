// What an extraction changed in the install folder, so that a failure can put
// the folder back exactly as it was. Replaced files are renamed aside (a
// rename is cheap and keeps every byte and attribute) and deleted only once
// the whole package is in.
#pragma once
#include <string>
#include <vector>

class ExtractionJournal {
public:
    ExtractionJournal() = default;
    ExtractionJournal(const ExtractionJournal&) = delete;
    ExtractionJournal& operator=(const ExtractionJournal&) = delete;

    void FolderCreated(const std::string& path);
    void FileCreated(const std::string& path);
    // Renames the existing file `path` to `backup` (which must not exist).
    // It first makes sure the file could be written, so that a file another
    // program holds, or a read-only one, fails here with nothing changed.
    bool MoveAside(const std::string& path, const std::string& backup);

    // After a failure: removes created files, puts moved files back and
    // removes created folders, newest first.
    void Undo();
    // After success: deletes the moved-aside originals.
    void Commit();

private:
    enum class Change { FolderCreated, FileCreated, FileMovedAside };
    struct Step {
        Change change;
        std::string path;
        std::string backup;  // FileMovedAside only
    };
    std::vector<Step> steps;
};
