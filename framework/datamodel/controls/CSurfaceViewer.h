#pragma once

#include "framework/datamodel/controls/CCaptureObjectRelay.h"
#include "framework/datamodel/controls/CParamViewerConfig.h"
#include "framework/datamodel/controls/ISurfaceViewer.h"
#include "framework/foundation/core/CEventProvider.h"
#include "framework/foundation/core/IUpdate.h"
#include "framework/foundation/core/TCommand.h"
#include "framework/foundation/core/TIConnect.h"

namespace Morvik {
namespace DataModel {
namespace Controls {

// Follows one surface and maps display positions to its values; every change
// of the surface, its capture or its configurations becomes an event.
class CSurfaceViewer : public virtual ISurfaceViewer,
                       public virtual Core::IUpdate,
                       public virtual Core::TIConnect<ISurfaceViewer::Surface>
{
public:
    // Follows surface (which must outlive it or be replaced through Connect).
    explicit CSurfaceViewer(Surface& surface);
    // Stops listening to the surface and the configurations.
    ~CSurfaceViewer() override;
    CSurfaceViewer(const CSurfaceViewer&) = delete;
    CSurfaceViewer& operator=(const CSurfaceViewer&) = delete;

    // Relays the surface's capture begun.
    Core::IEventProvider& GetBeginCaptureEvent() override { return m_relay.GetBeginCaptureEvent(); }
    // Relays the surface's capture ended.
    Core::IEventProvider& GetEndCaptureEvent() override { return m_relay.GetEndCaptureEvent(); }
    // Whether the surface is being edited.
    bool IsCapturing() const override;
    // The axis configurations.
    IParamViewerConfig& GetXConfig() override { return m_xConfig; }
    const IParamViewerConfig& GetXConfig() const override { return m_xConfig; }
    IParamViewerConfig& GetYConfig() override { return m_yConfig; }
    const IParamViewerConfig& GetYConfig() const override { return m_yConfig; }
    IParamViewerConfig& GetZConfig() override { return m_zConfig; }
    const IParamViewerConfig& GetZConfig() const override { return m_zConfig; }
    // The z display position at (x, y) (clamped to 0..1 when asked).
    float GetSurfacePosition(float x, float y, bool clamp) const override;
    // The three configurations back to their natural positions counts.
    void ResetPositionsCounts() override;
    // The events.
    Core::IEventProvider& GetUpdateEvents() override { return m_update; }
    Core::IEventProvider& GetConfigChangedEvents() override { return m_configChanged; }
    Core::IEventProvider& GetZoomChangedEvents() override { return m_zoomChanged; }
    // The connected surface.
    Surface& GetSurface() const override { return *m_surface; }
    // Fires the update event.
    void Update() override;
    // Follows another surface (null is ignored); the re-bound configurations tell the listeners.
    void Connect(Surface* surface) override;

private:
    void OnConfigChanged();
    void OnZoomChanged() { m_zoomChanged.Notify(); }

    Surface* m_surface;
    CParamViewerConfig m_xConfig;
    CParamViewerConfig m_yConfig;
    CParamViewerConfig m_zConfig;
    Core::CEventProvider m_update;
    Core::CEventProvider m_configChanged;
    Core::CEventProvider m_zoomChanged;
    CCaptureObjectRelay m_relay;
    Core::TCommand<CSurfaceViewer> m_configListener;
    Core::TCommand<CSurfaceViewer> m_zoomListener;
};

} // namespace Controls
} // namespace DataModel
} // namespace Morvik
