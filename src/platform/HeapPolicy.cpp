#include "platform/HeapPolicy.h"

#include <cstdlib>   // defines __GLIBC__ on glibc
#if defined(__GLIBC__)
#include <malloc.h>

namespace {

// The free top of the heap kept for the next large reading.
constexpr size_t kKeptFreeTop = size_t(256) << 20;

}  // namespace
#endif

void KeepFreedMemoryForReuse() {
#if defined(__GLIBC__)
    // Blocks of any size come from the heap rather than from a mapping of
    // their own (which is returned when freed): the text of a large PGN file
    // and the bytes a save writes are larger than the largest threshold the
    // allocator takes (32 MiB). The heap's free top is given back only beyond
    // 256 MiB. The threshold fixed here also stops the allocator from moving
    // it as it goes, should mappings be allowed again.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_MMAP_MAX, 0);
    mallopt(M_TRIM_THRESHOLD, kKeptFreeTop);
#endif
}

void GiveBackFreedMemory() {
#if defined(__GLIBC__)
    // The free blocks inside the heap are given back too, not only its free
    // top beyond what is kept; a large file's pieces freed all at once leave
    // the top held by a few small blocks still in use.
    malloc_trim(kKeptFreeTop);
#endif
}
