#pragma once

#include "framework/datamodel/controls/CParamViewerConfig.h"
#include "framework/datamodel/controls/IParamViewer.h"
#include "framework/foundation/core/CCapture.h"
#include "framework/foundation/core/IUpdate.h"
#include "framework/foundation/core/TMethodCommand.h"

namespace Morvik {
namespace DataModel {
namespace Controls {

// A viewer configuration bound to a parameter: keeps the display position up
// to date and mirrors the parameter's capture state.
class CBaseParamViewer : public CParamViewerConfig, public virtual IParamViewer, public virtual Core::IUpdate
{
public:
    // Follows param (which must outlive it or be replaced through Connect).
    explicit CBaseParamViewer(IConstParam& param);
    // Stops listening to the parameter and the configuration.
    ~CBaseParamViewer() override;

    // The event notified when the own edit begins.
    Core::IEventProvider& GetBeginCaptureEvent() override;
    // The event notified when the own edit ends.
    Core::IEventProvider& GetEndCaptureEvent() override;
    // Whether the own edit runs.
    bool IsCapturing() const override;

    // The parameter followed.
    IConstParam& GetConstParam() override;
    // The current display position.
    float GetNormalizedValue() const override;
    // The mirror of the parameter's capture state.
    Core::IConstCapture& GetParamCapture() override;
    // Notified when the display position changes.
    Core::IEventProvider& GetValueChangedEvents() override;
    // The mirror itself, for published values that relay its events.
    Core::CCapture& GetCapture() { return m_paramCapture; }

    // Recomputes the display position; notifies when it changed.
    void Update() override;
    // Follows another parameter and takes its description.
    void Connect(IConstParam* param);

protected:
    // Sets the own capture flag; false when it was already set.
    bool ChangeCaptured(bool captured);
    // Clears the own capture flag without notifying; true when it was set.
    bool ChangeCapturedQuietly();

private:
    void OnParamCaptureBegun();
    void OnParamCaptureEnded();
    void AddParamListeners();
    void RemoveParamListeners();

    float m_normalized = 0.0f;
    Core::CEventProvider m_captureBegun;
    Core::CEventProvider m_captureEnded;
    bool m_captured = false;
    Core::CCapture m_paramCapture;
    IConstParam* m_param;
    Core::CEventProvider m_normalizedChanged;
    Core::TMethodCommand<CBaseParamViewer, &CBaseParamViewer::Update> m_valueListener;
    Core::TMethodCommand<CBaseParamViewer, &CBaseParamViewer::OnParamCaptureBegun> m_beginListener;
    Core::TMethodCommand<CBaseParamViewer, &CBaseParamViewer::OnParamCaptureEnded> m_endListener;
    Core::TMethodCommand<CBaseParamViewer, &CBaseParamViewer::Update> m_configListener;
};

} // namespace Controls
} // namespace DataModel
} // namespace Morvik
