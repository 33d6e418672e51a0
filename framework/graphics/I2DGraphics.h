#pragma once

#include "framework/foundation/core/C2DRectangle.h"
#include "framework/foundation/core/CEventProvider.h"
#include "framework/foundation/core/TArgEventProvider.h"
#include "framework/graphics/I2DDrawer.h"
#include "framework/graphics/I2DSize.h"

namespace Morvik {
namespace Graphics {

// A drawer with a size and the events that announce size and look changes.
// Left alone it is an empty picture: it draws nothing, hits nowhere, has no
// size and never fires, so a holder that only keeps and deletes pictures can
// use the smallest one; real drawers derive from C2DGraphicsBase.
class I2DGraphics : public virtual I2DDrawer, public virtual I2DSize
{
public:
    // Fires with the rectangle, in drawer coordinates, that must be repainted.
    virtual Core::TIArgEventProvider<const Core::C2DRectangle&>& GetRedrawEventProvider()
    {
        static Core::TArgEventProvider<const Core::C2DRectangle&> silent;
        return silent;
    }
    // True when the drawer may leave pixels unpainted or blends them.
    virtual bool IsTransparent() const { return true; }

    // Paints nothing.
    void Draw(IDrawSurface&, const ISimple2DRegion*) override { }
    // Hits nowhere.
    bool HitTest(const Core::C2DPoint&) const override { return false; }
    // No size.
    Core::C2DSize GetSize() const override { return Core::C2DSize(); }
    // An event that never fires.
    Core::IEventProvider& GetSizeEventProvider() override
    {
        static Core::CEventProvider silent;
        return silent;
    }
    // Keeps no size.
    void SetSize(const Core::C2DSize&) override { }
};

} // namespace Graphics
} // namespace Morvik
