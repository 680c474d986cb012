// Where the package to install lies: a whole file such as "Patch.box", or a
// stretch of a larger file (the package a bundled installer carries) whose
// CRC-32 was recorded when it was bundled.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

struct PackageSource {
    // A package that fills the file at `wholeFile`. Implicit, so that a path
    // serves wherever a plain package file is meant.
    PackageSource(std::string wholeFile) : path(std::move(wholeFile)) {}
    PackageSource(const char* wholeFile) : path(wholeFile) {}

    // The `size` bytes from `offset` of the file at `file`, whose bytes must
    // have the CRC-32 `crc`.
    static PackageSource InBundle(std::string file, std::int32_t offset, std::int32_t size, std::uint32_t crc) {
        PackageSource source(std::move(file));
        source.offset = offset;
        source.size = size;
        source.recordedCrc = crc;
        return source;
    }

    std::string path;
    std::int32_t offset = 0;
    std::int32_t size = -1;  // negative: the package ends where the file ends
    std::optional<std::uint32_t> recordedCrc;
};
