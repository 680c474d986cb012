// Extraction speed on a package of about 2,000 files and 512 MiB in nested
// folders: against `cp -r` of the same files into an empty folder; the
// undoable replacement of every file against plain in-place rewriting; the
// package checked as a bundle's (its CRC-32 read in one pass before the first
// write) against the plain package file; and the durable install (its plan
// written into the folder and flushed first) against the undoable one whose
// plan stays in memory.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <system_error>
#include <vector>

#include "bench/interleaved_runs.h"
#include "bench/throughput_report.h"
#include "box/box_format.h"
#include "checksum/crc32.h"
#include "installer/package_extraction.h"

namespace fs = std::filesystem;

namespace {

constexpr int kFileCount = 2000;
constexpr std::int64_t kTotalBytes = std::int64_t{512} << 20;

// Everything the benchmark writes lives below one temporary folder, removed
// however the run ends.
class Workspace {
public:
    Workspace()
        : root(fs::temp_directory_path() / ("qp_bench_extract_" + std::to_string(std::random_device{}()))) {
        fs::create_directories(root);
    }
    ~Workspace() {
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }
    Workspace(const Workspace&) = delete;
    Workspace& operator=(const Workspace&) = delete;

    fs::path root;
};

// Sizes as a game's data has them: mostly small files, some large ones
// (log-normal), scaled so that they add up to 512 MiB.
std::vector<std::int64_t> FileSizes() {
    std::mt19937_64 generator(2024);
    std::lognormal_distribution<double> spread(11.0, 1.6);  // median about 60 KB
    std::vector<double> raw(kFileCount);
    double sum = 0;
    for (double& size : raw) sum += size = spread(generator);
    std::vector<std::int64_t> sizes;
    std::int64_t total = 0;
    for (const double size : raw) total += sizes.emplace_back(static_cast<std::int64_t>(size * kTotalBytes / sum));
    sizes.back() += kTotalBytes - total;
    return sizes;
}

// Entry names in nested folders: Data\Area3\Set12\file0042.dat and the like.
std::string EntryName(int index, std::mt19937& generator) {
    static const char* const kTop[] = {"Data", "Maps", "Sound", "Textures", "Scripts"};
    std::string name = kTop[generator() % 5];
    const int depth = static_cast<int>(generator() % 4);
    for (int level = 0; level < depth; ++level) name += "\\Sub" + std::to_string(generator() % 6);
    return name + "\\file" + std::to_string(index) + ".dat";
}

struct Fixture {
    fs::path source;   // the files, for cp -r
    fs::path package;  // the same files as one package
    // The package as a bundle gives it: its place in the file and its CRC-32.
    PackageSource bundled;
};

Fixture MakeFixture(const fs::path& root) {
    Fixture fixture{root / "source", root / "patch.box", (root / "patch.box").string()};
    std::mt19937 names(7);
    std::mt19937_64 bytes(99);
    std::ofstream package(fixture.package, std::ios::binary);
    std::vector<box::Record> records;
    std::int64_t position = 0;
    std::vector<char> data;
    const std::vector<std::int64_t> sizes = FileSizes();
    for (int i = 0; i < kFileCount; ++i) {
        const std::string name = EntryName(i, names);
        data.resize(static_cast<std::size_t>(sizes[i]));
        for (char& b : data) b = static_cast<char>(bytes());
        package.write(data.data(), static_cast<std::streamsize>(data.size()));
        records.push_back({name, static_cast<std::int32_t>(position), static_cast<std::int32_t>(data.size())});
        position += sizes[i];

        std::string relative = name;
        for (char& c : relative)
            if (c == '\\') c = '/';
        const fs::path file = fixture.source / relative;
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary).write(data.data(), static_cast<std::streamsize>(data.size()));
    }
    const std::string directory = box::EncodeDirectory(records, static_cast<std::int32_t>(position));
    package.write(directory.data(), static_cast<std::streamsize>(directory.size()));
    package.close();
    // As boxtool bundle records it, outside the timing.
    const auto size = static_cast<std::int32_t>(position + static_cast<std::int64_t>(directory.size()));
    std::uint32_t crc = 0;
    if (FileRangeCrc32(fixture.package.string().c_str(), 0, size, &crc))
        fixture.bundled = PackageSource::InBundle(fixture.package.string(), 0, size, crc);
    return fixture;
}

class Silent final : public ExtractionProgress {
public:
    void Start(std::int32_t) override {}
    void EntryDone() override {}
};

// `flushes`, when given, gets how many times the install flushed to the disk.
bool Extract(const PackageSource& package, const fs::path& folder, ReplaceMode mode, int* flushes = nullptr) {
    Silent progress;
    PackageExtraction extraction(folder.string(), progress, {mode, false});
    const bool done = extraction.Run(package) == ExtractionResult::Done;
    if (flushes) *flushes = extraction.flushCount();
    return done;
}

