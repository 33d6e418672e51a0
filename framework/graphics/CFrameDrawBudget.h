#pragma once

#include <cstdint>

namespace Morvik {
namespace Graphics {

// What one frame may draw. A skin declares little and can ask for much: sixty
// full-window pictures, or a thousand long texts, cost seconds to draw each
// time the window paints. A frame (one paint of a native view with everything
// it draws into its layers) may cover at most a number of pixels with pictures
// and lay out at most a number of bytes of text; a picture or text past that is
// skipped for that frame, and the first skip of the process is reported on
// stderr. The budget belongs to the thread that opened the frame; outside a
// frame nothing is counted. A frame opened inside another shares its budget.
class CFrameDrawBudget
{
public:
    // Eight pictures of the largest size (4096 x 4096) a frame.
    static constexpr int64_t kMaxFramePixels = 8LL * 4096 * 4096;
    // Text bytes a frame lays out.
    static constexpr int64_t kMaxFrameTextBytes = 256LL * 1024;

    // Opens a frame on this thread with these budgets (unless one is open).
    explicit CFrameDrawBudget(int64_t maxPixels = kMaxFramePixels, int64_t maxTextBytes = kMaxFrameTextBytes);
    // Closes the frame it opened.
    ~CFrameDrawBudget();
    CFrameDrawBudget(const CFrameDrawBudget&) = delete;
    CFrameDrawBudget& operator=(const CFrameDrawBudget&) = delete;

    // Takes pixels of pictures from the open frame; false (nothing taken) when
    // they do not fit what is left: the caller skips the picture.
    static bool TakePixels(int64_t pixels);
    // The same for bytes of text.
    static bool TakeTextBytes(int64_t bytes);
    // Draws skipped in this process so far.
    static int64_t GetSkippedDraws();

private:
    bool m_opened;
};

} // namespace Graphics
} // namespace Morvik
