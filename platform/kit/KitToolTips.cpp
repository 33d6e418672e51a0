#include "platform/kit/KitToolTips.h"

#include "platform/desktop/Desktop.h"
#include "platform/desktop/Event.h"
#include "platform/desktop/View.h"
#include "platform/desktop/Window.h"
#include "platform/kit/KitPainter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace Platform {
namespace Kit {
namespace Detail {

namespace {

// Widest line of a tooltip, and the room around its text.
const double kMaxWidth = 320;
const double kPadding = 4;
// The tooltip sits below and right of the pointer.
const int32_t kOffsetX = 10;
const int32_t kOffsetY = 18;
// Moves smaller than this leave a shown tooltip alone.
const int32_t kStill = 3;
const int32_t kToolTipLevel = 102;

} // namespace

CToolTips& CToolTips::Get()
{
    // Never destroyed: a tooltip may still show when the process ends.
    static CToolTips* tips = new CToolTips;
    return *tips;
}

void CToolTips::Track(D::View& view, const D::Event& event)
{
    const bool moving = event.type == D::kEventMouseMoved || event.type == D::kEventMouseEntered;
    // A view without tooltips that the pointer moves over (a child of one with them) changes nothing.
    if (moving && view.GetToolTipCount() == 0)
        return;
    if (moving && m_popUp) {
        const D::Point p = D::Desktop::Get().GetPointer();
        if (std::abs(p.x - m_shownAt.x) <= kStill && std::abs(p.y - m_shownAt.y) <= kStill)
            return;
    }
    Hide();
    if (!moving)
        return;
    m_loop = D::RunLoop::Current();
    m_timer = m_loop->AddTimer(kDelayMs, false, [this] {
        m_timer = 0;
        Show();
    });
}

void CToolTips::Hide()
{
    if (m_timer && m_loop)
        m_loop->RemoveTimer(m_timer);
    m_timer = 0;
    m_popUp.reset();
    m_text.clear();
}

void CToolTips::Show()
{
    D::Desktop& desktop = D::Desktop::Get();
    const D::Point pointer = desktop.GetPointer();
    std::string text;
    if (!desktop.ToolTipAt(pointer, text) || text.empty())
        return;
    const NativeFontRef font = Style::DefaultFont();
    m_lines = CKitPainter::WrapLines(font, text, kMaxWidth);
    double widest = 0;
    for (const std::string& line : m_lines)
        widest = std::max(widest, CKitPainter::TextWidth(font, line));
    const int32_t width = int32_t(std::ceil(widest + 2 * kPadding));
    const int32_t height = int32_t(std::ceil(CKitPainter::LineHeight(font) * double(m_lines.size()) + 2 * kPadding));
    const D::Size screen = desktop.GetScreenSize();
    const int32_t x = std::max(0, std::min(pointer.x + kOffsetX, screen.width - width));
    int32_t y = pointer.y + kOffsetY;
    if (y + height > screen.height)
        y = pointer.y - height - 4;
    m_text = text;
    m_shownAt = pointer;
    m_popUp.reset(
        new CPopUpWindow(D::Rect{x, std::max(0, y), width, height}, D::kWindowKindTooltip, kToolTipLevel, this));
}

void CToolTips::Draw(D::View& view, const D::DrawContext& context)
{
    CKitPainter painter(context);
    const D::Rect bounds = view.GetBounds();
    const CBox box{0, 0, double(bounds.width), double(bounds.height)};
    painter.Fill(box, Style::kTooltip);
    painter.Frame(box, Style::kFrame);
    const NativeFontRef font = Style::DefaultFont();
    const double step = CKitPainter::LineHeight(font);
    for (size_t i = 0; i < m_lines.size(); ++i)
        painter.TextIn(CBox{kPadding, kPadding + double(i) * step, box.width - 2 * kPadding, step}, m_lines[i], font,
            Style::kText, false);
}

bool CToolTips::HitTest(D::View&, D::Point)
{
    return false;
}

} // namespace Detail
} // namespace Kit
} // namespace Platform
