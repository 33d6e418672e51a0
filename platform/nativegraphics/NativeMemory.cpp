#include "platform/nativegraphics/NativeMemory.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

void NativeAdviseHugePages(void* area, size_t bytes)
{
    // Below a few huge pages nothing is won; the area may lie in the heap then.
    constexpr size_t kSmallest = 4 * 1024 * 1024;
    if (!area || bytes < kSmallest)
        return;
    const uintptr_t page = static_cast<uintptr_t>(::sysconf(_SC_PAGESIZE));
    const uintptr_t begin = (reinterpret_cast<uintptr_t>(area) + page - 1) / page * page;
    const uintptr_t end = (reinterpret_cast<uintptr_t>(area) + bytes) / page * page;
    // Only advice: where huge pages are off, the area simply keeps small ones.
    if (end > begin)
        ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
}
