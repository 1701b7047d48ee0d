#pragma once

#include "core/KdError.h"
#include "core/Text.h"

#include <memory>
#include <string>
#include <vector>

// An ordered collection that owns its items, found by 1-based position or by
// key without regard to letter case. Positions close up after a removal.
// A bad position or an unknown key throws KdError for the caller to report.
template <class T>
class Collection {
public:
    struct Entry {
        std::string key;
        std::unique_ptr<T> item;
    };

    // Adds item under key (an empty key adds it without one); a key already
    // present in any letter case is refused.
    T& Add(std::unique_ptr<T> item, const std::string& key = std::string()) {
        if (!key.empty() && IndexOf(key) != 0)
            throw KdError("This key is already associated with an element of this collection");
        entries_.push_back({key, std::move(item)});
        return *entries_.back().item;
    }

    // Adds item under key so that it stands at the 1-based position
    // (Count() + 1 puts it at the end); a key already present is refused.
    T& Insert(int position, std::unique_ptr<T> item, const std::string& key = std::string()) {
        if (position < 1 || position > Count() + 1) throw KdError("Subscript out of range");
        if (!key.empty() && IndexOf(key) != 0)
            throw KdError("This key is already associated with an element of this collection");
        auto it = entries_.insert(entries_.begin() + (position - 1), Entry{key, std::move(item)});
        return *it->item;
    }

    int Count() const { return static_cast<int>(entries_.size()); }

    T& Item(int index) const { return *entries_.at(CheckedPosition(index) - 1).item; }
    T& Item(const std::string& key) const {
        int i = IndexOf(key);
        if (i == 0) throw KdError("Invalid procedure call or argument");
        return *entries_[i - 1].item;
    }

    void Remove(int index) { entries_.erase(entries_.begin() + (CheckedPosition(index) - 1)); }
    void Remove(const std::string& key) {
        int i = IndexOf(key);
        if (i == 0) throw KdError("Invalid procedure call or argument");
        entries_.erase(entries_.begin() + (i - 1));
    }
    void Clear() { entries_.clear(); }

    bool Contains(const std::string& key) const { return IndexOf(key) != 0; }

    // 1-based position of the item with this key, 0 when none has it.
    int IndexOf(const std::string& key) const {
        for (size_t i = 0; i < entries_.size(); ++i)
            if (SameText(entries_[i].key, key)) return static_cast<int>(i) + 1;
        return 0;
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
    int CheckedPosition(int index) const {
        if (index < 1 || index > Count()) throw KdError("Subscript out of range");
        return index;
    }
    std::vector<Entry> entries_;
};
