#pragma once

#include "framework/datamodel/TIConstCaptureValue.h"
#include "framework/datamodel/controls/ParamTypes.h"

namespace Morvik {
namespace DataModel {
namespace Controls {

// A parameter shown as text: the value is the formatted text, the capture
// face is the parameter's.
class IParamTextViewer : public virtual TIConstCaptureValue<const char*>
{
public:
    // Destroys the viewer.
    ~IParamTextViewer() override { }
    // The parameter shown.
    virtual IConstParam& GetParam() = 0;
};

} // namespace Controls
} // namespace DataModel
} // namespace Morvik
