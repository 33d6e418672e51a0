/*
 * SetDirty and ClearDirty overwrite one flag whatever its state, and IsDirty reads it back.
 */
#include "framework/foundation/core/CDirty.h"

namespace Morvik {
namespace Core {

CDirty::CDirty(bool dirty) : m_dirty(dirty)
{
}

bool CDirty::IsDirty() const
{
    return m_dirty;
}

void CDirty::ClearDirty()
{
    m_dirty = false;
}

void CDirty::SetDirty()
{
    m_dirty = true;
}

} // namespace Core
} // namespace Morvik
