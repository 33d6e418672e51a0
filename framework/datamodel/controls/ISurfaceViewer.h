#pragma once

#include "framework/datamodel/IConstSurfaceInfo.h"
#include "framework/datamodel/TIConstCaptureObject.h"
#include "framework/datamodel/controls/IParamViewerConfig.h"
#include "framework/foundation/core/IConstCapture.h"
#include "framework/math/IBinaryFunction.h"

namespace Morvik {
namespace DataModel {
namespace Controls {

// The surface a widget shows, seen through one viewer configuration per axis.
class ISurfaceViewer : public virtual Core::IConstCapture
{
public:
    // A surface of the data model.
    typedef TIConstCaptureObject<const Math::IBinaryFunction&, Objects::IConstSurfaceInfo> Surface;

    // Destroys the viewer.
    ~ISurfaceViewer() override { }
    // The axis configurations.
    virtual IParamViewerConfig& GetXConfig() = 0;
    virtual const IParamViewerConfig& GetXConfig() const = 0;
    virtual IParamViewerConfig& GetYConfig() = 0;
    virtual const IParamViewerConfig& GetYConfig() const = 0;
    virtual IParamViewerConfig& GetZConfig() = 0;
    virtual const IParamViewerConfig& GetZConfig() const = 0;
    // The z display position of the surface at the (x, y) display position.
    virtual float GetSurfacePosition(float x, float y, bool clamp) const = 0;
    // The three configurations back to their natural positions counts.
    virtual void ResetPositionsCounts() = 0;
    // Fired when anything shown changed.
    virtual Core::IEventProvider& GetUpdateEvents() = 0;
    // Fired when a configuration changed.
    virtual Core::IEventProvider& GetConfigChangedEvents() = 0;
    // Fired when a zoom changed.
    virtual Core::IEventProvider& GetZoomChangedEvents() = 0;
    // The connected surface.
    virtual Surface& GetSurface() const = 0;
};

} // namespace Controls
} // namespace DataModel
} // namespace Morvik
