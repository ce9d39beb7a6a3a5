#include "memory_setup.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace shop {

void returnLargeBlocksToSystem()
{
#if defined(__GLIBC__)
    // A fixed threshold also stops the allocator from raising it after the
    // first large block is freed, which would put every later photo back
    // into the free lists. A tile's photo is 200 KB and up; strings, nodes
    // and records stay well below.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

void giveBackFreeMemory()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

} // namespace shop
