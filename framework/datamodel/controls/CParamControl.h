#pragma once

#include "framework/datamodel/controls/CBaseParamViewer.h"
#include "framework/datamodel/controls/IParamControl.h"
#include "framework/foundation/core/CEventProvider.h"
#include "framework/foundation/core/TIConnect.h"
#include "framework/foundation/core/TLazyEvent.h"

#include <cstdint>

namespace Morvik {
namespace DataModel {
namespace Controls {

// The editing object behind every interactive parameter widget.
class CParamControl : public CBaseParamViewer, public virtual IParamControl, public virtual Core::TIConnect<IParam>
{
public:
    // Edits param (which must outlive it or be replaced through Connect).
    explicit CParamControl(IParam& param);
    // Ends an open gesture on the parameter, so no edit is left hanging.
    ~CParamControl() override;

    // Sets the own flag, notifies, then begins the parameter's capture; once.
    void BeginCapture() override;
    // Clears the flag, notifies, then ends the parameter's capture; once.
    void EndCapture() override;
    // Clamps to [0, 1] (NaN gives 1) and sets the mapped value; not when disabled.
    void SetNormalizedValue(float normalized) override;
    // Sets the info's default as is; not when disabled.
    void ResetToDefault() override;
    // Refines the positions count by the ratio, or restores it; refused when
    // the finer count passes the largest int or the configuration cannot take it.
    void SetFineMode(bool on) override;
    // Whether fine mode is on.
    bool IsFineMode() const override;
    // Stores max(ratio, 1), re-entering fine mode around the change.
    void SetFineRatio(int ratio) override;
    // The fine ratio.
    int GetFineRatio() const override;
    // The parameter edited.
    IParam& GetParam() override;
    // 5.
    float GetPageStepFactor() const override;

    // Whether the control takes values.
    bool IsEnabled() const override;
    // Notified when the enabled state changes.
    Core::IEventProvider& EnabledChangedEvent() override;
    // Stores the state; notifies on change.
    void Enable(bool enabled) override;
    // Same as Enable.
    void SetEnabled(bool enabled) { Enable(enabled); }

    // Edits another parameter; an open gesture is ended on the old one first.
    void Connect(IParam* param) override;

    // Begins the capture of the mirror, for published values that relay it.
    void BeginViewerCapture() { GetCapture().BeginCapture(); }
    // Ends the capture of the mirror.
    void EndViewerCapture() { GetCapture().EndCapture(); }

private:
    bool m_enabled = true;
    // Made when first listened to, which few controls are.
    Core::TLazyEvent<Core::CEventProvider> m_enabledChanged;
    IParam* m_param;
    int32_t m_fineRatio = 10;
    bool m_fineMode = false;
};

} // namespace Controls
} // namespace DataModel
} // namespace Morvik
