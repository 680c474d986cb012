#include "installer/package_extraction.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "box/box_archive.h"
#include "installer/create_directory_path.h"
#include "installer/join_path.h"
#include "installer/safe_entry_name.h"
#include "platform/file_system.h"
#include "platform/file_write.h"

namespace {

// One transfer buffer of 64 KiB; each read asks for one byte less.
constexpr std::uint32_t kBufferSize = 0x10000;
constexpr std::int32_t kMaxChunk = 0xFFFF;

// Copies the entry's bytes into `file`. The entry counts as written only when
// the file then holds exactly `size` bytes, which also fails a negative size.
// On failure the entry stays open; the archive's teardown releases it.
bool CopyEntry(CBoxEntry& entry, platform::FileHandle file, unsigned char* buffer) {
    if (!entry.Open()) return false;
    std::int64_t written = 0;
    for (std::int32_t remaining = entry.size; remaining > 0;) {
        const auto chunk = static_cast<std::uint32_t>(std::min(remaining, kMaxChunk));
        if (entry.Read(buffer, chunk) != chunk) return false;  // package short or unreadable
        if (platform::WriteAll(file, buffer, chunk) != chunk) return false;  // disk full, ...
        written += chunk;
        remaining -= static_cast<std::int32_t>(chunk);
    }
    if (written != entry.size) return false;
    entry.Close();
    return true;
}

}  // namespace

PackageExtraction::PackageExtraction(std::string folderText, ExtractionProgress& progressListener,
                                     ExtractionOptions extractionOptions)
    : folder(std::move(folderText)), progress(progressListener), options(extractionOptions) {}

PackageExtraction::~PackageExtraction() = default;

ExtractionResult PackageExtraction::Run(const char* packagePath) {
    archive = std::make_unique<CBoxArchive>();
    if (!archive->Load(packagePath, 0, -1)) return GiveUp(ExtractionResult::CannotLoad, nullptr);
    if (const CBoxEntry* unsafe = FirstUnsafeEntry()) return GiveUp(ExtractionResult::UnsafeName, unsafe);
    if (options.createFolder) CreateFolders(folder);

    std::int32_t entryCount = 0;
    for (const CBoxEntry* entry = archive->firstEntry; entry; entry = entry->nextLoaded) ++entryCount;
    progress.Start(entryCount);

    std::vector<unsigned char> buffer(kBufferSize);
    for (CBoxEntry* entry = archive->firstEntry; entry; entry = entry->nextLoaded) {
        // A folder entry only counts: a file's folders are made when the file is reached.
        if (!entry->isDirectory && !ExtractFile(*entry, buffer.data()))
            return GiveUp(ExtractionResult::Failed, entry);
        progress.EntryDone();
    }
    journal.Commit();
    return ExtractionResult::Done;
}

const CBoxEntry* PackageExtraction::FirstUnsafeEntry() const {
    // Folder entries are prefixes of file entries, but each is checked anyway.
    for (const CBoxEntry* entry = archive->firstEntry; entry; entry = entry->nextLoaded)
        if (!IsSafeEntryName(entry->name.data)) return entry;
    return nullptr;
}

bool PackageExtraction::ExtractFile(CBoxEntry& entry, unsigned char* buffer) {
    if (entry.parent) CreateFolders(JoinPath(folder, entry.parent->name.Text()));

    const std::string path = JoinPath(folder, entry.name.Text());
    const bool undoable = options.replace == ReplaceMode::Undoable;
    bool writtenInPlace = false;
    if (undoable && platform::PathExists(path.c_str())) {
        const auto original = journal.SetAside(path, BackupPathFor(entry.name.Text()));
        if (original == ExtractionJournal::Original::Refused) return false;
        writtenInPlace = original == ExtractionJournal::Original::CopiedAside;
    }

    const platform::FileHandle file = platform::CreateForWriting(path.c_str());
    if (file == platform::kInvalidFile) return false;
    // A file written where it stands is undone from its copy, not removed.
    if (undoable && !writtenInPlace) journal.FileCreated(path);
    const bool copied = CopyEntry(entry, file, buffer);
    // Closed before any undo: Windows cannot delete a file that is still open.
    const bool closed = platform::CloseWrittenFile(file);
    return copied && closed;
}

void PackageExtraction::CreateFolders(const std::string& path) {
    std::vector<std::string> created;
    CreateDirectoryPath(path.c_str(), options.replace == ReplaceMode::Undoable ? &created : nullptr);
    for (const std::string& made : created) journal.FolderCreated(made);
}

std::string PackageExtraction::BackupPathFor(const std::string& entryName) {
    // Next to the file, so the rename stays on its volume, and never a name
    // the package itself writes later.
    for (unsigned attempt = 0;; ++attempt) {
        const std::string candidate = entryName + ".qpbak" + (attempt ? std::to_string(attempt) : "");
        if (archive->Find(candidate.c_str())) continue;
        std::string path = JoinPath(folder, candidate.c_str());
        if (!platform::PathExists(path.c_str())) return path;
    }
}

ExtractionResult PackageExtraction::GiveUp(ExtractionResult result, const CBoxEntry* entry) {
    problem = entry ? entry->name.Text() : "";
    archive.reset();
    journal.Undo();
    return result;
}
