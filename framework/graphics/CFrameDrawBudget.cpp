#include "framework/graphics/CFrameDrawBudget.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <string>

#include "framework/foundation/core/CLimitNotice.h"

namespace Morvik {
namespace Graphics {

namespace {

struct SFrame
{
    bool open = false;
    bool prepaid = false;
    int64_t pixelsLeft = 0;
    int64_t textBytesLeft = 0;
    int64_t layerPixelsLeft = 0;
    int64_t heldLayerPixelsLeft = 0;
    int64_t graphWorkLeft = 0;
    bool (*ending)() = nullptr;
};

// One budget's line on stderr, written the first time the budget is exceeded in the process.
struct SReport
{
    const char* what;
    const char* fallback;
    Core::CLimitNotice notice;
};

SReport g_pictures = {"picture pixels", "what follows is not drawn", {}};
SReport g_texts = {"text", "what follows is not drawn", {}};
SReport g_graphs = {"graph samples and 3D pixels", "what follows is not drawn", {}};
SReport g_layers = {"translucent layers", "what follows is drawn without layers of its own", {}};

thread_local SFrame t_frame;
std::atomic<int64_t> g_skipped(0);

// Whether amount is to be paid: in an open frame, outside what was paid for already.
bool Counted(int64_t amount)
{
    return t_frame.open && !t_frame.prepaid && amount > 0;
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
    : m_opened(!t_frame.open)
{
    if (!m_opened)
        return;
    t_frame.open = true;
    t_frame.pixelsLeft = maxPixels;
    t_frame.textBytesLeft = maxTextBytes;
    t_frame.layerPixelsLeft = maxLayerPixels;
    t_frame.heldLayerPixelsLeft = maxHeldLayerPixels;
    t_frame.graphWorkLeft = maxGraphWork;
}

CFrameDrawBudget::~CFrameDrawBudget()
{
    if (m_opened)
        t_frame = SFrame();
}

bool CFrameDrawBudget::TakePixels(int64_t pixels)
{
    return Take(t_frame.pixelsLeft, pixels, g_pictures);
}

bool CFrameDrawBudget::TakeTextBytes(int64_t bytes)
{
    return Take(t_frame.textBytesLeft, bytes, g_texts);
}

bool CFrameDrawBudget::TakeText(int64_t bytes, int fontHeight)
{
    const double times = std::max(1.0, std::fabs(double(fontHeight)) / kTextBytesHeight);
    // Held below what converts back without overflow.
    const double cost = std::min(double(bytes) * times * times, 1e18);
    return TakeTextBytes(int64_t(std::ceil(cost)));
}

void CFrameDrawBudget::EndWhen(bool (*ending)())
{
    if (m_opened)
        t_frame.ending = ending;
}

bool CFrameDrawBudget::IsEnding()
{
    return t_frame.open && t_frame.ending && t_frame.ending();
}

bool CFrameDrawBudget::TakeGraphWork(int64_t units)
{
    return Take(t_frame.graphWorkLeft, units, g_graphs);
}

int64_t CFrameDrawBudget::GetGraphWorkLeft()
{
    return t_frame.open ? t_frame.graphWorkLeft : 0;
}

int64_t CFrameDrawBudget::GetSkippedDraws()
{
    return g_skipped.load();
}

CFrameDrawBudget::CLayer::CLayer(int64_t pixels) : m_pixels(Counted(pixels) ? pixels : 0), m_taken(true)
{
    if (m_pixels == 0)
        return;
    if (m_pixels > t_frame.layerPixelsLeft || m_pixels > t_frame.heldLayerPixelsLeft) {
        m_pixels = 0;
        m_taken = Exceeded(g_layers);
        return;
    }
    t_frame.layerPixelsLeft -= m_pixels;
    t_frame.heldLayerPixelsLeft -= m_pixels;
}

CFrameDrawBudget::CLayer::~CLayer()
{
    if (t_frame.open)
        t_frame.heldLayerPixelsLeft += m_pixels;
}

CFrameDrawBudget::CPrepaid::CPrepaid() : m_was(t_frame.prepaid)
{
    t_frame.prepaid = true;
}

CFrameDrawBudget::CPrepaid::~CPrepaid()
{
    t_frame.prepaid = m_was;
}

} // namespace Graphics
} // namespace Morvik
