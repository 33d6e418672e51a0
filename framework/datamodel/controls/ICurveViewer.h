#pragma once

#include "framework/datamodel/IConstCurveInfo.h"
#include "framework/datamodel/TIConstCaptureObject.h"
#include "framework/datamodel/controls/IParamViewerConfig.h"
#include "framework/foundation/core/IConstCapture.h"
#include "framework/math/IFunction.h"

namespace Morvik {
namespace DataModel {
namespace Controls {

// The curve a widget shows, seen through one viewer configuration per axis.
class ICurveViewer : public virtual Core::IConstCapture
{
public:
    // A curve of the data model.
    typedef TIConstCaptureObject<const Math::IFunction&, Objects::IConstCurveInfo> Curve;

    // Destroys the viewer.
    ~ICurveViewer() override { }
    // Sets the orientation (true: the curve's x axis runs upwards).
    virtual void SetVertical(bool vertical) = 0;
    // The orientation.
    virtual bool IsVertical() const = 0;
    // The x-axis configuration.
    virtual IParamViewerConfig& GetXConfig() = 0;
    virtual const IParamViewerConfig& GetXConfig() const = 0;
    // The y-axis configuration.
    virtual IParamViewerConfig& GetYConfig() = 0;
    virtual const IParamViewerConfig& GetYConfig() const = 0;
    // The connected curve.
    virtual Curve& GetCurve() const = 0;
    // The y display position of the curve at the x display position.
    virtual float GetCurvePosition(float x, bool clamp) const = 0;
    // Both configurations back to their natural positions counts.
    virtual void ResetPositionsCounts() = 0;
    // Fired when anything shown changed.
    virtual Core::IEventProvider& GetUpdateEvents() = 0;
    // Fired when a configuration or the orientation changed.
    virtual Core::IEventProvider& GetConfigChangedEvents() = 0;
    // Fired when either zoom changed.
    virtual Core::IEventProvider& GetZoomChangedEvents() = 0;
};

} // namespace Controls
} // namespace DataModel
} // namespace Morvik
