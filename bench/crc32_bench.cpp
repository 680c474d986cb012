// CRC-32 speed: the accumulator's update against the byte-wise reference, the
// portable slicing path and zlib over the same 16 MiB, and FileCrc32 against a
// bare read loop over the same cached 256 MiB file.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <system_error>
#include <vector>

#include "bench/throughput_report.h"
#include "checksum/crc32.h"
#include "checksum/crc32_fast.h"
#include "checksum/crc32_reference.h"
#include "platform/file_read.h"

namespace {

// 16 shifted left by 20 is 16 × 1,048,576 = 16,777,216 bytes.
constexpr std::size_t kBufferSize = std::size_t{16} << 20;
constexpr int kFileCopies = 16;  // the file is the buffer 16 times: 256 MiB
// 16,777,216 × 16 = 268,435,456 bytes, held as int64 because it is multiplied by iteration counts
// for SetBytesProcessed.
constexpr std::int64_t kFileSize = std::int64_t{kBufferSize} * kFileCopies;

std::vector<unsigned char> RandomBuffer() {
    std::vector<unsigned char> bytes(kBufferSize);
    // A fixed seed makes the buffer, and so every expected checksum, the same on each run; each
    // byte is the low 8 bits of one 64-bit draw.
    std::mt19937_64 generator(42);
    for (unsigned char& b : bytes) b = static_cast<unsigned char>(generator());
    return bytes;
}

const std::vector<unsigned char>& Buffer() {
    // A function-local static is built once, on the first call, so every benchmark and the
    // temporary file share the same bytes.
    static const std::vector<unsigned char> buffer = RandomBuffer();
    return buffer;
}

// The temporary file, removed again however the program ends its run.
class TemporaryFile {
public:
    // The random number in the name lowers the chance that two runs at once write the same file.
    TemporaryFile()
        : path(std::filesystem::temp_directory_path() /
               ("qp_bench_crc32_" + std::to_string(std::random_device{}()) + ".bin")) {
        std::ofstream out(path, std::ios::binary);
        for (int copy = 0; copy < kFileCopies; ++copy)
            out.write(reinterpret_cast<const char*>(Buffer().data()), static_cast<std::streamsize>(kBufferSize));
        // True only when every write and the final flush left the stream good; main stops with an
        // error otherwise.
        written = static_cast<bool>(out.flush());
    }
    ~TemporaryFile() {
        std::error_code ignored;
        // The error_code overload does not throw, so a failed removal cannot leave the destructor
        // as an exception.
        std::filesystem::remove(path, ignored);
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    std::filesystem::path path;
    bool written = false;
};

using UpdateFunction = std::uint32_t (*)(std::uint32_t, const unsigned char*, std::size_t);

// Each iteration checksums the whole buffer from a start value of 0; the bytes processed let the
// reporter derive bytes per second.
void MemoryCrc(benchmark::State& state, UpdateFunction update) {
    const std::vector<unsigned char>& data = Buffer();
    for (auto _ : state) benchmark::DoNotOptimize(update(0, data.data(), data.size()));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(data.size()));
}

// Fits CCrc32 to the UpdateFunction shape by seeding its value and reading it back, so calls chain
// like those of the other functions.
std::uint32_t AccumulatorUpdate(std::uint32_t value, const unsigned char* data, std::size_t length) {
    CCrc32 crc;
    crc.value = value;
    crc.Update(data, static_cast<unsigned>(length));
    return crc.value;
}

std::uint32_t ZlibCrc32(std::uint32_t value, const unsigned char* data, std::size_t length) {
    return static_cast<std::uint32_t>(crc32(value, data, static_cast<uInt>(length)));
}

// Feeds the buffer 16 times, each call continuing from the last value, which gives the checksum of
// the file's 256 MiB without reading it.
std::uint32_t WholeFileCrc() {
    std::uint32_t value = 0;
    for (int copy = 0; copy < kFileCopies; ++copy) value = AccumulatorUpdate(value, Buffer().data(), kBufferSize);
    return value;
}

void FileChecksum(benchmark::State& state, const std::string& path) {
    // Computed once before the timed loop, so only FileCrc32 is timed.
    const std::uint32_t expected = WholeFileCrc();
    for (auto _ : state) {
        // A mismatch ends the benchmark with an error, and ThroughputReport then keeps no
        // throughput for it.
        if (FileCrc32(path.c_str()) != expected) {
            state.SkipWithError("FileCrc32 gave a wrong checksum");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * kFileSize);
}

// What reading alone costs: the same open and reads as FileCrc32, no checksum.
void BareReadLoop(benchmark::State& state, const std::string& path) {
    // Static so the 64 KiB block is neither on the stack nor allocated inside the timed loop.
    static unsigned char block[0x10000];
    for (auto _ : state) {
        const platform::FileHandle file =
            platform::OpenExistingForRead(path.c_str(), platform::ShareMode::OthersReadWrite,
                                          platform::AccessHint::Sequential);
        std::int64_t total = 0;
        // Reads until ReadSome returns 0; total must then equal 268,435,456.
        for (std::uint32_t got; (got = platform::ReadSome(file, block, sizeof block)) > 0;) total += got;
        platform::CloseFile(file);
        if (total != kFileSize) {
            state.SkipWithError("the read loop did not read the whole file");
            break;
        }
        // Keeps the compiler from treating the reads into block as unused.
        benchmark::DoNotOptimize(block);
    }
    state.SetBytesProcessed(state.iterations() * kFileSize);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

    // The 256 MiB file is written before any benchmark is registered, and removed by the
    // destructor when main returns.
    const TemporaryFile file;
    if (!file.written) {
        std::fprintf(stderr, "bench_crc32: cannot write %s\n", file.path.string().c_str());
        return 1;
    }
    const std::string path = file.path.string();

    // Each name is also the key that ThroughputReport stores its throughput under and that
    // PrintRatio looks up.
    for (const auto& [name, update] : {std::pair<const char*, UpdateFunction>{"CCrc32::Update", AccumulatorUpdate},
                                       {"reference byte-wise", Crc32UpdateReference},
                                       {"slicing-by-16", Crc32UpdateSlicing16},
                                       {"zlib crc32", ZlibCrc32}}) {
        benchmark::RegisterBenchmark(name, MemoryCrc, update)->Unit(benchmark::kMillisecond);
    }
    // The bare loop runs first and so also brings the whole file into the cache.
    benchmark::RegisterBenchmark("bare 64 KiB read loop", BareReadLoop, path)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    // Wall time, since CPU time would leave out the time spent waiting on reads.
    benchmark::RegisterBenchmark("FileCrc32", FileChecksum, path)->Unit(benchmark::kMillisecond)->UseRealTime();

    // Keeps each benchmark's fastest bytes per second besides printing the usual console output.
    ThroughputReport report;
    benchmark::RunSpecifiedBenchmarks(&report);
    report.PrintThroughputs();
    std::printf("\nTargets (fast update chosen for this CPU: %s):\n",
                Crc32ClmulSupported() ? "carry-less multiply" : "slicing-by-16");
    // CCrc32::Update must reach at least twice zlib's bytes per second.
    const bool updateMet = report.PrintRatio("CCrc32::Update", "zlib crc32", 2.0);
    // FileCrc32 must reach at least 0.55 of the bare loop: with a 10 GB/s loop, at least 5.5 GB/s.
    const bool fileMet = report.PrintRatio("FileCrc32", "bare 64 KiB read loop", 0.55);
    benchmark::Shutdown();
    // Both ratios are printed before this; either one missed or not measured makes the exit code
    // 1.
    return updateMet && fileMet ? 0 : 1;
}
