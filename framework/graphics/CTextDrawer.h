#pragma once

#include <memory>

#include "framework/foundation/core/TMethodCommand.h"
#include "framework/foundation/core/TIConstValue.h"
#include "framework/graphics/C2DGraphicsBase.h"
#include "framework/graphics/CColor.h"
#include "framework/graphics/CTextFormat.h"
#include "framework/graphics/IFont.h"

namespace Morvik {
namespace Graphics {

// Paints an observed text with a font, colours and a format, and sizes
// itself to the text.
class CTextDrawer : public C2DGraphicsBase
{
public:
    // Observes the text (which must outlive the drawer) and takes its size.
    explicit CTextDrawer(Core::TIConstValue<const char*>& text);
    // Stops observing the text.
    ~CTextDrawer() override;

    // Fills the background unless transparent, then draws the text.
    void Draw(IDrawSurface& surface, const ISimple2DRegion* updateRegion) override;
    // Always true.
    bool HitTest(const Core::C2DPoint& point) const override;
    // The transparent flag.
    bool IsTransparent() const override;

    // The font (held by the drawer, maybe shared with others: never changed in place).
    const IFont* GetFont() const;
    // Keeps a clone of the font, redraws and re-measures.
    void SetFont(const IFont& font);
    // Shares the font (which nobody changes any more), redraws and re-measures; null is ignored.
    void SetSharedFont(std::shared_ptr<const IFont> font);
    // The text format.
    CTextFormat GetTextFormat() const;
    // Stores the format, redraws and re-measures.
    void SetTextFormat(const CTextFormat& format);
    // The text colour.
    CColor GetTextColor() const;
    // Stores the colour and redraws when it changed.
    void SetTextColor(const CColor& color);
    // The background colour.
    CColor GetBackgroundColor() const;
    // Stores the colour and redraws when it changed.
    void SetBackgroundColor(const CColor& color);
    // Stores the flag and redraws when it changed.
    void SetTransparent(bool transparent);
    // Which directions follow the text; re-measures when they changed.
    void SetAutoSize(bool autoWidth, bool autoHeight);
    // Both directions alike.
    void SetAutoSizeBoth(bool autoSize);
    // Size of the text with the drawer's font and format (maxWidth 0: no limit).
    Core::C2DSize MeasureText(int maxWidth, IDrawSurface* surface);
    // Re-measures the text and sets the size in the automatic directions.
    void UpdateAutoSize();
    // Listener of the text: redraws and re-measures.
    void OnTextChanged();

private:
    Core::TIConstValue<const char*>& m_text;
    std::shared_ptr<const IFont> m_font;
    CTextFormat m_format;
    CColor m_textColor;
    CColor m_backgroundColor;
    bool m_transparent;
    bool m_autoWidth;
    bool m_autoHeight;
    Core::TMethodCommand<CTextDrawer, &CTextDrawer::OnTextChanged> m_onTextChanged;
};

} // namespace Graphics
} // namespace Morvik
