#include "framework/datamodel/CCaptureCurve.h"

#include "framework/foundation/core/ChangeAndNotify.h"

namespace Morvik {
namespace DataModel {
namespace Objects {

CCaptureCurve::CCaptureCurve() : CConstCaptureCurve(nullptr, 0)
{
}

CCaptureCurve::~CCaptureCurve() = default;

void CCaptureCurve::SetValue(const Math::IFunction& curve)
{
    // Copy before the old curve goes: curve may be the one held.
    const Math::IFunction* copy = curve.Clone();
    m_function.Set(copy, 1);
    m_valueChanged.Notify();
}

void CCaptureCurve::BeginCapture()
{
    Core::ChangeAndNotify(m_captured, true, m_captureBegun);
}

void CCaptureCurve::EndCapture()
{
    Core::ChangeAndNotify(m_captured, false, m_captureEnded);
}

} // namespace Objects
} // namespace DataModel
} // namespace Morvik
