/*
 * Holds a curve, its description and its capture flag, and hands out the events for them. Nothing
 * here changes the curve or the flag after construction, or notifies; that is left to derived
 * classes through the protected members.
 */
#include "framework/datamodel/CConstCaptureCurve.h"

#include "framework/math/FunctionsLibrary.h"
#include "framework/math/TFunction.h"

namespace Morvik {
namespace DataModel {
namespace Objects {

CConstCaptureCurve::CConstCaptureCurve(const Math::IFunction* function, int owned) : m_info("", ""), m_captured(false)
{
    // A null function becomes a clone of the shared identity instance, owned because nothing else
    // holds the clone.
    if (function)
        m_function.Set(function, owned);
    else
        m_function.Set(Math::TFunction<&Math::FunctionsLibrary::Identity>::Instance().Clone(), 1);
}

CConstCaptureCurve::~CConstCaptureCurve() = default;

Core::IEventProvider& CConstCaptureCurve::GetValueChangedEvents()
{
    return m_valueChanged;
}

const Math::IFunction& CConstCaptureCurve::GetValue() const
{
    // Dereferenced without a check, relying on the constructor never leaving the holder empty.
    return *m_function.Get();
}

const IConstCurveInfo& CConstCaptureCurve::GetInfo() const
{
    return m_info;
}

IConstCurveInfo& CConstCaptureCurve::GetInfo()
{
    return m_info;
}

Core::IEventProvider& CConstCaptureCurve::GetBeginCaptureEvent()
{
    return m_captureBegun;
}

Core::IEventProvider& CConstCaptureCurve::GetEndCaptureEvent()
{
    return m_captureEnded;
}

bool CConstCaptureCurve::IsCapturing() const
{
    return m_captured;
}

} // namespace Objects
} // namespace DataModel
} // namespace Morvik
