// The two fast updates behind CCrc32::Update, exposed so that tests can hold
// each of them to the reference on every machine that can run it. Both return
// exactly what Crc32UpdateReference returns for the same input.
#pragma once
#include <cstddef>
#include <cstdint>

// Sixteen bytes per step through sixteen tables; runs on any CPU.
std::uint32_t Crc32UpdateSlicing16(std::uint32_t value, const unsigned char* data, std::size_t length);

// Carry-less multiplication folding; call it only when Crc32ClmulSupported().
std::uint32_t Crc32UpdateClmul(std::uint32_t value, const unsigned char* data, std::size_t length);

// True when this CPU has PCLMULQDQ and SSE4.1.
bool Crc32ClmulSupported();
