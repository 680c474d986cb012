// boxtool pack FOLDER -o PACKAGE: every file below FOLDER in one package, in
// byte order of its path: the data runs, then the directory, then the trailer.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "box/box_archive.h"
#include "box/box_format.h"
#include "platform/file_list.h"
#include "platform/file_read.h"
#include "platform/file_size.h"
#include "tools/boxtool/commands.h"
#include "tools/boxtool/output_file.h"

namespace {

platform::FileHandle OpenSource(const std::string& path) {
    // Like the checksum tool: reading never stands in the way of other programs.
    return platform::OpenExistingForRead(path.c_str(), platform::ShareMode::OthersReadWrite,
                                         platform::AccessHint::Sequential);
}

bool Fail(const std::string& message) {
    std::fprintf(stderr, "boxtool: %s\n", message.c_str());
    return false;
}

// The loader keeps only the first of two paths that compare equal regardless
// of letter case, and links a path under a file entry whose path is one of its
// folders, where it cannot be installed. The library's own index judges both,
// so the check cannot drift from the loader. False, after naming both files,
// for a package that would not install what the folder holds.
bool CheckEveryPathInstalls(const std::vector<box::Record>& records) {
    CBoxArchive index;
    for (const box::Record& record : records) {
        const std::string& name = record.name;
        if (const CBoxEntry* held = index.Find(name.c_str())) {
            if (!held->isDirectory)
                return Fail("\"" + std::string(held->name.Text()) + "\" and \"" + name +
                            "\" differ only in letter case: a package keeps only the first");
            // A directory entry is there for some file below it.
            while (held->isDirectory) held = held->firstChild;
            return Fail("\"" + name + "\" is a file, but \"" + held->name.Text() +
                        "\" needs it as a folder: a package cannot hold both");
        }
        auto* entry = new CBoxEntry(&index, nullptr, name.c_str(), 0, 0);
        entry->LinkParents();
        for (const CBoxEntry* folder = entry->parent; folder; folder = folder->parent)
            if (!folder->isDirectory)
                return Fail("\"" + std::string(folder->name.Text()) + "\" is a file, but \"" + name +
                            "\" needs it as a folder: a package cannot hold both");
    }
    return true;
}

// The package being written, under its final and its temporary name, as far
// as they exist: found again inside the folder, they are not packed.
class OwnOutput {
public:
    explicit OwnOutput(const std::string& package)
        : finished(OpenSource(package)), partial(OpenSource(OutputFile::PartialPathOf(package))) {}
    ~OwnOutput() {
        platform::CloseFile(finished);
        platform::CloseFile(partial);
    }
    OwnOutput(const OwnOutput&) = delete;
    OwnOutput& operator=(const OwnOutput&) = delete;

    bool Is(platform::FileHandle file) const {
        return platform::IsSameFile(file, finished) || platform::IsSameFile(file, partial);
    }

private:
    const platform::FileHandle finished;
    const platform::FileHandle partial;
};

// The files below `folder` in package order, each with its size and its data
// position; false, after saying why, when one cannot be stored.
bool PlanPackage(const std::string& folder, const std::string& package, std::vector<box::Record>* records,
                 std::string* directory) {
    std::vector<std::string> names;
    std::string problem;
    if (!platform::ListFilesBelow(folder.c_str(), &names, &problem)) return Fail(problem);
    std::sort(names.begin(), names.end());
    const OwnOutput output(package);
    std::int64_t position = 0;
    for (const std::string& name : names) {
        if (name.size() > box::kMaxNameLength)
            return Fail("\"" + name + "\" cannot be stored: its path has " + std::to_string(name.size()) +
                        " bytes, more than " + std::to_string(box::kMaxNameLength));
        const platform::FileHandle file = OpenSource(folder + "\\" + name);
        const bool isOutput = output.Is(file);
        const std::int64_t size = platform::FileSize(file);
        platform::CloseFile(file);
        if (isOutput) continue;
        if (size < 0) return Fail("cannot read \"" + folder + "\\" + name + "\"");
        if (position + size > box::kMaxPackageSize)
            return Fail("\"" + name + "\" would make the package reach 2 GiB, the limit of the format");
        records->push_back({name, static_cast<std::int32_t>(position), static_cast<std::int32_t>(size)});
        position += size;
    }
    if (!CheckEveryPathInstalls(*records)) return false;
    *directory = box::EncodeDirectory(*records, static_cast<std::int32_t>(position));
    if (position + static_cast<std::int64_t>(directory->size()) > box::kMaxPackageSize)
        return Fail("the directory would make \"" + package + "\" reach 2 GiB, the limit of the format");
    return true;
}

// Writes the package through an OutputFile, so a failure never leaves half
// a package behind.
bool WritePackage(const std::string& folder, const std::string& package, const std::vector<box::Record>& records,
                  const std::string& directory) {
    OutputFile out(package);
    if (!out.IsOpen()) return false;
    for (const box::Record& record : records)
        if (!out.Append(folder + "\\" + record.name, record.size)) return false;
    return out.Write(directory.data(), static_cast<std::uint32_t>(directory.size())) && out.Close() && out.Commit();
}

}  // namespace

int RunPack(int argc, char** argv) {
    std::string folder;
    std::string package;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "-o") {
            if (i + 1 == argc) return UsageError(argv[0], "-o needs a PACKAGE");
            package = argv[++i];
        } else if (argument.size() > 1 && argument[0] == '-') {
            return UsageError(argv[0], ("unknown option \"" + argument + "\"").c_str());
        } else if (!folder.empty()) {
            return UsageError(argv[0], "pack takes one FOLDER");
        } else {
            folder = argument;
        }
    }
    if (folder.empty() || package.empty()) return UsageError(argv[0], "pack needs a FOLDER and -o PACKAGE");

    std::vector<box::Record> records;
    std::string directory;
    if (!PlanPackage(folder, package, &records, &directory) || !WritePackage(folder, package, records, directory))
        return kExitFailure;
    const std::int64_t total =
        (records.empty() ? 0 : std::int64_t{records.back().offset} + records.back().size) +
        static_cast<std::int64_t>(directory.size());
    std::printf("%s: %zu files, %lld bytes\n", package.c_str(), records.size(), static_cast<long long>(total));
    return kExitSuccess;
}
