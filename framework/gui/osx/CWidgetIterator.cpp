/*
 * Steps through a view's subviews by index and hands each out as a widget. Every move sets the
 * index and lets ItemAt look it up in the current list, so leaving the range at either end simply
 * yields no item.
 */
#include "framework/gui/osx/CWidgetIterator.h"

#include "framework/gui/osx/CWidgetAdapter.h"
#include "framework/gui/osx/ObjCRuntimeBridge.h"

#include <cassert>

namespace Morvik {
namespace GUI {

using namespace Platform::ObjC;
using Platform::Kit::Selector;

// Starting at -1 makes a first Next() land on index 0, like First().
CWidgetIterator::CWidgetIterator(id parentView) : m_parentView(parentView), m_current(nullptr), m_index(-1)
{
}

IWidget* CWidgetIterator::ItemAt(int index) const
{
    const id view = AsNSView(m_parentView);
    if (!view)
        return nullptr;
    const id subviews = objc_msgSend<id>(view, Selector("subviews"));
    // The sign is tested before the cast, which would turn -1 into a huge index.
    if (index < 0 || uint32_t(index) >= objc_msgSend<uint32_t>(subviews, Selector("count")))
        return nullptr;
    return CWidgetAdapter::FromView(objc_msgSend<id>(subviews, Selector("objectAtIndex:"), uint32_t(index)));
}

void CWidgetIterator::First()
{
    m_index = 0;
    m_current = ItemAt(m_index);
}

void CWidgetIterator::Next()
{
    m_current = ItemAt(++m_index);
}

void CWidgetIterator::Last()
{
    const id view = AsNSView(m_parentView);
    // An empty list gives 0 - 1 = -1, hence no item.
    m_index
        = view ? int(objc_msgSend<uint32_t>(objc_msgSend<id>(view, Selector("subviews")), Selector("count"))) - 1 : -1;
    m_current = ItemAt(m_index);
}

void CWidgetIterator::Prev()
{
    m_current = ItemAt(--m_index);
}

const IWidget& CWidgetIterator::Get() const
{
    assert(m_current);
    return *m_current;
}

IWidget& CWidgetIterator::Get()
{
    assert(m_current);
    return *m_current;
}

} // namespace GUI
} // namespace Morvik
