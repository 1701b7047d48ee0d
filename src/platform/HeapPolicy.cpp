#include "platform/HeapPolicy.h"

#include <cstdlib>   // defines __GLIBC__ on glibc
#if defined(__GLIBC__)
#include <malloc.h>
#endif

void KeepFreedMemoryForReuse() {
#if defined(__GLIBC__)
    // Blocks up to 32 MiB come from the heap rather than from a mapping of
    // their own (which is returned when freed), and the heap's free top is
    // given back only beyond 256 MiB. Both fixed here also stop the allocator
    // from moving its thresholds as it goes.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
#endif
}
