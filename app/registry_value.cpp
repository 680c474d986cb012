/*
 * Opens the key in the 32-bit view and checks the stored type with one query. It then reads the
 * data: strings and binary values go into a new heap buffer sized by a further query, and the
 * 32-bit kinds go straight into the caller's cell. The key is closed on every path.
 */
#include "app/registry_value.h"

#include <new>

namespace {

bool ReadBytes(HKEY key, const char* valueName, DWORD expectedType, void* out) {
    DWORD size = 0;
    if (RegQueryValueExA(key, valueName, nullptr, nullptr, nullptr, &size) != ERROR_SUCCESS) return false;
    // One byte more than stored for a string, so that it is terminated
    // whatever the writer of the value left out.
    const DWORD terminator = expectedType == REG_SZ ? 1 : 0;
    auto* buffer = static_cast<BYTE*>(::operator new(size + terminator));
    DWORD read = size;
    if (RegQueryValueExA(key, valueName, nullptr, nullptr, buffer, &read) != ERROR_SUCCESS) {
        ::operator delete(buffer);
        return false;
    }
    // The count read may be smaller than the size asked for; the NUL goes right after the bytes
    // actually returned, inside the size + 1 allocation.
    if (terminator != 0) buffer[read] = 0;
    *static_cast<void**>(out) = buffer;
    return true;
}

bool ReadOpenKey(HKEY key, const char* valueName, DWORD expectedType, void* out) {
    DWORD storedType = REG_NONE;
    if (RegQueryValueExA(key, valueName, nullptr, &storedType, nullptr, nullptr) != ERROR_SUCCESS) return false;
    if (storedType != expectedType) return false;
    switch (expectedType) {
    case REG_SZ:
    case REG_BINARY:
        return ReadBytes(key, valueName, expectedType, out);
    case REG_DWORD:
    case REG_DWORD_BIG_ENDIAN: {
        // Four bytes only: a value stored with more bytes makes the query fail instead of
        // overrunning the cell.
        DWORD size = 4;
        return RegQueryValueExA(key, valueName, nullptr, nullptr, static_cast<BYTE*>(out), &size) == ERROR_SUCCESS;
    }
    default:
        return false;
    }
}

}  // namespace

bool ReadRegistryValue(HKEY root, const char* subKey, const char* valueName, DWORD expectedType, void* out) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(root, subKey, 0, KEY_READ | KEY_WOW64_32KEY, &key) != ERROR_SUCCESS) return false;
    const bool read = ReadOpenKey(key, valueName, expectedType, out);
    RegCloseKey(key);
    return read;
}
