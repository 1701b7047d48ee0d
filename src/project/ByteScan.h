#pragma once

// The byte searches the game index spends its time in: sixteen bytes at a
// time where the processor has SSE2, as every x86-64 one has, else one by one.

#include <bit>
#include <cstddef>
#include <cstdint>

// The first count bytes from p (at most 64) as a mask, looked at one by one.
template <char... Bytes>
uint64_t ByteMaskOf(const char* p, size_t count) {
    uint64_t mask = 0;
    for (size_t i = 0; i < count; ++i)
        if (((p[i] == Bytes) || ...)) mask |= uint64_t(1) << i;
    return mask;
}

#if defined(__SSE2__)
#include <emmintrin.h>

// The 16 bytes from p as a mask: bit i is set when p[i] is one of Bytes.
// Inlined, like ByteMask64, so that masks of the same bytes share their loads.
template <char... Bytes>
[[gnu::always_inline]] inline uint64_t ByteMask16(const char* p) {
    const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    __m128i hits = _mm_setzero_si128();
    ((hits = _mm_or_si128(hits, _mm_cmpeq_epi8(chunk, _mm_set1_epi8(Bytes)))), ...);
    return static_cast<uint32_t>(_mm_movemask_epi8(hits));   // 16 bits, the rest clear
}
#else
template <char... Bytes>
uint64_t ByteMask16(const char* p) {
    return ByteMaskOf<Bytes...>(p, 16);
}
#endif

// The first of Bytes in [p, end), or end.
template <char... Bytes>
const char* FindFirstOf(const char* p, const char* end) {
#if defined(__SSE2__)
    for (; end - p >= 16; p += 16)
        if (const uint64_t mask = ByteMask16<Bytes...>(p)) return p + std::countr_zero(mask);
#endif
    for (; p < end; ++p)
        if (((*p == Bytes) || ...)) return p;
    return end;
}

// The last of Bytes in [begin, end), or end when there is none.
template <char... Bytes>
const char* FindLast(const char* begin, const char* end) {
    const char* p = end;
#if defined(__SSE2__)
    for (; p - begin >= 16; p -= 16)
        if (const uint64_t mask = ByteMask16<Bytes...>(p - 16)) return p - 16 + (63 - std::countl_zero(mask));
#endif
    while (p > begin)
        if (--p; ((*p == Bytes) || ...)) return p;
    return end;
}

// The 64 bytes from p as a mask: bit i is set when p[i] is one of Bytes.
template <char... Bytes>
[[gnu::always_inline]] inline uint64_t ByteMask64(const char* p) {
#if defined(__SSE2__)
    return ByteMask16<Bytes...>(p) | ByteMask16<Bytes...>(p + 16) << 16 | ByteMask16<Bytes...>(p + 32) << 32 |
           ByteMask16<Bytes...>(p + 48) << 48;
#else
    return ByteMaskOf<Bytes...>(p, 64);
#endif
}

// Which of 64 bytes lie in brace comments, given the masks of their "{" and
// "}" and whether a comment is open before the first: bit i is set when the
// last brace at or before byte i is a "{". A "{" in a comment and a "}"
// outside one are text, so these are the comments with their "{" and
// without their "}". Within each stretch between two "}", the bytes from
// its first "{" on are inside; adding the stretches' first bits to their
// bytes before that "{" carries through exactly those bytes.
inline uint64_t InsideComments(uint64_t opens, uint64_t closes, bool openBefore) {
    const uint64_t stretch = ~closes;
    const uint64_t starts = stretch & ~(stretch << 1);
    const uint64_t open = opens | (stretch & uint64_t{openBefore});   // no branch on openBefore
    const uint64_t notOpen = stretch & ~open;
    const uint64_t beforeOpen = notOpen & ~(starts + notOpen);
    return stretch & ~beforeOpen;
}
