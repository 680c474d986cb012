// libFuzzer target: any bytes as a package file, loaded whole and as a
// sub-range, with and without a prefix; every entry is found again in other
// letter case (Find answering as the walk of the name's hash chain does, near
// misses included), read to its end in large and in small reads (each
// compared with the package's own bytes), walked as a tree, and the archive
// torn down. The installer's soundness check runs on each load: a package it
// passes must read whole. The bytes are also searched for a bundle, as a
// program file.
//
// The first 8 bytes also choose the sub-range: two little-endian 32-bit
// numbers, each mapped into [-4, length + 4) unless its top bit is set, in
// which case it is taken as it is (huge and negative positions).
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <fstream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "box/box_archive.h"
#include "bundle/bundle_locator.h"
#include "installer/package_soundness.h"
#include "tests/support/box_chain_walk.h"

namespace {

// Stops the run as a finding: a property the library must keep was broken.
void Check(bool holds) {
    if (!holds) __builtin_trap();
}

class TempPackage {
public:
    TempPackage()
        : path((std::filesystem::temp_directory_path() /
                ("fuzz_box_load_" + std::to_string(std::random_device{}()) + ".box"))
                   .string()) {}
    ~TempPackage() { std::filesystem::remove(path); }
    void Write(const std::uint8_t* data, std::size_t size) const {
        std::ofstream(path, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    const std::string path;
};

std::int32_t ControlNumber(const std::uint8_t* data, std::size_t size, std::size_t at) {
    std::uint32_t raw = 0;
    for (std::size_t i = 0; i < 4 && at + i < size; ++i) raw |= std::uint32_t{data[at + i]} << (8 * i);
    if (raw & 0x80000000u) return static_cast<std::int32_t>(raw);
    return static_cast<std::int32_t>(raw % (size + 8)) - 4;
}

std::string OtherCase(const char* name) {
    std::string swapped = name;
    for (char& c : swapped) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        else if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return swapped;
}

// The entry lies in the chain of its name, Find returns it in other letter
// case, and for names a little different Find answers as the chain walk does.
void CheckLookUps(CBoxArchive& archive, CBoxEntry* entry) {
    Check(entry->bucket == &archive.buckets[archive.BucketIndex(entry->name.Text())]);
    const std::string other = OtherCase(entry->name.Text());
    Check(archive.Find(other.c_str()) == entry);
    for (const std::string& nearMiss : {other + "\\", other.substr(0, other.size() / 2)})
        Check(archive.Find(nearMiss.c_str()) == test_support::FindByChainWalk(archive, nearMiss.c_str()));
}

// What the entry's next read of `count` bytes must deliver: the file's bytes
// from the entry's position on, cut at the entry's size and at the end of the
// file; nothing for a negative offset or size, or a position past INT32_MAX.
std::string_view ExpectedRead(std::string_view file, const CBoxEntry& entry, std::uint32_t count) {
    const std::int64_t position = std::int64_t{entry.offset} + entry.readPos;
    const std::int64_t left = std::int64_t{entry.size} - entry.readPos;
    const auto length = static_cast<std::int64_t>(file.size());
    if (entry.offset < 0 || entry.size < 0 || position > INT32_MAX || left <= 0 || position >= length) return {};
    const std::int64_t arriving = std::min({std::int64_t{count}, left, length - position});
    return file.substr(static_cast<std::size_t>(position), static_cast<std::size_t>(arriving));
}

// Returns how many bytes arrived in all.
std::int64_t ReadToTheEnd(CBoxEntry& entry, std::string_view file, std::uint32_t chunk) {
    if (!entry.Open()) return 0;
    std::vector<char> buffer(chunk);
    std::int64_t total = 0;
    for (;;) {
        const std::string_view expected = ExpectedRead(file, entry, static_cast<std::uint32_t>(buffer.size()));
        const std::uint32_t got = entry.Read(buffer.data(), static_cast<std::uint32_t>(buffer.size()));
        Check(std::string_view(buffer.data(), got) == expected);
        Check(entry.readPos <= (entry.size < 0 ? 0 : entry.size));
        total += got;
        if (got < buffer.size()) break;
    }
    Check(!entry.Open());
    entry.Close();
    return total;
}

// Visits every subtree from its top-level entry, depth first, through the
// entries' links; returns how many entries it met.
std::size_t WalkTree(const CBoxArchive& archive) {
    std::size_t met = 0;
    for (const CBoxEntry* top = archive.firstEntry; top; top = top->nextLoaded) {
        if (top->parent) continue;
        const CBoxEntry* entry = top;
        for (;;) {
            ++met;
            if (entry->firstChild) {
                Check(entry->firstChild->parent == entry);
                entry = entry->firstChild;
                continue;
            }
            while (entry != top && !entry->nextSibling) entry = entry->parent;
            if (entry == top) break;
            entry = entry->nextSibling;
        }
    }
    return met;
}

void Exercise(const std::string& path, std::string_view bytes, std::int32_t offset, std::int32_t size,
              const char* prefix, std::uint32_t chunk, std::optional<std::uint32_t> crc = std::nullopt) {
    CBoxArchive archive;
    if (prefix) archive.SetPrefix(prefix);
    Check(archive.Load(path.c_str(), offset, size));
    Check(archive.firstVolume != nullptr && archive.firstVolume == archive.lastVolume);
    PackageSource source(path);
    source.offset = offset;
    source.size = size;
    source.recordedCrc = crc;
    const bool sound = CheckPackageSoundness(source, archive).problem == PackageProblem::None;
    std::size_t loaded = 0;
    std::size_t files = 0;
    const CBoxEntry* previous = nullptr;
    for (CBoxEntry* entry = archive.firstEntry; entry; entry = entry->nextLoaded) {
        ++loaded;
        Check(entry->prevLoaded == previous);
        previous = entry;
        CheckLookUps(archive, entry);
        Check(entry->isDirectory == (entry->volume == nullptr));
        if (entry->isDirectory) continue;
        ++files;
        const std::int64_t read = ReadToTheEnd(*entry, bytes, chunk);
        if (sound) Check(read == entry->size);
    }
    if (sound) Check(files > 0);
    Check(archive.lastEntry == previous);
    Check(WalkTree(archive) == loaded);
    Check(archive.firstVolume->openCount == 0 && archive.firstVolume->currentReader == nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const TempPackage package;
    package.Write(data, size);
    const std::int32_t offset = ControlNumber(data, size, 0);
    const std::int32_t length = ControlNumber(data, size, 4);
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // Large reads take most entries whole; small ones go on from every position.
    Exercise(package.path, bytes, 0, -1, nullptr, 4096);
    Exercise(package.path, bytes, offset, length, nullptr, 4096);
    Exercise(package.path, bytes, 0, -1, "Mods", 61);
    Exercise(package.path, bytes, offset, length, "", 61);

    const bundle::BundleLookup lookup = bundle::FindBundle(package.path.c_str());
    if (lookup.state == bundle::BundleState::Found) {
        const bundle::Record& record = lookup.record;
        Check(record.packageOffset + record.packageSize <= static_cast<std::int64_t>(size));
        Exercise(package.path, bytes, static_cast<std::int32_t>(record.packageOffset),
                 static_cast<std::int32_t>(record.packageSize), nullptr, 4096, record.packageCrc);
    }
    return 0;
}
