#include "installer/package_extraction.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "box/box_archive.h"
#include "installer/create_directory_path.h"
#include "installer/join_path.h"
#include "platform/file_system.h"
#include "platform/file_write.h"
#include "platform/system_error.h"

namespace {

// One transfer buffer of 64 KiB; each read asks for one byte less.
constexpr std::uint32_t kBufferSize = 0x10000;
constexpr std::int32_t kMaxChunk = 0xFFFF;

// Notes in `cause` what failed with the system's reason, read before any
// other call can change it. Always false, for `return Fail(...)`.
bool Fail(std::string& cause, const char* operation) {
    const platform::SystemError error = platform::LastSystemError();
    cause = WithSystemError(std::string("could not ") + operation, error);
    return false;
}

// Copies the entry's bytes into `file`. The entry counts as written only when
// the file then holds exactly `size` bytes, which also fails a negative size.
// On failure the entry stays open; the archive's teardown releases it.
bool CopyEntry(CBoxEntry& entry, platform::FileHandle file, unsigned char* buffer, std::string& cause) {
    if (!entry.Open()) return Fail(cause, "open the entry in the package");
    std::int64_t written = 0;
    for (std::int32_t remaining = entry.size; remaining > 0;) {
        const auto chunk = static_cast<std::uint32_t>(std::min(remaining, kMaxChunk));
        platform::ClearSystemError();  // a package that ends early fails without a system error
        if (entry.Read(buffer, chunk) != chunk) return Fail(cause, "read the entry from the package");
        if (platform::WriteAll(file, buffer, chunk) != chunk) return Fail(cause, "write the file");  // disk full, ...
        written += chunk;
        remaining -= static_cast<std::int32_t>(chunk);
    }
    if (written != entry.size) return Fail(cause, "write the entry: its size in the package is negative");
    entry.Close();
    return true;
}

}  // namespace

PackageExtraction::PackageExtraction(std::string folderText, ExtractionProgress& progressListener,
                                     ExtractionOptions extractionOptions, InstallLog& installLog)
    : folder(std::move(folderText)),
      progress(progressListener),
      options(extractionOptions),
      log(installLog),
      journal(installLog) {}

PackageExtraction::~PackageExtraction() = default;

ExtractionResult PackageExtraction::Run(const PackageSource& package) {
    archive = std::make_unique<CBoxArchive>();
    platform::ClearSystemError();  // a package that is no package fails without a system error
    if (!archive->Load(package.path.c_str(), package.offset, package.size)) {
        const platform::SystemError error = platform::LastSystemError();
        cause = WithSystemError("could not load the package " + package.path, error);
        return GiveUp(ExtractionResult::CannotLoad, nullptr);
    }
    const PackageCheck check = CheckPackageSoundness(package, *archive);
    if (check.problem != PackageProblem::None) {
        unsoundness = check.problem;
        cause = std::string("the package is refused: ") + DescribePackageProblem(check.problem) +
                "; nothing was written";
        return GiveUp(check.problem == PackageProblem::UnsafeName ? ExtractionResult::UnsafeName
                                                                    : ExtractionResult::Unsound,
                      check.entry);
    }
    if (options.createFolder) CreateFolders(folder);

    std::int32_t entryCount = 0;
    for (const CBoxEntry* entry = archive->firstEntry; entry; entry = entry->nextLoaded) ++entryCount;
    progress.Start(entryCount);
    log.Event("package " + package.path + (package.recordedCrc ? " (bundled, CRC-32 checked)" : "") + ": " +
              std::to_string(check.size) + " bytes, " + std::to_string(entryCount) + " entries");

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

bool PackageExtraction::ExtractFile(CBoxEntry& entry, unsigned char* buffer) {
    if (entry.parent) CreateFolders(JoinPath(folder, entry.parent->name.Text()));

    const std::string path = JoinPath(folder, entry.name.Text());
    const bool undoable = options.replace == ReplaceMode::Undoable;
    const bool replacing = platform::PathExists(path.c_str());
    bool writtenInPlace = false;
    if (undoable && replacing) {
        const auto original = journal.SetAside(path, BackupPathFor(entry.name.Text()));
        if (original == ExtractionJournal::Original::Refused) return Fail(cause, "replace the file");
        writtenInPlace = original == ExtractionJournal::Original::CopiedAside;
    }

    const platform::FileHandle file = platform::CreateForWriting(path.c_str());
    if (file == platform::kInvalidFile) return Fail(cause, "create the file");
    // A file written where it stands is undone from its copy, not removed.
    if (undoable && !writtenInPlace) journal.FileCreated(path);
    const bool copied = CopyEntry(entry, file, buffer, cause);
    // Closed before any undo: Windows cannot delete a file that is still open.
    const bool closed = platform::CloseWrittenFile(file);
    if (copied && !closed) return Fail(cause, "finish writing the file");
    if (copied) log.Event((replacing ? "replaced " : "wrote new ") + path + ", " + std::to_string(entry.size) + " bytes");
    return copied;
}

void PackageExtraction::CreateFolders(const std::string& path) {
    std::vector<std::string> created;
    CreateDirectoryPath(path.c_str(), &created);
    for (const std::string& made : created) {
        log.Event("made the folder " + made);
        if (options.replace == ReplaceMode::Undoable) journal.FolderCreated(made);
    }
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
    log.Event("failed" + (entry ? " at " + problem : std::string()) + ": " + cause);
    archive.reset();
    journal.Undo();
    return result;
}
