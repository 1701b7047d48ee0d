#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// A list of texts kept end to end in one buffer, each found through where it
// ends: two allocations for the whole list however many values it holds,
// which keeps the tag lists of a large PGN file small. A value is added
// without a call into the library: a game index adds hundreds of thousands
// of short ones.
class TagValues {
public:
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = std::string_view;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = std::string_view;

        const_iterator() = default;
        const_iterator(const TagValues* values, size_t i) : values_(values), i_(i) {}
        std::string_view operator*() const { return (*values_)[i_]; }
        const_iterator& operator++() {
            ++i_;
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator before = *this;
            ++i_;
            return before;
        }
        bool operator==(const const_iterator&) const = default;

    private:
        const TagValues* values_ = nullptr;
        size_t i_ = 0;
    };
    using iterator = const_iterator;
    using value_type = std::string_view;

    TagValues() = default;
    TagValues(std::initializer_list<std::string_view> values) {
        for (std::string_view v : values) push_back(v);
    }
    TagValues(const TagValues& other);
    TagValues& operator=(const TagValues& other);
    TagValues(TagValues&&) noexcept = default;
    TagValues& operator=(TagValues&&) noexcept = default;

    size_t size() const { return ends_.size(); }
    bool empty() const { return ends_.empty(); }
    std::string_view operator[](size_t i) const {
        const size_t start = i == 0 ? 0 : ends_[i - 1];
        return std::string_view(text_.get() + start, ends_[i] - start);
    }
    std::string_view front() const { return (*this)[0]; }
    std::string_view back() const { return (*this)[size() - 1]; }
    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, size()); }

    // Throws when the values together pass 4 GiB, which their 32-bit ends
    // cannot hold.
    [[gnu::always_inline]] void push_back(std::string_view value) {
        const size_t n = value.size();
        if (n > room_ - used_ || ends_.size() == ends_.capacity()) [[unlikely]]
            MakeRoom(n);
        CopyBytes(text_.get() + used_, value.data(), n);
        used_ += n;
        ends_.push_back(static_cast<uint32_t>(used_));
    }
    // Makes room for values values of bytes bytes in all at once.
    void reserve(size_t values, size_t bytes);
    // The bytes the values take together.
    size_t bytes() const { return used_; }
    // Appends the values first..last (not included) of other.
    void append(const TagValues& other, size_t first, size_t last);
    // Cuts the list to n values or pads it with empty ones.
    void resize(size_t n);
    // Puts the values of with in place of values first..last (not included):
    // the values after them move, no list is built anew. Room is made
    // before anything changes, so a throw leaves the list as it was.
    void replace(size_t first, size_t last, const TagValues& with);
    // Makes room for values values of bytes bytes in all, doubling the room
    // when it grows, so that a list changed now and then by a little is
    // not copied each time.
    void grow_to(size_t values, size_t bytes);

    bool operator==(const TagValues& other) const {
        return ends_ == other.ends_ && std::string_view(text_.get(), used_) == std::string_view(other.text_.get(), other.used_);
    }

private:
    static constexpr size_t kMaxText = UINT32_MAX;
    [[noreturn]] static void TooLarge();

    // Grows the room to take n more bytes and one more value, doubling it
    // at least.
    void MakeRoom(size_t n);
    // Moves the values to a buffer of room bytes.
    void Reallocate(size_t room);
    // Copies n bytes; tag values mostly hold up to 16, copied as two words
    // that may overlap.
    static void CopyBytes(char* to, const char* from, size_t n) {
        if (n >= 8 && n <= 16) {
            std::memcpy(to, from, 8);
            std::memcpy(to + n - 8, from + n - 8, 8);
        } else if (n >= 4 && n < 8) {
            std::memcpy(to, from, 4);
            std::memcpy(to + n - 4, from + n - 4, 4);
        } else if (n > 0) {
            std::memcpy(to, from, n);
        }
    }

    // The values end to end, then room: bytes past used_ are not written
    // until a value takes them, so a larger buffer costs no time to clear.
    std::unique_ptr<char[]> text_;
    size_t used_ = 0;   // the bytes the values take
    size_t room_ = 0;   // the buffer's size
    std::vector<uint32_t> ends_;
};
