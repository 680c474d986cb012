#include "installer/extraction_journal.h"

#include "installer/copy_file_bytes.h"
#include "platform/file_system.h"
#include "platform/system_error.h"

namespace {

std::string FreeNameNextTo(const std::string& path, const char* suffix) {
    for (unsigned attempt = 0;; ++attempt) {
        std::string candidate = path + suffix + (attempt ? std::to_string(attempt) : "");
        if (!platform::PathExists(candidate.c_str())) return candidate;
    }
}

// While another program holds a file open with delete sharing, Windows only
// marks it for deletion and its name stays taken until that program lets go,
// so the original could not be renamed back. Renamed first, the file frees
// the name at once.
bool RemoveCreatedFile(const std::string& path) {
    const std::string doomed = FreeNameNextTo(path, ".qpdel");
    const bool renamed = platform::RenameNoReplace(path.c_str(), doomed.c_str());
    return platform::RemoveFile((renamed ? doomed : path).c_str());
}

// Runs one step of an undo or a commit and logs it with its result: done, or
// the system's reason why not, read right after the step.
template <typename Action>
bool Logged(InstallLog& log, const std::string& step, Action action) {
    const bool done = action();
    const platform::SystemError error = platform::LastSystemError();
    log.Event(done ? step + ": done" : WithSystemError(step + ": failed", error));
    return done;
}

}  // namespace

void ExtractionJournal::FolderCreated(const std::string& path) { steps.push_back({Change::FolderCreated, path, {}}); }

void ExtractionJournal::FileCreated(const std::string& path) { steps.push_back({Change::FileCreated, path, {}}); }

ExtractionJournal::Original ExtractionJournal::SetAside(const std::string& path, const std::string& backup) {
    // Windows lets a running program's executable be renamed but not written:
    // without this test the old file would be moved and the new one written
    // while the game runs.
    if (!platform::CanOpenForWriting(path.c_str())) return Original::Refused;
    if (platform::RenameNoReplace(path.c_str(), backup.c_str())) {
        log.Event("moved the original " + path + " aside to " + backup);
        steps.push_back({Change::FileMovedAside, path, backup});
        return Original::MovedAside;
    }
    // A rename needs delete access, which a program may deny while it lets
    // others write: the file can still be written in place, so keep a copy.
    if (!CopyFileBytes(path.c_str(), backup.c_str())) {
        platform::RemoveFile(backup.c_str());
        return Original::Refused;
    }
    log.Event("copied the original " + path + " aside to " + backup);
    steps.push_back({Change::FileCopiedAside, path, backup});
    return Original::CopiedAside;
}

void ExtractionJournal::Undo() {
    // Best effort: a step that cannot be undone must not keep the rest from it.
    for (auto step = steps.rbegin(); step != steps.rend(); ++step) {
        switch (step->change) {
        case Change::FolderCreated:
            Logged(log, "undo: remove the folder " + step->path,
                   [&] { return platform::RemoveEmptyDirectory(step->path.c_str()); });
            break;
        case Change::FileCreated:
            Logged(log, "undo: remove the new file " + step->path, [&] { return RemoveCreatedFile(step->path); });
            break;
        case Change::FileMovedAside:
            // The new file at `path` was journaled after this step and is gone by now.
            Logged(log, "undo: move the original " + step->path + " back from " + step->backup,
                   [&] { return platform::RenameNoReplace(step->backup.c_str(), step->path.c_str()); });
            break;
        case Change::FileCopiedAside:
            // The backup is the only whole copy left until the bytes are back.
            if (Logged(log, "undo: copy the original " + step->path + " back from " + step->backup,
                       [&] { return CopyFileBytes(step->backup.c_str(), step->path.c_str()); }))
                Logged(log, "undo: remove the copy " + step->backup,
                       [&] { return platform::RemoveFile(step->backup.c_str()); });
            break;
        }
    }
    steps.clear();
}

void ExtractionJournal::Commit() {
    for (const Step& step : steps)
        if (step.change == Change::FileMovedAside || step.change == Change::FileCopiedAside)
            Logged(log, "remove the original kept as " + step.backup,
                   [&] { return platform::RemoveFile(step.backup.c_str()); });
    steps.clear();
}
