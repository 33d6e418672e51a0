/*
 * Provides the system's user-interface font, as a retained native reference or as one shared font
 * object built from it on first use, and passes font set-up calls on to the native layer.
 */
#include "framework/graphics/Fonts.h"

#include <memory>

#include "framework/foundation/core/CStopPhase.h"
#include "framework/graphics/CFont.h"
#include "framework/graphics/CFontManager.h"
#include "framework/graphics/CSharedFont.h"

namespace Morvik {
namespace Graphics {

NativeFontRef GetSystemUIFont()
{
    static NativeFontRef font = NativeFontCreateUIFont();
    // The static keeps its own reference, so a caller releasing this one leaves the font valid for
    // later calls.
    return NativeFontRetain(font);
}

IFont& GetDefaultUIFont()
{
    static std::unique_ptr<CSharedFont> font = [] {
        CFont system(GetSystemUIFont());
        std::unique_ptr<CSharedFont> shared(new CSharedFont(CFontManager::GetInstance(), system));
        // The registry keeps the system font's entry until unload.
        shared->GetNativeFont();
        return shared;
    }();
    return *font;
}

void BeginFontSetUp()
{
    NativeFontBeginSetUp();
}

bool AwaitFontSetUp(const Core::CStopCheck& stop)
{
    const Core::CStopPhase phase(stop, Core::EStopPhase::kFontSetUp);
    // A lambda without captures converts to a plain callback, so the check travels through the
    // void pointer.
    return NativeFontAwaitSetUp([](void* check) { return static_cast<const Core::CStopCheck*>(check)->IsAsked(); },
        const_cast<Core::CStopCheck*>(&stop));
}

bool LoadPrivateFontFile(const char*)
{
    return false;
}

void UnloadPrivateFontFile(const char*)
{
}

} // namespace Graphics
} // namespace Morvik
