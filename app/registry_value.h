// Reads one registry value of one expected type.
#pragma once
#include <windows.h>

// Reads `valueName` of the key `subKey` below `root`, in the registry's
// 32-bit view, where a 32-bit game records its settings on 64-bit Windows.
//
// `expectedType` is REG_SZ, REG_BINARY, REG_DWORD or REG_DWORD_BIG_ENDIAN;
// any other fails. For REG_SZ and REG_BINARY, `out` is the address of a
// char* (or void*) that receives a new buffer with the stored bytes, which
// the caller releases with operator delete; a REG_SZ buffer always ends in a
// NUL, even when the value was stored without one or with no bytes at all.
// For the two 32-bit kinds, `out` is a 32-bit cell that receives the stored
// bytes unconverted.
//
// True when the value exists, has exactly `expectedType` and was read whole;
// on false nothing is handed out and nothing stays allocated or open.
bool ReadRegistryValue(HKEY root, const char* subKey, const char* valueName, DWORD expectedType, void* out);
