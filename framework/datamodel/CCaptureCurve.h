#pragma once

#include "framework/datamodel/CConstCaptureCurve.h"
#include "framework/datamodel/TICaptureObject.h"

namespace Morvik {
namespace DataModel {
namespace Objects {

// A writable curve capture: a new one is the identity curve, owned; every
// SetValue holds a private copy of the given curve and notifies.
class CCaptureCurve : public CConstCaptureCurve, public virtual TICaptureObject<const Math::IFunction&, IConstCurveInfo>
{
public:
    // The identity curve, empty name and comment, not captured.
    CCaptureCurve();
    // Drops the listeners without telling them, deletes the curve.
    ~CCaptureCurve() override;

    // Holds a copy of curve (the caller keeps its object) and notifies, even
    // for an equal curve or the capture's own.
    void SetValue(const Math::IFunction& curve) override;
    // Begins an edit: sets the flag and notifies, unless already captured.
    void BeginCapture() override;
    // Ends an edit: clears the flag and notifies, unless not captured.
    void EndCapture() override;
};

} // namespace Objects
} // namespace DataModel
} // namespace Morvik
