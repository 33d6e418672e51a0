#include "framework/graphics/CFrameDrawBudget.h"

#include <atomic>
#include <cstdio>

namespace Morvik {
namespace Graphics {

namespace {

struct SFrame
{
    bool open = false;
    int64_t pixelsLeft = 0;
    int64_t textBytesLeft = 0;
};

thread_local SFrame t_frame;
std::atomic<int64_t> g_skipped(0);

// Takes amount from left when it fits; else counts and reports the skip.
bool Take(int64_t& left, int64_t amount, const char* what)
{
    if (!t_frame.open || amount <= 0)
        return true;
    if (amount <= left) {
        left -= amount;
        return true;
    }
    ++g_skipped;
    static std::atomic<bool> s_reported(false);
    if (!s_reported.exchange(true))
        std::fprintf(
            stderr, "drawing: a frame exceeds its budget of %s; what follows is not drawn in that frame\n", what);
    return false;
}

} // namespace

CFrameDrawBudget::CFrameDrawBudget(int64_t maxPixels, int64_t maxTextBytes) : m_opened(!t_frame.open)
{
    if (!m_opened)
        return;
    t_frame.open = true;
    t_frame.pixelsLeft = maxPixels;
    t_frame.textBytesLeft = maxTextBytes;
}

CFrameDrawBudget::~CFrameDrawBudget()
{
    if (m_opened)
        t_frame = SFrame();
}

bool CFrameDrawBudget::TakePixels(int64_t pixels)
{
    return Take(t_frame.pixelsLeft, pixels, "picture pixels");
}

bool CFrameDrawBudget::TakeTextBytes(int64_t bytes)
{
    return Take(t_frame.textBytesLeft, bytes, "text");
}

int64_t CFrameDrawBudget::GetSkippedDraws()
{
    return g_skipped.load();
}

} // namespace Graphics
} // namespace Morvik
