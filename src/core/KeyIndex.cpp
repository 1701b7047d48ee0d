/*
 * Hashes keys and maintains the probed slot table beneath KeyIndex. A key's slot is reached from
 * its home without crossing a free slot; Grow and RemoveSlot both preserve this, and lookups rely
 * on it.
 */
#include "core/KeyIndex.h"

#include "core/KdError.h"

uint32_t CaseBlindKeys::Hash(std::string_view key) {
    KeyHash h;
    for (char c : key) h.Add(FoldedAscii(c));
    return h.Value();
}

uint32_t ExactKeys::Hash(std::string_view key) {
    KeyHash h;
    for (char c : key) h.Add(c);
    return h.Value();
}

bool CaseBlindKeys::Same(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (FoldedAscii(a[i]) != FoldedAscii(b[i])) return false;
    return true;
}

uint32_t KeyIndexSlots::StoredPosition(size_t position) {
    // UINT32_MAX plus one would wrap to 0, the mark of a free slot.
    if (position >= UINT32_MAX) throw KdError("Out of memory");
    return static_cast<uint32_t>(position + 1);
}

// The position must be recorded under this hash: the loop has no other end.
size_t KeyIndexSlots::SlotOf(uint32_t hash, size_t position) const {
    const uint32_t stored = StoredPosition(position);
    size_t i = Home(hash);
    while (slots_[i].position != stored) i = Next(i);
    return i;
}

void KeyIndexSlots::RemoveSlot(size_t hole) {
    // Close the gap by moving up each later slot of the run that may live
    // there, so a probe never stops early at the freed slot.
    for (size_t i = Next(hole); slots_[i].position != 0; i = Next(i)) {
        const size_t home = Home(slots_[i].hash);
        // True when the slot's home is not after the hole on the way to i. With hole 3 and i 5,
        // home 3 moves up but home 4 stays; the second case handles runs that wrap.
        const bool homeInGap = hole <= i ? (home <= hole || home > i) : (home <= hole && home > i);
        if (homeInGap) {
            slots_[hole] = slots_[i];
            hole = i;
        }
    }
    slots_[hole] = Slot{0, 0};
    --used_;
}

void KeyIndexSlots::Clear() {
    slots_.clear();
    used_ = 0;
}

void KeyIndexSlots::Reserve(size_t keys) {
    while (slots_.size() < 16 || keys * 2 > slots_.size()) Grow();
}

void KeyIndexSlots::Grow() {
    std::vector<Slot> old(slots_.empty() ? 16 : slots_.size() * 2, Slot{0, 0});
    old.swap(slots_);
    for (const Slot& slot : old) {
        if (slot.position == 0) continue;
        // The mask has changed with the size, so each home is worked out anew.
        size_t i = Home(slot.hash);
        while (slots_[i].position != 0) i = Next(i);
        slots_[i] = slot;
    }
}
