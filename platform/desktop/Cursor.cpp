/*
 * Each cursor carries its own reference count, while one atomic total rises in Create and falls in
 * the Release that takes a count to zero.
 */
#include "platform/desktop/Cursor.h"

#include <atomic>
#include <cassert>

namespace Platform {
namespace Desktop {

namespace {
std::atomic<int32_t> g_live{0};
}

Cursor* Cursor::Create(CursorKind kind)
{
    ++g_live;
    return new Cursor(kind);
}

Cursor* Cursor::Retain()
{
    ++m_count;
    return this;
}

void Cursor::Release()
{
    assert(m_count > 0);
    if (--m_count == 0) {
        --g_live;
        delete this;
    }
}

int32_t Cursor::LiveCount()
{
    return g_live.load();
}

} // namespace Desktop
} // namespace Platform
