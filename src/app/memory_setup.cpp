/*
 * Trims glibc's heap on request; with other C libraries it does nothing.
 */
#include "memory_setup.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace shop {

void giveBackFreeMemory()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

} // namespace shop
