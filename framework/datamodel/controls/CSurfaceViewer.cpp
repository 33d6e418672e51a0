/*
 * Computes surface heights in display positions and merges the events of three axis configurations
 * into one configuration, one zoom and one update event. The same two listeners sit on all three
 * axes, so a handler cannot tell which axis changed.
 */
#include "framework/datamodel/controls/CSurfaceViewer.h"

#include <initializer_list>

namespace Morvik {
namespace DataModel {
namespace Controls {

CSurfaceViewer::CSurfaceViewer(Surface& surface)
    : m_surface(&surface)
    , m_xConfig(surface.GetInfo().GetXInfo())
    , m_yConfig(surface.GetInfo().GetYInfo())
    , m_zConfig(surface.GetInfo().GetZInfo())
    , m_relay(*this)
    , m_configListener(this, &CSurfaceViewer::OnConfigChanged)
    , m_zoomListener(this, &CSurfaceViewer::OnZoomChanged)
{
    for (CParamViewerConfig* config : {&m_xConfig, &m_yConfig, &m_zConfig}) {
        config->GetConfigChangedEvents().AddListener(&m_configListener);
        config->GetZoomChangedEvents().AddListener(&m_zoomListener);
    }
    m_relay.Attach(surface, surface);
}

CSurfaceViewer::~CSurfaceViewer()
{
    // The listeners are declared after the configurations and so destroyed before them; removing
    // them here keeps a configuration from holding a dead listener.
    for (CParamViewerConfig* config : {&m_xConfig, &m_yConfig, &m_zConfig}) {
        config->GetConfigChangedEvents().RemoveListener(&m_configListener);
        config->GetZoomChangedEvents().RemoveListener(&m_zoomListener);
    }
}

bool CSurfaceViewer::IsCapturing() const
{
    return m_surface->IsCapturing();
}

float CSurfaceViewer::GetSurfacePosition(float x, float y, bool clamp) const
{
    // The surface works in parameter values, so x and y are converted on the way in and the height
    // is converted back on the way out.
    float z = m_surface->GetValue().Evaluate(m_xConfig.NormalizedToValue(x), m_yConfig.NormalizedToValue(y));
    return m_zConfig.ValueToNormalized(z, clamp);
}

void CSurfaceViewer::ResetPositionsCounts()
{
    m_xConfig.ResetPositionsCount();
    m_yConfig.ResetPositionsCount();
    m_zConfig.ResetPositionsCount();
}

void CSurfaceViewer::Update()
{
    m_update.Notify();
}

void CSurfaceViewer::Connect(Surface* surface)
{
    if (surface == nullptr)
        return;
    // Set before the configurations, because SetParamInfo notifies and a listener reached through
    // OnConfigChanged may ask for the surface.
    m_surface = surface;
    m_relay.Attach(*surface, *surface);
    m_xConfig.SetParamInfo(surface->GetInfo().GetXInfo());
    m_yConfig.SetParamInfo(surface->GetInfo().GetYInfo());
    m_zConfig.SetParamInfo(surface->GetInfo().GetZInfo());
}

void CSurfaceViewer::OnConfigChanged()
{
    m_configChanged.Notify();
    m_update.Notify();
}

} // namespace Controls
} // namespace DataModel
} // namespace Morvik
