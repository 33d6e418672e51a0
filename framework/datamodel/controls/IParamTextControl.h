#pragma once

#include "framework/datamodel/TICaptureValue.h"
#include "framework/datamodel/controls/IParamTextViewer.h"

namespace Morvik {
namespace DataModel {
namespace Controls {

// A parameter edited as text: setting a text parses a number into it.
class IParamTextControl : public virtual IParamTextViewer, public virtual TICaptureValue<const char*>
{
public:
    // Destroys the control.
    ~IParamTextControl() override { }
    // The parameter edited.
    IParam& GetParam() override = 0;
};

} // namespace Controls
} // namespace DataModel
} // namespace Morvik
