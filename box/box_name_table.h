// The look-up table beside the package index's 2,048 hash chains: the same
// entries, kept in step by CBoxEntry::LinkHash, in an open-addressing table
// keyed by the full 32-bit hash of the folded name, so that a look-up costs
// the same at any package size. It answers exactly as a walk of the chain
// does: among entries whose names compare equal, the one linked last.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

class CBoxEntry;

class CBoxNameTable {
public:
    // The entry whose name equals `name` (of `length` bytes) with ASCII
    // letters folded; `hash` is that of the folded name. Null when none.
    CBoxEntry* Find(const char* name, std::size_t length, std::uint32_t hash) const;
    // Adds `entry`, whose current name hashes to `hash`, in front of any entry
    // of an equal name.
    void Insert(CBoxEntry* entry, std::uint32_t hash);
    // Takes `entry` out; `hash` is that of its current name.
    void Remove(const CBoxEntry* entry, std::uint32_t hash);
    bool Empty() const { return live == 0; }
    // Lets go of every entry at once.
    void Clear();
    // The heap the table holds.
    std::size_t Bytes() const;

private:
    void Rehash(std::size_t newCapacity);
    std::size_t Home(std::uint32_t key) const;
    std::size_t Next(std::size_t at) const { return at + 1 == slots.size() ? 0 : at + 1; }

    // The key of its entry (kept, so that growing never reads an entry) or
    // the mark of an empty or a removed slot; and the entry. Packed into 12
    // bytes, so that a probe reads one cache line, not one in each of two
    // arrays.
    struct Slot {
        std::uint32_t key;
        unsigned char entryBytes[sizeof(CBoxEntry*)];

        CBoxEntry* Entry() const;
        void SetEntry(CBoxEntry* entry);
    };
    static_assert(sizeof(Slot) == 12, "no padding in a slot");

    std::vector<Slot> slots;
    std::size_t live = 0;  // entries held
    std::size_t used = 0;  // slots not empty: entries held and removed ones
};

inline CBoxEntry* CBoxNameTable::Slot::Entry() const {
    CBoxEntry* entry;
    std::memcpy(&entry, entryBytes, sizeof entry);
    return entry;
}

inline void CBoxNameTable::Slot::SetEntry(CBoxEntry* entry) { std::memcpy(entryBytes, &entry, sizeof entry); }
