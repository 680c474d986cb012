#include "checksum/crc32.h"

namespace {

constexpr std::uint32_t kPolynomial = 0xEDB88320u;  // reflected: bit 31 is x^0
constexpr std::uint32_t kOne = 1u << 31;            // the polynomial 1

// a * b modulo the CRC polynomial, in the reflected bit order.
std::uint32_t MultiplyModulo(std::uint32_t a, std::uint32_t b) {
    std::uint32_t product = 0;
    for (std::uint32_t bit = kOne; bit != 0; bit >>= 1) {
        if (a & bit) product ^= b;
        b = (b & 1) ? (b >> 1) ^ kPolynomial : b >> 1;  // b * x
    }
    return product;
}

// x^n modulo the CRC polynomial, by squaring.
std::uint32_t PowerOfX(std::uint64_t n) {
    std::uint32_t result = kOne;
    for (std::uint32_t square = kOne >> 1; n != 0; n >>= 1, square = MultiplyModulo(square, square))
        if (n & 1) result = MultiplyModulo(result, square);
    return result;
}

}  // namespace

// The pre- and post-inversions cancel out: the CRC of the joined bytes is the
// first CRC moved past the second run's bits, plus the second CRC.
std::uint32_t Crc32Combine(std::uint32_t first, std::uint32_t second, std::uint64_t secondLength) {
    return MultiplyModulo(PowerOfX(secondLength * 8), first) ^ second;
}
