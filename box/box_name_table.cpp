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
    for (std::size_t at = Home(key);; at = Next(at)) {
        const Slot& slot = slots[at];
        if (slot.key == kEmpty) return nullptr;
        if (slot.key == key && box::HeldNameEquals(slot.Entry()->name, name, length)) return slot.Entry();
    }
}

void CBoxNameTable::Insert(CBoxEntry* entry, std::uint32_t hash) {
    if (TooFull(used, slots.size())) Rehash(CapacityFor(live + 1));
    const std::uint32_t key = KeyOf(hash);
    // Entries of equal names stand along the probe sequence newest first, as
    // in a chain: the new one takes the place of the first it meets, which
    // moves on to the place of the next, and so on.
    for (std::size_t at = Home(key);; at = Next(at)) {
        Slot& slot = slots[at];
        if (!HoldsEntry(slot.key)) {
            if (slot.key == kEmpty) ++used;
            slot.key = key;
            slot.SetEntry(entry);
            ++live;
            return;
        }
        if (slot.key == key && box::NamesEqual(slot.Entry()->name.Text(), entry->name.Text())) {
            CBoxEntry* older = slot.Entry();
            slot.SetEntry(entry);
            entry = older;
        }
    }
}

void CBoxNameTable::Remove(const CBoxEntry* entry, std::uint32_t hash) {
    if (slots.empty()) return;
    std::size_t at = Home(KeyOf(hash));
    while (slots[at].key != kEmpty && slots[at].Entry() != entry) at = Next(at);
    // An entry renamed since it was linked lies where its old name led.
    if (slots[at].key == kEmpty) {
        at = 0;
        while (at < slots.size() && slots[at].Entry() != entry) ++at;
        if (at == slots.size()) return;
    }
    // The slot stays taken, so later entries of the same probe sequence are
    // still reached.
    slots[at].key = kRemoved;
    slots[at].SetEntry(nullptr);
    --live;
}

void CBoxNameTable::Clear() {
    slots = {};
    live = used = 0;
}

std::size_t CBoxNameTable::Bytes() const { return slots.capacity() * sizeof slots[0]; }

void CBoxNameTable::Rehash(std::size_t newCapacity) {
    std::vector<Slot> old(newCapacity, Slot{kEmpty, {}});
    old.swap(slots);
    used = live;
    // Starting after an empty slot visits every probe sequence from its
    // beginning, so entries of equal names keep their order.
    std::size_t start = 0;
    while (start < old.size() && old[start].key != kEmpty) ++start;
    for (std::size_t step = 0; step < old.size(); ++step) {
        const Slot& moving = old[(start + step) % old.size()];
        if (!HoldsEntry(moving.key)) continue;
        std::size_t at = Home(moving.key);
        while (slots[at].key != kEmpty) at = Next(at);
        slots[at] = moving;
    }
}
