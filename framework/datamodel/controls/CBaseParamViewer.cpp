/*
 * Turns a parameter's value into a display position and notifies when the position moves; changes
 * of the value and of the configuration both lead to Update. Two capture states are kept apart:
 * the viewer's own, which derived classes switch through ChangeCaptured, and a mirror in
 * m_paramCapture that follows the parameter's capture events. The listeners are removed through
 * m_param, so the parameter must be alive in Connect and in the destructor.
 */
#include "framework/datamodel/controls/CBaseParamViewer.h"

#include <cassert>

namespace Morvik {
namespace DataModel {
namespace Controls {

CBaseParamViewer::CBaseParamViewer(IConstParam& param)
    : CParamViewerConfig(param.GetInfo())
    , m_param(&param)
    , m_valueListener(this)
    , m_beginListener(this)
    , m_endListener(this)
    , m_configListener(this)
{
    GetConfigChangedEvents().AddListener(&m_configListener);
    AddParamListeners();
    Update();
}

CBaseParamViewer::~CBaseParamViewer()
{
    RemoveParamListeners();
    GetConfigChangedEvents().RemoveListener(&m_configListener);
}

Core::IEventProvider& CBaseParamViewer::GetBeginCaptureEvent()
{
    return m_captureBegun;
}

Core::IEventProvider& CBaseParamViewer::GetEndCaptureEvent()
{
    return m_captureEnded;
}

bool CBaseParamViewer::IsCapturing() const
{
    return m_captured;
}

IConstParam& CBaseParamViewer::GetConstParam()
{
    return *m_param;
}

float CBaseParamViewer::GetNormalizedValue() const
{
    return m_normalized;
}

Core::IConstCapture& CBaseParamViewer::GetParamCapture()
{
    return m_paramCapture;
}

Core::IEventProvider& CBaseParamViewer::GetValueChangedEvents()
{
    return m_normalizedChanged;
}

void CBaseParamViewer::Update()
{
    const float x = ValueToNormalized(m_param->GetValue(), true);
    // Equal positions end here, and so does a NaN, for which both comparisons are false: the last
    // position then stays.
    if (!(x < m_normalized || x > m_normalized))
        return;
    m_normalized = x;
    m_normalizedChanged.Notify();
}

void CBaseParamViewer::Connect(IConstParam* param)
{
    assert(param);
    if (!param)
        return;
    RemoveParamListeners();
    m_param = param;
    AddParamListeners();
    SetParamInfo(m_param->GetInfo());
    // Covers a new value under a description that brings no configuration event; if the position
    // is already up to date, this does nothing.
    Update();
}

bool CBaseParamViewer::ChangeCaptured(bool captured)
{
    if (m_captured == captured)
        return false;
    // Set before the event, so a listener that asks IsCapturing gets the new state.
    m_captured = captured;
    (captured ? m_captureBegun : m_captureEnded).Notify();
    return true;
}

bool CBaseParamViewer::ChangeCapturedQuietly()
{
    // The caller learns from the result whether an edit was running, as no end event tells the
    // listeners.
    const bool was = m_captured;
    m_captured = false;
    return was;
}

void CBaseParamViewer::OnParamCaptureBegun()
{
    m_paramCapture.BeginCapture();
}

void CBaseParamViewer::OnParamCaptureEnded()
{
    m_paramCapture.EndCapture();
}

void CBaseParamViewer::AddParamListeners()
{
    m_param->GetValueChangedEvents().AddListener(&m_valueListener);
    m_param->GetBeginCaptureEvent().AddListener(&m_beginListener);
    m_param->GetEndCaptureEvent().AddListener(&m_endListener);
}

void CBaseParamViewer::RemoveParamListeners()
{
    m_param->GetValueChangedEvents().RemoveListener(&m_valueListener);
    m_param->GetBeginCaptureEvent().RemoveListener(&m_beginListener);
    m_param->GetEndCaptureEvent().RemoveListener(&m_endListener);
}

} // namespace Controls
} // namespace DataModel
} // namespace Morvik
