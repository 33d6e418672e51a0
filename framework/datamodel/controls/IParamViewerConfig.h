#pragma once

#include "framework/datamodel/IConstParamInfo.h"
#include "framework/datamodel/IReverse.h"
#include "framework/foundation/core/IEventProvider.h"
#include "framework/math/IFunction.h"

namespace Morvik {
namespace DataModel {
namespace Controls {

// How a parameter's value range maps to a display position in [0, 1]:
// positions (steps), reversal, log scale, response curve, zoom and offset.
class IParamViewerConfig : public virtual IReverse
{
public:
    // Destroys the configuration.
    ~IParamViewerConfig() override { }
    // The description whose type and range drive the mapping.
    virtual const Objects::IConstParamInfo& GetParamInfo() const = 0;
    // Selects the response curve pair of an index 0 to 12 (6 is linear).
    virtual void SetResponseCurve(int index) = 0;
    // Stores the position-to-linear and the linear-to-position functions (shared, not owned).
    virtual void SetResponseCurveFunctions(const Math::IFunction& inverse, const Math::IFunction& forward) = 0;
    // Switches the logarithmic scale.
    virtual void SetLogScale(bool log) = 0;
    // Whether the scale is logarithmic.
    virtual bool GetLogScale() const = 0;
    // Sets the zoom (below 1 becomes 1; NaN is ignored).
    virtual void SetZoom(float zoom) = 0;
    // The zoom, at least 1.
    virtual float GetZoom() const = 0;
    // Sets the point of the range that stays fixed when zooming (not clamped).
    virtual void SetOffset(float offset) = 0;
    // The zoom offset.
    virtual float GetOffset() const = 0;
    // Whether zooming keeps the positions count (true) or multiplies it.
    virtual void SetZoomPositions(bool on) = 0;
    // The zoom-positions flag.
    virtual bool GetZoomPositions() const = 0;
    // Sets the positions count (-1 continuous, 0 stored as 1); capped by a
    // discrete parameter's own count.
    virtual void SetPositionsCount(int count) = 0;
    // The positions count in use, -1 when continuous.
    virtual int GetPositionsCount() const = 0;
    // The positions count seen through the zoom, -1 when continuous.
    virtual float GetVisiblePositionsCount() const = 0;
    // Returns to the parameter type's own positions count.
    virtual void ResetPositionsCount() = 0;
    // The display position of the default value.
    virtual float GetNormalizedDefault(bool clamp) const = 0;
    // The display position of the start of the range.
    virtual float GetNormalizedStart(bool clamp) const = 0;
    // The display position of the end of the range.
    virtual float GetNormalizedEnd(bool clamp) const = 0;
    // The display position of a value (clamped to [0, 1] when asked).
    virtual float ValueToNormalized(float value, bool clamp) const = 0;
    // The value of a display position.
    virtual float NormalizedToValue(float normalized) const = 0;
    // Notified after every change of the mapping.
    virtual Core::IEventProvider& GetConfigChangedEvents() = 0;
    // Notified when the zoom is set.
    virtual Core::IEventProvider& GetZoomChangedEvents() = 0;
    // Notified when the offset is set.
    virtual Core::IEventProvider& GetOffsetChangedEvents() = 0;
    // Notified when another description is taken.
    virtual Core::IEventProvider& GetParamInfoChangedEvents() = 0;
};

} // namespace Controls
} // namespace DataModel
} // namespace Morvik
