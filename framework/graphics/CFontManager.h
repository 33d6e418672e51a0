#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "framework/foundation/core/CEventProvider.h"
#include "framework/graphics/CFontDescription.h"
#include "platform/nativegraphics/NativeFont.h"
#include "platform/nativegraphics/TBoundedCache.h"

namespace Morvik {
namespace Graphics {

// The process-wide registry of native fonts shared by font identity.
class CFontManager
{
public:
    // An empty registry.
    CFontManager();
    // Frees the keys; entries still referenced keep their fonts.
    virtual ~CFontManager();
    CFontManager(const CFontManager&) = delete;
    CFontManager& operator=(const CFontManager&) = delete;

    // The native font of the description's identity, counted once more.
    virtual NativeFontRef AcquireFont(const IFontDescription& description);
    // Drops one count of the identity; the last one releases the font.
    virtual void ReleaseFont(const IFontDescription& description);
    // The reference count of the identity (0 when absent).
    int GetReferenceCount(const IFontDescription& description) const;
    // The number of identities registered.
    int GetEntriesCount() const;
    // The number of matched native fonts kept for later holders (at most Platform::kNativeObjectsKept).
    int GetKeptCount() const;

    // The process-wide registry.
    static CFontManager& GetInstance();

private:
    // One registered native font.
    struct CEntry
    {
        Core::CEventProvider changed;
        NativeFontRef font = nullptr;
        int referenceCount = 0;
    };
    // Hash of the face name (h = 5h + c over signed bytes), then of the height, weight and style.
    struct CHash
    {
        size_t operator()(const CFontDescription& d) const;
    };
    // Font identity.
    struct CEquals
    {
        bool operator()(const CFontDescription& a, const CFontDescription& b) const;
    };

    std::unordered_map<CFontDescription, std::unique_ptr<CEntry>, CHash, CEquals> m_fonts;
    // Matching a font costs far more than drawing with it, and editors close and open again
    // with the same fonts: the recently matched ones outlive their last holder.
    Platform::TBoundedCache<CFontDescription, NativeFontRef, NativeFontRelease, CHash, CEquals> m_kept;
};

} // namespace Graphics
} // namespace Morvik
