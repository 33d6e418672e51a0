#pragma once

#include <cstdint>

#include "framework/foundation/core/Limits.h"

namespace Morvik {
namespace Graphics {

// What the buffers drawing makes may hold together: kept bitmaps, translucent
// layers, graphs' bitmaps, the bitmap of a single paint, 3D views' render
// buffers. Most kinds have a bound of their own; this one holds them all, so
// that a skin asking for many of a kind no bound names still stops here. Every
// bitmap with pixels of its own takes its bytes from it while it lives, and
// other buffers take a share. A buffer past it is not made: its owner draws
// without it, or not at all, and the first time after each skin load is
// reported on stderr.
class CDrawMemoryBudget
{
public:
    // Bytes every buffer of the process holds.
    static constexpr int64_t kMaxHeldBytes = Limits::kDrawBufferBytes;

    // Takes bytes; false (nothing taken, reported once) when they do not fit what is left.
    static bool Take(int64_t bytes);
    // Gives back bytes taken.
    static void Give(int64_t bytes);
    // Bytes held by every buffer of the process.
    static int64_t GetHeldBytes();

    // Bytes held while it lives, for a buffer made outside the bitmaps.
    class CShare
    {
    public:
        CShare() = default;
        // Gives its bytes back.
        ~CShare();
        CShare(const CShare&) = delete;
        CShare& operator=(const CShare&) = delete;

        // Holds bytes in place of what it held; false (holding nothing) when they do not fit.
        bool Hold(int64_t bytes);
        // Gives its bytes back.
        void Reset();
        // Bytes held.
        int64_t GetBytes() const { return m_bytes; }

    private:
        int64_t m_bytes = 0;
    };
};

} // namespace Graphics
} // namespace Morvik
