#include "framework/gui/CWidgetBaseRoot.h"

#include "framework/graphics/CResourcesManager.h"

namespace Morvik {
namespace GUI {

namespace {

// The arrow of every widget that has no cursor of its own: tens of thousands of widgets
// would otherwise each hold a copy.
ICursor* SharedArrowCursor()
{
    static const std::unique_ptr<ICursor> arrow(
        CResourcesManager::GetInstance()->CreateSystemCursor(CResourcesManager::kNormal));
    return arrow.get();
}

} // namespace

void CWidgetBaseRoot::SetCursor(const ICursor* cursor)
{
    m_arrowCursor = false;
    m_cursor.reset();
    if (cursor)
        m_cursor.reset(cursor->Clone());
}

ICursor* CWidgetBaseRoot::GetCursor() const
{
    if (m_arrowCursor)
        return SharedArrowCursor();
    return m_cursor.get();
}

void CWidgetBaseRoot::UseArrowCursor()
{
    m_cursor.reset();
    m_arrowCursor = true;
}

} // namespace GUI
} // namespace Morvik
