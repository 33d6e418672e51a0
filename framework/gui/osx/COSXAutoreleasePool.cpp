/*
 * Ties an NSAutoreleasePool to a C++ scope: the constructor loads the kit and creates the pool,
 * the destructor releases it. Pools nest per thread, so scopes must close in reverse order.
 */
#include "framework/gui/osx/COSXAutoreleasePool.h"

namespace Morvik {
namespace GUI {

using namespace Platform::ObjC;
using Platform::Kit::Selector;

COSXAutoreleasePool::COSXAutoreleasePool()
{
    Platform::Kit::NSApplicationLoad();
    static const SEL alloc = Selector("alloc");
    static const SEL init = Selector("init");
    m_pool = objc_msgSend<id>(objc_msgSendClass<id>(Platform::Kit::KitClass("NSAutoreleasePool"), alloc), init);
}

COSXAutoreleasePool::~COSXAutoreleasePool()
{
    static const SEL release = Selector("release");
    objc_msgSend(m_pool, release);
}

} // namespace GUI
} // namespace Morvik
