/*
 * Keeps a native font borrowed from the registry in step with a description that can change. A
 * listener on the font's own change event only sets a flag; the next GetNativeFont swaps the held
 * font for one that matches the current description, so several changes in a row cost one new
 * acquisition.
 */
#include "framework/graphics/CSharedFont.h"

#include "framework/graphics/CFontManager.h"

namespace Morvik {
namespace Graphics {

CSharedFont::CSharedFont(CFontManager& manager, const IFontDescription& description)
    : CFontDescription(description)
    , m_manager(&manager)
    , m_nativeFont(nullptr)
    , m_nativeOutOfDate(true)
    , m_onChanged(this, &CSharedFont::OnChanged)
{
    GetChangeEventProvider().AddListener(m_onChanged);
}

CSharedFont::CSharedFont(CFontManager& manager)
    : CFontDescription()
    , m_manager(&manager)
    , m_nativeFont(nullptr)
    , m_nativeOutOfDate(true)
    , m_onChanged(this, &CSharedFont::OnChanged)
{
    GetChangeEventProvider().AddListener(m_onChanged);
}

CSharedFont::CSharedFont(const CSharedFont& other)
    : CFontDescription(other)
    , m_manager(other.m_manager)
    , m_nativeFont(nullptr)
    , m_nativeOutOfDate(true)
    , m_onChanged(this, &CSharedFont::OnChanged)
{
    GetChangeEventProvider().AddListener(m_onChanged);
}

CSharedFont::~CSharedFont()
{
    // The font goes back under the description it was acquired with, since the current one may
    // have changed with no GetNativeFont call after it.
    if (m_nativeFont)
        m_manager->ReleaseFont(m_acquiredWith);
    GetChangeEventProvider().RemoveListener(&m_onChanged);
}

CSharedFont& CSharedFont::operator=(const CSharedFont& other)
{
    Assign(other);
    return *this;
}

IFont* CSharedFont::Clone() const
{
    return new CSharedFont(*this);
}

NativeFontRef CSharedFont::GetNativeFont()
{
    return static_cast<const CSharedFont*>(this)->GetNativeFont();
}

NativeFontRef CSharedFont::GetNativeFont() const
{
    if (m_nativeOutOfDate) {
        // The old font must be released before m_acquiredWith is overwritten below, because that
        // description is what the registry is given for the release.
        if (m_nativeFont)
            m_manager->ReleaseFont(m_acquiredWith);
        m_acquiredWith.Assign(*this);
        m_nativeFont = m_manager->AcquireFont(m_acquiredWith);
        m_nativeOutOfDate = false;
    }
    return m_nativeFont;
}

void CSharedFont::OnChanged()
{
    m_nativeOutOfDate = true;
}

} // namespace Graphics
} // namespace Morvik
