// The package index at scale: load a package of N records (paths 1 to 5
// levels deep, names of realistic lengths), find every path, tear the archive
// down. Times are per record, for N = 50,000, 100,000 and 200,000, so growth
// with N shows: the index has a fixed 2,048 hash chains.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include <fstream>

#include "box/box_archive.h"
#include "box/box_format.h"

namespace {

// A word of 3 to 12 letters, capitalised as game files often are.
std::string Word(std::mt19937& random) {
    std::uniform_int_distribution<int> length(3, 12), letter(0, 25);
    std::string word(1, static_cast<char>('A' + letter(random)));
    for (int i = length(random); i > 1; --i) word.push_back(static_cast<char>('a' + letter(random)));
    return word;
}

// N distinct file paths: each lies 1 to 5 levels deep in a tree of folders
// that many files share (8 to 16 subfolders per folder).
std::vector<std::string> MakePaths(int count) {
    std::mt19937 random(20240101);
    std::vector<std::vector<std::string>> folderNames(4);
    for (auto& level : folderNames)
        for (int i = 0; i < 12; ++i) level.push_back(Word(random));
    const char* extensions[] = {".dat", ".tga", ".wav", ".txt", ".mdl", ".ini"};
    std::uniform_int_distribution<int> depth(1, 5), folder(0, 11), extension(0, 5);
    std::vector<std::string> paths;
    for (int i = 0; i < count; ++i) {
        std::string path;
        for (int level = depth(random) - 1, at = 0; at < level; ++at) path += folderNames[at][folder(random)] + "\\";
        path += Word(random) + "_" + std::to_string(i) + extensions[extension(random)];
        paths.push_back(path);
    }
    return paths;
}

class BenchFolder {
public:
    BenchFolder()
        : path(std::filesystem::temp_directory_path() / ("qp_bench_box_" + std::to_string(std::random_device{}()))) {
        std::filesystem::create_directories(path);
    }
    ~BenchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;
    const std::filesystem::path path;
};

struct Package {
    std::string file;
    std::vector<std::string> paths;
};

// The package of `count` records, made once per size. Data runs do not
// matter to the index, so every record has 0 bytes.
const Package& PackageOf(int count) {
    static BenchFolder folder;
    static std::map<int, Package> made;
    auto found = made.find(count);
    if (found != made.end()) return found->second;
    Package package{(folder.path / ("index_" + std::to_string(count) + ".box")).string(), MakePaths(count)};
    std::vector<std::pair<std::string, std::string>> files;
    for (const std::string& path : package.paths) files.emplace_back(path, "");
    const std::string bytes = box::BuildPackage(files);
    std::ofstream(package.file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return made.emplace(count, std::move(package)).first->second;
}

void PerRecord(benchmark::State& state) {
    state.counters["per_record"] = benchmark::Counter(static_cast<double>(state.range(0)),
                                                      benchmark::Counter::kIsIterationInvariantRate |
                                                          benchmark::Counter::kInvert);
}

void LoadFindTeardown(benchmark::State& state) {
    const Package& package = PackageOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        CBoxArchive archive;
        if (!archive.Load(package.file.c_str())) {
            state.SkipWithError("the package did not load");
            break;
        }
        for (const std::string& path : package.paths)
            if (!archive.Find(path.c_str())) state.SkipWithError("a path was not found");
    }
    PerRecord(state);
}

void FindOnly(benchmark::State& state) {
    const Package& package = PackageOf(static_cast<int>(state.range(0)));
    CBoxArchive archive;
    archive.Load(package.file.c_str());
    for (auto _ : state)
        for (const std::string& path : package.paths) benchmark::DoNotOptimize(archive.Find(path.c_str()));
    PerRecord(state);
}

}  // namespace

BENCHMARK(LoadFindTeardown)->Arg(50000)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond);
BENCHMARK(FindOnly)->Arg(50000)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
