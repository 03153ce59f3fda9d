#include "heaptuning.h"

// The platform seam: glibc's allocator, and nothing elsewhere (<cstdlib> brings the C
// library's own macros, __GLIBC__ among them).
#include <cstdlib>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

void HeapTuning::returnLargeBlocks()
{
#if defined(__GLIBC__)
    // glibc maps a block of 128 KiB or more on its own and unmaps it when freed, until the first
    // such block is freed: then it raises that threshold to the block's size, and the next
    // blocks as large come from the heap, which keeps their pages once they are freed. Each
    // gun picture decoded to redraw it at a new size (1.8 and 2.5 MB) stayed resident that way
    // long after it was let go. A fixed threshold keeps the first behaviour for good.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}
