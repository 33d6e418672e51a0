#pragma once

#include "framework/datamodel/controls/CCaptureObjectRelay.h"
#include "framework/datamodel/controls/CParamViewerConfig.h"
#include "framework/datamodel/controls/ICurveViewer.h"
#include "framework/foundation/core/CEventProvider.h"
#include "framework/foundation/core/IUpdate.h"
#include "framework/foundation/core/TCommand.h"
#include "framework/foundation/core/TIConnect.h"

namespace Morvik {
namespace DataModel {
namespace Controls {

// Follows one curve and maps display positions to its values and back; every
// change of the curve, its capture or its configurations becomes an event.
class CCurveViewer : public virtual ICurveViewer,
                     public virtual Core::IUpdate,
                     public virtual Core::TIConnect<ICurveViewer::Curve>
{
public:
    // Follows curve (which must outlive it or be replaced through Connect).
    explicit CCurveViewer(Curve& curve);
    // Stops listening to the curve and the configurations.
    ~CCurveViewer() override;
    CCurveViewer(const CCurveViewer&) = delete;
    CCurveViewer& operator=(const CCurveViewer&) = delete;

    // Relays the curve's capture begun.
    Core::IEventProvider& GetBeginCaptureEvent() override { return m_relay.GetBeginCaptureEvent(); }
    // Relays the curve's capture ended.
    Core::IEventProvider& GetEndCaptureEvent() override { return m_relay.GetEndCaptureEvent(); }
    // Whether the curve is being edited.
    bool IsCapturing() const override;
    // Sets the orientation; a change fires configuration-changed and update.
    void SetVertical(bool vertical) override;
    // The orientation.
    bool IsVertical() const override { return m_vertical; }
    // The axis configurations.
    IParamViewerConfig& GetXConfig() override { return m_xConfig; }
    const IParamViewerConfig& GetXConfig() const override { return m_xConfig; }
    IParamViewerConfig& GetYConfig() override { return m_yConfig; }
    const IParamViewerConfig& GetYConfig() const override { return m_yConfig; }
    // The connected curve.
    Curve& GetCurve() const override { return *m_curve; }
    // The y display position at x (clamped to 0..1 when asked).
    float GetCurvePosition(float x, bool clamp) const override;
    // Both configurations back to their natural positions counts.
    void ResetPositionsCounts() override;
    // The events.
    Core::IEventProvider& GetUpdateEvents() override { return m_update; }
    Core::IEventProvider& GetConfigChangedEvents() override { return m_configChanged; }
    Core::IEventProvider& GetZoomChangedEvents() override { return m_zoomChanged; }
    // Fires the update event.
    void Update() override;
    // Follows another curve (null is ignored); re-binds both configurations.
    void Connect(Curve* curve) override;

private:
    void OnConfigChanged();
    void OnZoomChanged() { m_zoomChanged.Notify(); }

    Curve* m_curve;
    CParamViewerConfig m_xConfig;
    CParamViewerConfig m_yConfig;
    Core::CEventProvider m_update;
    Core::CEventProvider m_configChanged;
    Core::CEventProvider m_zoomChanged;
    CCaptureObjectRelay m_relay;
    Core::TCommand<CCurveViewer> m_configListener;
    Core::TCommand<CCurveViewer> m_zoomListener;
    bool m_vertical = false;
};

} // namespace Controls
} // namespace DataModel
} // namespace Morvik
