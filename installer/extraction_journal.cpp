#include "installer/extraction_journal.h"

#include "platform/file_system.h"

void ExtractionJournal::FolderCreated(const std::string& path) { steps.push_back({Change::FolderCreated, path, {}}); }

void ExtractionJournal::FileCreated(const std::string& path) { steps.push_back({Change::FileCreated, path, {}}); }

bool ExtractionJournal::MoveAside(const std::string& path, const std::string& backup) {
    // Windows lets a running program's executable be renamed but not written:
    // without this test the old file would be moved and the new one written
    // while the game runs.
    if (!platform::CanOpenForWriting(path.c_str())) return false;
    if (!platform::RenameNoReplace(path.c_str(), backup.c_str())) return false;
    steps.push_back({Change::FileMovedAside, path, backup});
    return true;
}

void ExtractionJournal::Undo() {
    // Best effort: a step that cannot be undone must not keep the rest from it.
    for (auto step = steps.rbegin(); step != steps.rend(); ++step) {
        switch (step->change) {
        case Change::FolderCreated:
            platform::RemoveEmptyDirectory(step->path.c_str());
            break;
        case Change::FileCreated:
            platform::RemoveFile(step->path.c_str());
            break;
        case Change::FileMovedAside:
            // The new file at `path` was journaled after this step and is gone by now.
            platform::RenameNoReplace(step->backup.c_str(), step->path.c_str());
            break;
        }
    }
    steps.clear();
}

void ExtractionJournal::Commit() {
    for (const Step& step : steps)
        if (step.change == Change::FileMovedAside) platform::RemoveFile(step.backup.c_str());
    steps.clear();
}
