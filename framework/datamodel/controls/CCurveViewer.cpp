/*
 * Joins a curve to two axis configurations and turns their notifications into the viewer's own
 * events. Curve changes arrive through the relay, which calls Update; axis changes arrive through
 * OnConfigChanged, which also fires update.
 */
#include "framework/datamodel/controls/CCurveViewer.h"

namespace Morvik {
namespace DataModel {
namespace Controls {

CCurveViewer::CCurveViewer(Curve& curve)
    : m_curve(&curve)
    , m_xConfig(curve.GetInfo().GetXInfo())
    , m_yConfig(curve.GetInfo().GetYInfo())
    , m_relay(*this)
    , m_configListener(this, &CCurveViewer::OnConfigChanged)
    , m_zoomListener(this, &CCurveViewer::OnZoomChanged)
{
    m_xConfig.GetConfigChangedEvents().AddListener(&m_configListener);
    m_yConfig.GetConfigChangedEvents().AddListener(&m_configListener);
    m_xConfig.GetZoomChangedEvents().AddListener(&m_zoomListener);
    m_yConfig.GetZoomChangedEvents().AddListener(&m_zoomListener);
    m_relay.Attach(curve, curve);
    m_update.Notify();
}

CCurveViewer::~CCurveViewer()
{
    // The listeners are destroyed before the configurations, being declared after them, so they
    // are taken off here; the relay detaches itself.
    m_xConfig.GetConfigChangedEvents().RemoveListener(&m_configListener);
    m_yConfig.GetConfigChangedEvents().RemoveListener(&m_configListener);
    m_xConfig.GetZoomChangedEvents().RemoveListener(&m_zoomListener);
    m_yConfig.GetZoomChangedEvents().RemoveListener(&m_zoomListener);
}

bool CCurveViewer::IsCapturing() const
{
    return m_curve->IsCapturing();
}

void CCurveViewer::SetVertical(bool vertical)
{
    if (vertical == m_vertical)
        return;
    m_vertical = vertical;
    OnConfigChanged();
}

float CCurveViewer::GetCurvePosition(float x, bool clamp) const
{
    // The x configuration turns the position into a value, the curve is evaluated there, and the y
    // configuration turns the result into a position. The clamp covers that last step only.
    float value = m_curve->GetValue().Evaluate(m_xConfig.NormalizedToValue(x));
    return m_yConfig.ValueToNormalized(value, clamp);
}

void CCurveViewer::ResetPositionsCounts()
{
    m_xConfig.ResetPositionsCount();
    m_yConfig.ResetPositionsCount();
}

void CCurveViewer::Update()
{
    m_update.Notify();
}

void CCurveViewer::Connect(Curve* curve)
{
    if (curve == nullptr)
        return;
    // Set before the configurations are re-bound, because each SetParamInfo fires a change that
    // reaches this viewer's listeners, who may ask for the curve.
    m_curve = curve;
    m_relay.Attach(*curve, *curve);
    m_xConfig.SetParamInfo(curve->GetInfo().GetXInfo());
    m_yConfig.SetParamInfo(curve->GetInfo().GetYInfo());
    m_update.Notify();
}

void CCurveViewer::OnConfigChanged()
{
    m_configChanged.Notify();
    m_update.Notify();
}

} // namespace Controls
} // namespace DataModel
} // namespace Morvik
