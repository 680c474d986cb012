#include "installer/package_extraction.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "box/box_archive.h"
#include "installer/create_directory_path.h"
#include "installer/join_path.h"
#include "platform/file_system.h"
#include "platform/free_space.h"
#include "platform/system_error.h"
#include "platform/written_file.h"

namespace {

// One transfer buffer of 64 KiB; each read asks for one byte less.
constexpr std::uint32_t kBufferSize = 0x10000;
constexpr std::int32_t kMaxChunk = 0xFFFF;

// Space is taken in clusters: a small file still takes a whole one.
constexpr std::uint64_t kClusterSize = 4096;
std::uint64_t ClusterRounded(std::uint64_t bytes) { return (bytes + kClusterSize - 1) / kClusterSize * kClusterSize; }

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
bool CopyEntry(CBoxEntry& entry, platform::WrittenFile& file, unsigned char* buffer, std::string& cause) {
    if (!entry.Open()) return Fail(cause, "open the entry in the package");
    std::int64_t written = 0;
    for (std::int32_t remaining = entry.size; remaining > 0;) {
        const auto chunk = static_cast<std::uint32_t>(std::min(remaining, kMaxChunk));
        platform::ClearSystemError();  // a package that ends early fails without a system error
        if (entry.Read(buffer, chunk) != chunk) return Fail(cause, "read the entry from the package");
        if (!file.Write(buffer, chunk)) return Fail(cause, "write the file");  // disk full, ...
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
      journal(folder, installLog) {}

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
        const bool badName =
            check.problem == PackageProblem::UnsafeName || check.problem == PackageProblem::ReservedName;
        return GiveUp(badName ? ExtractionResult::UnsafeName : ExtractionResult::Unsound, check.entry);
    }
    std::int32_t entryCount = 0;
    for (const CBoxEntry* entry = archive->firstEntry; entry; entry = entry->nextLoaded) ++entryCount;
    log.Event("package " + package.path + (package.recordedCrc ? " (bundled, CRC-32 checked)" : "") + ": " +
              std::to_string(check.size) + " bytes, " + std::to_string(entryCount) + " entries");
    if (options.createFolder) CreateFolders(folder, &madeFolders);

    // Everything an undoable install will change is decided, checked and
    // written down before its first change.
    if (options.replace != ReplaceMode::InPlace) {
        const CBoxEntry* culprit = nullptr;
        const ExtractionResult prepared = Prepare(&culprit);
        if (prepared != ExtractionResult::Done) return GiveUp(prepared, culprit);
    }
    progress.Start(entryCount);

    std::vector<unsigned char> buffer(kBufferSize);
    std::size_t fileIndex = 0;
    for (CBoxEntry* entry = archive->firstEntry; entry; entry = entry->nextLoaded) {
        // A folder entry only counts: a file's folders are made when the file is reached.
        if (!entry->isDirectory && !ExtractFile(*entry, fileIndex++, buffer.data()))
            return GiveUp(ExtractionResult::Failed, entry);
        progress.EntryDone();
    }
    if (!journal.Commit()) {
        Fail(cause, "record the commit in the install record");
        problem = kRecordName;
        return GiveUp(ExtractionResult::Failed, nullptr);
    }
    return ExtractionResult::Done;
}

ExtractionResult PackageExtraction::Prepare(const CBoxEntry** culprit) {
    std::unordered_set<const CBoxEntry*> seenFolders;
    for (const CBoxEntry* entry = archive->firstEntry; entry; entry = entry->nextLoaded) {
        if (entry->isDirectory) continue;
        PlanFolders(entry->parent, &seenFolders);
        if (platform::PathExists(JoinPath(folder, entry->name.Text()).c_str()))
            PlanReplacement(*entry);
        else
            fileSteps.push_back(journal.PlanNewFile(entry->name.Text()));
    }
    const ExtractionResult preflight = Preflight(culprit);
    if (preflight != ExtractionResult::Done) return preflight;
    if (options.replace == ReplaceMode::UndoableInMemory) {
        journal.BeginInMemory();
        return ExtractionResult::Done;
    }
    switch (journal.WriteDown()) {
    case ExtractionJournal::Begun::Yes:
        return ExtractionResult::Done;
    case ExtractionJournal::Begun::InstallRunning:
        cause = "another install into the folder is running, or an interrupted one has not been recovered; "
                "nothing was written";
        return ExtractionResult::Busy;
    case ExtractionJournal::Begun::Failed:
        break;
    }
    cause = std::string("could not write the install record ") + kRecordName + "; nothing was written";
    problem = kRecordName;
    return ExtractionResult::Failed;
}

// The folders above a file that do not exist yet, the outermost first, as
// CreateDirectoryPath will make them.
void PackageExtraction::PlanFolders(const CBoxEntry* folderEntry, std::unordered_set<const CBoxEntry*>* seen) {
    if (!folderEntry || !seen->insert(folderEntry).second) return;
    PlanFolders(folderEntry->parent, seen);
    if (!platform::PathExists(JoinPath(folder, folderEntry->name.Text()).c_str()))
        journal.PlanFolder(folderEntry->name.Text());
}

void PackageExtraction::PlanReplacement(const CBoxEntry& entry) {
    // Next to the file, so that the rename stays on its volume, and never a
    // name that exists or that the package itself writes.
    const std::string name = entry.name.Text();
    for (unsigned attempt = 0;; ++attempt) {
        const std::string backup = KeptName(name, kBackupSuffix, attempt);
        const std::string copy = KeptName(name, kCopySuffix, attempt);
        if (archive->Find(backup.c_str()) || archive->Find(copy.c_str()) ||
            platform::PathExists(JoinPath(folder, backup.c_str()).c_str()) ||
            platform::PathExists(JoinPath(folder, copy.c_str()).c_str()))
            continue;
        fileSteps.push_back(journal.PlanReplacement(name, backup, copy));
        return;
    }
}

ExtractionResult PackageExtraction::Preflight(const CBoxEntry** culprit) {
    std::uint64_t needed = ClusterRounded(journal.RecordSize());
    std::size_t fileIndex = 0;
    for (const CBoxEntry* entry = archive->firstEntry; entry; entry = entry->nextLoaded) {
        if (entry->isDirectory) continue;
        // The originals stay until every file is in, so each file needs room of its own.
        needed += ClusterRounded(entry->size > 0 ? static_cast<std::uint64_t>(entry->size) : 0);
        const PlannedStep& step = journal.step(fileSteps[fileIndex++]);
        if (step.kind == PlannedStep::Kind::Replacement &&
            !platform::CanOpenForWriting(JoinPath(folder, step.path.c_str()).c_str())) {
            *culprit = entry;
            Fail(cause, "replace the file");
            cause += "; nothing was written";
            return ExtractionResult::NotWritable;
        }
    }
    std::uint64_t available = 0;
    // When the system cannot tell, a full disk still fails the write, which is undone.
    if (platform::FreeSpace(folder.c_str(), &available) && available < needed) {
        cause = "the volume has room for " + std::to_string(available) + " bytes, the package's files need " +
                std::to_string(needed) + "; nothing was written";
        return ExtractionResult::NoRoom;
    }
    return ExtractionResult::Done;
}

bool PackageExtraction::ExtractFile(CBoxEntry& entry, std::size_t fileIndex, unsigned char* buffer) {
    if (entry.parent) CreateFolders(JoinPath(folder, entry.parent->name.Text()), nullptr);

    const std::string path = JoinPath(folder, entry.name.Text());
    // In place, nothing was planned and nothing is kept.
    const bool planned = fileIndex < fileSteps.size();
    const std::size_t step = planned ? fileSteps[fileIndex] : 0;
    const bool replacing =
        planned ? journal.step(step).kind == PlannedStep::Kind::Replacement : platform::PathExists(path.c_str());
    if (planned && replacing && journal.SetAside(step) == ExtractionJournal::Original::Refused)
        return Fail(cause, "replace the file");

    platform::WrittenFile file(path.c_str());
    if (!file.IsOpen()) return Fail(cause, "create the file");
    const bool copied = CopyEntry(entry, file, buffer, cause);
    // Closed before any undo: Windows cannot delete a file that is still open.
    const bool closed = file.Close();
    if (copied && !closed) return Fail(cause, "finish writing the file");
    if (copied) log.Event((replacing ? "replaced " : "wrote new ") + path + ", " + std::to_string(entry.size) + " bytes");
    return copied;
}

void PackageExtraction::CreateFolders(const std::string& path, std::vector<std::string>* made) {
    std::vector<std::string> created;
    CreateDirectoryPath(path.c_str(), &created);
    for (const std::string& folderMade : created) log.Event("made the folder " + folderMade);
    if (made) made->insert(made->end(), created.begin(), created.end());
}

ExtractionResult PackageExtraction::GiveUp(ExtractionResult result, const CBoxEntry* entry) {
    if (entry) problem = entry->name.Text();
    log.Event("failed" + (entry ? " at " + problem : std::string()) + ": " + cause);
    archive.reset();
    // The folders made for the install folder itself go once nothing of the
    // install is left in them; a kept record stays in its folder.
    if (journal.Undo())
        for (auto folderMade = madeFolders.rbegin(); folderMade != madeFolders.rend(); ++folderMade)
            platform::RemoveEmptyDirectory(folderMade->c_str());
    return result;
}
