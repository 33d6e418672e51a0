/*
 * Gives read access to a two-argument function held with or without ownership. The constructor
 * settles which function is held; replacing it, switching the capture flag and notifying the
 * events are left to derived classes.
 */
#include "framework/datamodel/CConstCaptureSurface.h"

#include "framework/math/TBinaryFunction.h"

namespace Morvik {
namespace DataModel {
namespace Objects {

CConstCaptureSurface::CConstCaptureSurface(const Math::IBinaryFunction* function, bool owned)
    : m_surface(function, owned ? 1 : 0), m_captured(false)
{
    // Replaces the null whatever owned says, so GetValue can dereference without a check. The
    // shared instance is cloned because the holder is told to own it.
    if (!function)
        m_surface.Set(Math::TBinaryFunction<&Math::FunctionsLibrary::Average>::Instance().Clone(), 1);
}

CConstCaptureSurface::~CConstCaptureSurface() = default;

Core::IEventProvider& CConstCaptureSurface::GetValueChangedEvents()
{
    return m_valueChanged;
}

const Math::IBinaryFunction& CConstCaptureSurface::GetValue() const
{
    return *m_surface.Get();
}

const IConstSurfaceInfo& CConstCaptureSurface::GetInfo() const
{
    return m_info;
}

IConstSurfaceInfo& CConstCaptureSurface::GetInfo()
{
    return m_info;
}

Core::IEventProvider& CConstCaptureSurface::GetBeginCaptureEvent()
{
    return m_captureBegun;
}

Core::IEventProvider& CConstCaptureSurface::GetEndCaptureEvent()
{
    return m_captureEnded;
}

bool CConstCaptureSurface::IsCapturing() const
{
    return m_captured;
}

} // namespace Objects
} // namespace DataModel
} // namespace Morvik
