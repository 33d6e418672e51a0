#pragma once

#include <cstdint>

#include "framework/foundation/core/Limits.h"
#include "framework/foundation/core/TThreadBudgetScope.h"

namespace Morvik {
namespace Graphics {

struct SFrameBudget;

// What one frame may draw. A skin declares little and can ask for much: sixty
// full-window pictures, or a thousand long texts, cost seconds to draw each
// time the window paints. A frame (one paint of a window, every view it paints
// with everything they draw into their layers) may cover at most a number of
// pixels with pictures and lay out at most a number of bytes of text, and its
// graphs and 3D views may compute at most a number of samples and pixels; a
// picture, text, graph or view past that is skipped for that frame.
// Translucent layers have a budget of their own, both of the pixels the frame
// makes and of those it holds at once (nested layers are held together); a
// layer past it is not made, and what it would have held is drawn without it.
// The first time each budget is exceeded after a skin is loaded is reported on
// stderr. The budget belongs to the thread that opened the frame; outside a
// frame nothing is counted. A frame opened inside another shares its budget;
// one opened with what an earlier one left goes on with it.
class CFrameDrawBudget
{
public:
    // Picture pixels a frame covers.
    static constexpr int64_t kMaxFramePixels = Limits::kFramePicturePixels;
    // Text bytes a frame lays out.
    static constexpr int64_t kMaxFrameTextBytes = Limits::kFrameTextBytes;
    // Layer pixels a frame makes.
    static constexpr int64_t kMaxFrameLayerPixels = Limits::kFrameLayerPixels;
    // Layer pixels held at once.
    static constexpr int64_t kMaxHeldLayerPixels = Limits::kFrameHeldLayerPixels;
    // Samples a frame's graphs evaluate and pixels its 3D views render, in written pixels.
    static constexpr int64_t kMaxFrameGraphWork = Limits::kFrameGraphWork;
    // The tallest font whose characters cost a byte each; a taller one's glyphs
    // cost the square of the times it is taller.
    static constexpr int kTextBytesHeight = Limits::kFrameTextFontHeight;

    // What a frame may still draw: a whole frame's budgets, or what an earlier part of the same frame left.
    struct SAllowance
    {
        int64_t pixels = kMaxFramePixels;
        int64_t textBytes = kMaxFrameTextBytes;
        int64_t layerPixels = kMaxFrameLayerPixels;
        int64_t heldLayerPixels = kMaxHeldLayerPixels;
        int64_t graphWork = kMaxFrameGraphWork;
    };

    // Opens a frame on this thread with these budgets (unless one is open).
    explicit CFrameDrawBudget(int64_t maxPixels = kMaxFramePixels, int64_t maxTextBytes = kMaxFrameTextBytes,
        int64_t maxLayerPixels = kMaxFrameLayerPixels, int64_t maxHeldLayerPixels = kMaxHeldLayerPixels,
        int64_t maxGraphWork = kMaxFrameGraphWork);
    // The same with an allowance.
    explicit CFrameDrawBudget(const SAllowance& allowance);
    // Closes the frame it opened.
    ~CFrameDrawBudget();
    CFrameDrawBudget(const CFrameDrawBudget&) = delete;
    CFrameDrawBudget& operator=(const CFrameDrawBudget&) = delete;

    // Takes pixels of pictures from the open frame; false (nothing taken) when
    // they do not fit what is left: the caller skips the picture.
    static bool TakePixels(int64_t pixels);
    // The same for bytes of text.
    static bool TakeTextBytes(int64_t bytes);
    // The same for bytes of text in a font of this height (see kTextBytesHeight).
    static bool TakeText(int64_t bytes, int fontHeight);
    // The same for samples a graph evaluates or pixels a 3D view renders.
    static bool TakeGraphWork(int64_t units);
    // What the open frame may still draw (nothing outside a frame): what a frame opened after it may be given.
    static SAllowance GetLeft();
    // Draws past a budget in this process so far (skipped, or drawn without a layer).
    static int64_t GetSkippedDraws();

    // Ends the frame early once ending answers true (the session is closing): every picture and text after
    // that is skipped, as past a budget, without a report. Asked at each of them.
    void EndWhen(bool (*ending)());
    // Whether the open frame ends early: a drawer's long run of draws (one per tile) stops.
    static bool IsEnding();

    // The pixels of one translucent layer, held while it lives; the frame's pictures do not pay again
    // for blending it.
    class CLayer
    {
    public:
        // Takes the pixels from the open frame when they fit both what it may still make and what it
        // may hold at once.
        explicit CLayer(int64_t pixels);
        // Gives back what the frame holds.
        ~CLayer();
        CLayer(const CLayer&) = delete;
        CLayer& operator=(const CLayer&) = delete;

        // False: the layer is not to be made; what it holds is drawn without it.
        bool IsTaken() const { return m_taken; }

    private:
        int64_t m_pixels;
        bool m_taken;
    };

    // What is drawn while one lives was paid for already (a layer being blended): nothing is taken.
    class CPrepaid
    {
    public:
        CPrepaid();
        ~CPrepaid();
        CPrepaid(const CPrepaid&) = delete;
        CPrepaid& operator=(const CPrepaid&) = delete;

    private:
        bool m_was;
    };

private:
    Core::TThreadBudgetScope<SFrameBudget> m_scope;
};

} // namespace Graphics
} // namespace Morvik
