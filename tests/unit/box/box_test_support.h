// Shared pieces of the package library tests: a temporary folder per test,
// package files made by code, and readable views of an archive.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "box/box_archive.h"
#include "box/box_format.h"

namespace boxtest {

class PackageTest : public ::testing::Test {
protected:
    void SetUp() override;
    // The folder goes in the destructor, after the members of derived
    // fixtures: an archive there still holds its package files open.
    ~PackageTest() override;

    // Writes `bytes` to `name` inside the test's folder; returns its path.
    std::string WriteFile(const std::string& name, const std::string& bytes) const;
    std::string PathOf(const std::string& name) const;

    std::filesystem::path folder;
};

// The 25-byte package holding a.txt = "abc", spelled out byte by byte.
std::string ExamplePackage();

// A little-endian signed 32-bit number as 4 bytes.
std::string Int32Bytes(std::int32_t value);

std::vector<std::string> LoadOrder(const CBoxArchive& archive);
std::vector<std::string> ChildNames(const CBoxEntry& entry);
std::vector<std::string> TopLevelNames(const CBoxArchive& archive);
int VolumeCount(const CBoxArchive& archive);

// Open, read in `chunk`-byte pieces until `size` bytes or a short read, Close.
std::string ReadAll(CBoxEntry& entry, std::uint32_t chunk = 65535);

}  // namespace boxtest
