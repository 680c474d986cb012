// CRC-32 by folding with carry-less multiplication (PCLMULQDQ).
//
// The arithmetic is that of polynomials over GF(2). A CRC register after a
// message M is M(x)·x^32 mod P(x). In the reflected bit order of this CRC the
// first bit of the stream is the highest power, so 16 bytes loaded into a
// 128-bit register R stand for the sum of bit m times x^(127-m); its low
// 64-bit half holds the higher powers.
//
// Folding: R followed by D more bits equals R·x^D, and with R = H·x^64 + L that
// is congruent to H·(x^(D+64) mod P) + L·(x^D mod P), a product of at most 95
// bits that fits a register again. Four registers run 512 bits ahead of each
// other, so the main loop folds each by D = 512; then they fold into one by
// D = 128, the remaining 16-byte blocks likewise, and the last register is
// reduced to 32 bits: two folds down to 64 bits, then a Barrett reduction.
//
// A carry-less product of two reflected operands comes out shifted by one bit,
// so a constant C of degree 32 or less is stored with bit l standing for
// x^(32-l); for a 64-bit half H the product H·C then lands on the powers of
// x^32·H·C in the 128-bit frame. That is why each fold constant is taken 32
// powers below the plain distance.
#include "checksum/crc32_fast.h"

#if defined(__x86_64__) || defined(__i386__)

#include <immintrin.h>

namespace {

// P(x) = x^32 + x^26 + ... + 1, written without its x^32 term, bit i for x^i.
constexpr std::uint32_t kPolyLowTerms = 0x04C11DB7u;

// x^n mod P, bit i for x^i.
constexpr std::uint64_t XPowModP(int n) {
    std::uint32_t r = 1;
    for (int i = 0; i < n; ++i) r = (r & 0x80000000u) ? (r << 1) ^ kPolyLowTerms : r << 1;
    return r;
}

// The quotient of x^64 divided by P (degree 32), bit i for x^i.
constexpr std::uint64_t X64DivP() {
    const std::uint64_t p = std::uint64_t{1} << 32 | kPolyLowTerms;
    std::uint64_t remainder = 0;
    std::uint64_t quotient = 0;
    for (int d = 64; d >= 0; --d) {
        remainder = remainder << 1 | (d == 64 ? 1u : 0u);  // bit 0 now stands for x^d
        if (remainder >> 32 & 1) {
            remainder ^= p;
            quotient |= std::uint64_t{1} << d;
        }
    }
    return quotient;
}

// A polynomial of degree 32 or less as a multiplier operand: bit l for x^(32-l).
constexpr long long Operand(std::uint64_t poly) {
    std::uint64_t reflected = 0;
    for (int i = 0; i <= 32; ++i)
        if (poly >> i & 1) reflected |= std::uint64_t{1} << (32 - i);
    return static_cast<long long>(reflected);
}

// kXn is x^n mod P. Folding by D takes x^(D+32) for the low half of a
// register (the higher powers) and x^(D-32) for the high half.
constexpr long long kX544 = Operand(XPowModP(544));
constexpr long long kX480 = Operand(XPowModP(480));
constexpr long long kX160 = Operand(XPowModP(160));
constexpr long long kX96 = Operand(XPowModP(96));
constexpr long long kX64 = Operand(XPowModP(64));
constexpr long long kBarrettQuotient = Operand(X64DivP());
constexpr long long kBarrettPoly = Operand(std::uint64_t{1} << 32 | kPolyLowTerms);

#define QP_CLMUL_TARGET __attribute__((target("pclmul,sse4.1")))

QP_CLMUL_TARGET inline __m128i Load(const unsigned char* p) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

// r moved the distance of `constants` ahead, plus the block that lies there.
QP_CLMUL_TARGET inline __m128i FoldOnto(__m128i r, __m128i constants, __m128i next) {
    const __m128i fromLowHalf = _mm_clmulepi64_si128(r, constants, 0x00);
    const __m128i fromHighHalf = _mm_clmulepi64_si128(r, constants, 0x11);
    return _mm_xor_si128(_mm_xor_si128(fromLowHalf, fromHighHalf), next);
}

// The CRC register (not complemented) after the bytes folded into r: r·x^32 mod P.
QP_CLMUL_TARGET inline std::uint32_t Reduce(__m128i r) {
    const __m128i low32 = _mm_set_epi32(0, 0, 0, -1);
    // r·x^32 = H·x^96 + L·x^32: fold H by x^96; the 96-bit result t sits in bits 0..95.
    const __m128i t = _mm_xor_si128(_mm_clmulepi64_si128(r, _mm_set_epi64x(0, kX96), 0x00), _mm_srli_si128(r, 8));
    // t = A·x^64 + B with A its top 32 powers: fold A by x^64; s has 64 bits.
    const __m128i s = _mm_xor_si128(_mm_clmulepi64_si128(_mm_and_si128(t, low32), _mm_set_epi64x(0, kX64), 0x00),
                                    _mm_srli_si128(t, 4));
    // Barrett: q = floor(s / P) from s's top 32 powers and floor(x^64 / P);
    // s - q·P leaves the remainder in bits 32..63.
    const __m128i barrett = _mm_set_epi64x(kBarrettPoly, kBarrettQuotient);
    const __m128i q = _mm_and_si128(_mm_clmulepi64_si128(_mm_and_si128(s, low32), barrett, 0x00), low32);
    const __m128i remainder = _mm_xor_si128(s, _mm_clmulepi64_si128(q, barrett, 0x10));
    return static_cast<std::uint32_t>(_mm_extract_epi32(remainder, 1));
}

}  // namespace

QP_CLMUL_TARGET std::uint32_t Crc32UpdateClmul(std::uint32_t value, const unsigned char* data, std::size_t length) {
    // Below four blocks the set-up costs more than it saves.
    if (length < 64) return Crc32UpdateSlicing16(value, data, length);

    // The complemented register enters as the first 32 bits of the stream.
    __m128i r0 = _mm_xor_si128(Load(data), _mm_cvtsi32_si128(static_cast<int>(~value)));
    __m128i r1 = Load(data + 16);
    __m128i r2 = Load(data + 32);
    __m128i r3 = Load(data + 48);
    data += 64;
    length -= 64;

    const __m128i fold512 = _mm_set_epi64x(kX480, kX544);
    for (; length >= 64; data += 64, length -= 64) {
        r0 = FoldOnto(r0, fold512, Load(data));
        r1 = FoldOnto(r1, fold512, Load(data + 16));
        r2 = FoldOnto(r2, fold512, Load(data + 32));
        r3 = FoldOnto(r3, fold512, Load(data + 48));
    }

    const __m128i fold128 = _mm_set_epi64x(kX96, kX160);
    __m128i r = FoldOnto(FoldOnto(FoldOnto(r0, fold128, r1), fold128, r2), fold128, r3);
    for (; length >= 16; data += 16, length -= 16) r = FoldOnto(r, fold128, Load(data));

    return Crc32UpdateSlicing16(~Reduce(r), data, length);
}

bool Crc32ClmulSupported() {
    __builtin_cpu_init();  // may run during static initialisation, before the run time has done it
    return __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("sse4.1");
}

#else

// No carry-less multiply outside x86: the dispatcher never picks this.
std::uint32_t Crc32UpdateClmul(std::uint32_t value, const unsigned char* data, std::size_t length) {
    return Crc32UpdateSlicing16(value, data, length);
}

bool Crc32ClmulSupported() { return false; }

#endif
