#include "framework/graphics/CKeptBitmap.h"

#include "framework/foundation/core/CHeldBudget.h"
#include "framework/graphics/CDIBBitmap.h"

namespace Morvik {
namespace Graphics {

namespace {

Core::CHeldBudget& Held()
{
    static Core::CHeldBudget s_held(CKeptBitmap::kMaxHeldBytes, "drawing: kept bitmaps exceed their budget of ",
        CKeptBitmap::kMaxHeldBytes / (1024 * 1024), " MB; the rest are drawn without one");
    return s_held;
}

// What a bitmap of the size holds (both depths kept are stored at 32 bits).
int64_t BytesOf(const Core::C2DSize& size)
{
    return int64_t(size.cx) * int64_t(size.cy) * 4;
}

} // namespace

CKeptBitmap::~CKeptBitmap()
{
    Reset();
}

IBitmap* CKeptBitmap::Keep(const Core::C2DSize& size, bool& made)
{
    made = false;
    if (m_bitmap) {
        const Core::C2DSize current = m_bitmap->GetSize();
        if (current.cx == size.cx && current.cy == size.cy)
            return m_bitmap.get();
        Reset();
    }
    if (size.cx <= 0 || size.cy <= 0 || !Held().Take(BytesOf(size)))
        return nullptr;
    m_bitmap.reset(new CDIBBitmap(size, 32));
    // Past what all drawing's buffers may hold the bitmap has no pixels: it is not kept either.
    if (!m_bitmap->GetData()) {
        m_bitmap.reset();
        Held().Give(BytesOf(size));
        return nullptr;
    }
    made = true;
    return m_bitmap.get();
}

void CKeptBitmap::Reset()
{
    if (!m_bitmap)
        return;
    Held().Give(BytesOf(m_bitmap->GetSize()));
    m_bitmap.reset();
}

int64_t CKeptBitmap::GetHeldBytes()
{
    return Held().GetHeld();
}

} // namespace Graphics
} // namespace Morvik
