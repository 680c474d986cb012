// The package index at scale: load a package of N records (paths 1 to 5
// levels deep, names of realistic lengths), find every path, tear the archive
// down. Times are per record, for N from 50,000 to 1,000,000, so any growth
// with N shows, and the heap that the index holds is counted per entry.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "bench/interleaved_runs.h"
#include "box/box_archive.h"
#include "box/box_format.h"

namespace {

constexpr int kRecordCounts[] = {50000, 100000, 200000, 1000000};
constexpr double kTargetMicrosecondsPerRecord = 2.0;  // at 200,000 records
constexpr double kTargetGrowth = 2.3;                 // 200,000 records against 100,000
constexpr double kTargetTableBytesPerEntry = 24.0;    // the look-up table on top of the chains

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

// The console report, keeping the CPU seconds of one iteration of each
// benchmark by name ("LoadFindTeardown/100000"): the fastest where it ran
// repeatedly, since other work on a shared machine only ever adds time. CPU
// time, for the same reason.
class TimeKeeper : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "min") continue;
            seconds[run.run_name.function_name + "/" + run.run_name.args] =
                run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
        }
    }
    // 0 when the benchmark did not run or failed.
    double Seconds(const std::string& name) const {
        const auto found = seconds.find(name);
        return found == seconds.end() ? 0.0 : found->second;
    }

private:
    std::map<std::string, double> seconds;
};

std::string LoadName(int records) { return "LoadFindTeardown/" + std::to_string(records); }

const char* Verdict(bool met) { return met ? "met" : "MISSED"; }

// Heap bytes in use: the arena's small blocks and the blocks mapped on their own.
std::size_t HeapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// Heap bytes per entry of an archive holding the package of `records`: all
// of it, and the look-up table's part (the rest is what the chains alone hold).
bool PrintFootprint(int records) {
    const Package& package = PackageOf(records);
    const std::size_t before = HeapInUse();
    auto archive = std::make_unique<CBoxArchive>();
    archive->Load(package.file.c_str());
    const std::size_t after = HeapInUse();
    std::size_t entries = 0;
    for (const CBoxEntry* entry = archive->firstEntry; entry; entry = entry->nextLoaded) ++entries;
    const double total = static_cast<double>(after - before) / static_cast<double>(entries);
    const double table = static_cast<double>(archive->nameTable.Bytes()) / static_cast<double>(entries);
    const bool met = table <= kTargetTableBytesPerEntry;
    std::printf("  %9d records, %9zu entries: %6.1f bytes per entry, %5.1f without the look-up table, "
                "the table %4.1f (target <= %.0f): %s\n",
                records, entries, total, total - table, table, kTargetTableBytesPerEntry, Verdict(met));
    return met;
}

}  // namespace

int main(int argc, char** argv) {
    for (const int records : kRecordCounts) {
        benchmark::RegisterBenchmark("LoadFindTeardown", LoadFindTeardown)
            ->Arg(records)
            ->Repetitions(9)
            ->ComputeStatistics("min",
                                [](const std::vector<double>& times) {
                                    return *std::min_element(times.begin(), times.end());
                                })
            ->ReportAggregatesOnly(true)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("FindOnly", FindOnly)->Arg(records)->Unit(benchmark::kMillisecond);
    }
    // The runs of all sizes take turns, so that other work on the machine
    // weighs on each size alike.
    if (!InitializeInterleaved(argc, argv)) return 1;
    TimeKeeper times;
    benchmark::RunSpecifiedBenchmarks(&times);

    std::printf("\nLoad, find every name, tear down (microseconds of CPU time per record, fastest of 9):\n");
    for (const int records : kRecordCounts) {
        const double seconds = times.Seconds(LoadName(records));
        if (seconds > 0) std::printf("  %9d records: %6.2f\n", records, seconds * 1e6 / records);
    }
    const double at200k = times.Seconds(LoadName(200000)) * 1e6 / 200000;
    const bool fastEnough = at200k > 0 && at200k <= kTargetMicrosecondsPerRecord;
    std::printf("Targets:\n  200,000 records: %.2f us per record (target <= %.2f): %s\n", at200k,
                kTargetMicrosecondsPerRecord, Verdict(fastEnough));
    const double at100kTotal = times.Seconds(LoadName(100000));
    const double growth = at100kTotal > 0 ? times.Seconds(LoadName(200000)) / at100kTotal : 0;
    const bool linear = growth > 0 && growth <= kTargetGrowth;
    std::printf("  200,000 / 100,000 records, total time: %.2fx (target <= %.2fx): %s\n", growth, kTargetGrowth,
                Verdict(linear));
    bool met = fastEnough && linear;
    std::printf("\nHeap held by the loaded index (mallinfo2):\n");
    for (const int records : kRecordCounts)
        if (times.Seconds(LoadName(records)) > 0) met = PrintFootprint(records) && met;
    benchmark::Shutdown();
    return met ? 0 : 1;
}
