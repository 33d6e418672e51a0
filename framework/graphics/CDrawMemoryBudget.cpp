#include "framework/graphics/CDrawMemoryBudget.h"

#include <atomic>
#include <cstdio>

namespace Morvik {
namespace Graphics {

namespace {

std::atomic<int64_t> g_held(0);

} // namespace

bool CDrawMemoryBudget::Take(int64_t bytes)
{
    if (bytes <= 0)
        return true;
    int64_t held = g_held.load();
    do {
        if (bytes > kMaxHeldBytes - held) {
            static std::atomic<bool> s_reported(false);
            if (!s_reported.exchange(true))
                std::fprintf(stderr,
                    "drawing: buffers exceed their memory budget of %lld MB; what needs another is drawn without "
                    "it or not at all\n",
                    static_cast<long long>(kMaxHeldBytes / (1024 * 1024)));
            return false;
        }
    } while (!g_held.compare_exchange_weak(held, held + bytes));
    return true;
}

void CDrawMemoryBudget::Give(int64_t bytes)
{
    if (bytes > 0)
        g_held -= bytes;
}

int64_t CDrawMemoryBudget::GetHeldBytes()
{
    return g_held.load();
}

CDrawMemoryBudget::CShare::~CShare()
{
    Reset();
}

bool CDrawMemoryBudget::CShare::Hold(int64_t bytes)
{
    if (bytes == m_bytes)
        return true;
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
