#pragma once

// The byte searches the game index spends its time in: sixteen bytes at a
// time where the processor has SSE2, as every x86-64 one has, else one by one.

#include <bit>
#include <cstddef>
#include <cstdint>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// The first of Bytes in [p, end), or end.
template <char... Bytes>
const char* FindFirstOf(const char* p, const char* end) {
#if defined(__SSE2__)
    for (; end - p >= 16; p += 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        __m128i hits = _mm_setzero_si128();
        ((hits = _mm_or_si128(hits, _mm_cmpeq_epi8(chunk, _mm_set1_epi8(Bytes)))), ...);
        if (const unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(hits)))
            return p + std::countr_zero(mask);
    }
#endif
    for (; p < end; ++p)
        if (((*p == Bytes) || ...)) return p;
    return end;
}

// The last Byte in [begin, end), or end when there is none.
template <char Byte>
const char* FindLast(const char* begin, const char* end) {
    const char* p = end;
#if defined(__SSE2__)
    for (; p - begin >= 16; p -= 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p - 16));
        if (const unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, _mm_set1_epi8(Byte)))))
            return p - 16 + (31 - std::countl_zero(mask));
    }
#endif
    while (p > begin)
        if (*--p == Byte) return p;
    return end;
}

// Up to 16 bytes from p as a mask: bit i is set when p[i] is byte; count
// bytes are looked at, and 16 are read when count is 16.
inline uint32_t ByteMask16(const char* p, size_t count, char byte) {
#if defined(__SSE2__)
    if (count == 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        return static_cast<uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, _mm_set1_epi8(byte))));
    }
#endif
    uint32_t mask = 0;
    for (size_t i = 0; i < count; ++i)
        if (p[i] == byte) mask |= uint32_t(1) << i;
    return mask;
}

// The bytes of the 64 from p that the movetext scan looks for, one bit per
// byte: its "{", its "}", and its "[", ";" and "%".
struct MovetextMasks {
    uint64_t opens = 0, closes = 0, marks = 0;
};

inline MovetextMasks MovetextBlock(const char* p) {
    MovetextMasks masks;
#if defined(__SSE2__)
    auto bits = [](__m128i hits, int part) {
        return static_cast<uint64_t>(static_cast<uint16_t>(_mm_movemask_epi8(hits))) << (16 * part);
    };
    for (int part = 0; part < 4; ++part) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * part));
        masks.opens |= bits(_mm_cmpeq_epi8(chunk, _mm_set1_epi8('{')), part);
        masks.closes |= bits(_mm_cmpeq_epi8(chunk, _mm_set1_epi8('}')), part);
        masks.marks |= bits(_mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(chunk, _mm_set1_epi8('[')),
                                                      _mm_cmpeq_epi8(chunk, _mm_set1_epi8(';'))),
                                         _mm_cmpeq_epi8(chunk, _mm_set1_epi8('%'))),
                            part);
    }
#else
    for (int i = 0; i < 64; ++i) {
        const uint64_t bit = uint64_t(1) << i;
        if (p[i] == '{') masks.opens |= bit;
        if (p[i] == '}') masks.closes |= bit;
        if (p[i] == '[' || p[i] == ';' || p[i] == '%') masks.marks |= bit;
    }
#endif
    return masks;
}

// The bytes of the 32 from p that matter in a tag, one bit per byte: its
// double quotes, its "]", its line feeds and its backslashes.
struct TagMasks {
    uint64_t quotes = 0, closes = 0, lineFeeds = 0, backslashes = 0;
};

inline TagMasks TagBlock(const char* p) {
    TagMasks masks;
#if defined(__SSE2__)
    auto bits = [](__m128i chunk, char byte, int part) {
        const int hits = _mm_movemask_epi8(_mm_cmpeq_epi8(chunk, _mm_set1_epi8(byte)));
        return static_cast<uint64_t>(static_cast<uint16_t>(hits)) << (16 * part);
    };
    for (int part = 0; part < 2; ++part) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * part));
        masks.quotes |= bits(chunk, '"', part);
        masks.closes |= bits(chunk, ']', part);
        masks.lineFeeds |= bits(chunk, '\n', part);
        masks.backslashes |= bits(chunk, '\\', part);
    }
#else
    for (int i = 0; i < 32; ++i) {
        const uint64_t bit = uint64_t(1) << i;
        if (p[i] == '"') masks.quotes |= bit;
        if (p[i] == ']') masks.closes |= bit;
        if (p[i] == '\n') masks.lineFeeds |= bit;
        if (p[i] == '\\') masks.backslashes |= bit;
    }
#endif
    return masks;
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
    const uint64_t open = opens | (openBefore ? stretch & 1 : 0);
    const uint64_t notOpen = stretch & ~open;
    const uint64_t beforeOpen = notOpen & ~(starts + notOpen);
    return stretch & ~beforeOpen;
}
