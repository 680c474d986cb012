/*
 * Manages the single heap block a CBoxString owns: Alloc frees and replaces it, and Assign sizes
 * it to the text plus its NUL.
 */
#include "box/box_string.h"

#include <cstring>

CBoxString::~CBoxString() { delete[] data; }

void CBoxString::Alloc(std::uint32_t n) {
    delete[] data;
    data = nullptr;
    size = 0;
    if (n == 0) return;
    data = new char[n];
    size = n;
}

CBoxString& CBoxString::Assign(const char* text) {
    if (!text) text = "";
    Alloc(static_cast<std::uint32_t>(std::strlen(text) + 1));
    std::memcpy(data, text, size);
    return *this;
}
