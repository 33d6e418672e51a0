#pragma once

#include "framework/gui/osx/ObjCTypes.h"

namespace Morvik {
namespace GUI {

// An autorelease pool for one scope of kit calls on the current thread.
class COSXAutoreleasePool
{
public:
    // Loads the kit and opens the pool.
    COSXAutoreleasePool();
    // Releases what was autoreleased inside the scope.
    ~COSXAutoreleasePool();

    COSXAutoreleasePool(const COSXAutoreleasePool&) = delete;
    COSXAutoreleasePool& operator=(const COSXAutoreleasePool&) = delete;

private:
    id m_pool;
};

} // namespace GUI
} // namespace Morvik
