#pragma once

// What the edited file's index counts in a stretch of its bytes, sixteen
// bytes at a time where the processor has SSE2 (every x86-64 one has), else
// one by one: a large file is counted whole each time it is read.

#include <cstddef>
#include <cstdint>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

struct StretchByteCounts {
    size_t crs = 0, lfs = 0;
    size_t goingOn = 0;     // UTF-8 continuation bytes (10xxxxxx)
    size_t fourBytes = 0;   // bytes from 0xF0 up, which begin four-byte sequences
    size_t crLfs = 0;       // LFs right after a CR, the stretch's first byte not counted as such an LF
};

inline StretchByteCounts CountStretchBytes(const unsigned char* p, size_t from, size_t to) {
    StretchByteCounts c;
    size_t k = from;
#if defined(__SSE2__)
    // Per byte lane, for at most 255 rounds of 16 bytes, then added up.
    const __m128i cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n');
    const __m128i goingOnTop = _mm_set1_epi8(char(0xC0)), fourBytesBelow = _mm_set1_epi8(char(0xEF));
    const __m128i zero = _mm_setzero_si128();
    auto sum = [&zero](__m128i lanes) {
        const __m128i halves = _mm_sad_epu8(lanes, zero);
        return size_t(_mm_cvtsi128_si32(halves)) + size_t(_mm_cvtsi128_si32(_mm_srli_si128(halves, 8)));
    };
    while (to - k >= 16) {
        __m128i crs = zero, lfs = zero, goingOn = zero, fourBytes = zero, crLfs = zero;
        for (int round = 0; round < 255 && to - k >= 16; ++round, k += 16) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + k));
            const __m128i isLf = _mm_cmpeq_epi8(bytes, lf);
            crs = _mm_sub_epi8(crs, _mm_cmpeq_epi8(bytes, cr));
            lfs = _mm_sub_epi8(lfs, isLf);
            // Signed, 0x80..0xBF are the bytes below 0xC0 and 0xF0..0xFF those above 0xEF that are negative.
            goingOn = _mm_sub_epi8(goingOn, _mm_cmplt_epi8(bytes, goingOnTop));
            fourBytes = _mm_sub_epi8(fourBytes, _mm_and_si128(_mm_cmpgt_epi8(bytes, fourBytesBelow),
                                                               _mm_cmplt_epi8(bytes, zero)));
            if (k > from) {
                const __m128i before = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + k - 1));
                crLfs = _mm_sub_epi8(crLfs, _mm_and_si128(isLf, _mm_cmpeq_epi8(before, cr)));
            } else {
                for (size_t i = k + 1; i < k + 16; ++i) c.crLfs += p[i] == '\n' && p[i - 1] == '\r';
            }
        }
        c.crs += sum(crs);
        c.lfs += sum(lfs);
        c.goingOn += sum(goingOn);
        c.fourBytes += sum(fourBytes);
        c.crLfs += sum(crLfs);
    }
#endif
    for (; k < to; ++k) {
        c.goingOn += (p[k] & 0xC0) == 0x80;
        c.fourBytes += p[k] >= 0xF0;
        c.crs += p[k] == '\r';
        c.lfs += p[k] == '\n';
        c.crLfs += k > from && p[k] == '\n' && p[k - 1] == '\r';
    }
    return c;
}
