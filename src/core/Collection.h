#pragma once

#include "core/KeyIndex.h"
#include "core/KdError.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

// An ordered collection that owns its items, found by 1-based position or by
// key, keys compared as `Keys` says (by default without regard to letter
// case). Positions close up after a removal.
// A bad position or an unknown key throws KdError for the caller to report.
// Beside the order it keeps a hash index of the keys, so finding
// and adding by key take constant time however many items there are.
template <class T, class Keys = CaseBlindKeys>
class Collection {
public:
    struct Entry {
        std::string key;
        std::unique_ptr<T> item;
    };

    // Adds item under key (an empty key adds it without one); a key already
    // present (in any letter case, for case-blind keys) is refused.
    T& Add(std::unique_ptr<T> item, const std::string& key = std::string()) {
        if (!key.empty() && !index_.Add(key, entries_.size(), KeyAtPosition()))
            throw KdError(kTakenKey);
        entries_.push_back({key, std::move(item)});
        return *entries_.back().item;
    }

    // Adds item under key so that it stands at the 1-based position
    // (Count() + 1 puts it at the end); a key already present is refused.
    T& Insert(int position, std::unique_ptr<T> item, const std::string& key = std::string()) {
        if (position < 1 || position > Count() + 1) throw KdError("Subscript out of range");
        RefuseTakenKey(key);
        const size_t at = static_cast<size_t>(position - 1);
        auto it = entries_.insert(entries_.begin() + at, Entry{key, std::move(item)});
        // The later entries moved one up: renumber from the last, so each
        // goes to a position the one before it has just left.
        for (size_t i = entries_.size() - 1; i > at; --i)
            if (!entries_[i].key.empty()) index_.Move(entries_[i].key, i - 1, i);
        if (!key.empty()) index_.Add(key, at, KeyAtPosition());
        return *it->item;
    }

    int Count() const { return static_cast<int>(entries_.size()); }

    T& Item(int index) const { return *entries_.at(CheckedPosition(index) - 1).item; }
    T& Item(const std::string& key) const { return *entries_[KnownPosition(key) - 1].item; }

    void Remove(int index) { EraseAt(CheckedPosition(index) - 1); }
    void Remove(const std::string& key) { EraseAt(KnownPosition(key) - 1); }
    void Clear() {
        entries_.clear();
        index_.Clear();
    }

    bool Contains(const std::string& key) const { return IndexOf(key) != 0; }

    // 1-based position of the item with this key, 0 when none has it.
    int IndexOf(std::string_view key) const {
        if (key.empty()) return 0;
        const size_t found = index_.Find(key, KeyAtPosition());
        return found == KeyIndexSlots::npos ? 0 : static_cast<int>(found) + 1;
    }
    const std::string& KeyAt(int index) const { return entries_.at(CheckedPosition(index) - 1).key; }

    // Range-for over the items.
    class iterator {
    public:
        using Base = typename std::vector<Entry>::const_iterator;
        explicit iterator(Base it) : it_(it) {}
        T& operator*() const { return *it_->item; }
        iterator& operator++() { ++it_; return *this; }
        bool operator!=(const iterator& o) const { return it_ != o.it_; }
    private:
        Base it_;
    };
    iterator begin() const { return iterator(entries_.begin()); }
    iterator end() const { return iterator(entries_.end()); }


private:
    auto KeyAtPosition() const {
        return [this](size_t at) -> const std::string& { return entries_[at].key; };
    }
    static constexpr const char* kTakenKey = "This key is already associated with an element of this collection";
    void RefuseTakenKey(const std::string& key) const {
        if (!key.empty() && IndexOf(key) != 0) throw KdError(kTakenKey);
    }
    int KnownPosition(const std::string& key) const {
        int i = IndexOf(key);
        if (i == 0) throw KdError("Invalid procedure call or argument");
        return i;
    }
    int CheckedPosition(int index) const {
        if (index < 1 || index > Count()) throw KdError("Subscript out of range");
        return index;
    }
    void EraseAt(size_t at) {
        if (!entries_[at].key.empty()) index_.Remove(entries_[at].key, at);
        entries_.erase(entries_.begin() + at);
        // The later entries moved one down, each into the place just left.
        for (size_t i = at; i < entries_.size(); ++i)
            if (!entries_[i].key.empty()) index_.Move(entries_[i].key, i + 1, i);
    }

    std::vector<Entry> entries_;
    KeyIndex<Keys> index_;
};
