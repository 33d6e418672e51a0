/*
 * Implements handles over the C heap: a handle is the address of a small master block's first
 * field, which in turn points at the data. Allocation, resizing and disposal work through that
 * block, so the handle keeps its value when the data is reallocated. The last error is kept per
 * thread.
 */
#include "platform/carbon/Memory.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace {

thread_local OSErr gMemError = noErr;

// A handle points at the first word of this block; the size lives beside it.
struct SMasterBlock
{
    Ptr data;
    int32_t size;
};

SMasterBlock* Block(Handle h)
{
    return reinterpret_cast<SMasterBlock*>(h);
}

} // namespace

Handle NewHandle(int32_t size)
{
    if (size < 0) {
        gMemError = memFullErr;
        return nullptr;
    }
    SMasterBlock* block = new (std::nothrow) SMasterBlock{nullptr, size};
    if (!block) {
        gMemError = memFullErr;
        return nullptr;
    }
    // The extra byte makes a request for size 0 allocate something, so a null result can only mean
    // failure.
    block->data = static_cast<Ptr>(std::calloc(size_t(size) + 1, 1));
    if (!block->data) {
        delete block;
        gMemError = memFullErr;
        return nullptr;
    }
    gMemError = noErr;
    return &block->data;
}

Handle NewHandleClear(int32_t size)
{
    return NewHandle(size);
}

void DisposeHandle(Handle h)
{
    if (!h)
        return;
    SMasterBlock* block = Block(h);
    std::free(block->data);
    delete block;
    gMemError = noErr;
}

int32_t GetHandleSize(Handle h)
{
    return h ? Block(h)->size : 0;
}

void SetHandleSize(Handle h, int32_t size)
{
    if (!h) {
        gMemError = nilHandleErr;
        return;
    }
    if (size < 0) {
        gMemError = memFullErr;
        return;
    }
    SMasterBlock* block = Block(h);
    // The old data stays valid if this fails. On success it may have moved, so pointers copied
    // from *h must be fetched again.
    Ptr data = static_cast<Ptr>(std::realloc(block->data, size_t(size) + 1));
    if (!data) {
        gMemError = memFullErr;
        return;
    }
    // Growing from 4 to 10 clears bytes 4 to 9.
    if (size > block->size)
        std::memset(data + block->size, 0, size_t(size - block->size));
    block->data = data;
    block->size = size;
    gMemError = noErr;
}

void HLock(Handle h)
{
    gMemError = h ? noErr : nilHandleErr;
}

void HUnlock(Handle h)
{
    gMemError = h ? noErr : nilHandleErr;
}

void MoveHHi(Handle h)
{
    gMemError = h ? noErr : nilHandleErr;
}

OSErr MemError()
{
    return gMemError;
}
