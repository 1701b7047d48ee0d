#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

// ASCII letter case folded away, whatever the locale, so a key's hash never
// changes.
inline char FoldedAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The hash of a key, fed one byte at a time: FNV-1a with a final mix, so that
// keys that differ only in their last digit ("Player 1", "Player 2") do not
// land side by side.
class KeyHash {
public:
    void Add(char c) { h_ = (h_ ^ static_cast<unsigned char>(c)) * 1099511628211ull; }
    uint32_t Value() const {
        uint64_t h = h_;
        h ^= h >> 33;
        h *= 0xff51afd7ed558ccdull;
        h ^= h >> 33;
        return static_cast<uint32_t>(h);
    }

private:
    uint64_t h_ = 14695981039346656037ull;
};

// When two keys are the same for an index: Hash gives equal keys equal
// hashes, Same compares them. CaseBlindKeys ignores ASCII letter case (only
// ASCII, whatever the locale, so a key's hash never changes).
struct CaseBlindKeys {
    static uint32_t Hash(std::string_view key);
    static bool Same(std::string_view a, std::string_view b);
};

// ExactKeys tells keys apart byte for byte.
struct ExactKeys {
    static uint32_t Hash(std::string_view key);
    static bool Same(std::string_view a, std::string_view b) { return a == b; }
};

// The slots of a KeyIndex, whatever its keys.
class KeyIndexSlots {
public:
    static constexpr size_t npos = static_cast<size_t>(-1);
    void Clear();
    // Makes room for keys keys at once, so that adding them never grows the table.
    void Reserve(size_t keys);

protected:
    struct Slot {
        uint32_t hash;
        uint32_t position;   // the position plus one; 0 marks a free slot
    };
    // Where a probe for a key ends: its slot and position when recorded, else
    // the free slot that stopped the probe and npos.
    struct ProbeEnd {
        size_t slot;
        size_t position;
    };

    static uint32_t StoredPosition(size_t position);
    size_t Home(uint32_t hash) const { return hash & (slots_.size() - 1); }
    size_t Next(size_t i) const { return (i + 1) & (slots_.size() - 1); }
    size_t SlotOf(uint32_t hash, size_t position) const;
    void RemoveSlot(size_t hole);
    void Grow();

    std::vector<Slot> slots_;   // a power of two long, at most half used
    size_t used_ = 0;
};

// Positions of keys, found by their hashes. The keys stay with the owner:
// Find and Add take `keyAt`, which gives the key stored at a position. The
// slots lie in one flat array probed linearly and hold each key's hash, so a
// lookup reads one or two cache lines and growing never reads a key; this
// keeps an index of a few hundred thousand players about as fast per key as
// one of a thousand.
template <class Keys>
class KeyIndex : public KeyIndexSlots {
public:
    // The position recorded for key, npos when none.
    template <class KeyAt>
    size_t Find(std::string_view key, const KeyAt& keyAt) const {
        return slots_.empty() ? npos : Probe(key, Keys::Hash(key), keyAt).position;
    }

    // Records key at position; false, recording nothing, when the same key
    // is there already.
    template <class KeyAt>
    bool Add(std::string_view key, size_t position, const KeyAt& keyAt) {
        const uint32_t hash = Keys::Hash(key);
        ProbeEnd end{0, npos};
        if (!slots_.empty()) end = Probe(key, hash, keyAt);
        if (end.position != npos) return false;
        if ((used_ + 1) * 2 > slots_.size()) {
            Grow();
            end = Probe(key, hash, keyAt);
        }
        slots_[end.slot] = {hash, StoredPosition(position)};
        ++used_;
        return true;
    }

    // Forgets key, recorded at position.
    void Remove(std::string_view key, size_t position) { RemoveSlot(SlotOf(Keys::Hash(key), position)); }
    // The key recorded at `from` now stands at `to`, which no key holds.
    void Move(std::string_view key, size_t from, size_t to) {
        slots_[SlotOf(Keys::Hash(key), from)].position = StoredPosition(to);
    }

private:
    template <class KeyAt>
    ProbeEnd Probe(std::string_view key, uint32_t hash, const KeyAt& keyAt) const {
        for (size_t i = Home(hash);; i = Next(i)) {
            const Slot& slot = slots_[i];
            if (slot.position == 0) return {i, npos};
            if (slot.hash == hash && Keys::Same(keyAt(slot.position - 1), key)) return {i, slot.position - 1};
        }
    }
};
