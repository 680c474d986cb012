#include "box/box_name_table.h"

#include <utility>

#include "box/box_entry.h"
#include "box/box_name_case.h"

namespace {

// Keys of entries are odd, so even values can mark the other slots.
constexpr std::uint32_t kEmpty = 0;
constexpr std::uint32_t kRemoved = 2;
constexpr std::size_t kMinimumCapacity = 16;

// A CRC is linear in its input: multiplying spreads names that differ in a
// few bits over the whole table.
std::uint32_t KeyOf(std::uint32_t hash) { return (hash * 0x9E3779B1u) | 1u; }

bool HoldsEntry(std::uint32_t key) { return (key & 1u) != 0; }

// Rehashed once three quarters of the slots are taken, to nine sixteenths
// taken: between 1.33 and 1.78 slots per entry, 12 bytes each.
bool TooFull(std::size_t used, std::size_t capacity) { return (used + 1) * 4 > capacity * 3; }
std::size_t CapacityFor(std::size_t entries) {
    const std::size_t capacity = entries * 16 / 9 + 1;
    return capacity < kMinimumCapacity ? kMinimumCapacity : capacity;
}

}  // namespace

// The key, read as a fraction of 2^32, picks the slot at that fraction of the table.
std::size_t CBoxNameTable::Home(std::uint32_t key) const {
    return static_cast<std::size_t>((std::uint64_t{key} * slots.size()) >> 32);
}

CBoxEntry* CBoxNameTable::Find(const char* name, std::size_t length, std::uint32_t hash) const {
    if (slots.empty()) return nullptr;
    const std::uint32_t key = KeyOf(hash);
    for (std::size_t at = Home(key);; at = at + 1 == slots.size() ? 0 : at + 1) {
        if (keys[at] == kEmpty) return nullptr;
        if (keys[at] == key && box::HeldNameEquals(slots[at]->name, name, length)) return slots[at];
    }
}

void CBoxNameTable::Insert(CBoxEntry* entry, std::uint32_t hash) {
    if (TooFull(used, slots.size())) Rehash(CapacityFor(live + 1));
    const std::uint32_t key = KeyOf(hash);
    // Entries of equal names stand along the probe sequence newest first, as
    // in a chain: the new one takes the place of the first it meets, which
    // moves on to the place of the next, and so on.
    for (std::size_t at = Home(key);; at = at + 1 == slots.size() ? 0 : at + 1) {
        if (!HoldsEntry(keys[at])) {
            if (keys[at] == kEmpty) ++used;
            keys[at] = key;
            slots[at] = entry;
            ++live;
            return;
        }
        if (keys[at] == key && box::NamesEqual(slots[at]->name.Text(), entry->name.Text()))
            std::swap(slots[at], entry);
    }
}

void CBoxNameTable::Remove(const CBoxEntry* entry, std::uint32_t hash) {
    if (slots.empty()) return;
    std::size_t at = Home(KeyOf(hash));
    while (keys[at] != kEmpty && slots[at] != entry) at = at + 1 == slots.size() ? 0 : at + 1;
    // An entry renamed since it was linked lies where its old name led.
    if (keys[at] == kEmpty) {
        at = 0;
        while (at < slots.size() && slots[at] != entry) ++at;
        if (at == slots.size()) return;
    }
    // The slot stays taken, so later entries of the same probe sequence are
    // still reached.
    keys[at] = kRemoved;
    slots[at] = nullptr;
    --live;
}

void CBoxNameTable::Clear() {
    keys = {};
    slots = {};
    live = used = 0;
}

std::size_t CBoxNameTable::Bytes() const {
    return keys.capacity() * sizeof keys[0] + slots.capacity() * sizeof slots[0];
}

void CBoxNameTable::Rehash(std::size_t newCapacity) {
    std::vector<std::uint32_t> oldKeys(newCapacity, kEmpty);
    std::vector<CBoxEntry*> oldSlots(newCapacity, nullptr);
    oldKeys.swap(keys);
    oldSlots.swap(slots);
    used = live;
    // Starting after an empty slot visits every probe sequence from its
    // beginning, so entries of equal names keep their order.
    std::size_t start = 0;
    while (start < oldKeys.size() && oldKeys[start] != kEmpty) ++start;
    for (std::size_t step = 0; step < oldKeys.size(); ++step) {
        const std::size_t from = (start + step) % oldKeys.size();
        if (!HoldsEntry(oldKeys[from])) continue;
        std::size_t at = Home(oldKeys[from]);
        while (keys[at] != kEmpty) at = at + 1 == slots.size() ? 0 : at + 1;
        keys[at] = oldKeys[from];
        slots[at] = oldSlots[from];
    }
}
