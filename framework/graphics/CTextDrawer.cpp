/*
 * Paints a text it observes and keeps its own size fitted to that text. A change of text, font or
 * format asks for a redraw and measures again, while colours and transparency affect only the
 * painting and so only redraw. UpdateAutoSize turns a measurement into the stored size, and Draw
 * later fills and lays out the text in that size. The listener is added in the constructor and
 * removed in the destructor, so the text must still exist then.
 */
#include "framework/graphics/CTextDrawer.h"

#include "framework/graphics/CDrawSurface.h"
#include "framework/graphics/Fonts.h"
#include "framework/graphics/IDrawSurface.h"

namespace Morvik {
namespace Graphics {

namespace {

// The default font every drawer starts with: one for all of them.
const std::shared_ptr<const IFont>& DefaultDrawerFont()
{
    // A static local is initialised once, on the first call, even when several threads arrive
    // together.
    static const std::shared_ptr<const IFont> font = [] {
        std::shared_ptr<const IFont> clone(GetDefaultUIFont().Clone());
        // Shared read-only from now on: the native font is made here, once.
        clone->GetNativeFont();
        return clone;
    }();
    return font;
}

} // namespace

CTextDrawer::CTextDrawer(Core::TIConstValue<const char*>& text)
    : m_text(text)
    , m_font(DefaultDrawerFont())
    , m_format(CTextFormat::kSingleLine, CTextFormat::kVCenter, CTextFormat::kHCenter)
    , m_transparent(false)
    , m_autoWidth(true)
    , m_autoHeight(true)
    , m_onTextChanged(this)
{
    m_text.GetValueChangedEvents().AddListener(m_onTextChanged);
    // No change event has come yet, so the first size is taken here, once the font, format and
    // flags are set.
    UpdateAutoSize();
}

CTextDrawer::~CTextDrawer()
{
    m_text.GetValueChangedEvents().RemoveListener(&m_onTextChanged);
}

void CTextDrawer::Draw(IDrawSurface& surface, const ISimple2DRegion*)
{
    // Saving and restoring bracket the colour, font and background settings, so they do not leak
    // into what the caller draws next.
    surface.SaveState();
    surface.SetColor(m_textColor);
    surface.SetTextBackgroundTransparent(m_transparent);
    surface.SetFont(*m_font);
    // The update region is not consulted: the whole area, from the drawer's own origin, is painted
    // each time.
    const Core::C2DRectangle whole(Core::C2DPoint(), m_size);
    if (!m_transparent) {
        surface.SetFillColor(m_backgroundColor);
        surface.FillRect(whole);
    }
    surface.DrawText(m_text.GetValue(), whole, m_format);
    surface.RestoreState();
}

bool CTextDrawer::HitTest(const Core::C2DPoint&) const
{
    return true;
}

bool CTextDrawer::IsTransparent() const
{
    return m_transparent;
}

const IFont* CTextDrawer::GetFont() const
{
    return m_font.get();
}

void CTextDrawer::SetFont(const IFont& font)
{
    // The clone keeps later changes to the caller's font from reaching the drawer.
    SetSharedFont(std::shared_ptr<const IFont>(font.Clone()));
}

void CTextDrawer::SetSharedFont(std::shared_ptr<const IFont> font)
{
    // Draw dereferences m_font without a check, so null must not be stored.
    if (!font)
        return;
    m_font = std::move(font);
    Redraw();
    UpdateAutoSize();
}

CTextFormat CTextDrawer::GetTextFormat() const
{
    return m_format;
}

void CTextDrawer::SetTextFormat(const CTextFormat& format)
{
    m_format = format;
    Redraw();
    UpdateAutoSize();
}

CColor CTextDrawer::GetTextColor() const
{
    return m_textColor;
}

void CTextDrawer::SetTextColor(const CColor& color)
{
    if (color == m_textColor)
        return;
    m_textColor = color;
    Redraw();
}

CColor CTextDrawer::GetBackgroundColor() const
{
    return m_backgroundColor;
}

void CTextDrawer::SetBackgroundColor(const CColor& color)
{
    if (color == m_backgroundColor)
        return;
    m_backgroundColor = color;
    Redraw();
}

void CTextDrawer::SetTransparent(bool transparent)
{
    if (transparent == m_transparent)
        return;
    m_transparent = transparent;
    Redraw();
}

void CTextDrawer::SetAutoSize(bool autoWidth, bool autoHeight)
{
    if (autoWidth == m_autoWidth && autoHeight == m_autoHeight)
        return;
    m_autoWidth = autoWidth;
    m_autoHeight = autoHeight;
    UpdateAutoSize();
}

void CTextDrawer::SetAutoSizeBoth(bool autoSize)
{
    SetAutoSize(autoSize, autoSize);
}

Core::C2DSize CTextDrawer::MeasureText(int maxWidth, IDrawSurface* surface)
{
    return MeasureTextWithFont(m_text.GetValue(), m_format, maxWidth, m_font.get(), surface);
}

void CTextDrawer::UpdateAutoSize()
{
    if (!m_autoWidth && !m_autoHeight)
        return;
    const Core::C2DSize current = GetSize();
    // A fixed width is passed as the limit for measuring, an automatic one as 0, meaning no limit.
    // With only the height automatic and a current width of 120, a text measured as 97 by 34 ends
    // as 120 by 34.
    Core::C2DSize measured
        = MeasureTextWithFont(m_text.GetValue(), m_format, m_autoWidth ? 0 : current.cx, m_font.get(), nullptr);
    if (!m_autoWidth)
        measured.cx = current.cx;
    if (!m_autoHeight)
        measured.cy = current.cy;
    SetSize(measured);
}

void CTextDrawer::OnTextChanged()
{
    Redraw();
    UpdateAutoSize();
}

} // namespace Graphics
} // namespace Morvik
