#include "checksum/crc32.h"

#include <atomic>
#include <cstddef>

#include "checksum/crc32_fast.h"

namespace {

using UpdateFunction = std::uint32_t (*)(std::uint32_t, const unsigned char*, std::size_t);

std::uint32_t ChooseAndUpdate(std::uint32_t value, const unsigned char* data, std::size_t length);

// Constant-initialised, so an Update from another file's static initialiser
// works too; the first call settles the choice for this CPU.
std::atomic<UpdateFunction> chosenUpdate{ChooseAndUpdate};

std::uint32_t ChooseAndUpdate(std::uint32_t value, const unsigned char* data, std::size_t length) {
    const UpdateFunction update = Crc32ClmulSupported() ? Crc32UpdateClmul : Crc32UpdateSlicing16;
    chosenUpdate.store(update, std::memory_order_relaxed);
    return update(value, data, length);
}

}  // namespace

void CCrc32::Update(const unsigned char* data, unsigned length) {
    value = chosenUpdate.load(std::memory_order_relaxed)(value, data, length);
}
