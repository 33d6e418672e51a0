#pragma once

#include "framework/foundation/core/TCommand.h"
#include "framework/graphics/CFontDescription.h"
#include "framework/graphics/IFont.h"

namespace Morvik {
namespace Graphics {

// A font that owns its native font, re-created after each description change.
class CFont : public CFontDescription, public virtual IFont
{
public:
    // A font of the default description.
    CFont();
    // Takes ownership of the native font and fills the description from it.
    explicit CFont(NativeFontRef font);
    // A font of the description.
    explicit CFont(const IFontDescription& description);
    // A font of the same description (its own native font).
    CFont(const CFont& other);
    // Releases the native font.
    ~CFont() override;
    // Assigns the description.
    CFont& operator=(const IFont& other);
    // Assigns the description.
    CFont& operator=(const CFont& other);

    // A new CFont of the same description.
    IFont* Clone() const override;
    // The native font for the current description.
    NativeFontRef GetNativeFont() override;
    // The same.
    NativeFontRef GetNativeFont() const override;

    // Takes ownership of the font and fills the description from it (the
    // defaults for null).
    void SetNativeFont(NativeFontRef font);
    // Hands the native font to the caller and forgets it.
    NativeFontRef DetachNativeFont();

private:
    // Marks the native font out of date.
    void OnChanged();

    mutable NativeFontRef m_nativeFont;
    mutable bool m_nativeOutOfDate;
    Core::TCommand<CFont> m_onChanged;
};

// A native font for the description: the face at height × 0.75 points, bold
// for weight 700 and italic on request; null when none can be made.
NativeFontRef CreateNativeFont(const IFontDescription& description);
// Fills the description from a native font.
void FillFontDescription(CFontDescription& description, NativeFontRef font);

} // namespace Graphics
} // namespace Morvik
