/*
 * Computes a parameter value by evaluating a surface at two other parameters' values, on each read
 * and without caching. Changes of the three inputs are forwarded to one value-changed event, while
 * their edit gestures are merged by m_inputs into one begin and one end. The description is a copy
 * of the surface's z axis, refreshed whenever the surface's info changes.
 */
#include "framework/datamodel/CCaptureSurfaceValueParam.h"

namespace Morvik {
namespace DataModel {
namespace Objects {

namespace {
// Slot numbers in m_inputs, which is built with a count of 3; each must stay below that count.
const int kSurfaceInput = 0;
const int kXInput = 1;
const int kYInput = 2;
} // namespace

// m_inputs keeps references to the two capture events, so it is declared after them and destroyed
// before them.
CCaptureSurfaceValueParam::CCaptureSurfaceValueParam(Surface* surface, Param* x, Param* y)
    : m_surface(nullptr)
    , m_x(nullptr)
    , m_y(nullptr)
    , m_info(2, 0.0f, 0.0f, 0.0f)
    , m_valueForwarder(this, &CCaptureSurfaceValueParam::OnValueChanged)
    , m_xForwarder(this, &CCaptureSurfaceValueParam::OnValueChanged)
    , m_yForwarder(this, &CCaptureSurfaceValueParam::OnValueChanged)
    , m_infoUpdater(this, &CCaptureSurfaceValueParam::OnSurfaceInfoChanged)
    , m_inputs(3, m_captureBegun, m_captureEnded)
{
    SetSurface(surface);
    SetXParam(x);
    SetYParam(y);
}

CCaptureSurfaceValueParam::~CCaptureSurfaceValueParam()
{
    // Takes the forwarders off the inputs while they still exist as members.
    Disconnect();
}

void CCaptureSurfaceValueParam::Disconnect()
{
    SetSurface(nullptr);
    SetXParam(nullptr);
    SetYParam(nullptr);
}

const IConstParamInfo& CCaptureSurfaceValueParam::GetInfo() const
{
    return m_info;
}

IConstParamInfo& CCaptureSurfaceValueParam::GetInfo()
{
    return m_info;
}

float CCaptureSurfaceValueParam::GetValue() const
{
    // A missing coordinate counts as disconnected, like a missing surface.
    if (!m_surface || !m_x || !m_y)
        return m_info.GetDefault();
    return m_surface->GetValue().Evaluate(m_x->GetValue(), m_y->GetValue());
}

// Adds the costs of what GetValue would read: a surface costing 5 and coordinates costing 1 each
// give 7. With an input missing only the default is returned, hence the flat 1.
double CCaptureSurfaceValueParam::GetReadCost() const
{
    if (!m_surface || !m_x || !m_y)
        return 1.0;
    return m_surface->GetValue().GetEvaluationCost() + m_x->GetReadCost() + m_y->GetReadCost();
}

Core::IEventProvider& CCaptureSurfaceValueParam::GetValueChangedEvents()
{
    return m_valueChanged;
}

Core::IEventProvider& CCaptureSurfaceValueParam::GetBeginCaptureEvent()
{
    return m_captureBegun;
}

Core::IEventProvider& CCaptureSurfaceValueParam::GetEndCaptureEvent()
{
    return m_captureEnded;
}

bool CCaptureSurfaceValueParam::IsCapturing() const
{
    return m_inputs.IsCapturing();
}

// The old surface is released before the new one is stored, so passing the same surface again
// leaves it registered once. On null the last z-axis description stays in m_info, and GetValue
// then returns its default.
void CCaptureSurfaceValueParam::SetSurface(Surface* surface)
{
    if (m_surface) {
        m_surface->GetValueChangedEvents().RemoveListener(&m_valueForwarder);
        m_surface->GetInfo().GetInfoChangedEvents().RemoveListener(&m_infoUpdater);
    }
    m_inputs.Attach(kSurfaceInput, surface);
    m_surface = surface;
    if (m_surface) {
        m_info.CopyFrom(m_surface->GetInfo().GetZInfo());
        m_surface->GetValueChangedEvents().AddListener(&m_valueForwarder);
        m_surface->GetInfo().GetInfoChangedEvents().AddListener(&m_infoUpdater);
    }
}

void CCaptureSurfaceValueParam::SetXParam(Param* x)
{
    Rebind(m_x, x, kXInput, m_xForwarder);
}

void CCaptureSurfaceValueParam::SetYParam(Param* y)
{
    Rebind(m_y, y, kYInput, m_yForwarder);
}

// Takes the slot by reference so that x and y share this code. Only the given forwarder is
// removed, so when both coordinates are the same parameter, rebinding x leaves y listening.
void CCaptureSurfaceValueParam::Rebind(Param*& slot, Param* param, int input, Core::ICommand& forwarder)
{
    if (slot)
        slot->GetValueChangedEvents().RemoveListener(&forwarder);
    m_inputs.Attach(input, param);
    slot = param;
    if (slot)
        slot->GetValueChangedEvents().AddListener(&forwarder);
}

void CCaptureSurfaceValueParam::OnSurfaceInfoChanged()
{
    if (m_surface)
        m_info.CopyFrom(m_surface->GetInfo().GetZInfo());
}

} // namespace Objects
} // namespace DataModel
} // namespace Morvik