void RemoveFolder(const fs::path& folder) {
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}

// Outside the timing: writes the last iteration's data out, so that each
// iteration starts with no write-back of another still running.
void Settle(benchmark::State& state) {
    state.PauseTiming();
    if (std::system("sync") != 0) state.SkipWithError("sync failed");
    state.ResumeTiming();
}

// Runs `work` into an empty folder, made anew for each iteration outside the timing.
template <typename Work>
void IntoEmptyFolder(benchmark::State& state, const fs::path& output, Work work) {
    for (auto _ : state) {
        state.PauseTiming();
        RemoveFolder(output);
        fs::create_directories(output);
        state.ResumeTiming();
        Settle(state);
        work();
    }
    state.SetBytesProcessed(state.iterations() * kTotalBytes);
}

void ExtractIntoEmptyFolder(benchmark::State& state, const PackageSource& package, const fs::path& output) {
    IntoEmptyFolder(state, output, [&] {
        if (!Extract(package, output, ReplaceMode::Undoable)) state.SkipWithError("the extraction failed");
    });
}

void CopyIntoEmptyFolder(benchmark::State& state, const Fixture& fixture, const fs::path& output) {
    const std::string command = "cp -r '" + fixture.source.string() + "/.' '" + output.string() + "'";
    IntoEmptyFolder(state, output, [&] {
        if (std::system(command.c_str()) != 0) state.SkipWithError("cp -r failed");
    });
}

// Over a folder that already holds every file, so that each one is replaced.
void ReplaceEveryFile(benchmark::State& state, const Fixture& fixture, const fs::path& output, ReplaceMode mode) {
    for (auto _ : state) {
        Settle(state);
        if (!Extract(fixture.package.string(), output, mode)) state.SkipWithError("the extraction failed");
    }
    state.SetBytesProcessed(state.iterations() * kTotalBytes);
}

}  // namespace

int main(int argc, char** argv) {
    if (!InitializeInterleaved(argc, argv)) return 1;

    const Workspace workspace;
    std::printf("Writing %d files of %lld MiB in all, and their package, below %s\n", kFileCount,
                static_cast<long long>(kTotalBytes >> 20), workspace.root.string().c_str());
    const Fixture fixture = MakeFixture(workspace.root);
    const fs::path fresh = workspace.root / "fresh";
    const fs::path replaced = workspace.root / "replaced";
    fs::create_directories(replaced);
    if (!fixture.bundled.recordedCrc || !Extract(fixture.package.string(), replaced, ReplaceMode::InPlace)) {
        std::fprintf(stderr, "bench_extract: cannot fill %s\n", replaced.string().c_str());
        return 1;
    }

    const auto timed = [](benchmark::internal::Benchmark* b) {
        b->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3)->Repetitions(5);
    };
    timed(benchmark::RegisterBenchmark("cp -r", CopyIntoEmptyFolder, fixture, fresh));
    timed(benchmark::RegisterBenchmark("extract", ExtractIntoEmptyFolder, PackageSource(fixture.package.string()),
                                       fresh));
    timed(benchmark::RegisterBenchmark("extract as a bundle", ExtractIntoEmptyFolder, fixture.bundled, fresh));
    timed(benchmark::RegisterBenchmark("replace in place", ReplaceEveryFile, fixture, replaced, ReplaceMode::InPlace));
    timed(benchmark::RegisterBenchmark("replace undoable", ReplaceEveryFile, fixture, replaced,
                                       ReplaceMode::UndoableInMemory));
    timed(benchmark::RegisterBenchmark("replace durable", ReplaceEveryFile, fixture, replaced, ReplaceMode::Undoable));

    ThroughputReport report;
    benchmark::RunSpecifiedBenchmarks(&report);
    report.PrintThroughputs();
    std::printf("\nTargets:\n");
    const bool copyMet = report.PrintRatio("extract", "cp -r", 1 / 1.25);
    const bool undoMet = report.PrintRatio("replace undoable", "replace in place", 1 / 1.10);
    // The whole check of a bundle's package, its CRC-32 pass included, costs
    // at most a quarter more time than today's install of the plain file.
    const bool checkMet = report.PrintRatio("extract as a bundle", "extract", 1 / 1.25);
    const bool durableMet = report.PrintRatio("replace durable", "replace undoable", 1 / 1.10);
    int flushes = 0;
    if (!Extract(fixture.package.string(), replaced, ReplaceMode::Undoable, &flushes)) {
        std::fprintf(stderr, "bench_extract: the durable install failed\n");
        return 1;
    }
    std::printf("flushes to the disk in one durable install of %d files: %d (target: 1 for the plan, "
                "1 for the commit before the backups are deleted)\n",
                kFileCount, flushes);
    benchmark::Shutdown();
    return copyMet && undoMet && checkMet && durableMet && flushes <= 2 ? 0 : 1;
}
