#pragma once

#include "framework/datamodel/controls/IParamViewer.h"
#include "framework/foundation/core/ICapture.h"
#include "framework/foundation/core/IEnable.h"

namespace Morvik {
namespace DataModel {
namespace Controls {

// Edits a parameter through display positions, in gestures bracketed by
// BeginCapture and EndCapture.
class IParamControl : public virtual IParamViewer, public virtual Core::ICapture, public virtual Core::IEnable
{
public:
    // Destroys the control.
    ~IParamControl() override { }
    // Begins an edit gesture (once; repeated begins are ignored).
    void BeginCapture() override = 0;
    // Ends the edit gesture (ignored when none runs).
    void EndCapture() override = 0;
    // Sets the parameter to the value of a position (clamped to [0, 1]); ignored when disabled.
    virtual void SetNormalizedValue(float normalized) = 0;
    // Sets the parameter to its default; ignored when disabled.
    virtual void ResetToDefault() = 0;
    // Enters or leaves fine mode (positions refined by the fine ratio).
    virtual void SetFineMode(bool on) = 0;
    // Whether fine mode is on.
    virtual bool IsFineMode() const = 0;
    // Sets the fine ratio (below 1 becomes 1).
    virtual void SetFineRatio(int ratio) = 0;
    // The fine ratio.
    virtual int GetFineRatio() const = 0;
    // The parameter edited.
    virtual IParam& GetParam() = 0;
    // How many single steps a page key makes.
    virtual float GetPageStepFactor() const = 0;
};

} // namespace Controls
} // namespace DataModel
} // namespace Morvik
