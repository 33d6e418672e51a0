#pragma once

#include "framework/graphics/CCursor.h"
#include "framework/graphics/CFontManager.h"
#include "framework/graphics/CGraphicResourcesManager.h"

namespace Morvik {
namespace GUI {

// The process-wide holder of the graphic resources, the font registry and
// the cursors.
class CResourcesManager
{
public:
    // Cursor kinds as skins name them after "system::".
    enum ECursorKind
    {
        kNormal = 0,
        kHand = 1,
        kCross = 2,
        kWait = 3,
        kUp = 4,
        kSize = 5,
        kSizeH = 6,
        kSizeV = 7,
        kSizeUpLeft = 8,
        kSizeUpRight = 9,
        kNo = 10,
        kWorking = 11,
        kIBeam = 12,
        kOpenHand = 13
    };

    // Releases every graphic resource.
    virtual ~CResourcesManager();
    CResourcesManager(const CResourcesManager&) = delete;
    CResourcesManager& operator=(const CResourcesManager&) = delete;

    // The single instance, built on first use.
    static CResourcesManager* GetInstance();
    // The process-wide font registry.
    Graphics::CFontManager& GetFontManager();
    // A new cursor of the system kind, owned by the caller (the arrow for an unknown kind).
    CCursor* CreateSystemCursor(int kind);
    // A cursor from a named native resource: there are none here, so null.
    CCursor* CreateCursor(const char* name);
    // Releases cached graphic resources (all of them, or those nobody holds).
    void Refresh(bool releaseAll);

    // The picture cache.
    Graphics::CGraphicResourcesManager m_graphicResources;

private:
    CResourcesManager();
};

} // namespace GUI
} // namespace Morvik
