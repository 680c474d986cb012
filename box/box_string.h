// The owned, NUL-terminated byte string in which the package library keeps
// entry paths, the archive prefix and volume file names.
#pragma once
#include <cstdint>

class CBoxString {
public:
    char* data = nullptr;     // the text and its NUL; null while nothing is held
    std::uint32_t size = 0;   // bytes allocated (text length + 1 after Assign)

    CBoxString() = default;
    ~CBoxString();
    CBoxString(const CBoxString&) = delete;
    CBoxString& operator=(const CBoxString&) = delete;

    // Replaces the block with a fresh one of `n` bytes (none for 0); the old
    // contents are not carried over.
    void Alloc(std::uint32_t n);

    // Takes a copy of `text` (null counts as empty). `text` must not lie
    // inside the block being replaced.
    CBoxString& Assign(const char* text);

    // The held text; a string without a block reads as empty.
    const char* Text() const { return data ? data : ""; }
};
