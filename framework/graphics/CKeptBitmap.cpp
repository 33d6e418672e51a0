#include "framework/graphics/CKeptBitmap.h"

#include <atomic>

#include "framework/foundation/core/CLimitNotice.h"
#include "framework/graphics/CDIBBitmap.h"

namespace Morvik {
namespace Graphics {

namespace {

std::atomic<int64_t> g_held(0);

// What a bitmap of the size holds (both depths kept are stored at 32 bits).
int64_t BytesOf(const Core::C2DSize& size)
{
    return int64_t(size.cx) * int64_t(size.cy) * 4;
}

// Takes bytes from what kept bitmaps may still hold; false (reported once) when they do not fit.
bool Take(int64_t bytes)
{
    int64_t held = g_held.load();
    do {
        if (bytes > CKeptBitmap::kMaxHeldBytes - held) {
            static Core::CLimitNotice s_notice;
            if (s_notice.Claim())
                Core::CLimitNotice::Tell(
                    Core::CLimitNotice::Compose("drawing: kept bitmaps exceed their budget of ",
                        CKeptBitmap::kMaxHeldBytes / (1024 * 1024), " MB; the rest are drawn without one"),
                    nullptr);
            return false;
        }
    } while (!g_held.compare_exchange_weak(held, held + bytes));
    return true;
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
    if (size.cx <= 0 || size.cy <= 0 || !Take(BytesOf(size)))
        return nullptr;
    m_bitmap.reset(new CDIBBitmap(size, 32));
    // Past what all drawing's buffers may hold the bitmap has no pixels: it is not kept either.
    if (!m_bitmap->GetData()) {
        m_bitmap.reset();
        g_held -= BytesOf(size);
        return nullptr;
    }
    made = true;
    return m_bitmap.get();
}

void CKeptBitmap::Reset()
{
    if (!m_bitmap)
        return;
    g_held -= BytesOf(m_bitmap->GetSize());
    m_bitmap.reset();
}

int64_t CKeptBitmap::GetHeldBytes()
{
    return g_held.load();
}

} // namespace Graphics
} // namespace Morvik
