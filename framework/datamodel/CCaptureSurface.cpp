#include "framework/datamodel/CCaptureSurface.h"

#include "framework/foundation/core/ChangeAndNotify.h"

namespace Morvik {
namespace DataModel {
namespace Objects {

CCaptureSurface::CCaptureSurface() = default;

CCaptureSurface::~CCaptureSurface() = default;

void CCaptureSurface::SetValue(const Math::IBinaryFunction& surface)
{
    // Cloned before the held one goes: surface may be it.
    const Math::IBinaryFunction* copy = surface.Clone();
    m_surface.Set(copy, 1);
    m_valueChanged.Notify();
}

void CCaptureSurface::BeginCapture()
{
    Core::ChangeAndNotify(m_captured, true, m_captureBegun);
}

void CCaptureSurface::EndCapture()
{
    Core::ChangeAndNotify(m_captured, false, m_captureEnded);
}

} // namespace Objects
} // namespace DataModel
} // namespace Morvik
