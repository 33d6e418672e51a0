/*
 * Pairs a font description with a native font built from it on demand. Description changes reach
 * OnChanged, which only marks the native font stale; the next GetNativeFont releases the old one
 * and builds another. SetNativeFont goes the other way, adopting a native font and deriving the
 * description from it.
 */
#include "framework/graphics/CFont.h"

#include "framework/graphics/ImageFile.h"

namespace Morvik {
namespace Graphics {

NativeFontRef CreateNativeFont(const IFontDescription& description)
{
    // Pixels to points.
    NativeFontRef font = NativeFontCreateWithName(description.GetFaceName(), description.GetHeight() * 0.75);
    if (!font)
        return nullptr;
    // Bold needs exactly 700; a weight of 600 or 800 gives the plain face.
    const bool bold = description.GetWeight() == 700;
    if (description.IsItalic() || description.IsUnderline() || bold) {
        const uint32_t traits = (bold ? uint32_t(kNativeFontBoldTrait) : 0u)
            | (description.IsItalic() ? uint32_t(kNativeFontItalicTrait) : 0u);
        // If no styled copy can be made, the plain font is kept, so null comes back only when the
        // face itself fails.
        if (NativeFontRef styled = NativeFontCreateCopyWithSymbolicTraits(font, 0.0, traits, traits)) {
            NativeFontRelease(font);
            font = styled;
        }
    }
    return font;
}

void FillFontDescription(CFontDescription& description, NativeFontRef font)
{
    description.SetUnderline(false);
    description.SetStrikeOut(false);
    description.SetQuality(2);
    description.SetEscapement(0.0f);
    description.SetWidth(0);
    description.SetFaceName(NativeFontGetFamilyName(font));
    // Points back to pixels, truncated: 12 points give 16.
    description.SetHeight(static_cast<int>(static_cast<float>(NativeFontGetSize(font)) * 1.3333334f));
    const uint32_t traits = NativeFontGetSymbolicTraits(font);
    description.SetItalic((traits & kNativeFontItalicTrait) != 0);
    description.SetWeight((traits & kNativeFontBoldTrait) ? 700 : 400);
}

CFont::CFont() : m_nativeFont(nullptr), m_nativeOutOfDate(true), m_onChanged(this, &CFont::OnChanged)
{
    GetChangeEventProvider().AddListener(m_onChanged);
}

CFont::CFont(NativeFontRef font) : CFont()
{
    SetNativeFont(font);
}

CFont::CFont(const IFontDescription& description) : CFont()
{
    Assign(description);
}

// The native font is not shared, since each object releases its own; the copy builds one at first
// use.
CFont::CFont(const CFont& other)
    : CFontDescription(other), m_nativeFont(nullptr), m_nativeOutOfDate(true), m_onChanged(this, &CFont::OnChanged)
{
    GetChangeEventProvider().AddListener(m_onChanged);
}

CFont::~CFont()
{
    GetChangeEventProvider().RemoveListener(&m_onChanged);
    ReleaseIfNotNull(m_nativeFont);
}

CFont& CFont::operator=(const IFont& other)
{
    Assign(other);
    return *this;
}

CFont& CFont::operator=(const CFont& other)
{
    Assign(other);
    return *this;
}

IFont* CFont::Clone() const
{
    return new CFont(*this);
}

NativeFontRef CFont::GetNativeFont()
{
    return static_cast<const CFont*>(this)->GetNativeFont();
}

NativeFontRef CFont::GetNativeFont() const
{
    if (!m_nativeOutOfDate)
        return m_nativeFont;
    ReleaseIfNotNull(m_nativeFont);
    m_nativeFont = CreateNativeFont(*this);
    // Cleared even when creation gave null, so a failure is not retried until the description
    // changes.
    m_nativeOutOfDate = false;
    return m_nativeFont;
}

void CFont::SetNativeFont(NativeFontRef font)
{
    ReleaseIfNotNull(m_nativeFont);
    m_nativeFont = font;
    if (font)
        FillFontDescription(*this, font);
    else
        Reset();
    // Must come last: filling or resetting the description fires OnChanged, and a flag left set
    // would make the next GetNativeFont replace the adopted font.
    m_nativeOutOfDate = false;
}

NativeFontRef CFont::DetachNativeFont()
{
    NativeFontRef font = GetNativeFont();
    m_nativeFont = nullptr;
    // Until the next description change GetNativeFont returns null instead of building a second
    // font.
    m_nativeOutOfDate = false;
    return font;
}

void CFont::OnChanged()
{
    m_nativeOutOfDate = true;
}

} // namespace Graphics
} // namespace Morvik
