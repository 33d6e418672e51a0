#pragma once

#include "framework/foundation/core/CEventProvider.h"
#include "framework/foundation/core/TArgEventProvider.h"
#include "framework/graphics/I2DGraphics.h"

namespace Morvik {
namespace Graphics {

// Size and events of every drawer; drawing, hit test and transparency are
// the derived drawer's.
class C2DGraphicsBase : public virtual I2DGraphics
{
public:
    // Size (0, 0), no listeners.
    C2DGraphicsBase();
    ~C2DGraphicsBase() override;
    C2DGraphicsBase(const C2DGraphicsBase&) = delete;
    C2DGraphicsBase& operator=(const C2DGraphicsBase&) = delete;

    // The redraw event.
    Core::TIArgEventProvider<const Core::C2DRectangle&>& GetRedrawEventProvider() override;
    // Stores the size (negative components as 0) and fires the size event,
    // unless the request equals the stored size.
    void SetSize(const Core::C2DSize& size) override;
    // The stored size.
    Core::C2DSize GetSize() const override;
    // The size event.
    Core::IEventProvider& GetSizeEventProvider() override;

protected:
    // Fires the redraw event with the whole rectangle (0, 0, GetSize()).
    void Redraw();

    Core::C2DSize m_size;

private:
    Core::CEventProvider m_sizeEvent;
    Core::TArgEventProvider<const Core::C2DRectangle&> m_redrawEvent;
};

} // namespace Graphics
} // namespace Morvik
