/*
 * Gives the program one shared manager that creates system cursors, leads to the font manager and
 * refreshes a store of graphic resources. Cursor kinds are first mapped to the platform's native
 * kinds, and the store is refreshed with release requested when the manager is destroyed.
 */
#include "framework/graphics/CResourcesManager.h"

namespace Morvik {
namespace GUI {

namespace {

NativeCursorKind NativeKindOf(int kind)
{
    switch (kind) {
    case CResourcesManager::kHand: return kNativeCursorPointingHand;
    case CResourcesManager::kCross: return kNativeCursorCrosshair;
    case CResourcesManager::kUp: return kNativeCursorResizeUp;
    // Shares the left-right cursor with kSizeH; a kind not listed here gets the arrow.
    case CResourcesManager::kSize:
    case CResourcesManager::kSizeH: return kNativeCursorResizeLeftRight;
    case CResourcesManager::kSizeV: return kNativeCursorResizeUpDown;
    case CResourcesManager::kNo: return kNativeCursorOperationNotAllowed;
    case CResourcesManager::kIBeam: return kNativeCursorIBeam;
    case CResourcesManager::kOpenHand: return kNativeCursorOpenHand;
    default: return kNativeCursorArrow;
    }
}

} // namespace

CResourcesManager::CResourcesManager()
{
}

CResourcesManager::~CResourcesManager()
{
    Refresh(true);
}

CResourcesManager* CResourcesManager::GetInstance()
{
    // Built on the first call and destroyed at program exit, so callers must not delete the
    // pointer.
    static CResourcesManager instance;
    return &instance;
}

Graphics::CFontManager& CResourcesManager::GetFontManager()
{
    return Graphics::CFontManager::GetInstance();
}

CCursor* CResourcesManager::CreateSystemCursor(int kind)
{
    NativeCursorRef handle = NativeCursorCreateSystem(NativeKindOf(kind));
    // Each call with a valid handle allocates a new object; a failed native creation gives null,
    // which callers must check.
    return handle ? new CCursor(handle) : nullptr;
}

CCursor* CResourcesManager::CreateCursor(const char*)
{
    return nullptr;
}

void CResourcesManager::Refresh(bool releaseAll)
{
    m_graphicResources.Refresh(releaseAll);
}

} // namespace GUI
} // namespace Morvik
