/*
 * Limits how much one frame may draw by charging draws against amounts kept in per-thread state.
 * The opener of a frame stores its allowance there, and the static calls drawers make before
 * drawing either subtract from it or answer false. Outside an open frame, or while prepaid content
 * is drawn, they answer true and subtract nothing. Layers differ in that part of their charge
 * comes back when they are destroyed. The count of skipped draws is shared by all threads.
 */
#include "framework/graphics/CFrameDrawBudget.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <string>

#include "framework/foundation/core/CLimitNotice.h"

namespace Morvik {
namespace Graphics {

struct SFrameBudget
{
    bool open = false;
    bool prepaid = false;
    CFrameDrawBudget::SAllowance left = {0, 0, 0, 0, 0};
    bool (*ending)() = nullptr;
};

namespace {

// The frame open on this thread.
SFrameBudget& Frame()
{
    return Core::TThreadBudgetScope<SFrameBudget>::Get();
}

// One budget's line on stderr, written the first time the budget is exceeded after a skin is loaded.
struct SReport
{
    const char* what;
    const char* fallback;
    Core::CLimitNotice notice{Core::CLimitNotice::ERearm::kEachLoad};
};

SReport g_pictures = {"picture pixels", "what follows is not drawn"};
SReport g_texts = {"text", "what follows is not drawn"};
SReport g_graphs = {"graph samples and 3D pixels", "what follows is not drawn"};
SReport g_layers = {"translucent layers", "what follows is drawn without layers of its own"};

std::atomic<int64_t> g_skipped(0);

// Whether amount is to be paid: in an open frame, outside what was paid for already.
bool Counted(int64_t amount)
{
    const SFrameBudget& frame = Frame();
    // A zero or negative amount is not charged, so a negative size cannot raise what is left.
    return frame.open && !frame.prepaid && amount > 0;
}

// Counts and reports a draw past a budget; false.
bool Exceeded(SReport& report)
{
    ++g_skipped;
    if (report.notice.Claim())
        Core::CLimitNotice::Tell(std::string("drawing: a frame exceeds its budget of ") + report.what + "; "
                + report.fallback + " in that frame",
            nullptr);
    return false;
}

// Takes amount from left when it fits; else counts and reports the draw.
bool Take(int64_t& left, int64_t amount, SReport& report)
{
    if (!Counted(amount))
        return true;
    // Tested before the budget, so that a draw dropped because the frame is ending is counted but
    // does not use up the budget's one report.
    if (CFrameDrawBudget::IsEnding()) {
        ++g_skipped;
        return false;
    }
    if (amount > left)
        return Exceeded(report);
    left -= amount;
    return true;
}

} // namespace

CFrameDrawBudget::CFrameDrawBudget(
    int64_t maxPixels, int64_t maxTextBytes, int64_t maxLayerPixels, int64_t maxHeldLayerPixels, int64_t maxGraphWork)
    : CFrameDrawBudget(SAllowance{maxPixels, maxTextBytes, maxLayerPixels, maxHeldLayerPixels, maxGraphWork})
{
}

CFrameDrawBudget::CFrameDrawBudget(const SAllowance& allowance)
{
    // A nested frame stores nothing: writing its allowance here would refill the outer frame's
    // budget halfway through.
    if (!m_scope.IsOpener())
        return;
    Frame().left = allowance;
}

CFrameDrawBudget::~CFrameDrawBudget() = default;

bool CFrameDrawBudget::TakePixels(int64_t pixels)
{
    return Take(Frame().left.pixels, pixels, g_pictures);
}

bool CFrameDrawBudget::TakeTextBytes(int64_t bytes)
{
    return Take(Frame().left.textBytes, bytes, g_texts);
}

bool CFrameDrawBudget::TakeText(int64_t bytes, int fontHeight)
{
    // The cost grows with glyph area: at three times kTextBytesHeight, 10 bytes cost 10 * 3 * 3 =
    // 90. Smaller fonts still cost one per byte, and the sign of the height does not matter.
    const double times = std::max(1.0, std::fabs(double(fontHeight)) / kTextBytesHeight);
    // Held below what converts back without overflow.
    const double cost = std::min(double(bytes) * times * times, 1e18);
    return TakeTextBytes(int64_t(std::ceil(cost)));
}

void CFrameDrawBudget::EndWhen(bool (*ending)())
{
    if (m_scope.IsOpener())
        Frame().ending = ending;
}

bool CFrameDrawBudget::IsEnding()
{
    const SFrameBudget& frame = Frame();
    return frame.open && frame.ending && frame.ending();
}

bool CFrameDrawBudget::TakeGraphWork(int64_t units)
{
    return Take(Frame().left.graphWork, units, g_graphs);
}

CFrameDrawBudget::SAllowance CFrameDrawBudget::GetLeft()
{
    const SFrameBudget& frame = Frame();
    if (!frame.open)
        return SAllowance{0, 0, 0, 0, 0};
    return frame.left;
}

int64_t CFrameDrawBudget::GetSkippedDraws()
{
    return g_skipped.load();
}

CFrameDrawBudget::CLayer::CLayer(int64_t pixels) : m_pixels(Counted(pixels) ? pixels : 0), m_taken(true)
{
    if (m_pixels == 0)
        return;
    SFrameBudget& frame = Frame();
    // The layer must fit both amounts. With 100 left to make and 50 to hold, a layer of 30 leaves
    // 70 and 20; once it is destroyed, 70 and 50 are left. A refused layer sets its pixels to 0,
    // so its destructor gives nothing back.
    if (m_pixels > frame.left.layerPixels || m_pixels > frame.left.heldLayerPixels) {
        m_pixels = 0;
        m_taken = Exceeded(g_layers);
        return;
    }
    frame.left.layerPixels -= m_pixels;
    frame.left.heldLayerPixels -= m_pixels;
}

CFrameDrawBudget::CLayer::~CLayer()
{
    if (Frame().open)
        Frame().left.heldLayerPixels += m_pixels;
}

// The former value is kept so that the end of an inner scope does not switch charging on again
// inside an outer one.
CFrameDrawBudget::CPrepaid::CPrepaid() : m_was(Frame().prepaid)
{
    Frame().prepaid = true;
}

CFrameDrawBudget::CPrepaid::~CPrepaid()
{
    Frame().prepaid = m_was;
}

} // namespace Graphics
} // namespace Morvik
