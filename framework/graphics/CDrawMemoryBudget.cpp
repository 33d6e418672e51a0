/*
 * Counts the bytes of drawing buffers against one process-wide limit, in a single budget object
 * created on first use. A CShare takes its bytes there and returns them on Reset or destruction.
 */
#include "framework/graphics/CDrawMemoryBudget.h"

#include "framework/foundation/core/CHeldBudget.h"

namespace Morvik {
namespace Graphics {

namespace {

Core::CHeldBudget& Held()
{
    static Core::CHeldBudget s_held(CDrawMemoryBudget::kMaxHeldBytes, "drawing: buffers exceed their memory budget of ",
        CDrawMemoryBudget::kMaxHeldBytes / (1024 * 1024), " MB; what needs another is drawn without it or not at all");
    return s_held;
}

} // namespace

bool CDrawMemoryBudget::Take(int64_t bytes)
{
    return Held().Take(bytes);
}

void CDrawMemoryBudget::Give(int64_t bytes)
{
    Held().Give(bytes);
}

int64_t CDrawMemoryBudget::GetHeldBytes()
{
    return Held().GetHeld();
}

CDrawMemoryBudget::CShare::~CShare()
{
    Reset();
}

bool CDrawMemoryBudget::CShare::Hold(int64_t bytes)
{
    if (bytes == m_bytes)
        return true;
    // The old bytes go back first, so growing from 40 to 60 needs room for 60 in all, not 100.
    Reset();
    if (!Take(bytes))
        return false;
    m_bytes = bytes > 0 ? bytes : 0;
    return true;
}

void CDrawMemoryBudget::CShare::Reset()
{
    Give(m_bytes);
    m_bytes = 0;
}

} // namespace Graphics
} // namespace Morvik
