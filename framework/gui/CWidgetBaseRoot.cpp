#include "framework/gui/CWidgetBaseRoot.h"

namespace Morvik {
namespace GUI {

void CWidgetBaseRoot::SetCursor(const ICursor* cursor)
{
    m_cursor.reset();
    if (cursor)
        m_cursor.reset(cursor->Clone());
}

} // namespace GUI
} // namespace Morvik
