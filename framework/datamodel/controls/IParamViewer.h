#pragma once

#include "framework/datamodel/controls/IParamViewerConfig.h"
#include "framework/datamodel/controls/ParamTypes.h"
#include "framework/foundation/core/IConstCapture.h"

namespace Morvik {
namespace DataModel {
namespace Controls {

// A parameter seen as a display position in [0, 1]. Its capture face is the
// viewer's own edit gesture; GetParamCapture mirrors the parameter's.
class IParamViewer : public virtual Core::IConstCapture, public virtual IParamViewerConfig
{
public:
    // Destroys the viewer.
    ~IParamViewer() override { }
    // The parameter followed.
    virtual IConstParam& GetConstParam() = 0;
    // The current display position, 0 to 1.
    virtual float GetNormalizedValue() const = 0;
    // Follows the parameter's capture state (somebody else editing it).
    virtual Core::IConstCapture& GetParamCapture() = 0;
    // Notified when the display position changes.
    virtual Core::IEventProvider& GetValueChangedEvents() = 0;
};

} // namespace Controls
} // namespace DataModel
} // namespace Morvik
