#pragma once

#include "framework/foundation/core/TCommand.h"
#include "framework/graphics/CFontDescription.h"
#include "framework/graphics/IFont.h"

namespace Morvik {
namespace Graphics {

class CFontManager;

// A font that borrows its native font from a registry.
class CSharedFont : public CFontDescription, public virtual IFont
{
public:
    // A font of the description in the registry.
    CSharedFont(CFontManager& manager, const IFontDescription& description);
    // A font of the default description in the registry.
    explicit CSharedFont(CFontManager& manager);
    // Same registry, own copy of the description, no native font yet.
    CSharedFont(const CSharedFont& other);
    // Gives the native font back to the registry.
    ~CSharedFont() override;
    // Assigns the description.
    CSharedFont& operator=(const CSharedFont& other);

    // A new CSharedFont copied from this one.
    IFont* Clone() const override;
    // The registry's native font for the current description.
    NativeFontRef GetNativeFont() override;
    // The same.
    NativeFontRef GetNativeFont() const override;

private:
    // Marks the native font out of date.
    void OnChanged();

    CFontManager* m_manager;
    mutable NativeFontRef m_nativeFont;
    mutable bool m_nativeOutOfDate;
    // The description the held font was acquired with.
    mutable CFontDescription m_acquiredWith;
    Core::TCommand<CSharedFont> m_onChanged;
};

} // namespace Graphics
} // namespace Morvik
